#include "catalog/PersonnelCommands.h"

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "catalog/CatalogWindows.h"
#include "catalog/AmatsWindow.h"
#include "catalog/PersWindow.h"
#include "catalog/PersonalsWindow.h"
#include "data/Dati.h"
#include "catalog/PersOne.h"
#include "tree/StructureEditing.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace risks {

TfmAmats &fmAmats(Workbench &main)
{
    return catalogWindow<TfmAmats>(main, "fmAmats");
}

void miAmatiClick(Workbench &main)
{
    user().runModal(&fmAmats(main));
    main.cbStrVienChange();
}

TfmPersonals &fmPersonals(Workbench &main)
{
    return catalogWindow<TfmPersonals>(main, "fmPersonals");
}

void miPersonalsClick(Workbench &main)
{
    user().runModal(&fmPersonals(main));
    main.cbStrVienChange();
}

TfmPers &fmPers(Workbench &main)
{
    return keptWindow<TfmPers>(main, QStringLiteral("fmPers"), *DM, main);
}

void miStrVienPersClick(Workbench &main)
{
    user().runModal(&fmPers(main));
    // The held workplace may belong to a unit that is gone; a copied risk
    // factor is kept while the program runs.
    main.CopyBuf.CopyVietaID = 0;
    main.StrVienIDs.clear();
    {
        const QSignalBlocker quiet(main.cbStrVien);
        main.cbStrVien->clear();
        Rows q = DM->ADOConnection1.exec(QStringLiteral("SELECT StrVienID, StrVien FROM StrVien"));
        while (q.next()) {
            main.cbStrVien->addItem(q.value(1).toString());
            main.StrVienIDs << q.value(0).toString();
        }
        main.cbStrVien->setCurrentIndex(-1);
    }
    main.cbStrVienChange();
}

void connectPersonnelCommands(Workbench &main)
{
    main.connectCommand(main.miStrVienPers, [&main] { miStrVienPersClick(main); });
    main.connectCommand(main.miPersonals, [&main] { miPersonalsClick(main); });
    main.connectCommand(main.miAmati, [&main] { miAmatiClick(main); });
}

void editEmployeeRecord(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *R = nodeData(node);
    if (!R || !isEmployeeNode(nodeLevel(node), *R) || R->PersonalsID < 1)
        return;
    const int personalsID = R->PersonalsID;
    TfmPersOne &dialog = *fmPers(main).fmPersOne;
    QStringList units;
    for (int i = 0; i < main.cbStrVien->count(); ++i)
        units << main.cbStrVien->itemText(i);
    dialog.setUnits(units, main.StrVienIDs);
    dialog.openRecord(personalsID);
    // The dialog stores the record itself when closed with OK.
    if (!acceptedModal(dialog))
        return;
    // The employee may stand at several workplaces: every node of theirs
    // shows the new record, with the number as a rebuild would show it.
    const QString text = employeeText(DM->ADOConnection1, personalsID);
    for (QTreeWidgetItemIterator it(main.tvVide); *it; ++it) {
        const TTreeNodeData *d = nodeData(*it);
        if (d && isEmployeeNode(nodeLevel(*it), *d) && d->PersonalsID == personalsID)
            main.setNodeText(*it, text);
    }
}

} // namespace risks
