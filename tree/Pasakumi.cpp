/*
 * Builds the modal dialog for editing an environment's collective measures: a label tied to a
 * multi-line text box, with OK and Cancel below. Texts come in both interface languages through
 * tx. An event filter on the text box turns a plain Enter into a click on OK.
 */
#include "tree/Pasakumi.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "data/Texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmPasakumi::TfmPasakumi(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmPasakumi"_s);
    setModal(true);
    mePasakumi = fixedTextBox(this, "mePasakumi", 8);
    // Sends the box's key presses through eventFilter before the box handles them.
    mePasakumi->installEventFilter(this);
    lbPasakumi = new QLabel(this);
    lbPasakumi->setObjectName(u"lbPasakumi"_s);
    lbPasakumi->setBuddy(mePasakumi);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbPasakumi);
    layout->addWidget(mePasakumi);
    addOkCancel(this, layout, buOk, buCancel);
    markWriting(buOk);
    setTexts();
}

void TfmPasakumi::setTexts()
{
    setWindowTitle(tx(u"Kolektīvie pasākumi"_s, u"Safety measures"_s));
    lbPasakumi->setText(tx(u"Kolektīvie pasākumi"_s, u"Safety measures"_s));
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TfmPasakumi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The texts are set again here, so they follow any interface language chosen since the dialog
    // was built.
    setTexts();
    mePasakumi->setFocus();
}

bool TfmPasakumi::eventFilter(QObject *watched, QEvent *event)
{
    // OK is the default button even in the text box: Enter closes with OK,
    // Shift+Enter starts a new line.
    if (watched == mePasakumi && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            buOk->click();
            // Consuming the key keeps the box from adding a line break.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
