/*
 * Workplace tree items that carry their own record and icon kind, with free helpers that read them
 * from any QTreeWidgetItem. The helpers check the item type, so foreign items yield null or
 * NodeIcon::None.
 */
#include "app/TreeNode.h"

#include "app/Icons.h"

namespace risks {

TreeNode::TreeNode(const QString &text, const TTreeNodeData &record, NodeIcon icon)
    : QTreeWidgetItem(Type), data(record)
{
    setText(0, text);
    setNodeIcon(icon);
}

void TreeNode::setNodeIcon(NodeIcon icon)
{
    m_icon = icon;
    setIcon(0, nodeIcon(icon));
}

TTreeNodeData *nodeData(QTreeWidgetItem *item)
{
    // The type check guards the static_cast below. The returned pointer refers into the item and
    // lives as long as the item does.
    if (!item || item->type() != TreeNode::Type)
        return nullptr;
    return &static_cast<TreeNode *>(item)->data;
}

int nodeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    // Counts ancestors: a child of a child of a top-level item gives 2, and null gives 0.
    for (const QTreeWidgetItem *p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

NodeIcon nodeIconOf(const QTreeWidgetItem *item)
{
    if (!item || item->type() != TreeNode::Type)
        return NodeIcon::None;
    return static_cast<const TreeNode *>(item)->icon();
}

bool hasPictureIcon(const QTreeWidgetItem *item)
{
    return nodeIconOf(item) == NodeIcon::Picture;
}

void SetNodeBold(QTreeWidgetItem *item, bool bold)
{
    if (!item)
        return;
    QFont f = item->font(0);
    f.setBold(bold);
    item->setFont(0, f);
}

} // namespace risks
