/*
 * Wraps one named Qt SQL connection, either to an embedded SQLite file or to a PostgreSQL server,
 * and sends every statement through exec or execNamed, which refuse writes outside transact, check
 * each bound value and turn driver errors into DbError. open resets all per-connection state,
 * links through openEmbedded or the server branch, then calls prepareJournal, which turns on
 * change capture only for a writable database that holds all program tables and had no failed
 * format conversion. Transactions nest by a depth counter: begin, commit and rollback reach the
 * engine only at depth one, an inner rollback dooms the whole transaction, and transact reruns the
 * outermost one on transient errors. insert, update and remove build SQL only from schema-checked
 * field names and record the tables and keys they write, which announceChanges broadcasts on the
 * server before commit. valueProblem and normalizedValue check and convert values by field kind.
 */
#include "data/Connection.h"

#include "data/FileFormat.h"
#include "data/LatvianCollation.h"
#include "data/Schema.h"
#include "data/ServerAccess.h"
#include "data/Texts.h"
#include "data/ValueRules.h"

#include <QAtomicInt>
#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QThread>
#include <sqlite3.h>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Shared counter that gives each Connection its own name in Qt's connection registry; the atomic
// increment keeps two objects made on different threads from getting the same number.
QAtomicInt g_connectionCounter;

// Outcome of textFault: no fault, a control character other than tab, LF or CR, or a surrogate
// without its partner.
enum class TextFault { None, Control, BrokenPair };

// Controls other than tabs and line breaks (NUL ends the statement on the
// server) and half a surrogate pair (the engines replace it without a word)
// cannot be stored as typed.
TextFault textFault(const QString &text, char16_t *control = nullptr)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            return TextFault::BrokenPair;
        }
        // A low surrogate seen here has no high half before it, because the low half of every
        // valid pair was skipped above.
        if (c.isLowSurrogate())
            return TextFault::BrokenPair;
        // Other_Control covers the C0 and C1 controls, NUL included; tab, LF and CR are let
        // through so that multi-line text can be stored.
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r')) {
            // The out parameter is optional, and only the first offending character is reported,
            // since the scan stops there.
            if (control)
                *control = c.unicode();
            return TextFault::Control;
        }
    }
    return TextFault::None;
}

// Builds the message shown to the user; an empty field name gives the general wording used for
// bound values, where no field is known.
QString textFaultMessage(TextFault fault, char16_t control, const QString &field)
{
    // The wording depends only on whether a field name is given; the fault kind is chosen below.
    const QString where = field.isEmpty() ? tx(QStringLiteral("Tekstā"), QStringLiteral("The text"))
                                          : tx(QStringLiteral("Laukā \"%1\""), QStringLiteral("Field \"%1\"")).arg(field);
    // The character code is printed in decimal, e.g. 0 for NUL or 27 for ESC.
    if (fault == TextFault::Control)
        return tx(QStringLiteral("%1 ir vadības rakstzīme (kods %2), ko saglabāt nevar; atļautas drukājamas "
                                 "rakstzīmes, tabulācija un rindu pārnesumi."),
                  QStringLiteral("%1 holds a control character (code %2) that cannot be stored; printable characters, "
                                 "tabs and line breaks are allowed."))
            .arg(where)
            .arg(int(control));
    return tx(QStringLiteral("%1 ir nederīgs teksts (pārrauts Unicode rakstzīmju pāris)."),
              QStringLiteral("%1 holds invalid text (a broken Unicode surrogate pair)."))
        .arg(where);
}

// Every text and number bound to a statement, typed or computed, is checked
// here once more: nothing reaches the engines that they would refuse or
// store changed.
QVariant checkedBound(const QVariant &value)
{
    // Only strings and floating-point numbers are checked; integers, booleans, dates and byte
    // arrays reach toBindable without a check.
    switch (value.metaType().id()) {
    case QMetaType::QString: {
        char16_t control = 0;
        const TextFault fault = textFault(value.toString(), &control);
        if (fault != TextFault::None)
            throw InputError(textFaultMessage(fault, control, {}));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // A null double passes and is bound as SQL NULL; NaN and the infinities are refused
        // because isfinite is false for them.
        if (!value.isNull() && !std::isfinite(value.toDouble()))
            throw InputError(tx(QStringLiteral("Skaitlis nav galīgs, to saglabāt nevar."),
                                QStringLiteral("The number is not finite and cannot be stored.")));
        break;
    default:
        break;
    }
    // Every value, checked or not, goes through toBindable before it is bound.
    return toBindable(value);
}

// Whether a password is missing is judged only by the word "password" in the driver's error text,
// in any case; any other failure is thrown without a prompt.
bool needsPassword(const QSqlError &error)
{
    const QString text = error.text();
    return text.contains(QStringLiteral("password"), Qt::CaseInsensitive);
}

} // namespace

