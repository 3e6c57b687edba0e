#pragma once

namespace risks {

class TfmMain;
class TfmInstrumGrupa;
class TfmInstruments;

// "Instrumentu grupas" (miInstrGrupa) and "Instrumenti" (miInstruments): each
// shows its catalogue. The tree and its grids show no tool names, so the main
// window is left as it is afterwards.
void connectToolCatalogCommands(TfmMain &main);

void miInstrGrupaClick(TfmMain &main);
void miInstrumentsClick(TfmMain &main);

// The windows of the run, created on first use and kept.
TfmInstrumGrupa &fmInstrumGrupa(TfmMain &main);
TfmInstruments &fmInstruments(TfmMain &main);

} // namespace risks
