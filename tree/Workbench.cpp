// The main window's workplace tree: the unit selector, building the tree,
// the selection change with its information panel, single-node patches, and
// the commands that follow the selection.

#include "tree/Workbench.h"

#include "tree/GridBinding.h"
#include "shell/Icons.h"
#include "shell/User.h"
#include "data/EnvironmentScales.h"
#include "data/RiskMatrix.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace risks {

namespace {

// The busy cursor for as long as the tree is being built.
class BusyCursor
{
public:
    // The destructor restores the cursor, so BuildTree's early return for a unit without
    // environments restores it too; copying is blocked so that one busy period is never restored
    // twice.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Collapses the whole branch, descendants first, so reopening a node later shows its children
// closed rather than as they were left.
void setCollapsed(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        setCollapsed(item->child(i));
    item->setExpanded(false);
}

} // namespace

Workbench::Workbench(QWidget *parent) : QMainWindow(parent) {}

// StrVienIDs holds the unit keys as text in the same order as the combo's items, sorted by the
// dialect's Latvian expression for StrVien; selectedStrVienID maps an index back through it.
void Workbench::RefreshStrVienList()
{
    StrVienIDs.clear();
    QStringList names;
    QStringList ids;
    Rows q = DM->ADOConnection1.exec(QStringLiteral("SELECT StrVienID, StrVien FROM StrVien ORDER BY %1")
                                         .arg(DM->ADOConnection1.dialect().latvian(QStringLiteral("StrVien"))));
    while (q.next()) {
        ids << q.value(0).toString();
        names << q.value(1).toString();
    }
    // Replacing the items chooses no unit; the tree is left to the caller.
    const QSignalBlocker quiet(cbStrVien);
    cbStrVien->clear();
    cbStrVien->addItems(names);
    cbStrVien->setCurrentIndex(-1);
    StrVienIDs = ids;
}

// The key behind the current item: with keys 4, 7 and 9 and the third item current it returns 9;
// index -1 returns 0, which cbStrVienChange treats as no unit.
int Workbench::selectedStrVienID() const
{
    const int i = cbStrVien->currentIndex();
    return i >= 0 && i < StrVienIDs.size() ? StrVienIDs.at(i).toInt() : 0;
}

// Returns false and changes nothing when the key is not in the list. The combo's signals are
// blocked while the index moves, and cbStrVienChange is then run once directly.
bool Workbench::selectUnit(int strVienID)
{
    const int i = int(StrVienIDs.indexOf(QString::number(strVienID)));
    if (i < 0)
        return false;
    {
        const QSignalBlocker quiet(cbStrVien);
        cbStrVien->setCurrentIndex(i);
    }
    cbStrVienChange();
    return true;
}

// A chosen unit rebuilds its tree; with none, the tree is emptied, every tree command is switched
// off, the captions are cleared and the detail grids are closed.
void Workbench::cbStrVienChange()
{
    runCommand([this] {
        if (const int unit = selectedStrVienID()) {
            BuildTree(unit);
            return;
        }
        {
            const QSignalBlocker quiet(tvVide);
            tvVide->clear();
        }
        for (const QString &name : treeCommandNames())
            setCommandWanted(action(name), false);
        for (QLabel *l : {lbStrVien, lbVide, lbVieta, lbRisks})
            l->clear();
        if (DM)
            closeDetailGrids(*DM);
    });
}

// The state of a tree with no selectable node: commands as for an empty selection, a new
// environment allowed only when asked, the po2 popup commands off, the information panel emptied
// and the detail grids closed.
void Workbench::showTreeWithoutNodes(bool newEnvironmentAllowed)
{
    TreeSelection none;
    applyCommandStates(treeCommandStates(none, CopyBuf));
    setCommandWanted(miJVide, newEnvironmentAllowed);
    for (QAction *a : {po2Atvert, po2Labot, po2Dzest})
        setCommandWanted(a, false);
    for (QLabel *l : {lbVide, lbVieta, lbRisks, lbNovertejums, lbPask, stPasakumi})
        l->clear();
    closeDetailGrids(*DM);
}

void Workbench::BuildTree(int strVienID)
{
    const BusyCursor busy;
    // Every branch is read now.
    m_builtGeneration = ++m_treeGeneration;
    m_readVide.clear();
    m_readVieta.clear();
    lbStrVien->setText(cbStrVien->currentText());
    {
        const QSignalBlocker quiet(tvVide);
        tvVide->clear();
    }
    const bool withPersonnel = chPersonals->isChecked();
    const bool withRisks = chRisks->isChecked();
    UnitTreeRows rows = readUnitTree(DM->ADOConnection1, strVienID, withPersonnel, withRisks);
    if (rows.environments.empty()) {
        showTreeWithoutNodes(true);
        return;
    }

    // The nodes are put together apart from the view and handed over at once;
    // each makes its text when it is first shown or asked for.
    const std::vector<TreeNodeSource> sources = treeNodeSources(rows, withPersonnel, withRisks);
    // All nodes share one TreeTexts that holds the rows and the language in use at build time.
    const auto texts = std::make_shared<const TreeTexts>(TreeTexts{std::move(rows), isEnglish()});
    QList<QTreeWidgetItem *> top;
    QTreeWidgetItem *environment = nullptr;
    QTreeWidgetItem *workplace = nullptr;
    // Relies on the order from treeNodeSources, with each environment before its workplaces and
    // each workplace before its items: E1, W1, R1, R2, W2, E2 gives E1 holding W1 (with R1 and R2)
    // and W2, then E2 as a second top node.
    for (const TreeNodeSource &n : sources) {
        auto *node = new TreeNode(texts, n);
        switch (n.kind) {
        case TreeNodeKind::Environment:
            top.append(node);
            environment = node;
            break;
        case TreeNodeKind::Workplace:
            environment->addChild(node);
            workplace = node;
            break;
        default:
            workplace->addChild(node);
            break;
        }
    }
    {
        const QSignalBlocker quiet(tvVide);
        tvVide->addTopLevelItems(top);
    }
    // Made current outside the blocker, so the view's current-item signals do fire for the first
    // environment.
    tvVide->setCurrentItem(top.first());
    lbVide->setText(top.first()->text(0));
    tvVide->setFocus();
}

QTreeWidgetItem *Workbench::selectedNode() const
{
    return tvVide->currentItem();
}

QTreeWidgetItem *Workbench::environmentNodeOf(QTreeWidgetItem *node)
{
    while (node && node->parent())
        node = node->parent();
    return node;
}

// The workplace of a workplace node or an item node, and null for an environment or anything else.
QTreeWidgetItem *Workbench::workplaceNodeOf(QTreeWidgetItem *node)
{
    switch (nodeLevel(node)) {
    case WorkplaceLevel:
        return node;
    case ItemLevel:
        return node->parent();
    default:
        return nullptr;
    }
}

// Enabled states go through setCommandWanted, while popup visibility is set directly. An empty
// caption keeps the current text on both the menu item and its popup counterpart. Each key must
// name an existing action, because the result of action() is dereferenced.
void Workbench::applyCommandStates(const TreeCommandStates &states)
{
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it)
        setCommandWanted(action(it.key()), it.value());
    for (auto it = states.popupVisible.cbegin(); it != states.popupVisible.cend(); ++it)
        action(it.key())->setVisible(it.value());
    if (!states.labotCaption.isEmpty()) {
        miLabot->setText(states.labotCaption);
        poLabot->setText(states.labotCaption);
    }
    if (!states.dzestCaption.isEmpty()) {
        miDzest->setText(states.dzestCaption);
        poDzest->setText(states.dzestCaption);
    }
}

