/*
 * Shows the four assessment scales A to D of the current environment risk row as radio-button
 * columns beside a band legend, and recomputes the level A*B*C*D whenever a row is chosen. The
 * constructor builds the scales and the legend once. Each show re-reads the stored rows from the
 * data module's taVideRisks record, checks the matching buttons and runs the click handler for
 * every scale. That handler paints the chosen row, keeps its row number and value, and
 * recalculates. OK writes the chosen rows together with the rows read at show time; a record
 * changed by someone else in between is reloaded rather than accepted.
 */
#include "assess/VideNovertIzv.h"
#include "shell/WriteAccess.h"

#include "assess/NovertBase.h"
#include "assess/VideNovertData.h"
#include "shell/DialogButtons.h"
#include "shell/User.h"
#include "data/Dati.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

QLabel *framedText(QWidget *parent, const QString &name, const QString &text)
{
    // A raised, word-wrapped panel that fills its own background, so the later setBackground
    // colours show on it.
    auto *p = new QLabel(text, parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setWordWrap(true);
    p->setMargin(2);
    p->setAutoFillBackground(true);
    return p;
}

// A scale value as its row shows it: 0.1, 1, 2.5.
QString valueCaption(float value)
{
    // Widening to double and keeping 6 significant digits turns the float 0.1, which is really
    // 0.100000001…, back into "0.1".
    return QString::number(double(value), 'g', 6);
}

} // namespace

TfmVideNovertIzv::TfmVideNovertIzv(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmVideNovertIzv"_s);
    setWindowTitle(u"Darba vides novērtējums"_s);
    setModal(true);

    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    // Scales A and B take the top row and C and D the bottom one; the legend spans both rows in
    // the third column.
    grid->addWidget(createScale(0), 0, 0);
    grid->addWidget(createScale(1), 0, 1);
    grid->addWidget(createScale(2), 1, 0);
    grid->addWidget(createScale(3), 1, 1);
    grid->addWidget(createLegend(), 0, 2, 2, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(this, buOk, buCancel));
    buOk->setText(u"Labi"_s);
    buCancel->setText(u"Atcelt"_s);
    markWriting(buOk);
    connect(buOk, &QPushButton::clicked, this, &TfmVideNovertIzv::buOkClick);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(1001, 640);
}

QWidget *TfmVideNovertIzv::createScale(int scale)
{
    const EnvironmentScale &def = environmentScale(scale);
    const QString letter = def.letter;
    auto *box = new QWidget(this);
    box->setObjectName(u"gb"_s + letter);
    auto *rows = new QGridLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(2);
    rows->setVerticalSpacing(2);

    QLabel *header = framedText(box, u"lb"_s + letter + u"Head"_s, def.header);
    header->setAlignment(Qt::AlignCenter);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    TfmNovertBase::setBackground(header, TfmNovertBase::skyBlue());
    rows->addWidget(header, 0, 0, 1, 2);

    // Each scale gets its own exclusive group, so choosing a row in one scale never unchecks
    // another scale.
    auto *group = new QButtonGroup(this);
    m_groups[std::size_t(scale)] = group;
    // The hidden "Nav" button has id 0 in the group. Checking it is the only way to show "no row
    // chosen", because an exclusive group cannot be unchecked directly.
    rbNav[std::size_t(scale)] = new QRadioButton(u"Nav"_s, box);
    rbNav[std::size_t(scale)]->setObjectName(u"rb"_s + letter + u"_Nav"_s);
    rbNav[std::size_t(scale)]->hide();
    group->addButton(rbNav[std::size_t(scale)], 0);

    // Row buttons get ids 1 .. n, matching the 1-based row numbers kept in m_rows. rbRows and
    // pnRows hold them at index r - 1.
    for (int r = 1; r <= int(def.rows.size()); ++r) {
        const ScaleRow &row = def.rows[std::size_t(r - 1)];
        auto *button = new QRadioButton(valueCaption(row.value), box);
        button->setObjectName(u"rb"_s + letter + QString::number(r));
        button->setMinimumWidth(56);
        group->addButton(button, r);
        QLabel *panel = framedText(box, u"pn"_s + letter + QString::number(r), row.text);
        rows->addWidget(button, r, 0);
        rows->addWidget(panel, r, 1);
        rbRows[std::size_t(scale)] << button;
        pnRows[std::size_t(scale)] << panel;
    }
    rows->setColumnStretch(1, 1);
    // The stretch goes to the row after the last scale row, so the rows stay packed at the top.
    rows->setRowStretch(int(def.rows.size()) + 1, 1);
    // idClicked also fires for an already-chosen row, and the handler simply repaints and
    // recalculates.
    connect(group, &QButtonGroup::idClicked, this, [this, scale] { rbA1Click(scale); });
    return box;
}

