#pragma once

// Environments and workplaces from the workplace tree: "Jauna darba vide"
// (miJVide), "Jauna darba vieta" (miJVieta), "Kolektīvie pasākumi (videi)"
// (miPasakumi), and the edit and delete commands whose meaning follows the
// selected node (miLabot, miDzest). Each patches the tree in place.
// A double click or Enter on an employee node edits the employee's record.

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
// A double click or Enter on an employee node: the employee's own record.
void editEmployeeRecord(TfmMain &main);

// The windows of the run, created on first use and kept.
TfmVide &fmVide(TfmMain &main);
TfmVieta &fmVieta(TfmMain &main);
TfmPasakumi &fmPasakumi(TfmMain &main);

} // namespace risks
