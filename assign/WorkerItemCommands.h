#pragma once

// "Darbinieka instrukcijas" (miJInstr) and "Darbinieka instrumenti"
// (miJInstrum). On an employee node: a check list of the whole catalogue for
// that one placement. On a workplace node: a window that gives chosen items
// to chosen workers of the workplace. Each re-runs its grid query at the end,
// so the main window's grid shows the new state at once.

namespace risks {

class Workbench;
class TfmInstrPers;
class TfmInstrumPers;
class TfmInstrVieta;
class TfmInstrumVieta;

void connectWorkerItemCommands(Workbench &main);

void miJInstrClick(Workbench &main);
void miJInstrumClick(Workbench &main);

// The single-placement lists.
void InstrPers(Workbench &main);
void InstrumPers(Workbench &main);

// The windows of the run, created on first use and kept.
TfmInstrPers &fmInstrPers(Workbench &main);
TfmInstrumPers &fmInstrumPers(Workbench &main);
TfmInstrVieta &fmInstrVieta(Workbench &main);
TfmInstrumVieta &fmInstrumVieta(Workbench &main);

} // namespace risks