QWidget *TfmVideNovertIzv::createLegend()
{
    auto *box = new QWidget(this);
    box->setObjectName(u"gbRez"_s);
    auto *rows = new QGridLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    QLabel *header = framedText(box, u"lbRezHead"_s, u"R - Riska novērtējuma koeficientu tabula (A*B*C*D)"_s);
    header->setAlignment(Qt::AlignCenter);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    TfmNovertBase::setBackground(header, TfmNovertBase::moneyGreen());
    rows->addWidget(header, 0, 0);
    // One panel per band, 1 .. BandCount, held in pnRez at index band - 1 for CalcNovert to
    // colour.
    for (int band = 1; band <= BandCount; ++band) {
        QLabel *p = framedText(box, u"pnRez"_s + QString::number(band),
                               bandRange(band) + u"  "_s + bandName(band));
        p->setMinimumHeight(26);
        rows->addWidget(p, band, 0);
        pnRez << p;
    }

    auto *result = new QWidget(box);
    result->setObjectName(u"pnRezultats"_s);
    TfmNovertBase::setBackground(result, TfmNovertBase::moneyGreen());
    auto *resultLayout = new QVBoxLayout(result);
    auto *formula = new QLabel(u"Līmenis = A*B*C*D"_s, result);
    formula->setObjectName(u"lbFormula"_s);
    formula->setAlignment(Qt::AlignCenter);
    lbLimenis = new QLabel(result);
    lbLimenis->setObjectName(u"lbLimenis"_s);
    lbLimenis->setAlignment(Qt::AlignCenter);
    QFont large = lbLimenis->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.6);
    // The level keeps its blanks ("%8.1f"); a fixed-pitch font keeps them visible.
    large.setFamily(u"Monospace"_s);
    large.setStyleHint(QFont::TypeWriter);
    lbLimenis->setFont(large);
    resultLayout->addWidget(formula);
    resultLayout->addWidget(lbLimenis);
    rows->addWidget(result, BandCount + 1, 0);
    rows->setRowStretch(BandCount + 2, 1);
    return box;
}

QColor TfmVideNovertIzv::colourOf(const QWidget *widget)
{
    // Reads back the colour that setBackground put in the widget's palette for its background
    // role.
    return widget->palette().color(widget->backgroundRole());
}

void TfmVideNovertIzv::paint(QWidget *widget, bool chosen) const
{
    // An unchosen widget goes back to the dialog's own window colour, which clears an earlier
    // yellow.
    TfmNovertBase::setBackground(widget, chosen ? TfmNovertBase::chosenYellow() : palette().color(QPalette::Window));
}

void TfmVideNovertIzv::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so a dialog that is opened again picks up the record that is current at
    // that moment.
    FormShow();
}

