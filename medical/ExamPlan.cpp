/*
 * Holds the planning logic the windows call. examCutoff and filterExamRows narrow the employee
 * dataset's rows in memory, while countExaminationsDueBefore asks the database the overdue
 * question directly. The date helpers read and write an employee's six dates through
 * examDateFields, whose order fixes the index of each date in every ExamDates array. saveExamDates
 * writes only while the stored dates still equal those first read. readEmployeeChoices lists all
 * employees for a choice window.
 */
#include "medical/ExamPlan.h"

#include "data/ValueRules.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/Texts.h"

using namespace Qt::StringLiterals;

namespace risks {

QDate examCutoff(int year, int month)
{
    // Month 0 (the whole year) and month 12 both end at 1 January of the next year. For example,
    // (2024, 0) and (2024, 12) give 1.1.2025, and (2024, 3) gives 1.4.2024. Negative months and
    // months above 12 take the same first branch.
    if (month <= 0 || month >= 12)
        return QDate(year + 1, 1, 1);
    return QDate(year, month + 1, 1);
}

QList<int> filterExamRows(const Dataset &personals, const ExamFilter &filter)
{
    const int rows = personals.rowCount();
    QList<int> out;
    out.reserve(rows);
    const int unitColumn = personals.fieldIndex(QStringLiteral("StrVienID"));
    const int yearColumn = personals.fieldIndex(QStringLiteral("YY"));
    const int monthColumn = personals.fieldIndex(QStringLiteral("MM"));
    const int dayColumn = personals.fieldIndex(QStringLiteral("SK"));
    // The cutoff is compared with each row's SK value as a day serial. Only rows strictly before
    // the first day after the period count as overdue.
    const int cutoff = daySerial(examCutoff(filter.year, filter.month));

    for (int r = 0; r < rows; ++r) {
        // A chosen unit drops rows with no unit as well as rows of other units.
        if (filter.strVienID > 0) {
            const QVariant unit = personals.value(r, unitColumn);
            if (unit.isNull() || unit.toInt() != filter.strVienID)
                continue;
        }
        if (filter.byNextExam) {
            // The overdue choice ignores the year and month match: anyone due before the cutoff
            // passes, while a row with no SK never passes.
            if (filter.overdue) {
                const QVariant day = personals.value(r, dayColumn);
                if (day.isNull() || day.toInt() >= cutoff)
                    continue;
            } else {
                const QVariant year = personals.value(r, yearColumn);
                if (year.isNull() || year.toInt() != filter.year)
                    continue;
                // Only the year is checked for null. An empty month reads as 0 through toInt, so
                // it fails any chosen month.
                if (filter.month > 0 && personals.value(r, monthColumn).toInt() != filter.month)
                    continue;
            }
        }
        // Rows are appended in ascending order, which ExamListModel::gridRowOf depends on.
        out.append(r);
    }
    return out;
}

int countExaminationsDueBefore(const Connection &connection, const QDate &day)
{
    // In SQL a NULL date makes the comparison unknown, so employees without a next examination
    // date are left out of the count.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Personals WHERE %1 < ?")
                            .arg(connection.dialect().dayOf(QStringLiteral("DatMedParbNak")));
    return connection.scalar(sql, {daySerial(day)}).toInt();
}

QString harmfulFactorsSql(const Dialect &d)
{
    // DISTINCT keeps one row per factor even when several of the employee's workplaces share it.
    // :PersonalsID is bound from the master dataset's current row.
    return QStringLiteral(
        "SELECT DISTINCT Kaitigums.KaitigumsID, Kaitigums.Pielikums, Kaitigums.Kaitigums, Kaitigums.ParbPeriods, "
        "VPersonals.PersonalsID "
        "FROM ((Kaitigums "
        "INNER JOIN VRisksKaitigums ON Kaitigums.KaitigumsID = VRisksKaitigums.KaitigumsID) "
        "INNER JOIN VRisks ON VRisksKaitigums.VRisksID = VRisks.VRisksID) "
        "INNER JOIN VPersonals ON VRisks.VietaID = VPersonals.VietaID "
        "WHERE VPersonals.PersonalsID=:PersonalsID "
        "ORDER BY Kaitigums.Pielikums NULLS FIRST, %1 NULLS FIRST")
        .arg(d.latvian(QStringLiteral("Kaitigums.Kaitigums")));
}

const std::array<ExamDateField, kExamDateCount> &examDateFields()
{
    // The order here fixes each index of ExamDates and each row of the planning window's date
    // labels.
    static const std::array<ExamDateField, kExamDateCount> fields{{
        {"PienDat", "Darbā pieņemšanas datums", "Engage date"},
        {"DatMedParbPed", "Pēdējās medicīniskās apskates datums", "Last medical inspection date"},
        {"DatMedParbNak", "Nākošās medicīniskās apskates datums", "Further medical inspection date"},
        {"DatKaitigums", "Pieņemšanas datums kaitīgos apstākļos", "Engage date with harm conditions"},
        {"DatApstakli", "Pieņemšanas datums īpašajos apstākļos", "Engage date with special conditions"},
        {"DatPielikums", "Pieņemšanas datums pēc 3.pielikuma", "Engage date with third appendix"},
    }};
    return fields;
}

ExamDates examDatesOf(const Dataset &personals, int row)
{
    ExamDates dates;
    for (int i = 0; i < kExamDateCount; ++i)
        dates[i] = dateFromDb(personals.value(row, QString::fromLatin1(examDateFields()[i].field)));
    return dates;
}

bool saveExamDates(Connection &connection, int personalsID, const ExamDates &read, const ExamDates &dates)
{
    // Every date is checked before anything is written, so one refused date aborts the whole save
    // with InputError.
    for (const QDate &date : dates)
        if (const QString refused = dateRangeRefusal(date, tx(u"Pārbaudes datums"_s, u"Examination date"_s));
            !refused.isEmpty())
            throw InputError(refused);
    QVariantMap asRead, values;
    for (int i = 0; i < kExamDateCount; ++i) {
        const QString field = QString::fromLatin1(examDateFields()[i].field);
        // An invalid date becomes a null value on both sides, so an empty date is compared as NULL
        // and written as NULL.
        asRead.insert(field, read[i].isValid() ? dateToDb(read[i]) : QVariant());
        values.insert(field, dates[i].isValid() ? dateToDb(dates[i]) : QVariant());
    }
    bool saved = false;
    try {
        connection.transact([&] {
            // A true result from updateIfUnchanged means the stored dates no longer match asRead,
            // hence the negation. The transaction keeps the comparison and the write together.
            saved = !connection.updateIfUnchanged(u"Personals"_s, personalsID, asRead, values);
        });
    } catch (const DbError &e) {
        // Only a vanished row becomes an InputError; every other database error is rethrown
        // unchanged.
        if (e.kind() != DbErrorKind::Gone)
            throw;
        throw InputError(tx(QStringLiteral("Darbinieks datubāzē vairs nav atrodams; datumi netika saglabāti."),
                            QStringLiteral("The employee is no longer in the database; the dates were not saved.")));
    }
    return saved;
}

std::vector<EmployeeChoice> readEmployeeChoices(const Connection &connection)
{
    const QString sql =
        QStringLiteral("SELECT Personals.PersonalsID, %1 AS UzvVar, StrVien.StrVien "
                       "FROM Personals LEFT JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID "
                       "ORDER BY %2 NULLS FIRST, %3 NULLS FIRST, Personals.PersonalsID")
            .arg(connection.dialect().concat(
                     {QStringLiteral("Personals.Uzvards"), QStringLiteral("' '"), QStringLiteral("Personals.Vards")}),
                 connection.dialect().latvian(QStringLiteral("StrVien.StrVien")),
                 connection.dialect().latvian(QStringLiteral("Personals.Uzvards")));
    Rows q = connection.exec(sql);
    std::vector<EmployeeChoice> out;
    // A missing unit from the left join gives a null value, which toString turns into an empty
    // string.
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

} // namespace risks
