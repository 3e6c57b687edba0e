// Database files that are empty, damaged, foreign or not writable: each is
// named with what is wrong before any dataset reads it, and none is written
// into unasked.

#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace risks::test {
namespace {

// Each test gets a new temporary directory, and the database file inside it is removed with the
// directory.
class DatabaseFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.engine = Engine::SQLite;
        // The file does not exist until a test writes it or a Connection opens it.
        settings.sqliteFile = dir.filePath(QStringLiteral("Risks.sqlite"));
    }

    // Replaces the whole file with the given bytes. An ASSERT failure here returns only from this
    // helper.
    void write(const QByteArray &bytes)
    {
        QFile f(settings.sqliteFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A database of another program: one table of its own.
    void makeForeign()
    {
        {
            // Uses a separate named Qt connection, not the program's Connection, so the file gets
            // only the foreign table.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            other.setDatabaseName(settings.sqliteFile);
            ASSERT_TRUE(other.open());
            QSqlQuery(other).exec(QStringLiteral("CREATE TABLE Klienti (Id INTEGER PRIMARY KEY, Vards TEXT)"));
        }
        // Removed only after the inner block has released the handle, as QSqlDatabase requires.
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    }

    // The message of the refusal to open the data module on the file.
    QString refusal()
    {
        TDM dm;
        try {
            dm.DataModuleCreate(settings);
        } catch (const DbError &e) {
            return e.message();
        }
        // An empty string means the module opened. The contains checks then fail, showing the
        // empty message.
        return {};
    }

    QByteArray contents()
    {
        QFile f(settings.sqliteFile);
        // A file that cannot be opened reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    ConnectionSettings settings;
};

TEST_F(DatabaseFilesTest, EmptyFileLeftByAnInterruptedFirstStartIsTakenAsNew)
{
    write(QByteArray());
    TDM dm;
    ASSERT_NO_THROW(dm.DataModuleCreate(settings));
    // The zero-byte file was given the full schema.
    EXPECT_TRUE(dm.ADOConnection1.missingTables().isEmpty());
    EXPECT_EQ(dm.ADOConnection1.scalar(QStringLiteral("SELECT COUNT(*) FROM StrVien")).toInt(), 0);
}

TEST_F(DatabaseFilesTest, FileThatIsNotADatabaseIsNamedAndLeftAlone)
{
    // Two hundred copies of one line of text. The test then checks the file is byte for byte
    // unchanged.
    const QByteArray text = QByteArray("Sveiki! This is a letter, not a database.\n").repeated(200);
    write(text);
    const QString message = refusal();
    EXPECT_TRUE(message.contains(settings.sqliteFile)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("nav šīs programmas datubāze vai ir bojāts"))) << message.toStdString();
    EXPECT_EQ(contents(), text);
}

TEST_F(DatabaseFilesTest, ForeignDatabaseIsRefusedBeforeAnyDatasetAndGetsNoTables)
{
    makeForeign();
    const QString message = refusal();
    EXPECT_TRUE(message.contains(settings.sqliteFile)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("nav nevienas šīs programmas tabulas"))) << message.toStdString();
    // The file is refused before any dataset runs a query, so no SQL error is passed on.
    EXPECT_FALSE(message.contains(QStringLiteral("no such table"))) << message.toStdString();

    Connection c;
    c.open(settings);
    // Opening a foreign database does not create any tables in it.
    EXPECT_FALSE(c.createdSchema());
    EXPECT_THROW(c.createSchema(), DbError); // --init-db
    // None of the program's 26 tables exists there.
    EXPECT_EQ(c.missingTables().size(), 26);
}

