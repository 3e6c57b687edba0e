#pragma once

#include "data/Connection.h"
#include "data/Dati.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace risks {
inline void PrintTo(Engine engine, std::ostream *os)
{
    *os << engineName(engine).toStdString();
}
} // namespace risks

namespace risks::test {

// A fresh, empty database with the whole schema, on either engine: a new
// SQLite file in a temporary folder, or a new schema on the PostgreSQL server
// named by RISKS_TEST_PGHOST / _PGPORT / _PGUSER / _PGDATABASE (the password
// comes from PGPASSFILE). Everything is removed again at the end.
class TestDatabase
{
public:
    explicit TestDatabase(Engine engine);
    ~TestDatabase();

    static bool postgresAvailable();
    // Set by the test command: a missing server is then a failure, not a skip.
    static bool postgresRequired();

    Engine engine() const { return m_settings.engine; }
    const ConnectionSettings &settings() const { return m_settings; }
    QString folder() const { return m_dir.path(); }

private:
    ConnectionSettings m_settings;
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_admin;
};

// Base for tests that run once per engine. Each test gets its own database and
// an opened data module DM on it.
class EngineTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override;
    void TearDown() override;

    Connection &db() { return dm->ADOConnection1; }
    // Inserts a row and returns its key.
    int add(const QString &table, const QVariantMap &values)
    {
        int key = 0;
        db().transact([&] { key = db().insert(table, values); });
        return key;
    }
    // Runs a writing statement as the program does: in a transaction.
    void execWrite(const QString &sql, const QVariantList &values = {})
    {
        db().transact([&] { db().exec(sql, values); });
    }
    // The number a counting statement returns.
    int count(const QString &sql, const QVariantList &values = {}) { return db().scalar(sql, values).toInt(); }

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TDM> dm;
};

std::string engineParamName(const ::testing::TestParamInfo<Engine> &info);

// The engines a window flow runs on. A window's reads and writes are those of
// the data module and of the plain functions, which their own tests run on
// both engines; what the flow adds (controls, questions, messages, the tree)
// does not depend on the engine, so the flow runs on the embedded database
// only. RISKS_TEST_WINDOWS_ON_ALL_ENGINES=1 runs it on both all the same.
// A window that runs SQL of its own keeps RISKS_INSTANTIATE_ENGINE_TESTS.
std::vector<Engine> windowFlowEngines();

} // namespace risks::test

#define RISKS_INSTANTIATE_ENGINE_TESTS(suite)                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                         \
                             ::testing::Values(::risks::Engine::SQLite, ::risks::Engine::PostgreSQL), \
                             ::risks::test::engineParamName)

// A suite of window flows: see windowFlowEngines(). Its tests keep their names
// on the embedded database.
#define RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(suite)                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(::risks::test::windowFlowEngines()), \
                             ::risks::test::engineParamName)