// Names such as "Risks-0" and "Risks-1" come from the shared counter, so several Connection
// objects can be open at once without replacing one another's QSqlDatabase.
Connection::Connection()
    : m_name(QStringLiteral("Risks-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
}

// Closing here resets the transaction depth and removes the named connection from Qt's registry.
Connection::~Connection()
{
    close();
}

// Looks up the connection by name without opening it; after close, the lookup finds no connection
// of that name.
QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    // contains is asked first, so a connection that close has removed reads as not open.
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void Connection::open(const ConnectionSettings &settings, const PasswordPrompt &askPassword)
{
    // Any earlier link is closed first so that open can be called again on the same object; every
    // field below is reset, so no read-only reason, role, journal state or conversion result from
    // the previous database carries over.
    close();
    m_settings = settings;
    m_dialect = Dialect(settings.engine);
    m_depth = 0;
    m_rolledBack = false;
    m_readOnly = false;
    m_readOnlyReason = ReadOnlyReason::None;
    m_role.clear();
    m_createdSchema = false;
    m_formatBackup.clear();
    m_formatFailure.reset();
    m_journaling = false;
    m_committedChanges.clear();

    // A file needs no password prompt, search path or server access check; openEmbedded decides
    // read-only state and builds or converts the schema.
    if (settings.engine == Engine::SQLite) {
        openEmbedded(settings);
        prepareJournal();
        return;
    }

    // The unique m_name keeps this addDatabase from replacing another object's connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setConnectOptions(serverConnectOptions(settings));
    bool ok = db.open();
    // The prompt is asked at most once, only when the first attempt failed for a password reason
    // and a prompt was given; a prompt that returns no value leaves ok false.
    if (!ok && needsPassword(db.lastError()) && askPassword) {
        if (const std::optional<QString> password = askPassword(settings.describe())) {
            db.setPassword(*password);
            ok = db.open();
            // The password is cleared right after the attempt, so the settings kept under m_name
            // no longer carry it.
            db.setPassword(QString());
        }
    }
    if (!ok) {
        const QSqlError err = db.lastError();
        // The local handle is reset before removeDatabase, since Qt expects no QSqlDatabase copy
        // of that connection to be left in use when it is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw connectionRefused(settings, err);
    }
    if (!settings.schema.isEmpty()) {
        // The schema name is spliced into the SET text, not bound, so it must be a plain
        // identifier: "risks_2" passes, while "a;b" or "my-schema" is refused.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!identifier.match(settings.schema).hasMatch())
            throw DbError(QStringLiteral("Invalid schema name in Risks.ini: %1").arg(settings.schema));
        // The search path is set before any table lookup, because tableNames filters the server's
        // tables by current_schema().
        exec(QStringLiteral("SET search_path TO %1").arg(settings.schema));
    }
    // The busy timeout is set before takeServerAccess, which may close the link and throw, and
    // before prepareJournal, which may write the journal tables.
    applyBusyTimeout();
    takeServerAccess();
    prepareJournal();
}

void Connection::prepareJournal()
{
    // Capture is marked off first, so every early return below leaves the connection without
    // journaling.
    m_journaling = false;
    // A file whose conversion failed is left as it was, journal and all,
    // until the conversion succeeds at a later opening.
    if (m_readOnly || m_formatFailure || !missingTables().isEmpty())
        return;
    if (!journal::hasJournalTable(*this)) {
        try {
            // The journal is added with the Arhivs folder beside settings.sqliteFile.
            journal::addJournal(*this, QFileInfo(m_settings.sqliteFile).absoluteDir().filePath(QStringLiteral("Arhivs")));
        } catch (const DbError &e) {
            // Writing without the journal would leave changes nobody can
            // trace: the database is read until its owner adds the journal.
            qWarning("The change journal could not be added: %s", qPrintable(e.details()));
            m_readOnly = true;
            m_readOnlyReason = ReadOnlyReason::NoJournal;
            return;
        }
    }
    // Capture is installed both for a journal that already existed and for one just added.
    journal::installCapture(*this);
    // Journal entries are attributed to the operating-system login for a file and to the role read
    // from the server otherwise.
    m_journalUser = engine() == Engine::SQLite ? journal::osLogin() : m_role;
    m_journaling = true;
}

// Must be called inside a transaction; each call pairs the position returned by
// journal::lastStaged with a heading, and journalStagedChanges hands all pairs to writeStaged at
// commit. Without journaling the call is accepted and records nothing.
void Connection::summarizeJournal(const QString &heading)
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("summarizeJournal outside a transaction"));
    if (m_journaling)
        m_journalSections.append({journal::lastStaged(*this), heading});
}

// Called by commit before COMMIT; the list is cleared first, so a connection without journaling
// commits with an empty list, and commit copies it to m_committedChanges only after COMMIT
// succeeds.
void Connection::journalStagedChanges()
{
    m_stagedChanges.clear();
    if (!m_journaling)
        return;
    m_stagedChanges = journal::writeStaged(*this, m_journalSections, m_journalUser);
}

void Connection::takeServerAccess()
{
    const ServerAccess access = readServerAccess(*this);
    m_role = access.role;
    const QString where = m_settings.describe();
    // An unreadable schema or any unreadable table closes the link before the throw, so open never
    // leaves a half-usable connection behind.
    if (access.schemaRefused || !access.unreadable.isEmpty()) {
        close();
        // The message names either the refused schema or the unreadable tables, joined with
        // commas.
        const QString what = access.schemaRefused
                ? tx(QStringLiteral("shēmu %1 datubāzē %2"), QStringLiteral("the schema %1 in the database %2"))
                      .arg(access.schema, where)
                : tx(QStringLiteral("tabulas %1 datubāzē %2"), QStringLiteral("the tables %1 in the database %2"))
                      .arg(access.unreadable.join(QStringLiteral(", ")), where);
        throw DbError(DbErrorKind::Refused,
                      tx(QStringLiteral("Lomai %1 nav tiesību lasīt %2. Lūdziet datubāzes administratoram piešķirt "
                                        "tiesības (sk. README, sadaļu \"Roles and rights\")."),
                         QStringLiteral("The role %1 has no right to read %2. Ask the database administrator to grant "
                                        "it (see README, section \"Roles and rights\")."))
                          .arg(access.role, what));
    }
    // When the session is read only and the role also may not write, the server reason wins,
    // because the else branch is skipped.
    if (access.sessionReadOnly) {
        m_readOnly = true;
        m_readOnlyReason = ReadOnlyReason::Server;
    } else if (!access.mayWrite) {
        m_readOnly = true;
        m_readOnlyReason = ReadOnlyReason::Role;
    }
}

