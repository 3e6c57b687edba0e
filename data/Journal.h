#pragma once

// The change journal: the table Izmainas holds one row for every record the
// program added, changed or deleted, written in the same transaction as the
// change. Nothing is journaled by the commands themselves: every write of the
// program's tables is caught by triggers that put the raw old and new values
// into a per-connection staging table, and the connection turns those into
// journal rows just before it commits (Connection::transact). A transaction
// that rolls back takes its staged rows with it.
//
// The journal is kept as written: the database itself refuses UPDATE,
// DELETE (and on the server TRUNCATE) of its rows.

#include "data/Dialect.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace risks {

class Connection;

namespace journal {

QString tableName(); // "Izmainas"

enum class Kind { Added, Changed, Deleted };
// The word stored in Izmainas.Veids ("pievienots", "mainīts", "dzēsts").
QString kindWord(Kind kind);
// The same word in the interface language, for windows and documents.
QString kindText(const QString &storedWord);

// One record a committed transaction touched.
struct RecordChange
{
    QString table;
    int key = 0;
    Kind kind = Kind::Changed;
};

// The journal table, its indexes and its refusing triggers; on the server
// also the stored capture triggers of every program table.
QStringList createStatements(Engine engine);

// True when the database holds the journal table.
bool hasJournalTable(const Connection &connection);

// Makes the staging table of this connection (and, on SQLite, its temporary
// capture triggers, so the file itself holds no trigger another tool would
// trip over).
void installCapture(const Connection &connection);

// Adds the journal to a database of the program made before it existed:
// on SQLite a backup copy goes into backupFolder first; the whole addition is
// one transaction, checked before it is committed. Throws DbError.
void addJournal(Connection &connection, const QString &backupFolder);

// A run of writes that the journal keeps as counts rather than row by row
// (the data-integrity repair, generating the demo): from staging sequence
// number `after` on, under the heading `label`.
struct Section
{
    qint64 after = 0;
    QString label;
};
// The last staging sequence number written so far in this transaction.
qint64 lastStaged(const Connection &connection);

// Turns what the transaction staged into journal rows and empties the
// staging. Returns the records touched, merged per record (an added record
// later changed is one added record; added and deleted again is none).
QList<RecordChange> writeStaged(const Connection &connection, const QList<Section> &sections, const QString &user);

// The operating-system login, the journal's user on SQLite.
QString osLogin();

// Renders one stored value list (Vecas/Jaunas) as "Field value; ...".
QString valuesText(const QString &json);

} // namespace journal
} // namespace risks
