#pragma once

#include "print/engine/PageSink.h"

#include <QElapsedTimer>
#include <memory>

class QProgressDialog;

namespace risks {

// Progress of a report in a small window with a "Pārtraukt" button. The
// window appears only when the report takes longer than a moment; events are
// processed on every step so the program stays responsive.
class ProgressWindow : public report::RunProgress
{
public:
    explicit ProgressWindow(const QString &title);
    ~ProgressWindow() override;
    bool step(Stage stage, int done, int total) override;
    bool cancelled() const { return m_cancelled; }
    // How long a report runs before the window appears (half a second);
    // returns the previous value. A test sets 0 to see the window at once.
    static int setShowDelay(int milliseconds);

private:
    QString m_title;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

// Progress on standard error for the command line, one line rewritten in
// place, only when standard error is a terminal.
class TerminalProgress : public report::RunProgress
{
public:
    TerminalProgress();
    ~TerminalProgress() override;
    bool step(Stage stage, int done, int total) override;

private:
    bool m_terminal;
    QElapsedTimer m_clock;
    qint64 m_last = -1000;
    bool m_written = false;
};

// The text both show: "Nolasītas darba vietas: 120 no 400" and so on.
QString progressText(report::RunProgress::Stage stage, int done, int total);

} // namespace risks
