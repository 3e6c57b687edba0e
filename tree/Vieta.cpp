/*
 * Lays out a modal dialog for a workplace: its name, number of places and description, each under
 * a caption, with OK and Cancel below. The count field accepts only digits. The dialog's own event
 * filter watches it and writes 0 into it when it loses the focus while empty. Callers read the
 * fields after it closes.
 */
#include "tree/Vieta.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "data/Texts.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

QLabel *label(QWidget *parent, const char *name, QWidget *buddy)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

} // namespace

TfmVieta::TfmVieta(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmVieta"_s);
    setModal(true);
    // One em, the advance of 'm', sizes the fields: 40 em for the name and 5 em for the count.
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('m'));

    edVieta = new QLineEdit(this);
    edVieta->setObjectName(u"edVieta"_s);
    edVieta->setMaxLength(250);
    edVieta->setFixedWidth(em * 40);
    edSkaits = new QLineEdit(this);
    edSkaits->setObjectName(u"edSkaits"_s);
    edSkaits->setMaxLength(3);
    edSkaits->setFixedWidth(em * 5);
    // Digits only: the count is stored as a number.
    edSkaits->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}"_s), edSkaits));
    // Without this the filter would never see the count's focus events.
    edSkaits->installEventFilter(this);
    meApraksts = fixedTextBox(this, "meApraksts", 6);

    lbVieta = label(this, "lbVieta", edVieta);
    lbSkaits = label(this, "lbSkaits", edSkaits);
    lbApraksts = label(this, "lbApraksts", meApraksts);
    lbApraksts->setText(u"Darba vietas apraksts"_s); // Latvian in both languages

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbVieta);
    layout->addWidget(edVieta);
    layout->addWidget(lbSkaits);
    layout->addWidget(edSkaits);
    layout->addWidget(lbApraksts);
    layout->addWidget(meApraksts);
    addOkCancel(this, layout, buOk, buCancel);
    markWriting(buOk);
    setTexts();
}

void TfmVieta::setTexts()
{
    setWindowTitle(tx(u"Darba vieta"_s, u"Working place"_s));
    lbVieta->setText(tx(u"Darba vietas nosaukums"_s, u"Name of working place"_s));
    lbSkaits->setText(tx(u"Darba vietu skaits"_s, u"Quantity"_s));
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TfmVieta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setTexts();
    edVieta->setFocus();
}

bool TfmVieta::eventFilter(QObject *watched, QEvent *event)
{
    // A count left empty reads 0 as soon as the focus leaves it.
    if (watched == edSkaits && event->type() == QEvent::FocusOut && edSkaits->text().trimmed().isEmpty())
        edSkaits->setText(u"0"_s);
    // Every event, including the handled focus loss, still goes on to the base class filter.
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
