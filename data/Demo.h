#pragma once

#include <QtGlobal>

namespace risks {

class Connection;

struct DemoOptions
{
    int size = 1;     // 1: about 5 units, 100 workplaces, 300 employees; scales linearly
    quint32 seed = 1; // the same seed and size give the same organisation
};

struct DemoSummary
{
    int units = 0;
    int environments = 0;
    int workplaces = 0;
    int employees = 0;
    int workplaceRisks = 0;
};

// Fills an empty database with a plausible organisation in Latvian, consistent
// across every table. Refuses (DbError) a database that already holds rows.
DemoSummary fillDemoOrganisation(Connection &connection, const DemoOptions &options);

} // namespace risks
