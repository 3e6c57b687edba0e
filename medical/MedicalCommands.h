#pragma once

// The medical examination command of the main menu.

namespace risks {

class TfmMain;

void connectMedicalCommands(TfmMain &main);

} // namespace risks
