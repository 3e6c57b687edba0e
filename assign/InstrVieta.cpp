#include "assign/InstrVieta.h"

#include "app/DialogButtons.h"
#include "app/User.h"
#include "assign/CheckListRows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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

QTreeWidgetItem *checkItem(const QStringList &cells, int key, bool ticked)
{
    auto *item = new QTreeWidgetItem(cells);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, KeyRole, key);
    return item;
}

} // namespace

TWorkplaceItems::TWorkplaceItems(const Texts &texts, Connection &connection, Dataset &workplaceGrid,
                                 QWidget *parent)
    : QDialog(parent), m_texts(texts), m_connection(connection), m_workplaceGrid(workplaceGrid)
{
    setObjectName(s(texts.windowName));
    setModal(true);
    setWindowTitle(s(texts.caption));

    StaticText2 = new QLabel(s("Darba vietas nosaukums"), this);
    StaticText2->setObjectName(s("StaticText2"));
    lvPers = checklist::makeList(this, s("lvPers"));
    lvPers->setHeaderLabels(
        {s(texts.firstWorkerColumn), s("Darb.Nr."), s("Amats"), s("Prof.kods"), s("Struktūrvienība")});
    lvPers->setColumnWidth(0, 220);
    StaticText1 = new QLabel(s(texts.staticText1), this);
    StaticText1->setObjectName(s("StaticText1"));
    list = checklist::makeList(this, s(texts.listName));
    if (texts.kind == workeritems::Kind::Tool)
        list->setHeaderLabels({s("Instrumenti")});
    else
        list->setHeaderLabels({s("     Numurs"), s("Instrukcija")});
    list->setColumnWidth(0, 160);
    chDzest = new QCheckBox(s(texts.chDzest), this);
    chDzest->setObjectName(s("chDzest"));

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    buOk->setText(s("Labi"));
    buCancel->setText(s("Atcelt"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StaticText2);
    layout->addWidget(lvPers, 1);
    layout->addWidget(StaticText1);
    layout->addWidget(list, 1);
    layout->addWidget(chDzest);
    layout->addLayout(buttons);
    resize(820, 640);

    connect(buOk, &QPushButton::clicked, this, &TWorkplaceItems::buOkClick);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TWorkplaceItems::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TWorkplaceItems::FormShow()
{
    StaticText2->setText(workplaceText);
    lvPers->clear();
    list->clear();
    chDzest->setChecked(false);
    for (const workeritems::WorkplaceWorker &w : workeritems::workplaceWorkers(m_connection, VietaID))
        lvPers->addTopLevelItem(checkItem({w.UzvVar, w.Numurs, w.Amats, w.AmatsKods, w.StrVien}, w.VPersonalsID, true));
    if (lvPers->topLevelItemCount() == 0) {
        showWarning(s("Uzmanību!"), s("Darbinieki darba vietā nav atrasti!"));
        return;
    }
    const bool tools = m_texts.kind == workeritems::Kind::Tool;
    for (const workeritems::CatalogueItem &c : workeritems::workplaceCatalogue(m_connection, m_texts.kind)) {
        list->addTopLevelItem(tools ? checkItem({c.first}, c.id, false)
                                    : checkItem({s("  ") + c.first, c.second}, c.id, false));
    }
    if (list->topLevelItemCount() == 0) {
        showWarning(s("Uzmanību!"), s(m_texts.emptyCatalogue));
        return;
    }
    buCancel->setFocus();
}

QList<int> TWorkplaceItems::tickedKeys(const QTreeWidget *tree) const
{
    QList<int> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            out << item->data(0, KeyRole).toInt();
    }
    return out;
}

void TWorkplaceItems::buOkClick()
{
    const QList<int> workers = tickedKeys(lvPers);
    const QList<int> items = tickedKeys(list);
    const bool removeOthers = chDzest->isChecked();
    if (workers.isEmpty()) {
        showError(s("Kļūda!"), s("Darbinieki nav iezīmēti!"));
        return;
    }
    if (items.isEmpty() && !removeOthers) {
        showError(s("Kļūda!"), s(m_texts.nothingTicked));
        return;
    }
    // A No keeps the window open with its ticks.
    if (!ask(s("Uzmanību!"),
             workeritems::giveQuestion(m_texts.kind, int(workers.size()), int(items.size()), removeOthers)))
        return;
    workeritems::giveItems(m_connection, m_texts.kind, workers, items, removeOthers);
    workeritems::rerunWorkplaceGrid(m_workplaceGrid, VietaID);
    accept();
}

TfmInstrVieta::TfmInstrVieta(Connection &connection, Dataset &workplaceGrid, QWidget *parent)
    : TWorkplaceItems({workeritems::Kind::Instruction, "fmInstrVieta", "lvInstr",
                       "Instrukciju piesaistīšana darbiniekiem darba vietā", "     Uzvārds, vārds",
                       "Izvēlētās instrukcijas tiks piekārtotas visiem iezīmētajiem darbiniekiem darba vietā:",
                       "Dzēst visas instrukcijas, kuras darbiniekiem ir piekārtotas agrāk un tagad nav iezīmētas",
                       "Instrukcijas saraksts nav aizpildīts!", "Instrukcijas nav iezīmētas!"},
                      connection, workplaceGrid, parent)
{
    lvInstr = list;
}

} // namespace risks
