#pragma once

class QDialog;
class QString;

namespace risks {

class TfmMain;

// The commands of the risk-related parameters, work-environment,
// collective-measures and workplace-list reports (main menu and their pop-up
// twins), and the environment assessment window's print button.
void connectScopeReportCommands(TfmMain &main);

// The selection window of that object name made ready as its command shows
// it; null when it is not one of these reports' windows.
QDialog *prepareScopeSelectionWindow(TfmMain &main, const QString &windowName);

} // namespace risks
