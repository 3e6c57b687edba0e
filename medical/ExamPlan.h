#pragma once

// Planning of the employees' medical examinations apart from any window: which
// employees the planning list shows, their harmful factors, writing their six
// dates, and the employee list of the card's choice window.

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace risks {

class Connection;
class Dataset;
class Dialect;

// What the planning list is narrowed to.
struct ExamFilter
{
    int strVienID = 0;       // 0: every unit
    bool byNextExam = false; // narrowed by the next examination's year (and month)
    int year = 0;
    int month = 0;           // 1..12; 0: the whole year
    bool overdue = false;    // everyone due before the end of the period, however long ago
};

// The first day after the chosen period: the first of the next month, and
// 1 January of the next year for the whole year or for December.
QDate examCutoff(int year, int month);

// The rows of the employee list (the statement of personalsSql) that pass
// the filter, in list order. An employee without a next examination date
// never passes the year filter.
QList<int> filterExamRows(const Dataset &personals, const ExamFilter &filter);

// Employees whose next examination day lies before the given day; rows
// without a date do not count. The start-up reminder counts with it, and the
// planning list's overdue filter holds the same employees for its cut-off.
int countExaminationsDueBefore(const Connection &connection, const QDate &day);

// The harmful factors of the employee :PersonalsID over every workplace where
// the employee stands, each factor once, by annex and name.
QString harmfulFactorsSql(const Dialect &dialect);

// The six dates of an employee in the order the windows show them.
inline constexpr int kExamDateCount = 6;
struct ExamDateField
{
    const char *field;
    const char *latvian;
    const char *english;
};
const std::array<ExamDateField, kExamDateCount> &examDateFields();

// An invalid date stands for an empty one.
using ExamDates = std::array<QDate, kExamDateCount>;
ExamDates examDatesOf(const Dataset &personals, int row);

// Writes the six dates of the employee in one statement: an invalid date
// empties the field. Throws InputError when the employee is gone, so that a
// save that stored nothing is never taken for a success.
// Writes while the employee's dates are still those read (read), and tells
// whether it did: false, with nothing written, when another user changed them
// meanwhile.
bool saveExamDates(Connection &connection, int personalsID, const ExamDates &read, const ExamDates &dates);

// Every employee for a choice list: "surname name" and the unit, by unit and
// surname; employees without a unit first.
struct EmployeeChoice
{
    int personalsID = 0;
    QString name;
    QString unit;
};
std::vector<EmployeeChoice> readEmployeeChoices(const Connection &connection);

} // namespace risks
