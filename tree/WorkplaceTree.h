#pragma once

// The workplace tree of one structural unit as plain data: the rows read from
// the database, the node texts, and the nodes in the order the tree shows
// them. No widgets here, so building can be tested and measured alone.

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <vector>

namespace risks {

class Connection;

// The record every node of the tree carries; 0 where a member does not apply.
struct TTreeNodeData
{
    qint32 StrVienID = 0;
    qint32 VideID = 0;
    qint32 VietaID = 0;
    qint32 PersonalsID = 0;
    qint32 RisksID = 0;
    qint32 VPersonalsID = 0;
    qint32 VRisksID = 0;

    bool operator==(const TTreeNodeData &) const = default;
};

// Tree levels: 0 environment, 1 workplace, 2 employee or risk.
enum TreeLevel { EnvironmentLevel = 0, WorkplaceLevel = 1, ItemLevel = 2 };

// A level-2 node is a risk node exactly when it names a catalogue risk.
inline bool isRiskNode(int level, const TTreeNodeData &d)
{
    return level == ItemLevel && d.RisksID >= 1;
}
inline bool isEmployeeNode(int level, const TTreeNodeData &d)
{
    return level == ItemLevel && d.RisksID < 1;
}

// The small picture left of a node's text.
enum class NodeIcon { None, Picture, Employee, Risk, NewItem };

// Prefix of a risk that has not been assessed: nine characters.
inline QString unassessedRiskPrefix()
{
    return QStringLiteral(" ----    ");
}

// "Name - 3 vietas": the workplace count with its ending (11 takes the
// plural here). An empty count is written as nothing and counts as 0.
QString workplaceNodeText(const QString &vieta, const QVariant &skaits);
// Surname and first name, employee number, position with profession code.
QString employeeNodeText(const QVariant &uzvards, const QVariant &vards, const QVariant &numurs,
                         const QVariant &amatsID, const QVariant &amats, const QVariant &amatsKods);
// Nine characters of assessment (or the unassessed prefix), then the risk name.
QString riskNodeText(const QVariant &novertejums, const QVariant &risks);
// The risk's name back from a risk node's text.
QString riskNameFromNodeText(const QString &text);

// What the tree of one unit is built from.
struct TreeEnvironmentRow
{
    int VideID = 0;
    QString Vide;
    bool hasPicture = false;
};
struct TreeWorkplaceRow
{
    int VietaID = 0;
    int VideID = 0;
    QString Vieta;
    QVariant Skaits;
    bool hasPicture = false;
};
struct TreePlacementRow
{
    int VPersonalsID = 0;
    int VietaID = 0;
    int PersonalsID = 0;
    QVariant Numurs, Uzvards, Vards, AmatsID, AmatsKods, Amats;
};
struct TreeRiskRow
{
    int VRisksID = 0;
    int VietaID = 0;
    int RisksID = 0;
    QVariant Novertejums;
    QVariant Risks;
    QVariant Faktors; // the risk's factor group, for the order
};

// Rows of one unit in the order the tree shows them: environments by name,
// workplaces by key, placements by surname, risks by factor group and risk
// name. Rows of different parents may be interleaved.
struct UnitTreeRows
{
    int StrVienID = 0;
    std::vector<TreeEnvironmentRow> environments;
    std::vector<TreeWorkplaceRow> workplaces;
    std::vector<TreePlacementRow> placements;
    std::vector<TreeRiskRow> risks;
};

// The parts of a unit a refresh reads, besides its environments: the
// workplaces of some environments and the employees and risks of some
// workplaces, those the tree shows open.
struct TreeReadScope
{
    QList<int> environments; // whose workplaces are read
    QList<int> workplaces;   // whose employees and risks are read
};

// Reads a unit with a fixed number of statements (at most six), however many
// workplaces it has. Placements and risks are read only when asked for. With
// a scope, only its parts are read below the environments (a scope too long
// to name in a statement reads the unit's rows of that level whole).
UnitTreeRows readUnitTree(const Connection &connection, int strVienID, bool withPersonnel, bool withRisks,
                          const TreeReadScope *scope = nullptr);

// The row a node shows: its kind, and its place among the rows of that kind.
enum class TreeNodeKind : quint8 { Environment, Workplace, Employee, Risk };

// One node of the tree before its text is made, in pre-order (a node's
// children follow it).
struct TreeNodeSource
{
    TreeNodeKind kind = TreeNodeKind::Environment;
    int row = 0;
    NodeIcon icon = NodeIcon::None;
    TTreeNodeData data;

    int level() const
    {
        return kind == TreeNodeKind::Environment ? EnvironmentLevel
            : kind == TreeNodeKind::Workplace   ? WorkplaceLevel
                                                : ItemLevel;
    }
};

// The nodes of the tree, in the order shown: each environment, then each of
// its workplaces followed by its employees and then its risks. Texts are left
// out, so that a view can make them only for the nodes it shows.
std::vector<TreeNodeSource> treeNodeSources(const UnitTreeRows &rows, bool withPersonnel, bool withRisks);

// The text of a node of that kind for that row, in English or Latvian.
QString treeNodeText(const UnitTreeRows &rows, TreeNodeKind kind, int row, bool english);

// One node of the tree with its text, in pre-order.
struct TreeNodeSpec
{
    int level = 0;
    QString text;
    NodeIcon icon = NodeIcon::None;
    TTreeNodeData data;
};

// The nodes with their texts in the interface language.
std::vector<TreeNodeSpec> buildTreeNodes(const UnitTreeRows &rows, bool withPersonnel, bool withRisks);

} // namespace risks
