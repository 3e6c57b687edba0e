// What a login may do on the server decides how the program opens: a member
// of the writers works as ever, a member of the readers reads and is refused
// every write in plain words, and one that may not read is told so at once.

#include "data/Connection.h"
#include "data/ServerAccess.h"
#include "data/Texts.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"
#include "support/TestRoles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

class ServerRolesTest : public ::testing::Test
{
protected:
    // Without a PostgreSQL test server the test is skipped, unless postgresRequired() says one
    // must be there; then it fails instead, and FAIL() returns before the skip is reached.
    void SetUp() override
    {
        if (!TestDatabase::postgresAvailable()) {
            if (TestDatabase::postgresRequired())
                FAIL() << "PostgreSQL test server is not available";
            GTEST_SKIP() << "no PostgreSQL test server (run ./test)";
        }
        // Language 0 is set first because the tests compare whole message texts in that language.
        setInterfaceLanguage(0);
        database = std::make_unique<TestDatabase>(Engine::PostgreSQL);
        roles = std::make_unique<TestRoles>(*database);
    }
    void TearDown() override
    {
        // roles is made from *database, so it is released first, in the reverse order of SetUp.
        roles.reset();
        database.reset();
    }

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TestRoles> roles;
};

// Adds one StrVien row inside a transaction and returns the key insert() reports. Errors from the
// write reach the caller, which is how the refusal tests observe them.
int insertUnit(Connection &c)
{
    int key = 0;
    c.transact([&] { key = c.insert(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}}); });
    return key;
}

TEST_F(ServerRolesTest, GrantedWritersWriteAndReadersOnlyRead)
{
    // grant() gives the writer and reader logins their rights, and every test starts from it.
    roles->grant();

    Connection writer;
    writer.open(roles->writer(), roles->password());
    EXPECT_FALSE(writer.isReadOnly());
    EXPECT_TRUE(writer.readOnlyNotice().isEmpty());
    EXPECT_GT(insertUnit(writer), 0);

    Connection reader;
    reader.open(roles->reader(), roles->password());
    EXPECT_TRUE(reader.isReadOnly());
    // The read-only notice names the login, so the expected start is built from
    // roles->reader().user.
    EXPECT_TRUE(reader.readOnlyNotice().startsWith(u"Tikai lasīšanai: lomai "_s + roles->reader().user))
        << reader.readOnlyNotice().toStdString();
    // Reading still works and sees the one row the writer added.
    EXPECT_EQ(reader.scalar(u"SELECT COUNT(*) FROM StrVien"_s).toInt(), 1);
    try {
        insertUnit(reader);
        ADD_FAILURE() << "the reader wrote";
    } catch (const DbError &e) {
        // A refusal carries only the generic user message for Refused. The server's own
        // "permission denied" text is kept in details().
        EXPECT_EQ(e.kind(), DbErrorKind::Refused);
        EXPECT_EQ(e.message(), DbError::userMessage(DbErrorKind::Refused));
        EXPECT_TRUE(e.details().contains(u"permission denied"_s)) << e.details().toStdString();
    }
    // Refused is final: nothing was tried again.
    EXPECT_EQ(reader.retries(DbErrorKind::Busy) + reader.retries(DbErrorKind::Conflict), 0);
}

TEST_F(ServerRolesTest, AServerThatTakesNoWritesOpensForReading)
{
    roles->grant();
    // Even a member of the writers opens read-only once the server's default for its sessions is
    // read-only. The notice then names the server, not the role.
    roles->asOwner(u"ALTER ROLE \"%1\" SET default_transaction_read_only = on"_s.arg(roles->writer().user));
    Connection writer;
    writer.open(roles->writer(), roles->password());
    EXPECT_TRUE(writer.isReadOnly());
    EXPECT_TRUE(writer.readOnlyNotice().startsWith(u"Tikai lasīšanai: serveris "_s)) << writer.readOnlyNotice().toStdString();
    try {
        insertUnit(writer);
        ADD_FAILURE() << "the read-only session wrote";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Refused);
    }
}

