#pragma once

// Which edit commands the selected tree node allows, as a table of menu-item
// names, so it can be checked without a window.

#include "tree/WorkplaceTree.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace risks {

// What the copy commands put aside for paste.
struct TCopyBuf
{
    qint32 CopyVietaID = 0;
    qint32 CopyVRisksID = 0;
    qint32 CopyRisksID = 0;
    qint32 CopyRisksVietaID = 0;
    qint32 PasteVietaID = 0;
};

struct TreeSelection
{
    bool empty = true; // the tree has no nodes
    int level = 0;
    TTreeNodeData data;
    bool environmentHasPicture = false; // the node's environment node carries the picture icon
    bool workplaceHasPicture = false;   // the node's workplace node carries it (levels 1 and 2)
};

struct TreeCommandStates
{
    QHash<QString, bool> enabled;      // every tree command, by its menu-item name
    QHash<QString, bool> popupVisible; // pop-up items whose visibility follows the node
    QString labotCaption;              // empty: leave the caption as it is
    QString dzestCaption;
};

// Every menu item that needs a tree node, picture submenus and their items
// included.
const QStringList &treeCommandNames();
// The pop-up twin of a menu item: "miJVide" -> "poJVide".
QString popupTwinName(const QString &menuItemName);

// The commands for a selection; captions in the interface language.
TreeCommandStates treeCommandStates(const TreeSelection &selection, const TCopyBuf &copyBuf);

} // namespace risks
