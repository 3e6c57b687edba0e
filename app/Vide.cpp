/*
 * Modal dialog for a working area's name and its collective safety measures. It has two labelled
 * text boxes, and their texts are set on construction and again each time the dialog is shown.
 */
#include "app/Vide.h"

#include "app/DialogButtons.h"
#include "data/Texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TfmVide::TfmVide(QWidget *parent) : QDialog(parent)
{
    setObjectName(s("fmVide"));
    setModal(true);
    meVide = fixedTextBox(this, "meVide", 3);
    mePasakumi = fixedTextBox(this, "mePasakumi", 6);
    lbVide = new QLabel(this);
    lbVide->setObjectName(s("lbVide"));
    // The buddy lets a shortcut in the label's text move the focus to its text box.
    lbVide->setBuddy(meVide);
    lbPasakumi = new QLabel(this);
    lbPasakumi->setObjectName(s("lbPasakumi"));
    lbPasakumi->setBuddy(mePasakumi);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbVide);
    layout->addWidget(meVide);
    layout->addWidget(lbPasakumi);
    layout->addWidget(mePasakumi);
    addOkCancel(this, layout, buOk, buCancel);
    setTexts();
}

void TfmVide::setTexts()
{
    setWindowTitle(tx(s("Darba vides apraksts"), s("Working area")));
    lbVide->setText(tx(s("Darba vides nosaukums"), s("Name of working area")));
    lbPasakumi->setText(tx(s("Kolektīvie pasākumi"), s("Safety measures")));
    buOk->setText(tx(s("Labi"), s("Ok")));
    buCancel->setText(tx(s("Atcelt"), s("Cancel")));
}

void TfmVide::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The texts are set again, so each show uses whatever tx returns at that moment.
    setTexts();
    // Each show starts with the cursor in the name box.
    meVide->setFocus();
}

} // namespace risks
