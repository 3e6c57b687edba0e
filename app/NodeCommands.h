#pragma once

// The edit and delete commands whose meaning follows the selected node
// (miLabot, miDzest): an environment or workplace is the tree's, a risk node
// the workplace risk factors', an employee node the placements'. A double
// click or Enter on an employee node edits the employee's own record.

namespace risks {

class Workbench;

void connectNodeCommands(Workbench &main);

void miLabotClick(Workbench &main);
void miDzestClick(Workbench &main);

} // namespace risks
