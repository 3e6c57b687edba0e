// Following other users' changes in the workplace tree: what the tree shows
// open is read again and its nodes patched in place, so that the expanded
// nodes, the selection and the scroll position stay; a branch that is
// closed is read when it is opened.

#include "tree/Workbench.h"

#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTime>
#include <QTreeWidget>

#include <memory>

namespace risks {

namespace {

// A node's identity among its siblings: its kind and its row's key.
qint64 identityOf(TreeNodeKind kind, const TTreeNodeData &d)
{
    int key = 0;
    switch (kind) {
    case TreeNodeKind::Environment: key = d.VideID; break;
    case TreeNodeKind::Workplace: key = d.VietaID; break;
    case TreeNodeKind::Employee: key = d.VPersonalsID; break;
    case TreeNodeKind::Risk: key = d.VRisksID; break;
    }
    return (qint64(kind) << 32) | quint32(key);
}

qint64 identityOf(const QTreeWidgetItem *node)
{
    const TTreeNodeData *d = nodeData(const_cast<QTreeWidgetItem *>(node));
    if (!d)
        return -1;
    switch (nodeLevel(node)) {
    case EnvironmentLevel: return identityOf(TreeNodeKind::Environment, *d);
    case WorkplaceLevel: return identityOf(TreeNodeKind::Workplace, *d);
    default: return identityOf(isRiskNode(ItemLevel, *d) ? TreeNodeKind::Risk : TreeNodeKind::Employee, *d);
    }
}

// The identities from the top down to a node, to find it again after patching.
QList<qint64> pathOf(const QTreeWidgetItem *node)
{
    QList<qint64> path;
    for (; node; node = node->parent())
        path.prepend(identityOf(node));
    return path;
}

QTreeWidgetItem *childWithIdentity(QTreeWidget *tree, QTreeWidgetItem *parent, qint64 identity)
{
    const int n = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *c = parent ? parent->child(i) : tree->topLevelItem(i);
        if (identityOf(c) == identity)
            return c;
    }
    return nullptr;
}

// The deepest node of the path that is still there; depth tells how far it got.
QTreeWidgetItem *followPath(QTreeWidget *tree, const QList<qint64> &path, int *depth = nullptr)
{
    QTreeWidgetItem *node = nullptr;
    int d = 0;
    for (qint64 identity : path) {
        QTreeWidgetItem *next = childWithIdentity(tree, node, identity);
        if (!next)
            break;
        node = next;
        ++d;
    }
    if (depth)
        *depth = d;
    return node;
}

// Expanded flags of a subtree that is taken out and put back.
void saveExpanded(QTreeWidgetItem *node, QList<QTreeWidgetItem *> &expanded)
{
    if (node->isExpanded())
        expanded << node;
    for (int i = 0; i < node->childCount(); ++i)
        saveExpanded(node->child(i), expanded);
}

} // namespace

// Puts the children of parent (the top level when null) in the order and
// with the texts of the rows read, keeping every node that is still there.
// Returns the nodes made new, whose own children are not read yet.
QList<QTreeWidgetItem *> Workbench::syncChildren(QTreeWidgetItem *parent, const std::vector<TreeNodeSource> &wanted,
                                                 const std::shared_ptr<const TreeTexts> &texts)
{
    const auto count = [&] { return parent ? parent->childCount() : tvVide->topLevelItemCount(); };
    const auto at = [&](int i) { return parent ? parent->child(i) : tvVide->topLevelItem(i); };
    QHash<qint64, int> wantedPlace;
    wantedPlace.reserve(int(wanted.size()));
    for (int i = 0; i < int(wanted.size()); ++i)
        wantedPlace.insert(identityOf(wanted[i].kind, wanted[i].data), i);

    // Nodes whose rows are gone.
    QHash<qint64, QTreeWidgetItem *> kept;
    for (int i = count() - 1; i >= 0; --i) {
        QTreeWidgetItem *node = at(i);
        const qint64 identity = identityOf(node);
        if (!wantedPlace.contains(identity) || kept.contains(identity))
            delete node;
        else
            kept.insert(identity, node);
    }

    QList<QTreeWidgetItem *> made;
    for (int i = 0; i < int(wanted.size()); ++i) {
        const TreeNodeSource &source = wanted[i];
        const qint64 identity = identityOf(source.kind, source.data);
        QTreeWidgetItem *node = kept.value(identity);
        if (!node) {
            auto *fresh = new TreeNode(texts, source);
            if (source.kind != TreeNodeKind::Risk && source.kind != TreeNodeKind::Employee
                && (source.kind == TreeNodeKind::Environment || chPersonals->isChecked() || chRisks->isChecked()))
                fresh->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            if (parent)
                parent->insertChild(i, fresh);
            else
                tvVide->insertTopLevelItem(i, fresh);
            made << fresh;
            continue;
        }
        if (at(i) != node) {
            // Moved in the order (a name changed): taken out and put back
            // with its branches open as they were.
            QList<QTreeWidgetItem *> expanded;
            saveExpanded(node, expanded);
            const int from = parent ? parent->indexOfChild(node) : tvVide->indexOfTopLevelItem(node);
            if (parent) {
                parent->takeChild(from);
                parent->insertChild(i, node);
            } else {
                tvVide->takeTopLevelItem(from);
                tvVide->insertTopLevelItem(i, node);
            }
            for (QTreeWidgetItem *e : std::as_const(expanded))
                e->setExpanded(true);
        }
        const QString text = treeNodeText(texts->rows, source.kind, source.row, texts->english);
        if (node->text(0) != text)
            node->setText(0, text);
        if (nodeIconOf(node) != source.icon)
            setNodeIcon(node, source.icon);
        if (TTreeNodeData *record = nodeData(node); record && !(*record == source.data))
            *record = source.data;
    }
    return made;
}

