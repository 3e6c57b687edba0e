#pragma once

// What falls due: the dated duties the database holds, read apart from any
// window. The deadlines window, the start-up reminder, the printed list and
// the spreadsheet all read them here.

#include <QDate>
#include <QList>
#include <QString>

namespace risks {

class Connection;

enum class DeadlineKind {
    MedicalExamination, // Personals.DatMedParbNak: the employee's next examination
    IssuedEquipment,    // IALidzPers.Derigums: issued pieces valid until
    StockEquipment,     // IALidz.Derigums: pieces still in stock valid until (items valid until a date)
};

struct Deadline
{
    DeadlineKind kind = DeadlineKind::MedicalExamination;
    int key = 0;         // PersonalsID, IALidzPersID or IALidzID, by kind
    int personalsID = 0; // 0 for equipment in stock
    QString employee;    // surname and first name
    int strVienID = 0;   // the employee's unit; 0 for none
    QString unit;
    QString workplaces;  // the employee's workplaces by name, ", " between them
    QString item;        // the protective device; empty for an examination
    qint64 pieces = 0;   // issued pieces, or pieces left in stock
    QDate date;
    int daysLeft = 0;    // negative when overdue
};

// Every duty whose date lies on or before today + leadDays, overdue ones
// included, sorted by date, then kind, employee and item. One query per kind
// of duty and one for the employees' workplaces. A duty without a date is
// never listed; an item in stock counts only while pieces of it are left.
QList<Deadline> readDeadlines(const Connection &connection, const QDate &today, int leadDays);

struct DeadlineCounts
{
    int overdue = 0;  // date before today
    int upcoming = 0; // today up to the lead time
};
DeadlineCounts countDeadlines(const QList<Deadline> &deadlines);

// "Medicīniskā pārbaude", "Izsniegts IAL", "IAL noliktavā" (English
// "Medical inspection", "Issued PPE", "PPE in stock").
QString deadlineKindText(DeadlineKind kind, bool english);

} // namespace risks
