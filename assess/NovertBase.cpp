/*
 * Builds the shared risk-matrix dialog and keeps its working state. The constructor lays out the
 * matrix, the legend layout that subclasses fill, and the OK, Dzēst and Atcelt buttons. Every
 * radio button leads to rbRow1Click, which recomputes the chosen cell through MakeSelection and
 * enables OK. On each show, FormShow records the current taVRisks row as m_read and checks the
 * buttons to match. post then writes through writeAssessment, which refuses to write when the
 * stored fields no longer equal m_read.
 */
#include "assess/NovertBase.h"
#include "shell/WriteAccess.h"

#include "assess/Assessment.h"
#include "data/RiskMatrix.h"
#include "shell/User.h"
#include "data/Dati.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmNovertBase::TfmNovertBase(TDM &dm, int method, const QString &name, const QString &caption, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_method(method)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);

    m_rowGroup = new QButtonGroup(this);
    m_columnGroup = new QButtonGroup(this);

    auto *matrix = new QGridLayout;
    matrix->setSpacing(2);
    createMatrix(matrix);

    m_legends = new QVBoxLayout;
    m_legends->setSpacing(6);

    buOk = new QPushButton(u"Labi"_s, this);
    buOk->setObjectName(u"buOk"_s);
    buOk->setDefault(true);
    buDelete = new QPushButton(u"Dzēst"_s, this);
    buDelete->setObjectName(u"buDelete"_s);
    buCancel = new QPushButton(u"Atcelt"_s, this);
    buCancel->setObjectName(u"buCancel"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(buOk);
    buttons->addWidget(buDelete);
    buttons->addWidget(buCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(matrix);
    layout->addLayout(m_legends);
    layout->addLayout(buttons);

    markWriting({buOk, buDelete});
    connect(buOk, &QPushButton::clicked, this, &TfmNovertBase::buOkClick);
    connect(buDelete, &QPushButton::clicked, this, &TfmNovertBase::buDeleteClick);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton *TfmNovertBase::radio(QButtonGroup *group, const QString &name, const QString &caption)
{
    auto *button = new QRadioButton(caption, this);
    button->setObjectName(name);
    group->addButton(button);
    // Row and column buttons share one slot, so a click on either recomputes the whole selection.
    connect(button, &QRadioButton::clicked, this, &TfmNovertBase::rbRow1Click);
    return button;
}

void TfmNovertBase::createMatrix(QGridLayout *grid)
{
    const int rows = matrixRowCount(m_method);
    const int columns = matrixColumnCount(m_method);
    // Method 1 has no column headers, so its buttons sit on grid row 1. The 5 x 4 matrices put the
    // headers on row 1 and the buttons on row 2.
    const bool headed = m_method != 1; // the 5 x 4 matrices name each column above its digit

    auto *likelihood = new QLabel(u"Riska iespējamība"_s, this);
    likelihood->setObjectName(u"lbRow"_s);
    auto *consequences = new QLabel(u"Riska sekas"_s, this);
    consequences->setObjectName(u"lbCol"_s);
    consequences->setAlignment(Qt::AlignCenter);
    grid->addWidget(likelihood, 0, 0);
    // The consequences caption spans every matrix column, beginning at grid column 1, beside the
    // column of row buttons.
    grid->addWidget(consequences, 0, 1, 1, columns);

    // The hidden buttons make "nothing chosen" a state of each group.
    rbRow0 = radio(m_rowGroup, u"rbRow0"_s, u"Nav"_s);
    rbRow0->hide();
    rbCol0 = radio(m_columnGroup, u"rbCol0"_s, u"Nav"_s);
    rbCol0->hide();

    const QStringList columnCaptions = matrixColumnCaptions(m_method);
    const QStringList headers = matrixColumnHeaders();
    const int buttonRow = headed ? 2 : 1;
    for (int c = 1; c <= columns; ++c) {
        if (headed) {
            auto *header = new QLabel(headers.at(c - 1), this);
            header->setObjectName(QStringLiteral("lbCol%1").arg(c));
            header->setAlignment(Qt::AlignCenter);
            grid->addWidget(header, 1, c);
        }
        QRadioButton *b = radio(m_columnGroup, QStringLiteral("rbCol%1").arg(c), columnCaptions.at(c - 1));
        rbCols << b;
        grid->addWidget(b, buttonRow, c, Qt::AlignCenter);
        grid->setColumnStretch(c, 1);
    }

    const QStringList rowCaptions = matrixRowCaptions(m_method);
    for (int r = 1; r <= rows; ++r) {
        QRadioButton *b = radio(m_rowGroup, QStringLiteral("rbRow%1").arg(r), rowCaptions.at(r - 1));
        rbRows << b;
        grid->addWidget(b, buttonRow + r, 0);
        // Spare height goes to the cells, not to the headers.
        grid->setRowStretch(buttonRow + r, 1);
        QList<QLabel *> line;
        for (int c = 1; c <= columns; ++c) {
            // matrixCell must return a cell for every r and c within the counts, because its
            // result is used without a check.
            QLabel *p = panel(QStringLiteral("pn%1%2").arg(r).arg(c), matrixCell(m_method, r, c)->shows, skyBlue());
            p->setMinimumHeight(m_method == 1 ? 48 : 30);
            grid->addWidget(p, buttonRow + r, c);
            line << p;
        }
        m_cells << line;
    }
}

QLabel *TfmNovertBase::panel(const QString &name, const QString &text, const QColor &colour)
{
    auto *p = new QLabel(text, this);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAlignment(Qt::AlignCenter);
    p->setWordWrap(true);
    p->setMargin(3);
    p->setAutoFillBackground(true);
    paint(p, colour);
    return p;
}

void TfmNovertBase::paint(QLabel *panel, const QColor &colour)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, colour);
    panel->setPalette(pal);
}

