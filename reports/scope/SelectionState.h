#pragma once

// What the selection windows of the per-item, environment, measures and
// workplace-list reports take from the main window each time they are shown.

#include "print/PrintContext.h"

#include <QList>
#include <QStringList>

namespace risks {

class Workbench;

struct SelectionMainState
{
    QStringList unitNames; // the items of cbStrVien
    QList<int> unitIDs;    // StrVienIDs, parallel to them
    int unitIndex = -1;    // the unit chosen there, -1 for none
    int nodeLevel = -1;    // the selected node of tvVide: 0..2, -1 when none
    QString environmentNodeText; // the text of that node's environment node
    PrintContext context;
};

SelectionMainState selectionMainState(const Workbench &main);

} // namespace risks
