#pragma once

// The find commands of the main menu, the find button's menu and its plain click.

namespace risks {

class TfmMain;

void connectSearchCommands(TfmMain &main);

} // namespace risks
