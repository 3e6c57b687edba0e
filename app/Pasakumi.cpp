/*
 * A modal dialog for editing one text, the collective safety measures: a label, a multi-line text
 * box and OK/Cancel buttons. Its captions are set both when it is built and each time it is shown.
 * An event filter on the text box makes a plain Enter press OK, so the dialog closes from the
 * keyboard without leaving the box.
 */
#include "app/Pasakumi.h"

#include "app/DialogButtons.h"
#include "data/Texts.h"

#include <QKeyEvent>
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

TfmPasakumi::TfmPasakumi(QWidget *parent) : QDialog(parent)
{
    setObjectName(s("fmPasakumi"));
    setModal(true);
    mePasakumi = fixedTextBox(this, "mePasakumi", 8);
    // The filter lets eventFilter see each key press before the box inserts a line break.
    mePasakumi->installEventFilter(this);
    lbPasakumi = new QLabel(this);
    lbPasakumi->setObjectName(s("lbPasakumi"));
    // With the box as buddy, a mnemonic in the label's text moves the focus to the box.
    lbPasakumi->setBuddy(mePasakumi);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbPasakumi);
    layout->addWidget(mePasakumi);
    addOkCancel(this, layout, buOk, buCancel);
    setTexts();
}

void TfmPasakumi::setTexts()
{
    setWindowTitle(tx(s("Kolektīvie pasākumi"), s("Safety measures")));
    lbPasakumi->setText(tx(s("Kolektīvie pasākumi"), s("Safety measures")));
    buOk->setText(tx(s("Labi"), s("Ok")));
    buCancel->setText(tx(s("Atcelt"), s("Cancel")));
}

void TfmPasakumi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The captions are set again on every show, so they follow the interface language current at
    // that moment rather than the one in use at construction.
    setTexts();
    mePasakumi->setFocus();
}

bool TfmPasakumi::eventFilter(QObject *watched, QEvent *event)
{
    // OK is the default button even in the text box: Enter closes with OK,
    // Shift+Enter starts a new line.
    if (watched == mePasakumi && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only an unmodified Return or Enter counts; with any modifier held, the key goes on to
        // the text box.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            buOk->click();
            // Returning true consumes the key, so the box adds no line break after OK is clicked.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
