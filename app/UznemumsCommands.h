#pragma once

namespace risks {

class TfmMain;
class TfmUznemums;

// "Organizācija" (miOrganizacija): edits the organisation record; a new
// method shows in the status bar, and a changed one rebuilds the tree, whose
// risks have lost their assessments.
void connectUznemumsCommands(TfmMain &main);

void miOrganizacijaClick(TfmMain &main);

// The window of the run, created on first use and kept.
TfmUznemums &fmUznemums(TfmMain &main);

} // namespace risks
