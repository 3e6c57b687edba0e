#pragma once

// The format of an embedded database file. Files written by earlier versions
// of the program declare the program's own collation on their text columns,
// so no other SQLite tool can check or read them; they are brought to the
// plain format the first time the program opens them for writing.

#include <QString>
#include <functional>

namespace risks {

class Connection;

// True when the open embedded database still declares the program's
// collation somewhere (a table, an index, a view or a trigger) and its
// format number is older than the current one.
bool needsFormatUpgrade(const Connection &connection);

// Rebuilds the open embedded database in the plain format:
// 1. a backup copy of the file goes into backupFolder first (created when
//    missing); without it nothing is changed;
// 2. in one transaction every table that declares the collation is made
//    again without it, with all its rows, keys, key sequence and indexes;
//    views and triggers are made again as well;
// 3. before the commit the result is checked: the engine's integrity check,
//    the row count of every table, and no declaration of the collation left.
// On any failure the transaction is rolled back, so the file stays as it
// was, and a DbError says so in the interface language, the reason in its
// details. Returns the path of the backup copy.
QString upgradeFileFormat(Connection &connection, const QString &backupFolder);

// Told the name of each table as soon as it is rebuilt (inside the
// transaction): a progress display, or a test that stops the program there.
void setFormatUpgradeObserver(std::function<void(const QString &table)> observer);

} // namespace risks
