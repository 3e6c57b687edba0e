// The data-integrity repair on a database with a million link rows: 400,000
// workplace risks and 600,000 harms, equipment groups and measures hanging
// from them, about one in a hundred of each an orphan, and measures of
// another risk on workplace risks that stay. Every iteration repairs a fresh
// copy of the database and is timed until the repair is committed (on
// PostgreSQL, scripts/bench starts the server with fsync on).

#include "BenchDatabase.h"

#include "data/Schema.h"
#include "data/StructureCheck.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFile>

namespace risks::bench {

namespace {

const int kWorkplaces = 10'000;
const int kRisks = 200;
const int kWorkplaceRisks = 400'000;
const int kHarms = 300'000;
const int kGroups = 150'000;
const int kMeasures = 150'000;

// Inserts count generated rows; the select list may use the running number i.
void generate(Connection &c, const QString &table, const QString &columns, const QString &select, int count)
{
    c.exec(QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < %3) SELECT %4 FROM n")
               .arg(table, columns)
               .arg(count)
               .arg(select));
}

// A reference that hits its parent, except for every hundredth row, which
// points at a key no parent has.
QString reference(int parents, int every = 100)
{
    return QStringLiteral("CASE WHEN i % %2 = 0 THEN %1 + i ELSE (i % %1) + 1 END").arg(parents).arg(every);
}

void fill(Connection &c)
{
    generate(c, QStringLiteral("StrVien"), QStringLiteral("StrVien"), QStringLiteral("'Nodaļa'"), 10);
    generate(c, QStringLiteral("Vide"), QStringLiteral("StrVienID, Vide"), QStringLiteral("(i % 10) + 1, 'Vide'"), 100);
    generate(c, QStringLiteral("Vieta"), QStringLiteral("VideID, Vieta"),
             QStringLiteral("(i % 100) + 1, 'Vieta'"), kWorkplaces);
    generate(c, QStringLiteral("Faktors"), QStringLiteral("Faktors"), QStringLiteral("'Faktors'"), 10);
    generate(c, QStringLiteral("Risks"), QStringLiteral("FaktorsID, Risks"), QStringLiteral("(i % 10) + 1, 'Risks'"),
             kRisks);
    // Measure n belongs to risk n, so a link follows its workplace risk's risk.
    generate(c, QStringLiteral("RisksPasak"), QStringLiteral("RisksID, Pasak"), QStringLiteral("i, 'Pasākums'"), kRisks);
    generate(c, QStringLiteral("Kaitigums"), QStringLiteral("Kaitigums"), QStringLiteral("'Kaitīgums'"), 100);
    generate(c, QStringLiteral("IALidzGrupa"), QStringLiteral("IALidzGrupa"), QStringLiteral("'Grupa'"), 100);
    generate(c, QStringLiteral("VRisks"), QStringLiteral("VietaID, RisksID, Col, Row"),
             reference(kWorkplaces) + QStringLiteral(", ((i - 1) % %1) + 1, '0', '0'").arg(kRisks), kWorkplaceRisks);
    generate(c, QStringLiteral("VRisksKaitigums"), QStringLiteral("VRisksID, KaitigumsID"),
             reference(kWorkplaceRisks) + QStringLiteral(", (i % 100) + 1"), kHarms);
    generate(c, QStringLiteral("VRisksIALidzGrupa"), QStringLiteral("VRisksID, IALidzGrupaID"),
             reference(kWorkplaceRisks) + QStringLiteral(", (i % 100) + 1"), kGroups);
    // Workplace risk v names risk ((v - 1) % kRisks) + 1; one link in a
    // thousand names the next risk's measure instead, on a workplace risk
    // that no earlier rule deletes (its workplace exists).
    generate(c, QStringLiteral("VRisksPasak"), QStringLiteral("VRisksID, RisksPasakID"),
             QStringLiteral("i, CASE WHEN i % 1000 = 7 THEN (i % %1) + 1 ELSE ((i - 1) % %1) + 1 END").arg(kRisks),
             kMeasures);
}

ConnectionSettings integrityDatabase(Engine engine)
{
    const QString name = QStringLiteral("integrity_v2_1m");
    if (engine == Engine::SQLite) {
        ConnectionSettings s;
        s.engine = Engine::SQLite;
        QDir().mkpath(cacheFolder());
        s.sqliteFile = QDir(cacheFolder()).filePath(name + QStringLiteral(".sqlite"));
        if (QFile::exists(s.sqliteFile))
            return s;
        ConnectionSettings part = s;
        part.sqliteFile += QStringLiteral(".part");
        QFile::remove(part.sqliteFile);
        {
            Connection c;
            c.open(part);
            c.transact([&] { fill(c); });
            c.exec(QStringLiteral("ANALYZE"));
        }
        if (!QFile::rename(part.sqliteFile, s.sqliteFile))
            throw DbError(QStringLiteral("Could not rename %1").arg(part.sqliteFile));
        return s;
    }
    ConnectionSettings s = test::testServerSettings();
    Connection c;
    c.open(s);
    s.schema = name;
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = ?"), {name})
            .toInt() > 0)
        return s;
    c.transact([&] {
        c.exec(QStringLiteral("SET client_min_messages = warning"));
        c.exec(QStringLiteral("CREATE SCHEMA %1").arg(name));
        c.exec(QStringLiteral("SET LOCAL search_path TO %1").arg(name));
        c.createSchema();
        fill(c);
    });
    c.exec(QStringLiteral("SET search_path TO %1").arg(name));
    c.exec(QStringLiteral("ANALYZE"));
    return s;
}

