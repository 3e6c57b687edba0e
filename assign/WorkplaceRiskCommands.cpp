/*
 * Carries out the workplace risk commands on the tree: attaching one risk picked from the
 * catalogue, applying a check list of all risks, replacing the risk of a risk node and deleting a
 * risk node. Each command takes its keys from the selected node or the given node data, writes
 * through the WorkplaceRisks functions, then mirrors the result in the tree by adding, renaming or
 * deleting nodes. It calls tvVideChange when the workplace's detail lists may have changed. The
 * picker and check-list windows are kept windows, created on first use and reused.
 */
#include "assign/WorkplaceRiskCommands.h"

#include "shell/KeptWindow.h"
#include "assign/VietaRisks.h"
#include "assign/VietaRisksVisi.h"
#include "assign/WorkplaceRisks.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "tree/StructureCommands.h"
#include "tree/StructureEditing.h"

#include <QHash>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The selected node when it is a workplace node, else null.
QTreeWidgetItem *selectedWorkplace(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    // Needs both a record and the workplace level; nodeData is asked first, so a node without a
    // record yields null.
    return nodeData(node) && nodeLevel(node) == WorkplaceLevel ? node : nullptr;
}

// Appends the node of a new, not yet assessed risk factor under its workplace.
void addRiskNode(Workbench &main, QTreeWidgetItem *workplace, int risksID, int vrisksID, const QString &risk)
{
    const TTreeNodeData &W = *nodeData(workplace);
    TTreeNodeData R;
    // The unit comes from the current selection, the environment and workplace keys from the
    // workplace node.
    R.StrVienID = main.selectedStrVienID();
    R.VideID = W.VideID;
    R.VietaID = W.VietaID;
    R.RisksID = risksID;
    R.VRisksID = vrisksID;
    // No assessment value is passed, since a new risk factor has none.
    main.addNode(workplace, riskNodeText(QVariant(), risk), R, NodeIcon::Risk);
}

void removeRiskNode(Workbench &main, QTreeWidgetItem *workplace, int vrisksID)
{
    for (int i = 0; i < workplace->childCount(); ++i) {
        const TTreeNodeData *R = nodeData(workplace->child(i));
        if (R && R->VRisksID == vrisksID) {
            // Returns at once: deleting shifts the children, and only the first node with that key
            // is removed.
            main.deleteNode(workplace->child(i));
            return;
        }
    }
}

} // namespace

TfmVietaRisks &fmVietaRisks(Workbench &main)
{
    return keptWindow<TfmVietaRisks>(main, u"fmVietaRisks"_s, *DM);
}

TfmVietaRisksVisi &fmVietaRisksVisi(Workbench &main)
{
    return keptWindow<TfmVietaRisksVisi>(main, u"fmVietaRisksVisi"_s);
}

void openRiskCatalogue(TDM &dm)
{
    // Both catalogue datasets are refreshed: requery for one already open, open for a closed one.
    for (Dataset *d : {dm.qFaktors, dm.qRisks}) {
        if (d->isOpen())
            d->requery();
        else
            d->open();
    }
}

void miJRisksClick(Workbench &main)
{
    TfmVietaRisks &window = fmVietaRisks(main);
    openRiskCatalogue(*DM);
    if (user().runModal(&window) != QDialog::Accepted)
        return;
    QTreeWidgetItem *workplace = selectedWorkplace(main);
    // The chosen risk is the current row of qRisks once the picker closes.
    const int risksID = DM->qRisks->value(u"RisksID"_s).toInt();
    // An empty catalogue offers nothing to attach.
    if (!workplace || risksID < 1)
        return;
    const int vietaID = nodeData(workplace)->VietaID;
    Connection &db = DM->ADOConnection1;
    // Checked and written in one transaction, so a second user adding the
    // same risk at the same moment is told it is there.
    const std::optional<int> vrisksID = attachWorkplaceRisk(db, vietaID, risksID);
    // Null means the pair was already there and nothing was written.
    if (!vrisksID) {
        showWarning(warningTitle(),
                    tx(u"Darba risks dotajā vietā jau pielikts!"_s, u"Risk already find at given working place!"_s));
        return;
    }
    workplace->setExpanded(true);
    addRiskNode(main, workplace, risksID, *vrisksID, DM->qRisks->value(u"Risks"_s).toString());
    workplace->setExpanded(true);
}

