#pragma once

// "Riska kaitīgumi" (miJKait), "Riska IA līdzekļu grupas" (miJIALGrupa) and
// "Riska samazin.pasākumi" (miRSamPasak): the harmful factors, protective-
// equipment groups and reduction measures of the selected workplace risk
// factor, each through a check list. Each re-runs its grid query at the end,
// so the main window's grid shows the new state at once.

namespace risks {

class Workbench;
class TfmVRisksIAL;
class TfmVRisksKait;
class TfmVRisksPasak;

void connectRiskLinkCommands(Workbench &main);

void miJKaitClick(Workbench &main);
void miJIALGrupaClick(Workbench &main);
void miRSamPasakClick(Workbench &main);

// The windows of the run, created on first use and kept.
TfmVRisksKait &fmVRisksKait(Workbench &main);
TfmVRisksIAL &fmVRisksIAL(Workbench &main);
TfmVRisksPasak &fmVRisksPasak(Workbench &main);

} // namespace risks