// An empty tree, or a current item without node data, shows the empty state. Otherwise the
// selection, including whether the environment and workplace nodes carry a picture icon, drives
// the commands, the panel and the detail grids.
void Workbench::tvVideChange()
{
    runCommand([this] {
        QTreeWidgetItem *node = tvVide->currentItem();
        const TTreeNodeData *record = nodeData(node);
        if (tvVide->topLevelItemCount() == 0 || !record) {
            showTreeWithoutNodes(true);
            return;
        }
        TreeSelection selection;
        selection.empty = false;
        selection.level = nodeLevel(node);
        selection.data = *record;
        selection.environmentHasPicture = hasPictureIcon(environmentNodeOf(node));
        selection.workplaceHasPicture = hasPictureIcon(workplaceNodeOf(node));
        applyCommandStates(treeCommandStates(selection, CopyBuf));
        showNodeInformation(node);
        bindDetailGrids(*DM, selection.level, selection.data);
    });
}

// Needs a node with data, which tvVideChange checks first. The environment's measures always show,
// and its assessment shows only on the environment level with NovertMax above 0. A risk node shows
// its VRisks row instead when one is found.
void Workbench::showNodeInformation(QTreeWidgetItem *node)
{
    const int level = nodeLevel(node);
    const TTreeNodeData &R = *nodeData(node);
    lbVide->setText(environmentNodeOf(node)->text(0));
    QTreeWidgetItem *workplace = workplaceNodeOf(node);
    lbVieta->setText(workplace ? workplace->text(0) : QString());
    lbRisks->clear();
    lbNovertejums->clear();
    lbPask->clear();

    const Connection &db = DM->ADOConnection1;
    QVariant pasakumi, novertMax, novertejums;
    {
        Rows vide = db.exec(QStringLiteral("SELECT Pasakumi, NovertMax, Novertejums FROM Vide WHERE VideID = ?"),
                                 {R.VideID});
        if (vide.next()) {
            pasakumi = vide.value(0);
            novertMax = vide.value(1);
            novertejums = vide.value(2);
        }
    }
    stPasakumi->setText(pasakumi.toString());
    if (level == EnvironmentLevel && novertMax.toDouble() > 0) {
        lbNovertejums->setText(panelLevelText(novertMax));
        lbPask->setText(novertejums.toString());
    }
    if (isRiskNode(level, R)) {
        Rows risk = db.exec(QStringLiteral("SELECT Novertejums, Pask FROM VRisks WHERE VRisksID = ?"), {R.VRisksID});
        if (risk.next()) {
            lbNovertejums->setText(risk.value(0).toString());
            // Pask keeps the first 80 characters; the code names the whole sentence.
            lbPask->setText(assessmentSentence(risk.value(0), risk.value(1)));
        }
        lbRisks->setText(riskNameFromNodeText(node->text(0)));
    }
}

