/*
 * Lists units as top-level tree nodes with their employees beneath them, and runs toolbar and
 * context-menu commands to add, edit, delete, print and expand or collapse them. Every node stores
 * a unit id and a person id in item data; unit nodes have person id 0. Edits go through two
 * dialogs, fmStrvOne for unit names and fmPersOne for employees; after any unit change the
 * workbench's unit list is refreshed first and then copied into fmPersOne by unitsChanged. Each
 * time the window is shown, FormShow rebuilds the tree from the database, and tvPersChange
 * recomputes which actions are enabled after each change of the current node or the tree.
 */
#include "catalog/PersWindow.h"
#include "shell/WriteAccess.h"

#include "shell/Icons.h"
#include "tree/TreeNode.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "catalog/PersOne.h"
#include "catalog/Personnel.h"
#include "catalog/StrvOne.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "print/ReportPreview.h"
#include "catalog/ListReports.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Unit nodes hold their own unit id, person nodes their parent's, so unitOf works on either kind.
constexpr int unitRole = Qt::UserRole;
// 0 on unit nodes; personOf also gives 0 for no node.
constexpr int personRole = Qt::UserRole + 1;
constexpr int stateImageRole = Qt::UserRole + 2;

// The messages of this window are Latvian in both languages.
const char *const duplicateUnit = "Struktūrvienība ar šādu nosaukumu jau atrasta.";

// The tooltip and the status bar show the same text.
void setHint(QAction *a, const QString &text)
{
    a->setToolTip(text);
    a->setStatusTip(text);
}

// Enter in the tree edits the selected node, as a double click does.
class EnterFilter : public QObject
{
public:
    // Parented to the window, so it is destroyed along with it.
    EnterFilter(TfmPers *window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (m_window->tbLabot->isEnabled())
                    m_window->tbLabot->trigger();
                // Enter is consumed even when Labot is disabled, so the tree never handles it
                // itself.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfmPers *m_window;
};

// Recursive, so the whole subtree opens or closes, not just the node.
void setExpandedDeep(QTreeWidgetItem *node, bool expanded)
{
    node->setExpanded(expanded);
    for (int i = 0; i < node->childCount(); ++i)
        setExpandedDeep(node->child(i), expanded);
}

// A dialog shown again starts without the result of its last showing.
int runDialog(QDialog *dialog)
{
    // Without the reset, a dialog that closes without accept or reject would still read as
    // Accepted from its last showing.
    dialog->setResult(QDialog::Rejected);
    return user().runModal(dialog);
}

} // namespace

