/*
 * Shows the risk catalogue as a three-level tree of factors, their risks and each risk's reduction
 * measures, and edits it through the TfmRisksPasakOne entry window. Every programmatic show
 * rebuilds the tree from readRiskCatalog, and each PasakNode carries the database keys and risk
 * texts that the edit, delete and save calls need. Toolbar and context-menu actions go through
 * runCommand, and applyCommandStates re-enables them whenever the selection changes. A successful
 * save or delete sets m_changed, and the next hide then requeries the shared catalogue datasets
 * that are open. Search, expand and collapse only change the tree's look, and print builds a
 * preview from one of three report builders.
 */
#include "catalog/RisksPasak.h"
#include "shell/WriteAccess.h"

#include "catalog/RisksPasakOne.h"

#include "shell/Icons.h"
#include "tree/TreeNode.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Settings.h"
#include "print/ReportPreview.h"
#include "catalog/ListReports.h"

#include <QAction>
#include <QApplication>
#include <QHideEvent>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

using Entry = TfmRisksPasakOne::Entry;
using Caption = TfmRisksPasakOne::Caption;
using Box = TfmRisksPasakOne::Box;

// Restores the cursor however a command ends.
class BusyCursor
{
public:
    // Each instance pushes one wait cursor onto Qt's override-cursor stack, and its destructor
    // pops exactly that one.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Copying would pop the stack twice, so copies are forbidden.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// The measure nodes' state image: a green tick.
QIcon measureIcon()
{
    // The pixmap starts transparent so that only the drawn stroke shows on any row background.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 140, 60), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Three points form the tick on the 16 by 16 grid: down from (3, 8.5) to (6.5, 12), then up to
    // (13, 4).
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return QIcon(pm);
}

// Works bottom-up, children before the item itself. Only items that have children are touched, so
// leaves keep their own state, and a null item is a no-op.
void setExpandedWithDescendants(QTreeWidgetItem *item, bool expanded)
{
    if (!item)
        return;
    // Recursing first means every level below this item is opened or closed, not just its direct
    // children.
    for (int i = 0; i < item->childCount(); ++i)
        setExpandedWithDescendants(item->child(i), expanded);
    if (item->childCount() > 0)
        item->setExpanded(expanded);
}

// Every node in tree order: a node, then its children.
template <typename F>
void forEachNode(QTreeWidgetItem *item, const F &f)
{
    // Pre-order: the item is visited before its subtree. The item must not be null.
    f(item);
    for (int i = 0; i < item->childCount(); ++i)
        forEachNode(item->child(i), f);
}

// Runs the item overload over each top-level node, so every node of the tree is visited in display
// order.
template <typename F>
void forEachNode(QTreeWidget *tree, const F &f)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        forEachNode(tree->topLevelItem(i), f);
}

// Null for a null item and for any item not created as a PasakNode, which is checked through its
// type. This makes the static_cast safe to rely on.
PasakNode *pasakNode(QTreeWidgetItem *item)
{
    return item && item->type() == PasakNode::Type ? static_cast<PasakNode *>(item) : nullptr;
}

PasakNode *riskNode(const catalog::RiskEntry &risk, qint32 faktorsID)
{
    // The key record keeps the owning factor's id, the risk id and the risk's two extra texts.
    // RisksPasakID stays 0 because this is a risk node.
    auto *node = new PasakNode(risk.Risks, {faktorsID, risk.RisksID, 0, risk.Celonis, risk.Novertejums});
    node->setIcon(0, nodeIcon(NodeIcon::Risk));
    return node;
}

PasakNode *measureNode(const catalog::MeasureEntry &measure, const TPasakNodeData &risk)
{
    // Copies the factor and risk ids from the parent risk's record. Celonis and Novertejums stay
    // empty, because only risk nodes hold them.
    auto *node = new PasakNode(measure.Pasak, {risk.FaktorsID, risk.RisksID, measure.RisksPasakID, {}, {}});
    node->setIcon(0, measureIcon());
    return node;
}

} // namespace

// The Type passed to QTreeWidgetItem is what lets pasakNode tell these nodes apart from plain
// items.
PasakNode::PasakNode(const QString &text, const TPasakNodeData &record)
    : QTreeWidgetItem(QStringList{text}, Type), data(record)
{
}

