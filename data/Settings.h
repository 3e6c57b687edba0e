#pragma once

#include "data/Dialect.h"

#include <QString>

namespace risks {

// Where the program keeps its settings file, documents, archives, check
// results and the embedded database. Chosen once at start-up:
// --home DIR, else $RISKS_HOME, else the executable's folder when it is
// writable and not an installed program's, else the user's data folder.
QString resolveHomeFolder(const QString &commandLineHome);
QString resolveHomeFolder(const QString &commandLineHome, const QString &exeDir);

// True for the bin folder of an installation prefix: the prefix holds the
// program's shared files in share/risks beside it.
bool isInstalledProgramFolder(const QString &exeDir);

// The program's folder for this run (settings, documents, archives, results),
// as chosen at start-up.
QString homeFolder();
void setHomeFolder(const QString &folder);

QString iniPath(const QString &home); // home + "/Risks.ini"

// The data source "Risks": the embedded SQLite file by default, or a
// PostgreSQL server named in the [Risks] section of Risks.ini. A password is
// never read from or written to the settings file.
struct ConnectionSettings
{
    Engine engine = Engine::SQLite;
    QString sqliteFile;    // absolute path of the embedded database
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString schema;        // PostgreSQL schema to work in; empty for the default

    QString describe() const; // for messages: never contains a secret
};

// Throws DbError naming the allowed values when the settings name an engine
// the program does not know.
ConnectionSettings readConnectionSettings(const QString &home);

// True for a file the program keeps: the database with its journal files,
// the settings file, the check reports, the program itself, and anything in
// the document and backup folders. Nothing the program writes on request
// (a report's PDF) may replace one of them.
bool isProgramFile(const QString &path, const QString &home, const ConnectionSettings &settings);

// The organisation's name printed in report headers, kept in Risks.ini
// ([Opcijas] UznNosaukums) beside the other settings.
QString readOrganisationName(const QString &home);
void writeOrganisationName(const QString &home, const QString &name);
QString defaultOrganisationName(); // "Organizācijas nosaukums"

} // namespace risks
