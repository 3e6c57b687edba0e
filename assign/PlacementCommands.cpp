/*
 * Connects miJPersona and the edit and delete actions on employee nodes to the placement
 * functions, keeping the structure tree in step with what those change in the database.
 * miJPersonaClick shows every employee, ticked where already placed, turns the new ticks and the
 * removed ticks into one PlacementChanges, applies it in one call, and then adds or deletes nodes
 * from the result. Both windows are created on first use, kept, and read from the shared DM
 * module.
 */
#include "assign/PlacementCommands.h"

#include "shell/KeptWindow.h"
#include "assign/Placements.h"
#include "assign/VPers.h"
#include "assign/VietaPers.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "tree/StructureCommands.h"
#include "tree/StructureEditing.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// One choice per dataset row in row order, taking the full position and the unit fields.
std::vector<PersonChoice> everyEmployee(const Dataset &q)
{
    std::vector<PersonChoice> out;
    out.reserve(size_t(q.rowCount()));
    for (int row = 0; row < q.rowCount(); ++row)
        out.push_back({q.value(row, u"PersonalsID"_s).toInt(), q.value(row, u"UzvVar"_s).toString(),
                       q.value(row, u"Numurs"_s).toString(), q.value(row, u"My_FullAmats"_s).toString(),
                       q.value(row, u"My_StrVien"_s).toString()});
    return out;
}

// Appends the node of a new placement under its workplace, its text from the
// employee's row of qPersonals.
void addEmployeeNode(Workbench &main, QTreeWidgetItem *workplace, int personalsID, int vpersonalsID)
{
    // The new node takes VideID and VietaID from the workplace node and StrVienID from the current
    // selection.
    const TTreeNodeData &W = *nodeData(workplace);
    TTreeNodeData P;
    P.StrVienID = main.selectedStrVienID();
    P.VideID = W.VideID;
    P.VietaID = W.VietaID;
    P.PersonalsID = personalsID;
    P.VPersonalsID = vpersonalsID;
    Dataset &q = *DM->qPersonals;
    const int row = q.findRow(u"PersonalsID"_s, personalsID);
    const QString text = employeeNodeText(q.value(row, u"Uzvards"_s), q.value(row, u"Vards"_s),
                                          q.value(row, u"Numurs"_s), q.value(row, u"AmatsID"_s),
                                          q.value(row, u"My_Amats"_s), q.value(row, u"My_AmatsKods"_s));
    main.addNode(workplace, text, P, NodeIcon::Employee);
}

// Deletes every employee node of the workplace for this employee.
void removeEmployeeNodes(Workbench &main, QTreeWidgetItem *workplace, int personalsID)
{
    // The loop walks backwards so deleting a child does not shift the children still to be
    // visited.
    for (int i = workplace->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *child = workplace->child(i);
        const TTreeNodeData *P = nodeData(child);
        if (P && isEmployeeNode(ItemLevel, *P) && P->PersonalsID == personalsID)
            main.deleteNode(child);
    }
}

} // namespace

TfmVPers &fmVPers(Workbench &main)
{
    return keptWindow<TfmVPers>(main, u"fmVPers"_s);
}

TfmVietaPers &fmVietaPers(Workbench &main)
{
    return keptWindow<TfmVietaPers>(main, u"fmVietaPers"_s, *DM);
}

void miJPersonaClick(Workbench &main)
{
    QTreeWidgetItem *workplace = main.selectedNode();
    // Nothing happens unless the selected node is a workplace.
    if (!nodeData(workplace) || nodeLevel(workplace) != WorkplaceLevel)
        return;
    const int vietaID = nodeData(workplace)->VietaID;
    Connection &db = DM->ADOConnection1;
    Dataset &people = *DM->qPersonals;
    // The employee list is shared: leave it as closed as it was found.
    const bool wasOpen = people.isOpen();
    openPersonnel(*DM);

    TfmVPers &window = fmVPers(main);
    // present maps PersonalsID to VPersonalsID; only its keys decide the starting ticks.
    const QMap<int, int> present = workplacePlacements(db, vietaID);
    window.fill(everyEmployee(people), QSet<int>(present.keyBegin(), present.keyEnd()));
    if (user().runModal(&window) == QDialog::Accepted) {
        PlacementChanges changes;
        for (const QTreeWidgetItem *item : window.newlyTicked())
            changes.add << TfmVPers::personalsID(item);
        // An employee who holds instructions or tools here is removed only
        // when the user agrees; the others go without a question.
        for (const QTreeWidgetItem *item : window.unticked()) {
            const int personalsID = TfmVPers::personalsID(item);
            const PlacementHoldings holdings = placementHoldings(db, vietaID, personalsID);
            // A No skips only this employee; the other changes still go ahead.
            if (holdings.any()
                && !ask(u"Uzmanību!"_s, placementRemovalQuestion(item->text(TfmVPers::ColName), holdings)))
                continue;
            changes.remove << personalsID;
        }
        // Nothing is written when no tick changed, but the workplace node is still expanded.
        if (!changes.add.isEmpty() || !changes.remove.isEmpty()) {
            const PlacementResult result = applyPlacementChanges(db, vietaID, changes);
            // Nodes are added only for placements the database call reports as new, so an employee
            // who already had a placement there gets no second node.
            for (const auto &[personalsID, vpersonalsID] : result.added)
                addEmployeeNode(main, workplace, personalsID, vpersonalsID);
            for (const int personalsID : changes.remove)
                removeEmployeeNodes(main, workplace, personalsID);
        }
        workplace->setExpanded(true);
    }
    // The personnel list is closed only when it was closed before this command.
    if (!wasOpen)
        people.close();
    main.tvVideChange();
}

void connectPlacementCommands(Workbench &main)
{
    main.connectCommand(main.miJPersona, [&main] { miJPersonaClick(main); });
}

void changeEmployee(Workbench &main, QTreeWidgetItem *node, TTreeNodeData &R)
{
    // A result below 1 or the employee already held leaves the placement untouched.
    const int chosen = fmVietaPers(main).choose(R.PersonalsID);
    if (chosen < 1 || chosen == R.PersonalsID)
        return;
    Connection &db = DM->ADOConnection1;
    const ChangeOutcome outcome = changePlacementEmployee(db, R.VPersonalsID, R.PersonalsID, chosen);
    // Duplicate means the chosen employee already has a placement at this workplace; nothing was
    // written.
    if (outcome == ChangeOutcome::Duplicate) {
        showWarning(warningTitle(), tx(u"Darbinieks dotajā vietā jau strādā!"_s,
                                       u"Employee already find at given working place!"_s));
        return;
    }
    // The placement no longer holds the expected employee, so the tree is shown again from the
    // database instead of being edited.
    if (outcome == ChangeOutcome::ChangedMeanwhile) {
        showTreeAsItIsNow(main);
        return;
    }
    // The node's data and text change only after the database change went through.
    R.PersonalsID = chosen;
    main.setNodeText(node, employeeText(db, chosen));
}

void deleteEmployeeNode(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R)
{
    const PlacementHoldings holdings = placementHoldings(DM->ADOConnection1, R.VietaID, R.PersonalsID);
    // The question names instructions or tools only when the placement holds some of them.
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

} // namespace risks
