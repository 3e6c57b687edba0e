/*
 * Shows every employee of the organisation in a two-column check list and reports which were
 * ticked. choose fills the list from the connection, runs the window modally and reads the ticks
 * back through chosen only when the window was accepted. marks reads the same ticks but keeps one
 * entry per row, so a caller can match each entry with its position in the list.
 */
#include "medical/PersParbNosacVisi.h"

#include "shell/DialogButtons.h"
#include "shell/User.h"
#include "shell/CheckListRows.h"
#include "data/Texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmPersParbNosacVisi::TfmPersParbNosacVisi(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmPersParbNosacVisi"_s);
    setModal(true);

    lvPersonals = checklist::makeList(this, u"lvPersonals"_s);
    lvPersonals->setColumnCount(2);
    lvPersonals->setHeaderHidden(true);
    // Only the first column gets a set width; the second keeps the list's default.
    lvPersonals->setColumnWidth(0, 300);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvPersonals, 1);
    layout->addLayout(buttons);
    setTexts();
    resize(560, 520);

    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmPersParbNosacVisi::setTexts()
{
    // The caption has no English form.
    setWindowTitle(u"Darbinieku izvēle pārbaudes kartes drukāšanai"_s);
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TfmPersParbNosacVisi::fill(const std::vector<EmployeeChoice> &employees)
{
    // Clearing first makes a second fill replace the rows instead of adding to them, so a repeated
    // choose never shows an employee twice.
    lvPersonals->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(qsizetype(employees.size()));
    for (const EmployeeChoice &e : employees)
        rows << checklist::makeRow({e.name, e.unit}, e.personalsID, false);
    lvPersonals->addTopLevelItems(rows);
}

QList<int> TfmPersParbNosacVisi::chosen() const
{
    QList<int> out;
    for (int i = 0; i < lvPersonals->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lvPersonals->topLevelItem(i);
        if (checklist::ticked(row))
            out << checklist::key(row);
    }
    return out;
}

QList<int> TfmPersParbNosacVisi::marks() const
{
    QList<int> out;
    for (int i = 0; i < lvPersonals->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lvPersonals->topLevelItem(i);
        // A 0 in place of each unticked row keeps entry i aligned with row i; e.g. rows with keys
        // 7, 9 and 12 where only 9 is ticked give [0, 9, 0], while chosen gives [9].
        out << (checklist::ticked(row) ? checklist::key(row) : 0);
    }
    return out;
}

QList<int> TfmPersParbNosacVisi::choose(const Connection &connection)
{
    fill(readEmployeeChoices(connection));
    // Any result other than Accepted gives an empty list, and so does OK with nothing ticked, so
    // the caller sees both the same way.
    if (user().runModal(this) != QDialog::Accepted)
        return {};
    return chosen();
}

void TfmPersParbNosacVisi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The texts are set again on each showing, so tx is asked anew every time the window appears.
    setTexts();
    // Centres the window on the parent's geometry; with no parent the position is left as it is.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    // The first row becomes current so the focused list has a row to start from; an empty list has
    // no row 0 and is skipped.
    if (lvPersonals->topLevelItemCount() > 0)
        lvPersonals->setCurrentItem(lvPersonals->topLevelItem(0));
    lvPersonals->setFocus();
}

} // namespace risks
