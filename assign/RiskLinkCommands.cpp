/*
 * Binds the workbench's three risk-link menu commands to their check-list windows for the selected
 * risk node. Each handler returns at once unless a risk node is selected, then runs its window
 * modally. The harm and measure handlers fill their window from the database, write its changes
 * only after OK, and re-run the grid query afterwards. The group window instead takes just the
 * risk factor's key and reads and saves on its own. The header describes the windows as created on
 * first use and kept, so each showing refills them.
 */
#include "assign/RiskLinkCommands.h"

#include "shell/KeptWindow.h"
#include "assign/RiskLinks.h"
#include "assign/VRisksIAL.h"
#include "assign/VRisksKait.h"
#include "assign/VRisksPasak.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "data/Dati.h"

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The record of the selected node when it is a risk node, else null: the
// commands are enabled only there, but a trigger may still come late.
const TTreeNodeData *selectedRisk(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *record = nodeData(node);
    return record && isRiskNode(nodeLevel(node), *record) ? record : nullptr;
}

} // namespace

TfmVRisksKait &fmVRisksKait(Workbench &main)
{
    return keptWindow<TfmVRisksKait>(main, u"fmVRisksKait"_s);
}

TfmVRisksIAL &fmVRisksIAL(Workbench &main)
{
    return keptWindow<TfmVRisksIAL>(main, u"fmVRisksIAL"_s, *DM);
}

TfmVRisksPasak &fmVRisksPasak(Workbench &main)
{
    return keptWindow<TfmVRisksPasak>(main, u"fmVRisksPasak"_s);
}

void miJKaitClick(Workbench &main)
{
    const TTreeNodeData *R = selectedRisk(main);
    if (!R)
        return;
    const int vrisksID = R->VRisksID;
    Connection &db = DM->ADOConnection1;
    TfmVRisksKait &window = fmVRisksKait(main);
    // presentLinks re-runs the grid query before reading the keys, so the ticks start from the
    // current links.
    window.fill(links::harmCatalogue(db), links::presentLinks(*DM->qRisksKait, vrisksID, u"KaitigumsID"_s));
    if (user().runModal(&window) == QDialog::Accepted)
        links::applyLinks(db, links::Family::Harm, vrisksID, window.changes());
    // Reached after Cancel as well as after a committed write, so the grid is refreshed in both
    // cases.
    links::rerunGridQuery(*DM->qRisksKait, vrisksID);
}

void miJIALGrupaClick(Workbench &main)
{
    const TTreeNodeData *R = selectedRisk(main);
    if (!R)
        return;
    TfmVRisksIAL &window = fmVRisksIAL(main);
    // Must be set before runModal, because the window builds its list from VRisksID when it is
    // shown.
    window.VRisksID = R->VRisksID;
    // The window builds its list when shown and saves itself.
    user().runModal(&window);
}

void miRSamPasakClick(Workbench &main)
{
    const TTreeNodeData *R = selectedRisk(main);
    if (!R)
        return;
    const int vrisksID = R->VRisksID;
    const int risksID = R->RisksID;
    Connection &db = DM->ADOConnection1;
    TfmVRisksPasak &window = fmVRisksPasak(main);
    // Uses the risksID read from the node now; saveMeasureList checks that the risk factor still
    // has this risk before writing.
    window.fill(links::riskTexts(db, risksID), links::riskMeasures(db, risksID),
                links::presentLinks(*DM->qRisksPasak, vrisksID, u"RisksPasakID"_s));
    if (user().runModal(&window) == QDialog::Accepted)
        links::saveMeasureList(db, vrisksID, risksID, window.items());
    links::rerunGridQuery(*DM->qRisksPasak, vrisksID);
}

void connectRiskLinkCommands(Workbench &main)
{
    // The lambdas hold main by reference, so main must outlive these connections.
    main.connectCommand(main.miJKait, [&main] { miJKaitClick(main); });
    main.connectCommand(main.miJIALGrupa, [&main] { miJIALGrupaClick(main); });
    main.connectCommand(main.miRSamPasak, [&main] { miRSamPasakClick(main); });
}

} // namespace risks
