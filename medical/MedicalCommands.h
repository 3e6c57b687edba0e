#pragma once

// The medical examination command of the main menu.

namespace risks {

class Workbench;
class TfmPersParb;

void connectMedicalCommands(Workbench &main);
// The planning window given the main window's units and its chosen unit, as
// the command shows it.
TfmPersParb &preparePersParb(Workbench &main);

} // namespace risks
