#pragma once

class QDialog;
class QString;

namespace risks {

class Workbench;
class TfmDrVieta;
struct DrVietaMainState;

// Connects the report commands of the main window (miDrRisksVieta and its
// twins, tbPrint triggers it; miDrRisksPers and its twin;
// miDrRisksVietaZurnals) to their selection windows.
void connectReportCommands(Workbench &main);

// The selection window of the workplace risk assessment, made on first use
// and kept for the run.
TfmDrVieta &drVietaWindow(Workbench &main);
// The selection window of that object name made ready as its menu command
// shows it (for the command line, which then sets it and presses its
// preview button); null for an unknown name.
QDialog *prepareSelectionWindow(Workbench &main, const QString &windowName);

// What the window takes from the main window now.
DrVietaMainState drVietaMainState(const Workbench &main);

} // namespace risks