TfmPers::TfmPers(TDM &dm, Workbench &main, QWidget *parent) : QDialog(parent), m_dm(dm), m_main(main)
{
    setObjectName(QStringLiteral("fmPers"));
    resize(640, 600);

    QStyle *st = style();
    command(tbJaunsStrv, "tbJaunsStrv", st->standardIcon(QStyle::SP_FileDialogNewFolder), &TfmPers::tbJaunsStrvClick);
    command(tbJaunsPers, "tbJaunsPers", st->standardIcon(QStyle::SP_FileIcon), &TfmPers::tbJaunsPersClick);
    command(tbLabot, "tbLabot", st->standardIcon(QStyle::SP_FileDialogDetailedView), &TfmPers::tbLabotClick);
    command(tbDzest, "tbDzest", st->standardIcon(QStyle::SP_TrashIcon), &TfmPers::tbDzestClick);
    // Built by hand because its handler is a lambda rather than a member, but it still runs as a
    // command.
    tbIALidz = new QAction(st->standardIcon(QStyle::SP_DriveHDIcon), QString(), this);
    tbIALidz->setObjectName(QStringLiteral("tbIALidz"));
    connect(tbIALidz, &QAction::triggered, this, [this] {
        runCommand([this] {
            QTreeWidgetItem *node = tvPers->currentItem();
            // Only on an employee node, and only when the workbench provides showEquipmentOf; it
            // gets the shown name and the person id.
            if (node && node->parent() && m_main.showEquipmentOf)
                m_main.showEquipmentOf(node->text(0), personOf(node));
        });
    });
    command(tbPrint, "tbPrint", toolIcon(ToolIcon::Print), &TfmPers::tbPrintClick);
    command(tbTreeClose, "tbTreeClose", toolIcon(ToolIcon::TreeClose), &TfmPers::tbTreeCloseClick);
    command(tbTreeOpen, "tbTreeOpen", toolIcon(ToolIcon::TreeOpen), &TfmPers::tbTreeOpenClick);
    command(tbTreeCloseAll, "tbTreeCloseAll", toolIcon(ToolIcon::TreeCloseAll), &TfmPers::tbTreeCloseAllClick);
    command(tbTreeOpenAll, "tbTreeOpenAll", toolIcon(ToolIcon::TreeOpenAll), &TfmPers::tbTreeOpenAllClick);
    tvExit = new QAction(st->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    tvExit->setObjectName(QStringLiteral("tvExit"));
    // Closing is not wrapped in runCommand.
    connect(tvExit, &QAction::triggered, this, &QDialog::reject);

    poDrukat = new QMenu(this);
    poDrukat->setObjectName(QStringLiteral("poDrukat"));
    poDrukatStrv = poDrukat->addAction(u"Struktūrvienību saraksts"_s);
    poDrukatStrv->setObjectName(QStringLiteral("poDrukatStrv"));
    connect(poDrukatStrv, &QAction::triggered, this, [this] { runCommand([this] { tbPrintClick(); }); });
    poDrukatPers = poDrukat->addAction(u"Darbinieku saraksts"_s);
    poDrukatPers->setObjectName(QStringLiteral("poDrukatPers"));
    connect(poDrukatPers, &QAction::triggered, this, [this] { runCommand([this] { printPersonnelClick(); }); });
    // With MenuButtonPopup below, a click runs tbPrintClick and the arrow opens the list menu.
    tbPrint->setMenu(poDrukat);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(18, 18));
    for (QAction *a : {tbJaunsStrv, tbJaunsPers, tbLabot, tbDzest})
        ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbIALidz);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbPrint);
    // widgetForAction finds the button only once the action is on the toolbar, so this must follow
    // addAction.
    if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(tbPrint)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addSeparator();
    for (QAction *a : {tbTreeClose, tbTreeOpen, tbTreeCloseAll, tbTreeOpenAll})
        ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tvExit);

    tvPers = new QTreeWidget(this);
    tvPers->setObjectName(QStringLiteral("tvPers"));
    tvPers->setHeaderHidden(true);
    // Names change only through the dialogs, never by editing in the tree.
    tvPers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvPers->setContextMenuPolicy(Qt::CustomContextMenu);
    tvPers->installEventFilter(new EnterFilter(this));
    connect(tvPers, &QTreeWidget::currentItemChanged, this, &TfmPers::tvPersChange);
    // A double click acts as Enter does, and also only while Labot is enabled.
    connect(tvPers, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (tbLabot->isEnabled())
            tbLabot->trigger();
    });

    poTree = new QMenu(this);
    poTree->setObjectName(QStringLiteral("poTree"));
    // popupItem adds to poTree, so it must be created first.
    poJaunsStrv = popupItem("poJaunsStrv", "Struktūrvienība jauna", &TfmPers::tbJaunsStrvClick);
    poLabotStrv = popupItem("poLabotStrv", "Struktūrvienība labot", &TfmPers::tbLabotClick);
    poDzestStrv = popupItem("poDzestStrv", "Struktūrvienība dzēst", &TfmPers::tbDzestClick);
    poTree->addSeparator();
    poJaunsPers = popupItem("poJaunsPers", "Darbinieks jauns", &TfmPers::tbJaunsPersClick);
    poLabotPers = popupItem("poLabotPers", "Darbinieks labot", &TfmPers::tbLabotClick);
    poDzestPers = popupItem("poDzestPers", "Darbinieks dzēst", &TfmPers::tbDzestClick);
    markWriting({tbJaunsStrv, tbJaunsPers, tbLabot, tbDzest, poJaunsStrv, poLabotStrv, poDzestStrv, poJaunsPers,
                 poLabotPers, poDzestPers});
    // The signal gives viewport coordinates, which popup needs as global ones.
    connect(tvPers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { poTree->popup(tvPers->viewport()->mapToGlobal(at)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(tvPers);

    // Both dialogs are made once and reused; runDialog resets their result before every showing.
    fmPersOne = new TfmPersOne(dm.ADOConnection1, this);
    fmStrvOne = new TfmStrvOne(this);
    applyTexts();
    // Sets the enabled state for the still-empty tree.
    tvPersChange();
}

// member is filled through its reference before the connection is made; the handler runs inside
// runCommand.
QAction *TfmPers::command(QAction *&member, const char *name, const QIcon &icon, void (TfmPers::*handler)())
{
    member = new QAction(icon, QString(), this);
    member->setObjectName(QLatin1String(name));
    connect(member, &QAction::triggered, this, [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    return member;
}

QAction *TfmPers::popupItem(const char *name, const char *text, void (TfmPers::*handler)())
{
    QAction *a = poTree->addAction(QString::fromUtf8(text));
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    return a;
}

// tx picks the Latvian or English text; each hint repeats the action's text.
void TfmPers::applyTexts()
{
    setWindowTitle(tx(u"Struktūrvienību un personāla saraksts"_s, u"List of departments and personnel"_s));
    const struct
    {
        QAction *action;
        const char *latvian;
        const char *english;
    } hints[] = {
        {tbJaunsStrv, "Jauna struktūrvienība", "New department"},
        {tbJaunsPers, "Jauns darbinieks", "New employer"},
        {tbLabot, "Labot", "Edit"},
        {tbDzest, "Dzēst", "Delete"},
        {tbIALidz, "Darbiniekam izsniegtie IA līdzekļi", "Show valid PPD"},
        {tbPrint, "Drukāt", "Drukāt"},
        {tbTreeClose, "Aizvērt", "Close"},
        {tbTreeOpen, "Atvērt", "Open"},
        {tbTreeCloseAll, "Aizvērt visus", "Close all"},
        {tbTreeOpenAll, "Atvērt visus", "Open all"},
        {tvExit, "Beigt darbu", "Beigt darbu"},
    };
    for (const auto &h : hints) {
        h.action->setText(tx(QString::fromUtf8(h.latvian), QString::fromUtf8(h.english)));
        setHint(h.action, h.action->text());
    }
}

int TfmPers::unitOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, unitRole).toInt() : 0;
}

int TfmPers::personOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, personRole).toInt() : 0;
}