// Gives the user text for the current read-only reason, or an empty string when the connection can
// write; the final return covers a value outside the listed reasons.
QString Connection::readOnlyNotice() const
{
    switch (m_readOnlyReason) {
    case ReadOnlyReason::None:
        return {};
    case ReadOnlyReason::File:
        return tx(QStringLiteral("Tikai lasīšanai: datubāzes failā %1 nevar rakstīt, tāpēc izmaiņas saglabāt nevar."),
                  QStringLiteral("Read only: the database file %1 cannot be written, so changes cannot be saved."))
            .arg(QDir::toNativeSeparators(m_settings.sqliteFile));
    case ReadOnlyReason::Role:
        return tx(QStringLiteral("Tikai lasīšanai: lomai %1 ir tiesības datus skatīt un drukāt, bet ne mainīt."),
                  QStringLiteral("Read only: the role %1 may view and print the data, but not change it."))
            .arg(m_role);
    case ReadOnlyReason::Server:
        return tx(QStringLiteral("Tikai lasīšanai: serveris %1 šajā savienojumā izmaiņas nepieņem."),
                  QStringLiteral("Read only: the server %1 takes no changes in this connection."))
            .arg(m_settings.describe());
    case ReadOnlyReason::NoJournal:
        return tx(QStringLiteral("Tikai lasīšanai: datubāzē %1 nav izmaiņu žurnāla, un to neizdevās pievienot. "
                                 "Datubāzes īpašniekam programma jāatver vienreiz, lai žurnālu izveidotu."),
                  QStringLiteral("Read only: the database %1 has no change journal and it could not be added. "
                                 "The database owner must open the program once to add it."))
            .arg(m_settings.describe());
    }
    return {};
}

void Connection::openEmbedded(const ConnectionSettings &settings)
{
    const QFileInfo file(settings.sqliteFile);
    const QString where = QDir::toNativeSeparators(file.absoluteFilePath());
    // A file the program may not write is opened for reading only, so that
    // it can still be looked at and printed; writes are refused by name.
    m_readOnly = file.exists()
        && (settings.openForReading || !file.isWritable() || !QFileInfo(file.absolutePath()).isWritable());
    {
        // The braces end this copy of the handle before the first query below, so close can later
        // remove the named connection with no copy left in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(settings.sqliteFile);
        if (m_readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            const QSqlError err = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DbError(DbErrorKind::Other,
                          tx(QStringLiteral("Neizdevās atvērt datubāzi %1. Pārbaudiet, vai mape ir pieejama un "
                                            "fails nav bojāts."),
                             QStringLiteral("Could not open the database %1. Check that the folder can be reached "
                                            "and the file is not damaged."))
                              .arg(settings.describe()),
                          err.text().trimmed());
        }
        // The collation is registered on every opening, before any query, so that comparisons
        // using it work on this file, even one opened for reading.
        registerLatvianCollation(db);
        // The engine falls back to reading only when the file refuses writing
        // for a reason the permissions above do not show.
        const QVariant handle = db.driver()->handle();
        // The handle's type name is checked before the cast, so a handle of any other type is
        // never cast to sqlite3*.
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
            && sqlite3_db_readonly(*static_cast<sqlite3 *const *>(handle.data()), "main") == 1)
            m_readOnly = true;
        // The File reason covers both the permission check above and the engine's own read-only
        // state.
        if (m_readOnly)
            m_readOnlyReason = ReadOnlyReason::File;
    }
    // The driver opens any file; the first read tells a database from
    // another kind of file or a file whose first pages are damaged.
    bool anyTable = false;
    try {
        // hasAnyTable reads sqlite_master, the first real read of the file.
        anyTable = hasAnyTable();
    } catch (const DbError &e) {
        // The connection is removed before the error is thrown again, so the object is left
        // closed.
        close();
        // The engine's own words go to the details.
        throw DbError(DbErrorKind::Other,
                      tx(QStringLiteral("Fails %1 nav šīs programmas datubāze vai ir bojāts. "
                                        "Atjaunojiet datus no rezerves kopijas mapē Arhivs vai iestatījumu "
                                        "failā Risks.ini norādiet citu datubāzes failu."),
                         QStringLiteral("The file %1 is not a database of this program or it is damaged. "
                                        "Restore the data from a backup copy in the Arhivs folder or name another "
                                        "database file in the settings file Risks.ini."))
                          .arg(where),
                      e.details());
    }
    // Foreign key enforcement is off on this connection; SQLite keeps this setting per connection,
    // so it is set at every opening.
    exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // The timeout is set before createSchema, so its BEGIN IMMEDIATE waits for other writers
    // instead of failing at once.
    applyBusyTimeout();
    // A new file, and a file left empty by a first start that was cut off,
    // get the whole schema in one transaction.
    if (!anyTable && !m_readOnly) {
        createSchema();
        m_createdSchema = true;
    }
    // Only the program's own database is converted, and a file that cannot
    // be written is read as it is (the collation is registered above).
    if (anyTable && !m_readOnly && missingTables().isEmpty() && needsFormatUpgrade(*this)) {
        try {
            m_formatBackup = upgradeFileFormat(*this, file.absoluteDir().filePath(QStringLiteral("Arhivs")));
        } catch (const DbError &e) {
            m_formatFailure = e;
        }
    }
}

