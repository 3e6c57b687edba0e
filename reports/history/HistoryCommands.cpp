/*
 * Connects the change history commands to the workbench and prepares the history window. Both menu
 * commands go through showHistory. showHistory fetches the kept window and lets scopesFor build
 * the scopes from the workbench's selection. It then passes the scopes, the chosen index, the
 * method and the print context to TfmIzmainas::prepare before running the window modally.
 * prepareHistoryWindow does the same preparation by window name.
 */
#include "reports/history/HistoryCommands.h"

#include "data/Dati.h"
#include "data/Texts.h"
#include "reports/history/Izmainas.h"
#include "shell/KeptWindow.h"
#include "shell/User.h"
#include "tree/TreeNode.h"
#include "tree/Workbench.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

int levelOf(const QTreeWidgetItem *node)
{
    // Counts the ancestors, so a top-level item is level 0 and its child is level 1.
    int level = 0;
    for (const QTreeWidgetItem *up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

// The scopes a user can choose between: the whole organisation, the unit,
// and the selected node with its environment and workplace. Returns the
// index of the one to show first.
int scopesFor(Workbench &main, bool forNode, QList<HistoryScope> &scopes)
{
    using S = JournalFilter::Scope;
    // The list always starts with the whole organisation, so index 0 is valid whatever else is
    // added.
    scopes = {{S::Everything, 0, tx(u"Visa organizācija"_s, u"Whole organisation"_s)}};
    // The unit is added only when the selected unit id is positive.
    if (const int unit = main.selectedStrVienID(); unit > 0)
        scopes.append({S::Unit, unit, tx(u"Struktūrvienība «%1»"_s, u"Department «%1»"_s).arg(main.cbStrVien->currentText())});
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *data = node ? nodeData(node) : nullptr;
    if (!data)
        return forNode ? int(scopes.size()) - 1 : 0;
    const int level = levelOf(node);
    // Named as stored: the tree's texts carry counts and prefixes.
    const Connection &db = DM->ADOConnection1;
    const auto stored = [&db](const QString &sql, int key) { return db.scalar(sql, {key}).toString().trimmed(); };
    scopes.append({S::Environment, data->VideID,
                   tx(u"Darba vide «%1»"_s, u"Working area «%1»"_s)
                       .arg(stored(u"SELECT Vide FROM Vide WHERE VideID = ?"_s, data->VideID))});
    // The environment is added for any node with data; the workplace is added only at
    // WorkplaceLevel or deeper.
    if (level >= WorkplaceLevel)
        scopes.append({S::Workplace, data->VietaID,
                       tx(u"Darba vieta «%1»"_s, u"Working place «%1»"_s)
                           .arg(stored(u"SELECT Vieta FROM Vieta WHERE VietaID = ?"_s, data->VietaID))});
    if (isRiskNode(level, *data))
        scopes.append({S::Risk, data->VRisksID,
                       tx(u"Risks «%1»"_s, u"Risk «%1»"_s).arg(node->text(0).mid(9).trimmed())});
    else if (level == ItemLevel && data->PersonalsID > 0)
        scopes.append({S::Employee, data->PersonalsID,
                       tx(u"Darbinieks «%1»"_s, u"Employee «%1»"_s).arg(node->text(0).trimmed())});
    // A node request picks the last and narrowest scope added, and otherwise the whole
    // organisation.
    return forNode ? int(scopes.size()) - 1 : 0;
}

TfmIzmainas &prepared(Workbench &main, bool forNode)
{
    TfmIzmainas &window = fmIzmainas(main);
    QList<HistoryScope> scopes;
    const int chosen = scopesFor(main, forNode, scopes);
    window.prepare(scopes, chosen, main.NovertMetode, main.printContext());
    return window;
}

} // namespace

TfmIzmainas &fmIzmainas(Workbench &main)
{
    return keptWindow<TfmIzmainas>(main, u"fmIzmainas"_s, *DM);
}

void showHistory(Workbench &main, bool forNode)
{
    // A node command with no selected node opens nothing.
    if (forNode && !main.selectedNode())
        return;
    user().runModal(&prepared(main, forNode));
}

QDialog *prepareHistoryWindow(Workbench &main, const QString &windowName)
{
    // Only the fmIzmainas name is handled, and it is prepared as for a node.
    if (windowName != u"fmIzmainas"_s)
        return nullptr;
    return &prepared(main, true);
}

void connectHistoryCommands(Workbench &main)
{
    if (QAction *mi = main.action(u"miIzmainas"_s))
        main.connectCommand(mi, [&main] { showHistory(main, false); });
    if (QAction *po = main.action(u"poIzmainas"_s))
        main.connectCommand(po, [&main] { showHistory(main, true); });
}

} // namespace risks
