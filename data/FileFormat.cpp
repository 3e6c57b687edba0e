/*
 * Converts an embedded SQLite file whose stored schema declares the program's collation into one
 * that declares none, keeping every row, key, sequence value, index, view and trigger.
 * needsFormatUpgrade decides from the engine, the user_version number and the stored schema text.
 * upgradeFileFormat first writes a dated backup copy. Then, inside one transaction, it reads
 * sqlite_master, records row counts and sqlite_sequence values, drops views and triggers, rebuilds
 * the affected tables with their indexes, recreates the dependants, restores the sequences, stamps
 * user_version and checks the result. Any DbError raised inside is turned by failed into the
 * user-facing error, and the optional observer hears each rebuilt table's name.
 */
#include "data/FileFormat.h"

#include "data/Connection.h"
#include "data/OnlineBackup.h"
#include "data/Schema.h"
#include "data/Texts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace risks {

namespace {

// A function-local static, so the observer exists on first use; it stays empty until
// setFormatUpgradeObserver assigns one, and the caller tests it before calling.
std::function<void(const QString &)> &observer()
{
    static std::function<void(const QString &)> told;
    return told;
}

// The program's collation as a declaration in stored schema text, in any of
// the quotings the engine accepts.
const QRegularExpression &collationClause()
{
    // Built once from Dialect::collation(). At least one whitespace must come before COLLATE, and
    // after the name there may be no word character or $, so a longer collation name that merely
    // starts with the program's one is not matched. The alternatives cover double, single,
    // backtick and bracket quoting and the bare name, each matched case-insensitively.
    static const QRegularExpression re(
        QStringLiteral("\\s+COLLATE\\s+(?:\"%1\"|'%1'|`%1`|\\[%1\\]|%1)(?![\\w$])").arg(Dialect::collation()),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Every match goes, leading whitespace included, so "Name TEXT COLLATE x NOT NULL" becomes "Name
// TEXT NOT NULL"; the string is taken by value so the copy is edited.
QString withoutCollation(QString sql)
{
    return sql.remove(collationClause());
}

QString quoted(QString name)
{
    // Inner double quotes are doubled, so a table named a"b becomes "a""b" and any stored name can
    // be spliced into SQL.
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

struct SchemaObject
{
    QString type;
    QString name;
    QString table;
    QString sql;
};

// Rows with NULL sql (automatic indexes) and names starting with "sqlite_" are left out; the
// backslash escape makes the underscore literal instead of a LIKE wildcard. ORDER BY rowid yields
// creation order, which the later rebuild and recreate loops keep.
QList<SchemaObject> schemaObjects(const Connection &c)
{
    QList<SchemaObject> out;
    for (Rows q = c.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                        "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                        "ORDER BY rowid"));
         q.next();)
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

// True at the first object whose SQL still matches the clause; an empty list gives false.
bool declaresCollation(const QList<SchemaObject> &objects)
{
    for (const SchemaObject &o : objects)
        if (o.sql.contains(collationClause()))
            return true;
    return false;
}

// One count(*) per table object, keyed by its stored name; indexes, views and triggers are
// skipped. The counts taken before the rebuild are compared by check with those after it.
QHash<QString, qint64> rowCounts(const Connection &c, const QList<SchemaObject> &objects)
{
    QHash<QString, qint64> counts;
    for (const SchemaObject &o : objects)
        if (o.type == QLatin1String("table"))
            counts.insert(o.name, c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(o.name))).toLongLong());
    return counts;
}

// sqlite_sequence exists only once some table uses AUTOINCREMENT, so reading it unchecked would
// fail on other files.
bool hasSequenceTable(const Connection &c)
{
    return c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"))
               .toInt()
        > 0;
}

// An empty map when the file has no AUTOINCREMENT table.
QHash<QString, qint64> sequences(const Connection &c)
{
    QHash<QString, qint64> seq;
    if (!hasSequenceTable(c))
        return seq;
    for (Rows q = c.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence")); q.next();)
        seq.insert(q.value(0).toString(), q.value(1).toLongLong());
    return seq;
}

// A table made again from its own stored definition without the collation:
// fields the program does not know (a user's own) stay with their values.
void rebuildTable(const Connection &c, const SchemaObject &table, const QList<SchemaObject> &indexes)
{
    // The old table is moved aside under a "risks_old_" prefix so that its original name is free
    // for the recreated definition.
    const QString old = quoted(QStringLiteral("risks_old_") + table.name);
    c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(table.name), old));
    // The stored CREATE TABLE still names the original table, so running it without the collation
    // makes the new table under that name.
    c.exec(withoutCollation(table.sql));
    // SELECT * copies by column position; the new definition is the stored one minus its COLLATE
    // clauses, so column count and order match.
    c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted(table.name), old));
    // Dropping the old table drops its indexes too, which is why they are made again from their
    // stored SQL next.
    c.exec(QStringLiteral("DROP TABLE %1").arg(old));
    // Only indexes of this table, compared without case as SQLite compares names.
    for (const SchemaObject &index : indexes)
        if (index.table.compare(table.name, Qt::CaseInsensitive) == 0)
            c.exec(withoutCollation(index.sql));
}

