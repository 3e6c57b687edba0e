#pragma once

namespace risks {

class Workbench;
class TfmAmats;
class TfmPers;
class TfmPersonals;

// "Struktūrvienības un personāls" (miStrVienPers): shows the units and
// employees; afterwards the copy buffer is forgotten, the unit selector is
// filled again with no unit chosen, and the tree follows.
// "Personāls (vecais)" (miPersonals): the flat list of employees, then the
// unit selection is run again.
// "Amati" (miAmati): shows the positions, then re-runs the unit selection so
// the tree shows changed position names.
void connectPersonnelCommands(Workbench &main);

void miAmatiClick(Workbench &main);
void miStrVienPersClick(Workbench &main);
void miPersonalsClick(Workbench &main);

// The windows of the run, created on first use and kept.
TfmAmats &fmAmats(Workbench &main);
TfmPers &fmPers(Workbench &main);
TfmPersonals &fmPersonals(Workbench &main);

// A double click or Enter on an employee node: the employee's own record.
void editEmployeeRecord(Workbench &main);

} // namespace risks
