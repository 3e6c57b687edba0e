/*
 * A dialog for one item and one employee. showFor stores both ids, binds them to the issue query
 * and calls readFigures, which reads the item and its stock through readItem and readStock, fills
 * the figures, and opens or requeries the employee's issue list before the window runs modally.
 * updateCommandStates enables the buttons from m_item, m_stock and the grid's current row.
 * Issuing, returning and writing off each call one data function (issuePieces, returnIssue or
 * writeOffIssue). Viewing all holders calls readFigures again, because deletions made there change
 * the stock.
 */
#include "ppe/IALidzIzsn.h"
#include "shell/WriteAccess.h"

#include "shell/User.h"
#include "data/Dati.h"
#include "ppe/EquipmentGrid.h"
#include "ppe/EquipmentWindows.h"
#include "ppe/IALidzIzsnOne.h"
#include "ppe/IALidzIzsnVisi.h"
#include "data/DerivedTexts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Builds a framed, right-aligned value cell with a minimum width, so the four stock figures line
// up under their captions.
QLabel *figure(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(60);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The validity text of the item as the catalogue shows it.
QString validityOf(const IALidzItem &item)
{
    // A derigums that was not entered (invalid) is passed as a null QVariant instead of being
    // converted. An empty result means neither a period nor a date is set, and pnNevar, buIzsniegt
    // and buIzsniegtClick all test for exactly that.
    return validityText(item.periods, item.derigums.isValid() ? dateToDb(item.derigums) : QVariant());
}

} // namespace

