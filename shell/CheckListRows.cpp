/*
 * Helpers for check lists over a catalogue. Each row stores its catalogue key and its linked state
 * from the time the list was built in item data roles. A row has changed when its tick differs
 * from that stored state. After the changes are stored, markPresent makes the stored state equal
 * to the tick again.
 */
#include "shell/CheckListRows.h"

#include <QHeaderView>

namespace risks::checklist {

QTreeWidget *makeList(QWidget *parent, const QString &name)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsClickable(false);
    return list;
}

QTreeWidgetItem *makeRow(const QStringList &texts, int key, bool present)
{
    auto *row = new QTreeWidgetItem(texts);
    // The flags leave out ItemIsEditable, so the text cannot be changed but the tick can.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(0, present ? Qt::Checked : Qt::Unchecked);
    row->setData(0, KeyRole, key);
    // The present mark starts equal to the tick, so a new row does not count as changed.
    row->setData(0, PresentRole, present);
    return row;
}

int key(const QTreeWidgetItem *row)
{
    return row->data(0, KeyRole).toInt();
}

bool present(const QTreeWidgetItem *row)
{
    return row->data(0, PresentRole).toBool();
}

bool ticked(const QTreeWidgetItem *row)
{
    return row->checkState(0) == Qt::Checked;
}

void markPresent(QTreeWidgetItem *row)
{
    // Once this runs the row's tick and present mark agree, so changedRows no longer returns that
    // row.
    row->setData(0, PresentRole, ticked(row));
}

QList<QTreeWidgetItem *> changedRows(const QTreeWidget *list)
{
    QList<QTreeWidgetItem *> out;
    // Only top-level rows are scanned, because makeList's rows have no children.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        if (ticked(row) != present(row))
            out << row;
    }
    return out;
}

} // namespace risks::checklist
