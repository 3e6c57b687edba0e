#pragma once

// Units, positions and employees in the database: the reference checks that
// keep a used row from being deleted, and the writes of the personnel windows.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/GuardedDelete.h"

namespace risks {

class Connection;

// True while some employee holds the position.
bool positionHasPersonnel(const Connection &db, int amatsId);
// True while some employee belongs to the unit.
bool unitHasPersonnel(const Connection &db, int strVienId);
// True while some work environment belongs to the unit.
bool unitHasEnvironments(const Connection &db, int strVienId);
// True while the employee is placed at a workplace.
bool personPlacedAtWorkplace(const Connection &db, int personalsId);
// True while the employee is linked to a work environment.
bool personLinkedToEnvironment(const Connection &db, int personalsId);
// Protective equipment issued to the employee and not yet returned or written
// off: its records name the employee, so the employee cannot go before them.
bool personHoldsEquipment(const Connection &db, int personalsId);

// A new unit with the trimmed name; returns its key.
int addUnit(Connection &db, const QString &name);
void renameUnit(Connection &db, int strVienId, const QString &name);

// The fields the employee window shows and writes, and an employee's values
// of them as stored.
const QStringList &personFields();
QVariantMap readPerson(const Connection &db, int personalsId);
struct PersonSave
{
    int key = 0;
    // Set when another user changed the employee since it was read: nothing
    // was written, and these are the values stored now.
    std::optional<QVariantMap> storedNow;
};
// Writes an employee's record from the values of its window: the employee
// with the key (only while it still holds the values read), or a new one when
// the key is 0. The unit and position written must still exist.
PersonSave savePerson(Connection &db, int personalsId, const QVariantMap &read, const QVariantMap &values);

// What may not be deleted while something points to it, in the order the
// windows name the refusals.
const std::vector<LinkRule> &unitLinks();
const std::vector<LinkRule> &personLinks();     // placements, environments, issued equipment
const std::vector<LinkRule> &positionLinks();

// Deletes the unit row if it is still there, unless an employee or an
// environment belongs to it; that is checked again in the delete's
// transaction, holding the row, since another user may have added one since
// the window asked. False when refused.
bool deleteUnit(Connection &db, int strVienId);
// Deletes the employee row if it is still there, unless the employee is
// placed at a workplace or linked to an environment (checked as above).
// False when refused.
bool deletePerson(Connection &db, int personalsId);
// Deletes the position unless an employee holds it (checked as above).
bool deletePosition(Connection &db, int amatsId);

// Removes leading and trailing blanks from the number, names, identity code
// and both address lines of every employee, in one transaction.
void trimAllPersonnel(Connection &db);

// A stored date counts only when its whole-day part is above day zero;
// anything else reads as not set (a null date).
QDate setDate(const QVariant &stored);
// The value to store for a date: empty when not set.
QVariant dateValue(bool set, const QDate &date);

// "Last First", trimmed, as the trees and lists show an employee.
QString personName(const QVariant &vards, const QVariant &uzvards);

} // namespace risks