void TfmPers::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Copies the workbench's unit names and keys, so it must follow RefreshStrVienList for fmPersOne
// to see a changed unit.
void TfmPers::unitsChanged()
{
    QStringList names;
    for (int i = 0; i < m_main.cbStrVien->count(); ++i)
        names << m_main.cbStrVien->itemText(i);
    fmPersOne->setUnits(names, m_main.StrVienIDs);
}

// The tree is rebuilt on every showing, so changes made elsewhere appear when the window is
// reopened.
void TfmPers::FormShow()
{
    applyTexts();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    unitsChanged();
    runCommand([this] { buildTree(); });
    // Collapsing also selects the first unit, through selectTop.
    if (tvPers->topLevelItemCount() > 0)
        tbTreeCloseAllClick();
    tvPersChange();
    QApplication::restoreOverrideCursor();
}

void TfmPers::buildTree()
{
    tvPers->clear();
    const Connection &db = m_dm.ADOConnection1;
    // The units are read in full first: one connection cannot walk two
    // result sets at once on every engine.
    QList<QTreeWidgetItem *> units;
    // Sorted by the dialect's Latvian ordering of the name, with the id breaking ties between
    // equal names.
    Rows qStrv = db.exec(QStringLiteral("SELECT StrVienID, StrVien FROM StrVien ORDER BY %1, StrVienID")
                             .arg(db.dialect().latvian(QStringLiteral("StrVien"))));
    while (qStrv.next())
        units << addUnitNode(qStrv.value(0).toInt(), qStrv.value(1).toString());
    for (QTreeWidgetItem *node : units) {
        const int unit = unitOf(node);
        // One query per unit, employees sorted by surname.
        Rows qPers = db.exec(QStringLiteral("SELECT PersonalsID, Vards, Uzvards FROM Personals "
                                            "WHERE StrVienID = ? ORDER BY %1")
                                 .arg(db.dialect().latvian(QStringLiteral("Uzvards"))),
                             {unit});
        while (qPers.next())
            addPersonNode(node, qPers.value(0).toInt(), personName(qPers.value(1), qPers.value(2)));
    }
}