// Keys are never given twice: the sequence goes on from where it was, even
// past keys of rows deleted long ago.
void restoreSequences(const Connection &c, const QHash<QString, qint64> &before)
{
    if (before.isEmpty())
        return;
    // Refilling a table by INSERT ... SELECT leaves its sequence at its largest key, which can be
    // below the old value after deletions: an old seq of 120 with a largest key of 95 would become
    // 95.
    const QHash<QString, qint64> now = sequences(c);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // A missing entry is inserted with the old value, a lower one is raised, and a higher one
        // is left alone.
        if (!now.contains(it.key()))
            c.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {it.key(), it.value()});
        else if (now.value(it.key()) < it.value())
            c.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {it.value(), it.key()});
    }
}

void check(const Connection &c, const QHash<QString, qint64> &countsBefore)
{
    QStringList problems;
    // integrity_check gives a single "ok" row for a sound file; any other row describes a problem.
    for (Rows q = c.exec(QStringLiteral("PRAGMA integrity_check")); q.next();)
        if (q.value(0).toString() != QLatin1String("ok"))
            problems << q.value(0).toString();
    const QList<SchemaObject> after = schemaObjects(c);
    if (declaresCollation(after))
        problems << QStringLiteral("the collation %1 is still declared").arg(Dialect::collation());
    const QHash<QString, qint64> counts = rowCounts(c, after);
    // A table missing afterwards counts as -1, so it is reported instead of looking like an empty
    // table; tables that exist only afterwards are not compared.
    for (auto it = countsBefore.cbegin(); it != countsBefore.cend(); ++it)
        if (counts.value(it.key(), -1) != it.value())
            problems << QStringLiteral("%1: %2 rows before, %3 after").arg(it.key()).arg(it.value()).arg(counts.value(it.key(), -1));
    if (!problems.isEmpty())
        throw DbError(problems.mid(0, 10).join(QLatin1Char('\n')));
}

// Always throws; the message names the file with native separators, and the reason goes into the
// details.
[[noreturn]] void failed(const Connection &c, const QString &reason)
{
    throw DbError(DbErrorKind::Other,
                  tx(QStringLiteral("Datubāzes failu %1 neizdevās pārveidot par parastu SQLite failu, tāpēc tas ir "
                                    "atstāts, kāds bija, un programma ar to strādā tāpat kā līdz šim. Pārveidošana "
                                    "tiks mēģināta vēlreiz nākamajā reizē, kad fails tiks atvērts."),
                     QStringLiteral("The database file %1 could not be converted to a plain SQLite file, so it was "
                                    "left as it was and the program works with it as before. The conversion will be "
                                    "tried again the next time the file is opened."))
                      .arg(QDir::toNativeSeparators(c.settings().sqliteFile)),
                  reason);
}

