/*
 * Gives each test its own empty database on one engine. SQLite uses a file in a temporary folder;
 * PostgreSQL gets a uniquely named schema, created through a kept admin connection, filled by a
 * second connection and dropped with cascade at the end. EngineTest builds the database, then a
 * data module on it, and releases them in reverse order.
 */
#include "support/TestDatabase.h"

#include "support/TestServer.h"

#include <QAtomicInt>
#include <QCoreApplication>

namespace risks::test {

namespace {
// Together with the process id this keeps schema names apart across runs, e.g. "t_4321_0", then
// "t_4321_1".
QAtomicInt g_schemaCounter;
} // namespace

bool TestDatabase::postgresAvailable()
{
    return testServerNamed();
}

bool TestDatabase::postgresRequired()
{
    return qEnvironmentVariableIntValue("RISKS_TEST_PG_REQUIRED") == 1;
}

TestDatabase::TestDatabase(Engine engine)
{
    if (engine == Engine::SQLite) {
        m_settings.engine = Engine::SQLite;
        m_settings.sqliteFile = m_dir.filePath(QStringLiteral("Risks.sqlite"));
        return;
    }
    m_settings = testServerSettings();
    m_settings.schema = QStringLiteral("t_%1_%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(g_schemaCounter.fetchAndAddRelaxed(1));
    m_admin = std::make_unique<Connection>();
    ConnectionSettings admin = m_settings;
    admin.schema.clear();
    m_admin->open(admin);
    m_admin->exec(QStringLiteral("SET client_min_messages = warning"));
    m_admin->transact([&] { m_admin->exec(QStringLiteral("CREATE SCHEMA %1").arg(m_settings.schema)); });
    // A second connection on the new schema creates the tables; the admin connection, opened
    // without a schema because it did not exist yet, stays for the drop.
    Connection c;
    c.open(m_settings);
    c.createSchema();
}

TestDatabase::~TestDatabase()
{
    if (m_admin)
        m_admin->transact([&] { m_admin->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_settings.schema)); });
}

void EngineTest::SetUp()
{
    if (GetParam() == Engine::PostgreSQL && !TestDatabase::postgresAvailable()) {
        if (TestDatabase::postgresRequired())
            FAIL() << "PostgreSQL test server is not available";
        GTEST_SKIP() << "no PostgreSQL test server (run ./test)";
    }
    database = std::make_unique<TestDatabase>(GetParam());
    dm = std::make_unique<TDM>();
    dm->DataModuleCreate(database->settings());
}

void EngineTest::TearDown()
{
    // The data module goes first so its connection is gone before the schema is dropped or the
    // folder removed.
    dm.reset();
    database.reset();
}

std::string engineParamName(const ::testing::TestParamInfo<Engine> &info)
{
    return engineName(info.param).toStdString();
}

std::vector<Engine> windowFlowEngines()
{
    if (qEnvironmentVariableIntValue("RISKS_TEST_WINDOWS_ON_ALL_ENGINES") == 1)
        return {Engine::SQLite, Engine::PostgreSQL};
    return {Engine::SQLite};
}

} // namespace risks::test
