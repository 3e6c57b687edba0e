/*
 * Builds the window that gives instructions or tools to several workers of one workplace at once.
 * Each showing rebuilds both check lists from the database: the workers of VietaID all ticked, the
 * catalogue entries all unticked. OK collects the ticked keys, checks them, asks for confirmation,
 * saves through giveItems and re-runs the workplace grid before closing. VietaID and workplaceText
 * must be set before showing, since FormShow reads them.
 */
#include "assign/InstrVieta.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/User.h"
#include "shell/CheckListRows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Each row's key is kept in column 0 under this role, and tickedKeys reads it back from there.
constexpr int KeyRole = Qt::UserRole + 1;

QTreeWidgetItem *checkItem(const QStringList &cells, int key, bool ticked)
{
    auto *item = new QTreeWidgetItem(cells);
    // Rows can be ticked and selected, but not edited.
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
    setObjectName(QString::fromUtf8(texts.windowName));
    setModal(true);
    setWindowTitle(QString::fromUtf8(texts.caption));

    StaticText2 = new QLabel(u"Darba vietas nosaukums"_s, this);
    StaticText2->setObjectName(u"StaticText2"_s);
    lvPers = checklist::makeList(this, u"lvPers"_s);
    lvPers->setHeaderLabels(
        {QString::fromUtf8(texts.firstWorkerColumn), u"Darb.Nr."_s, u"Amats"_s, u"Prof.kods"_s, u"Struktūrvienība"_s});
    lvPers->setColumnWidth(0, 220);
    StaticText1 = new QLabel(QString::fromUtf8(texts.staticText1), this);
    StaticText1->setObjectName(u"StaticText1"_s);
    list = checklist::makeList(this, QString::fromUtf8(texts.listName));
    // The tools' list has one column; the instructions' list has a number column and a text
    // column.
    if (texts.kind == workeritems::Kind::Tool)
        list->setHeaderLabels({u"Instrumenti"_s});
    else
        list->setHeaderLabels({u"     Numurs"_s, u"Instrukcija"_s});
    list->setColumnWidth(0, 160);
    chDzest = new QCheckBox(QString::fromUtf8(texts.chDzest), this);
    chDzest->setObjectName(u"chDzest"_s);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);
    buOk->setText(u"Labi"_s);
    buCancel->setText(u"Atcelt"_s);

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
    // Every worker of the workplace starts ticked, so by default the items go to all of them.
    for (const workeritems::WorkplaceWorker &w : workeritems::workplaceWorkers(m_connection, VietaID))
        lvPers->addTopLevelItem(checkItem({w.UzvVar, w.Numurs, w.Amats, w.AmatsKods, w.StrVien}, w.VPersonalsID, true));
    // With no workers the catalogue is not loaded and the window stays open with empty lists; OK
    // then reports that no worker is ticked.
    if (lvPers->topLevelItemCount() == 0) {
        showWarning(u"Uzmanību!"_s, u"Darbinieki darba vietā nav atrasti!"_s);
        return;
    }
    // Tools show only the entry's first text; instructions show the first text indented by two
    // blanks, then the second.
    const bool tools = m_texts.kind == workeritems::Kind::Tool;
    for (const workeritems::CatalogueItem &c : workeritems::workplaceCatalogue(m_connection, m_texts.kind)) {
        list->addTopLevelItem(tools ? checkItem({c.first}, c.id, false)
                                    : checkItem({u"  "_s + c.first, c.second}, c.id, false));
    }
    if (list->topLevelItemCount() == 0) {
        showWarning(u"Uzmanību!"_s, QString::fromUtf8(m_texts.emptyCatalogue));
        return;
    }
    // Focus moves to Cancel only after both lists have rows.
    buCancel->setFocus();
}

QList<int> TWorkplaceItems::tickedKeys(const QTreeWidget *tree) const
{
    QList<int> out;
    // Only top-level rows are read, since both lists are filled flat.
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
    // The checks run in order: workers first, then items; with no item ticked, OK goes on only
    // when chDzest is ticked, passing an empty item list with removeOthers set.
    if (workers.isEmpty()) {
        showError(u"Kļūda!"_s, u"Darbinieki nav iezīmēti!"_s);
        return;
    }
    if (items.isEmpty() && !removeOthers) {
        showError(u"Kļūda!"_s, QString::fromUtf8(m_texts.nothingTicked));
        return;
    }
    // A No keeps the window open with its ticks.
    if (!ask(u"Uzmanību!"_s,
             workeritems::giveQuestion(m_texts.kind, int(workers.size()), int(items.size()), removeOthers)))
        return;
    // After saving, the grid of this workplace is re-run so it shows the saved items, and the
    // window closes as Accepted.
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
    // lvInstr is the same widget as list, under the instructions' name.
    lvInstr = list;
}

} // namespace risks
