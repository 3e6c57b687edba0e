/*
 * Runs the protective-equipment windows from the main window's commands and from windows that list
 * employees. The equipment stock runs modally, after which the main window reruns its unit change.
 * The per-employee window is shown only for a positive employee key, whether that key comes from a
 * caller or from the selected tree node.
 */
#include "ppe/EquipmentCommands.h"

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "tree/TreeNode.h"
#include "shell/User.h"
#include "catalog/CatalogWindows.h"
#include "data/Dati.h"
#include "ppe/IALidzPersWindow.h"
#include "ppe/IALidzWindow.h"

#include <QTreeWidgetItem>

namespace risks {

TfmIALidz &fmIALidz(Workbench &main)
{
    return catalogWindow<TfmIALidz>(main, "fmIALidz");
}

TfmIALidzPers &fmIALidzPers(Workbench &main)
{
    return keptWindow<TfmIALidzPers>(main, QStringLiteral("fmIALidzPers"), *DM);
}

void miIALidzClick(Workbench &main)
{
    user().runModal(&fmIALidz(main));
    main.cbStrVienChange();
}

void showEmployeeEquipment(Workbench &main, const QString &heading, int personalsID)
{
    if (personalsID > 0)
        fmIALidzPers(main).showFor(heading, personalsID);
}

void miJIALidzClick(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *data = nodeData(node);
    // A node without data, or whose PersonalsID is 0 or below, does nothing.
    if (!data || data->PersonalsID <= 0)
        return;
    showEmployeeEquipment(main, node->text(0), data->PersonalsID);
}

void connectEquipmentCommands(Workbench &main)
{
    // The lambdas hold main by reference, so main has to outlive these connections.
    main.connectCommand(main.miIALidz, [&main] { miIALidzClick(main); });
    main.connectCommand(main.miJIALidz, [&main] { miJIALidzClick(main); });
}

} // namespace risks
