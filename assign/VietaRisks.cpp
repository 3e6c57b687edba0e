/*
 * Lets the user pick a risk from the shared qRisks catalogue, shown in a two-column grid with the
 * current risk's cause and criteria in read-only fields below it. As in the personnel picker, the
 * grid's current row and the dataset's current row follow each other both ways. Each dataset
 * scroll also refreshes the two fields. The caller reads the choice from qRisks after OK. The
 * custom grid swallows Ctrl+Delete, and it turns wheel turns into moves of the current row rather
 * than scrolling the view.
 */
#include "assign/VietaRisks.h"
#include "shell/WriteAccess.h"

#include "shell/DatasetColumnsModel.h"
#include "shell/DialogButtons.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The two columns of the picker over the shared catalogue query, which keeps
// every field for the callers.
DatasetColumnsModel *riskPickModel(Dataset *dataset, QObject *parent)
{
    auto *model = new DatasetColumnsModel({{u"My_Faktors"_s, u"Riska faktors"_s, u"Risk factor"_s},
                                           {u"Risks"_s, u"Darba risks"_s, u"Risk"_s}},
                                          DatasetColumnsModel::DocumentMark::None, parent);
    model->setDataset(dataset);
    return model;
}

} // namespace

void RiskPickGrid::keyPressEvent(QKeyEvent *event)
{
    // No catalogue row is deleted from the picker.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RiskPickGrid::wheelEvent(QWheelEvent *event)
{
    // The event is accepted even when nothing moves, so the wheel never scrolls a parent widget.
    event->accept();
    // Partial turns add up across events; for example, three events of 40 make 120, which is one
    // step of DefaultDeltasPerStep, and the rest returns to 0.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    // Division truncates toward zero, so -130 gives -1 notch and keeps -10 for the next event.
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    // With no model or no rows, the turn is dropped, but the remainder is still kept.
    const int rows = model() ? model()->rowCount() : 0;
    if (notches == 0 || rows == 0)
        return;
    // A turn away from the user moves up.
    const int from = currentIndex().isValid() ? currentIndex().row() : 0;
    // For example, with the current row at 10, one notch away (+120) and 3 lines per notch, the
    // target is row 7; the result is clamped to 0 through rows-1.
    const int to = std::clamp(from - notches * QApplication::wheelScrollLines(), 0, rows - 1);
    // The current column is kept; with no current index, column 0 is used.
    setCurrentIndex(model()->index(to, currentIndex().isValid() ? currentIndex().column() : 0));
}

TfmVietaRisks::TfmVietaRisks(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmVietaRisks"_s);
    setModal(true);
    resize(760, 520);

    auto *model = riskPickModel(dm.qRisks, this);
    gridRisks = new RiskPickGrid(this);
    gridRisks->setObjectName(u"gridRisks"_s);
    gridRisks->setModel(model);
    gridRisks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridRisks->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridRisks->setSelectionMode(QAbstractItemView::SingleSelection);
    gridRisks->setWordWrap(false);
    gridRisks->verticalHeader()->hide();
    gridRisks->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    gridRisks->horizontalHeader()->resizeSection(0, 240);
    gridRisks->horizontalHeader()->setStretchLastSection(true);

    lbRisks = new QLabel(this);
    lbRisks->setObjectName(u"lbRisks"_s);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(u"DBEdit1"_s);
    DBEdit1->setReadOnly(true);
    lbVert = new QLabel(this);
    lbVert->setObjectName(u"lbVert"_s);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(u"DBEdit2"_s);
    DBEdit2->setReadOnly(true);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridRisks, 1);
    layout->addWidget(lbRisks);
    layout->addWidget(DBEdit1);
    layout->addWidget(lbVert);
    layout->addWidget(DBEdit2);
    layout->addLayout(buttons);
    setTexts();

    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridRisks->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Only a real change moves the dataset, which stops the afterScroll handler from
                // feeding back into this one.
                if (current.isValid() && current.row() != m_dm.qRisks->currentRow())
                    m_dm.qRisks->setCurrentRow(current.row());
            });
    // Any move of qRisks, from the grid or from elsewhere, refreshes both the fields and the grid
    // selection.
    connect(dm.qRisks, &Dataset::afterScroll, this, [this] {
        showCurrentRisk();
        selectCurrentRow();
    });
}

void TfmVietaRisks::setTexts()
{
    setWindowTitle(tx(u"Darba risku saraksts"_s, u"List of risks"_s));
    lbRisks->setText(tx(u"Riska cēlonis"_s, u"Risk reason"_s));
    lbVert->setText(tx(u"Vērtēšanas kritēriji"_s, u"Estimation criteria"_s));
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
    // Grid headers switch language along with the labels.
    static_cast<DatasetColumnsModel *>(gridRisks->model())->setEnglish(isEnglish());
}

void TfmVietaRisks::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setTexts();
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The grid is moved to the dataset's row and the fields are filled on every showing, because
    // qRisks may have moved while the window was hidden.
    selectCurrentRow();
    showCurrentRisk();
    gridRisks->setFocus();
}

void TfmVietaRisks::showCurrentRisk()
{
    // Both fields read from the current row of qRisks, not from the grid.
    DBEdit1->setText(m_dm.qRisks->value(u"Celonis"_s).toString());
    DBEdit2->setText(m_dm.qRisks->value(u"Novertejums"_s).toString());
}

void TfmVietaRisks::selectCurrentRow()
{
    const int row = m_dm.qRisks->currentRow();
    // Nothing happens for an empty dataset or when the grid is already on the row.
    if (row < 0 || row == gridRisks->currentIndex().row())
        return;
    const QModelIndex index = gridRisks->model()->index(row, 0);
    gridRisks->setCurrentIndex(index);
    gridRisks->scrollTo(index);
}

} // namespace risks
