#include "data/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace risks {

namespace {

bool isWritableFolder(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    QTemporaryFile probe(path + QStringLiteral("/.risks-write-test-XXXXXX"));
    return probe.open();
}

} // namespace

bool isInstalledProgramFolder(const QString &exeDir)
{
    return QFileInfo(QDir(exeDir).filePath(QStringLiteral("../share/risks"))).isDir();
}

QString resolveHomeFolder(const QString &commandLineHome)
{
    return resolveHomeFolder(commandLineHome,
                             QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

QString resolveHomeFolder(const QString &commandLineHome, const QString &exeDir)
{
    QString home = commandLineHome;
    if (home.isEmpty())
        home = qEnvironmentVariable("RISKS_HOME");
    // An installed program's folder belongs to the system even when it is
    // writable (as it is to root): its data go to the user's data folder.
    if (home.isEmpty() && !exeDir.isEmpty() && !isInstalledProgramFolder(exeDir) && isWritableFolder(exeDir))
        home = exeDir;
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(home);
    return QDir(home).absolutePath();
}

QString iniPath(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("Risks.ini"));
}

QString ConnectionSettings::describe() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("SQLite %1").arg(QDir::toNativeSeparators(sqliteFile));
    return QStringLiteral("PostgreSQL %1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

ConnectionSettings readConnectionSettings(const QString &home)
{
    QSettings ini(iniPath(home), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Risks"));
    ConnectionSettings s;
    const QString engine = ini.value(QStringLiteral("Engine")).toString().trimmed();
    s.engine = engine.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0
            ? Engine::PostgreSQL : Engine::SQLite;
    QString file = ini.value(QStringLiteral("File"), QStringLiteral("Risks.sqlite")).toString().trimmed();
    if (file.isEmpty())
        file = QStringLiteral("Risks.sqlite");
    s.sqliteFile = QDir(home).absoluteFilePath(file);
    s.host = ini.value(QStringLiteral("Host"), QStringLiteral("localhost")).toString().trimmed();
    s.port = ini.value(QStringLiteral("Port"), 5432).toInt();
    s.database = ini.value(QStringLiteral("Database"), QStringLiteral("risks")).toString().trimmed();
    s.user = ini.value(QStringLiteral("User")).toString().trimmed();
    s.schema = ini.value(QStringLiteral("Schema")).toString().trimmed();
    return s;
}

QString defaultOrganisationName()
{
    return QStringLiteral("Organizācijas nosaukums");
}

QString readOrganisationName(const QString &home)
{
    QSettings ini(iniPath(home), QSettings::IniFormat);
    return ini.value(QStringLiteral("Opcijas/UznNosaukums"), defaultOrganisationName()).toString();
}

void writeOrganisationName(const QString &home, const QString &name)
{
    QSettings ini(iniPath(home), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Opcijas/UznNosaukums"), name);
}

} // namespace risks
