#pragma once

namespace risks {

class Workbench;
class TfmPask;
class TfmVideNovert;
class TfmVideNovertIzv;

// "Vides novērtējums" (miVideNovert / poVideNovert) and the help menu: the
// help page and the nine explanation pictures.
void connectVideNovertCommands(Workbench &main);

void miVideNovertClick(Workbench &main);
void miHelpClick();

// The windows, created on first use as children of the main window and kept.
TfmVideNovert &videNovertWindow(Workbench &main);
TfmVideNovertIzv &videNovertIzvWindow(Workbench &main);
TfmPask &paskWindow(Workbench &main);

} // namespace risks