TEST_F(DatabaseFilesTest, DatabaseLackingSomeTablesNamesThem)
{
    {
        Connection c;
        c.open(settings);
        // A new file is given the schema on open, so both tables exist to drop.
        c.transact([&] { c.exec(QStringLiteral("DROP TABLE VPersonals")); });
        c.transact([&] { c.exec(QStringLiteral("DROP TABLE Amats")); });
    }
    const QString message = refusal();
    // Names are listed in sorted order, not the order in which the tables were dropped.
    EXPECT_TRUE(message.contains(QStringLiteral("trūkst tabulu: Amats, VPersonals"))) << message.toStdString();
}

class ReadOnlyFileTest : public DatabaseFilesTest
{
protected:
    // Lifts the immutable flag and gives write permission back, so the temporary directory can be
    // removed.
    void TearDown() override
    {
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), settings.sqliteFile});
        QFile::setPermissions(settings.sqliteFile, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool immutable = false;
};

TEST_F(ReadOnlyFileTest, OpensForReadingAndRefusesWritesByName)
{
    {
        Connection c;
        c.open(settings);
        c.transact([&] { c.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Nodaļa")}}); });
    }
    QFile::setPermissions(settings.sqliteFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The file is still writable, so this user is not bound by permissions.
    if (QFile(settings.sqliteFile).open(QIODevice::ReadWrite)) {
        // The permissions do not bind this user; the file system's flag does.
        immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), settings.sqliteFile}) == 0;
        // Skips when chattr fails or the flag still allows writing.
        if (!immutable || QFile(settings.sqliteFile).open(QIODevice::ReadWrite))
            GTEST_SKIP() << "no way to make a file read-only for this user";
    }
    TDM dm;
    // Opening for reading must work on a file that cannot be written.
    ASSERT_NO_THROW(dm.DataModuleCreate(settings));
    Connection &c = dm.ADOConnection1;
    EXPECT_TRUE(c.isReadOnly());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM StrVien")).toInt(), 1);
    const auto write = [&] {
        c.transact([&] { c.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Cita")}}); });
    };
    // A single write, and one nested in a longer command: the write lock is
    // refused first.
    const std::function<void()> writes[] = {write, [&] { c.transact(write); }};
    for (const auto &attempt : writes) {
        try {
            attempt();
            ADD_FAILURE() << "a write was accepted";
        } catch (const DbError &e) {
            // The message says the file is read-only and names its path.
            EXPECT_TRUE(e.message().contains(QStringLiteral("tikai lasīšanai"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(settings.sqliteFile)) << e.message().toStdString();
        }
        // After a refusal no transaction is left open, including the outer one of a nested write.
        EXPECT_FALSE(c.inTransaction());
    }
}

// The server has no file, but --init-db must still leave a schema that holds
// another program's tables alone.
TEST(InitDatabaseTest, SchemaIsCreatedOnlyWhereNoTableExists)
{
    // Fails when a server is required, otherwise skips.
    if (!TestDatabase::postgresAvailable()) {
        if (TestDatabase::postgresRequired())
            FAIL() << "PostgreSQL test server is not available";
        GTEST_SKIP() << "no PostgreSQL test server";
    }
    TestDatabase database(Engine::PostgreSQL);
    Connection c;
    c.open(database.settings());
    c.transact([&] { c.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(database.settings().schema)); });
    // Rebuilt as an empty schema, then given one table that is not the program's.
    c.transact([&] { c.exec(QStringLiteral("CREATE SCHEMA %1").arg(database.settings().schema)); });
    c.transact([&] { c.exec(QStringLiteral("CREATE TABLE Klienti (Id integer PRIMARY KEY)")); });
    EXPECT_THROW(c.createSchema(), DbError);
    // The failed createSchema left none of the 26 tables behind.
    EXPECT_EQ(c.missingTables().size(), 26);
    c.transact([&] { c.exec(QStringLiteral("DROP TABLE Klienti")); });
    // With the foreign table gone, the schema is created.
    EXPECT_NO_THROW(c.createSchema());
    EXPECT_TRUE(c.missingTables().isEmpty());
}

} // namespace
} // namespace risks::test
