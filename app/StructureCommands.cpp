/*
 * Handles the structure tree's commands in the main window: adding an environment or workplace,
 * editing collective measures, editing or replacing the selected node's content, deleting it, and
 * editing an employee's own record. Each handler reads the selected node's TTreeNodeData and fills
 * a kept dialog, which it runs through accepted. It then writes through the data functions on
 * DM->ADOConnection1 and updates the affected nodes directly, without rebuilding the tree. Edits
 * pass the values read before the dialog to the store call. When that call returns the row as
 * another user left it, that row is shown and the user is told. connectStructureCommands wires the
 * handlers to the main window's commands and to the tree's double click.
 */
#include "app/StructureCommands.h"

#include "app/KeptWindow.h"
#include "app/Main.h"
#include "app/Pasakumi.h"
#include "app/StructureEditing.h"
#include "app/User.h"
#include "app/Vide.h"
#include "app/Vieta.h"
#include "assign/PlacementCommands.h"
#include "assign/Placements.h"
#include "assign/VietaPers.h"
#include "assign/VietaRisks.h"
#include "assign/WorkplaceRiskCommands.h"
#include "assign/WorkplaceRisks.h"
#include "catalog/PersOne.h"
#include "catalog/PersWindow.h"
#include "catalog/PersonnelCommands.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

bool accepted(QDialog &dialog)
{
    // A window kept from an earlier showing must not report its old result.
    dialog.setResult(QDialog::Rejected);
    // Any result other than Accepted counts as a cancel.
    return user().runModal(&dialog) == QDialog::Accepted;
}

QString environmentNameRequired()
{
    return tx(u"Darba vides nosaukuma aizpildīšana ir obligāta!"_s, u"Name of the working area must be entered!"_s);
}

// The count as typed: an empty box counts as 0.
int typedCount(const QLineEdit *edit)
{
    // toInt also gives 0 for text that is not a whole number, such as "3a" or "2.5", so such an
    // entry is stored as 0 workplaces.
    return edit->text().trimmed().toInt();
}

// A workplace node's text from what the dialog holds, as the tree builds it.
QString workplaceText(const WorkplaceTexts &w)
{
    return workplaceNodeText(w.Vieta, w.Skaits);
}

// Paste of a workplace is offered exactly while the copy buffer holds one;
// the selection change sets it from the buffer.
void forgetCopiedWorkplace(TfmMain &main, const QList<int> &deleted)
{
    // Clearing the buffer's id when its workplace was deleted keeps a later paste from referring
    // to a row that is gone.
    if (deleted.contains(main.CopyBuf.CopyVietaID))
        main.CopyBuf.CopyVietaID = 0;
}

// The deletions take every row of the pair at the workplace, so every node
// of the pair goes too, not only the selected one.
void deleteItemNodes(TfmMain &main, QTreeWidgetItem *node, bool risk, int key)
{
    // The node must sit under a workplace node, since its parent is used as the workplace.
    QTreeWidgetItem *workplace = node->parent();
    QList<QTreeWidgetItem *> gone{node};
    for (int i = 0; i < workplace->childCount(); ++i) {
        QTreeWidgetItem *child = workplace->child(i);
        const TTreeNodeData *d = nodeData(child);
        // Matches siblings of the same kind, risk or employee as isRiskNode decides, that carry
        // the same key. The selected node is already in the list, so it is skipped here and not
        // added twice.
        if (child != node && d && isRiskNode(ItemLevel, *d) == risk && (risk ? d->RisksID : d->PersonalsID) == key)
            gone << child;
    }
    // The nodes are gathered first and deleted afterwards, so the loop over childCount does not
    // shift under the removals.
    for (QTreeWidgetItem *n : gone)
        main.deleteNode(n);
}

// What another user left in a row, as the edit windows label it.
QString environmentValues(const EnvironmentTexts &e)
{
    return tx(u"Darba vides nosaukums"_s, u"Name of working area"_s) + u": "_s + e.Vide + QLatin1Char('\n')
        + tx(u"Kolektīvie pasākumi"_s, u"Safety measures"_s) + u": "_s + e.Pasakumi;
}

QString workplaceValues(const WorkplaceTexts &w)
{
    return tx(u"Darba vietas nosaukums"_s, u"Name of working place"_s) + u": "_s + w.Vieta + QLatin1Char('\n')
        + tx(u"Darba vietu skaits"_s, u"Quantity"_s) + u": "_s + QString::number(w.Skaits) + QLatin1Char('\n')
        + u"Darba vietas apraksts: "_s + w.Apraksts;
}

