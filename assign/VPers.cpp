/*
 * Builds the modal employee check list that a caller fills and then reads once the dialog is
 * accepted. fill clears the list and adds one checkable item per employee, with the key and a
 * "Y"/"N" present mark stored in two hidden columns. newlyTicked and unticked compare each item's
 * tick with that mark, which gives the caller the employees to add and to remove. OK and Cancel
 * only close the dialog; nothing here touches the database.
 */
#include "assign/VPers.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/CheckListRows.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmVPers::TfmVPers(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmVPers"_s);
    setModal(true);
    setWindowTitle(u"Personāla piesaiste darba vietai"_s);
    resize(900, 560);

    lvPers = checklist::makeList(this, u"lvPers"_s);
    // ColumnCount is the enum's last value, so there are six columns, one for each header label
    // below.
    lvPers->setColumnCount(ColumnCount);
    lvPers->setHeaderLabels({u"     Darbinieka uzvārds, vārds"_s, u"Darb.nr."_s, u"Amats"_s, u"Struktūrvienība"_s,
                             u"PersonalsID"_s, u"WasSelected"_s});
    lvPers->headerItem()->setTextAlignment(ColNumurs, Qt::AlignCenter);
    lvPers->header()->setStretchLastSection(false);
    lvPers->setColumnWidth(ColName, 300);
    lvPers->setColumnWidth(ColNumurs, 80);
    lvPers->setColumnWidth(ColAmats, 260);
    lvPers->setColumnWidth(ColStrVien, 200);
    // The key and the present mark travel with the item but are not shown.
    lvPers->setColumnHidden(ColPersonalsID, true);
    lvPers->setColumnHidden(ColWasSelected, true);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);
    buOk->setText(u"Labi"_s);
    buCancel->setText(u"Atcelt"_s);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvPers, 1);
    layout->addLayout(buttons);

    // OK only accepts; the caller reads the ticks and does the writing.
    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmVPers::fill(const std::vector<PersonChoice> &people, const QSet<int> &present)
{
    // Deletes the items of an earlier fill, so filling again does not duplicate employees.
    lvPers->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(people.size()));
    for (const PersonChoice &p : people) {
        const bool has = present.contains(p.PersonalsID);
        auto *item = new QTreeWidgetItem(
            {p.UzvVar, p.Numurs, p.Amats, p.StrVien, QString::number(p.PersonalsID), has ? u"Y"_s : u"N"_s});
        // The flags leave out ItemIsEditable, so users cannot change the texts, including the
        // hidden key and mark.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(ColName, has ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(ColNumurs, Qt::AlignCenter);
        items << item;
    }
    lvPers->addTopLevelItems(items);
}

int TfmVPers::personalsID(const QTreeWidgetItem *item)
{
    return item->text(ColPersonalsID).toInt();
}

bool TfmVPers::wasSelected(const QTreeWidgetItem *item)
{
    return item->text(ColWasSelected) == QLatin1String("Y");
}

bool TfmVPers::isTicked(const QTreeWidgetItem *item)
{
    return item->checkState(ColName) == Qt::Checked;
}

// A linear scan in list order that returns the first item whose hidden key matches.
QTreeWidgetItem *TfmVPers::itemOf(int id) const
{
    for (int i = 0; i < lvPers->topLevelItemCount(); ++i) {
        if (personalsID(lvPers->topLevelItem(i)) == id)
            return lvPers->topLevelItem(i);
    }
    return nullptr;
}

QList<const QTreeWidgetItem *> TfmVPers::newlyTicked() const
{
    QList<const QTreeWidgetItem *> out;
    for (int i = 0; i < lvPers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvPers->topLevelItem(i);
        if (isTicked(item) && !wasSelected(item))
            out << item;
    }
    return out;
}

QList<const QTreeWidgetItem *> TfmVPers::unticked() const
{
    QList<const QTreeWidgetItem *> out;
    for (int i = 0; i < lvPers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvPers->topLevelItem(i);
        if (!isTicked(item) && wasSelected(item))
            out << item;
    }
    return out;
}

void TfmVPers::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Picks the first item only when there is no current item, so a second showing keeps the
    // earlier position.
    if (lvPers->topLevelItemCount() > 0 && !lvPers->currentItem())
        lvPers->setCurrentItem(lvPers->topLevelItem(0));
    lvPers->setFocus();
}

} // namespace risks
