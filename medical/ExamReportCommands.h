#pragma once

class QDialog;
class QString;

namespace risks {

class Workbench;

// For the command line: the card window for the employee of the selected
// tree node (fmPersParbNosac), or the planning window (fmPersParb), made
// ready as the program shows them; null for another name.
QDialog *prepareExamReportWindow(Workbench &main, const QString &windowName);

} // namespace risks
