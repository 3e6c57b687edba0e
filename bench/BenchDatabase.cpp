/*
 * Builds and caches demo organisations for the benchmarks, one per engine and size, and turns each
 * registered benchmark into one run per database. demoDatabase makes a SQLite file or a PostgreSQL
 * schema on first use, named by cacheName, so a different demo version, seed or size never reuses
 * an old database. dataModule opens one TDM per database and makes it DM, and demoSubjects picks
 * the rows the benchmarks query. Registrars only fill a static registry while static objects are
 * initialised; registerDemoBenchmarks, called later from main, expands it. Static maps keep
 * settings, modules and subjects for the whole run, and closeDemoDatabases releases the modules.
 */
#include "BenchDatabase.h"

#include "data/Demo.h"
#include "data/Schema.h"
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <map>
#include <memory>
#include <vector>

#ifndef RISKS_BENCH_DATA_DIR
// Used only when the build defines no folder and RISKS_BENCH_DATA is empty; see cacheFolder.
#define RISKS_BENCH_DATA_DIR "bench-data"
#endif

namespace risks::bench {

namespace {

// Every cached database is made with the same seed and a fixed day, so runs
// on different days compare like with like.
const quint32 kSeed = 1;
const QDate kDemoDay(2025, 6, 2);

// One stream on stderr, made on first use and shared by every build report.
QTextStream &log()
{
    static QTextStream s(stderr);
    return s;
}

// The name holds the demo version, seed and size, so a database made by another kDemoVersion is
// never picked up: size 10 gives "demo_v<version>_seed1_size10".
QString cacheName(int size)
{
    return QStringLiteral("demo_v%1_seed%2_size%3").arg(kDemoVersion).arg(kSeed).arg(size);
}

DemoOptions demoOptions(int size)
{
    DemoOptions o;
    o.size = size;
    o.seed = kSeed;
    o.today = kDemoDay;
    return o;
}

// ms comes from QElapsedTimer and is divided by 1000.0 to print fractional seconds, e.g. 2500 ms
// prints 2.5 s.
void reportBuilt(Engine engine, int size, const DemoSummary &s, qint64 ms)
{
    log() << "demo database " << engineName(engine) << " size " << size << " built in " << ms / 1000.0
          << " s: " << s.units << " units, " << s.environments << " environments, " << s.workplaces
          << " workplaces, " << s.employees << " employees, " << s.workplaceRisks << " workplace risks, "
          << s.rows << " rows; largest unit " << s.bigUnitNodes << " tree nodes\n";
    log().flush();
}

// An existing file with the cached name is returned as it is, without reading its content; only
// the rename below ever creates that name.
ConnectionSettings sqliteDatabase(int size)
{
    ConnectionSettings s;
    s.engine = Engine::SQLite;
    QDir().mkpath(cacheFolder());
    s.sqliteFile = QDir(cacheFolder()).filePath(cacheName(size) + QStringLiteral(".sqlite"));
    if (QFile::exists(s.sqliteFile))
        return s;

    // Written under another name and renamed when complete, so an interrupted
    // build is never taken for a finished one.
    ConnectionSettings part = s;
    part.sqliteFile += QStringLiteral(".part");
    // Drops a .part file left by an interrupted build, so the demo is filled into an empty file.
    QFile::remove(part.sqliteFile);
    QElapsedTimer timer;
    timer.start();
    DemoSummary summary;
    {
        // The connection lives only in this block, so it is destroyed before the file is renamed.
        Connection c;
        c.open(part);
        summary = fillDemoOrganisation(c, demoOptions(size));
    }
    // QFile::rename does not overwrite, so if the final name appeared meanwhile this fails and
    // throws instead of replacing it.
    if (!QFile::rename(part.sqliteFile, s.sqliteFile))
        throw DbError(QStringLiteral("Could not rename %1").arg(part.sqliteFile));
    reportBuilt(Engine::SQLite, size, summary, timer.elapsed());
    return s;
}

// An existing schema with the cached name is returned as it is; only the transaction below creates
// it.
ConnectionSettings postgresDatabase(int size)
{
    ConnectionSettings s = test::testServerSettings();
    s.schema = cacheName(size);

    Connection c;
    // Opened without the cached schema, which may not exist yet.
    c.open(test::testServerSettings());
    const bool exists = c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = ?"),
                                 {s.schema}).toInt() > 0;
    if (exists)
        return s;