// Builds every action, menu and widget in code, then wires them up. The final applyCommandStates
// call sets the states for an empty selection.
TfmRisksPasak::TfmRisksPasak(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmRisksPasak"_s);
    setWindowTitle(u"Faktoru, Risku un Risku samazināšanas pasākuma saraksts"_s);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setGeometry(0, 0, 1001, 780);

    // Every action is parented to the dialog, so it lives as long as the window does. The object
    // name is set from the given Latin-1 name.
    const auto action = [this](const char *name, const QString &text, const QIcon &icon = {}) {
        auto *a = new QAction(icon, text, this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QStyle *st = style();

    // The four entry actions have no text. Their tooltips depend on the selected level and are set
    // in applyCommandStates.
    tbJauns = action("tbJauns", {}, st->standardIcon(QStyle::SP_FileIcon));
    tbJaunsPak = action("tbJaunsPak", {}, st->standardIcon(QStyle::SP_FileDialogNewFolder));
    tbLabot = action("tbLabot", {}, st->standardIcon(QStyle::SP_FileDialogDetailedView));
    tbDzest = action("tbDzest", {}, st->standardIcon(QStyle::SP_TrashIcon));
    tbPrint = action("tbPrint", {}, toolIcon(ToolIcon::Print));
    tbPrint->setToolTip(u"Samaz.pasākumu saraksts"_s);
    tbMeklet = action("tbMeklet", {}, toolIcon(ToolIcon::Find));
    tbMeklet->setToolTip(u"Meklēt"_s);
    tbNotirit = action("tbNotirit", {}, st->standardIcon(QStyle::SP_DialogResetButton));
    tbNotirit->setToolTip(u"Noņemt meklēšanas atzīmes"_s);
    tbTreeClose = action("tbTreeClose", u"Aizvērt"_s, toolIcon(ToolIcon::TreeClose));
    tbTreeOpen = action("tbTreeOpen", u"Atvērt"_s, toolIcon(ToolIcon::TreeOpen));
    tbTreeCloseAll = action("tbTreeCloseAll", u"Aizvērt visus"_s, toolIcon(ToolIcon::TreeCloseAll));
    tbTreeOpenAll = action("tbTreeOpenAll", u"Atvērt visus"_s, toolIcon(ToolIcon::TreeOpenAll));
    tvExit = action("tvExit", u"Beigt darbu"_s, st->standardIcon(QStyle::SP_DialogCloseButton));

    poPrint = new QMenu(this);
    poPrint->setObjectName(u"poPrint"_s);
    poPrintFaktors = action("poPrintFaktors", u"Faktoru saraksts"_s);
    poPrintRisks = action("poPrintRisks", u"Risku saraksts"_s);
    poPrintRisksPasak = action("poPrintRisksPasak", u"Samaz.pasākumu saraksts"_s);
    poPrint->addActions({poPrintFaktors, poPrintRisks, poPrintRisksPasak});
    tbPrint->setMenu(poPrint);

    toolBar = new QToolBar(this);
    toolBar->setObjectName(u"toolBar"_s);
    // The tree and exit actions show their text beside the icon. The loop below switches the first
    // seven buttons back to icon only.
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions({tbJauns, tbJaunsPak, tbLabot, tbDzest});
    toolBar->addSeparator();
    toolBar->addAction(tbPrint);
    toolBar->addSeparator();
    toolBar->addActions({tbMeklet, tbNotirit});
    toolBar->addSeparator();
    toolBar->addActions({tbTreeClose, tbTreeOpen, tbTreeCloseAll, tbTreeOpenAll});
    toolBar->addSeparator();
    toolBar->addAction(tvExit);
    for (QAction *a : {tbJauns, tbJaunsPak, tbLabot, tbDzest, tbPrint, tbMeklet, tbNotirit}) {
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(a)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // In MenuButtonPopup mode, clicking the main part triggers tbPrint itself, and only the arrow
    // opens poPrint with the three lists.
    if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(tbPrint)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    poTree = new QMenu(this);
    poTree->setObjectName(u"poTree"_s);
    poFaktorsJauns = action("poFaktorsJauns", u"Faktors jauns"_s);
    poFaktorsLabot = action("poFaktorsLabot", u"Faktors labot"_s);
    poFaktorsDzest = action("poFaktorsDzest", u"Faktors dzēst"_s);
    poRisksJauns = action("poRisksJauns", u"Risks jauns"_s);
    poRisksLabot = action("poRisksLabot", u"Risks labot"_s);
    poRisksDzest = action("poRisksDzest", u"Risks dzēst"_s);
    poPasakJauns = action("poPasakJauns", u"Pasākums jauns"_s);
    poPasakLabot = action("poPasakLabot", u"Pasākums labot"_s);
    poPasakDzest = action("poPasakDzest", u"Pasākums dzēst"_s);
    poTree->addActions({poFaktorsJauns, poFaktorsLabot, poFaktorsDzest});
    poTree->addSeparator();
    poTree->addActions({poRisksJauns, poRisksLabot, poRisksDzest});
    poTree->addSeparator();
    poTree->addActions({poPasakJauns, poPasakLabot, poPasakDzest});

    tvPasak = new QTreeWidget(this);
    tvPasak->setObjectName(u"tvPasak"_s);
    tvPasak->setHeaderHidden(true);
    tvPasak->setColumnCount(1);
    // Double-click is taken over below to edit the entry, so it must not also expand or collapse
    // the node.
    tvPasak->setExpandsOnDoubleClick(false);
    // CustomContextMenu makes the tree emit customContextMenuRequested, which pops up poTree.
    tvPasak->setContextMenuPolicy(Qt::CustomContextMenu);

    fmRisksPasakOne = new TfmRisksPasakOne(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(tvPasak);

    // Every command ends in the error box when the database fails.
    const auto command = [this](QAction *a, void (TfmRisksPasak::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] { runCommand([&] { (this->*handler)(); }); });
    };
    // For edit and delete menu items that apply to one level. Nothing happens unless the selected
    // node is at that level, and the node is resolved when the action fires.
    const auto onNode = [this](QAction *a, int level, void (TfmRisksPasak::*handler)(PasakNode *)) {
        connect(a, &QAction::triggered, this, [this, level, handler] {
            PasakNode *node = selectedNode();
            if (node && nodeLevel(node) == level)
                runCommand([&] { (this->*handler)(node); });
        });
    };
    command(tbJauns, &TfmRisksPasak::tbJaunsClick);
    command(tbJaunsPak, &TfmRisksPasak::tbJaunsPakClick);
    command(tbLabot, &TfmRisksPasak::tbLabotClick);
    command(tbDzest, &TfmRisksPasak::tbDzestClick);
    command(tbMeklet, &TfmRisksPasak::tbMekletClick);
    command(tbNotirit, &TfmRisksPasak::tbNotiritClick);
    command(tbTreeClose, &TfmRisksPasak::tbTreeCloseClick);
    command(tbTreeOpen, &TfmRisksPasak::tbTreeOpenClick);
    command(tbTreeCloseAll, &TfmRisksPasak::tbTreeCloseAllClick);
    command(tbTreeOpenAll, &TfmRisksPasak::tbTreeOpenAllClick);
    connect(tvExit, &QAction::triggered, this, &QDialog::reject);

    command(poFaktorsJauns, &TfmRisksPasak::newFactor);
    onNode(poFaktorsLabot, FactorLevel, &TfmRisksPasak::editFactor);
    onNode(poFaktorsDzest, FactorLevel, &TfmRisksPasak::deleteEntry);
    // Allowed on a factor or a risk. On a risk, the new risk goes under that risk's factor.
    connect(poRisksJauns, &QAction::triggered, this, [this] {
        PasakNode *node = selectedNode();
        if (node && nodeLevel(node) <= RiskLevel)
            runCommand([&] { newRisk(nodeLevel(node) == FactorLevel ? node : pasakNode(node->parent())); });
    });
    onNode(poRisksLabot, RiskLevel, &TfmRisksPasak::editRisk);
    onNode(poRisksDzest, RiskLevel, &TfmRisksPasak::deleteEntry);
    // Allowed on a risk or a measure. On a measure, the new measure goes under that measure's
    // risk.
    connect(poPasakJauns, &QAction::triggered, this, [this] {
        PasakNode *node = selectedNode();
        if (node && nodeLevel(node) >= RiskLevel)
            runCommand([&] { newMeasure(nodeLevel(node) == RiskLevel ? node : pasakNode(node->parent())); });
    });
    onNode(poPasakLabot, MeasureLevel, &TfmRisksPasak::editMeasure);
    onNode(poPasakDzest, MeasureLevel, &TfmRisksPasak::deleteEntry);

    // Clicking the print button itself gives the same list as poPrintRisksPasak.
    connect(tbPrint, &QAction::triggered, this, [this] { print(report::QRrepRisksPasak, report::QRrepRisksPasakSheet); });
    connect(poPrintRisksPasak, &QAction::triggered, this,
            [this] { print(report::QRrepRisksPasak, report::QRrepRisksPasakSheet); });
    connect(poPrintFaktors, &QAction::triggered, this, [this] { print(report::QRrepFaktors, report::QRrepFaktorsSheet); });
    connect(poPrintRisks, &QAction::triggered, this, [this] { print(report::QRrepRisks, report::QRrepRisksSheet); });

    // Every change of the current item re-evaluates which commands apply.
    connect(tvPasak, &QTreeWidget::currentItemChanged, this, [this] { tvPasakChange(); });
    connect(tvPasak, &QTreeWidget::itemDoubleClicked, this, [this] { runCommand([this] { tbLabotClick(); }); });
    // The position arrives in viewport coordinates and is mapped to global coordinates for popup.
    connect(tvPasak, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { poTree->popup(tvPasak->viewport()->mapToGlobal(pos)); });

    // A double click still shows an entry; its window then does not save.
    markWriting({tbJauns, tbJaunsPak, tbLabot, tbDzest, poFaktorsJauns, poFaktorsLabot, poFaktorsDzest, poRisksJauns,
                 poRisksLabot, poRisksDzest, poPasakJauns, poPasakLabot, poPasakDzest});
    // No node is selected yet, so this leaves only new-factor commands enabled.
    applyCommandStates();
}

// Passing an empty function restores the default, because print only calls m_printContext when it
// is set.
void TfmRisksPasak::setPrintContextSource(std::function<PrintContext()> source)
{
    m_printContext = std::move(source);
}

PasakNode *TfmRisksPasak::selectedNode() const
{
    // A current item that is not a PasakNode gives null as well.
    return pasakNode(tvPasak->currentItem());
}

// Counts the ancestors: a top-level factor gives 0, a risk 1 and a measure 2. A null item also
// gives 0, so callers check for null first.
int TfmRisksPasak::nodeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    for (const QTreeWidgetItem *p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

// Converts the level to the catalog::Entry with the same underlying value. Any level deeper than
// MeasureLevel is treated as a measure.
catalog::Entry TfmRisksPasak::entryOf(const PasakNode *node)
{
    return catalog::Entry(std::min(nodeLevel(node), int(MeasureLevel)));
}

// Picks the id field that matches the node's entry. For example, a risk node yields data.RisksID.
// The trailing 0 is reached only by an Entry value outside the three cases.
int TfmRisksPasak::keyOf(const PasakNode *node)
{
    switch (entryOf(node)) {
    case catalog::Entry::Factor: return node->data.FaktorsID;
    case catalog::Entry::Risk: return node->data.RisksID;
    case catalog::Entry::Measure: return node->data.RisksPasakID;
    }
    return 0;
}

void TfmRisksPasak::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show requested by the application reloads the tree.
    if (!event->spontaneous())
        runCommand([this] { FormShow(); });
}

void TfmRisksPasak::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous() || !m_changed)
        return;
    // The flag is cleared before the requery, so a failed requery is not attempted again on the
    // next hide.
    m_changed = false;
    // The shared catalogue datasets hold snapshots: open ones read the
    // changed names again.
    runCommand([this] {
        // Datasets that are not open are left alone. They read current data when they are next
        // opened.
        for (Dataset *d : {m_dm.qFaktors, m_dm.qRisks, m_dm.quRisksK}) {
            if (d->isOpen())
                d->requery();
        }
    });
}

void TfmRisksPasak::FormShow()
{
    buildTree();
}

void TfmRisksPasak::buildTree()
{
    // Kept for the whole rebuild, including the selection and state update that follow.
    BusyCursor busy;
    {
        // Blocking signals stops currentItemChanged from firing for each node while the tree is
        // cleared and refilled.
        const QSignalBlocker quiet(tvPasak);
        tvPasak->clear();
        // The catalogue arrives already nested: each factor holds its risks, and each risk holds
        // its measures.
        for (const catalog::FactorEntry &factor : catalog::readRiskCatalog(m_dm.ADOConnection1)) {
            auto *factorNode = new PasakNode(factor.Faktors, {factor.FaktorsID, 0, 0, {}, {}});
            tvPasak->addTopLevelItem(factorNode);
            for (const catalog::RiskEntry &risk : factor.risks) {
                PasakNode *node = riskNode(risk, factor.FaktorsID);
                factorNode->addChild(node);
                for (const catalog::MeasureEntry &measure : risk.measures)
                    node->addChild(measureNode(measure, node->data));
            }
        }
        // Every rebuild starts fully collapsed, even after a search has opened branches.
        tvPasak->collapseAll();
    }
    // This runs after the blocker's scope has ended, so selecting the first factor does emit
    // currentItemChanged.
    if (tvPasak->topLevelItemCount() > 0)
        tvPasak->setCurrentItem(tvPasak->topLevelItem(0));
    // Still needed when the tree is empty: with no current item set, no signal arrives to update
    // the commands.
    applyCommandStates();
}

void TfmRisksPasak::tvPasakChange()
{
    applyCommandStates();
}

void TfmRisksPasak::applyCommandStates()
{
    const PasakNode *node = selectedNode();
    // -1 stands for no selection, so each "level <= FactorLevel" test below also holds when
    // nothing is selected.
    const int level = node ? nodeLevel(node) : -1;

    // New is always possible. Without a selection it makes a factor, and otherwise it makes a
    // sibling of the selected node, as tbJaunsClick does.
    tbJauns->setEnabled(true);
    tbJaunsPak->setEnabled(level == FactorLevel || level == RiskLevel);
    tbLabot->setEnabled(level >= 0);
    tbDzest->setEnabled(level >= 0);

    poFaktorsJauns->setEnabled(level <= FactorLevel);
    poFaktorsLabot->setEnabled(level == FactorLevel);
    poFaktorsDzest->setEnabled(level == FactorLevel);
    poRisksJauns->setEnabled(level == FactorLevel || level == RiskLevel);
    poRisksLabot->setEnabled(level == RiskLevel);
    poRisksDzest->setEnabled(level == RiskLevel);
    poPasakJauns->setEnabled(level == RiskLevel || level == MeasureLevel);
    poPasakLabot->setEnabled(level == MeasureLevel);
    poPasakDzest->setEnabled(level == MeasureLevel);

    // The tooltips follow the same mapping as the click handlers. For example, with a risk
    // selected, tbJauns adds a risk and tbJaunsPak adds a measure under it.
    switch (level) {
    case FactorLevel:
        tbJauns->setToolTip(u"Jauns riska faktors"_s);
        tbJaunsPak->setToolTip(u"Jauns risks"_s);
        tbLabot->setToolTip(u"Mainīt riska faktoru"_s);
        tbDzest->setToolTip(u"Dzēst riska faktors"_s);
        break;
    case RiskLevel:
        tbJauns->setToolTip(u"Jauns risks"_s);
        tbJaunsPak->setToolTip(u"Jauns riska samazināšanas pasākums"_s);
        tbLabot->setToolTip(u"Labot risku"_s);
        tbDzest->setToolTip(u"Dzēst risku"_s);
        break;
    case MeasureLevel:
        tbJauns->setToolTip(u"Jauns riska samazināšanas pasākums"_s);
        tbJaunsPak->setToolTip(QString());
        tbLabot->setToolTip(u"Labot riska samazināšanas pasākumu"_s);
        tbDzest->setToolTip(u"Dzēst riska samazināšanas pasākumu"_s);
        break;
    default: // no node: only a new factor
        tbJauns->setToolTip(u"Jauns riska faktors"_s);
        tbJaunsPak->setToolTip(QString());
        tbLabot->setToolTip(QString());
        tbDzest->setToolTip(QString());
        break;
    }
}

// Creates a sibling of the selection: a risk under the same factor, a measure under the same risk,
// or a factor when a factor or nothing is selected.
void TfmRisksPasak::tbJaunsClick()
{
    PasakNode *node = selectedNode();
    switch (node ? nodeLevel(node) : -1) {
    case RiskLevel:
        newRisk(pasakNode(node->parent()));
        break;
    case MeasureLevel:
        newMeasure(pasakNode(node->parent()));
        break;
    default:
        newFactor();
        break;
    }
}

// Creates a child of the selection. On a measure node it does nothing, which matches its disabled
// state.
void TfmRisksPasak::tbJaunsPakClick()
{
    PasakNode *node = selectedNode();
    if (!node)
        return;
    if (nodeLevel(node) == FactorLevel)
        newRisk(node);
    else if (nodeLevel(node) == RiskLevel)
        newMeasure(node);
}

// Also reached by double-click. Any level beyond RiskLevel is edited as a measure.
void TfmRisksPasak::tbLabotClick()
{
    PasakNode *node = selectedNode();
    if (!node)
        return;
    switch (nodeLevel(node)) {
    case FactorLevel: editFactor(node); break;
    case RiskLevel: editRisk(node); break;
    default: editMeasure(node); break;
    }
}

void TfmRisksPasak::tbDzestClick()
{
    if (PasakNode *node = selectedNode())
        deleteEntry(node);
}

// The dialog is run modally through user(). Only Accepted counts, so a cancelled dialog saves
// nothing.
bool TfmRisksPasak::runEntryDialog()
{
    return user().runModal(fmRisksPasakOne) == QDialog::Accepted;
}

// A refusal shows its error and returns false. ChangedMeanwhile shows result.text and returns
// true, so the caller puts the stored values on the node. Only Saved sets m_changed. Any other
// outcome returns false with no message.
bool TfmRisksPasak::saved(const catalog::SaveResult &result)
{
    if (result.outcome == catalog::SaveResult::Refused)
        showError(catalog::refusalTitle(result.refusal), catalog::refusalMessage(result.refusal));
    if (result.outcome == catalog::SaveResult::ChangedMeanwhile)
        showChangedMeanwhile(result.text);
    if (result.outcome != catalog::SaveResult::Saved)
        return result.outcome == catalog::SaveResult::ChangedMeanwhile; // the node shows what is stored now
    
    m_changed = true;
    return true;
}

// A null parent adds a top-level node. The new node becomes current and is scrolled into view.
void TfmRisksPasak::addNode(QTreeWidgetItem *parent, PasakNode *node)
{
    if (parent) {
        parent->addChild(node);
        // The parent is expanded so the new child is visible once it is selected.
        parent->setExpanded(true);
    } else {
        tvPasak->addTopLevelItem(node);
    }
    tvPasak->setCurrentItem(node);
    tvPasak->scrollToItem(node);
    applyCommandStates();
}

void TfmRisksPasak::removeNode(PasakNode *node)
{
    // Deleting a QTreeWidgetItem takes it out of the tree together with all its children, and the
    // current item moves on.
    delete node;
    applyCommandStates();
}

void TfmRisksPasak::newFactor()
{
    // A new factor starts with empty texts. Id 0 and an empty earlier text tell saveFactor there
    // is no existing row.
    fmRisksPasakOne->prepare(Entry::Factor, {}, Caption::New);
    if (!runEntryDialog())
        return;
    const catalog::SaveResult r =
        catalog::saveFactor(m_dm.ADOConnection1, 0, QString(), fmRisksPasakOne->text(Box::Faktors));
    if (!saved(r))
        return;
    // The node takes the id and text reported by the save, not the raw dialog text.
    addNode(nullptr, new PasakNode(r.text, {r.id, 0, 0, {}, {}}));
}

void TfmRisksPasak::editFactor(PasakNode *node)
{
    // The text shown before editing goes to saveFactor along with the new text. The node then
    // shows r.text.
    const QString before = node->text(0);
    fmRisksPasakOne->prepare(Entry::Factor, {before, {}, {}, {}, {}}, Caption::Edit);
    if (!runEntryDialog())
        return;
    const catalog::SaveResult r =
        catalog::saveFactor(m_dm.ADOConnection1, node->data.FaktorsID, before, fmRisksPasakOne->text(Box::Faktors));
    if (!saved(r))
        return;
    node->setText(0, r.text);
}

void TfmRisksPasak::newRisk(PasakNode *factorNode)
{
    // A null factor node happens when a risk's parent is not a PasakNode. Nothing is opened in
    // that case.
    if (!factorNode)
        return;
    // The factor's name is passed to the entry window so the new risk is shown in context.
    fmRisksPasakOne->prepare(Entry::Risk, {factorNode->text(0), {}, {}, {}, {}}, Caption::Default);
    if (!runEntryDialog())
        return;
    const TfmRisksPasakOne::Texts t = fmRisksPasakOne->texts();
    const catalog::SaveResult r = catalog::saveRisk(m_dm.ADOConnection1, factorNode->data.FaktorsID, 0, {},
                                                    {t.Risks, t.Celonis, t.Novertejums});
    if (!saved(r))
        return;
    // The RiskEntry is built from the saved values with an empty measure list. The node gets the
    // factor's id, the new risk id and the stored cause and assessment texts.
    addNode(factorNode, riskNode({r.id, r.risk.Risks, r.risk.Celonis, r.risk.Novertejums, {}},
                                 factorNode->data.FaktorsID));
}

void TfmRisksPasak::editRisk(PasakNode *node)
{
    // The factor node is only needed for its name in the dialog. A missing one shows an empty
    // name.
    auto *factorNode = pasakNode(node->parent());
    const catalog::RiskTexts before{node->text(0), node->data.Celonis, node->data.Novertejums};
    fmRisksPasakOne->prepare(Entry::Risk,
                             {factorNode ? factorNode->text(0) : QString(), before.Risks, before.Celonis,
                              before.Novertejums, {}},
                             Caption::Default);
    if (!runEntryDialog())
        return;
    const TfmRisksPasakOne::Texts t = fmRisksPasakOne->texts();
    // Risk id and factor id come from the node's record, together with the three texts as they
    // were before the edit.
    const catalog::SaveResult r = catalog::saveRisk(m_dm.ADOConnection1, node->data.FaktorsID, node->data.RisksID,
                                                    before, {t.Risks, t.Celonis, t.Novertejums});
    if (!saved(r))
        return;
    // The node's text and record take the stored values from r.risk, so they match what
    // readRiskCatalog would load.
    node->setText(0, r.risk.Risks);
    node->data.Celonis = r.risk.Celonis;
    node->data.Novertejums = r.risk.Novertejums;
}

void TfmRisksPasak::newMeasure(PasakNode *riskNode)
{
    if (!riskNode)
        return;
    // The factor name and the risk's texts are passed to the window as read-only context for the
    // new measure.
    auto *factorNode = pasakNode(riskNode->parent());
    fmRisksPasakOne->prepare(Entry::Measure,
                             {factorNode ? factorNode->text(0) : QString(), riskNode->text(0),
                              riskNode->data.Celonis, riskNode->data.Novertejums, {}},
                             Caption::New);
    if (!runEntryDialog())
        return;
    // The measure is saved under the risk's id. Id 0 and an empty earlier text mark it as new.
    const catalog::SaveResult r = catalog::saveMeasure(m_dm.ADOConnection1, riskNode->data.RisksID, 0, QString(),
                                                       fmRisksPasakOne->text(Box::Pasak));
    if (!saved(r))
        return;
    addNode(riskNode, measureNode({r.id, r.text}, riskNode->data));
}

void TfmRisksPasak::editMeasure(PasakNode *node)
{
    // Walks up two levels to the measure's risk and factor. A missing one gives empty strings in
    // the dialog.
    auto *riskNode = pasakNode(node->parent());
    auto *factorNode = riskNode ? pasakNode(riskNode->parent()) : nullptr;
    const QString before = node->text(0);
    fmRisksPasakOne->prepare(Entry::Measure,
                             {factorNode ? factorNode->text(0) : QString(), riskNode ? riskNode->text(0) : QString(),
                              riskNode ? riskNode->data.Celonis : QString(),
                              riskNode ? riskNode->data.Novertejums : QString(), before},
                             Caption::Edit);
    if (!runEntryDialog())
        return;
    const catalog::SaveResult r = catalog::saveMeasure(m_dm.ADOConnection1, node->data.RisksID, node->data.RisksPasakID,
                                                       before, fmRisksPasakOne->text(Box::Pasak));
    if (!saved(r))
        return;
    node->setText(0, r.text);
}

// The first check refuses before the user is asked at all. A second refusal can still come from
// deleteEntry itself, through now, if things change before the delete runs.
void TfmRisksPasak::deleteEntry(PasakNode *node)
{
    Connection &db = m_dm.ADOConnection1;
    const catalog::Entry entry = entryOf(node);
    const catalog::Refusal refusal = catalog::deletionRefusal(db, entry, keyOf(node));
    if (refusal != catalog::Refusal::None) {
        showError(catalog::refusalTitle(refusal), catalog::refusalMessage(refusal));
        return;
    }
    // The measure's question is Latvian only, and so is its title.
    if (!ask(entry == catalog::Entry::Measure ? u"Uzmanību!"_s : warningTitle(), catalog::deletionQuestion(entry)))
        return;
    catalog::Refusal now = catalog::Refusal::None;
    // Only a delete that succeeds marks the catalogue changed and removes the node. With a refused
    // delete, the tree stays as it is.
    if (catalog::deleteEntry(db, entry, keyOf(node), &now)) {
        m_changed = true;
        removeNode(node);
    } else if (now != catalog::Refusal::None) {
        showError(catalog::refusalTitle(now), catalog::refusalMessage(now));
    }
}

void TfmRisksPasak::selectFirstNode()
{
    // An empty tree leaves the selection and focus unchanged.
    if (tvPasak->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *first = tvPasak->topLevelItem(0);
    tvPasak->setCurrentItem(first);
    tvPasak->scrollToItem(first);
    // Focus is moved to the tree so the keyboard works on the selected node straight away.
    tvPasak->setFocus();
}

void TfmRisksPasak::tbMekletClick()
{
    // A cancelled input box gives no value and leaves the tree untouched.
    const std::optional<QString> text = user().inputBox(u"Meklēšana"_s, u"Ievadiet tekstu"_s, QString());
    if (!text || tvPasak->topLevelItemCount() == 0)
        return;
    const QString needle = *text;
    // Collapsing first means that only branches leading to matches end up open.
    tvPasak->collapseAll();
    int found = 0;
    // Every node's bold state is reset or set, so marks left from an earlier search go away.
    forEachNode(tvPasak, [&](QTreeWidgetItem *item) {
        // An empty text is found nowhere.
        const bool match = !needle.isEmpty() && item->text(0).contains(needle, Qt::CaseSensitive);
        SetNodeBold(item, match);
        if (!match)
            return;
        ++found;
        // A match is shown with its factor and risk opened, each with all it holds.
        QList<QTreeWidgetItem *> ancestors;
        // The list is built from the root downward, so the factor is opened before the risk.
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            ancestors.prepend(p);
        // Opening the factor with all its descendants also opens its other risks, not just the one
        // on the match's path.
        for (QTreeWidgetItem *p : std::as_const(ancestors))
            setExpandedWithDescendants(p, true);
    });
    // After a search the first factor is selected, not the first match.
    selectFirstNode();
    const QString quoted = QLatin1Char('"') + needle + QLatin1Char('"');
    // found counts matching nodes, not occurrences. A node containing the needle twice adds 1.
    showMessage(u"Meklēšana"_s, found == 0
                                    ? u"Simbolu virkne "_s + quoted + u" netika atrasta."_s
                                    : u"Simbolu virkne "_s + quoted + u" tika atrasta "_s + QString::number(found)
                                          + u" reizes."_s);
}

void TfmRisksPasak::tbNotiritClick()
{
    // Undoes a search: clears every bold mark, closes all branches and goes back to the first
    // factor.
    forEachNode(tvPasak, [](QTreeWidgetItem *item) { SetNodeBold(item, false); });
    tvPasak->collapseAll();
    selectFirstNode();
}

void TfmRisksPasak::tbTreeCloseClick()
{
    PasakNode *node = selectedNode();
    // Measures have no children, so the command only acts on factors and risks, closing the whole
    // subtree.
    if (node && nodeLevel(node) < MeasureLevel)
        setExpandedWithDescendants(node, false);
}

void TfmRisksPasak::tbTreeOpenClick()
{
    PasakNode *node = selectedNode();
    if (node && nodeLevel(node) < MeasureLevel)
        setExpandedWithDescendants(node, true);
}

void TfmRisksPasak::tbTreeCloseAllClick()
{
    tvPasak->collapseAll();
    selectFirstNode();
}

void TfmRisksPasak::tbTreeOpenAllClick()
{
    // Opens every level and then returns the selection to the first factor.
    tvPasak->expandAll();
    selectFirstNode();
}

// build produces the preview document. sheet is handed to the preview so it can save the list as a
// sheet later.
void TfmRisksPasak::print(const std::function<report::ReportDocument(TDM &, const PrintContext &)> &build,
                          const std::function<bool(TDM &, const PrintContext &, report::SheetSink &)> &sheet)
{
    runCommand([&] {
        // Without a source, the context uses today's date. The organisation name is the default
        // one when homeFolder is empty, and otherwise it is read from that folder.
        const PrintContext context = m_printContext
                ? m_printContext()
                : PrintContext::today(homeFolder().isEmpty() ? defaultOrganisationName()
                                                             : readOrganisationName(homeFolder()));
        // The sheet callback captures copies of context and of the sheet function, so it stays
        // valid after print returns.
        previewReport(
            build(m_dm, context), this,
            [this, context, sheet](report::SheetSink &sink) { return sheet(m_dm, context, sink); }, context);
    });
}

} // namespace risks