void Connection::close()
{
    // endTransaction only resets the counters and the wait indicator; no ROLLBACK is sent here.
    if (m_depth > 0)
        endTransaction(); // the server drops what was not committed
    // A second close, or a close before any open, returns here.
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // The scoped copy is released before removeDatabase below.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

// Lists both tables and views; SQLite's own tables are left out. The escaped underscore keeps LIKE
// from reading _ as any single character, so a user table named e.g. "sqlite1x" is still listed.
QStringList Connection::tableNames() const
{
    // The server lists tables of other schemas too; only the working schema counts.
    const QString sql = engine() == Engine::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()");
    QStringList existing;
    // Each row's first column is the table name.
    for (Rows q = exec(sql); q.next();)
        existing << q.value(0).toString();
    return existing;
}

bool Connection::hasAnyTable() const
{
    return !tableNames().isEmpty();
}

// Names are compared without case, since the server folds unquoted names to lower case in
// information_schema.
QStringList Connection::missingTables() const
{
    const QStringList existing = tableNames();
    QStringList missing;
    for (const schema::Table &t : schema::tables())
        if (!existing.contains(t.name, Qt::CaseInsensitive))
            missing << t.name;
    return missing;
}

// True only when every program table is missing; views and tables of other programs do not count,
// unlike in hasAnyTable.
bool Connection::hasNoTables() const
{
    return missingTables().size() == qsizetype(schema::tables().size());
}

void Connection::createSchema()
{
    // Tables of any other program are never written next to: the schema goes
    // only into a database that holds no table at all.
    if (hasAnyTable())
        throw DbError(tx(QStringLiteral("Datubāzē %1 jau ir tabulas; programmas tabulas tajā netiek veidotas."),
                         QStringLiteral("The database %1 already holds tables; the program's tables are not created in it."))
                          .arg(m_settings.describe()));
    // Program and journal tables are created in one transaction, so a start that is cut off leaves
    // the file with no tables, which openEmbedded then treats as new.
    transact([&] {
        for (const QString &statement : schema::createStatements(engine()))
            exec(statement);
        for (const QString &statement : journal::createStatements(engine()))
            exec(statement);
    });
    // Capture starts at once on a writable database, so the first changes after creation are
    // journalled too.
    if (!m_readOnly) {
        journal::installCapture(*this);
        m_journalUser = engine() == Engine::SQLite ? journal::osLogin() : m_role;
        m_journaling = true;
    }
}

// Turns a driver error into a DbError and always throws; callers need no return value.
void Connection::throwFailure(const QSqlError &error, const QString &sql) const
{
    const DbError failure(error, engine(), sql);
    // A write to a file open for reading only is refused by the file's name.
    if (failure.kind() == DbErrorKind::Refused && engine() == Engine::SQLite && m_readOnly)
        throw DbError(DbErrorKind::Refused,
                      tx(QStringLiteral("Datubāzes fails %1 ir atvērts tikai lasīšanai, tāpēc izmaiņas nevar saglabāt."),
                         QStringLiteral("The database file %1 is open for reading only, so changes cannot be saved."))
                          .arg(QDir::toNativeSeparators(m_settings.sqliteFile)),
                      failure.details());
    throw failure;
}

namespace {

// The statements that change the database, by their first word.
bool writes(const QString &sql)
{
    static const QStringList verbs{u"INSERT"_s, u"UPDATE"_s, u"DELETE"_s, u"REPLACE"_s, u"CREATE"_s,
                                   u"DROP"_s,   u"ALTER"_s,  u"TRUNCATE"_s, u"LOCK"_s};
    const QString text = sql.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    const QString first = text.left(end);
    for (const QString &verb : verbs)
        if (first.compare(verb, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The table a writing statement changes: the name after INTO, UPDATE or
// FROM; "*" for a change of the schema, which may touch anything; empty for
// a statement that changes no rows (a lock).
QString writtenTable(const QString &sql)
{
    static const QRegularExpression word(u"[A-Za-z_][A-Za-z0-9_.\"]*"_s);
    QStringList words;
    for (auto it = word.globalMatch(sql); it.hasNext() && words.size() < 6;)
        words << it.next().captured(0);
    if (words.isEmpty())
        return {};
    const QString verb = words.first().toUpper();
    const auto after = [&words](const QString &marker) -> QString {
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            if (words.at(i).compare(marker, Qt::CaseInsensitive) == 0) {
                QString name = words.at(i + 1);
                name.remove(QLatin1Char('"'));
                // A name without a dot gives lastIndexOf -1, so mid(0) keeps the whole name.
                return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
            }
        return {};
    };
    if (verb == u"INSERT"_s || verb == u"REPLACE"_s)
        return after(u"INTO"_s);
    // For UPDATE the table is the word right after the verb.
    if (verb == u"UPDATE"_s)
        return words.size() > 1 ? after(u"UPDATE"_s) : QString();
    if (verb == u"DELETE"_s)
        return after(u"FROM"_s);
    if (verb == u"LOCK"_s)
        return {};
    // CREATE, DROP, ALTER and TRUNCATE fall through to "*".
    return u"*"_s;
}

} // namespace

// The channel pg_notify uses in announceChanges; it is static, so listeners can get the name
// without a connection.
QString Connection::changeChannel()
{
    return u"risks_changes"_s;
}

// Nothing is recorded outside a transaction, and a lock, with its empty table name, is not
// recorded either; m_written can change in this const method, so it must be a mutable member.
void Connection::noteWrite(const QString &sql) const
{
    if (m_depth == 0 || !writes(sql))
        return;
    if (const QString table = writtenTable(sql); !table.isEmpty())
        m_written.noteStatement(table);
}

// Called inside transact just before commit; the server delivers a notification sent inside a
// transaction only when that transaction commits and drops it on rollback.
void Connection::announceChanges()
{
    // Only a server has others to tell; an embedded file's other users see
    // its change counter move (PRAGMA data_version).
    if (engine() != Engine::PostgreSQL || m_written.isEmpty())
        return;
    // A copy carries role and schema, so m_written itself keeps only tables and keys.
    ChangeSet announced = m_written;
    // The user name from the settings stands in when no role was read.
    announced.role = m_role.isEmpty() ? m_settings.user : m_role;
    announced.schema = m_settings.schema;
    // The pg_notify statement starts with SELECT, so it is not counted as a write.
    exec(u"SELECT pg_notify(?, ?)"_s, {changeChannel(), QString::fromUtf8(announced.payload())});
}

void Connection::refuseWriteOutsideTransact(const QString &sql) const
{
    // m_transacting counts active transact calls; begin alone raises m_depth but not this counter,
    // so a write after a bare begin is still refused.
    if (m_transacting == 0 && writes(sql)) {
        // A fault of the program, not of the data: said loudly where it is
        // found, with the statement (its values are bound, never shown).
        qCritical("Write outside a transaction refused: %s", qPrintable(sql));
        throw DbError(tx(u"Programmas kļūda: izmaiņas netika saglabātas, jo tās netika rakstītas transakcijā."_s,
                         u"Program error: the change was not saved because it was not written in a transaction."_s),
                      u"write outside transact\n"_s + sql);
    }
    noteWrite(sql);
}

// Every statement passes the write check first, then runs directly or is prepared with positional
// marks.
Rows Connection::exec(const QString &sql, const QVariantList &values) const
{
    refuseWriteOutsideTransact(sql);
    QSqlQuery q(database());
    // Forward-only lets the driver hand rows over once, in order, without keeping the earlier
    // ones.
    q.setForwardOnly(true);
    if (values.isEmpty()) {
        // Without values the statement runs directly: the server cannot
        // prepare schema statements.
        if (!q.exec(sql))
            throwFailure(q.lastError(), sql);
        return Rows(std::move(q), sql, engine());
    }
    if (!q.prepare(sql))
        throwFailure(q.lastError(), sql);
    // Value i fills the i-th ? mark, so the list must follow the marks' order.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, checkedBound(values.at(i)));
    if (!q.exec())
        throwFailure(q.lastError(), sql);
    return Rows(std::move(q), sql, engine());
}

// Keys are given without the colon; binding adds it, so the key "id" fills ":id". The statement is
// always prepared, even with an empty map.
Rows Connection::execNamed(const QString &sql, const QVariantMap &values) const
{
    refuseWriteOutsideTransact(sql);
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throwFailure(q.lastError(), sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), checkedBound(it.value()));
    if (!q.exec())
        throwFailure(q.lastError(), sql);
    return Rows(std::move(q), sql, engine());
}

// Gives the first column of the first row, or an invalid QVariant when no row comes back; further
// rows are ignored.
QVariant Connection::scalar(const QString &sql, const QVariantList &values) const
{
    Rows q = exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

namespace {

// An unknown table is a program error, so it is a DbError and not an InputError.
const schema::Table &tableOrThrow(const QString &name)
{
    const schema::Table *t = schema::table(name);
    if (!t)
        throw DbError(QStringLiteral("Unknown table %1").arg(name));
    return *t;
}

// Field names of a write, checked against the schema: a name that is not a
// field never reaches the SQL text.
QList<std::pair<const schema::Field *, QVariant>> checkedValues(const schema::Table &t,
                                                               const QVariantMap &values)
{
    QList<std::pair<const schema::Field *, QVariant>> out;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const schema::Field *f = t.field(it.key());
        if (!f)
            throw DbError(QStringLiteral("Unknown field %1.%2").arg(t.name, it.key()));
        if (f->kind == schema::FieldKind::AutoNumber)
            throw DbError(QStringLiteral("The key %1.%2 is assigned by the database").arg(t.name, f->name));
        const QString problem = valueProblem(t.name, *f, it.value());
        if (!problem.isEmpty())
            throw InputError(problem);
        out.append({f, normalizedValue(*f, it.value())});
    }
    return out;
}

} // namespace

// Returns the new row's key through RETURNING on both engines; an empty map inserts a row of
// defaults. E.g. {"Name": "x", "Count": "3"} gives INSERT INTO T (Count, Name) VALUES (?, ?), in
// the map's key order.
int Connection::insert(const QString &table, const QVariantMap &values) const
{
    const schema::Table &t = tableOrThrow(table);
    const auto checked = checkedValues(t, values);
    QStringList names, marks;
    QVariantList bound;
    for (const auto &[field, value] : checked) {
        names << field->name;
        marks << QStringLiteral("?");
        bound << value;
    }
    const QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(t.name, t.key())
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                  .arg(t.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), t.key());
    Rows q = exec(sql, bound);
    if (!q.next())
        throw DbError(QStringLiteral("The new row's key was not returned"), sql);
    // The key column is read as an int.
    const int key = q.value(0).toInt();
    // The new key is recorded for announceChanges.
    m_written.noteKey(t.name, key);
    return key;
}

// Writes the given fields of one row by key; an empty map runs nothing, so it neither checks that
// the row exists nor records the key.
void Connection::update(const QString &table, int key, const QVariantMap &values) const
{
    const schema::Table &t = tableOrThrow(table);
    const auto checked = checkedValues(t, values);
    if (checked.isEmpty())
        return;
    QStringList sets;
    QVariantList bound;
    for (const auto &[field, value] : checked) {
        sets << field->name + QStringLiteral(" = ?");
        bound << value;
    }
    // The key is bound last because its mark follows all the SET marks.
    bound << key;
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(t.name, sets.join(QStringLiteral(", ")), t.key());
    // A row another user deleted meanwhile takes nothing: saying it was
    // saved would be false.
    if (exec(sql, bound).numRowsAffected() == 0)
        throw DbError(DbErrorKind::Gone, DbError::userMessage(DbErrorKind::Gone),
                      QStringLiteral("%1 %2 no longer exists\n%3").arg(t.name).arg(key).arg(sql));
    m_written.noteKey(t.name, key);
}

// Unlike update, deleting a row that is already gone raises no error here; the key is still
// recorded.
void Connection::remove(const QString &table, int key) const
{
    const schema::Table &t = tableOrThrow(table);
    exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.name, t.key()), {key});
    m_written.noteKey(t.name, key);
}

