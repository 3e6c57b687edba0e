#pragma once

// Rows of a check list over a catalogue. Each row carries its catalogue key
// and whether the item was linked when the list was built, so that OK writes
// only the ticks the user changed.

#include <QList>
#include <QStringList>
#include <QTreeWidget>

namespace risks::checklist {

// Where a row keeps its catalogue key and whether it was linked.
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int PresentRole = Qt::UserRole + 2;

// A check list without tree lines whose rows are chosen whole, one at a
// time, and not edited in place; its header does not sort.
QTreeWidget *makeList(QWidget *parent, const QString &name);

QTreeWidgetItem *makeRow(const QStringList &texts, int key, bool present);
int key(const QTreeWidgetItem *row);
bool present(const QTreeWidgetItem *row);
bool ticked(const QTreeWidgetItem *row);
// After the changes are stored, the rows' present marks follow the ticks.
void markPresent(QTreeWidgetItem *row);

// The rows whose tick differs from their present mark.
QList<QTreeWidgetItem *> changedRows(const QTreeWidget *list);

// The changes as the caller's change record {catalogue key, now ticked}.
template<class Change>
QList<Change> changes(const QTreeWidget *list)
{
    QList<Change> out;
    for (const QTreeWidgetItem *row : changedRows(list))
        out.append({key(row), ticked(row)});
    return out;
}

} // namespace risks::checklist
