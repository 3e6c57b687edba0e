#pragma once

// The program's small pictures, drawn in code so they stay sharp and need
// no image files.

#include "app/WorkplaceTree.h"

#include <QIcon>
#include <QPixmap>

namespace risks {

QIcon nodeIcon(NodeIcon kind);

enum class ToolIcon { Print, Find, TreeClose, TreeOpen, TreeCloseAll, TreeOpenAll };
QIcon toolIcon(ToolIcon kind);

// The mark of a grid row with an attached document, and the blank of the
// same size for rows without one.
QPixmap documentMark();
QPixmap blankMark();

// The program's emblem: window icon, splash and About pictures.
QPixmap emblem(int size);

} // namespace risks
