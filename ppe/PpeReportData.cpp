/*
 * Reads the rows of the protective-equipment reports with one SQL statement per report, and the
 * entitlement report uses two. Each statement sorts text through the dialect's latvian wrapper
 * with nulls first. readRows hands each result row to a callback, which turns it into a report
 * struct. readPersIALidz reads the employees and groups first, then fetches all their issues in
 * one read and merges them in memory.
 */
#include "ppe/PpeReportData.h"

#include "data/Dialect.h"
#include "data/DerivedTexts.h"

namespace risks::report {

QList<PersIALEmployee> readPersIALidz(const Connection &db, const PersIALidzRequest &request)
{
    // One employee is filtered by PersonalsID, otherwise a whole unit by StrVienID. The same
    // condition and value restrict both reads, so the issues cover exactly the selected employees.
    const bool one = request.scope == PersIALidzRequest::Scope::Employee;
    const QString condition = one ? QStringLiteral("Personals.PersonalsID=?") : QStringLiteral("Personals.StrVienID=?");
    const QVariantList values{one ? request.personalsID : request.strVienID};
    const Dialect &d = db.dialect();

    // Employee and group come once however many risks link them; the names
    // follow the keys, so grouping by them too changes nothing.
    QList<PersIALEmployee> employees;
    readRows(db,
             QStringLiteral(
                 "SELECT Personals.StrVienID, StrVien.StrVien, Personals.PersonalsID, Personals.Uzvards, "
                 "Personals.Vards, VRisksIALidzGrupa.IALidzGrupaID, IALidzGrupa.IALidzGrupaKods, "
                 "IALidzGrupa.IALidzGrupa "
                 "FROM (((((VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
                 "INNER JOIN VRisks ON Vieta.VietaID = VRisks.VietaID) "
                 "INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
                 "LEFT JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID) "
                 "INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID) "
                 "INNER JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID "
                 "WHERE ")
                 + condition
                 + QStringLiteral(
                     " GROUP BY Personals.StrVienID, StrVien.StrVien, Personals.PersonalsID, Personals.Uzvards, "
                     "Personals.Vards, VRisksIALidzGrupa.IALidzGrupaID, IALidzGrupa.IALidzGrupaKods, "
                     "IALidzGrupa.IALidzGrupa "
                     "ORDER BY %1 NULLS FIRST, Personals.StrVienID, %2 NULLS FIRST, %3 NULLS FIRST, "
                     "Personals.PersonalsID, %4 NULLS FIRST, %5 NULLS FIRST, VRisksIALidzGrupa.IALidzGrupaID")
                       .arg(d.latvian(QStringLiteral("StrVien.StrVien")), d.latvian(QStringLiteral("Personals.Uzvards")),
                            d.latvian(QStringLiteral("Personals.Vards")),
                            d.latvian(QStringLiteral("IALidzGrupa.IALidzGrupaKods")),
                            d.latvian(QStringLiteral("IALidzGrupa.IALidzGrupa"))),
             values, [&](const auto &q) {
                 const qint64 person = q.value(2).toLongLong();
                 // Rows are sorted by unit, names and then PersonalsID, so one employee's rows are
                 // consecutive. A new record starts whenever the key differs from the last one.
                 if (employees.isEmpty() || employees.last().personalsID != person) {
                     PersIALEmployee e;
                     e.personalsID = person;
                     e.unit = plainText(q.value(1));
                     // Both parts are trimmed and then the whole is trimmed again. Example:
                     // surname "A" with an empty first name gives "A", not "A ".
                     e.name = (plainText(q.value(3)).trimmed() + QLatin1Char(' ') + plainText(q.value(4)).trimmed())
                                  .trimmed();
                     employees.append(e);
                 }
                 employees.last().groups.append(
                     {q.value(5).toLongLong(), plainText(q.value(6)), plainText(q.value(7)), {}});
             });
    // No employees means no issues to look up, so the second read is skipped.
    if (employees.isEmpty())
        return employees;

    // Every issue of the selection in one read, sorted as the lines print.
    QHash<QPair<qint64, qint64>, QStringList> issued;
    readRows(db,
             QStringLiteral("SELECT IALidzPers.PersonalsID, IALidz.IALidzGrupaID, IALidz.IALidz "
                            "FROM (IALidz INNER JOIN IALidzPers ON IALidz.IALidzID = IALidzPers.IALidzID) "
                            "INNER JOIN Personals ON IALidzPers.PersonalsID = Personals.PersonalsID WHERE ")
                 + condition
                 + QStringLiteral(" ORDER BY IALidzPers.PersonalsID, IALidz.IALidzID, IALidzPers.IALidzPersID"),
             values, [&](const auto &q) {
                 // Each issue record adds one name under (employee, group), so an item issued
                 // twice appears twice, in the order of IALidzID and then IALidzPersID.
                 issued[{q.value(0).toLongLong(), q.value(1).toLongLong()}].append(plainText(q.value(2)));
             });
    for (PersIALEmployee &e : employees)
        for (PersIALGroup &g : e.groups)
            g.issuedItems = issued.value({e.personalsID, g.groupID});
    return employees;
}

QList<std::pair<int, QString>> readUnitEmployees(const Connection &db, int strVienID)
{
    QList<std::pair<int, QString>> out;
    readRows(db,
             QStringLiteral("SELECT PersonalsID, StrVienID, Vards, Uzvards FROM Personals WHERE StrVienID=? "
                            "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, PersonalsID")
                 .arg(db.dialect().latvian(QStringLiteral("Uzvards")), db.dialect().latvian(QStringLiteral("Vards"))),
             {strVienID}, [&](const auto &q) { out.append({q.value(0).toInt(), employeeName(q.value(3), q.value(2))}); });
    return out;
}

QList<InvIALRow> readInvIALidz(const Connection &db, const InvIALidzRequest &request)
{
    QHash<qint64, QVariant> issued;
    // Issued sums are read for every item, not only those in the date range. An item with no
    // issues is missing from the hash, and lookup then gives an invalid QVariant.
    readRows(db, QStringLiteral("SELECT IALidzID, Sum(IzsnSkaits) AS SumOfIzsnSkaits FROM IALidzPers GROUP BY IALidzID"),
             {}, [&](const auto &q) { issued.insert(q.value(0).toLongLong(), q.value(1)); });

    const Dialect &d = db.dialect();
    // Purchase dates are compared by day on both ends, so from and to are inclusive whole days.
    // Unless includeZero is set, items with Skaits 0 or less are left out.
    const QString day = d.dayOf(QStringLiteral("IALidz.IegDat"));
    QList<InvIALRow> rows;
    readRows(db,
             QStringLiteral(
                 "SELECT IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidz.IALidzID, IALidz.IegDat, "
                 "IALidz.IALidz, IALidz.Skaits, IALidz.Periods, IALidz.Derigums, IALidz.Augums, IALidz.Izmers, "
                 "IALidz.IALidzApraksts, IALidz.Likvidets "
                 "FROM IALidzGrupa INNER JOIN IALidz ON IALidzGrupa.IALidzGrupaID = IALidz.IALidzGrupaID "
                 "WHERE %1 >= ? AND %1 <= ?%2 "
                 "ORDER BY %3 NULLS FIRST, %4 NULLS FIRST, IALidz.IegDat NULLS FIRST, %5 NULLS FIRST, IALidz.IALidzID")
                 .arg(day, request.includeZero ? QString() : QStringLiteral(" AND IALidz.Skaits > 0"),
                      d.latvian(QStringLiteral("IALidzGrupa.IALidzGrupaKods")),
                      d.latvian(QStringLiteral("IALidzGrupa.IALidzGrupa")), d.latvian(QStringLiteral("IALidz.IALidz"))),
             {daySerial(request.from), daySerial(request.to)}, [&](const auto &q) {
                 // The raw values follow the query's column order from IegDat to Likvidets, and
                 // the item's issued sum is added last.
                 rows.append({plainText(q.value(0)), plainText(q.value(1)),
                              {q.value(3), q.value(4), q.value(5), q.value(6), q.value(7), q.value(8), q.value(9),
                               q.value(10), q.value(11), issued.value(q.value(2).toLongLong())}});
             });
    return rows;
}

QList<NovecIALRow> readNovecIALidz(const Connection &db, const NovecIALidzRequest &request)
{
    const Dialect &d = db.dialect();
    QList<NovecIALRow> rows;
    // Only issues whose validity day comes after the control date are read. A null Derigums fails
    // the comparison and is left out.
    readRows(db,
             QStringLiteral(
                 "SELECT IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidz.IALidz, IALidzPers.IzsnDat, "
                 "IALidzPers.IzsnSkaits, IALidzPers.Derigums, %1 AS UzvVar "
                 "FROM IALidzGrupa INNER JOIN (IALidz INNER JOIN (Personals INNER JOIN IALidzPers ON "
                 "Personals.PersonalsID = IALidzPers.PersonalsID) ON IALidz.IALidzID = IALidzPers.IALidzID) ON "
                 "IALidzGrupa.IALidzGrupaID = IALidz.IALidzGrupaID "
                 "WHERE %2 > ? "
                 "ORDER BY %3 NULLS FIRST, %4 NULLS FIRST, %5 NULLS FIRST, IALidzPers.Derigums NULLS FIRST, "
                 "IALidzPers.IALidzPersID")
                 .arg(d.concat({QStringLiteral("Personals.Uzvards"), QStringLiteral("' '"),
                                QStringLiteral("Personals.Vards")}),
                      d.dayOf(QStringLiteral("IALidzPers.Derigums")),
                      d.latvian(QStringLiteral("IALidzGrupa.IALidzGrupaKods")),
                      d.latvian(QStringLiteral("IALidzGrupa.IALidzGrupa")), d.latvian(QStringLiteral("IALidz.IALidz"))),
             {daySerial(request.controlDate)}, [&](const auto &q) {
                 // A null piece count prints as an empty text; any other count prints as a whole
                 // number.
                 const QVariant pieces = q.value(4);
                 rows.append({plainText(q.value(0)), plainText(q.value(1)), plainText(q.value(2)),
                              plainText(q.value(6)), dateText(q.value(3)),
                              pieces.isNull() ? QString() : QString::number(pieces.toLongLong()),
                              dateText(q.value(5))});
             });
    return rows;
}

QList<AtbilstibaRow> readIALAtbilstiba(const Connection &db)
{
    // An issue matches while some risk of some workplace of the employee
    // still carries the item's group.
    QList<AtbilstibaRow> rows;
    // The LEFT JOIN keeps employees with no unit. Grouping by employee, item and group makes
    // repeated issues of the same item to the same employee a single row.
    readRows(db,
             QStringLiteral(
                 "SELECT Personals.PersonalsID, Personals.Uzvards, Personals.Vards, StrVien.StrVien, "
                 "IALidz.IALidz, IALidzGrupa.IALidzGrupa "
                 "FROM (IALidzGrupa INNER JOIN (IALidz INNER JOIN (Personals INNER JOIN IALidzPers ON "
                 "Personals.PersonalsID = IALidzPers.PersonalsID) ON IALidz.IALidzID = IALidzPers.IALidzID) ON "
                 "IALidzGrupa.IALidzGrupaID = IALidz.IALidzGrupaID) "
                 "LEFT JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID "
                 "WHERE NOT EXISTS (SELECT 1 FROM ((VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
                 "INNER JOIN VRisks ON Vieta.VietaID = VRisks.VietaID) "
                 "INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID "
                 "WHERE VPersonals.PersonalsID = IALidzPers.PersonalsID "
                 "AND VRisksIALidzGrupa.IALidzGrupaID = IALidz.IALidzGrupaID) "
                 "GROUP BY Personals.PersonalsID, Personals.Uzvards, Personals.Vards, StrVien.StrVien, "
                 "IALidz.IALidzID, IALidz.IALidz, IALidzGrupa.IALidzGrupaID, IALidzGrupa.IALidzGrupa "
                 "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, Personals.PersonalsID, %3 NULLS FIRST, "
                 "IALidzGrupa.IALidzGrupaID, %4 NULLS FIRST, IALidz.IALidzID")
                 .arg(db.dialect().latvian(QStringLiteral("Personals.Uzvards")),
                      db.dialect().latvian(QStringLiteral("Personals.Vards")),
                      db.dialect().latvian(QStringLiteral("IALidzGrupa.IALidzGrupa")),
                      db.dialect().latvian(QStringLiteral("IALidz.IALidz"))),
             {}, [&](const auto &q) {
                 rows.append({q.value(0).toLongLong(), employeeName(q.value(1), q.value(2)), plainText(q.value(3)),
                              plainText(q.value(4)), plainText(q.value(5))});
             });
    return rows;
}

} // namespace risks::report
