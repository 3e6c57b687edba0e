/*
 * Wires the two worker-item menu commands and routes each by the selected tree node. On an
 * employee node, placementList fills a kept check-list window with the whole catalogue and the
 * placement's current items, and on OK hands the changed ticks to workeritems for one
 * transactional write. On a workplace node, workplaceWindow gives a kept window the workplace key
 * and caption and runs it. Each kept window is created once under its name by keptWindow and
 * reused on later calls. On any other node nothing is shown.
 */
#include "assign/WorkerItemCommands.h"

#include "shell/KeptWindow.h"
#include "assign/InstrPers.h"
#include "assign/InstrVieta.h"
#include "assign/InstrumPers.h"
#include "assign/InstrumVieta.h"
#include "assign/WorkerItems.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "tree/WorkplaceTree.h"
#include "data/Dati.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

using workeritems::Kind;

// The record of the selected node when it is an employee node, else null.
const TTreeNodeData *selectedEmployee(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *record = nodeData(node);
    // The record is checked first, so a node without one yields null before isEmployeeNode is
    // asked.
    return record && isEmployeeNode(nodeLevel(node), *record) ? record : nullptr;
}

void placementList(Workbench &main, TWorkerItemList &window, Kind kind, Dataset &grid, const QString &emptyText)
{
    const TTreeNodeData *P = selectedEmployee(main);
    if (!P)
        return;
    const int vpersonalsID = P->VPersonalsID;
    Connection &db = DM->ADOConnection1;
    // An empty catalogue warns with the caller's text and stops before the window is filled.
    const std::vector<workeritems::CatalogueItem> catalogue = workeritems::placementCatalogue(db, kind);
    if (catalogue.empty()) {
        showWarning(u"Uzmanību!"_s, emptyText);
        return;
    }
    // presentItems re-runs the grid before reading it, so the ticks start from the database as it
    // is now, not from what the grid showed earlier.
    window.fill(catalogue, workeritems::presentItems(grid, vpersonalsID, kind));
    if (user().runModal(&window) == QDialog::Accepted)
        workeritems::applyPlacementChanges(db, kind, vpersonalsID, window.changes());
    // Runs after Cancel too, so the main window's grid matches the database either way.
    workeritems::rerunPlacementGrid(grid, vpersonalsID);
}

void workplaceWindow(Workbench &main, TWorkplaceItems &window)
{
    QTreeWidgetItem *workplace = main.selectedNode();
    if (!nodeData(workplace) || nodeLevel(workplace) != WorkplaceLevel)
        return;
    workplace->setExpanded(true);
    window.VietaID = nodeData(workplace)->VietaID;
    window.workplaceText = workplace->text(0);
    // The window builds its lists when shown and saves itself.
    user().runModal(&window);
}

} // namespace

TfmInstrPers &fmInstrPers(Workbench &main)
{
    return keptWindow<TfmInstrPers>(main, u"fmInstrPers"_s);
}

TfmInstrumPers &fmInstrumPers(Workbench &main)
{
    return keptWindow<TfmInstrumPers>(main, u"fmInstrumPers"_s);
}

TfmInstrVieta &fmInstrVieta(Workbench &main)
{
    return keptWindow<TfmInstrVieta>(main, u"fmInstrVieta"_s, DM->ADOConnection1, *DM->qVietaInstr);
}

TfmInstrumVieta &fmInstrumVieta(Workbench &main)
{
    return keptWindow<TfmInstrumVieta>(main, u"fmInstrumVieta"_s, DM->ADOConnection1, *DM->qVietaInstrum);
}

void InstrPers(Workbench &main)
{
    placementList(main, fmInstrPers(main), Kind::Instruction, *DM->qPersInstr,
                  u"Instrukcijas saraksts nav aizpildīts!"_s);
}

void InstrumPers(Workbench &main)
{
    placementList(main, fmInstrumPers(main), Kind::Tool, *DM->qPersInstrum, u"Instrumentu saraksts nav aizpildīts!"_s);
}

void miJInstrClick(Workbench &main)
{
    // An employee node takes the single-placement list; anything else goes to workplaceWindow,
    // which returns at once for nodes that are not workplaces.
    if (selectedEmployee(main))
        InstrPers(main);
    else
        workplaceWindow(main, fmInstrVieta(main));
}

void miJInstrumClick(Workbench &main)
{
    if (selectedEmployee(main))
        InstrumPers(main);
    else
        workplaceWindow(main, fmInstrumVieta(main));
}

void connectWorkerItemCommands(Workbench &main)
{
    main.connectCommand(main.miJInstr, [&main] { miJInstrClick(main); });
    main.connectCommand(main.miJInstrum, [&main] { miJInstrumClick(main); });
}

} // namespace risks
