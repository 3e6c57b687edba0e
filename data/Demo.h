#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace risks {

class Connection;

// Raised whenever the generator starts producing a different organisation for
// the same options, so that cached demo databases are built again.
inline constexpr int kDemoVersion = 2;

struct DemoOptions
{
    int size = 1;     // 1: about 5 units, 100 workplaces, 300 employees; scales linearly
    quint32 seed = 1; // the same seed, size, method and day give the same organisation
    int method = 2;   // risk-assessment method 1..3 of the organisation and its assessments
    QDate today = QDate::currentDate(); // dates (overdue examinations, expired equipment) are relative to it
};

struct DemoSummary
{
    int units = 0;
    int environments = 0;
    int workplaces = 0;
    int employees = 0;
    int placements = 0;
    int workplaceRisks = 0;
    int bigUnit = 0;      // StrVienID of the largest unit
    int bigUnitNodes = 0; // its tree: environments + workplaces + placements + workplace risks
    qint64 rows = 0;      // rows written over all tables
};

// Fills an empty database with a plausible organisation in Latvian, consistent
// across every table. Refuses (DbError) a database that already holds rows.
DemoSummary fillDemoOrganisation(Connection &connection, const DemoOptions &options);

// The demo organisation's name (an invented one), which the settings beside
// its database carry for the window and the reports.
QString demoOrganisationName();

} // namespace risks
