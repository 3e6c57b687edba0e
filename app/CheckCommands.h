#pragma once

// The maintenance checks of the "Darbības" menu: the table-structure check
// (miTabParb, also run at start-up) and the data-integrity check (miDatiParb).
// Both write their report into the program folder and show it in fmTabParb.

#include <QString>

namespace risks {

class TfmMain;
class TfmTabParb;

void connectCheckCommands(TfmMain &main);

// "No_Show" (start-up) or "No_Menu" (menu). False when the structure does not
// match; the program must then end.
bool runStructureCheck(TfmMain &main, const QString &mode);
void miDatiParbClick(TfmMain &main);

// The results window, created on first use and kept.
TfmTabParb &fmTabParb(TfmMain &main);

} // namespace risks
