/*
 * Connects the workbench's copy and paste menu items for workplaces and risk factors. Copying only
 * records keys in the workbench's CopyBuf and refreshes the menu state. Pasting checks the buffer
 * and the selected node, opens a kept choice window modally, runs the transactional paste, and
 * then adds tree nodes from the returned keys and texts. The workplace paste and the risk paste
 * each clear or keep the buffer depending on whether the source still exists.
 */
#include "assign/CopyPasteCommands.h"

#include "shell/KeptWindow.h"
#include "assign/CopyPaste.h"
#include "assign/CopyRisks.h"
#include "assign/CopyVieta.h"
#include "assign/WorkplaceRisks.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

void addRiskNode(Workbench &main, QTreeWidgetItem *workplace, const copypaste::PastedRisk &risk)
{
    // The risk node takes its environment and workplace keys from the workplace node it is added
    // under.
    const TTreeNodeData &W = *nodeData(workplace);
    TTreeNodeData R;
    R.StrVienID = main.selectedStrVienID();
    R.VideID = W.VideID;
    R.VietaID = W.VietaID;
    R.RisksID = risk.RisksID;
    R.VRisksID = risk.VRisksID;
    main.addNode(workplace, risk.text, R, NodeIcon::Risk);
}

} // namespace

TfmCopyVieta &fmCopyVieta(Workbench &main)
{
    // The choice windows are kept by name, so one instance is reused across pastes and filled
    // afresh each time.
    return keptWindow<TfmCopyVieta>(main, u"fmCopyVieta"_s);
}

TfmCopyRisks &fmCopyRisks(Workbench &main)
{
    return keptWindow<TfmCopyRisks>(main, u"fmCopyRisks"_s);
}

void miCopyClick(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    // Only a workplace node can be copied; any other selection leaves the buffer as it was.
    if (!nodeData(node) || nodeLevel(node) != WorkplaceLevel)
        return;
    main.CopyBuf.CopyVietaID = nodeData(node)->VietaID;
    main.tvVideChange(); // enables the paste items
}

void miPasteClick(Workbench &main)
{
    const int sourceID = main.CopyBuf.CopyVietaID;
    // The paste goes to the environment of whatever node is selected, so a workplace or risk node
    // under it works too.
    QTreeWidgetItem *environment = Workbench::environmentNodeOf(main.selectedNode());
    if (sourceID == 0 || !nodeData(environment))
        return;
    const int videID = nodeData(environment)->VideID;
    Connection &db = DM->ADOConnection1;

    // A source removed behind the program's back leaves nothing to copy.
    const copypaste::WorkplaceSource source = copypaste::workplaceSource(db, sourceID);
    if (!source.found) {
        // Clearing the key and refreshing stops the paste item from offering a source that no
        // longer exists.
        main.CopyBuf.CopyVietaID = 0;
        main.tvVideChange();
        return;
    }
    TfmCopyVieta &window = fmCopyVieta(main);
    window.fill(source);
    if (user().runModal(&window) != QDialog::Accepted)
        return;

    const std::optional<copypaste::PastedWorkplace> result =
        copypaste::pasteWorkplace(db, sourceID, videID, window.fields(), window.parts());
    if (!result) {
        // The copied workplace was deleted while the window was open.
        main.CopyBuf.CopyVietaID = 0;
        main.tvVideChange();
        showWarning(warningTitle(), u"Kopētā darba vieta pa to laiku ir dzēsta; nekas netika ievietots."_s);
        return;
    }
    const copypaste::PastedWorkplace &pasted = *result;

    TTreeNodeData V;
    V.StrVienID = main.selectedStrVienID();
    V.VideID = videID;
    V.VietaID = pasted.VietaID;
    QTreeWidgetItem *workplace = main.addNode(environment, pasted.text, V, NodeIcon::NewItem);
    // Placements are added before risks, in the order pasteWorkplace returned them.
    for (const copypaste::PastedPlacement &placement : pasted.placements) {
        TTreeNodeData P = V;
        P.PersonalsID = placement.PersonalsID;
        P.VPersonalsID = placement.VPersonalsID;
        main.addNode(workplace, placement.text, P, NodeIcon::Employee);
    }
    for (const copypaste::PastedRisk &risk : pasted.risks)
        addRiskNode(main, workplace, risk);
    environment->setExpanded(true);
    workplace->setExpanded(true);
    main.selectNode(workplace);
}

void miCopyRisksClick(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *R = nodeData(node);
    // Only an item-level node with a stored VRisksID of 1 or more can be copied as a risk.
    if (!R || nodeLevel(node) != ItemLevel || R->VRisksID < 1)
        return;
    main.CopyBuf.CopyVRisksID = R->VRisksID;
    main.CopyBuf.CopyRisksID = R->RisksID;
    main.CopyBuf.CopyRisksVietaID = R->VietaID;
    main.tvVideChange(); // enables the paste items
}

void miPasteRisksClick(Workbench &main)
{
    QTreeWidgetItem *workplace = main.selectedNode();
    if (main.CopyBuf.CopyVRisksID < 1 || !nodeData(workplace) || nodeLevel(workplace) != WorkplaceLevel)
        return;
    main.CopyBuf.PasteVietaID = nodeData(workplace)->VietaID;
    const int vietaID = main.CopyBuf.PasteVietaID;
    Connection &db = DM->ADOConnection1;

    // These checks run before the window opens so that the user is not asked about a paste that
    // cannot happen. pasteRisk repeats the duplicate check inside its transaction.
    if (vietaID == main.CopyBuf.CopyRisksVietaID) {
        showMessage(warningTitle(), u"Nevar risku ievietot darba vietā no kuras tas ir paņemts."_s);
        return;
    }
    if (workplaceHasRisk(db, vietaID, main.CopyBuf.CopyRisksID)) {
        showMessage(warningTitle(), u"Ievietošana nav iespējama, jo darba vietā šāds risks jau ir reģistrēts."_s);
        return;
    }
    TfmCopyRisks &window = fmCopyRisks(main);
    window.fill(copypaste::riskSourceTexts(db, main.CopyBuf.CopyRisksID));
    if (user().runModal(&window) != QDialog::Accepted)
        return;

    const copypaste::RiskPaste pasted = copypaste::pasteRisk(db, main.CopyBuf.CopyVRisksID, vietaID, window.parts());
    if (pasted.outcome == copypaste::RiskPasteOutcome::SourceGone)
        return; // the copied risk factor was deleted meanwhile
    if (pasted.outcome == copypaste::RiskPasteOutcome::Duplicate) {
        // Another user attached the risk while the window was open.
        showMessage(warningTitle(), u"Ievietošana nav iespējama, jo darba vietā šāds risks jau ir reģistrēts."_s);
        return;
    }
    addRiskNode(main, workplace, pasted.risk);
    workplace->setExpanded(true);
    // Refreshes the menu state after the new risk node is added.
    main.tvVideChange();
}

void connectCopyPasteCommands(Workbench &main)
{
    // The lambdas capture main by reference, so the workbench must outlive these connections.
    main.connectCommand(main.miCopy, [&main] { miCopyClick(main); });
    main.connectCommand(main.miPaste, [&main] { miPasteClick(main); });
    main.connectCommand(main.miCopyRisks, [&main] { miCopyRisksClick(main); });
    main.connectCommand(main.miPasteRisks, [&main] { miPasteRisksClick(main); });
}

} // namespace risks
