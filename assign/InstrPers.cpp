#include "assign/InstrPers.h"

#include "app/DialogButtons.h"
#include "assign/CheckListRows.h"
#include "data/Texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TWorkerItemList::TWorkerItemList(const Texts &texts, QWidget *parent) : QDialog(parent), m_texts(texts)
{
    setObjectName(s(texts.windowName));
    setModal(true);

    list = checklist::makeList(this, s(texts.listName));
    list->setColumnCount(2);
    list->setHeaderHidden(!texts.headers);
    list->setColumnWidth(0, 180);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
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
    setWindowTitle(tx(s(m_texts.titleLv), s(m_texts.titleEn)));
    // The column headers stay Latvian in both languages.
    list->setHeaderLabels({s("     Numurs"), s("Instrukcija")});
    buOk->setText(tx(s("Labi"), s("Ok")));
    buCancel->setText(tx(s("Atcelt"), s("Cancel")));
}

void TWorkerItemList::fill(const std::vector<workeritems::CatalogueItem> &catalogue, const QSet<int> &present)
{
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(catalogue.size()));
    for (const workeritems::CatalogueItem &entry : catalogue) {
        items << checklist::makeRow({s("  ") + entry.first, entry.second}, entry.id, present.contains(entry.id));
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
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    list->setFocus();
}

TfmInstrPers::TfmInstrPers(QWidget *parent)
    : TWorkerItemList({"fmInstrPers", "lvInstr", "Instrukciju saraksts", "List of instructions", true}, parent)
{
    lvInstr = list;
}

} // namespace risks
