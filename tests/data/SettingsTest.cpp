/*
 * Tests how connection settings are read and checked. It covers engine and SslMode values,
 * certificate file names and how they are quoted into the driver's option string, which paths
 * count as files the program keeps, and how the home folder is chosen. Settings come either from
 * an ini file under a temporary home, through readConnectionSettings(), or from a key-value map,
 * through parseConnectionSettings(). A bad value raises DbError, whose message names both the
 * value and the accepted ones.
 */
#include "data/Settings.h"

#include "data/DbError.h"
#include "data/ServerAccess.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace risks {
namespace {

TEST(SettingsTest, EngineIsOneOfTheKnownOrAnErrorNamingThem)
{
    QTemporaryDir home;
    const struct
    {
        const char *value;
        bool known;
        Engine engine;
    } cases[] = {
        {"", true, Engine::SQLite},          {"SQLite", true, Engine::SQLite},
        {"sqlite", true, Engine::SQLite},    {"PostgreSQL", true, Engine::PostgreSQL},
        {" postgresql ", true, Engine::PostgreSQL}, {"postgres", false, Engine::SQLite},
        {"Postgre SQL", false, Engine::SQLite},     {"mysql", false, Engine::SQLite},
    };
    for (const auto &c : cases) {
        {
            QSettings ini(iniPath(home.path()), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Risks/Engine"), QString::fromUtf8(c.value));
        }
        if (c.known) {
            EXPECT_EQ(readConnectionSettings(home.path()).engine, c.engine) << c.value;
            continue;
        }
        try {
            readConnectionSettings(home.path());
            ADD_FAILURE() << c.value << " was accepted";
        } catch (const DbError &e) {
            // The message quotes the value trimmed and lists the known engines.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.value).trimmed())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("SQLite, PostgreSQL"))) << e.message().toStdString();
        }
        // A refused engine leaves no Risks.sqlite behind, so no database file has been made by
        // then.
        EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("Risks.sqlite"))));
    }
}

TEST(SettingsTest, EncryptionIsOneOfTheLibrarysModesOrAnErrorNamingThem)
{
    QTemporaryDir home;
    const struct
    {
        const char *value;
        const char *mode; // nullptr: refused
    } cases[] = {
        {"", ""}, // the client library's default
        {"verify-full", "verify-full"},
        {" Verify-CA ", "verify-ca"},
        {"require", "require"},
        {"disable", "disable"},
        {"verify_full", nullptr},
        {"on", nullptr},
    };
    for (const auto &c : cases) {
        const QMap<QString, QString> ini{{QStringLiteral("Engine"), QStringLiteral("PostgreSQL")},
                                         {QStringLiteral("SslMode"), QString::fromUtf8(c.value)}};
        if (c.mode) {
            EXPECT_EQ(parseConnectionSettings(home.path(), ini).sslMode, QString::fromLatin1(c.mode)) << c.value;
            continue;
        }
        try {
            parseConnectionSettings(home.path(), ini);
            ADD_FAILURE() << c.value << " was accepted";
        } catch (const DbError &e) {
            // The message quotes the setting exactly as written, with SslMode= before it.
            EXPECT_TRUE(e.message().contains(QStringLiteral("SslMode=") + QString::fromUtf8(c.value)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("disable, allow, prefer, require, verify-ca, verify-full")))
                << e.message().toStdString();
        }
    }
}

TEST(SettingsTest, CertificateFilesAreFileNamesAndNothingElse)
{
    QTemporaryDir home;
    // Written in the settings file and read back, as the program reads them.
    writeConnectionSettingsText(home.path(), {{QStringLiteral("Engine"), QStringLiteral("PostgreSQL")},
                                              {QStringLiteral("SslMode"), QStringLiteral("verify-full")},
                                              {QStringLiteral("SslRootCert"), QStringLiteral("tls/ca, 2025.crt")},
                                              {QStringLiteral("SslKey"), QStringLiteral("/keys/it's mine sslmode=disable")}});
    const ConnectionSettings s = readConnectionSettings(home.path());
    // A relative SslRootCert is resolved against the home folder, an absolute SslKey is kept as
    // written, and an unset SslCert stays empty.
    EXPECT_EQ(s.sslRootCert, QDir(home.path()).filePath(QStringLiteral("tls/ca, 2025.crt")));
    EXPECT_EQ(s.sslCert, QString());
    // Every value quoted: no file name adds or changes an option.
    EXPECT_EQ(serverConnectOptions(s),
              QStringLiteral("sslmode='verify-full';sslrootcert='%1';sslkey='/keys/it\\'s mine sslmode=disable'")
                  .arg(s.sslRootCert));

    // The driver splits its options at semicolons: one in a name is refused.
    try {
        // Quoting cannot protect a semicolon, so the value is refused whole and quoted back in the
        // message.
        parseConnectionSettings(home.path(), {{QStringLiteral("SslCert"), QStringLiteral("a;sslmode=disable")}});
        ADD_FAILURE() << "a semicolon was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("SslCert=a;sslmode=disable"))) << e.message().toStdString();
    }
}

