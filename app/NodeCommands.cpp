/*
 * Runs the edit and delete commands and the double click on the node selected in the Workbench.
 * Each command picks its handler by trying, in order: environment level, workplace level, risk
 * node, then any node whose PersonalsID is 1 or more. A node matching none of these is left alone.
 */
#include "app/NodeCommands.h"

#include "assign/PlacementCommands.h"
#include "assign/WorkplaceRiskCommands.h"
#include "catalog/PersonnelCommands.h"
#include "shell/User.h"
#include "tree/StructureCommands.h"
#include "tree/Workbench.h"

namespace risks {

// Does nothing when no node is selected or the node carries no data.
void miLabotClick(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    TTreeNodeData *R = nodeData(node);
    if (!R)
        return;
    // The order settles overlaps: a risk node whose PersonalsID is 1 or more is changed as a risk,
    // not as an employee.
    const int level = nodeLevel(node);
    if (level == EnvironmentLevel)
        editEnvironment(main, node, *R);
    else if (level == WorkplaceLevel)
        editWorkplace(main, node, *R);
    else if (isRiskNode(level, *R))
        changeRisk(main, node, *R);
    else if (R->PersonalsID >= 1)
        changeEmployee(main, node, *R);
}

void miDzestClick(Workbench &main)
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

void connectNodeCommands(Workbench &main)
{
    // The closures hold main by reference, so main must outlive these connections.
    main.connectCommand(main.miLabot, [&main] { miLabotClick(main); });
    main.connectCommand(main.miDzest, [&main] { miDzestClick(main); });
    // A double click (or Enter) on an employee node edits the employee's own
    // record; on a risk node the assessment command answers it.
    QObject::connect(&main, &Workbench::tvVideDblClick, &main, [&main] {
        QTreeWidgetItem *node = main.selectedNode();
        const TTreeNodeData *R = nodeData(node);
        if (R && isEmployeeNode(nodeLevel(node), *R))
            runCommand([&main] { editEmployeeRecord(main); });
    });
}

} // namespace risks
