#include "ppe/EquipmentCommands.h"

#include "app/KeptWindow.h"
#include "app/Main.h"
#include "app/TreeNode.h"
#include "app/User.h"
#include "catalog/CatalogWindows.h"
#include "data/Dati.h"
#include "ppe/IALidzPersWindow.h"
#include "ppe/IALidzWindow.h"

#include <QTreeWidgetItem>

namespace risks {

TfmIALidz &fmIALidz(TfmMain &main)
{
    return catalogWindow<TfmIALidz>(main, "fmIALidz");
}

TfmIALidzPers &fmIALidzPers(TfmMain &main)
{
    return keptWindow<TfmIALidzPers>(main, QStringLiteral("fmIALidzPers"), *DM);
}

void miIALidzClick(TfmMain &main)
{
    user().runModal(&fmIALidz(main));
    main.cbStrVienChange();
}

void showEmployeeEquipment(TfmMain &main, const QString &heading, int personalsID)
{
    if (personalsID > 0)
        fmIALidzPers(main).showFor(heading, personalsID);
}

void miJIALidzClick(TfmMain &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *data = nodeData(node);
    if (!data || data->PersonalsID <= 0)
        return;
    showEmployeeEquipment(main, node->text(0), data->PersonalsID);
}

void connectEquipmentCommands(TfmMain &main)
{
    main.connectCommand(main.miIALidz, [&main] { miIALidzClick(main); });
    main.connectCommand(main.miJIALidz, [&main] { miJIALidzClick(main); });
}

} // namespace risks
