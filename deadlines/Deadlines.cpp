/*
 * Reads the dated duties from the database in three queries: employees' next medical examinations,
 * issued equipment, and equipment in stock. One more query reads the workplaces of the employees
 * involved. Each row goes through one finishing step that derives days left and joins the
 * workplace names, and the whole list is then sorted. The SQL conditions come from the dialect, so
 * day numbers and Latvian name ordering follow the engine in use, and the last day of the lead
 * time is bound as a parameter.
 */
#include "deadlines/Deadlines.h"

#include "data/Connection.h"
#include "data/Dialect.h"
#include "print/ReportShape.h"
#include "data/DerivedTexts.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace risks {

namespace {

// The conditions of the two kinds that belong to an employee, with the last
// day of the lead time bound once each. A date counts as set only when its
// whole day is above zero (30.12.1899 and before are dates not entered).
QString examCondition(const Dialect &d)
{
    // The one placeholder takes the last day of the lead time as a day serial. There is no lower
    // bound besides day 1, so overdue dates are included.
    return QStringLiteral("Personals.DatMedParbNak IS NOT NULL AND %1 >= 1 AND %1 <= ?")
        .arg(d.dayOf(QStringLiteral("Personals.DatMedParbNak")));
}

QString issueCondition(const Dialect &d)
{
    // Same shape as the examination condition, on an issue's valid-until date.
    return QStringLiteral("IALidzPers.Derigums IS NOT NULL AND %1 >= 1 AND %1 <= ?")
        .arg(d.dayOf(QStringLiteral("IALidzPers.Derigums")));
}

// Workplace names of every employee with a duty in the lead time.
QHash<int, QStringList> readWorkplaces(const Connection &db, int lastDay)
{
    const Dialect &d = db.dialect();
    const QString sql =
        QStringLiteral("SELECT VPersonals.PersonalsID, Vieta.Vieta FROM VPersonals "
                       "INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID "
                       "WHERE VPersonals.PersonalsID IN (SELECT Personals.PersonalsID FROM Personals WHERE %1) "
                       "OR VPersonals.PersonalsID IN (SELECT IALidzPers.PersonalsID FROM IALidzPers WHERE %2) "
                       "ORDER BY %3, Vieta.VietaID")
            .arg(examCondition(d), issueCondition(d), d.latvian(QStringLiteral("Vieta.Vieta")));
    QHash<int, QStringList> names;
    // Each subquery holds one placeholder, so the last day is bound twice.
    report::readRows(db, sql, {lastDay, lastDay}, [&](const auto &q) {
        // There is one row per placement. Names are trimmed, empty names and repeats are dropped,
        // and the query's order is kept.
        QStringList &list = names[q.value(0).toInt()];
        const QString name = plainText(q.value(1)).trimmed();
        if (!name.isEmpty() && !list.contains(name))
            list.append(name);
    });
    return names;
}

} // namespace

