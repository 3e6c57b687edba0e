/*
 * Builds the check-list dialog for the items of one placement, shared by the instructions' and
 * tools' windows through a Texts record of names and captions. The caller fills it with the whole
 * catalogue and the set of held ids, shows it modally, and after OK reads changes(), which
 * compares each row's tick with how the row was filled. The title and button texts are set again
 * at each showing.
 */
#include "assign/InstrPers.h"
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

TWorkerItemList::TWorkerItemList(const Texts &texts, QWidget *parent) : QDialog(parent), m_texts(texts)
{
    setObjectName(QString::fromUtf8(texts.windowName));
    setModal(true);

    list = checklist::makeList(this, QString::fromUtf8(texts.listName));
    list->setColumnCount(2);
    // The headers flag is false for the tools' list, which then shows no header row.
    list->setHeaderHidden(!texts.headers);
    list->setColumnWidth(0, 180);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    setTexts();
    resize(640, 460);

    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TWorkerItemList::setTexts()
{
    setWindowTitle(tx(QString::fromUtf8(m_texts.titleLv), QString::fromUtf8(m_texts.titleEn)));
    // The column headers stay Latvian in both languages.
    list->setHeaderLabels({u"     Numurs"_s, u"Instrukcija"_s});
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TWorkerItemList::fill(const std::vector<workeritems::CatalogueItem> &catalogue, const QSet<int> &present)
{
    list->clear();
    QList<QTreeWidgetItem *> items;
    // The rows are gathered first and added to the list in one call.
    items.reserve(qsizetype(catalogue.size()));
    for (const workeritems::CatalogueItem &entry : catalogue) {
        // Each row gets the entry's id and is ticked when the id is in present; changes() later
        // compares the tick with that starting state.
        items << checklist::makeRow({u"  "_s + entry.first, entry.second}, entry.id, present.contains(entry.id));
    }
    list->addTopLevelItems(items);
}

QList<workeritems::ItemChange> TWorkerItemList::changes() const
{
    return checklist::changes<workeritems::ItemChange>(list);
}

void TWorkerItemList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The interface language may have changed since the last showing.
    setTexts();
    // The window is centred on its parent at every showing, not only at the first.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    // The first row becomes current so the keyboard starts on an item; an empty list gets focus
    // with no current item.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    list->setFocus();
}

TfmInstrPers::TfmInstrPers(QWidget *parent)
    : TWorkerItemList({"fmInstrPers", "lvInstr", "Instrukciju saraksts", "List of instructions", true}, parent)
{
    // lvInstr is the same widget as list, under the instructions' name.
    lvInstr = list;
}

} // namespace risks