namespace {

// One function shared by every Connection in the process, held in a function-local static.
std::function<void(bool)> &waitIndicator()
{
    static std::function<void(bool)> indicator;
    return indicator;
}

// Does nothing until an indicator has been set.
void showWaiting(bool waiting)
{
    if (waitIndicator())
        waitIndicator()(waiting);
}

// How often transact runs work before the error goes to the caller: a
// deadlock or serialization failure is over at once and is worth several
// tries; a busy error has already waited the whole busy timeout.
int triesFor(DbErrorKind kind)
{
    return kind == DbErrorKind::Conflict ? 5 : kind == DbErrorKind::Busy ? 2 : 1;
}

} // namespace

// The indicator gets true when begin starts waiting for the lock, and false when the transaction
// ends or begin fails.
void Connection::setWaitIndicator(const std::function<void(bool)> &indicator)
{
    waitIndicator() = indicator;
}

// Negative values become 0, e.g. -5 gives 0; the value takes effect at once on an open connection
// and otherwise at the next open.
void Connection::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = std::max(0, milliseconds);
    if (isOpen())
        applyBusyTimeout();
}

// The same number is used on both engines, in milliseconds.
void Connection::applyBusyTimeout()
{
    if (engine() == Engine::SQLite)
        exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_busyTimeout));
    else
        exec(QStringLiteral("SET lock_timeout = %1").arg(m_busyTimeout));
}

