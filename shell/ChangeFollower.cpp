/*
 * Follows committed changes for one window and runs its refresh when they touch that window's
 * tables. Each accepted notice is merged into one waiting change, and the refresh is tried at
 * once. When a foreign modal widget is open, or the refresh declines, a 300 ms timer keeps
 * retrying runIfReady until the refresh succeeds or the window is hidden or destroyed. A waiting
 * change is thrown away once the window is hidden, unless hidden windows are followed. Also builds
 * the hidden "changed by another user" note that editors show.
 */
#include "shell/ChangeFollower.h"

#include "data/Dati.h"

#include "data/Texts.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace risks {

ChangeFollower::ChangeFollower(QWidget *window, QStringList tables, Refresh refresh)
    : QObject(window), m_window(window), m_tables(std::move(tables)), m_refresh(std::move(refresh))
{
    setObjectName(QStringLiteral("changeFollower"));
    m_retry.setInterval(300);
    connect(&m_retry, &QTimer::timeout, this, &ChangeFollower::runIfReady);
    // With no data module, nothing is followed until follow() is called.
    if (DM)
        follow(DM->changeNotices);
}

void ChangeFollower::follow(ChangeNotices *notices)
{
    // Drops the previous connection first, so at most one notice source feeds this follower.
    if (m_connection)
        disconnect(m_connection);
    m_connection = {};
    if (notices)
        m_connection = connect(notices, &ChangeNotices::changed, this, &ChangeFollower::changed);
}

bool ChangeFollower::ready() const
{
    if (!m_window)
        return false;
    QWidget *modal = QApplication::activeModalWidget();
    // A modal widget counts as ready only when it is the followed window's own top-level window,
    // for example when the window is itself a modal dialog.
    return !modal || modal == m_window->window();
}

void ChangeFollower::changed(const ChangeSet &change)
{
    if (!m_window || (!m_followHidden && !m_window->isVisible()))
        return;
    // An empty table list accepts every change.
    if (!m_tables.isEmpty() && !change.touchesAny(m_tables))
        return;
    // Changes that arrive while a refresh waits are merged, so the single refresh that finally
    // runs sees all of them.
    m_waitingChange.merge(change);
    m_waiting = true;
    runIfReady();
}

void ChangeFollower::runIfReady()
{
    if (!m_waiting) {
        m_retry.stop();
        return;
    }
    // The window is gone or hidden, so the waiting change is dropped, because the window reads its
    // data again when it is next shown.
    if (!m_window || (!m_followHidden && !m_window->isVisible())) {
        m_waiting = false;
        m_waitingChange.clear();
        m_retry.stop();
        return;
    }
    if (!ready()) {
        if (!m_retry.isActive())
            m_retry.start();
        return;
    }
    // A refresh that returns false keeps the change waiting and retries it on the timer.
    if (!m_refresh(m_waitingChange)) {
        if (!m_retry.isActive())
            m_retry.start();
        return;
    }
    m_retry.stop();
    m_waiting = false;
    m_waitingChange.clear();
}

QLabel *changedByAnotherUserNote(QWidget *parent)
{
    auto *note = new QLabel(parent);
    note->setObjectName(QStringLiteral("lbCitsLietotajs"));
    note->setWordWrap(true);
    note->setMargin(4);
    note->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #5a4500; }"));
    // tx picks the Latvian or the English text. The label stays hidden until the editor shows it.
    note->setText(tx(QStringLiteral("Cits lietotājs mainīja šos datus, kamēr jūs tos labojāt. Jūsu ievadītais ir "
                                    "saglabāts logā; saglabājot tiks pārbaudīts, vai labotais ieraksts nav mainīts."),
                     QStringLiteral("Another user changed this data while you were editing it. What you typed is "
                                    "kept; saving checks whether the record you edited was changed.")));
    note->hide();
    return note;
}

} // namespace risks
