/*
 * Finds the program's home folder and reads and writes the settings file Risks.ini in it: the
 * connection keys under the Risks group and the organisation name under Opcijas. The connection
 * keys travel as plain text, and parseConnectionSettings turns them into ConnectionSettings,
 * filling in defaults and throwing DbError for an unknown engine or encryption mode or for a
 * semicolon in a file name. The home folder chosen is kept through setHomeFolder for homeFolder().
 * isProgramFile tells whether a path is one of the files the program keeps in its home folder or
 * beside its database.
 */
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

// Creating a real file tests whether writing actually works there; QTemporaryFile removes the file
// again when it goes out of scope.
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
    // An installed program has a share/risks folder next to the folder it runs from, as
    // /usr/share/risks is next to /usr/bin.
    return QFileInfo(QDir(exeDir).filePath(QStringLiteral("../share/risks"))).isDir();
}

namespace {
// Empty until setHomeFolder is called; homeFolder() returns it as it was set.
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
    // Without an application object there is no program folder, so that step of the search is
    // skipped.
    return resolveHomeFolder(commandLineHome,
                             QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

QString resolveHomeFolder(const QString &commandLineHome, const QString &exeDir)
{
    // The order of preference is the command line, then RISKS_HOME, then the program's own folder,
    // then the user's data folder; the first that gives a folder wins.
    QString home = commandLineHome;
    if (home.isEmpty())
        home = qEnvironmentVariable("RISKS_HOME");
    // An installed program's folder belongs to the system even when it is
    // writable (as it is to root): its data go to the user's data folder.
    if (home.isEmpty() && !exeDir.isEmpty() && !isInstalledProgramFolder(exeDir) && isWritableFolder(exeDir))
        home = exeDir;
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The folder is created if it is missing, and the path is made absolute so that relative names
    // in the settings resolve against it.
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
    // The first arg fills %1 and %2, and the next two fill %3 and %4. User reader, host localhost,
    // port 5432 and database risks give PostgreSQL reader@localhost:5432/risks.
    return QStringLiteral("PostgreSQL %1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

const QStringList &sslModes()
{
    // Lower case, because parseConnectionSettings lowers SslMode before looking it up.
    static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"),    QStringLiteral("prefer"),
                                   QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

const QStringList &connectionKeys()
{
    static const QStringList keys{QStringLiteral("Engine"),      QStringLiteral("File"),    QStringLiteral("Host"),
                                  QStringLiteral("Port"),        QStringLiteral("Database"), QStringLiteral("User"),
                                  QStringLiteral("Schema"),      QStringLiteral("SslMode"), QStringLiteral("SslRootCert"),
                                  QStringLiteral("SslCert"),     QStringLiteral("SslKey")};
    return keys;
}

QMap<QString, QString> readConnectionSettingsText(const QString &home)
{
    QSettings ini(iniPath(home), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Risks"));
    QMap<QString, QString> values;
    for (const QString &key : ini.childKeys()) {
        // An unquoted value with a comma reads as a list.
        const QVariant v = ini.value(key);
        // Such a list is joined back with commas, so every key comes out as one string.
        values.insert(key, v.metaType().id() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                                     : v.toString());
    }
    return values;
}

void writeConnectionSettingsText(const QString &home, const QMap<QString, QString> &values)
{
    QSettings ini(iniPath(home), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Risks"));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A blank value removes its key, so the default applies on the next read; other values are
        // stored trimmed.
        if (it.value().trimmed().isEmpty())
            ini.remove(it.key());
        else
            ini.setValue(it.key(), it.value().trimmed());
    }
    ini.endGroup();
    // Writes to disk now instead of when ini is destroyed.
    ini.sync();
}

ConnectionSettings readConnectionSettings(const QString &home)
{
    return parseConnectionSettings(home, readConnectionSettingsText(home));
}

ConnectionSettings parseConnectionSettings(const QString &home, const QMap<QString, QString> &values)
{
    const auto value = [&values](const char *key, const QString &fallback = {}) {
        const QString v = values.value(QString::fromLatin1(key)).trimmed();
        return v.isEmpty() ? fallback : v;
    };
    const QString where = QDir::toNativeSeparators(iniPath(home));
    ConnectionSettings s;
    // A misspelt engine must not quietly become a new empty embedded database.
    const QString engine = value("Engine");
    // A missing or empty Engine key means the embedded database.
    if (engine.isEmpty() || engine.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0)
        s.engine = Engine::SQLite;
    else if (engine.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0)
        s.engine = Engine::PostgreSQL;
    else
        throw DbError(tx(QStringLiteral("Iestatījumu failā %1 norādīts nezināms datubāzes veids Engine=%2. "
                                        "Atļautās vērtības: SQLite, PostgreSQL."),
                         QStringLiteral("The settings file %1 names an unknown database engine Engine=%2. "
                                        "Allowed values: SQLite, PostgreSQL."))
                          .arg(where, engine));
    // A relative file name is resolved from the home folder; the name is Risks.sqlite when none is
    // set.
    s.sqliteFile = QDir(home).absoluteFilePath(value("File", QStringLiteral("Risks.sqlite")));
    s.host = value("Host", QStringLiteral("localhost"));
    s.port = value("Port", QStringLiteral("5432")).toInt();
    s.database = value("Database", QStringLiteral("risks"));
    s.user = value("User");
    s.schema = value("Schema");

    // A misspelt mode must not quietly become a weaker one.
    const QString mode = value("SslMode").toLower();
    // The mode is checked in lower case, but the message quotes the value as written.
    if (!mode.isEmpty() && !sslModes().contains(mode))
        throw DbError(tx(QStringLiteral("Iestatījumu failā %1 norādīts nezināms šifrēšanas veids SslMode=%2. "
                                        "Atļautās vērtības: %3."),
                         QStringLiteral("The settings file %1 names an unknown encryption mode SslMode=%2. "
                                        "Allowed values: %3."))
                          .arg(where, value("SslMode"), sslModes().join(QStringLiteral(", "))));
    s.sslMode = mode;
    const auto file = [&](const char *key) {
        const QString path = value(key);
        // The driver hands the options on separated by semicolons; one in a
        // file name would end the option there and start another.
        if (path.contains(QLatin1Char(';')))
            throw DbError(tx(QStringLiteral("Iestatījumu failā %1 faila nosaukumā %2=%3 ir semikols (;), ko savienojumam "
                                            "nodot nevar. Pārdēvējiet failu vai mapi."),
                             QStringLiteral("In the settings file %1 the file name %2=%3 holds a semicolon (;), which the "
                                            "connection cannot carry. Rename the file or its folder."))
                              .arg(where, QString::fromLatin1(key), path));
        // Relative certificate and key paths are resolved from the home folder.
        return path.isEmpty() ? QString() : QDir(home).absoluteFilePath(path);
    };
    s.sslRootCert = file("SslRootCert");
    s.sslCert = file("SslCert");
    s.sslKey = file("SslKey");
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
    // True only for something below the folder: the character after the folder part must be a
    // slash, so home/Doc2/x is not inside home/Doc, and the folder is not inside itself. path must
    // already be resolved, as isProgramFile's target is.
    return path.size() > f.size() && samePath(path.left(f.size()), f) && path.at(f.size()) == QLatin1Char('/');
}

} // namespace

bool isProgramFile(const QString &path, const QString &home, const ConnectionSettings &settings)
{
    const QString target = resolvedPath(path);
    // The settings file and the two report files in the home folder, plus the program itself when
    // an application object exists.
    QStringList kept = {iniPath(home), QDir(home).filePath(QStringLiteral("Struktura.txt")),
                        QDir(home).filePath(QStringLiteral("Integritate.txt"))};
    if (QCoreApplication::instance())
        kept << QCoreApplication::applicationFilePath();
    // The SQLite file with its write-ahead log, shared-memory and rollback journal files, such as
    // Risks.sqlite-wal.
    if (settings.engine == Engine::SQLite)
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            kept << settings.sqliteFile + QLatin1String(suffix);
    // By identity: another spelling, a link, a hard link or a bind of a kept
    // file is that file under another name.
    for (const QString &file : std::as_const(kept))
        if (isSameFile(path, file))
            return true;
    // Anything under Doc or Arhivs in the home folder counts as a program file as well.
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
    // Without the key, the placeholder name from defaultOrganisationName() is returned.
    return ini.value(QStringLiteral("Opcijas/UznNosaukums"), defaultOrganisationName()).toString();
}

void writeOrganisationName(const QString &home, const QString &name)
{
    QSettings ini(iniPath(home), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Opcijas/UznNosaukums"), name);
}

} // namespace risks
