#pragma once

// The medical examination command of the main menu.

namespace risks {

class TfmMain;
class TfmPersParb;

void connectMedicalCommands(TfmMain &main);
// The planning window given the main window's units and its chosen unit, as
// the command shows it.
TfmPersParb &preparePersParb(TfmMain &main);

} // namespace risks
