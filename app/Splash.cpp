/*
 * Builds a frameless splash dialog: a framed panel holding an emblem, a title in the interface
 * language and a progress bar, with a 100 ms timer driving the bar. Showing the window centres it
 * on its screen, sets the bar to 0 and starts the timer. Each tick adds 3, and the tick that
 * reaches 100 accepts the dialog. Closing the window or ending the dialog stops the timer, so no
 * tick runs after the dialog has finished.
 */
#include "app/Splash.h"

#include "shell/Icons.h"
#include "data/Texts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace risks {

TfmScreen::TfmScreen(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fmScreen"));
    setFixedSize(281, 168);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame#pnScreen { background: #f4f1e6; border: 1px solid #606060; }"));
    frame->setObjectName(QStringLiteral("pnScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("imScreen"));
    picture->setPixmap(emblem(72));
    auto *text = new QLabel(tx(QStringLiteral("Darba vietas riska faktoru novērtēšana"),
                               QStringLiteral("Risk Assessment & Safety")),
                            frame);
    text->setObjectName(QStringLiteral("lbScreen"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    QFont f = text->font();
    // The title font is a quarter larger than the label's default font, and bold.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    f.setBold(true);
    text->setFont(f);

    ProgressBar1 = new QProgressBar(frame);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(14);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(text, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top, 1);
    layout->addWidget(ProgressBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TfmScreen::Timer1Timer);
}

void TfmScreen::showEvent(QShowEvent *event)
{
    // Subtracting the window's own centre puts its middle, not its top-left corner, at the middle
    // of the screen. With no screen the position is left as it is.
    if (QScreen *screen = this->screen())
        move(screen->geometry().center() - rect().center());
    // The bar is reset on every showing, so a second showing also starts from an empty bar.
    ProgressBar1->setValue(0);
    Timer1->start();
    QDialog::showEvent(event);
}

void TfmScreen::Timer1Timer()
{
    // The sum is tested before it is clamped. From 0, the 33rd tick reaches 99 and the 34th
    // reaches 102: the bar shows 100 and the dialog is accepted.
    const int next = ProgressBar1->value() + 3;
    ProgressBar1->setValue(std::min(next, 100));
    if (next >= 100)
        accept();
}

void TfmScreen::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    QDialog::closeEvent(event);
}

void TfmScreen::done(int result)
{
    // accept and reject both end in done, so stopping the timer here also covers endings that
    // never pass through closeEvent.
    Timer1->stop();
    QDialog::done(result);
}

} // namespace risks
