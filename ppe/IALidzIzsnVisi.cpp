/*
 * A dialog listing every issue record of one item, with the employee's name and position. showFor
 * binds the item, opens the query, runs modally and closes the query again, so each showing reads
 * current data. Deleting a row goes through returnIssue, requeries and emits issuesChanged, which
 * TfmIALidzPers connects to its refresh. Both the issue window and the employee window reach this
 * dialog through fmIALidzIzsnVisi(keptWindowsOwner(...)).
 */
#include "ppe/IALidzIzsnVisi.h"
#include "shell/WriteAccess.h"

#include "shell/User.h"
#include "data/Dati.h"
#include "ppe/EquipmentGrid.h"
#include "ppe/IALidzData.h"
#include "data/DerivedTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmIALidzIzsnVisi::TfmIALidzIzsnVisi(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmIALidzIzsnVisi"));
    setWindowTitle(u"Darbiniekiem izsniegtie IAL"_s);
    // The employee column is the dialect's concatenation of surname, a space and first name, and
    // rows are ordered by the dialect's latvian() expression over the surname. The LEFT JOIN keeps
    // employees without a position (Amats empty). The INNER JOIN with IALidzPers keeps only
    // employees holding this item.
    qIALidzIzsnVisi = new Dataset(
        dm.ADOConnection1, QStringLiteral("qIALidzIzsnVisi"),
        QStringLiteral("SELECT IALidzPers.IALidzPersID, %1 AS UzvVar, Amats.Amats, IALidzPers.IzsnSkaits, "
                       "IALidzPers.IzsnDat, IALidzPers.IALidzID, IALidzPers.Derigums "
                       "FROM (Personals LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID) "
                       "INNER JOIN IALidzPers ON Personals.PersonalsID = IALidzPers.PersonalsID "
                       "WHERE IALidzPers.IALidzID = :IALidzID "
                       "ORDER BY %2 NULLS FIRST, IALidzPers.IALidzPersID")
            .arg(dm.ADOConnection1.dialect().concat(
                     {QStringLiteral("Personals.Uzvards"), QStringLiteral("' '"), QStringLiteral("Personals.Vards")}),
                 dm.ADOConnection1.dialect().latvian(QStringLiteral("Personals.Uzvards"))),
        this);
    qIALidzIzsnVisi->addCalculatedField(QStringLiteral("My_IzsnDat"), [](const Dataset &d, int row) -> QVariant {
        return dateText(d.value(row, QStringLiteral("IzsnDat")));
    });
    qIALidzIzsnVisi->addCalculatedField(QStringLiteral("My_Derigums"), [](const Dataset &d, int row) -> QVariant {
        return dateText(d.value(row, QStringLiteral("Derigums")));
    });
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    gridIzsnVisi = new EquipmentGrid(QStringLiteral("gridIzsnVisi"), qIALidzIzsnVisi,
                                     {{QStringLiteral("UzvVar"), u"Darbinieks"_s, 220},
                                      {QStringLiteral("Amats"), u"Amats"_s, 0},
                                      {QStringLiteral("My_IzsnDat"), u"Izsn.dat."_s, 80},
                                      {QStringLiteral("My_Derigums"), u"Derīgums"_s, 80},
                                      {QStringLiteral("IzsnSkaits"), u"Izsniegts"_s, 70, right}},
                                     {}, this);
    buDzest = new QPushButton(u"Dzēst IAL"_s, this);
    buDzest->setObjectName(QStringLiteral("buDzest"));
    buAizvert = new QPushButton(u"Aizvērt"_s, this);
    buAizvert->setObjectName(QStringLiteral("buAizvert"));
    markWriting(buDzest);
    connect(buDzest, &QPushButton::clicked, this, [this] { runCommand([this] { buDzestClick(); }); });
    connect(buAizvert, &QPushButton::clicked, this, &QDialog::accept);
    // The delete button follows the rows as the set is opened, scrolled or requeried.
    connect(qIALidzIzsnVisi, &Dataset::afterScroll, this, &TfmIALidzIzsnVisi::updateCommandStates);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(buDzest);
    buttons->addWidget(buAizvert);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridIzsnVisi);
    layout->addLayout(buttons);
    resize(720, 420);
    // The dataset is still closed here, so the delete button starts disabled.
    updateCommandStates();
}

void TfmIALidzIzsnVisi::showFor(int ialidzID, const QString &name)
{
    setWindowTitle(name);
    qIALidzIzsnVisi->setParam(QStringLiteral("IALidzID"), ialidzID);
    qIALidzIzsnVisi->open();
    user().runModal(this);
    qIALidzIzsnVisi->close();
}

void TfmIALidzIzsnVisi::updateCommandStates()
{
    // Depends only on the set having rows; buDzestClick checks the current row itself.
    buDzest->setEnabled(qIALidzIzsnVisi->isOpen() && !qIALidzIzsnVisi->isEmpty());
}

void TfmIALidzIzsnVisi::buDzestClick()
{
    if (qIALidzIzsnVisi->currentRow() < 0)
        return;
    if (!ask(u"Uzmanību!"_s, u"Izsniegtais IA līdzelis darbiniekam tiks dzēsts.\n\nVai turpināt?"_s))
        return;
    // A return, not a write-off: the pieces go back into stock. The requery drops the deleted row,
    // and the signal lets other windows' sums catch up.
    returnIssue(m_dm.ADOConnection1, qIALidzIzsnVisi->value(QStringLiteral("IALidzPersID")).toInt());
    qIALidzIzsnVisi->requery();
    emit issuesChanged();
}

} // namespace risks
