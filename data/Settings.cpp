#include "data/Settings.h"

#include "data/DbError.h"
#include "data/TargetFile.h"
#include "data/Texts.h"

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

namespace {
QString g_home;
} // namespace

QString homeFolder()
{
    return g_home;
}

void setHomeFolder(const QString &folder)
{
    g_home = folder;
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
    // A misspelt engine must not quietly become a new empty embedded database.
    const QString engine = ini.value(QStringLiteral("Engine")).toString().trimmed();
    if (engine.isEmpty() || engine.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0)
        s.engine = Engine::SQLite;
    else if (engine.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0)
        s.engine = Engine::PostgreSQL;
    else
        throw DbError(tx(QStringLiteral("Iestatījumu failā %1 norādīts nezināms datubāzes veids Engine=%2. "
                                        "Atļautās vērtības: SQLite, PostgreSQL."),
                         QStringLiteral("The settings file %1 names an unknown database engine Engine=%2. "
                                        "Allowed values: SQLite, PostgreSQL."))
                          .arg(QDir::toNativeSeparators(iniPath(home)), engine));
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

namespace {

bool samePath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

bool isInside(const QString &path, const QString &folder)
{
    const QString f = resolvedPath(folder);
    return path.size() > f.size() && samePath(path.left(f.size()), f) && path.at(f.size()) == QLatin1Char('/');
}

} // namespace

bool isProgramFile(const QString &path, const QString &home, const ConnectionSettings &settings)
{
    const QString target = resolvedPath(path);
    QStringList kept = {iniPath(home), QDir(home).filePath(QStringLiteral("Struktura.txt")),
                        QDir(home).filePath(QStringLiteral("Integritate.txt"))};
    if (QCoreApplication::instance())
        kept << QCoreApplication::applicationFilePath();
    if (settings.engine == Engine::SQLite)
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            kept << settings.sqliteFile + QLatin1String(suffix);
    // By identity: another spelling, a link, a hard link or a bind of a kept
    // file is that file under another name.
    for (const QString &file : std::as_const(kept))
        if (isSameFile(path, file))
            return true;
    return isInside(target, QDir(home).filePath(QStringLiteral("Doc")))
           || isInside(target, QDir(home).filePath(QStringLiteral("Arhivs")));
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