void tellChangedMeanwhile(const QString &values)
{
    showWarning(warningTitle(), changedMeanwhileText(values));
}

// Another user changed the node while it was being edited: say so, and show
// the unit's tree as it is now.
void showTreeAsItIsNow(TfmMain &main)
{
    // With empty values, the message appears without any row values.
    tellChangedMeanwhile(QString());
    // With no unit selected (0), the tree is left as it stands.
    if (const int unit = main.selectedStrVienID())
        main.BuildTree(unit);
}

void editEnvironment(TfmMain &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    TfmVide &window = fmVide(main);
    // The stored texts are read before the dialog opens and passed to storeEnvironment as the base
    // for its comparison.
    const EnvironmentTexts stored = readEnvironment(DM->ADOConnection1, R.VideID);
    window.meVide->setPlainText(stored.Vide);
    window.mePasakumi->setPlainText(stored.Pasakumi);
    if (!accepted(window))
        return;
    const EnvironmentTexts typed{window.meVide->toPlainText().trimmed(), window.mePasakumi->toPlainText().trimmed()};
    if (typed.Vide.isEmpty()) {
        showWarning(warningTitle(), environmentNameRequired());
        return;
    }
    // With no value returned, the typed texts are shown. With a value, the row as another user
    // left it is shown in the node and panel and then reported.
    const std::optional<EnvironmentTexts> now = storeEnvironment(DM->ADOConnection1, R.VideID, stored, typed);
    const EnvironmentTexts &shown = now ? *now : typed;
    main.stPasakumi->setText(shown.Pasakumi);
    main.setNodeText(node, shown.Vide);
    // The label copies the node's text after setNodeText, so it shows whatever text the tree gave
    // the node.
    main.lbVide->setText(node->text(0));
    if (now)
        tellChangedMeanwhile(environmentValues(*now));
}

void editWorkplace(TfmMain &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    TfmVieta &window = fmVieta(main);
    const WorkplaceTexts stored = readWorkplace(DM->ADOConnection1, R.VietaID);
    window.edVieta->setText(stored.Vieta);
    window.meApraksts->setPlainText(stored.Apraksts);
    window.edSkaits->setText(QString::number(stored.Skaits));
    if (!accepted(window))
        return;
    const WorkplaceTexts typed{window.edVieta->text().trimmed(), window.meApraksts->toPlainText().trimmed(),
                               typedCount(window.edSkaits)};
    if (typed.Vieta.isEmpty()) {
        showWarning(warningTitle(), tx(u"Darba vietas nosaukuma aizpildīšana ir obligāta!"_s,
                                       u"Name of the working place must be entered!"_s));
        return;
    }
    const std::optional<WorkplaceTexts> now = storeWorkplace(DM->ADOConnection1, R.VietaID, stored, typed);
    // The node text is built from the name and count, as the tree builds it, using the row from
    // another user when one came back.
    main.setNodeText(node, workplaceText(now ? *now : typed));
    main.lbVieta->setText(node->text(0));
    if (now)
        tellChangedMeanwhile(workplaceValues(*now));
}

void changeEmployee(TfmMain &main, QTreeWidgetItem *node, TTreeNodeData &R)
{
    // choose returns the picked employee id. A value under 1 means no choice, and picking the same
    // employee needs no write.
    const int chosen = fmVietaPers(main).choose(R.PersonalsID);
    if (chosen < 1 || chosen == R.PersonalsID)
        return;
    Connection &db = DM->ADOConnection1;
    const ChangeOutcome outcome = changePlacementEmployee(db, R.VPersonalsID, R.PersonalsID, chosen);
    // On Duplicate or ChangedMeanwhile, the node keeps its record and its text.
    if (outcome == ChangeOutcome::Duplicate) {
        showWarning(warningTitle(), tx(u"Darbinieks dotajā vietā jau strādā!"_s,
                                       u"Employee already find at given working place!"_s));
        return;
    }
    if (outcome == ChangeOutcome::ChangedMeanwhile) {
        showTreeAsItIsNow(main);
        return;
    }
    // R refers to the node's own record, so later commands see the new employee.
    R.PersonalsID = chosen;
    main.setNodeText(node, employeeText(db, chosen));
}