void miJRisksVisiClick(Workbench &main)
{
    QTreeWidgetItem *workplace = selectedWorkplace(main);
    if (!workplace)
        return;
    const int vietaID = nodeData(workplace)->VietaID;
    Connection &db = DM->ADOConnection1;
    TfmVietaRisksVisi &window = fmVietaRisksVisi(main);
    const std::vector<RiskChoice> catalogue = riskChecklistCatalogue(db);
    // Ticks start from the VRisks rows, including risks the tree does not show.
    window.fill(catalogue, workplaceRiskIDs(db, vietaID));
    if (user().runModal(&window) != QDialog::Accepted)
        return;

    QList<ChecklistStep> steps = window.changes();
    // One question covers all removals; its text lists what the whole workplace has attached, not
    // only the unticked risks.
    const bool removing = std::any_of(steps.cbegin(), steps.cend(), [](const ChecklistStep &c) { return !c.add; });
    if (removing && !ask(warningTitle(), riskRemovalQuestion(workplaceAttachments(db, vietaID))))
        steps.removeIf([](const ChecklistStep &c) { return !c.add; }); // the additions are still made
    if (steps.isEmpty())
        return;

    const ChecklistResult result = applyRiskChecklist(db, vietaID, steps);
    // Names come from the catalogue the list showed, since applyRiskChecklist returns only keys.
    QHash<int, QString> names;
    for (const RiskChoice &risk : catalogue)
        names.insert(risk.RisksID, risk.Risks);
    if (!result.added.isEmpty())
        workplace->setExpanded(true);
    for (const auto &[risksID, vrisksID] : result.added)
        addRiskNode(main, workplace, risksID, vrisksID, names.value(risksID));
    // Each removed VRisks row, including duplicate rows of one pair, loses its node.
    for (const int vrisksID : result.removed)
        removeRiskNode(main, workplace, vrisksID);
    // The workplace's lists of harms, measures and groups lose what hung
    // from the removed risk factors.
    if (!result.removed.isEmpty())
        main.tvVideChange();
}

void connectWorkplaceRiskCommands(Workbench &main)
{
    main.connectCommand(main.miJRisks, [&main] { miJRisksClick(main); });
    main.connectCommand(main.miJRisksVisi, [&main] { miJRisksVisiClick(main); });
}

void changeRisk(Workbench &main, QTreeWidgetItem *node, TTreeNodeData &R)
{
    TfmVietaRisks &window = fmVietaRisks(main);
    openRiskCatalogue(*DM);
    // Opens the picker on the node's current risk.
    DM->qRisks->locate(u"RisksID"_s, R.RisksID);
    if (!acceptedModal(window))
        return;
    const int chosen = DM->qRisks->value(u"RisksID"_s).toInt();
    // A cancelled picker returns above; an empty selection or the same risk changes nothing.
    if (chosen < 1 || chosen == R.RisksID)
        return;
    Connection &db = DM->ADOConnection1;
    const QString duplicate = tx(u"Darba risks dotajā darba vietā jau pielikts!"_s,
                                 u"Risk already find at given working place!"_s);
    // Checked before the question, so the user is not asked about a change that cannot be made.
    if (workplaceHasRisk(db, R.VietaID, chosen)) {
        showWarning(warningTitle(), duplicate);
        return;
    }
    // Asked only when the assessment is not blank; the write drops the measure links either way.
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
    // R is the node's own record, so the tree keeps the new key without reloading.
    R.RisksID = chosen;
    main.setNodeText(node, riskNodeText(QVariant(), name));
    // The panel and the grids show the risk afresh: no assessment, no measures.
    main.tvVideChange();
}

void deleteRiskNode(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R)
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
    // Removes every VRisks row of this workplace and risk pair with its attachments, not only
    // R.VRisksID.
    removeWorkplaceRisk(DM->ADOConnection1, R.VietaID, R.RisksID);
    deleteItemNodes(main, node, true, R.RisksID);
}

} // namespace risks