QTreeWidgetItem *TfmPers::addUnitNode(int strVienId, const QString &name)
{
    auto *node = new QTreeWidgetItem(tvPers, QStringList{name});
    node->setData(0, unitRole, strVienId);
    node->setData(0, personRole, 0);
    return node;
}

QTreeWidgetItem *TfmPers::addPersonNode(QTreeWidgetItem *unitNode, int personalsId, const QString &name)
{
    auto *node = new QTreeWidgetItem(unitNode, QStringList{name});
    node->setData(0, unitRole, unitOf(unitNode));
    node->setData(0, personRole, personalsId);
    node->setData(0, stateImageRole, employeeStateImage);
    node->setIcon(0, nodeIcon(NodeIcon::Employee));
    return node;
}

// Linear search by id; nullptr when the unit has no node.
QTreeWidgetItem *TfmPers::unitNode(int strVienId) const
{
    for (int i = 0; i < tvPers->topLevelItemCount(); ++i)
        if (unitOf(tvPers->topLevelItem(i)) == strVienId)
            return tvPers->topLevelItem(i);
    return nullptr;
}

// Exact, case-sensitive comparison of the trimmed node text with an already trimmed name.
QTreeWidgetItem *TfmPers::unitNamed(const QString &trimmedName) const
{
    for (int i = 0; i < tvPers->topLevelItemCount(); ++i)
        if (tvPers->topLevelItem(i)->text(0).trimmed() == trimmedName)
            return tvPers->topLevelItem(i);
    return nullptr;
}

void TfmPers::tvPersChange()
{
    const bool filled = tvPers->topLevelItemCount() > 0;
    QTreeWidgetItem *node = tvPers->currentItem();
    // With no current node or an empty tree both are false, so editing and deleting are disabled.
    const bool onUnit = filled && node && !node->parent();
    const bool onPerson = filled && node && node->parent();
    tbJaunsStrv->setEnabled(true);
    poJaunsStrv->setEnabled(true);
    // A new employee needs a current node of either kind; its unit becomes the default.
    for (QAction *a : {tbJaunsPers, poJaunsPers})
        a->setEnabled(filled && node);
    for (QAction *a : {tbLabot, tbDzest})
        a->setEnabled(onUnit || onPerson);
    poLabotStrv->setEnabled(onUnit);
    poDzestStrv->setEnabled(onUnit);
    poLabotPers->setEnabled(onPerson);
    poDzestPers->setEnabled(onPerson);
    tbIALidz->setEnabled(onPerson);
    // These hints say what the buttons act on; Latvian in both languages.
    setHint(tbLabot, onUnit ? u"Labot struktūrvienību"_s : onPerson ? u"Labot darbinieku"_s : QString());
    setHint(tbDzest, onUnit ? u"Dzēst struktūrvienību"_s : onPerson ? u"Dzēst darbinieku"_s : QString());
}

