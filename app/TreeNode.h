#pragma once

#include "app/WorkplaceTree.h"

#include <QTreeWidgetItem>

namespace risks {

// A node of the workplace tree with its record and the kind of its icon.
class TreeNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    TreeNode(const QString &text, const TTreeNodeData &record, NodeIcon icon);

    TTreeNodeData data;
    NodeIcon icon() const { return m_icon; }
    void setNodeIcon(NodeIcon icon);

private:
    NodeIcon m_icon = NodeIcon::None;
};

// The record of a node of the workplace tree; null for any other item.
TTreeNodeData *nodeData(QTreeWidgetItem *item);
// 0 for a top-level node, 1 below it, 2 below that.
int nodeLevel(const QTreeWidgetItem *item);
NodeIcon nodeIconOf(const QTreeWidgetItem *item);
bool hasPictureIcon(const QTreeWidgetItem *item);

// Shows a node's text in bold or normal weight.
void SetNodeBold(QTreeWidgetItem *item, bool bold);

} // namespace risks
