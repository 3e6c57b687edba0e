/*
 * Lays out a modal dialog with a text box for the environment's name above one for its collective
 * measures, each under a caption, and OK and Cancel below. Callers read meVide and mePasakumi
 * after it closes.
 */
#include "tree/Vide.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "data/Texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmVide::TfmVide(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmVide"_s);
    setModal(true);
    meVide = fixedTextBox(this, "meVide", 3);
    mePasakumi = fixedTextBox(this, "mePasakumi", 6);
    lbVide = new QLabel(this);
    lbVide->setObjectName(u"lbVide"_s);
    lbVide->setBuddy(meVide);
    lbPasakumi = new QLabel(this);
    lbPasakumi->setObjectName(u"lbPasakumi"_s);
    lbPasakumi->setBuddy(mePasakumi);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbVide);
    layout->addWidget(meVide);
    layout->addWidget(lbPasakumi);
    layout->addWidget(mePasakumi);
    addOkCancel(this, layout, buOk, buCancel);
    markWriting(buOk);
    setTexts();
}

void TfmVide::setTexts()
{
    setWindowTitle(tx(u"Darba vides apraksts"_s, u"Working area"_s));
    lbVide->setText(tx(u"Darba vides nosaukums"_s, u"Name of working area"_s));
    lbPasakumi->setText(tx(u"Kolektīvie pasākumi"_s, u"Safety measures"_s));
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TfmVide::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Captions are reapplied on every show, so a language change made since construction appears;
    // the name box then takes the focus.
    setTexts();
    meVide->setFocus();
}

} // namespace risks
