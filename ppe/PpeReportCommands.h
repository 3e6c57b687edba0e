#pragma once

class QDialog;
class QString;

namespace risks {

class Workbench;

// The protective-equipment reports of the main window's print menu.
void connectPpeReportCommands(Workbench &main);
// fmDrPersIAlidz, fmDrInvIAlidz or fmDrNovecIAlidz made ready as its menu
// command shows it; null for another name.
QDialog *preparePpeSelectionWindow(Workbench &main, const QString &windowName);

} // namespace risks
