#pragma once

namespace risks {

class TfmMain;
class TfmPask;
class TfmVideNovert;
class TfmVideNovertIzv;

// "Vides novērtējums" (miVideNovert / poVideNovert) and the help menu: the
// help page and the nine explanation pictures.
void connectVideNovertCommands(TfmMain &main);

void miVideNovertClick(TfmMain &main);
void miHelpClick();

// The windows, created on first use as children of the main window and kept.
TfmVideNovert &videNovertWindow(TfmMain &main);
TfmVideNovertIzv &videNovertIzvWindow(TfmMain &main);
TfmPask &paskWindow(TfmMain &main);

} // namespace risks
