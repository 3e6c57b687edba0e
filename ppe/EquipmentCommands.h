#pragma once

class QString;

namespace risks {

class Workbench;
class TfmIALidz;
class TfmIALidzPers;

// "Indiv.aizs.līdzekļi" (miIALidz): the equipment stock; afterwards the unit
// selection is run again. "Darbinieka indiv.aizs.līdz." (miJIALidz and its
// pop-up twin poJIALidz): the equipment of the selected employee node.
void connectEquipmentCommands(Workbench &main);

void miIALidzClick(Workbench &main);
void miJIALidzClick(Workbench &main);

// The equipment of one employee, from any window that shows employees.
void showEmployeeEquipment(Workbench &main, const QString &heading, int personalsID);

// The windows of the run, created on first use and kept.
TfmIALidz &fmIALidz(Workbench &main);
TfmIALidzPers &fmIALidzPers(Workbench &main);

} // namespace risks
