/*
 * Builds a modal check list of harmful factors with three columns (name, period, appendix) and OK
 * and Cancel buttons. fill() rebuilds the rows from a catalogue and passes each row's key and
 * present flag to checklist::makeRow. changes() later compares each tick with that flag, so fill()
 * must run before changes() means anything. Each showing reapplies the interface language, sets
 * the two narrow column widths and puts focus on the first row.
 */
#include "assign/VRisksKait.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/CheckListRows.h"
#include "data/Texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// A null value gives an empty cell rather than whatever toString() would make of it.
QString number(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

TfmVRisksKait::TfmVRisksKait(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmVRisksKait"_s);
    setModal(true);

    lvKait = checklist::makeList(this, u"lvKait"_s);
    lvKait->setColumnCount(3);
    // Only the name column stretches; the period and appendix columns get fixed widths in
    // showEvent.
    lvKait->header()->setStretchLastSection(false);
    lvKait->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvKait->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    lvKait->headerItem()->setTextAlignment(2, Qt::AlignCenter);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvKait, 1);
    layout->addLayout(buttons);
    setTexts();
    resize(760, 480);

    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmVRisksKait::setTexts()
{
    setWindowTitle(tx(u"Kaitīgumu saraksts"_s, u"List of harms"_s));
    lvKait->setHeaderLabels({tx(u"     Kaitīgums"_s, u"     Harm"_s), tx(u"Periods"_s, u"Period"_s),
                             tx(u"Pielikums"_s, u"Appendix"_s)});
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TfmVRisksKait::fill(const std::vector<links::HarmChoice> &catalogue, const QSet<int> &present)
{
    // Rows from an earlier fill are dropped, so only the ticks of the latest catalogue are
    // reported.
    lvKait->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(catalogue.size()));
    for (const links::HarmChoice &harm : catalogue) {
        QTreeWidgetItem *item = checklist::makeRow({harm.Kaitigums, number(harm.ParbPeriods), number(harm.Pielikums)},
                                                   harm.KaitigumsID, present.contains(harm.KaitigumsID));
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
        items << item;
    }
    // All rows go into the list in one call, in catalogue order.
    lvKait->addTopLevelItems(items);
}

QList<links::LinkChange> TfmVRisksKait::changes() const
{
    // Relies on the keys and present flags that fill() stored in each row.
    return checklist::changes<links::LinkChange>(lvKait);
}

void TfmVRisksKait::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The interface language may have changed since the last showing.
    setTexts();
    // These widths are set again on every showing, after setTexts() has relabelled the header.
    lvKait->setColumnWidth(1, 90);
    lvKait->setColumnWidth(2, 90);
    if (lvKait->topLevelItemCount() > 0)
        lvKait->setCurrentItem(lvKait->topLevelItem(0));
    lvKait->setFocus();
}

} // namespace risks
