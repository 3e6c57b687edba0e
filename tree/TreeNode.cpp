/*
 * Workplace-tree items that carry a TTreeNodeData record and an icon kind, and build their text
 * only when first asked. Nodes of one built tree share a TreeTexts; text0 makes the text from it
 * once and then lets the share go. data and setData take over column 0's text and icon and pass
 * every other column and role to QTreeWidgetItem. The free helpers check the item type before
 * casting, so any other item gives null or NodeIcon::None.
 */
#include "tree/TreeNode.h"

#include "shell/Icons.h"

namespace risks {

QIcon nodeIcon(NodeIcon kind)
{
    // Built once: every node of a kind shares the same icon.
    static const QIcon picture(magnifier(16, QColor(200, 230, 255)));
    static const QIcon employee(twoPeople());
    static const QIcon risk(diamond(QColor(220, 30, 30)));
    static const QIcon newItem(dot(QColor(0, 210, 220)));
    switch (kind) {
    case NodeIcon::Picture:
        return picture;
    case NodeIcon::Employee:
        return employee;
    case NodeIcon::Risk:
        return risk;
    case NodeIcon::NewItem:
        return newItem;
    // None falls through to an empty icon.
    case NodeIcon::None:
        break;
    }
    return {};
}

TreeNode::TreeNode(const QString &text, const TTreeNodeData &nodeRecord, NodeIcon icon)
    : QTreeWidgetItem(Type), record(nodeRecord), m_text(text), m_icon(icon)
{
}

TreeNode::TreeNode(std::shared_ptr<const TreeTexts> texts, const TreeNodeSource &source)
    : QTreeWidgetItem(Type), record(source.data), m_texts(std::move(texts)), m_kind(source.kind),
      m_row(source.row), m_icon(source.icon)
{
}

const QString &TreeNode::text0() const
{
    // Only the built-tree constructor sets m_texts, and it is reset here, so the text is made at
    // most once.
    if (m_texts) {
        m_text = treeNodeText(m_texts->rows, m_kind, m_row, m_texts->english);
        m_texts.reset();
    }
    return m_text;
}

QVariant TreeNode::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text0();
        case Qt::DecorationRole:
            return nodeIcon(m_icon);
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void TreeNode::setData(int column, int role, const QVariant &value)
{
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const QString text = value.toString();
        // Skipped only when the text is already made and equal; a pending text is replaced and the
        // shared rows dropped.
        if (!m_texts && text == m_text)
            return;
        m_texts.reset();
        m_text = text;
        emitDataChanged();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

void TreeNode::setNodeIcon(NodeIcon icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    emitDataChanged();
}

TTreeNodeData *nodeData(QTreeWidgetItem *item)
{
    // The type check makes the static_cast sound; a plain QTreeWidgetItem gives null.
    if (!item || item->type() != TreeNode::Type)
        return nullptr;
    return &static_cast<TreeNode *>(item)->record;
}

int nodeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    // Counts ancestors: an environment gives 0, a workplace 1, an item 2; null gives 0.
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
    // Changes only the weight, keeping the rest of column 0's font.
    QFont f = item->font(0);
    f.setBold(bold);
    item->setFont(0, f);
}

} // namespace risks
