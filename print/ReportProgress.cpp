/*
 * Reports the progress of a report run in two ways, both showing the text from progressText.
 * ProgressWindow opens a modal Qt progress dialog, but only on the first step after a delay shared
 * by all windows; once its Stop button is pressed, this and every later step returns false.
 * TerminalProgress rewrites one line on standard error at most every 200 ms, and only when
 * standard error is a terminal. It never asks the run to stop.
 */
#include "print/ReportProgress.h"

#include "data/Texts.h"

#include <QApplication>
#include <QProgressDialog>
#include <cstdio>
#include <utility>
#include <unistd.h>

namespace risks {

QString progressText(report::RunProgress::Stage stage, int done, int total)
{
    // The reading stage shows done of total; any other stage shows only the count done.
    if (stage == report::RunProgress::Stage::Reading)
        return tx(QStringLiteral("Nolasītas darba vietas: %1 no %2"), QStringLiteral("Workplaces read: %1 of %2"))
            .arg(done)
            .arg(total);
    return tx(QStringLiteral("Sagatavotas lapas: %1"), QStringLiteral("Pages laid out: %1")).arg(done);
}

namespace {
int g_showDelay = 500; // quick reports never flash a window
} // namespace

int ProgressWindow::setShowDelay(int milliseconds)
{
    // The new delay is stored for every later window, and the old one is returned so a caller can
    // put it back.
    return std::exchange(g_showDelay, milliseconds);
}

ProgressWindow::ProgressWindow(const QString &title) : m_title(title)
{
    m_clock.start();
}

ProgressWindow::~ProgressWindow() = default;

bool ProgressWindow::step(Stage stage, int done, int total)
{
    if (m_cancelled)
        return false;
    // The dialog is made only inside a step, so a run that reports no step after the delay shows
    // no window.
    if (!m_dialog && m_clock.elapsed() >= g_showDelay) {
        m_dialog = std::make_unique<QProgressDialog>(QApplication::activeWindow());
        m_dialog->setObjectName(QStringLiteral("fmProgress"));
        m_dialog->setWindowTitle(m_title);
        m_dialog->setCancelButtonText(tx(QStringLiteral("Pārtraukt"), QStringLiteral("Stop")));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        // The delay is already handled here, so the dialog shows at once. With auto close and
        // reset off, it stays open at its maximum and keeps its cancelled state.
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    if (m_dialog) {
        m_dialog->setLabelText(progressText(stage, done, total));
        // With no total, the range 0 to 0 makes the bar show busy instead of a fraction.
        m_dialog->setMaximum(total > 0 ? total : 0);
        m_dialog->setValue(total > 0 ? done : 0);
        // Lets a click on Stop be delivered before wasCanceled is read.
        QApplication::processEvents();
        if (m_dialog->wasCanceled())
            m_cancelled = true;
    }
    return !m_cancelled;
}

TerminalProgress::TerminalProgress() : m_terminal(isatty(fileno(stderr)) != 0)
{
    m_clock.start();
}

TerminalProgress::~TerminalProgress()
{
    // Ends the rewritten line so later output starts on a fresh line.
    if (m_written)
        std::fputs("\n", stderr);
}

bool TerminalProgress::step(Stage stage, int done, int total)
{
    // m_last starts at -1000, so the first step always writes.
    if (!m_terminal || m_clock.elapsed() - m_last < 200)
        return true;
    m_last = m_clock.elapsed();
    // The carriage return goes back to the line start, and the erase sequence clears what a longer
    // earlier text left.
    std::fprintf(stderr, "\r%s\x1b[K", progressText(stage, done, total).toLocal8Bit().constData());
    std::fflush(stderr);
    m_written = true;
    return true;
}

} // namespace risks