// A nested call only counts depth; the engine sees one transaction.
void Connection::begin()
{
    if (m_depth > 0) {
        ++m_depth;
        return;
    }
    // The indicator is shown before the possible wait for the lock.
    showWaiting(true);
    bool ok = false;
    QSqlError error;
    QString statement;
    if (engine() == Engine::SQLite) {
        // Deferred BEGIN would take the write lock only at the first write
        // and then fail at once when another program writes; IMMEDIATE waits
        // for it here, before anything has been read or written.
        statement = QStringLiteral("BEGIN IMMEDIATE");
        QSqlQuery q(database());
        ok = q.exec(statement);
        error = q.lastError();
    } else {
        statement = QStringLiteral("BEGIN");
        ok = database().transaction();
        error = database().lastError();
    }
    if (!ok) {
        showWaiting(false);
        // On a file open for reading only, the write lock is where writing
        // is first refused.
        throwFailure(error, statement);
    }
    // Depth, doom flag, journal sections and written set are reset only after the engine accepted
    // BEGIN.
    m_depth = 1;
    m_rolledBack = false;
    m_journalSections.clear();
    m_written.clear();
}

// Bookkeeping only: nothing is sent to the engine.
void Connection::endTransaction()
{
    m_depth = 0;
    m_rolledBack = false;
    showWaiting(false);
}

// Depth 0 returns silently; inner levels only count down, and only the outermost level reaches the
// engine.
void Connection::commit()
{
    if (m_depth == 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    if (m_rolledBack) {
        // A nested level failed and its error was handled somewhere below:
        // what it wrote must not be committed with the rest.
        database().rollback();
        endTransaction();
        throw DbError(DbErrorKind::Other,
                      tx(QStringLiteral("Darbība neizdevās, un nekas netika saglabāts. Mēģiniet vēlreiz."),
                         QStringLiteral("The action failed and nothing was saved. Please try again.")),
                      QStringLiteral("COMMIT after a failed nested transaction"));
    }
    try {
        // Journal rows are written inside the same transaction, before COMMIT.
        journalStagedChanges();
    } catch (...) {
        // No change is committed without its journal rows.
        database().rollback();
        endTransaction();
        throw;
    }
    bool ok = false;
    QSqlError error;
    if (engine() == Engine::SQLite) {
        QSqlQuery q(database());
        ok = q.exec(QStringLiteral("COMMIT"));
        error = q.lastError();
    } else {
        // The driver also reports a COMMIT the server turned into a rollback.
        ok = database().commit();
        error = database().lastError();
    }
    if (!ok) {
        // A failed commit is rolled back too, so the connection is left with no open transaction.
        database().rollback();
        endTransaction();
        throw DbError(error, engine(), QStringLiteral("COMMIT"));
    }
    // The staged changes are made public only after COMMIT succeeded.
    m_committedChanges = m_stagedChanges;
    endTransaction();
}

// E.g. begin (depth 1), begin (2), rollback: depth goes to 1 and m_rolledBack is set, and the
// outer commit then rolls back and throws.
void Connection::rollback()
{
    if (m_depth == 0)
        return;
    if (m_depth > 1) {
        // An inner failure dooms the whole transaction.
        --m_depth;
        m_rolledBack = true;
        return;
    }
    database().rollback();
    endTransaction();
}

// Commits on commit(); rolls back when left without it (an exception). Only
// transact opens one.
class ScopedTransaction
{
public:
    // Opens a transaction level on construction and rolls it back in the destructor unless commit
    // was called.
    explicit ScopedTransaction(Connection &connection) : m_connection(connection) { m_connection.begin(); }
    ~ScopedTransaction()
    {
        if (!m_done)
            m_connection.rollback();
    }
    ScopedTransaction(const ScopedTransaction &) = delete;
    ScopedTransaction &operator=(const ScopedTransaction &) = delete;
    // m_done is set before the call, so a commit that throws is not followed by a second rollback
    // from the destructor; commit has already ended the transaction on every failure path.
    void commit()
    {
        m_done = true;
        m_connection.commit();
    }

private:
    Connection &m_connection;
    bool m_done = false;
};

void Connection::transact(const std::function<void()> &work)
{
    // Counts transact frames in m_transacting and counts down even when work throws.
    struct Transacting
    {
        int &depth;
        explicit Transacting(int &d) : depth(d) { ++depth; }
        ~Transacting() { --depth; }
    } transacting(m_transacting);
    // A nested transact is never rerun: its error goes up, and its destructor's rollback dooms the
    // outer transaction.
    if (m_depth > 0) {
        // Only the outermost transaction can be run again.
        ScopedTransaction t(*this);
        work();
        t.commit();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            ScopedTransaction t(*this);
            work();
            // Changes are announced before commit, so the notification is sent in the same
            // transaction.
            announceChanges();
            t.commit();
            return;
        } catch (const DbError &e) {
            // A non-transient error, or the last allowed run, goes to the caller; e.g. a Conflict
            // is rerun after runs 1 to 4 and thrown on run 5.
            if (!e.isTransient() || attempt >= triesFor(e.kind()))
                throw;
            // m_retries counts reruns per error kind.
            m_retries[int(e.kind())] += 1;
        }
        // A short pause of varying length, so two programs that collided do
        // not collide again in step.
        QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(10, 40) * attempt));
    }
}