// The backup is named after the file's base name and the local time to the second, such as
// data_pirms_parveidosanas_<yyyy-MM-dd>_140307.sqlite for data.sqlite at 14:03:07.
QString backupPath(const Connection &c, const QString &folder)
{
    const QFileInfo file(c.settings().sqliteFile);
    return QDir(folder).filePath(QStringLiteral("%1_pirms_parveidosanas_%2.sqlite")
                                     .arg(file.completeBaseName(),
                                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss"))));
}

} // namespace

// Three conditions in order: only SQLite, only while user_version is below
// schema::kEmbeddedFormat, and only when some object still declares the collation. A file already
// stamped with the current number is not scanned.
bool needsFormatUpgrade(const Connection &connection)
{
    if (connection.engine() != Engine::SQLite)
        return false;
    if (connection.scalar(QStringLiteral("PRAGMA user_version")).toInt() >= schema::kEmbeddedFormat)
        return false;
    return declaresCollation(schemaObjects(connection));
}

QString upgradeFileFormat(Connection &connection, const QString &backupFolder)
{
    // A const view for the helpers, which take const Connection; only transact needs the non-const
    // one.
    const Connection &c = connection;
    const QString backup = backupPath(c, backupFolder);
    QString error;
    // Both the folder and the backup must succeed before anything is written; failed throws, so
    // the transaction is never started.
    if (!QDir().mkpath(backupFolder))
        failed(c, QStringLiteral("%1: the folder cannot be made").arg(QDir::toNativeSeparators(backupFolder)));
    if (!backupEmbeddedDatabase(c.settings().sqliteFile, backup, &error))
        failed(c, error);
    try {
        // Run again from the start if another copy of the program held the
        // file for longer than the wait.
        connection.transact([&] {
            // Another copy of the program may have converted it while this
            // one waited for the write lock.
            const QList<SchemaObject> objects = schemaObjects(c);
            // Nothing to rebuild: only the format number is stamped, so needsFormatUpgrade answers
            // false from then on.
            if (!declaresCollation(objects)) {
                c.exec(QStringLiteral("PRAGMA user_version = %1").arg(schema::kEmbeddedFormat));
                return;
            }
            // Counts and sequences are taken inside the same transaction as the rebuild, so check
            // compares against the state this run started from.
            const QHash<QString, qint64> countsBefore = rowCounts(c, objects);
            const QHash<QString, qint64> sequencesBefore = sequences(c);
            // Views and triggers may name the tables being made again; they
            // are put back as they were once the tables stand.
            QList<SchemaObject> indexes, dependants;
            for (const SchemaObject &o : objects) {
                if (o.type == QLatin1String("index"))
                    indexes << o;
                else if (o.type == QLatin1String("view") || o.type == QLatin1String("trigger"))
                    dependants << o;
            }
            // Each dependant is dropped by its stored type in upper case, such as DROP VIEW
            // "name".
            for (const SchemaObject &o : std::as_const(dependants))
                c.exec(QStringLiteral("DROP %1 %2").arg(o.type.toUpper(), quoted(o.name)));
            // A renamed table keeps the references other tables make to its
            // name: they are to find the table made again under that name.
            c.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
            // The guard turns legacy_alter_table off again when the lambda leaves, by return or by
            // throw; it runs a plain QSqlQuery whose result is ignored, so the destructor does not
            // throw.
            struct Modern
            {
                const Connection &c;
                ~Modern() { QSqlQuery(c.database()).exec(QStringLiteral("PRAGMA legacy_alter_table = OFF")); }
            } modern{c};
            for (const SchemaObject &o : objects) {
                if (o.type != QLatin1String("table"))
                    continue;
                // A table is rebuilt when its own definition or any index on it declares the
                // collation; the rebuild recreates its indexes without the collation.
                bool declares = o.sql.contains(collationClause());
                for (const SchemaObject &index : std::as_const(indexes))
                    declares = declares
                        || (index.table.compare(o.name, Qt::CaseInsensitive) == 0
                            && index.sql.contains(collationClause()));
                if (!declares)
                    continue;
                rebuildTable(c, o, indexes);
                // The observer runs after each rebuild, before the transaction ends.
                if (observer())
                    observer()(o.name);
            }
            // Views and triggers come back from their stored SQL in creation order, with the
            // collation removed where they declare it.
            for (const SchemaObject &o : std::as_const(dependants))
                c.exec(withoutCollation(o.sql));
            // Sequences are restored only after all the rebuilds, since each rebuild resets its
            // own table's entry.
            restoreSequences(c, sequencesBefore);
            c.exec(QStringLiteral("PRAGMA user_version = %1").arg(schema::kEmbeddedFormat));
            // check runs last and throws on any problem, so the transaction is left by an
            // exception instead of finishing.
            check(c, countsBefore);
        });
    } catch (const DbError &e) {
        // The message and details are joined into one reason for failed, which throws the
        // user-facing error; nothing after this runs.
        failed(c, e.details().isEmpty() ? e.message() : e.message() + QLatin1Char('\n') + e.details());
    }
    // Reached only when the conversion and its check succeeded.
    return backup;
}

void setFormatUpgradeObserver(std::function<void(const QString &table)> told)
{
    // Replaces any earlier observer; an empty function turns notification off.
    observer() = std::move(told);
}

} // namespace risks