// The item and the employee are not known here, so the issue query only gets its text and
// calculated fields now; showFor binds the ids and readFigures opens it. The single
// TfmIALidzIzsnOne is created once at the end and reused for every issue through prepare.
TfmIALidzIzsn::TfmIALidzIzsn(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmIALidzIzsn"));
    setWindowTitle(u"IA līdzekļu apstrāde"_s);

    stPers = new QLabel(this);
    stPers->setObjectName(QStringLiteral("stPers"));
    QFont bold = stPers->font();
    bold.setBold(true);
    stPers->setFont(bold);
    stIALidz = new QLabel(this);
    stIALidz->setObjectName(QStringLiteral("stIALidz"));
    stIALidz->setFont(bold);
    stDerigs = new QLabel(this);
    stDerigs->setObjectName(QStringLiteral("stDerigs"));
    stSkaits = figure(this, "stSkaits");
    stLikvideti = figure(this, "stLikvideti");
    stIzsniegti = figure(this, "stIzsniegti");
    stAtlikums = figure(this, "stAtlikums");

    pnNevar = new QWidget(this);
    pnNevar->setObjectName(QStringLiteral("pnNevar"));
    auto *notice = new QVBoxLayout(pnNevar);
    notice->setContentsMargins(0, 0, 0, 0);
    // The three lines of the red notice; readFigures shows or hides the whole panel.
    for (const char *line : {"IA līdzekli nevar izsniegt!", "Nav ievadīts lietošanas periods", "vai derīguma termiņš."}) {
        auto *l = new QLabel(QString::fromUtf8(line), pnNevar);
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        notice->addWidget(l);
    }

    // Selects only this employee's issues of this item. NULLS FIRST puts issues without a date at
    // the top, and IALidzPersID orders issues with the same date.
    qIALidzIzsn = new Dataset(dm.ADOConnection1, QStringLiteral("qIALidzIzsn"),
                              QStringLiteral("SELECT IALidzPersID, IALidzID, PersonalsID, IzsnDat, IzsnSkaits, Derigums "
                                             "FROM IALidzPers WHERE IALidzID = :IALidzID AND PersonalsID = :PersonalsID "
                                             "ORDER BY IzsnDat NULLS FIRST, IALidzPersID"),
                              this);
    // The grid shows these per-row date texts instead of the raw IzsnDat and Derigums columns.
    qIALidzIzsn->addCalculatedField(QStringLiteral("My_IzsnDat"), [](const Dataset &d, int row) -> QVariant {
        return dateText(d.value(row, QStringLiteral("IzsnDat")));
    });
    qIALidzIzsn->addCalculatedField(QStringLiteral("My_Derigums"), [](const Dataset &d, int row) -> QVariant {
        return dateText(d.value(row, QStringLiteral("Derigums")));
    });
    gridIzsn = new EquipmentGrid(QStringLiteral("gridIzsn"), qIALidzIzsn,
                                 {{QStringLiteral("My_IzsnDat"), u"Izsn.dat."_s, 90},
                                  {QStringLiteral("IzsnSkaits"), u"Skaits"_s, 60, Qt::AlignRight | Qt::AlignVCenter},
                                  {QStringLiteral("My_Derigums"), u"Derigs līdz"_s, 0}},
                                 {}, this);
    // Moving the current row can make the return and write-off buttons possible or impossible,
    // because both need a selected issue.
    connect(qIALidzIzsn, &Dataset::afterScroll, this, &TfmIALidzIzsn::updateCommandStates);

    buIzsniegt = button(this, "buIzsniegt", "Izsniegt");
    buAtgriezt = button(this, "buAtgriezt", "Atgriezt");
    buLikvidet = button(this, "buLikvidet", "Likvidēt");
    buSkatitIzsn = button(this, "buSkatitIzsn", "Skatīt izsniegtos");
    buBeigt = button(this, "buBeigt", "Beigt");
    markWriting({buIzsniegt, buAtgriezt, buLikvidet});
    connect(buIzsniegt, &QPushButton::clicked, this, [this] { runCommand([this] { buIzsniegtClick(); }); });
    connect(buAtgriezt, &QPushButton::clicked, this, [this] { runCommand([this] { buAtgrieztClick(); }); });
    connect(buLikvidet, &QPushButton::clicked, this, [this] { runCommand([this] { buLikvidetClick(); }); });
    connect(buSkatitIzsn, &QPushButton::clicked, this, [this] { runCommand([this] { buSkatitIzsnClick(); }); });
    connect(buBeigt, &QPushButton::clicked, this, &QDialog::accept);

    auto *figures = new QGridLayout;
    figures->addWidget(new QLabel(u"Derīgs līdz:"_s, this), 0, 0);
    figures->addWidget(stDerigs, 0, 1, 1, 3);
    const struct
    {
        const char *caption;
        QLabel *value;
    } rows[] = {{"Skaits", stSkaits}, {"Likvidēti", stLikvideti}, {"Izsniegti", stIzsniegti}, {"Atlikums", stAtlikums}};
    // Row 1 holds the captions and row 2 the values, in four columns. pnNevar spans rows 0 to 2 of
    // column 4, and the stretch on column 5 keeps the figures packed to the left.
    for (int i = 0; i < 4; ++i) {
        figures->addWidget(new QLabel(QString::fromUtf8(rows[i].caption), this), 1, i);
        figures->addWidget(rows[i].value, 2, i);
    }
    figures->addWidget(pnNevar, 0, 4, 3, 1);
    figures->setColumnStretch(5, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {buIzsniegt, buAtgriezt, buLikvidet, buSkatitIzsn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(buBeigt);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(stPers);
    layout->addWidget(stIALidz);
    layout->addLayout(figures);
    layout->addWidget(gridIzsn, 1);
    layout->addLayout(buttons);
    resize(620, 440);

    fmIALidzIzsnOne = new TfmIALidzIzsnOne(this);
}

void TfmIALidzIzsn::showFor(int ialidzID, int personalsID, const QString &heading)
{
    // The ids and parameters must be set before readFigures, because it opens or requeries the
    // dataset with them.
    m_ialidzID = ialidzID;
    m_personalsID = personalsID;
    stPers->setText(heading);
    qIALidzIzsn->setParam(QStringLiteral("IALidzID"), ialidzID);
    qIALidzIzsn->setParam(QStringLiteral("PersonalsID"), personalsID);
    readFigures();
    user().runModal(this);
    // runModal returns only after the window closes. Closing the query here makes the next showFor
    // take the open branch in readFigures, using the new parameters.
    qIALidzIzsn->close();
}

void TfmIALidzIzsn::readFigures()
{
    // readItem returns id 0 for a deleted row, and updateCommandStates then disables issuing.
    m_item = readItem(m_dm.ADOConnection1, m_ialidzID);
    // m_stock is reset first, so a failed readStock (the item is gone) cannot leave the previous
    // item's figures on screen.
    m_stock = Stock{};
    readStock(m_dm.ADOConnection1, m_ialidzID, m_stock);
    stIALidz->setText(m_item.name);
    stDerigs->setText(validityOf(m_item));
    stSkaits->setText(QString::number(m_stock.bought));
    stLikvideti->setText(QString::number(m_stock.writtenOff));
    stIzsniegti->setText(QString::number(m_stock.issued));
    stAtlikums->setText(QString::number(m_stock.remaining()));
    pnNevar->setVisible(validityOf(m_item).isEmpty());
    // The first call in a showing opens the query; a later call from buSkatitIzsnClick requeries
    // the query that is already open.
    if (qIALidzIzsn->isOpen())
        qIALidzIzsn->requery();
    else
        qIALidzIzsn->open();
    gridIzsn->followDataset();
    updateCommandStates();
}

void TfmIALidzIzsn::updateCommandStates()
{
    // Issuing needs all three: the item still exists, pieces remain, and a period or a date is
    // entered.
    buIzsniegt->setEnabled(m_item.id > 0 && m_stock.remaining() > 0 && !validityOf(m_item).isEmpty());
    // With an empty issue list currentRow is negative, so return and write-off stay disabled.
    const bool record = qIALidzIzsn->isOpen() && qIALidzIzsn->currentRow() >= 0;
    buAtgriezt->setEnabled(record);
    buLikvidet->setEnabled(record);
}

int TfmIALidzIzsn::currentIssue() const
{
    // Returns 0 when no row is selected; both handlers treat 0 as nothing to do.
    return qIALidzIzsn->currentRow() < 0 ? 0 : qIALidzIzsn->value(QStringLiteral("IALidzPersID")).toInt();
}

void TfmIALidzIzsn::buIzsniegtClick()
{
    // These checks use the figures from readFigures. The final check against the stock as it
    // stands happens inside issuePieces.
    if (m_stock.remaining() < 1) {
        showError(u"Kļūda"_s, u"Nevar izsniegt IA līdzekli, ja to atlikums ir 0!"_s);
        return;
    }
    if (validityOf(m_item).isEmpty())
        return;
    const QDate today = QDate::currentDate();
    // The remaining stock caps the pieces the sub-dialog accepts. The suggested valid-until date
    // is today plus the period when one is set; an issue on the 31st with a one-month period gives
    // the last day of a shorter following month. Without a period it is the item's fixed derigums.
    fmIALidzIzsnOne->prepare(m_stock.remaining(), today,
                             m_item.periods > 0 ? addMonthsClamped(today, int(m_item.periods)) : m_item.derigums);
    if (user().runModal(fmIALidzIzsnOne) == QDialog::Accepted) {
        // Stock may have changed since readFigures, so issuePieces can still refuse. Its message
        // is shown and nothing is written.
        const QString problem =
            issuePieces(m_dm.ADOConnection1, m_ialidzID, m_personalsID, fmIALidzIzsnOne->pieces(),
                        fmIALidzIzsnOne->dpIzsniegts->date(), fmIALidzIzsnOne->dpDerigs->date());
        if (!problem.isEmpty())
            showError(u"Kļūda"_s, problem);
    }
    // The window closes whether the issue was cancelled, refused or written.
    accept();
}

void TfmIALidzIzsn::buAtgrieztClick()
{
    const int issue = currentIssue();
    // No question is asked without a selected issue. The result of returnIssue (false when another
    // user already deleted the record) is not used.
    if (issue > 0
        && ask(u"Uzmanību!"_s,
               u"Ieraksts par darbiniekam piešķirto IA līdzekli dzēsts.\nIzsniegtais IA līdzekļu skaits tiks "
                 "atgriezts pie neizsniegtajiem IA līdzekļiem kā derīgs.\n\nVai turpināt?"_s))
        returnIssue(m_dm.ADOConnection1, issue);
    accept();
}

void TfmIALidzIzsn::buLikvidetClick()
{
    const int issue = currentIssue();
    // Unlike a return, writeOffIssue adds the pieces to the item's written-off count, so they do
    // not come back into stock.
    if (issue > 0
        && ask(u"Uzmanību!"_s, u"IA līdzeklis tiks dzēsts no izsniegto līdzekļu saraksta.\n\nVai turpināt?"_s))
        writeOffIssue(m_dm.ADOConnection1, issue);
    accept();
}

void TfmIALidzIzsn::buSkatitIzsnClick()
{
    // The holder list is the shared instance from keptWindowsOwner, and its showFor is modal, so
    // the figures below are reread only after it closes.
    fmIALidzIzsnVisi(keptWindowsOwner(*this)).showFor(m_ialidzID, m_item.name);
    // Holders deleted there change the figures shown here.
    readFigures();
}

} // namespace risks