// A copy of the cached database to repair: a file beside it, or a schema
// with the same rows on the server.
ConnectionSettings freshCopy(Engine engine, const ConnectionSettings &original)
{
    ConnectionSettings copy = original;
    if (engine == Engine::SQLite) {
        copy.sqliteFile = original.sqliteFile + QStringLiteral(".repair");
        QFile::remove(copy.sqliteFile);
        if (!QFile::copy(original.sqliteFile, copy.sqliteFile))
            throw DbError(QStringLiteral("Could not copy %1").arg(original.sqliteFile));
        return copy;
    }
    copy.schema = original.schema + QStringLiteral("_repair");
    Connection c;
    c.open(test::testServerSettings());
    c.transact([&] {
        c.exec(QStringLiteral("SET client_min_messages = warning"));
        c.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(copy.schema));
        c.exec(QStringLiteral("CREATE SCHEMA %1").arg(copy.schema));
        c.exec(QStringLiteral("SET LOCAL search_path TO %1").arg(copy.schema));
        c.createSchema();
        for (const schema::Table &t : schema::tables())
            c.exec(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3.%2").arg(copy.schema, t.name, original.schema));
    });
    for (const schema::Table &t : schema::tables())
        c.exec(QStringLiteral("ANALYZE %1.%2").arg(copy.schema, t.name));
    return copy;
}

void dropCopy(Engine engine, const ConnectionSettings &copy)
{
    if (engine == Engine::SQLite) {
        QFile::remove(copy.sqliteFile);
        return;
    }
    Connection c;
    c.open(test::testServerSettings());
    c.transact([&] {
        c.exec(QStringLiteral("SET client_min_messages = warning"));
        c.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(copy.schema));
    });
}

void repairBenchmark(benchmark::State &state, Engine engine)
{
    try {
        const ConnectionSettings original = integrityDatabase(engine);
        int rules = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const ConnectionSettings copy = freshCopy(engine, original);
            {
                Connection c;
                c.open(copy);
                state.ResumeTiming();
                IntegrityResult r;
                r = repairIntegrity(c); // its own transaction, committed inside the timing
                state.PauseTiming();
                rules = int(r.lines.size()) - 1;
            }
            dropCopy(engine, copy);
            state.ResumeTiming();
        }
        state.counters["rules_with_orphans"] = rules;
    } catch (const DbError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
    }
}

const bool registered = [] {
    for (const Engine engine : benchEngines())
        benchmark::RegisterBenchmark(("Integrity/Repair1M/" + engineName(engine).toStdString()).c_str(),
                                     [engine](benchmark::State &state) { repairBenchmark(state, engine); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseRealTime();
    return true;
}();

} // namespace

} // namespace risks::bench