void TfmVideNovertIzv::FormShow()
{
    Dataset *rows = m_dm.taVideRisks;
    m_videRisksID = rows->value(u"VideRisksID"_s).toInt();
    m_videID = rows->value(u"VideID"_s).toInt();
    for (int scale = 0; scale < ScaleCount; ++scale) {
        const QString field = u"Novert"_s + environmentScale(scale).letter + u"_Row"_s;
        // The stored field for each scale (NovertA_Row .. NovertD_Row) becomes a row number, and 0
        // checks "Nav".
        m_readRows[std::size_t(scale)] = storedScaleRow(rows->value(field), scale);
    }
    showRows(m_readRows);
    buCancel->setFocus();
}

void TfmVideNovertIzv::showRows(const std::array<int, ScaleCount> &chosen)
{
    for (int scale = 0; scale < ScaleCount; ++scale) {
        // Row 3 checks rbRows[scale][2]; row 0 checks the hidden "Nav" button.
        const int row = chosen[std::size_t(scale)];
        (row > 0 ? rbRows[std::size_t(scale)].at(row - 1) : rbNav[std::size_t(scale)])->setChecked(true);
    }
    // Checking a button from code does not emit idClicked, so the handler is called explicitly. It
    // runs only after all four scales are set, so each recalculation sees them all.
    for (int scale = 0; scale < ScaleCount; ++scale)
        rbA1Click(scale);
}

void TfmVideNovertIzv::rbA1Click(int scale)
{
    const auto i = std::size_t(scale);
    // checkedId is -1 when no button is checked; it is clamped to 0 so it counts as "Nav".
    const int row = std::max(m_groups[i]->checkedId(), 0);
    for (int r = 1; r <= rbRows[i].size(); ++r) {
        paint(rbRows[i].at(r - 1), r == row);
        paint(pnRows[i].at(r - 1), r == row);
    }
    m_rows[i] = row;
    m_values[i] = scaleValue(scale, row);
    CalcNovert();
}

void TfmVideNovertIzv::CalcNovert()
{
    m_level = 0;
    lbLimenis->clear();
    // With any scale at 0, for example rows {2, 1, 3, 0}, the level stays 0, the label stays blank
    // and no band is lit.
    const bool incomplete = std::any_of(m_rows.cbegin(), m_rows.cend(), [](int row) { return row == 0; });
    if (incomplete) {
        for (QLabel *p : std::as_const(pnRez))
            paint(p, false);
        return;
    }
    m_level = environmentLevel(m_values[0], m_values[1], m_values[2], m_values[3]);
    // The band is picked from the level in tenths, and only the panel of that band is painted
    // yellow.
    const int band = levelBand(levelTenths(m_level));
    for (int b = 1; b <= BandCount; ++b)
        paint(pnRez.at(b - 1), b == band);
    lbLimenis->setText(levelText(m_rows));
}

void TfmVideNovertIzv::buOkClick()
{
    bool written = false;
    ScaleWrite outcome = ScaleWrite::Written;
    runCommand([&] {
        // The rows read at show time are passed with the chosen ones; the ChangedMeanwhile outcome
        // is handled below.
        outcome = writeEnvironmentRiskScales(m_dm.ADOConnection1, m_videID, m_videRisksID, m_readRows, m_rows);
        written = true;
    });
    // written is set only when the command's lambda ran to its end.
    if (!written)
        return; // the error was shown; the choice stays on screen
    if (outcome == ScaleWrite::ChangedMeanwhile) {
        // Shown as another user left it; saving again starts from there.
        runCommand([&] {
            // The reloaded rows become the new baseline and are put on screen, and the dialog
            // stays open.
            if (const auto now = readEnvironmentRiskScales(m_dm.ADOConnection1, m_videRisksID)) {
                m_readRows = *now;
                showRows(*now);
            }
        });
        showChangedMeanwhile({});
        return;
    }
    // Any other outcome means the row was not found. The dialog then closes as rejected after the
    // error.
    const bool found = outcome == ScaleWrite::Written;
    if (!found)
        showError(u"Kļūda"_s, u"Šis riska faktora novērtējums vairs nav atrodams: to, iespējams, ir izdzēsis cits lietotājs."_s);
    done(found ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace risks
