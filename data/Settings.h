#pragma once

#include "data/Dialect.h"

#include <QMap>
#include <QString>
#include <QStringList>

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
    // The embedded file is opened for reading only even when it could be
    // written (for looking at a copy without changing it).
    bool openForReading = false;
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString schema;        // PostgreSQL schema to work in; empty for the default
    // Encryption of the server connection, as the client library takes it:
    // sslMode one of sslModes() (empty: the library's default, "prefer");
    // the files as absolute paths, empty when not set.
    QString sslMode;
    QString sslRootCert;   // the certificate authority the server's certificate must come from
    QString sslCert;       // a client certificate, when the server asks for one
    QString sslKey;        // its private key

    QString describe() const; // for messages: never contains a secret
};

// The values SslMode takes, weakest first.
const QStringList &sslModes();
inline constexpr const char *kDefaultSslMode = "prefer";

// The keys of the section [Risks], in the order the settings window shows
// them.
const QStringList &connectionKeys();
// The section [Risks] as written, key by key (only the keys present).
QMap<QString, QString> readConnectionSettingsText(const QString &home);
// Writes the section: a key whose value is empty is removed, so its
// default applies. Keys the program does not know are left as they are.
void writeConnectionSettingsText(const QString &home, const QMap<QString, QString> &values);

// Reads and checks the section. Throws DbError naming the setting and its
// allowed values when the settings name an engine or an encryption mode the
// program does not know, or a file name the connection cannot carry.
ConnectionSettings readConnectionSettings(const QString &home);
ConnectionSettings parseConnectionSettings(const QString &home, const QMap<QString, QString> &values);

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
