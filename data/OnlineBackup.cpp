#include "data/OnlineBackup.h"

#include "data/LatvianCollation.h"
#include "data/Rows.h"
#include "data/Texts.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <sqlite3.h>

#include <filesystem>

namespace risks {

namespace {

QAtomicInt g_backupCounter;

// A connection of its own for one side of the copy, removed again however
// the copy ends.
class SideConnection
{
public:
    SideConnection(const QString &file, bool readOnly)
        : m_name(QStringLiteral("RisksBackup-%1").arg(g_backupCounter.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        // A writer of the source may hold its lock for a moment.
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            registerLatvianCollation(db);
            m_handle = *static_cast<sqlite3 *const *>(db.driver()->handle().data());
        } else {
            m_error = db.lastError().text();
        }
    }
    ~SideConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    SideConnection(const SideConnection &) = delete;
    SideConnection &operator=(const SideConnection &) = delete;

    sqlite3 *handle() const { return m_handle; }
    QString error() const { return m_error; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    sqlite3 *m_handle = nullptr;
    QString m_error;
};

bool copyPages(sqlite3 *from, sqlite3 *to, QString *reason)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        *reason = QString::fromUtf8(sqlite3_errmsg(to));
        return false;
    }
    // All pages in one step: the copy is read under one read transaction,
    // so it is a single consistent state of the source. A writer holding
    // its lock at that moment is waited for.
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 100; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        QThread::msleep(100);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        *reason = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

// The engine's own verdict on the copy: every page, index and record.
bool copyIsSound(const QSqlDatabase &copy, QString *reason)
{
    // The archive is one self-contained file, whatever mode the source used.
    QSqlQuery journal(copy);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = DELETE"))) {
        *reason = journal.lastError().text();
        return false;
    }
    QSqlQuery check(copy);
    const QString sql = QStringLiteral("PRAGMA integrity_check");
    if (!check.exec(sql)) {
        *reason = check.lastError().text();
        return false;
    }
    Rows rows(std::move(check), sql, Engine::SQLite);
    QStringList problems;
    while (rows.next())
        problems << rows.value(0).toString();
    if (problems == QStringList{QStringLiteral("ok")})
        return true;
    *reason = problems.mid(0, 5).join(QStringLiteral("; "));
    return false;
}

} // namespace

bool backupEmbeddedDatabase(const QString &source, const QString &target, QString *error)
{
    const auto fail = [error](const QString &path, const QString &reason) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return false;
    };
    // The driver would create a missing file; a missing database is an error.
    if (!QFileInfo(source).isFile())
        return fail(source, tx(QStringLiteral("fails nav atrasts"), QStringLiteral("the file does not exist")));

    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QString reason;
    bool ok = false;
    {
        SideConnection from(source, !QFileInfo(source).isWritable());
        if (!from.handle())
            return fail(source, from.error());
        SideConnection to(part, false);
        if (!to.handle())
            return fail(part, to.error());
        if (!copyPages(from.handle(), to.handle(), &reason))
            return fail(source, reason);
        ok = copyIsSound(to.database(), &reason);
    }
    if (!ok) {
        QFile::remove(part);
        return fail(target, tx(QStringLiteral("kopija nav vesela (%1)"), QStringLiteral("the copy is not sound (%1)")).arg(reason));
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec) {
        QFile::remove(part);
        return fail(target, QString::fromLocal8Bit(ec.message().c_str()));
    }
    return true;
}

} // namespace risks
