#pragma once

// Environments and workplaces from the workplace tree: "Jauna darba vide"
// (miJVide), "Jauna darba vieta" (miJVieta), "Kolektīvie pasākumi (videi)"
// (miPasakumi), and the edit and delete commands whose meaning follows the
// selected node (miLabot, miDzest). Each patches the tree in place.

namespace risks {

class TfmMain;
class TfmPasakumi;
class TfmVide;
class TfmVieta;

void connectStructureCommands(TfmMain &main);

void miJVideClick(TfmMain &main);
void miJVietaClick(TfmMain &main);
void miPasakumiClick(TfmMain &main);
void miLabotClick(TfmMain &main);
void miDzestClick(TfmMain &main);

// The windows of the run, created on first use and kept.
TfmVide &fmVide(TfmMain &main);
TfmVieta &fmVieta(TfmMain &main);
TfmPasakumi &fmPasakumi(TfmMain &main);

} // namespace risks
