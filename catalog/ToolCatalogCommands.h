#pragma once

namespace risks {

class Workbench;
class TfmInstrumGrupa;
class TfmInstruments;

// "Instrumentu grupas" (miInstrGrupa) and "Instrumenti" (miInstruments): each
// shows its catalogue. The tree and its grids show no tool names, so the main
// window is left as it is afterwards.
void connectToolCatalogCommands(Workbench &main);

void miInstrGrupaClick(Workbench &main);
void miInstrumentsClick(Workbench &main);

// The windows of the run, created on first use and kept.
TfmInstrumGrupa &fmInstrumGrupa(Workbench &main);
TfmInstruments &fmInstruments(Workbench &main);

} // namespace risks
