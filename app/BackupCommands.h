#pragma once

// The data backup command of the main menu.

namespace risks {

class TfmMain;

void connectBackupCommands(TfmMain &main);

} // namespace risks
