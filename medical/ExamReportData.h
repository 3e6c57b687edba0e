#pragma once

// The examination card and the examination list: what the card window and
// the planning window chose, and the employees' data read into plain rows.

#include "print/ReportShape.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace risks::report {

enum class ExamCardPage {
    Normal,  // QRepKartePersona: the referral
    Reduced, // QRepKartePersona1: the same with less room between the parts
    Second,  // QRepKartePersona2: the physician's conclusion, no employee data
};

// The line of point 10 that is underlined.
enum class ExamKind { First = 1, Extraordinary = 2, Periodic = 3 };

struct ExamCardRequest
{
    int personalsID = 0;
    ExamCardPage page = ExamCardPage::Normal;
    QString institution;   // edMedIest
    ExamKind kind = ExamKind::Periodic;
    QString reason;        // edIemesls, printed with an extraordinary examination
    QString signerPosition, signerName; // the head or the authorised person
    bool positionForProfession = false; // chMainitProfesiju: point 5 without the profession code
    bool annex1 = true;    // chDrukat1pielikums: point 6's list and footnote
    bool annex2 = true;    // chDrukat2pielikums: point 7's
    bool monthsText = true; // chDrukatMenesus: next examination as months, not as a date
    QDate today;           // where service lengths and next examinations count from
    PrintContext context;
};

// A harmful factor of an employee: its annex (1 or 2) and its examination
// period in years.
struct ExamHarm
{
    int annex = 0;
    QString name;
    int period = 0;
};

struct ExamCardData
{
    QString nameSurname; // My_VarUzv: first name, blank, surname, at most 36 characters
    QString personalCode;
    QString address;     // My_Adrese, at most 80 characters
    QString profession;  // My_Amats: the position with its profession code
    QString position;    // the position alone
    QString unit;
    QDate harmfulSince, specialSince; // DatKaitigums, DatApstakli
    QString organisationAddress;      // Uznemums.Adrese
    QList<ExamHarm> harms;            // annexes 1 and 2, by name
};

// The employee of the card; nothing when the employee is gone.
std::optional<ExamCardData> readExamCard(const Connection &db, int personalsID);

// The examination list: every employee with a unit and a position, or those
// of one unit.
struct ExamListRequest
{
    int strVienID = 0; // 0: every unit
    PrintContext context;
};

struct ExamListEmployee
{
    qint64 personalsID = 0, strVienID = 0;
    QString unit, name, hired, lastExamination;
    QStringList annex1, annex2;
};

QList<ExamListEmployee> readExamList(const Connection &db, const ExamListRequest &request);

// "Nāk.pārb.pēc 24 mēn." or "Nāk.pārb.: " with today's day and month in the
// year the period leads to (28 February for 29 February in a common year);
// nothing for a period of 0 or less.
QString nextExaminationText(int periodYears, bool asMonths, const QDate &today);

// The service length from start to today: years of 365 days, months of 30
// days and days, each with its Latvian ending and a blank; empty for no start
// or no whole day.
QString serviceLengthText(const QDate &start, const QDate &today);

} // namespace risks::report
