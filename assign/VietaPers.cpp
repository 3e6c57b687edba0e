/*
 * Lets the user pick one employee from the shared qPersonals dataset, shown in a four-column grid
 * through DatasetColumnsModel. The grid's current row and the dataset's current row follow each
 * other both ways: selection changes move the dataset, and the dataset's afterScroll moves the
 * grid. choose() opens or requeries the personnel datasets, moves to the starting employee, runs
 * the window modally, and reads PersonalsID from the dataset's current row. The grid swallows
 * Ctrl+Delete, and each showing relabels the window, centres it and selects the dataset's row.
 */
#include "assign/VietaPers.h"
#include "shell/WriteAccess.h"

#include "shell/DatasetColumnsModel.h"
#include "shell/DialogButtons.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The four columns of the picker over the shared employee query, which keeps
// every field for the callers.
// The four columns of the chooser over the shared employee query, which
// keeps every field for the callers.
DatasetColumnsModel *personPickModel(Dataset *dataset, QObject *parent)
{
    // The headers are switched between the two languages by setEnglish() in setTexts().
    auto *model = new DatasetColumnsModel(
        {
            {u"UzvVar"_s, u"Darbinieka uzvārds, vārds"_s, u"Employee"_s},
            {u"Numurs"_s, u"Darb.Nr."_s, u"Darb.Nr."_s},
            {u"My_FullAmats"_s, u"Amats"_s, u"Avocation"_s},
            {u"My_StrVien"_s, u"Struktūrvienība"_s, u"Department"_s},
        },
        DatasetColumnsModel::DocumentMark::None, parent);
    model->setDataset(dataset);
    return model;
}

} // namespace

void PersonPickGrid::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Delete is accepted and dropped before QTableView sees it; a plain Delete is passed on.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void openPersonnel(TDM &dm)
{
    // The lookup lists are read before qPersonals, so its unit and position columns come from
    // current rows.
    for (Dataset *d : {dm.qStrVien, dm.qAmats, dm.qPersonals}) {
        if (d->isOpen())
            d->requery();
        else
            d->open();
    }
}

TfmVietaPers::TfmVietaPers(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmVietaPers"_s);
    setModal(true);
    resize(820, 520);

    gridPersonals = new PersonPickGrid(this);
    gridPersonals->setObjectName(u"gridPersonals"_s);
    gridPersonals->setModel(personPickModel(dm.qPersonals, this));
    gridPersonals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPersonals->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPersonals->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPersonals->setWordWrap(false);
    gridPersonals->verticalHeader()->hide();
    // Row height follows the font: the text height plus 4 pixels.
    gridPersonals->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    gridPersonals->horizontalHeader()->resizeSection(0, 240);
    gridPersonals->horizontalHeader()->resizeSection(1, 80);
    gridPersonals->horizontalHeader()->resizeSection(2, 240);
    gridPersonals->horizontalHeader()->setStretchLastSection(true);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridPersonals, 1);
    layout->addLayout(buttons);
    setTexts();

    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The grid's current row is the dataset's current row, both ways.
    connect(gridPersonals->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Skipping an unchanged row stops a loop: moving the dataset fires afterScroll,
                // and selectCurrentRow() then finds the grid already on that row.
                if (current.isValid() && current.row() != m_dm.qPersonals->currentRow())
                    m_dm.qPersonals->setCurrentRow(current.row());
            });
    connect(dm.qPersonals, &Dataset::afterScroll, this, &TfmVietaPers::selectCurrentRow);
}

void TfmVietaPers::setTexts()
{
    setWindowTitle(tx(u"Personāla saraksts"_s, u"List of personnel"_s));
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
    static_cast<DatasetColumnsModel *>(gridPersonals->model())->setEnglish(isEnglish());
}

int TfmVietaPers::choose(int currentPersonalsID)
{
    openPersonnel(m_dm);
    // Only a positive ID is looked for; with 0 the dataset stays on the row that opening left it
    // on.
    if (currentPersonalsID > 0)
        m_dm.qPersonals->locate(u"PersonalsID"_s, currentPersonalsID);
    if (user().runModal(this) != QDialog::Accepted)
        return 0;
    return m_dm.qPersonals->value(u"PersonalsID"_s).toInt();
}

void TfmVietaPers::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setTexts();
    // The window is centred on its screen's available area each time it is shown.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    selectCurrentRow();
    gridPersonals->setFocus();
}

void TfmVietaPers::selectCurrentRow()
{
    const int row = m_dm.qPersonals->currentRow();
    // A negative row, such as an empty dataset, or a row that is already current leaves the grid
    // alone.
    if (row < 0 || row == gridPersonals->currentIndex().row())
        return;
    const QModelIndex index = gridPersonals->model()->index(row, 0);
    gridPersonals->setCurrentIndex(index);
    gridPersonals->scrollTo(index);
}

} // namespace risks