void TfmPers::selectTop()
{
    if (tvPers->topLevelItemCount() > 0)
        tvPers->setCurrentItem(tvPers->topLevelItem(0));
    tvPersChange();
}

void TfmPers::tbJaunsStrvClick()
{
    // The duplicate check only compares names already in the tree, and only after the dialog is
    // accepted.
    fmStrvOne->edStrv->setText(u"Jauna struktūrvienība"_s);
    if (runDialog(fmStrvOne) != QDialog::Accepted)
        return;
    const QString name = fmStrvOne->edStrv->text().trimmed();
    if (unitNamed(name)) {
        showError(u"Kļūda"_s, QString::fromUtf8(duplicateUnit));
        return;
    }
    // The new node is added without rebuilding the tree.
    const int unit = addUnit(m_dm.ADOConnection1, name);
    QTreeWidgetItem *node = addUnitNode(unit, name);
    tvPers->setCurrentItem(node);
    m_main.RefreshStrVienList();
    unitsChanged();
    tvPersChange();
}

void TfmPers::tbLabotClick()
{
    QTreeWidgetItem *node = tvPers->currentItem();
    if (!node)
        return;
    // Employee nodes have a parent; unit nodes do not.
    if (node->parent())
        editPerson(node);
    else
        editUnit(node);
}

void TfmPers::editUnit(QTreeWidgetItem *node)
{
    fmStrvOne->edStrv->setText(node->text(0));
    if (runDialog(fmStrvOne) != QDialog::Accepted)
        return;
    const QString name = fmStrvOne->edStrv->text().trimmed();
    if (QTreeWidgetItem *same = unitNamed(name)) {
        // The unit's own name again saves nothing and says nothing.
        if (same != node)
            showError(u"Kļūda"_s, QString::fromUtf8(duplicateUnit));
        return;
    }
    // Only a new name that no unit in the tree has reaches the database.
    renameUnit(m_dm.ADOConnection1, unitOf(node), name);
    node->setText(0, name);
    m_main.RefreshStrVienList();
    unitsChanged();
}

void TfmPers::editPerson(QTreeWidgetItem *node)
{
    // Read before the dialog, which may move the employee to another unit.
    const int unit = unitOf(node);
    // A record that no longer exists throws from openRecord before the dialog is shown.
    fmPersOne->openRecord(personOf(node));
    if (runDialog(fmPersOne) != QDialog::Accepted)
        return;
    const int chosen = fmPersOne->chosenUnit();
    // Same unit: only the shown name changes.
    if (chosen == unit) {
        node->setText(0, fmPersOne->employeeName());
        return;
    }
    const int person = personOf(node);
    // Moved: the node is recreated under the chosen unit; if that unit has no node, the employee
    // stays out of the tree until it is rebuilt.
    delete node;
    if (QTreeWidgetItem *target = unitNode(chosen))
        tvPers->setCurrentItem(addPersonNode(target, person, fmPersOne->employeeName()));
    tvPersChange();
}

void TfmPers::tbJaunsPersClick()
{
    QTreeWidgetItem *node = tvPers->currentItem();
    if (!node)
        return;
    // On a unit node this is that unit; on an employee node it is the employee's unit.
    fmPersOne->openNew(unitOf(node));
    if (runDialog(fmPersOne) != QDialog::Accepted)
        return;
    // Uses the key the save just created.
    if (QTreeWidgetItem *target = unitNode(fmPersOne->chosenUnit()))
        tvPers->setCurrentItem(addPersonNode(target, fmPersOne->personalsId(), fmPersOne->employeeName()));
    tvPersChange();
}

void TfmPers::tbDzestClick()
{
    QTreeWidgetItem *node = tvPers->currentItem();
    if (!node)
        return;
    if (node->parent())
        deletePerson(node);
    else
        deleteUnit(node);
    tvPersChange();
}

