#pragma once

// Attaching, showing, deleting and printing the picture of the selected
// node's environment or workplace.

namespace risks {

class Workbench;

void connectPictureCommands(Workbench &main);

} // namespace risks