void changeRisk(TfmMain &main, QTreeWidgetItem *node, TTreeNodeData &R)
{
    TfmVietaRisks &window = fmVietaRisks(main);
    // The catalogue is positioned on the node's current risk before the window opens. After OK,
    // the chosen row is read back from qRisks.
    openRiskCatalogue(*DM);
    DM->qRisks->locate(u"RisksID"_s, R.RisksID);
    if (!accepted(window))
        return;
    const int chosen = DM->qRisks->value(u"RisksID"_s).toInt();
    if (chosen < 1 || chosen == R.RisksID)
        return;
    Connection &db = DM->ADOConnection1;
    const QString duplicate = tx(u"Darba risks dotajā darba vietā jau pielikts!"_s,
                                 u"Risk already find at given working place!"_s);
    // This first duplicate test comes before the question about the assessment, so the user is not
    // asked about a change that cannot be made.
    if (workplaceHasRisk(db, R.VietaID, chosen)) {
        showWarning(warningTitle(), duplicate);
        return;
    }
    // The question is asked only when the workplace risk already has an assessment. Declining it
    // leaves everything unchanged.
    if (!workplaceRiskAssessment(db, R.VRisksID).isEmpty()
        && !ask(u"Uzmanību!"_s, u"Mainot darba risku tiks dzēsts iepriekšējā riska novērtējums un samazināšanas "
                                  "pasākumi.\nVai turpināt?"_s))
        return;
    const QString name = DM->qRisks->value(u"Risks"_s).toString().trimmed();
    // Checked again where it is written: another user may have attached the
    // risk, or changed this risk factor, while the question was open.
    const ChangeOutcome outcome = replaceWorkplaceRisk(db, R.VRisksID, R.RisksID, chosen);
    if (outcome == ChangeOutcome::Duplicate) {
        showWarning(warningTitle(), duplicate);
        return;
    }
    if (outcome == ChangeOutcome::ChangedMeanwhile) {
        showTreeAsItIsNow(main);
        return;
    }
    R.RisksID = chosen;
    // riskNodeText gets an empty first value, as the new risk has no assessment yet.
    main.setNodeText(node, riskNodeText(QVariant(), name));
    // The panel and the grids show the risk afresh: no assessment, no measures.
    main.tvVideChange();
}

void deleteEnvironmentNode(TfmMain &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    // The branch is expanded before the question, so every node under the environment is on screen
    // while it is asked.
    main.tvVide->expandRecursively(main.tvVide->indexFromItem(node));
    Connection &db = DM->ADOConnection1;
    const int workplaces = environmentWorkplaceCount(db, R.VideID);
    // Assessments are counted only when there are no workplaces. Otherwise the question is built
    // from the workplace count and 0.
    const int assessments = workplaces > 0 ? 0 : environmentAssessmentCount(db, R.VideID);
    if (!ask(warningTitle(), environmentDeletionQuestion(workplaces, assessments)))
        return;
    // deleteEnvironment returns the ids of the workplaces it removed, and these are checked
    // against the copy buffer.
    forgetCopiedWorkplace(main, deleteEnvironment(db, R.VideID));
    main.deleteNode(node);
    // When the last environment is gone, the unit's tree is rebuilt instead of being left empty.
    // Otherwise tvVideChange runs for the tree as it now stands.
    if (main.tvVide->topLevelItemCount() == 0) {
        if (const int unit = main.selectedStrVienID())
            main.BuildTree(unit);
    } else {
        main.tvVideChange();
    }
}

void deleteWorkplaceNode(TfmMain &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    main.tvVide->expandRecursively(main.tvVide->indexFromItem(node));
    Connection &db = DM->ADOConnection1;
    if (!ask(warningTitle(),
             workplaceDeletionQuestion(workplaceRiskCount(db, R.VietaID), workplacePlacementCount(db, R.VietaID))))
        return;
    const int vietaID = R.VietaID;
    DeleteVieta(db, vietaID);
    forgetCopiedWorkplace(main, {vietaID});
    main.deleteNode(node);
    main.tvVideChange();
}

void deleteRiskNode(TfmMain &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    // What goes with the risk factor, read from the database: the detail
    // grids may show another node's rows.
    const WorkplaceAttachments attached = riskFactorAttachments(DM->ADOConnection1, R.VietaID, R.RisksID);
    QString question = tx(u"Vai tiešām dzēst risku"_s, u"Are you sure to delete risk"_s);
    if (attached.harms)
        question += tx(u" un piesaistītos kaitīgumus"_s, u" and connected harms"_s);
    if (attached.measures)
        question += tx(u" un piesaistītos riska samazināšanas pasākumus"_s,
                       u" and piesaistītos riska samazināšanas pasākumus"_s);
    if (attached.groups)
        question += tx(u" un piesaistītās IAL grupas"_s, u" and connected groups of personnel protection devices"_s);
    if (!ask(warningTitle(), question + QLatin1Char('?')))
        return;
    removeWorkplaceRisk(DM->ADOConnection1, R.VietaID, R.RisksID);
    deleteItemNodes(main, node, true, R.RisksID);
}

