/*
 * Modal dialog for a workplace's name, its number of places and a description. The count field
 * takes at most three digits, and an event filter turns it into 0 when it is left empty.
 */
#include "app/Vieta.h"

#include "app/DialogButtons.h"
#include "data/Texts.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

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
    setObjectName(s("fmVieta"));
    setModal(true);
    // One em, the width of 'm' in the dialog font, sizes the fixed widths below: 40 ems for the
    // name and 5 for the count.
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('m'));

    edVieta = new QLineEdit(this);
    edVieta->setObjectName(s("edVieta"));
    edVieta->setMaxLength(250);
    edVieta->setFixedWidth(em * 40);
    edSkaits = new QLineEdit(this);
    edSkaits->setObjectName(s("edSkaits"));
    edSkaits->setMaxLength(3);
    edSkaits->setFixedWidth(em * 5);
    // Digits only: the count is stored as a number.
    edSkaits->setValidator(new QRegularExpressionValidator(QRegularExpression(s("[0-9]{0,3}")), edSkaits));
    // The validator's pattern also accepts an empty field. Routing this field's events through the
    // dialog's eventFilter is what fills that empty field in.
    edSkaits->installEventFilter(this);
    meApraksts = fixedTextBox(this, "meApraksts", 6);

    lbVieta = label(this, "lbVieta", edVieta);
    lbSkaits = label(this, "lbSkaits", edSkaits);
    lbApraksts = label(this, "lbApraksts", meApraksts);
    // This text is set once here, not in setTexts.
    lbApraksts->setText(s("Darba vietas apraksts")); // Latvian in both languages

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbVieta);
    layout->addWidget(edVieta);
    layout->addWidget(lbSkaits);
    layout->addWidget(edSkaits);
    layout->addWidget(lbApraksts);
    layout->addWidget(meApraksts);
    addOkCancel(this, layout, buOk, buCancel);
    setTexts();
}

void TfmVieta::setTexts()
{
    setWindowTitle(tx(s("Darba vieta"), s("Working place")));
    lbVieta->setText(tx(s("Darba vietas nosaukums"), s("Name of working place")));
    lbSkaits->setText(tx(s("Darba vietu skaits"), s("Quantity")));
    buOk->setText(tx(s("Labi"), s("Ok")));
    buCancel->setText(tx(s("Atcelt"), s("Cancel")));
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
        edSkaits->setText(s("0"));
    // The filter only adds the 0 and leaves the event to the base class, so the field still loses
    // focus normally.
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
