#pragma once

#include "data/ChangeSet.h"
#include "data/DbError.h"
#include "data/Dialect.h"
#include "data/Journal.h"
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
    // Open for reading only: an embedded file the program may not write, a
    // server login whose role may read the program's tables but not change
    // them, or a server that takes no writes in this session. Found when the
    // database opens; a role that may not read the tables is refused then.
    bool isReadOnly() const { return m_readOnly; }
    // Why, for the status bar ("Tikai lasīšanai: …"); empty when writable.
    QString readOnlyNotice() const;
    // True when open() found an embedded file without tables and created them.
    bool createdSchema() const { return m_createdSchema; }
    // An embedded file of an earlier format is converted when opened for
    // writing (FileFormat.h): the backup copy made first, or why the
    // conversion failed and the file was left as it was.
    QString formatBackup() const { return m_formatBackup; }
    const std::optional<DbError> &formatUpgradeFailure() const { return m_formatFailure; }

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

    // The program's one way to write. Runs work in a transaction: on SQLite
    // it takes the write lock at its start (BEGIN IMMEDIATE), so a second
    // writer waits there for the busy timeout instead of failing halfway
    // through. When this is the outermost transaction and it fails because
    // another user holds the data (busy, deadlock, serialization failure),
    // everything is rolled back and work runs again a few times before the
    // error goes to the caller; work must therefore start from nothing each
    // time it runs. Nested calls join the outer transaction; a failure inside
    // one dooms the whole. A statement that writes outside transact is
    // refused, so no write can skip the retry, the lock or the rollback.
    //
    // Lock order, the same in every command so that two commands never wait
    // for each other in a circle: a table lock (only where no row can guard
    // a check, such as a name that must stay unique) comes first; then the
    // catalogue row a command changes or deletes (factors, risks, measures,
    // harmful factors, equipment groups and items, instructions, positions,
    // units, employees, tools, documents), before any row under it; then the
    // environment, the workplace and the rows under it. A catalogue row a new
    // link points to is held with a share lock when the link is written, after
    // the rows the link hangs from: a catalogue delete locks no structure row,
    // so the two cannot wait for each other in a circle. Deadlocks the server
    // finds all the same are retried by transact.
    void transact(const std::function<void()> &work);
    bool inTransaction() const { return m_depth > 0; }

    // Every write of the program's tables is journaled in the table Izmainas
    // as the transaction commits (data/Journal.h). Inside transact: from here
    // to the end of the transaction (or the next call) the journal keeps
    // counts per table and kind under this heading instead of one row per
    // record, for the data-integrity repair and the demo; an empty heading
    // goes back to one row per record.
    void summarizeJournal(const QString &heading);
    // True when this connection journals its writes (a writable database
    // that holds the journal).
    bool journaling() const { return m_journaling; }
    // The records the last committed transaction added, changed or deleted,
    // merged per record; empty after one that changed nothing.
    const QList<journal::RecordChange> &committedChanges() const { return m_committedChanges; }
    // The notification channel of a server: every committing transaction
    // announces on it what it wrote (ChangeSet), in the same transaction, so
    // that nothing is announced of a transaction rolled back.
    static QString changeChannel();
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
    // As requireRow, with the user's message naming what is gone (a catalogue
    // row a new link was to point to): see goneMeanwhile.
    void requireRow(const QString &table, int key, RowLock mode, const QString &goneMessage) const;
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

    // Optimistic editing: an editor keeps the values it read and showed
    // (readFields) and hands them back with what the user typed. Inside
    // transact the row is held and written only when its fields still hold
    // what was read; otherwise nothing is written and the row's fields as
    // stored now are returned, for the editor to show. A row that is gone
    // ends the command with a Gone error.
    QVariantMap readFields(const QString &table, int key, const QStringList &fields) const;
    std::optional<QVariantMap> updateIfUnchanged(const QString &table, int key, const QVariantMap &read,
                                                 const QVariantMap &values) const;
    // True when two values of one field are the same once stored.
    static bool sameStoredValue(const QString &table, const QString &field, const QVariant &a, const QVariant &b);

private:
    friend class ScopedTransaction;
    void begin();
    void commit();
    void rollback();
    void refuseWriteOutsideTransact(const QString &sql) const;
    void openEmbedded(const ConnectionSettings &settings);
    void takeServerAccess();
    [[noreturn]] void throwFailure(const QSqlError &error, const QString &sql) const;
    QStringList tableNames() const;
    void applyBusyTimeout();
    void endTransaction();
    void prepareJournal();
    void journalStagedChanges();
    // What the statements of the transaction under way wrote (exec sees the
    // first words of each), and the one call that announces it before commit.
    void noteWrite(const QString &sql) const;
    void announceChanges();

    QString m_name;
    ConnectionSettings m_settings;
    Dialect m_dialect;
    int m_depth = 0;
    int m_transacting = 0;
    bool m_rolledBack = false;
    bool m_readOnly = false;
    enum class ReadOnlyReason { None, File, Role, Server, NoJournal };
    ReadOnlyReason m_readOnlyReason = ReadOnlyReason::None;
    QString m_role; // the server's name for the login
    bool m_createdSchema = false;
    QString m_formatBackup;
    std::optional<DbError> m_formatFailure;
    int m_busyTimeout = 10000;
    QHash<int, int> m_retries;
    bool m_journaling = false;
    QString m_journalUser;
    QList<journal::Section> m_journalSections;
    QList<journal::RecordChange> m_stagedChanges;
    QList<journal::RecordChange> m_committedChanges;
    mutable ChangeSet m_written;
};


// Checks one value against its field; returns the user message when it
// cannot be stored, empty when it can. Numbers typed as text are accepted
// when they read as numbers.
QString valueProblem(const QString &table, const schema::Field &field, const QVariant &value);
// The value in the form the engines store (dates as text, numbers from text).
QVariant normalizedValue(const schema::Field &field, const QVariant &value);

} // namespace risks