void deleteEmployeeNode(TfmMain &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    // The counts come from the database and decide which attached items the question names.
    const PlacementHoldings holdings = placementHoldings(DM->ADOConnection1, R.VietaID, R.PersonalsID);
    QString question = tx(u"Vai tiešām dzēst darbinieku"_s, u"Are you sure to delete employee"_s);
    if (holdings.instructions > 0)
        question += tx(u" un piesaistītās instrukcijas"_s, u" and connected instructions"_s);
    if (holdings.tools > 0)
        question += tx(u" un piesaistītos instrumentus"_s, u" and connected instruments"_s);
    if (!ask(warningTitle(), question + QLatin1Char('?')))
        return;
    // Every placement of the employee here goes with its instructions and
    // tools, so none is left behind without its placement.
    removePlacement(DM->ADOConnection1, R.VietaID, R.PersonalsID);
    deleteItemNodes(main, node, false, R.PersonalsID);
}

} // namespace

// keptWindow hands back the window kept under that name, which is why accepted resets its result
// before each showing.
TfmVide &fmVide(TfmMain &main)
{
    return keptWindow<TfmVide>(main, u"fmVide"_s);
}

TfmVieta &fmVieta(TfmMain &main)
{
    return keptWindow<TfmVieta>(main, u"fmVieta"_s);
}

TfmPasakumi &fmPasakumi(TfmMain &main)
{
    return keptWindow<TfmPasakumi>(main, u"fmPasakumi"_s);
}

void miJVideClick(TfmMain &main)
{
    const int unit = main.selectedStrVienID();
    if (unit < 1)
        return;
    TfmVide &window = fmVide(main);
    window.meVide->clear();
    window.mePasakumi->clear();
    if (!accepted(window))
        return;
    const EnvironmentTexts typed{window.meVide->toPlainText().trimmed(), window.mePasakumi->toPlainText().trimmed()};
    if (typed.Vide.isEmpty()) {
        showWarning(warningTitle(), environmentNameRequired());
        return;
    }
    TTreeNodeData R;
    R.StrVienID = unit;
    R.VideID = addEnvironment(DM->ADOConnection1, unit, typed);
    // At the end of the top level: the order by name returns with the next rebuild.
    QTreeWidgetItem *node = main.addNode(nullptr, typed.Vide, R, NodeIcon::None);
    main.stPasakumi->setText(typed.Pasakumi);
    main.selectNode(node);
}

void miJVietaClick(TfmMain &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const int level = nodeLevel(node);
    // An environment node is used as it is, and any other node is replaced by its parent. The test
    // below turns away no selection, nodes deeper than a workplace and a parent that is not an
    // environment.
    QTreeWidgetItem *environment = level == EnvironmentLevel ? node : node ? node->parent() : nullptr;
    const TTreeNodeData *E = nodeData(environment);
    if (!E || level > WorkplaceLevel || nodeLevel(environment) != EnvironmentLevel)
        return;
    environment->setExpanded(true);
    TfmVieta &window = fmVieta(main);
    window.edVieta->clear();
    window.meApraksts->clear();
    // A new workplace starts with a count of 1.
    window.edSkaits->setText(u"1"_s);
    if (!accepted(window))
        return;

    WorkplaceTexts typed{window.edVieta->text().trimmed(), window.meApraksts->toPlainText().trimmed(),
                         typedCount(window.edSkaits)};
    // Unlike an edit, an empty name does not stop the addition: the default name is stored
    // instead.
    if (typed.Vieta.isEmpty())
        typed.Vieta = u"Jauna darba vieta"_s;
    TTreeNodeData R;
    // The unit comes from the main window and the environment id from the environment node.
    R.StrVienID = main.selectedStrVienID();
    R.VideID = E->VideID;
    R.VietaID = addWorkplace(DM->ADOConnection1, E->VideID, typed);
    QTreeWidgetItem *added = main.addNode(environment, workplaceText(typed), R, NodeIcon::NewItem);
    environment->setExpanded(true);
    main.selectNode(added);
}

