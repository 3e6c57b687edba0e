#pragma once

namespace risks {

class TfmMain;
class TfmAmats;

// "Amati" (miAmati): shows the positions, then re-runs the unit selection so
// the tree shows changed position names.
void connectPersonnelCommands(TfmMain &main);

void miAmatiClick(TfmMain &main);

// The windows of the run, created on first use and kept.
TfmAmats &fmAmats(TfmMain &main);

} // namespace risks
