#pragma once

// What the equipment windows share: the list of everybody holding an item,
// kept by the owner window (the main window) for the run, and the showing
// of an item's picture.

#include "shell/KeptWindow.h"

namespace risks {

class TfmIALidzIzsnVisi;

TfmIALidzIzsnVisi &fmIALidzIzsnVisi(QWidget &owner);

// The item's picture in the picture window of owner, at its own size with
// scrolling, captioned with the item's name, beside the calling window. An
// undecodable picture is reported.
void showEquipmentPicture(QWidget &owner, int ialidzID);

} // namespace risks
