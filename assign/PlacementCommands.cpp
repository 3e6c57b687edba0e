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

using namespace Qt::StringLiterals;

namespace risks {

namespace {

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
    const int row = q.findRow(u"PersonalsID"_s, personalsID);
    const QString text = employeeNodeText(q.value(row, u"Uzvards"_s), q.value(row, u"Vards"_s),
                                          q.value(row, u"Numurs"_s), q.value(row, u"AmatsID"_s),
                                          q.value(row, u"My_Amats"_s), q.value(row, u"My_AmatsKods"_s));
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
    return keptWindow<TfmVPers>(main, u"fmVPers"_s);
}

TfmVietaPers &fmVietaPers(TfmMain &main)
{
    return keptWindow<TfmVietaPers>(main, u"fmVietaPers"_s, *DM);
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
                && !ask(u"Uzmanību!"_s, placementRemovalQuestion(item->text(TfmVPers::ColName), holdings)))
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
