#include "assign/WorkplaceRiskCommands.h"

#include "app/KeptWindow.h"
#include "assign/VietaRisks.h"
#include "assign/VietaRisksVisi.h"
#include "assign/WorkplaceRisks.h"
#include "app/Main.h"
#include "app/User.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QHash>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The selected node when it is a workplace node, else null.
QTreeWidgetItem *selectedWorkplace(TfmMain &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    return nodeData(node) && nodeLevel(node) == WorkplaceLevel ? node : nullptr;
}

// Appends the node of a new, not yet assessed risk factor under its workplace.
void addRiskNode(TfmMain &main, QTreeWidgetItem *workplace, int risksID, int vrisksID, const QString &risk)
{
    const TTreeNodeData &W = *nodeData(workplace);
    TTreeNodeData R;
    R.StrVienID = main.selectedStrVienID();
    R.VideID = W.VideID;
    R.VietaID = W.VietaID;
    R.RisksID = risksID;
    R.VRisksID = vrisksID;
    main.addNode(workplace, riskNodeText(QVariant(), risk), R, NodeIcon::Risk);
}

void removeRiskNode(TfmMain &main, QTreeWidgetItem *workplace, int vrisksID)
{
    for (int i = 0; i < workplace->childCount(); ++i) {
        const TTreeNodeData *R = nodeData(workplace->child(i));
        if (R && R->VRisksID == vrisksID) {
            main.deleteNode(workplace->child(i));
            return;
        }
    }
}

} // namespace

TfmVietaRisks &fmVietaRisks(TfmMain &main)
{
    return keptWindow<TfmVietaRisks>(main, u"fmVietaRisks"_s, *DM);
}

TfmVietaRisksVisi &fmVietaRisksVisi(TfmMain &main)
{
    return keptWindow<TfmVietaRisksVisi>(main, u"fmVietaRisksVisi"_s);
}

void openRiskCatalogue(TDM &dm)
{
    for (Dataset *d : {dm.qFaktors, dm.qRisks}) {
        if (d->isOpen())
            d->requery();
        else
            d->open();
    }
}

void miJRisksClick(TfmMain &main)
{
    TfmVietaRisks &window = fmVietaRisks(main);
    openRiskCatalogue(*DM);
    if (user().runModal(&window) != QDialog::Accepted)
        return;
    QTreeWidgetItem *workplace = selectedWorkplace(main);
    const int risksID = DM->qRisks->value(u"RisksID"_s).toInt();
    // An empty catalogue offers nothing to attach.
    if (!workplace || risksID < 1)
        return;
    const int vietaID = nodeData(workplace)->VietaID;
    Connection &db = DM->ADOConnection1;
    // Checked and written in one transaction, so a second user adding the
    // same risk at the same moment is told it is there.
    const std::optional<int> vrisksID = attachWorkplaceRisk(db, vietaID, risksID);
    if (!vrisksID) {
        showWarning(warningTitle(),
                    tx(u"Darba risks dotajā vietā jau pielikts!"_s, u"Risk already find at given working place!"_s));
        return;
    }
    workplace->setExpanded(true);
    addRiskNode(main, workplace, risksID, *vrisksID, DM->qRisks->value(u"Risks"_s).toString());
    workplace->setExpanded(true);
}

void miJRisksVisiClick(TfmMain &main)
{
    QTreeWidgetItem *workplace = selectedWorkplace(main);
    if (!workplace)
        return;
    const int vietaID = nodeData(workplace)->VietaID;
    Connection &db = DM->ADOConnection1;
    TfmVietaRisksVisi &window = fmVietaRisksVisi(main);
    const std::vector<RiskChoice> catalogue = riskChecklistCatalogue(db);
    window.fill(catalogue, workplaceRiskIDs(db, vietaID));
    if (user().runModal(&window) != QDialog::Accepted)
        return;

    QList<ChecklistStep> steps = window.changes();
    const bool removing = std::any_of(steps.cbegin(), steps.cend(), [](const ChecklistStep &c) { return !c.add; });
    if (removing && !ask(warningTitle(), riskRemovalQuestion(workplaceAttachments(db, vietaID))))
        steps.removeIf([](const ChecklistStep &c) { return !c.add; }); // the additions are still made
    if (steps.isEmpty())
        return;

    const ChecklistResult result = applyRiskChecklist(db, vietaID, steps);
    QHash<int, QString> names;
    for (const RiskChoice &risk : catalogue)
        names.insert(risk.RisksID, risk.Risks);
    if (!result.added.isEmpty())
        workplace->setExpanded(true);
    for (const auto &[risksID, vrisksID] : result.added)
        addRiskNode(main, workplace, risksID, vrisksID, names.value(risksID));
    for (const int vrisksID : result.removed)
        removeRiskNode(main, workplace, vrisksID);
    // The workplace's lists of harms, measures and groups lose what hung
    // from the removed risk factors.
    if (!result.removed.isEmpty())
        main.tvVideChange();
}

void connectWorkplaceRiskCommands(TfmMain &main)
{
    main.connectCommand(main.miJRisks, [&main] { miJRisksClick(main); });
    main.connectCommand(main.miJRisksVisi, [&main] { miJRisksVisiClick(main); });
}

} // namespace risks