    // The schema, its tables and rows are made in one transaction, so a
    // schema that exists is complete.
    QElapsedTimer timer;
    timer.start();
    DemoSummary summary;
    c.transact([&] {
        c.exec(QStringLiteral("SET client_min_messages = warning"));
        c.exec(QStringLiteral("CREATE SCHEMA %1").arg(s.schema));
        // SET LOCAL keeps this search_path for the transaction only, so createSchema and the fill
        // put their tables into the new schema.
        c.exec(QStringLiteral("SET LOCAL search_path TO %1").arg(s.schema));
        c.createSchema();
        summary = fillDemoOrganisation(c, demoOptions(size));
    });
    // Statistics for the new tables only: a plain ANALYZE would visit every
    // table of the database, and other owners' tables only give warnings.
    for (const schema::Table &t : schema::tables())
        c.exec(QStringLiteral("ANALYZE %1.%2").arg(s.schema, t.name));
    // The time reported includes the ANALYZE statements.
    reportBuilt(Engine::PostgreSQL, size, summary, timer.elapsed());
    return s;
}

// One benchmark as its registrar gave it, before it is multiplied by engine and size.
struct Registered
{
    std::string name;
    DemoBenchmark run;
    BenchmarkSetup setup;
};

// A function-local static is constructed on first call, so registrars in other source files,
// running during static initialisation in any order, always find it ready.
std::vector<Registered> &registry()
{
    static std::vector<Registered> r;
    return r;
}

using Key = std::pair<int, int>; // engine, size

// Engine is stored as int so the pair can key a std::map.
Key key(Engine engine, int size)
{
    return {int(engine), size};
}

} // namespace

QList<Engine> benchEngines()
{
    QList<Engine> engines{Engine::SQLite};
    if (test::testServerNamed())
        engines << Engine::PostgreSQL;
    return engines;
}

QList<int> benchSizes()
{
    const QString list = qEnvironmentVariable("RISKS_BENCH_SIZES");
    // A blank or unset variable gives the default sizes.
    if (list.trimmed().isEmpty())
        return {1, 10, 100};
    QList<int> sizes;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        // Entries that are not numbers or are below 1 are skipped: "10,x,0,5" gives 10 and 5; a
        // list with only bad entries gives no sizes, so no benchmark is registered.
        if (ok && n >= 1)
            sizes << n;
    }
    return sizes;
}

QString cacheFolder()
{
    const QString folder = qEnvironmentVariable("RISKS_BENCH_DATA");
    return folder.isEmpty() ? QString::fromUtf8(RISKS_BENCH_DATA_DIR) : folder;
}

// The first call for an engine and size may build the database; later calls return the stored
// settings without touching the disk or server.
ConnectionSettings demoDatabase(Engine engine, int size)
{
    static std::map<Key, ConnectionSettings> ready;
    const auto it = ready.find(key(engine, size));
    if (it != ready.end())
        return it->second;
    const ConnectionSettings s = engine == Engine::SQLite ? sqliteDatabase(size) : postgresDatabase(size);
    ready.emplace(key(engine, size), s);
    return s;
}

namespace {
// Every data module the run opened, by database; closed by
// closeDemoDatabases while the SQL drivers are still loaded.
std::map<QString, std::unique_ptr<TDM>> &openModules()
{
    static std::map<QString, std::unique_ptr<TDM>> open;
    return open;
}

// Key of openModules: the file path for SQLite, else the server description plus schema, so two
// schemas on one server get separate modules.
QString databaseName(const ConnectionSettings &s)
{
    return s.engine == Engine::SQLite ? s.sqliteFile : s.describe() + QLatin1Char('/') + s.schema;
}
} // namespace

TDM &dataModule(const ConnectionSettings &settings)
{
    // operator[] inserts an empty pointer for an unseen database, which the branch below fills.
    auto &dm = openModules()[databaseName(settings)];
    if (!dm) {
        dm = std::make_unique<TDM>();
        dm->DataModuleCreate(settings);
    }
    // Set on every call, so the module asked for last is the current one.
    DM = dm.get();
    return *dm;
}

TDM &demoDataModule(Engine engine, int size)
{
    return dataModule(demoDatabase(engine, size));
}