TEST_F(ServerRolesTest, ALoginThatMayNotReadIsRefusedByName)
{
    roles->grant();
    // No right to the schema at all, then the schema but not the tables.
    Connection c;
    try {
        c.open(roles->stranger(), roles->password());
        ADD_FAILURE() << "a login without rights was let in";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Refused);
        // The refusal names the login and the schema it may not read, the schema taken from the
        // test database's settings.
        EXPECT_TRUE(e.message().startsWith(u"Lomai "_s + roles->stranger().user + u" nav tiesību lasīt shēmu "_s + database->settings().schema))
            << e.message().toStdString();
    }
    // A refused open leaves the connection closed, so the same object can be opened again below.
    EXPECT_FALSE(c.isOpen());
    // With USAGE on the schema granted, the second attempt gets past the schema and fails at the
    // tables. The message lists the unreadable tables, checked here by the run "Amats, Faktors".
    roles->asOwner(u"GRANT USAGE ON SCHEMA %1 TO \"%2\""_s.arg(database->settings().schema, roles->stranger().user));
    try {
        c.open(roles->stranger(), roles->password());
        ADD_FAILURE() << "a login without rights to the tables was let in";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(u"nav tiesību lasīt tabulas Amats, Faktors"_s)) << e.message().toStdString();
    }
}

TEST_F(ServerRolesTest, AWriteRefusedAfterOpeningIsToldPlainly)
{
    roles->grant();
    Connection writer;
    writer.open(roles->writer(), roles->password());
    ASSERT_FALSE(writer.isReadOnly());
    // The right is taken from the writers' group after the connection is open, so the refusal
    // comes from the write itself, not from the checks made at opening.
    roles->asOwner(u"REVOKE INSERT ON StrVien FROM \"%1\""_s.arg(roles->groups().writer));
    try {
        insertUnit(writer);
        ADD_FAILURE() << "the revoked write went through";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Refused);
        EXPECT_EQ(e.message(), DbError::userMessage(DbErrorKind::Refused));
    }
    // A refused write is not retried the way a busy server is.
    EXPECT_EQ(writer.retries(DbErrorKind::Busy), 0);
}

TEST_F(ServerRolesTest, GrantsThatCannotBeMadeAreReturnedToBePrinted)
{
    // Another schema of the same database, whose group roles nobody made.
    TestDatabase other(Engine::PostgreSQL);
    Connection owner;
    owner.open(other.settings());
    // programRoles() derives the group names from database and schema, for example writer is
    // <database>_<schema>_writer.
    const ProgramRoles missing = programRoles(owner);
    EXPECT_EQ(missing.writer, u"%1_%2_writer"_s.arg(other.settings().database, other.settings().schema));
    // Because the group roles were never made, every GRANT fails. grantProgramRoles() keeps going
    // and returns each failed statement with the server's error, six in all.
    const QStringList failed = grantProgramRoles(owner);
    // The tables to each group, and the change journal: insert and read only.
    ASSERT_EQ(failed.size(), 6) << failed.join(u"\n"_s).toStdString();
    for (const QString &line : failed) {
        EXPECT_TRUE(line.startsWith(u"GRANT "_s)) << line.toStdString();
        EXPECT_TRUE(line.contains(u"does not exist"_s)) << line.toStdString();
    }
    // Index 1 is the full-rights grant on Uznemums, StrVien and Vide, 3 goes to the reader role,
    // and 4 and 5 cover the journal Izmainas: insert-and-read for one group, read only for the
    // reader.
    EXPECT_TRUE(failed.at(1).contains(u"GRANT SELECT, INSERT, UPDATE, DELETE ON Uznemums, StrVien, Vide"_s)) << failed.at(1).toStdString();
    EXPECT_TRUE(failed.at(3).contains(u"TO \"%1\""_s.arg(missing.reader))) << failed.at(3).toStdString();
    EXPECT_TRUE(failed.at(4).contains(u"GRANT SELECT, INSERT ON Izmainas TO"_s)) << failed.at(4).toStdString();
    EXPECT_TRUE(failed.at(5).contains(u"GRANT SELECT ON Izmainas TO \"%1\""_s.arg(missing.reader))) << failed.at(5).toStdString();
}

} // namespace
} // namespace risks::test
