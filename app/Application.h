#pragma once

#include "data/Demo.h"
#include "data/Settings.h"
#include "app/ReportCommand.h"

#include <QString>

namespace risks {

// What the command line asked for.
struct StartOptions
{
    QString home;          // --home DIR
    bool initDb = false;   // --init-db
    bool demo = false;     // --demo
    int demoSize = 1;      // --size N
    bool noSplash = false; // --no-splash
    QString report;        // --report NAME
    bool listReports = false; // --report without a name
    ReportCommandOptions reportOptions; // --report NAME --pdf FILE --unit --node --date --set
};

// Names the program to the platform (window class, desktop entry) without
// adding anything to the windows' titles.
void setProgramIdentity();

// The --demo task: fills the database of the settings with the demo
// organisation and writes its name into the settings file of home.
DemoSummary fillDemoHome(const QString &home, const ConnectionSettings &settings, int size);

// Starts the program or runs one command-line task; returns the exit code.
int runApplication(int argc, char **argv);

} // namespace risks
