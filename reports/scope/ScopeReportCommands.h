#pragma once

class QDialog;
class QString;

namespace risks {

class Workbench;

// The commands of the risk-related parameters, work-environment,
// collective-measures and workplace-list reports (main menu and their pop-up
// twins), and the environment assessment window's print button.
void connectScopeReportCommands(Workbench &main);

// The selection window of that object name made ready as its command shows
// it; null when it is not one of these reports' windows.
QDialog *prepareScopeSelectionWindow(Workbench &main, const QString &windowName);

} // namespace risks
