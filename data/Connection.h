#pragma once

#include "data/DbError.h"
#include "data/Dialect.h"
#include "data/Rows.h"
#include "data/Settings.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <optional>

namespace risks {

namespace schema { struct Field; }

// Asked for the server password when neither the PostgreSQL password file nor
// the environment supplies one. Returns nothing when the user cancels.
using PasswordPrompt = std::function<std::optional<QString>(const QString &connectionDescription)>;

// One open database: the data source "Risks". Every statement of the program
// runs through it; failures are thrown as DbError.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the data source. A new embedded database file is created with the
    // whole schema; an existing database is never altered.
    void open(const ConnectionSettings &settings, const PasswordPrompt &askPassword = {});
    void close();
    bool isOpen() const;

    Engine engine() const { return m_dialect.engine(); }
    const Dialect &dialect() const { return m_dialect; }
    QSqlDatabase database() const;
    const ConnectionSettings &settings() const { return m_settings; }

    // True when none of the program's tables exist yet.
    bool hasNoTables() const;
    // True when the database holds any table or view at all, the program's or not.
    bool hasAnyTable() const;
    // The program's tables that the database lacks.
    QStringList missingTables() const;
    // Creates the whole schema in one transaction in a database without any
    // table; refuses a database that holds a table of any kind.
    void createSchema();
    // An embedded file the program may not write is opened for reading only.
    bool isReadOnly() const { return m_readOnly; }
    // True when open() found an embedded file without tables and created them.
    bool createdSchema() const { return m_createdSchema; }

    // Runs a statement with values bound in order (positional "?" or, for
    // named placeholders, in the order they appear). Throws DbError. Its rows
    // are read through Rows, which throws when a read fails.
    Rows exec(const QString &sql, const QVariantList &values = {}) const;
    Rows execNamed(const QString &sql, const QVariantMap &values) const;
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;

    // Row writes checked against the schema first: an over-long text or a
    // value that is not a number is refused with an InputError whose message
    // the user can read. insert returns the new row's key. update of a row
    // that is no longer there is a Gone error.
    int insert(const QString &table, const QVariantMap &values) const;
    void update(const QString &table, int key, const QVariantMap &values) const;
    void remove(const QString &table, int key) const;

    // Transactions nest: only the outermost begin and commit reach the server.
    // Every transaction is a write transaction: on SQLite it takes the write
    // lock at its start (BEGIN IMMEDIATE), so a second writer waits there
    // instead of failing halfway through. A level counts only once its BEGIN
    // succeeded. A failure inside a nested level dooms the whole transaction:
    // the outermost commit then rolls back and throws.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    // Runs work in a transaction. When this is the outermost transaction and
    // it fails because another user holds the data (busy, deadlock,
    // serialization failure), everything is rolled back and work runs again
    // a few times before the error goes to the caller. work must therefore
    // start from nothing each time it runs.
    void transact(const std::function<void()> &work);
    // Automatic repeats of transact so far, by kind (Busy, Conflict).
    int retries(DbErrorKind kind) const { return m_retries.value(int(kind)); }

    // Inside a transaction: holds the row until the transaction ends and
    // tells whether it still exists (on SQLite the transaction's write lock
    // already holds everything). Update keeps other writers of the row out;
    // Share only keeps it from being changed or deleted, for a catalogue row
    // that a new link will point to. Parents are locked before their
    // children: environment, workplace, then catalogue rows.
    enum class RowLock { Update, Share };
    bool lockRow(const QString &table, int key, RowLock mode = RowLock::Update) const;
    // As lockRow, but a row that is gone ends the command with a Gone error:
    // nothing may be written under or pointing to a row another user deleted.
    void requireRow(const QString &table, int key, RowLock mode = RowLock::Update) const;
    // Inside a transaction: keeps other writers out of the whole table while
    // reads may go on; for a check over every row (a name that must not be
    // taken) that no single row can guard.
    void lockTable(const QString &table) const;

    // How long a statement waits for another user's lock before it gives up
    // with a Busy error. Applies to the open connection and later openings.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return m_busyTimeout; }

    // Told when a write transaction starts and ends, so the interface can show
    // that the program may be waiting for another user. Called on the thread
    // that runs the transaction.
    static void setWaitIndicator(const std::function<void(bool waiting)> &indicator);

private:
    void openEmbedded(const ConnectionSettings &settings);
    [[noreturn]] void throwFailure(const QSqlError &error, const QString &sql) const;
    QStringList tableNames() const;
    void applyBusyTimeout();
    void endTransaction();

    QString m_name;
    ConnectionSettings m_settings;
    Dialect m_dialect;
    int m_depth = 0;
    bool m_rolledBack = false;
    bool m_readOnly = false;
    bool m_createdSchema = false;
    int m_busyTimeout = 10000;
    QHash<int, int> m_retries;
};

// Commits on commit(); rolls back when left without it (an exception), so a
// command that writes several rows leaves nothing half done.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

// Checks one value against its field; returns the user message when it
// cannot be stored, empty when it can. Numbers typed as text are accepted
// when they read as numbers.
QString valueProblem(const QString &table, const schema::Field &field, const QVariant &value);
// The value in the form the engines store (dates as text, numbers from text).
QVariant normalizedValue(const schema::Field &field, const QVariant &value);

} // namespace risks
