/*
 * Reads the data behind the examination card and the examination list, and formats two texts
 * printed on them. readExamCard and readExamList each run one query on Personals. Each then calls
 * readHarms with the same condition and bound values, which attaches every harmful factor of
 * annexes 1 and 2 by PersonalsID. nextExaminationText and serviceLengthText only compute text from
 * dates, choosing Latvian endings by number.
 */
#include "medical/ExamReportData.h"

#include "tree/UznemumsData.h"
#include "data/Dati.h"
#include "data/Dialect.h"
#include "data/DerivedTexts.h"

namespace risks::report {

namespace {

// The distinct harmful factors of annexes 1 and 2 of the employees the
// condition on Personals chooses, over every workplace where they stand.
RowsByKey<ExamHarm> readHarms(const Connection &db, const QString &personalsCondition, const QVariantList &values)
{
    // The map is keyed by PersonalsID, with each list in the query's name order. An employee with
    // no factor of annex 1 or 2 gets no key at all.
    RowsByKey<ExamHarm> harms;
    readRows(db,
             QStringLiteral(
                 "SELECT DISTINCT VPersonals.PersonalsID, Kaitigums.KaitigumsID, Kaitigums.Pielikums, "
                 "Kaitigums.Kaitigums, Kaitigums.ParbPeriods "
                 "FROM ((Kaitigums INNER JOIN (VRisksKaitigums INNER JOIN VRisks ON VRisksKaitigums.VRisksID = "
                 "VRisks.VRisksID) ON Kaitigums.KaitigumsID = VRisksKaitigums.KaitigumsID) "
                 "INNER JOIN VPersonals ON VRisks.VietaID = VPersonals.VietaID) "
                 "INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID "
                 "WHERE Kaitigums.Pielikums IN (1, 2)")
                 + (personalsCondition.isEmpty() ? QString() : QStringLiteral(" AND ") + personalsCondition)
                 + QStringLiteral(" ORDER BY VPersonals.PersonalsID, %1 NULLS FIRST, Kaitigums.KaitigumsID")
                       .arg(db.dialect().latvian(QStringLiteral("Kaitigums.Kaitigums"))),
             values, [&](const auto &q) {
                 // A null examination period becomes 0, for which nextExaminationText returns no
                 // text.
                 harms[q.value(0).toLongLong()].append(
                     {q.value(2).toInt(), plainText(q.value(3)), q.value(4).isNull() ? 0 : q.value(4).toInt()});
             });
    return harms;
}

QString firstNameSurname(const QVariant &vards, const QVariant &uzvards, int width)
{
    // Trimming removes the joining blank when a part is empty, so an empty first name leaves just
    // the surname. The cut to width comes after the trim.
    return (plainText(vards) + QLatin1Char(' ') + plainText(uzvards)).trimmed().left(width);
}

QDate storedDate(const QVariant &value)
{
    const QDate date = dateFromDb(value);
    // A date whose day serial is below 1 counts as not stored and prints as empty.
    return date.isValid() && daySerial(date) >= 1 ? date : QDate();
}

} // namespace

std::optional<ExamCardData> readExamCard(const Connection &db, int personalsID)
{
    // The optional stays empty when no row matches, which is how a removed employee is reported to
    // the caller.
    std::optional<ExamCardData> card;
    readRows(db,
             QStringLiteral("SELECT Personals.Vards, Personals.Uzvards, Personals.PersKods, Personals.Adrese1, "
                            "Personals.Adrese2, Amats.Amats, Amats.AmatsKods, StrVien.StrVien, "
                            "Personals.DatKaitigums, Personals.DatApstakli "
                            "FROM (Personals LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID) "
                            "LEFT JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID "
                            "WHERE Personals.PersonalsID=?"),
             {personalsID}, [&](const auto &q) {
                 ExamCardData c;
                 c.nameSurname = firstNameSurname(q.value(0), q.value(1), 36);
                 c.personalCode = plainText(q.value(2));
                 const QString street = plainText(q.value(3)).trimmed(), town = plainText(q.value(4)).trimmed();
                 // Without a street the town stands alone, with no leading comma. The joined text
                 // is then cut to 80 characters.
                 c.address = (street.isEmpty() ? town : street + QStringLiteral(", ") + town).left(80);
                 c.profession = fullAmats(q.value(5), q.value(6));
                 c.position = plainText(q.value(5));
                 c.unit = plainText(q.value(7));
                 c.harmfulSince = storedDate(q.value(8));
                 c.specialSince = storedDate(q.value(9));
                 card = c;
             });
    if (!card)
        return card;
    // The organisation and the factors are read only once the employee is found. value() gives an
    // empty list for an employee with no factors.
    card->organisationAddress = readOrganisation(db).Adrese;
    card->harms = readHarms(db, QStringLiteral("Personals.PersonalsID=?"), {personalsID}).value(personalsID);
    return card;
}

QList<ExamListEmployee> readExamList(const Connection &db, const ExamListRequest &request)
{
    // With no unit chosen, both the condition and the values are empty. The list and readHarms
    // then run without any employee filter.
    const QString condition = request.strVienID ? QStringLiteral("Personals.StrVienID=?") : QString();
    const QVariantList values = request.strVienID ? QVariantList{request.strVienID} : QVariantList{};
    QList<ExamListEmployee> employees;
    // The inner joins leave out employees who lack a unit or a position.
    readRows(db,
             QStringLiteral("SELECT Personals.PersonalsID, StrVien.StrVienID, StrVien.StrVien, Personals.Uzvards, "
                            "Personals.Vards, Personals.PienDat, Personals.DatMedParbPed "
                            "FROM (Personals INNER JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID) "
                            "INNER JOIN Amats ON Personals.AmatsID = Amats.AmatsID ")
                 + (condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition + QLatin1Char(' '))
                 + QStringLiteral("ORDER BY %1 NULLS FIRST, StrVien.StrVienID, %2 NULLS FIRST, %3 NULLS FIRST, "
                                  "Personals.PersonalsID")
                       .arg(db.dialect().latvian(QStringLiteral("StrVien.StrVien")),
                            db.dialect().latvian(QStringLiteral("Personals.Uzvards")),
                            db.dialect().latvian(QStringLiteral("Personals.Vards"))),
             values, [&](const auto &q) {
                 ExamListEmployee e;
                 e.personalsID = q.value(0).toLongLong();
                 e.strVienID = q.value(1).toLongLong();
                 e.unit = plainText(q.value(2));
                 // Vards is passed first, so the list shows the first name before the surname, cut
                 // to 70 characters.
                 e.name = firstNameSurname(q.value(4), q.value(3), 70);
                 e.hired = dateText(q.value(5));
                 e.lastExamination = dateText(q.value(6));
                 employees.append(e);
             });
    if (employees.isEmpty())
        return employees;
    // One extra query, using the list's own condition, fetches the factors of every listed
    // employee. Annex 1 goes to annex1, and anything else, which can only be annex 2 here, goes to
    // annex2.
    const RowsByKey<ExamHarm> harms = readHarms(db, condition, values);
    for (ExamListEmployee &e : employees)
        for (const ExamHarm &h : harms.value(e.personalsID))
            (h.annex == 1 ? e.annex1 : e.annex2).append(h.name);
    return employees;
}

QString nextExaminationText(int periodYears, bool asMonths, const QDate &today)
{
    if (periodYears <= 0)
        return {};
    if (asMonths)
        return QStringLiteral("Nāk.pārb.pēc ") + QString::number(periodYears * 12) + QStringLiteral(" mēn.");
    return QStringLiteral("Nāk.pārb.: ") + today.addYears(periodYears).toString(QStringLiteral("dd.MM.yyyy"));
}

QString serviceLengthText(const QDate &start, const QDate &today)
{
    if (!start.isValid())
        return {};
    const qint64 days = start.daysTo(today);
    if (days <= 0)
        return {};
    // Years count as 365 days and months as 30. For example, 800 days gives 2 years (730), then 2
    // months (60) and 10 days from the remaining 70.
    const qint64 years = days / 365, months = (days % 365) / 30, rest = (days % 365) % 30;
    QString text;
    if (years > 0)
        text += QString::number(years)
                + (years == 1 || (years % 10 == 1 && years % 100 != 11) ? QStringLiteral(" gads ")
                                                                         : QStringLiteral(" gadi "));
    if (months > 0)
        text += QString::number(months) + (months == 1 ? QStringLiteral(" mēnesis ") : QStringLiteral(" mēneši "));
    if (rest > 0)
        text += QString::number(rest) + (rest == 1 || rest == 21 ? QStringLiteral(" diena ") : QStringLiteral(" dienas "));
    return text;
}

} // namespace risks::report
