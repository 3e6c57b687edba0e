#pragma once

// The protective-equipment stock and its issue to employees, as plain
// functions over the connection. Every write that depends on the stock runs
// in one transaction holding the item's row lock, so two users issuing the
// last piece at the same time cannot both succeed.

#include <QDate>
#include <QString>

namespace risks {

class Connection;

// The name stored for an item saved without one.
QString missingItemName(); // "Nosaukuma ievads ir obligāts!"

// One IALidz row as the item dialog edits it. An invalid date is a date not
// entered.
struct IALidzItem
{
    int id = 0;         // 0: not stored yet
    int grupaID = 0;    // 0: takes the group chosen in the window
    QString name;
    QDate iegDat;
    qint64 skaits = 0;
    qint64 likvidets = 0;
    qint64 periods = 0; // months of validity after issue; 0 when valid until a date or not entered
    QDate derigums;
    QString augums;
    qint64 izmers = 0;
    QString apraksts;
};

// The item, or an item with id 0 when the row is gone. Dates whose whole day
// is below 1001 read as not entered.
IALidzItem readItem(const Connection &connection, int ialidzID);

// Bought pieces, written off, issued to anybody. Remaining stock is derived
// from these three here and nowhere else in the windows.
struct Stock
{
    qint64 bought = 0;
    qint64 writtenOff = 0;
    qint64 issued = 0;
    qint64 remaining() const;
};
// False when the item does not exist.
bool readStock(const Connection &connection, int ialidzID, Stock &stock);

// The item dialog's count rule: bought pieces cover the issued (-1 for a new
// item) and the written-off ones. Returns the refusal text, empty when the
// counts hold.
QString countProblem(qint64 bought, qint64 issued, qint64 writtenOff);

// Writes the item (inserts when its id is 0, setting it). The group and name
// rule applies: no group takes chosenGroup, a blank name becomes
// missingItemName(). The count rule is checked again against the issues as
// they stand inside the transaction; a refusal (or an item deleted
// meanwhile) is returned and nothing is written. read is the item as the
// dialog read it (empty for a new one): when another user changed one of the
// dialog's fields since, nothing is written and changedMeanwhileText is
// returned; written-off pieces are stored as the change the user made to
// them, so a write-off made meanwhile is kept.
QString saveItem(Connection &connection, const IALidzItem &read, IALidzItem &item, int chosenGroup);

// Number of issue records of an item.
int issueRecordCount(const Connection &connection, int ialidzID);
// Deletes the item with its issue records. When issues exist and the user
// was not asked (issuesConfirmed false), nothing is deleted and false is
// returned, so the caller can ask and try again.
bool deleteItem(Connection &connection, int ialidzID, bool issuesConfirmed);

// The date until which pieces issued on issueDate are valid: issueDate plus
// the period in months, the day cut to the length of the resulting month.
QDate addMonthsClamped(const QDate &issueDate, int months);

// Issues pieces of an item to an employee. Refused with the user's message
// (and nothing written) when the item is gone or the pieces exceed what is
// in stock at that moment.
QString issuePieces(Connection &connection, int ialidzID, int personalsID, qint64 pieces, const QDate &issued,
                    const QDate &validUntil);
// Deletes an issue record: its pieces are back in stock. False when the
// record was already gone.
bool returnIssue(Connection &connection, int ialidzPersID);
// Deletes an issue record and adds its pieces to the item's written-off
// count. False when the record was already gone.
bool writeOffIssue(Connection &connection, int ialidzPersID);

} // namespace risks
