#pragma once

// The find commands of the main menu, the find button's menu and its plain click.

namespace risks {

class Workbench;

void connectSearchCommands(Workbench &main);

} // namespace risks