// Returns whether the row exists; the server takes FOR UPDATE or FOR SHARE on it, while on a file
// the BEGIN IMMEDIATE lock already covers the whole file.
bool Connection::lockRow(const QString &table, int key, RowLock mode) const
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("lockRow outside a transaction: %1").arg(table));
    const schema::Table &t = tableOrThrow(table);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(t.key(), t.name);
    if (engine() == Engine::PostgreSQL)
        sql += mode == RowLock::Update ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" FOR SHARE");
    return exec(sql, {key}).next();
}

// Throws Gone with the standard message when the row no longer exists.
void Connection::requireRow(const QString &table, int key, RowLock mode) const
{
    if (!lockRow(table, key, mode))
        throw DbError(DbErrorKind::Gone, DbError::userMessage(DbErrorKind::Gone),
                      QStringLiteral("%1 %2 no longer exists").arg(table).arg(key));
}

// The same check, with the caller's message for the user.
void Connection::requireRow(const QString &table, int key, RowLock mode, const QString &goneMessage) const
{
    if (!lockRow(table, key, mode))
        throw DbError(DbErrorKind::Gone, goneMessage, QStringLiteral("%1 %2 no longer exists").arg(table).arg(key));
}

// On the server SHARE ROW EXCLUSIVE lets others read but not write the table until commit; on a
// file nothing is run, since BEGIN IMMEDIATE already keeps other writers out.
void Connection::lockTable(const QString &table) const
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("lockTable outside a transaction: %1").arg(table));
    const schema::Table &t = tableOrThrow(table);
    if (engine() == Engine::PostgreSQL)
        exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(t.name));
}

// Field names are checked against the schema before they reach the SQL; the result keys keep the
// caller's spelling and the values are normalized, and a missing row gives an empty map.
QVariantMap Connection::readFields(const QString &table, int key, const QStringList &fields) const
{
    const schema::Table &t = tableOrThrow(table);
    QStringList names;
    for (const QString &name : fields) {
        const schema::Field *f = t.field(name);
        if (!f)
            throw DbError(u"Unknown field %1.%2"_s.arg(t.name, name));
        names << f->name;
    }
    Rows q = exec(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(names.join(u", "_s), t.name, t.key()), {key});
    QVariantMap out;
    if (!q.next())
        return out;
    // The SELECT lists columns in the order of fields, so column i holds field i.
    for (int i = 0; i < fields.size(); ++i)
        out.insert(fields.at(i), normalizedValue(*t.field(fields.at(i)), q.value(i)));
    return out;
}

bool Connection::sameStoredValue(const QString &table, const QString &field, const QVariant &a, const QVariant &b)
{
    const schema::Field *f = tableOrThrow(table).field(field);
    if (!f)
        throw DbError(u"Unknown field %1.%2"_s.arg(table, field));
    const QVariant x = normalizedValue(*f, a);
    const QVariant y = normalizedValue(*f, b);
    using K = schema::FieldKind;
    switch (f->kind) {
    case K::Text:
    case K::Memo:
        // An empty text and no text read back alike in the editors.
        return x.toString() == y.toString();
    case K::Single:
    case K::Double: {
        if (x.isNull() || y.isNull())
            return x.isNull() == y.isNull();
        // A single-precision field gives back its value rounded to a float.
        const double p = x.toDouble(), q = y.toDouble();
        const double tolerance = f->kind == K::Single ? 1e-6 : 1e-12;
        return p == q || std::abs(p - q) <= tolerance * std::max(std::abs(p), std::abs(q));
    }
    default:
        if (x.isNull() || y.isNull())
            return x.isNull() == y.isNull();
        return x == y;
    }
}