void miPasakumiClick(TfmMain &main)
{
    const TTreeNodeData *E = nodeData(TfmMain::environmentNodeOf(main.selectedNode()));
    // Without an environment for the selected node, nothing happens.
    if (!E)
        return;
    Connection &db = DM->ADOConnection1;
    TfmPasakumi &window = fmPasakumi(main);
    const QString stored = readEnvironment(db, E->VideID).Pasakumi;
    window.mePasakumi->setPlainText(stored);
    if (!accepted(window))
        return;
    const QString measures = window.mePasakumi->toPlainText().trimmed();
    // Follows the same pattern as the environment edit: with a value returned, the measures as
    // another user left them are shown and reported.
    const std::optional<QString> now = storeEnvironmentMeasures(db, E->VideID, stored, measures);
    main.stPasakumi->setText(now ? *now : measures);
    if (now)
        tellChangedMeanwhile(tx(u"Kolektīvie pasākumi"_s, u"Safety measures"_s) + u": "_s + *now);
}

void miLabotClick(TfmMain &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    TTreeNodeData *R = nodeData(node);
    if (!R)
        return;
    const int level = nodeLevel(node);
    // Environment and workplace nodes are told apart by level. Below them, risk nodes are
    // recognised by isRiskNode, and any other node is treated as an employee only when its
    // PersonalsID is at least 1.
    if (level == EnvironmentLevel)
        editEnvironment(main, node, *R);
    else if (level == WorkplaceLevel)
        editWorkplace(main, node, *R);
    else if (isRiskNode(level, *R))
        changeRisk(main, node, *R);
    else if (R->PersonalsID >= 1)
        changeEmployee(main, node, *R);
}

void miDzestClick(TfmMain &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *R = nodeData(node);
    if (!R)
        return;
    // The node goes with its record: work on a copy.
    const TTreeNodeData record = *R;
    const int level = nodeLevel(node);
    if (level == EnvironmentLevel)
        deleteEnvironmentNode(main, node, record);
    else if (level == WorkplaceLevel)
        deleteWorkplaceNode(main, node, record);
    else if (isRiskNode(level, record))
        deleteRiskNode(main, node, record);
    else if (record.PersonalsID >= 1)
        deleteEmployeeNode(main, node, record);
}

void editEmployeeRecord(TfmMain &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *R = nodeData(node);
    if (!R || !isEmployeeNode(nodeLevel(node), *R) || R->PersonalsID < 1)
        return;
    const int personalsID = R->PersonalsID;
    // The personnel window's fmPersOne dialog is reused. It gets the unit names in combo box
    // order, paired by position with StrVienIDs.
    TfmPersOne &dialog = *fmPers(main).fmPersOne;
    QStringList units;
    for (int i = 0; i < main.cbStrVien->count(); ++i)
        units << main.cbStrVien->itemText(i);
    dialog.setUnits(units, main.StrVienIDs);
    dialog.openRecord(personalsID);
    // The dialog stores the record itself when closed with OK.
    if (!accepted(dialog))
        return;
    // The employee may stand at several workplaces: every node of theirs
    // shows the new record, with the number as a rebuild would show it.
    const QString text = employeeText(DM->ADOConnection1, personalsID);
    // The whole tree is walked, not only the selected node's branch.
    for (QTreeWidgetItemIterator it(main.tvVide); *it; ++it) {
        const TTreeNodeData *d = nodeData(*it);
        if (d && isEmployeeNode(nodeLevel(*it), *d) && d->PersonalsID == personalsID)
            main.setNodeText(*it, text);
    }
}

void connectStructureCommands(TfmMain &main)
{
    main.connectCommand(main.miJVide, [&main] { miJVideClick(main); });
    main.connectCommand(main.miJVieta, [&main] { miJVietaClick(main); });
    main.connectCommand(main.miPasakumi, [&main] { miPasakumiClick(main); });
    main.connectCommand(main.miLabot, [&main] { miLabotClick(main); });
    main.connectCommand(main.miDzest, [&main] { miDzestClick(main); });
    // A double click (or Enter) on an employee node edits the employee's own
    // record; on a risk node the assessment command answers it.
    QObject::connect(&main, &TfmMain::tvVideDblClick, &main, [&main] {
        // The selection is read when the double click arrives. With no node, or a node that is not
        // an employee, this handler does nothing.
        QTreeWidgetItem *node = main.selectedNode();
        const TTreeNodeData *R = nodeData(node);
        if (R && isEmployeeNode(nodeLevel(node), *R))
            runCommand([&main] { editEmployeeRecord(main); });
    });
}

} // namespace risks
