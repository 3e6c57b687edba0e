#pragma once

// Tells the windows when another user committed a change to the database
// they show. On a server every committing transaction announces what it
// wrote (Connection::changeChannel); the program listens on its connection,
// so nothing is polled. An embedded file says only that another connection
// committed: its change counter (PRAGMA data_version) is read once a second
// while the program is idle.
//
// Notices that come close together are handed on as one, a short moment
// after the first, so a colleague's paste of a hundred rows refreshes a
// window once. The program's own commits are not announced back to it: the
// command that wrote has patched its view already.

#include "data/ChangeSet.h"

#include <QObject>
#include <QTimer>

namespace risks {

class Connection;

class ChangeNotices : public QObject
{
    Q_OBJECT

public:
    explicit ChangeNotices(Connection &connection, QObject *parent = nullptr);
    ~ChangeNotices() override;

    // Starts listening (server) or polling (embedded file) on the open
    // connection; stop() ends it, as closing the connection must.
    void start();
    void stop();
    bool isListening() const { return m_listening; }
    bool isPolling() const { return m_poll.isActive(); }

    // How long notices are gathered before they are handed on, and how often
    // an embedded file is asked for its change counter.
    void setGatherDelay(int milliseconds) { m_gather.setInterval(milliseconds); }
    void setPollInterval(int milliseconds) { m_poll.setInterval(milliseconds); }

    // Hands on what was gathered now, without waiting (tests, a window that
    // is about to read anyway).
    void flush();
    // Reads an embedded file's change counter now instead of at the next tick.
    void checkNow() { poll(); }

signals:
    // Another user's committed change; the set says what, as far as known.
    void changed(const risks::ChangeSet &change);

private:
    void poll();
    void received(const QString &name, int source, const QVariant &payload);
    void gather(const ChangeSet &change);

    Connection &m_connection;
    QTimer m_poll;
    QTimer m_gather;
    ChangeSet m_pending;
    bool m_hasPending = false;
    bool m_listening = false;
    qint64 m_dataVersion = -1;
    QMetaObject::Connection m_driverConnection;
};

} // namespace risks
