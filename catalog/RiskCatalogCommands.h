#pragma once

namespace risks {

class Workbench;
class TfmRisksPasak;

// "Riski un to samaz.pasākumi" (miPasak): shows the risk catalogue window,
// then re-runs the unit selection so the workplace tree shows changed names.
void connectRiskCatalogCommands(Workbench &main);

// The risk catalogue window of the run, created on first use and kept.
TfmRisksPasak &fmRisksPasak(Workbench &main);

} // namespace risks
