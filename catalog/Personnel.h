#pragma once

// Units, positions and employees in the database: the reference checks that
// keep a used row from being deleted, and the writes of the personnel windows.

#include <QDate>
#include <QString>
#include <QVariant>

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

// A new unit with the trimmed name; returns its key.
int addUnit(const Connection &db, const QString &name);
void renameUnit(const Connection &db, int strVienId, const QString &name);
// Writes an employee's record from the values of its window: the employee
// with the key, or a new one when the key is 0. Returns the employee's key.
int savePerson(const Connection &db, int personalsId, const QVariantMap &values);

// Deletes the unit row if it is still there, unless an employee or an
// environment belongs to it; that is checked again in the delete's
// transaction, holding the row, since another user may have added one since
// the window asked. False when refused.
bool deleteUnit(Connection &db, int strVienId);
// Deletes the employee row if it is still there, unless the employee is
// placed at a workplace or linked to an environment (checked as above).
// False when refused.
bool deletePerson(Connection &db, int personalsId);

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