QList<Deadline> readDeadlines(const Connection &connection, const QDate &today, int leadDays)
{
    const Dialect &d = connection.dialect();
    // A negative lead time counts as 0; with 30, the last day is today plus 30 days.
    const int lastDay = daySerial(today.addDays(std::max(0, leadDays)));
    const QHash<int, QStringList> workplaces = readWorkplaces(connection, lastDay);
    QList<Deadline> out;
    // Shared by all three queries: days left is 0 for today and negative when overdue. An employee
    // missing from the workplace hash, as with stock rows, gets an empty text.
    const auto finish = [&](Deadline &row) {
        row.daysLeft = int(today.daysTo(row.date));
        row.workplaces = workplaces.value(row.personalsID).join(QStringLiteral(", "));
        out.append(row);
    };

    // The left join on StrVien keeps an employee without a unit, listed with an empty unit name.
    report::readRows(connection,
                     QStringLiteral("SELECT Personals.PersonalsID, Personals.Uzvards, Personals.Vards, "
                                    "Personals.StrVienID, StrVien.StrVien, Personals.DatMedParbNak "
                                    "FROM Personals LEFT JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID "
                                    "WHERE ")
                         + examCondition(d),
                     {lastDay}, [&](const auto &q) {
                         Deadline row;
                         row.kind = DeadlineKind::MedicalExamination;
                         // For an examination, the key is the employee's own ID.
                         row.key = row.personalsID = q.value(0).toInt();
                         row.employee = employeeName(q.value(1), q.value(2));
                         row.strVienID = q.value(3).toInt();
                         row.unit = plainText(q.value(4));
                         row.date = dateFromDb(q.value(5));
                         finish(row);
                     });

    // Left joins keep an issue whose employee, unit or device is missing; missing IDs read as 0.
    report::readRows(connection,
                     QStringLiteral("SELECT IALidzPers.IALidzPersID, IALidzPers.PersonalsID, Personals.Uzvards, "
                                    "Personals.Vards, Personals.StrVienID, StrVien.StrVien, IALidz.IALidz, "
                                    "IALidzPers.IzsnSkaits, IALidzPers.Derigums "
                                    "FROM ((IALidzPers LEFT JOIN Personals ON IALidzPers.PersonalsID = "
                                    "Personals.PersonalsID) "
                                    "LEFT JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID) "
                                    "LEFT JOIN IALidz ON IALidzPers.IALidzID = IALidz.IALidzID "
                                    "WHERE ")
                         + issueCondition(d),
                     {lastDay}, [&](const auto &q) {
                         Deadline row;
                         row.kind = DeadlineKind::IssuedEquipment;
                         row.key = q.value(0).toInt();
                         row.personalsID = q.value(1).toInt();
                         row.employee = employeeName(q.value(2), q.value(3));
                         row.strVienID = q.value(4).toInt();
                         row.unit = plainText(q.value(5));
                         row.item = plainText(q.value(6)).trimmed();
                         row.pieces = q.value(7).toLongLong();
                         row.date = dateFromDb(q.value(8));
                         finish(row);
                     });

    // Items valid until a date (no period of use); a date whose whole day is
    // below 2 counts as not entered, as in the equipment catalogue.
    const QString stockDay = d.dayOf(QStringLiteral("IALidz.Derigums"));
    // The subquery sums the pieces issued of each item; remainingPieces gets bought, issued and
    // written-off pieces in that order.
    report::readRows(connection,
                     QStringLiteral("SELECT IALidz.IALidzID, IALidz.IALidz, IALidz.Skaits, IALidz.Likvidets, "
                                    "(SELECT SUM(IALidzPers.IzsnSkaits) FROM IALidzPers "
                                    "WHERE IALidzPers.IALidzID = IALidz.IALidzID), IALidz.Derigums "
                                    "FROM IALidz WHERE (IALidz.Periods IS NULL OR IALidz.Periods < 1) "
                                    "AND IALidz.Derigums IS NOT NULL AND %1 >= 2 AND %1 <= ?")
                         .arg(stockDay),
                     {lastDay}, [&](const auto &q) {
                         const qint64 left = remainingPieces(q.value(2), q.value(4), q.value(3));
                         // Items with no piece left are not listed.
                         if (left < 1)
                             return;
                         Deadline row;
                         row.kind = DeadlineKind::StockEquipment;
                         row.key = q.value(0).toInt();
                         row.item = plainText(q.value(1)).trimmed();
                         row.pieces = left;
                         row.date = dateFromDb(q.value(5));
                         finish(row);
                     });

    // Employee and item names are compared by Latvian collation, and the key comes last so the
    // order is total.
    QCollator collator{QLocale(QLocale::Latvian, QLocale::Latvia)};
    std::stable_sort(out.begin(), out.end(), [&](const Deadline &a, const Deadline &b) {
        if (a.date != b.date)
            return a.date < b.date;
        // Kinds are ordered as declared: examinations, then issued equipment, then stock on the
        // same date.
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (const int c = collator.compare(a.employee, b.employee))
            return c < 0;
        if (const int c = collator.compare(a.item, b.item))
            return c < 0;
        return a.key < b.key;
    });
    return out;
}

DeadlineCounts countDeadlines(const QList<Deadline> &deadlines)
{
    DeadlineCounts counts;
    // A deadline due today (0 days left) counts as upcoming.
    for (const Deadline &d : deadlines)
        ++(d.daysLeft < 0 ? counts.overdue : counts.upcoming);
    return counts;
}

QString deadlineKindText(DeadlineKind kind, bool english)
{
    const auto pick = [english](const char *latvian, const char *englishText) {
        return QString::fromUtf8(english ? englishText : latvian);
    };
    switch (kind) {
    case DeadlineKind::MedicalExamination:
        return pick("Medicīniskā pārbaude", "Medical inspection");
    case DeadlineKind::IssuedEquipment:
        return pick("Izsniegts IAL", "Issued PPE");
    case DeadlineKind::StockEquipment:
        return pick("IAL noliktavā", "PPE in stock");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

} // namespace risks
