#pragma once

namespace risks {

class Workbench;
class TfmNovertBase;

// "Riska novērtējums" (miNovertejums) and a double click or Enter on a risk
// node: assesses the selected workplace risk on the organisation's matrix.
void connectAssessmentCommands(Workbench &main);

void miNovertejumsClick(Workbench &main);

// The matrix window of a method (1 to 3), created on first use and kept;
// null for any other method.
TfmNovertBase *novertWindow(Workbench &main, int method);

} // namespace risks
