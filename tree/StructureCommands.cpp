/*
 * Runs the tree's environment and workplace commands: creating, editing and deleting them, and
 * editing an environment's collective measures alone. Each command reads the row through the
 * StructureEditing functions and fills a dialog that is kept for the run. It runs the dialog
 * modally and, once the dialog is accepted and the input checked, writes the typed texts. It then
 * patches the affected nodes and side labels instead of rebuilding the tree. Edits pass the texts
 * first read along with the typed ones: when another user changed the row meanwhile, the store
 * returns the row as it now is, which is shown and announced instead. Deletions first ask with
 * counts of what goes along, then clear a copied workplace that was deleted.
 */
#include "tree/StructureCommands.h"

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "tree/Pasakumi.h"
#include "tree/StructureEditing.h"
#include "shell/User.h"
#include "tree/Vide.h"
#include "tree/Vieta.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Shared by editing and creating an environment, which both refuse a name that is empty after
// trimming.
QString environmentNameRequired()
{
    return tx(u"Darba vides nosaukuma aizpildīšana ir obligāta!"_s, u"Name of the working area must be entered!"_s);
}

// The count as typed: an empty box counts as 0.
int typedCount(const QLineEdit *edit)
{
    // Text that is not a whole number also gives 0, for example "12a"; " 7 " gives 7, and "-3" is
    // passed on as -3 to the store functions' count check.
    return edit->text().trimmed().toInt();
}

// A workplace node's text from what the dialog holds, as the tree builds it.
QString workplaceText(const WorkplaceTexts &w)
{
    // Using the tree's own builder keeps an edited or new node's text the same as after a rebuild.
    return workplaceNodeText(w.Vieta, w.Skaits);
}

// Paste of a workplace is offered exactly while the copy buffer holds one;
// the selection change sets it from the buffer.
void forgetCopiedWorkplace(Workbench &main, const QList<int> &deleted)
{
    // The list holds every workplace just deleted, for example all of an environment's; a copied
    // key among them is set back to 0.
    if (deleted.contains(main.CopyBuf.CopyVietaID))
        main.CopyBuf.CopyVietaID = 0;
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
    showChangedMeanwhile(values);
}

} // namespace

// The deletions take every row of the pair at the workplace, so every node
// of the pair goes too, not only the selected one.
void deleteItemNodes(Workbench &main, QTreeWidgetItem *node, bool risk, int key)
{
    // The node's parent is taken as the workplace, so the node must not be at the top level.
    QTreeWidgetItem *workplace = node->parent();
    QList<QTreeWidgetItem *> gone{node};
    for (int i = 0; i < workplace->childCount(); ++i) {
        QTreeWidgetItem *child = workplace->child(i);
        const TTreeNodeData *d = nodeData(child);
        // Children without data are skipped; a risk node is matched by RisksID and an employee
        // node by PersonalsID, so two nodes of risk 7 both go.
        if (child != node && d && isRiskNode(ItemLevel, *d) == risk && (risk ? d->RisksID : d->PersonalsID) == key)
            gone << child;
    }
    // Nodes are gathered first and deleted afterwards, so removing them does not shift the child
    // indices the loop walks.
    for (QTreeWidgetItem *n : gone)
        main.deleteNode(n);
}

// Another user changed the node while it was being edited: say so, and show
// the unit's tree as it is now.
void showTreeAsItIsNow(Workbench &main)
{
    // The message goes with no values, as the changed row is not known here; the tree is rebuilt
    // only when a unit is selected.
    tellChangedMeanwhile(QString());
    if (const int unit = main.selectedStrVienID())
        main.BuildTree(unit);
}

void editEnvironment(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    TfmVide &window = fmVide(main);
    // The texts read here are the baseline that storeEnvironment compares the row with before
    // writing.
    const EnvironmentTexts stored = readEnvironment(DM->ADOConnection1, R.VideID);
    window.meVide->setPlainText(stored.Vide);
    window.mePasakumi->setPlainText(stored.Pasakumi);
    if (!acceptedModal(window))
        return;
    const EnvironmentTexts typed{window.meVide->toPlainText().trimmed(), window.mePasakumi->toPlainText().trimmed()};
    if (typed.Vide.isEmpty()) {
        showWarning(warningTitle(), environmentNameRequired());
        return;
    }
    const std::optional<EnvironmentTexts> now = storeEnvironment(DM->ADOConnection1, R.VideID, stored, typed);
    // When the row changed meanwhile, node and labels show the stored texts, not the typed ones:
    // typed "Hall" against another user's "Store" shows "Store".
    const EnvironmentTexts &shown = now ? *now : typed;
    main.stPasakumi->setText(shown.Pasakumi);
    main.setNodeText(node, shown.Vide);
    main.lbVide->setText(node->text(0));
    if (now)
        tellChangedMeanwhile(environmentValues(*now));
}

void editWorkplace(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    TfmVieta &window = fmVieta(main);
    const WorkplaceTexts stored = readWorkplace(DM->ADOConnection1, R.VietaID);
    window.edVieta->setText(stored.Vieta);
    window.meApraksts->setPlainText(stored.Apraksts);
    window.edSkaits->setText(QString::number(stored.Skaits));
    if (!acceptedModal(window))
        return;
    const WorkplaceTexts typed{window.edVieta->text().trimmed(), window.meApraksts->toPlainText().trimmed(),
                               typedCount(window.edSkaits)};
    if (typed.Vieta.isEmpty()) {
        showWarning(warningTitle(), tx(u"Darba vietas nosaukuma aizpildīšana ir obligāta!"_s,
                                       u"Name of the working place must be entered!"_s));
        return;
    }
    const std::optional<WorkplaceTexts> now = storeWorkplace(DM->ADOConnection1, R.VietaID, stored, typed);
    main.setNodeText(node, workplaceText(now ? *now : typed));
    main.lbVieta->setText(node->text(0));
    if (now)
        tellChangedMeanwhile(workplaceValues(*now));
}