void TfmPers::deleteUnit(QTreeWidgetItem *node)
{
    Connection &db = m_dm.ADOConnection1;
    const int unit = unitOf(node);
    // Employees are checked before environments; each refusal shows its own warning and returns
    // true.
    const auto refused = [&] {
        if (unitHasPersonnel(db, unit)) {
            showWarning(u"Uzmanību"_s, u"Struktūrvienību dzēst nevar, jo struktūrvienībā ir definēti darbinieki."_s);
            return true;
        }
        if (unitHasEnvironments(db, unit)) {
            showWarning(u"Uzmanību"_s, u"Struktūrvienību dzēst nevar, jo struktūrvienībā ir definēti darba vides."_s);
            return true;
        }
        return false;
    };
    // The user is asked only when the checks find nothing.
    if (refused() || !ask(u"Uzmanību!"_s, u"Struktūrvienība tiks dzēsta.\n\nVai turpināt?"_s))
        return;
    // Another user may have added an employee or an environment meanwhile.
    if (!risks::deleteUnit(db, unit)) {
        // Shows the reason found now; when neither check finds one, no message is shown.
        refused();
        return;
    }
    delete node;
    m_main.RefreshStrVienList();
    unitsChanged();
}

void TfmPers::deletePerson(QTreeWidgetItem *node)
{
    Connection &db = m_dm.ADOConnection1;
    const int person = personOf(node);
    // Used both for a workplace or environment link and when the database refuses without a reason
    // found.
    const QString placed = u"Darbinieku dzēst nevar, jo tas ir piesaistīts darba vietai."_s;
    // Issued equipment keeps its records, which would point nowhere: it is
    // returned or written off first.
    const auto refused = [&] {
        if (personPlacedAtWorkplace(db, person) || personLinkedToEnvironment(db, person))
            showWarning(u"Uzmanību"_s, placed);
        else if (personHoldsEquipment(db, person))
            showWarning(u"Uzmanību"_s, u"Darbinieku dzēst nevar, jo tam ir izsniegti IA līdzekļi."_s);
        else
            return false;
        return true;
    };
    if (refused())
        return;
    if (!ask(u"Uzmanību!"_s, u"Darbinieks tiks dzēsts.\n\nVai turpināt?"_s))
        return;
    // Another user may have placed the employee, or issued equipment,
    // meanwhile.
    if (!risks::deletePerson(db, person)) {
        // When the checks now find nothing, the placement message is shown anyway.
        if (!refused())
            showWarning(u"Uzmanību"_s, placed);
        return;
    }
    delete node;
}

void TfmPers::preview(bool personnel)
{
    // One context is shared by the report and the sheet callback, which captures it by value.
    const PrintContext context{m_main.UznNosaukums, m_main.printoutDate(), isEnglish()};
    // Selects the sheet writer that matches the report built below.
    const auto sheet = personnel ? report::QRrepPersonalsSheet : report::QRrepStrVienSheet;
    previewReport(personnel ? report::QRrepPersonals(m_dm, context) : report::QRrepStrVien(m_dm, context), this,
                  [this, context, sheet](report::SheetSink &sink) { return sheet(m_dm, context, sink); }, context);
}

void TfmPers::tbPrintClick()
{
    preview(false);
}

void TfmPers::printPersonnelClick()
{
    preview(true);
}

void TfmPers::tbTreeCloseClick()
{
    // Acts on the current node's whole subtree; nothing happens without a current node.
    if (QTreeWidgetItem *node = tvPers->currentItem())
        setExpandedDeep(node, false);
}

void TfmPers::tbTreeOpenClick()
{
    if (QTreeWidgetItem *node = tvPers->currentItem())
        setExpandedDeep(node, true);
}

void TfmPers::tbTreeCloseAllClick()
{
    tvPers->collapseAll();
    // After collapsing, the first unit becomes current and the actions are updated.
    selectTop();
}

void TfmPers::tbTreeOpenAllClick()
{
    // Expands every level, then selects the first unit as closing all does.
    tvPers->expandAll();
    selectTop();
}

} // namespace risks
