#pragma once

namespace risks {

class TfmMain;
class TfmIALidzGrupa;
class TfmInstrukcija;
class TfmKaitigums;

// "Kaitigums" (miKaitigums), "Instrukcijas" (miInstrukcija) and
// "Indiv.aizs.līdzekļu grupas" (miIALidzGrupa): each shows its catalogue and
// afterwards re-runs the unit choice, so the tree and the detail grids show
// the changed texts.
void connectDocCatalogCommands(TfmMain &main);

void miKaitigumsClick(TfmMain &main);
void miInstrukcijaClick(TfmMain &main);
void miIALidzGrupaClick(TfmMain &main);

// The windows of the run, created on first use and kept.
TfmKaitigums &fmKaitigums(TfmMain &main);
TfmInstrukcija &fmInstrukcija(TfmMain &main);
TfmIALidzGrupa &fmIALidzGrupa(TfmMain &main);

} // namespace risks