void Workbench::markBranchRead(QTreeWidgetItem *node)
{
    if (const TTreeNodeData *d = nodeData(node)) {
        if (nodeLevel(node) == EnvironmentLevel)
            m_readVide.insert(d->VideID, m_treeGeneration);
        else
            m_readVieta.insert(d->VietaID, m_treeGeneration);
    }
    // Read and found empty: no promise of children any more.
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool Workbench::branchIsCurrent(QTreeWidgetItem *node) const
{
    const TTreeNodeData *d = nodeData(node);
    if (!d || m_builtGeneration == m_treeGeneration)
        return true;
    const QHash<int, int> &read = nodeLevel(node) == EnvironmentLevel ? m_readVide : m_readVieta;
    const int key = nodeLevel(node) == EnvironmentLevel ? d->VideID : d->VietaID;
    return read.value(key, m_builtGeneration) == m_treeGeneration;
}

void Workbench::patchTree(const TreeReadScope &scope, bool readEnvironments)
{
    const int unit = selectedStrVienID();
    const bool withPersonnel = chPersonals->isChecked();
    const bool withRisks = chRisks->isChecked();
    UnitTreeRows rows = readUnitTree(DM->ADOConnection1, unit, withPersonnel, withRisks, &scope);
    const std::vector<TreeNodeSource> sources = treeNodeSources(rows, withPersonnel, withRisks);
    const auto texts = std::make_shared<const TreeTexts>(TreeTexts{std::move(rows), isEnglish()});

    // The sources come in pre-order; each parent's children are gathered and
    // patched under their node. Parents outside the scope keep their children.
    const QSet<int> environmentsRead(scope.environments.cbegin(), scope.environments.cend());
    const QSet<int> workplacesRead(scope.workplaces.cbegin(), scope.workplaces.cend());
    std::vector<TreeNodeSource> top;
    QHash<int, std::vector<TreeNodeSource>> workplacesOf, itemsOf;
    for (const TreeNodeSource &n : sources) {
        switch (n.kind) {
        case TreeNodeKind::Environment: top.push_back(n); break;
        case TreeNodeKind::Workplace: workplacesOf[n.data.VideID].push_back(n); break;
        default: itemsOf[n.data.VietaID].push_back(n); break;
        }
    }
    if (readEnvironments)
        syncChildren(nullptr, top, texts);
    // Every workplace of the scope is under an environment of the scope.
    for (int e = 0; e < tvVide->topLevelItemCount(); ++e) {
        QTreeWidgetItem *environment = tvVide->topLevelItem(e);
        const int videID = nodeData(environment)->VideID;
        if (!environmentsRead.contains(videID))
            continue;
        syncChildren(environment, workplacesOf.value(videID), texts);
        markBranchRead(environment);
        for (int w = 0; w < environment->childCount(); ++w) {
            QTreeWidgetItem *workplace = environment->child(w);
            const int vietaID = nodeData(workplace)->VietaID;
            if (!workplacesRead.contains(vietaID))
                continue;
            syncChildren(workplace, itemsOf.value(vietaID), texts);
            markBranchRead(workplace);
        }
    }
}

void Workbench::refreshTree(const QString &note)
{
    const int unit = selectedStrVienID();
    if (!unit)
        return;
    QTreeWidgetItem *current = tvVide->currentItem();
    const QList<qint64> selected = pathOf(current);
    const QList<qint64> topShown = pathOf(tvVide->itemAt(0, 0));
    const int vertical = tvVide->verticalScrollBar()->value();
    const int horizontal = tvVide->horizontalScrollBar()->value();

    // What is shown: every environment, the workplaces of the open ones, the
    // employees and risks of the open workplaces. Closed branches wait.
    ++m_treeGeneration;
    TreeReadScope scope;
    for (int e = 0; e < tvVide->topLevelItemCount(); ++e) {
        QTreeWidgetItem *environment = tvVide->topLevelItem(e);
        if (!environment->isExpanded())
            continue;
        scope.environments << nodeData(environment)->VideID;
        for (int w = 0; w < environment->childCount(); ++w)
            if (QTreeWidgetItem *workplace = environment->child(w); workplace->isExpanded())
                scope.workplaces << nodeData(workplace)->VietaID;
    }
    {
        const QSignalBlocker quiet(tvVide);
        patchTree(scope, true);
    }

    QString status = note;
    int depth = 0;
    QTreeWidgetItem *found = followPath(tvVide, selected, &depth);
    if (current && depth < selected.size()) {
        // The selected node went: its nearest node above that is still
        // there is selected instead, and the user is told.
        status += tx(QStringLiteral(" Izvēlēto ierakstu cits lietotājs dzēsa; izvēlēts ieraksts virs tā."),
                     QStringLiteral(" Another user deleted the selected item; the item above it is selected."));
    }
    if (!found && tvVide->topLevelItemCount() > 0)
        found = tvVide->topLevelItem(0);
    if (tvVide->topLevelItemCount() == 0) {
        showTreeWithoutNodes(true);
    } else {
        {
            const QSignalBlocker quiet(tvVide);
            tvVide->setCurrentItem(found);
        }
        tvVideChange();
    }
    int topDepth = 0;
    QTreeWidgetItem *top = followPath(tvVide, topShown, &topDepth);
    if (top && topDepth == topShown.size())
        tvVide->scrollToItem(top, QAbstractItemView::PositionAtTop);
    else
        tvVide->verticalScrollBar()->setValue(vertical);
    tvVide->horizontalScrollBar()->setValue(horizontal);
    showRefreshNote(status);
}

void Workbench::readClosedBranches(QTreeWidgetItem *under)
{
    if (m_builtGeneration == m_treeGeneration || !selectedStrVienID())
        return;
    QList<QTreeWidgetItem *> environments;
    if (under)
        environments << environmentNodeOf(under);
    else
        for (int e = 0; e < tvVide->topLevelItemCount(); ++e)
            environments << tvVide->topLevelItem(e);
    // Twice at most: the workplaces an environment's reading brings in new
    // have their own rows to read.
    for (int pass = 0; pass < 2; ++pass) {
        TreeReadScope scope;
        for (QTreeWidgetItem *environment : std::as_const(environments)) {
            const bool environmentCurrent = branchIsCurrent(environment);
            bool any = !environmentCurrent;
            for (int w = 0; w < environment->childCount(); ++w) {
                QTreeWidgetItem *workplace = environment->child(w);
                if (under && nodeLevel(under) == WorkplaceLevel && workplace != under)
                    continue;
                if (!branchIsCurrent(workplace)) {
                    scope.workplaces << nodeData(workplace)->VietaID;
                    any = true;
                }
            }
            if (any)
                scope.environments << nodeData(environment)->VideID;
        }
        if (scope.environments.isEmpty())
            return;
        const QSignalBlocker quiet(tvVide);
        patchTree(scope, false);
    }
}

void Workbench::nodeExpanded(QTreeWidgetItem *node)
{
    if (branchIsCurrent(node))
        return;
    runCommand([&] {
        TreeReadScope scope;
        scope.environments << nodeData(node)->VideID;
        if (nodeLevel(node) == WorkplaceLevel)
            scope.workplaces << nodeData(node)->VietaID;
        const QSignalBlocker quiet(tvVide);
        patchTree(scope, false);
    });
}

void Workbench::refreshUnitList(QString &status)
{
    const int unit = selectedStrVienID();
    const QString name = cbStrVien->currentText();
    RefreshStrVienList();
    if (!unit)
        return;
    const int i = int(StrVienIDs.indexOf(QString::number(unit)));
    if (i >= 0) {
        const QSignalBlocker quiet(cbStrVien);
        cbStrVien->setCurrentIndex(i);
        lbStrVien->setText(cbStrVien->currentText());
        return;
    }
    // The unit itself went: nothing of it is shown any more.
    status += tx(QStringLiteral(" Struktūrvienību \"%1\" cits lietotājs dzēsa."),
                 QStringLiteral(" Another user deleted the structural unit \"%1\"."))
                  .arg(name);
    cbStrVienChange();
}

void Workbench::followChange(const ChangeSet &change)
{
    runCommand([&] {
        QString status = tx(QStringLiteral("Dati atjaunoti: %1 (%2)."), QStringLiteral("Data refreshed: %1 (%2)."))
                             .arg(change.describe(), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        if (change.touches(QStringLiteral("StrVien")))
            refreshUnitList(status);
        if (!selectedStrVienID()) {
            showRefreshNote(status);
            return;
        }
        static const QStringList treeTables{QStringLiteral("Vide"),       QStringLiteral("Vieta"),
                                            QStringLiteral("VPersonals"), QStringLiteral("Personals"),
                                            QStringLiteral("Amats"),      QStringLiteral("VRisks"),
                                            QStringLiteral("Risks"),      QStringLiteral("Faktors")};
        if (change.touchesAny(treeTables)) {
            refreshTree(status);
            return;
        }
        // Only what the panel and the grids show: the selection is read again.
        tvVideChange();
        showRefreshNote(status);
    });
}

void Workbench::showRefreshNote(const QString &note)
{
    if (!stAtjaunots)
        return;
    stAtjaunots->setText(note.trimmed());
    stAtjaunots->setToolTip(note.trimmed());
    stAtjaunots->show();
}

} // namespace risks
