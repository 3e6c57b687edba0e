#pragma once

namespace risks {

class Workbench;
class TfmUznemums;

// "Organizācija" (miOrganizacija): edits the organisation record; a new
// method shows in the status bar, and a changed one rebuilds the tree, whose
// risks have lost their assessments.
void connectUznemumsCommands(Workbench &main);

void miOrganizacijaClick(Workbench &main);

// The first start: when the database holds no organisation record, opens
// the organisation window with a line on what to fill in first. True when
// it was opened.
bool guideFirstStart(Workbench &main);

// The window of the run, created on first use and kept.
TfmUznemums &fmUznemums(Workbench &main);

} // namespace risks
