#pragma once

namespace risks {

class Workbench;
class TfmIALidzGrupa;
class TfmInstrukcija;
class TfmKaitigums;

// "Kaitigums" (miKaitigums), "Instrukcijas" (miInstrukcija) and
// "Indiv.aizs.līdzekļu grupas" (miIALidzGrupa): each shows its catalogue and
// afterwards re-runs the unit choice, so the tree and the detail grids show
// the changed texts.
void connectDocCatalogCommands(Workbench &main);

void miKaitigumsClick(Workbench &main);
void miInstrukcijaClick(Workbench &main);
void miIALidzGrupaClick(Workbench &main);

// The windows of the run, created on first use and kept.
TfmKaitigums &fmKaitigums(Workbench &main);
TfmInstrukcija &fmInstrukcija(Workbench &main);
TfmIALidzGrupa &fmIALidzGrupa(Workbench &main);

} // namespace risks