TreeNode *Workbench::addNode(QTreeWidgetItem *parent, const QString &text, const TTreeNodeData &data, NodeIcon icon)
{
    auto *node = new TreeNode(text, data, icon);
    if (parent)
        parent->addChild(node);
    else
        tvVide->addTopLevelItem(node);
    return node;
}

void Workbench::setNodeText(QTreeWidgetItem *node, const QString &text)
{
    if (node)
        node->setText(0, text);
}

void Workbench::setNodeIcon(QTreeWidgetItem *node, NodeIcon icon)
{
    // Only TreeNode items carry these icons; the type check guards the cast and leaves other items
    // alone.
    if (node && node->type() == TreeNode::Type)
        static_cast<TreeNode *>(node)->setNodeIcon(icon);
}

void Workbench::deleteNode(QTreeWidgetItem *node)
{
    // Deleting the current node moves the selection, which runs the
    // selection change for the node that takes its place.
    delete node;
    // When the last node goes, no other node takes the selection, so the change is run here to
    // show the empty state.
    if (tvVide->topLevelItemCount() == 0)
        tvVideChange();
}

void Workbench::selectNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    tvVide->setCurrentItem(node);
    tvVide->scrollToItem(node);
}

void Workbench::tbTreeOpenClick()
{
    QTreeWidgetItem *node = tvVide->currentItem();
    // Only environment and workplace nodes open or close; items and an empty tree are ignored.
    if (tvVide->topLevelItemCount() == 0 || !node || nodeLevel(node) > WorkplaceLevel)
        return;
    if (!node->isExpanded()) {
        // Unread branches under the node are read before it expands, so the expansion shows their
        // children.
        runCommand([&] { readClosedBranches(node); });
        tvVide->expandRecursively(tvVide->currentIndex());
    }
}

void Workbench::tbTreeCloseClick()
{
    QTreeWidgetItem *node = tvVide->currentItem();
    if (tvVide->topLevelItemCount() == 0 || !node || nodeLevel(node) > WorkplaceLevel)
        return;
    if (node->isExpanded())
        setCollapsed(node);
}

void Workbench::expandAllNodes(bool expand)
{
    if (expand) {
        // Every closed branch is read before expanding all; in either direction the first
        // environment then becomes current.
        runCommand([this] { readClosedBranches(); });
        tvVide->expandAll();
    }
    else
        tvVide->collapseAll();
    if (tvVide->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *first = tvVide->topLevelItem(0);
    tvVide->setCurrentItem(first);
    tvVide->scrollToItem(first);
    tvVide->setFocus();
}

void Workbench::connectCommand(QAction *menuItem, const std::function<void()> &handler)
{
    Q_ASSERT(menuItem);
    connect(menuItem, &QAction::triggered, this, [this, handler] {
        // Another user deleted what the command worked on: the tree shows
        // the database again.
        if (runCommand(handler) == CommandOutcome::Stale)
            if (const int unit = selectedStrVienID())
                runCommand([&] { BuildTree(unit); });
    });
    // From here on the action counts as connected, and it takes the enabled state last wished for,
    // or true when none was.
    m_connected.insert(menuItem);
    menuItem->setEnabled(m_wanted.value(menuItem, true));
}

// The wish is kept even for an unconnected action, which stays disabled: wanting an action before
// connectCommand leaves it off until that call enables it.
void Workbench::setCommandWanted(QAction *menuItem, bool wanted)
{
    m_wanted.insert(menuItem, wanted);
    menuItem->setEnabled(wanted && m_connected.contains(menuItem));
}

QAction *Workbench::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

QDate Workbench::printoutDate() const
{
    // When the box is checked, the printout uses the picker's date; otherwise it uses today's
    // date.
    return chDatumsDruka->isChecked() ? dpDatumsDruka->date() : QDate::currentDate();
}

QString Workbench::printoutDateText() const
{
    // Two-digit day and month and a four-digit year, separated by dots.
    return printoutDate().toString(QStringLiteral("dd.MM.yyyy"));
}

PrintContext Workbench::printContext() const
{
    return PrintContext{UznNosaukums, printoutDate(), Valoda == 1};
}

} // namespace risks
