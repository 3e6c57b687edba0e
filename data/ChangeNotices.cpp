#include "data/ChangeNotices.h"

#include "data/Connection.h"

#include <QSqlDriver>

namespace risks {

ChangeNotices::ChangeNotices(Connection &connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    qRegisterMetaType<risks::ChangeSet>();
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &ChangeNotices::poll);
    m_gather.setSingleShot(true);
    m_gather.setInterval(150);
    connect(&m_gather, &QTimer::timeout, this, &ChangeNotices::flush);
}

ChangeNotices::~ChangeNotices()
{
    stop();
}

void ChangeNotices::start()
{
    stop();
    if (!m_connection.isOpen())
        return;
    if (m_connection.engine() == Engine::SQLite) {
        m_dataVersion = -1;
        poll(); // the starting value
        m_poll.start();
        return;
    }
    QSqlDriver *driver = m_connection.database().driver();
    m_listening = driver->subscribeToNotification(Connection::changeChannel());
    if (!m_listening) {
        // Without notifications the program works as before: views are read
        // when opened and after the user's own commands.
        qWarning("Change notices are not available: %s", qPrintable(driver->lastError().text()));
        return;
    }
    m_driverConnection = connect(driver, &QSqlDriver::notification, this,
                                 [this](const QString &name, QSqlDriver::NotificationSource source,
                                        const QVariant &payload) { received(name, int(source), payload); });
}

void ChangeNotices::stop()
{
    m_poll.stop();
    m_gather.stop();
    m_hasPending = false;
    m_pending.clear();
    if (m_driverConnection)
        disconnect(m_driverConnection);
    m_driverConnection = {};
    if (m_listening && m_connection.isOpen())
        m_connection.database().driver()->unsubscribeFromNotification(Connection::changeChannel());
    m_listening = false;
}

void ChangeNotices::poll()
{
    // A transaction under way (or a nested event loop inside one) reads its
    // own snapshot; the next tick asks again.
    if (!m_connection.isOpen() || m_connection.inTransaction())
        return;
    qint64 version = -1;
    try {
        version = m_connection.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    } catch (const DbError &) {
        return; // the file is busy or gone for a moment; asked again at the next tick
    }
    const bool changed = m_dataVersion >= 0 && version != m_dataVersion;
    m_dataVersion = version;
    if (changed)
        gather(ChangeSet::unknown());
}

void ChangeNotices::received(const QString &name, int source, const QVariant &payload)
{
    if (name != Connection::changeChannel() || source == int(QSqlDriver::SelfSource))
        return;
    std::optional<ChangeSet> change = ChangeSet::fromPayload(payload.toString().toUtf8());
    if (!change) {
        // Someone else's notice on the channel: something may have changed.
        gather(ChangeSet::unknown());
        return;
    }
    if (change->schema.compare(m_connection.settings().schema, Qt::CaseInsensitive) != 0)
        return; // another copy of the tables in the same database
    gather(*change);
}

void ChangeNotices::gather(const ChangeSet &change)
{
    m_pending.merge(change);
    m_hasPending = true;
    if (!m_gather.isActive())
        m_gather.start();
}

void ChangeNotices::flush()
{
    m_gather.stop();
    if (!m_hasPending)
        return;
    const ChangeSet change = m_pending;
    m_pending.clear();
    m_hasPending = false;
    emit changed(change);
}

} // namespace risks
