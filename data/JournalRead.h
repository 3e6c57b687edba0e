#pragma once

// Reading the change journal (Journal.h): newest first, narrowed by date
// range, user, kind of record and a part of the structure.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace risks {

class Connection;

struct JournalFilter
{
    QDate from, to;  // whole days, both included; invalid: open
    QString user;    // empty: every user
    QString table;   // the kind of record (its table); empty: every kind
    // A part of the structure and everything under it; Everything: the
    // whole organisation, catalogues included.
    enum class Scope { Everything, Unit, Environment, Workplace, Risk, Employee };
    Scope scope = Scope::Everything;
    int key = 0; // StrVienID, VideID, VietaID, VRisksID or PersonalsID
};

struct JournalEntry
{
    qint64 id = 0;
    QDateTime time;
    QString user;
    QString kind; // as stored: "pievienots", "mainīts", "dzēsts"
    QString table;
    int key = 0;
    QString line;
    QString oldValues, newValues; // as stored (JSON objects)
};

// Calls row for each entry, newest first, as it is read. Throws DbError.
void readJournal(const Connection &db, const JournalFilter &filter, const std::function<void(const JournalEntry &)> &row);
QList<JournalEntry> journalEntries(const Connection &db, const JournalFilter &filter);

// Every user the journal names, in Latvian order.
QStringList journalUsers(const Connection &db);

// The kinds of record, as tables with the name a user knows them by.
struct RecordKind
{
    QString table;
    QString latvian, english;
};
const QList<RecordKind> &recordKinds();
QString recordKindText(const QString &table); // in the interface language

// The assessed level of one workplace risk over time, oldest first: one point
// wherever the journal shows its assessment set or changed. level is the
// matrix's level (method 1, 1 to 5) or index (methods 2 and 3, 1 to 20); 0
// when not assessed. A deleted risk ends with a point of level 0.
struct LevelPoint
{
    QDateTime time;
    QString code;
    int level = 0;
};
QList<LevelPoint> riskLevelHistory(const Connection &db, int vRisksID, int method);
// The level of an assessment code under the method; 0 when it names no cell.
int assessedLevel(int method, const QString &code);

} // namespace risks
