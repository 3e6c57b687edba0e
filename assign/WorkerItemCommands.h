#pragma once

// "Darbinieka instrukcijas" (miJInstr) and "Darbinieka instrumenti"
// (miJInstrum). On an employee node: a check list of the whole catalogue for
// that one placement. On a workplace node: a window that gives chosen items
// to chosen workers of the workplace. Each re-runs its grid query at the end,
// so the main window's grid shows the new state at once.

namespace risks {

class TfmMain;
class TfmInstrPers;
class TfmInstrumPers;
class TfmInstrVieta;
class TfmInstrumVieta;

void connectWorkerItemCommands(TfmMain &main);

void miJInstrClick(TfmMain &main);
void miJInstrumClick(TfmMain &main);

// The single-placement lists.
void InstrPers(TfmMain &main);
void InstrumPers(TfmMain &main);

// The windows of the run, created on first use and kept.
TfmInstrPers &fmInstrPers(TfmMain &main);
TfmInstrumPers &fmInstrumPers(TfmMain &main);
TfmInstrVieta &fmInstrVieta(TfmMain &main);
TfmInstrumVieta &fmInstrumVieta(TfmMain &main);

} // namespace risks
