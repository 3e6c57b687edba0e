#pragma once

namespace risks {

class TfmMain;
class TfmAmats;
class TfmPers;
class TfmPersonals;

// "Struktūrvienības un personāls" (miStrVienPers): shows the units and
// employees; afterwards the copy buffer is forgotten, the unit selector is
// filled again with no unit chosen, and the tree follows.
// "Personāls (vecais)" (miPersonals): the flat list of employees, then the
// unit selection is run again.
// "Amati" (miAmati): shows the positions, then re-runs the unit selection so
// the tree shows changed position names.
void connectPersonnelCommands(TfmMain &main);

void miAmatiClick(TfmMain &main);
void miStrVienPersClick(TfmMain &main);
void miPersonalsClick(TfmMain &main);

// The windows of the run, created on first use and kept.
TfmAmats &fmAmats(TfmMain &main);
TfmPers &fmPers(TfmMain &main);
TfmPersonals &fmPersonals(TfmMain &main);

} // namespace risks
