// A read that breaks off half way is an error, never the end of the data.

#include "data/Dataset.h"
#include "support/DamagedFile.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

namespace risks::test {
namespace {

int readAll(Rows &rows)
{
    int n = 0;
    while (rows.next())
        ++n;
    return n;
}

// A second session ends the reading one on the server while rows are still
// on their way: the driver only sees no further row.
TEST(ReadFailureTest, ServerSessionEndedMidReadIsAnError)
{
    if (!TestDatabase::postgresAvailable()) {
        if (TestDatabase::postgresRequired())
            FAIL() << "PostgreSQL test server is not available";
        GTEST_SKIP() << "no PostgreSQL test server";
    }
    TestDatabase database(Engine::PostgreSQL);
    Connection reader, other;
    reader.open(database.settings());
    other.open(database.settings());
    const int pid = reader.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();

    Rows rows = reader.exec(QStringLiteral("SELECT g, repeat('x', 200) FROM generate_series(1, 2000000) g"));
    ASSERT_TRUE(rows.next());
    other.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    EXPECT_THROW(readAll(rows), DbError);
}

// On the server a statement run while another's rows are being read takes
// the place of those rows.
TEST(ReadFailureTest, RowsDiscardedByAnotherStatementAreAnError)
{
    if (!TestDatabase::postgresAvailable()) {
        if (TestDatabase::postgresRequired())
            FAIL() << "PostgreSQL test server is not available";
        GTEST_SKIP() << "no PostgreSQL test server";
    }
    TestDatabase database(Engine::PostgreSQL);
    Connection c;
    c.open(database.settings());
    for (int i = 0; i < 3; ++i)
        c.transact([&] { c.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("U%1").arg(i)}}); });
    Rows rows = c.exec(QStringLiteral("SELECT StrVienID FROM StrVien"));
    ASSERT_TRUE(rows.next());
    c.scalar(QStringLiteral("SELECT COUNT(*) FROM Vide"));
    EXPECT_THROW(readAll(rows), DbError);
}

class DamagedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.engine = Engine::SQLite;
        settings.sqliteFile = dir.filePath(QStringLiteral("Risks.sqlite"));
        fillAndDamage(settings, 3000);
    }

    QTemporaryDir dir;
    ConnectionSettings settings;
};

TEST_F(DamagedFileTest, DamagedPageMidScanIsAnError)
{
    Connection c;
    c.open(settings);
    Rows rows = c.exec(QStringLiteral("SELECT * FROM Personals"));
    int n = 0;
    EXPECT_THROW(while (rows.next())++ n, DbError);
    EXPECT_GT(n, 0) << "the damage lies behind the first rows";
}

TEST_F(DamagedFileTest, GridOverADamagedPageShowsNoPartialRows)
{
    Connection c;
    c.open(settings);
    Dataset grid(c, QStringLiteral("qProbe"), QStringLiteral("SELECT * FROM Personals"));
    EXPECT_THROW(grid.open(), DbError);
    EXPECT_EQ(grid.rowCount(), 0);
}

} // namespace
} // namespace risks::test