void TfmNovertBase::setBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(widget->backgroundRole(), colour);
    widget->setPalette(pal);
}

void TfmNovertBase::fitToWidth(int width)
{
    setMinimumWidth(width);
    QLayout *l = layout();
    resize(width, l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height());
}

QColor TfmNovertBase::panelColour(const QLabel *panel)
{
    return panel->palette().color(QPalette::Window);
}

QLabel *TfmNovertBase::cell(int row, int column) const
{
    if (row < 1 || row > m_cells.size() || column < 1 || column > m_cells.at(row - 1).size())
        return nullptr;
    return m_cells.at(row - 1).at(column - 1);
}

int TfmNovertBase::selectedRow() const
{
    // indexOf gives -1 for the hidden Nav button or for no checked button, which makes the result
    // 0. Otherwise the result is the position plus 1, so the third row button gives 3.
    return int(rbRows.indexOf(qobject_cast<QRadioButton *>(m_rowGroup->checkedButton()))) + 1;
}

int TfmNovertBase::selectedColumn() const
{
    return int(rbCols.indexOf(qobject_cast<QRadioButton *>(m_columnGroup->checkedButton()))) + 1;
}

void TfmNovertBase::MakeSelection()
{
    m_code.clear();
    m_sentence.clear();
    m_index = 0;
    // All cells are reset to sky blue first, so only the newly chosen cell ends up yellow.
    for (const QList<QLabel *> &line : std::as_const(m_cells)) {
        for (QLabel *p : line)
            paint(p, skyBlue());
    }
    // When matrixCell gives no cell, the code, sentence and index stay cleared and no cell is
    // yellow.
    if (const MatrixCell *chosen = matrixCell(m_method, selectedRow(), selectedColumn())) {
        paint(cell(selectedRow(), selectedColumn()), chosenYellow());
        m_code = chosen->code;
        m_sentence = chosen->sentence;
        m_index = chosen->index;
    }
    paintLegends();
}

void TfmNovertBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, not only the first, because the kept window is reused for
    // different risks.
    FormShow();
}

void TfmNovertBase::FormShow()
{
    m_index = 0;
    m_vrisksID = m_dm.taVRisks->value(u"VRisksID"_s).toInt();
    // m_read keeps the stored texts as they are, not the parsed digits, so writeAssessment
    // compares against exactly what was read.
    m_read = {m_dm.taVRisks->value(u"Row"_s).toString(), m_dm.taVRisks->value(u"Col"_s).toString(),
              m_dm.taVRisks->value(u"Novertejums"_s).toString(), m_dm.taVRisks->value(u"Pask"_s).toString()};
    // A result of 0 checks the hidden Nav button; a result of k checks the k-th row or column
    // button.
    const int row = storedDigit(m_dm.taVRisks->value(u"Row"_s), matrixRowCount(m_method));
    const int column = storedDigit(m_dm.taVRisks->value(u"Col"_s), matrixColumnCount(m_method));
    (row > 0 ? rbRows.at(row - 1) : rbRow0)->setChecked(true);
    (column > 0 ? rbCols.at(column - 1) : rbCol0)->setChecked(true);
    MakeSelection();
    // OK starts disabled and only a radio button click enables it, so merely showing the stored
    // choice writes nothing.
    buOk->setEnabled(false);
    buCancel->setFocus();
}

void TfmNovertBase::rbRow1Click()
{
    MakeSelection();
    buOk->setEnabled(true);
}

void TfmNovertBase::buOkClick()
{
    // The row and column digits are written even when no cell is chosen; the code and sentence are
    // then empty.
    post(selectedRow(), selectedColumn(), m_code, m_sentence);
}

void TfmNovertBase::buDeleteClick()
{
    // Dzēst stores empty Row, Col, code and sentence, which the write stores as empty.
    post(0, 0, QString(), QString());
}

void TfmNovertBase::post(int row, int column, const QString &code, const QString &sentence)
{
    RiskAssessment a;
    a.Row = row > 0 ? QString::number(row) : QString();
    a.Col = column > 0 ? QString::number(column) : QString();
    a.Novertejums = code;
    a.Pask = storedSentence(sentence);
    bool written = false;
    bool changed = false;
    runCommand([&] {
        written = writeAssessment(m_dm.ADOConnection1, m_vrisksID, m_read, a);
        // Both flags stay false when the lambda does not finish, and the window then stays open.
        changed = !written;
    });
    if (changed) {
        // Another user assessed the risk meanwhile: the window closes and
        // the tree shows the assessment as stored now.
        showChangedMeanwhile({});
        // The caller reads the row back after the modal run, so the other user's values reach the
        // tree.
        reject();
        return;
    }
    if (written)
        accept();
}

} // namespace risks
