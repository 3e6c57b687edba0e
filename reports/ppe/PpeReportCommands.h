#pragma once

class QDialog;
class QString;

namespace risks {

class TfmMain;

// The protective-equipment reports of the main window's print menu.
void connectPpeReportCommands(TfmMain &main);
// fmDrPersIAlidz, fmDrInvIAlidz or fmDrNovecIAlidz made ready as its menu
// command shows it; null for another name.
QDialog *preparePpeSelectionWindow(TfmMain &main, const QString &windowName);

} // namespace risks
