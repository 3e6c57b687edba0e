#pragma once

class QString;

namespace risks {

class TfmMain;
class TfmIALidz;
class TfmIALidzPers;

// "Indiv.aizs.līdzekļi" (miIALidz): the equipment stock; afterwards the unit
// selection is run again. "Darbinieka indiv.aizs.līdz." (miJIALidz and its
// pop-up twin poJIALidz): the equipment of the selected employee node.
void connectEquipmentCommands(TfmMain &main);

void miIALidzClick(TfmMain &main);
void miJIALidzClick(TfmMain &main);

// The equipment of one employee, from any window that shows employees.
void showEmployeeEquipment(TfmMain &main, const QString &heading, int personalsID);

// The windows of the run, created on first use and kept.
TfmIALidz &fmIALidz(TfmMain &main);
TfmIALidzPers &fmIALidzPers(TfmMain &main);

} // namespace risks
