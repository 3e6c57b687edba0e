#pragma once

class QDialog;
class QString;

namespace risks {

class TfmMain;
class TfmDrVieta;
struct DrVietaMainState;

// Connects the report commands of the main window (miDrRisksVieta and its
// twins, tbPrint triggers it; miDrRisksPers and its twin;
// miDrRisksVietaZurnals) to their selection windows.
void connectReportCommands(TfmMain &main);

// The selection window of the workplace risk assessment, made on first use
// and kept for the run.
TfmDrVieta &drVietaWindow(TfmMain &main);
// The selection window of that object name made ready as its menu command
// shows it (for the command line, which then sets it and presses its
// preview button); null for an unknown name.
QDialog *prepareSelectionWindow(TfmMain &main, const QString &windowName);

// What the window takes from the main window now.
DrVietaMainState drVietaMainState(const TfmMain &main);

} // namespace risks
