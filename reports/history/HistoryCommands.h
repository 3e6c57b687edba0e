#pragma once

// The change history: "Izmaiņu vēsture" in the "Darbības" menu (miIzmainas,
// the whole organisation) and in the tree's pop-up menu (poIzmainas, the
// selected environment, workplace, risk or employee and what is under it).

class QDialog;
class QString;

namespace risks {

class Workbench;
class TfmIzmainas;

void connectHistoryCommands(Workbench &main);

// The window of the run, made on first use and kept.
TfmIzmainas &fmIzmainas(Workbench &main);
// Opens it for the selected node (true) or the whole organisation.
void showHistory(Workbench &main, bool forNode);
// The window made ready for the command line: the node chosen there, else
// the unit, else the whole organisation. Null for another window's name.
QDialog *prepareHistoryWindow(Workbench &main, const QString &windowName);

} // namespace risks
