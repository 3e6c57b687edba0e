#pragma once

// "Termiņi" in the "Darbības" menu (miTermini), the start-up question that
// offers it, and going from a deadline to where it is handled.

#include <QDate>

namespace risks {

class Workbench;
class TfmTermini;
struct Deadline;

void connectDeadlineCommands(Workbench &main);

// The window of the run, made on first use and kept.
TfmTermini &fmTermini(Workbench &main);
// Shows the deadlines of every unit, with the lead time of the settings,
// counted from the main window's printout date.
void miTerminiClick(Workbench &main);

// At start-up, unless the settings turn it off: when anything is overdue or
// falls due within the lead time, says how many and offers the window.
void remindOfDeadlines(Workbench &main, const QDate &today);

// Takes the user to where the duty is handled: an examination to the
// employee's node in the tree (true: the deadlines window closes), an issue
// to the employee's equipment, stock to the equipment catalogue.
bool handleDeadline(Workbench &main, const Deadline &deadline);

// Selects the node of the employee's first placement (the unit chosen and
// employees shown as needed); tells the user when the employee stands at no
// workplace. True when a node was selected.
bool goToEmployeeNode(Workbench &main, int personalsID);

} // namespace risks
