#include "data/Settings.h"

#include "data/DbError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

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
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.value).trimmed())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("SQLite, PostgreSQL"))) << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("Risks.sqlite"))));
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
        {at("Arhivs/Risks_Dati_05_Mai_2024.mdb"), true},
        {at("Atskaites/personals.pdf"), false},
        {at("Risks.pdf"), false},
        {at("Docs.pdf"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isProgramFile(c.path, home.path(), settings), c.kept) << c.path.toStdString();
}

} // namespace
} // namespace risks
