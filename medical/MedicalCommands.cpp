/*
 * Connects the main menu's medical examination item to the planning window. Before runModal shows
 * the window, preparePersParb fills it with the main window's unit names, their keys and the
 * currently chosen unit.
 */
#include "medical/MedicalCommands.h"

#include "tree/Workbench.h"
#include "shell/User.h"
#include "medical/MedicalWindows.h"
#include "medical/PersParb.h"

#include <QComboBox>

namespace risks {

TfmPersParb &preparePersParb(Workbench &main)
{
    TfmPersParb &window = fmPersParb(main);
    QStringList names;
    QList<int> keys;
    // Both limits are checked, so if the combo box and the key list differ in length, only the
    // items present in both are paired.
    for (int i = 0; i < main.cbStrVien->count() && i < main.StrVienIDs.size(); ++i) {
        names << main.cbStrVien->itemText(i);
        keys << main.StrVienIDs.at(i).toInt();
    }
    window.setUnits(names, keys, main.selectedStrVienID());
    return window;
}

void miPersParbClick(Workbench &main)
{
    user().runModal(&preparePersParb(main));
}

void connectMedicalCommands(Workbench &main)
{
    main.connectCommand(main.miPersParb, [&main] { miPersParbClick(main); });
}

} // namespace risks
