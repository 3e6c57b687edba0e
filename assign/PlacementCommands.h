#pragma once

// "Darbinieki darba vietā" (miJPersona): the employees placed at the selected
// workplace, edited as one check list of every employee.

namespace risks {

class TfmMain;
class TfmVPers;
class TfmVietaPers;

void connectPlacementCommands(TfmMain &main);

void miJPersonaClick(TfmMain &main);

// The windows of the run, created on first use and kept. The employee picker
// also replaces the employee of an existing placement.
TfmVPers &fmVPers(TfmMain &main);
TfmVietaPers &fmVietaPers(TfmMain &main);

} // namespace risks