// Cached per engine and size, so these queries run once per database; the reference stays valid
// because std::map never moves its elements on later inserts.
const DemoSubjects &demoSubjects(Engine engine, int size)
{
    static std::map<Key, DemoSubjects> known;
    const auto it = known.find(key(engine, size));
    if (it != known.end())
        return it->second;

    Connection &c = demoDataModule(engine, size).ADOConnection1;
    DemoSubjects s;
    // Units ordered by workplace count, most first, ties broken by the lower StrVienID so every
    // run picks the same unit.
    s.bigUnit = c.scalar(QStringLiteral(
        "SELECT Vide.StrVienID FROM Vide INNER JOIN Vieta ON Vide.VideID = Vieta.VideID "
        "GROUP BY Vide.StrVienID ORDER BY COUNT(*) DESC, Vide.StrVienID")).toInt();
    const auto count = [&](const char *sql) {
        return c.scalar(QString::fromUtf8(sql), {s.bigUnit}).toInt();
    };
    s.bigUnitNodes = count("SELECT COUNT(*) FROM Vide WHERE StrVienID = ?")
        + count("SELECT COUNT(*) FROM Vieta INNER JOIN Vide ON Vieta.VideID = Vide.VideID WHERE Vide.StrVienID = ?")
        + count("SELECT COUNT(*) FROM (VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
                "INNER JOIN Vide ON Vieta.VideID = Vide.VideID WHERE Vide.StrVienID = ?")
        + count("SELECT COUNT(*) FROM (VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                "INNER JOIN Vide ON Vieta.VideID = Vide.VideID WHERE Vide.StrVienID = ?");
    // The environment whose workplace count is nearest five: with counts 3, 6 and 5 the one with 5
    // wins; 4 and 6 tie at distance 1 and the lower VideID wins.
    s.videID = c.scalar(QStringLiteral(
        "SELECT Vide.VideID FROM Vide INNER JOIN Vieta ON Vide.VideID = Vieta.VideID WHERE Vide.StrVienID = ? "
        "GROUP BY Vide.VideID ORDER BY ABS(COUNT(*) - 5), Vide.VideID"), {s.bigUnit}).toInt();
    // A workplace risk and a placement with something in every grid, where
    // the environment has them.
    const QString fullRisk = QStringLiteral(
        "EXISTS (SELECT 1 FROM VRisksKaitigums k WHERE k.VRisksID = VRisks.VRisksID) "
        "AND EXISTS (SELECT 1 FROM VRisksIALidzGrupa g WHERE g.VRisksID = VRisks.VRisksID) "
        "AND EXISTS (SELECT 1 FROM VRisksPasak p WHERE p.VRisksID = VRisks.VRisksID)");
    const QString fullPlacement = QStringLiteral(
        "EXISTS (SELECT 1 FROM VPersInstr i WHERE i.VPersonalsID = VPersonals.VPersonalsID) "
        "AND EXISTS (SELECT 1 FROM VPersInstrum t WHERE t.VPersonalsID = VPersonals.VPersonalsID)");
    // Prefers a workplace that has both a full risk and a full placement; without one, the lowest
    // VietaID of the environment.
    s.vietaID = c.scalar(QStringLiteral(
        "SELECT VietaID FROM Vieta WHERE VideID = ? "
        "ORDER BY CASE WHEN EXISTS (SELECT 1 FROM VRisks WHERE VRisks.VietaID = Vieta.VietaID AND %1) "
        "AND EXISTS (SELECT 1 FROM VPersonals WHERE VPersonals.VietaID = Vieta.VietaID AND %2) THEN 0 ELSE 1 END, "
        "VietaID").arg(fullRisk, fullPlacement), {s.videID}).toInt();
    // A risk with harms, groups and measures first, else the lowest VRisksID of the workplace.
    s.vrisksID = c.scalar(QStringLiteral(
        "SELECT VRisksID FROM VRisks WHERE VietaID = ? ORDER BY CASE WHEN %1 THEN 0 ELSE 1 END, VRisksID")
        .arg(fullRisk), {s.vietaID}).toInt();
    s.vpersonalsID = c.scalar(QStringLiteral(
        "SELECT VPersonalsID FROM VPersonals WHERE VietaID = ? ORDER BY CASE WHEN %1 THEN 0 ELSE 1 END, VPersonalsID")
        .arg(fullPlacement), {s.vietaID}).toInt();
    return known.emplace(key(engine, size), s).first->second;
}

// Destroys every TDM; main calls it while the application object still lives.
void closeDemoDatabases()
{
    openModules().clear();
}

DemoBenchmarkRegistrar::DemoBenchmarkRegistrar(std::string name, DemoBenchmark run, BenchmarkSetup setup)
{
    // Only stored: engines and sizes are expanded when registerDemoBenchmarks runs.
    registry().push_back({std::move(name), std::move(run), std::move(setup)});
}

void registerDemoBenchmarks()
{
    for (const Registered &r : registry()) {
        for (const Engine engine : benchEngines()) {
            for (const int size : benchSizes()) {
                // Names take the form "Tree/Build/SQLite/size:10".
                const std::string name = r.name + "/" + engineName(engine).toStdString() + "/size:"
                        + std::to_string(size);
                DemoBenchmark run = r.run;
                // The database is built and opened inside the benchmark body, so a database is
                // made only for the benchmarks that actually run.
                auto *b = benchmark::RegisterBenchmark(name.c_str(), [run, engine, size](benchmark::State &state) {
                    try {
                        TDM &dm = demoDataModule(engine, size);
                        const DemoSubjects &subjects = demoSubjects(engine, size);
                        run(state, dm, subjects);
                    } catch (const std::exception &e) {
                        // Any exception from building, opening or the run ends this benchmark with
                        // its message; the other benchmarks still run.
                        state.SkipWithError(e.what());
                    }
                });
                // The server works in another process: wall-clock time is what counts.
                b->UseRealTime()->Unit(benchmark::kMicrosecond);
                // Runs after the defaults above, so a setup can replace the unit, as slow does
                // with milliseconds.
                if (r.setup)
                    r.setup(b);
            }
        }
    }
}

double processMemoryMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeakMemory()
{
    // Off Linux the file does not open and nothing happens.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace risks::bench