void deleteEnvironmentNode(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    // Expanding shows what goes with the node while the question is open.
    main.tvVide->expandRecursively(main.tvVide->indexFromItem(node));
    Connection &db = DM->ADOConnection1;
    const int workplaces = environmentWorkplaceCount(db, R.VideID);
    // Assessments are counted only when there are no workplaces, as the question names one of the
    // two, workplaces first.
    const int assessments = workplaces > 0 ? 0 : environmentAssessmentCount(db, R.VideID);
    if (!ask(warningTitle(), environmentDeletionQuestion(workplaces, assessments)))
        return;
    forgetCopiedWorkplace(main, deleteEnvironment(db, R.VideID));
    main.deleteNode(node);
    // A tree left empty is rebuilt for the selected unit; otherwise the selection change runs for
    // whichever node is now selected.
    if (main.tvVide->topLevelItemCount() == 0) {
        if (const int unit = main.selectedStrVienID())
            main.BuildTree(unit);
    } else {
        main.tvVideChange();
    }
}

void deleteWorkplaceNode(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    main.tvVide->expandRecursively(main.tvVide->indexFromItem(node));
    Connection &db = DM->ADOConnection1;
    if (!ask(warningTitle(),
             workplaceDeletionQuestion(workplaceRiskCount(db, R.VietaID), workplacePlacementCount(db, R.VietaID))))
        return;
    // The key is copied before the node goes, so nothing after the deletion reads through R.
    const int vietaID = R.VietaID;
    DeleteVieta(db, vietaID);
    forgetCopiedWorkplace(main, {vietaID});
    main.deleteNode(node);
    main.tvVideChange();
}

TfmVide &fmVide(Workbench &main)
{
    return keptWindow<TfmVide>(main, u"fmVide"_s);
}

TfmVieta &fmVieta(Workbench &main)
{
    return keptWindow<TfmVieta>(main, u"fmVieta"_s);
}

TfmPasakumi &fmPasakumi(Workbench &main)
{
    return keptWindow<TfmPasakumi>(main, u"fmPasakumi"_s);
}

void miJVideClick(Workbench &main)
{
    const int unit = main.selectedStrVienID();
    if (unit < 1)
        return;
    TfmVide &window = fmVide(main);
    // The window is kept between uses, so its boxes are cleared of the last entry.
    window.meVide->clear();
    window.mePasakumi->clear();
    if (!acceptedModal(window))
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

void miJVietaClick(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const int level = nodeLevel(node);
    // A selected environment is used itself and a selected workplace gives its parent; deeper
    // nodes are refused below by the level test.
    QTreeWidgetItem *environment = level == EnvironmentLevel ? node : node ? node->parent() : nullptr;
    const TTreeNodeData *E = nodeData(environment);
    if (!E || level > WorkplaceLevel || nodeLevel(environment) != EnvironmentLevel)
        return;
    environment->setExpanded(true);
    TfmVieta &window = fmVieta(main);
    window.edVieta->clear();
    window.meApraksts->clear();
    window.edSkaits->setText(u"1"_s);
    if (!acceptedModal(window))
        return;

    WorkplaceTexts typed{window.edVieta->text().trimmed(), window.meApraksts->toPlainText().trimmed(),
                         typedCount(window.edSkaits)};
    // Unlike an environment, a workplace with an empty name is not refused; the name is replaced
    // by this default.
    if (typed.Vieta.isEmpty())
        typed.Vieta = u"Jauna darba vieta"_s;
    TTreeNodeData R;
    R.StrVienID = main.selectedStrVienID();
    R.VideID = E->VideID;
    R.VietaID = addWorkplace(DM->ADOConnection1, E->VideID, typed);
    QTreeWidgetItem *added = main.addNode(environment, workplaceText(typed), R, NodeIcon::NewItem);
    environment->setExpanded(true);
    main.selectNode(added);
}

void miPasakumiClick(Workbench &main)
{
    // The environment is found from the selected node of any level.
    const TTreeNodeData *E = nodeData(Workbench::environmentNodeOf(main.selectedNode()));
    if (!E)
        return;
    Connection &db = DM->ADOConnection1;
    TfmPasakumi &window = fmPasakumi(main);
    const QString stored = readEnvironment(db, E->VideID).Pasakumi;
    window.mePasakumi->setPlainText(stored);
    if (!acceptedModal(window))
        return;
    const QString measures = window.mePasakumi->toPlainText().trimmed();
    // Only Pasakumi is compared and written, so a name changed meanwhile by another user does not
    // block this edit.
    const std::optional<QString> now = storeEnvironmentMeasures(db, E->VideID, stored, measures);
    main.stPasakumi->setText(now ? *now : measures);
    if (now)
        tellChangedMeanwhile(tx(u"Kolektīvie pasākumi"_s, u"Safety measures"_s) + u": "_s + *now);
}

void connectStructureCommands(Workbench &main)
{
    main.connectCommand(main.miJVide, [&main] { miJVideClick(main); });
    main.connectCommand(main.miJVieta, [&main] { miJVietaClick(main); });
    main.connectCommand(main.miPasakumi, [&main] { miPasakumiClick(main); });
}

} // namespace risks