TEST(SettingsTest, FilesTheProgramKeepsAreKnownByAnyName)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("Doc"));
    QDir(home.path()).mkpath(QStringLiteral("Arhivs"));
    QDir(home.path()).mkpath(QStringLiteral("Atskaites"));
    ConnectionSettings settings;
    settings.sqliteFile = QDir(home.path()).filePath(QStringLiteral("Risks.sqlite"));
    QFile(settings.sqliteFile).open(QIODevice::WriteOnly);
    // A symbolic link into Atskaites pointing at the database file; it counts as the database.
    QFile::link(settings.sqliteFile, QDir(home.path()).filePath(QStringLiteral("Atskaites/saite.pdf")));
    const auto at = [&](const char *relative) { return QDir(home.path()).filePath(QString::fromUtf8(relative)); };
    const struct
    {
        QString path;
        bool kept;
    } cases[] = {
        {settings.sqliteFile, true},
        {at("Atskaites/../Risks.sqlite"), true},
        {at("./Risks.sqlite-wal"), true},
        {at("Atskaites/saite.pdf"), true}, // a link to the database
        {at("Risks.ini"), true},
        {at("Struktura.txt"), true},
        {at("Doc/instrukcija.pdf"), true},
        {at("Arhivs/Risks_Dati_05_Mai_2024.sqlite"), true},
        {at("Atskaites/personals.pdf"), false},
        {at("Risks.pdf"), false},
        {at("Docs.pdf"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isProgramFile(c.path, home.path(), settings), c.kept) << c.path.toStdString();
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    // Records whether the variable was set, and its old value, before changing it. A null value
    // unsets it. The destructor can then tell "was unset" from "was set to empty".
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// The folder a program started from exeDir uses when nothing names one.
TEST(HomeFolder, ExecutableFolderOnlyWhenWritableAndNotInstalled)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // With RISKS_HOME unset and XDG_DATA_HOME inside the temporary root, the fallback folder is
    // <root>/data/<application name>.
    const ScopedEnv noHome("RISKS_HOME", QByteArray());
    const ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    const QString userData = root.filePath(QStringLiteral("data/") + QCoreApplication::applicationName());

    const QString portable = root.filePath(QStringLiteral("portable"));
    const QString installedBin = root.filePath(QStringLiteral("usr/bin"));
    const QString readOnly = root.filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(portable));
    ASSERT_TRUE(QDir().mkpath(installedBin));
    // With usr/share/risks beside it, usr/bin is reported as installed; portable, with none, is
    // not.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("usr/share/risks"))));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    // Root can write even into a folder with no owner write bit. The probe detects that case, and
    // the read-only case is then left out.
    const bool runAsRoot = QFile(readOnly + QStringLiteral("/probe")).open(QIODevice::WriteOnly);

    struct Case
    {
        QString exeDir;
        QString expected;
    };
    QList<Case> cases{
        {portable, portable},
        // Writable (the tests may run as root), yet installed.
        {installedBin, userData},
    };
    if (!runAsRoot)
        cases.append({readOnly, userData});
    for (const Case &c : cases) {
        EXPECT_EQ(resolveHomeFolder(QString(), c.exeDir), c.expected) << c.exeDir.toStdString();
        // The chosen folder is created, so it exists afterwards.
        EXPECT_TRUE(QFileInfo(c.expected).isDir()) << c.expected.toStdString();
    }
    EXPECT_TRUE(isInstalledProgramFolder(installedBin));
    EXPECT_FALSE(isInstalledProgramFolder(portable));
    // Write permission is given back so QTemporaryDir can remove the tree.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(HomeFolder, CommandLineThenEnvironmentComeFirst)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString installedBin = root.filePath(QStringLiteral("usr/bin"));
    ASSERT_TRUE(QDir().mkpath(installedBin));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("usr/share/risks"))));
    const QString fromEnv = root.filePath(QStringLiteral("env"));
    const QString fromArg = root.filePath(QStringLiteral("arg"));
    const ScopedEnv env("RISKS_HOME", QFile::encodeName(fromEnv));

    // A folder given on the command line wins over RISKS_HOME, which wins over the executable
    // folder. The environment's folder is created when chosen.
    EXPECT_EQ(resolveHomeFolder(fromArg, installedBin), fromArg);
    EXPECT_EQ(resolveHomeFolder(QString(), installedBin), fromEnv);
    EXPECT_TRUE(QFileInfo(fromEnv).isDir());
}

} // namespace
} // namespace risks
