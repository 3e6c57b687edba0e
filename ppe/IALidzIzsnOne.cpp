/*
 * A small issue dialog. The issue window fills it through prepare before each showing and reads
 * pieces() and both date editors after it is accepted. The pieces field takes at most three
 * digits. An empty field becomes 0 when editing ends and again on accept, and accept refuses more
 * pieces than the remaining count given to prepare.
 */
#include "ppe/IALidzIzsnOne.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/User.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace risks {

TfmIALidzIzsnOne::TfmIALidzIzsnOne(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmIALidzIzsnOne"));
    setWindowTitle(QStringLiteral("Izsniegt jaunu IAL"));
    edSkaits = new QLineEdit(this);
    edSkaits->setObjectName(QStringLiteral("edSkaits"));
    edSkaits->setMaxLength(3);
    // The pattern allows the empty text and at most three digits, so pieces range from 0 to 999
    // and are never negative.
    edSkaits->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edSkaits));
    // Puts "0" in a field left empty.
    connect(edSkaits, &QLineEdit::editingFinished, this, [this] {
        if (edSkaits->text().isEmpty())
            edSkaits->setText(QStringLiteral("0"));
    });
    dpIzsniegts = datePicker(this, "dpIzsniegts");
    dpDerigs = datePicker(this, "dpDerigs");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Skaits:"), edSkaits);
    form->addRow(QStringLiteral("Izsniegts:"), dpIzsniegts);
    form->addRow(QString::fromUtf8("Derīgs līdz:"), dpDerigs);
    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    buOk->setText(QStringLiteral("Labi"));
    buCancel->setText(QStringLiteral("Atcelt"));
    markWriting(buOk);
    connect(buOk, &QPushButton::clicked, this, &TfmIALidzIzsnOne::accept);
    connect(buCancel, &QPushButton::clicked, this, &TfmIALidzIzsnOne::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TfmIALidzIzsnOne::prepare(qint64 remaining, const QDate &issued, const QDate &validUntil)
{
    m_remaining = remaining;
    edSkaits->setText(QStringLiteral("1"));
    dpIzsniegts->setDate(issued);
    dpDerigs->setDate(validUntil);
}

qint64 TfmIALidzIzsnOne::pieces() const
{
    // The validator allows digits only, so the conversion cannot meet signs or letters; an empty
    // text gives 0.
    return edSkaits->text().toLongLong();
}

void TfmIALidzIzsnOne::accept()
{
    // The same normalisation as on leaving the field, so the check below and the caller read the
    // text that is shown.
    if (edSkaits->text().isEmpty())
        edSkaits->setText(QStringLiteral("0"));
    // m_remaining is the stock as the issue window read it. issuePieces checks again against the
    // stock at the moment of writing.
    if (pieces() > m_remaining) {
        showError(QString::fromUtf8("Kļūda"), QString::fromUtf8("Nevar izsniegt vairāk kā ir iegādāts!"));
        return;
    }
    QDialog::accept();
}

} // namespace risks
