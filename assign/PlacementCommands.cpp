#include "assign/PlacementCommands.h"

#include "app/KeptWindow.h"
#include "assign/Placements.h"
#include "assign/VPers.h"
#include "assign/VietaPers.h"
#include "app/Main.h"
#include "app/User.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QTreeWidgetItem>

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

std::vector<PersonChoice> everyEmployee(const Dataset &q)
{
    std::vector<PersonChoice> out;
    out.reserve(size_t(q.rowCount()));
    for (int row = 0; row < q.rowCount(); ++row)
        out.push_back({q.value(row, s("PersonalsID")).toInt(), q.value(row, s("UzvVar")).toString(),
                       q.value(row, s("Numurs")).toString(), q.value(row, s("My_FullAmats")).toString(),
                       q.value(row, s("My_StrVien")).toString()});
    return out;
}

// Appends the node of a new placement under its workplace, its text from the
// employee's row of qPersonals.
void addEmployeeNode(TfmMain &main, QTreeWidgetItem *workplace, int personalsID, int vpersonalsID)
{
    const TTreeNodeData &W = *nodeData(workplace);
    TTreeNodeData P;
    P.StrVienID = main.selectedStrVienID();
    P.VideID = W.VideID;
    P.VietaID = W.VietaID;
    P.PersonalsID = personalsID;
    P.VPersonalsID = vpersonalsID;
    Dataset &q = *DM->qPersonals;
    const int row = q.findRow(s("PersonalsID"), personalsID);
    const QString text = employeeNodeText(q.value(row, s("Uzvards")), q.value(row, s("Vards")),
                                          q.value(row, s("Numurs")), q.value(row, s("AmatsID")),
                                          q.value(row, s("My_Amats")), q.value(row, s("My_AmatsKods")));
    main.addNode(workplace, text, P, NodeIcon::Employee);
}

// Deletes every employee node of the workplace for this employee.
void removeEmployeeNodes(TfmMain &main, QTreeWidgetItem *workplace, int personalsID)
{
    for (int i = workplace->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *child = workplace->child(i);
        const TTreeNodeData *P = nodeData(child);
        if (P && isEmployeeNode(ItemLevel, *P) && P->PersonalsID == personalsID)
            main.deleteNode(child);
    }
}

} // namespace

TfmVPers &fmVPers(TfmMain &main)
{
    return keptWindow<TfmVPers>(main, s("fmVPers"));
}

TfmVietaPers &fmVietaPers(TfmMain &main)
{
    return keptWindow<TfmVietaPers>(main, s("fmVietaPers"), *DM);
}

void miJPersonaClick(TfmMain &main)
{
    QTreeWidgetItem *workplace = main.selectedNode();
    if (!nodeData(workplace) || nodeLevel(workplace) != WorkplaceLevel)
        return;
    const int vietaID = nodeData(workplace)->VietaID;
    Connection &db = DM->ADOConnection1;
    Dataset &people = *DM->qPersonals;
    // The employee list is shared: leave it as closed as it was found.
    const bool wasOpen = people.isOpen();
    openPersonnel(*DM);

    TfmVPers &window = fmVPers(main);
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
            if (holdings.any()
                && !ask(s("Uzmanību!"), placementRemovalQuestion(item->text(TfmVPers::ColName), holdings)))
                continue;
            changes.remove << personalsID;
        }
        if (!changes.add.isEmpty() || !changes.remove.isEmpty()) {
            const PlacementResult result = applyPlacementChanges(db, vietaID, changes);
            for (const auto &[personalsID, vpersonalsID] : result.added)
                addEmployeeNode(main, workplace, personalsID, vpersonalsID);
            for (const int personalsID : changes.remove)
                removeEmployeeNodes(main, workplace, personalsID);
        }
        workplace->setExpanded(true);
    }
    if (!wasOpen)
        people.close();
    main.tvVideChange();
}

void connectPlacementCommands(TfmMain &main)
{
    main.connectCommand(main.miJPersona, [&main] { miJPersonaClick(main); });
}

} // namespace risks
