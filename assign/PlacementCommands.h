#pragma once

// "Darbinieki darba vietā" (miJPersona): the employees placed at the selected
// workplace, edited as one check list of every employee.

class QTreeWidgetItem;

namespace risks {

struct TTreeNodeData;
class Workbench;
class TfmVPers;
class TfmVietaPers;

void connectPlacementCommands(Workbench &main);

void miJPersonaClick(Workbench &main);

// The windows of the run, created on first use and kept. The employee picker
// also replaces the employee of an existing placement.
TfmVPers &fmVPers(Workbench &main);
TfmVietaPers &fmVietaPers(Workbench &main);

// The edit and delete commands on an employee node: another employee in the
// placement, or the placement removed with its instructions and tools.
void changeEmployee(Workbench &main, QTreeWidgetItem *node, TTreeNodeData &R);
void deleteEmployeeNode(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R);

} // namespace risks