// Runs only inside transact. requireRow locks the row or throws Gone, then the fields the caller
// read are read again; if any differs, the current values are returned and nothing is written,
// otherwise the update runs and nullopt is returned.
std::optional<QVariantMap> Connection::updateIfUnchanged(const QString &table, int key, const QVariantMap &read,
                                                         const QVariantMap &values) const
{
    if (m_transacting == 0)
        throw DbError(u"updateIfUnchanged outside transact: %1"_s.arg(table));
    requireRow(table, key);
    const QVariantMap now = readFields(table, key, read.keys());
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        if (!sameStoredValue(table, it.key(), it.value(), now.value(it.key())))
            return now;
    update(table, key, values);
    return std::nullopt;
}

// An empty result means the value is acceptable; a null is accepted for every kind.
QString valueProblem(const QString &table, const schema::Field &field, const QVariant &value)
{
    if (value.isNull())
        return {};
    using K = schema::FieldKind;
    switch (field.kind) {
    case K::Text:
    case K::Memo: {
        const QString text = value.toString();
        char16_t control = 0;
        if (const TextFault fault = textFault(text, &control); fault != TextFault::None)
            return textFaultMessage(fault, control, field.name);
        if (field.kind == K::Memo)
            return {};
        // Counted in characters, as both engines count them: a character
        // outside the basic plane is one, not two.
        const qsizetype n =
            text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isHighSurrogate(); });
        if (n > field.length)
            return tx(QStringLiteral("Teksts laukā \"%1\" ir par garu: %2 zīmes, atļautas ne vairāk kā %3.")
                          .arg(field.name).arg(n).arg(field.length),
                      QStringLiteral("The text in field \"%1\" is too long: %2 characters, at most %3 allowed.")
                          .arg(field.name).arg(n).arg(field.length));
        return {};
    }
    case K::Long:
    case K::AutoNumber: {
        // Blank text in a number field is accepted here and becomes null in normalizedValue.
        if (value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        bool ok = false;
        // Text is trimmed and parsed; other types convert directly. Values outside 32 bits are
        // refused, e.g. "3000000000", and numberFieldRefusal may refuse further for this table and
        // field.
        const qlonglong v = value.metaType().id() == QMetaType::QString
                ? value.toString().trimmed().toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            return tx(QStringLiteral("Laukā \"%1\" jābūt veselam skaitlim.").arg(field.name),
                      QStringLiteral("Field \"%1\" must be a whole number.").arg(field.name));
        return numberFieldRefusal(table, field.name, double(v));
    }
    case K::Single:
    case K::Double: {
        if (value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        bool ok = false;
        double number = 0;
        if (value.metaType().id() == QMetaType::QString) {
            QString s = value.toString().trimmed();
            // A decimal comma is accepted: "3,5" reads as 3.5.
            s.replace(QLatin1Char(','), QLatin1Char('.'));
            number = s.toDouble(&ok);
        } else {
            number = value.toDouble(&ok);
        }
        // "nan" and "inf" read as numbers, but no field can hold them.
        if (!ok || !std::isfinite(number))
            return tx(QStringLiteral("Laukā \"%1\" jābūt skaitlim.").arg(field.name),
                      QStringLiteral("Field \"%1\" must be a number.").arg(field.name));
        // A single-precision field refuses anything beyond the largest float.
        if (field.kind == K::Single && std::abs(number) > double(std::numeric_limits<float>::max()))
            return tx(QStringLiteral("Skaitlis laukā \"%1\" ir par lielu.").arg(field.name),
                      QStringLiteral("The number in field \"%1\" is too large.").arg(field.name));
        return numberFieldRefusal(table, field.name, number);
    }
    case K::DateTime:
        // Only a non-blank string that dateTimeFromDb cannot read is refused; values of other
        // types pass.
        if (value.metaType().id() == QMetaType::QString && !value.toString().trimmed().isEmpty()
            && !dateTimeFromDb(value).isValid())
            return tx(QStringLiteral("Laukā \"%1\" jābūt datumam.").arg(field.name),
                      QStringLiteral("Field \"%1\" must be a date.").arg(field.name));
        return {};
    case K::YesNo:
    case K::Blob:
        return {};
    }
    return {};
}

// Gives nulls of the field's own type, and blank text in number and date fields becomes null too;
// e.g. "  42 " for a Long gives 42, and "" gives a null int.
QVariant normalizedValue(const schema::Field &field, const QVariant &value)
{
    using K = schema::FieldKind;
    const bool isText = value.metaType().id() == QMetaType::QString;
    const bool blank = isText && value.toString().trimmed().isEmpty();
    switch (field.kind) {
    case K::Long:
    case K::AutoNumber:
        if (value.isNull() || blank)
            return QVariant(QMetaType::fromType<int>());
        return isText ? QVariant(value.toString().trimmed().toInt()) : QVariant(value.toInt());
    case K::Single:
    case K::Double:
        if (value.isNull() || blank)
            return QVariant(QMetaType::fromType<double>());
        if (isText) {
            QString s = value.toString().trimmed();
            s.replace(QLatin1Char(','), QLatin1Char('.'));
            return s.toDouble();
        }
        return value.toDouble();
    case K::DateTime:
        if (value.isNull() || blank)
            return QVariant(QMetaType::fromType<QString>());
        // A date goes out in the form dateTimeToDb writes, after being read by dateTimeFromDb.
        return dateTimeToDb(dateTimeFromDb(value));
    case K::YesNo:
        if (value.isNull())
            return QVariant(QMetaType::fromType<bool>());
        // Any non-null value becomes a plain bool.
        return value.toBool();
    case K::Blob:
        if (value.isNull())
            return QVariant(QMetaType::fromType<QByteArray>());
        return value.toByteArray();
    case K::Text:
    case K::Memo:
        if (value.isNull())
            return QVariant(QMetaType::fromType<QString>());
        return value.toString();
    }
    return value;
}

} // namespace risks
