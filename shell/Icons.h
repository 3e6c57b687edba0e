#pragma once

// The program's small pictures, drawn in code so they stay sharp and need
// no image files.

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace risks {

// The small pictures of the tree's nodes and of the lists that show the same
// things: a magnifier, two people, a diamond, a dot (16 by 16 but the
// magnifier, which takes its size).
QPixmap magnifier(int size, const QColor &glass);
QPixmap twoPeople();
QPixmap diamond(const QColor &c);
QPixmap dot(const QColor &c);

enum class ToolIcon { Print, Find, TreeClose, TreeOpen, TreeCloseAll, TreeOpenAll, ZoomIn, ZoomOut, PageWidth, WholePage };
QIcon toolIcon(ToolIcon kind);

// The mark of a grid row with an attached document, and the blank of the
// same size for rows without one (or without a picture).
QPixmap documentMark();
QPixmap blankMark();
// The mark of an equipment item with a picture: a magnifier, as large as the
// blank.
QPixmap pictureMark();

// The program's emblem: window icon, splash and About pictures.
QPixmap emblem(int size);

} // namespace risks
