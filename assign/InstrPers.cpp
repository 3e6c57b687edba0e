#include "assign/InstrPers.h"

#include "app/DialogButtons.h"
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

constexpr int KeyRole = Qt::UserRole + 1;
constexpr int PresentRole = Qt::UserRole + 2;

} // namespace

TWorkerItemList::TWorkerItemList(const Texts &texts, QWidget *parent) : QDialog(parent), m_texts(texts)
{
    setObjectName(s(texts.windowName));
    setModal(true);

    list = new QTreeWidget(this);
    list->setObjectName(s(texts.listName));
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsClickable(false);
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
        auto *item = new QTreeWidgetItem({s("  ") + entry.first, entry.second});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool has = present.contains(entry.id);
        item->setCheckState(0, has ? Qt::Checked : Qt::Unchecked);
        item->setData(0, KeyRole, entry.id);
        item->setData(0, PresentRole, has);
        items << item;
    }
    list->addTopLevelItems(items);
}

QList<workeritems::ItemChange> TWorkerItemList::changes() const
{
    QList<workeritems::ItemChange> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        const bool ticked = item->checkState(0) == Qt::Checked;
        if (ticked != item->data(0, PresentRole).toBool())
            out.append({item->data(0, KeyRole).toInt(), ticked});
    }
    return out;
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
