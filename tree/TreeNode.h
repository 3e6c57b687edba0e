#pragma once

#include "tree/WorkplaceTree.h"

#include <QIcon>
#include <QTreeWidgetItem>

#include <memory>

namespace risks {

// The icon of a node kind; every node of a kind shares it.
QIcon nodeIcon(NodeIcon kind);

// The rows a built tree shows and the language of its texts, shared by the
// tree's nodes until each has made its text.
struct TreeTexts
{
    UnitTreeRows rows;
    bool english = false;
};

// A node of the workplace tree with its record and the kind of its icon.
class TreeNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    TreeNode(const QString &text, const TTreeNodeData &record, NodeIcon icon);
    // A node of a built tree. Its text is made from its row the first time
    // anything asks for it, so a large unit is built without making the
    // texts of nodes nobody has opened.
    TreeNode(std::shared_ptr<const TreeTexts> texts, const TreeNodeSource &source);

    TTreeNodeData record;
    NodeIcon icon() const { return m_icon; }
    void setNodeIcon(NodeIcon icon);

    // The text and the icon of column 0 are the node's own; everything else
    // is kept as in any item.
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    const QString &text0() const;

    mutable QString m_text;
    mutable std::shared_ptr<const TreeTexts> m_texts; // let go once the text is made
    TreeNodeKind m_kind = TreeNodeKind::Environment;
    int m_row = 0;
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
