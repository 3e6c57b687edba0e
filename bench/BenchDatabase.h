#pragma once

// Demo organisations for the benchmarks: one database per engine and size,
// generated once and kept in a cache, and a way to register a benchmark for
// every one of them.
//
// A benchmark source adds itself with a registrar at namespace scope:
//
//   static risks::bench::DemoBenchmarkRegistrar reg("Tree/Build",
//       [](benchmark::State &state, risks::TDM &dm, const risks::bench::DemoSubjects &s) {
//           for (auto _ : state) { ... }
//       });
//
// and is run as "Tree/Build/SQLite/size:10" and so on for every engine and size.

#include "data/Dati.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <functional>
#include <string>

namespace risks::bench {

// SQLite always; PostgreSQL when the throwaway server that scripts/bench
// starts is named by RISKS_TEST_PGHOST and friends.
QList<Engine> benchEngines();
// 1, 10 and 100, or the comma-separated list in RISKS_BENCH_SIZES ("1,10").
QList<int> benchSizes();

// Folder of the cached SQLite databases: RISKS_BENCH_DATA, else bench-data in
// the build folder.
QString cacheFolder();

// Connection settings of the demo organisation of this size on this engine.
// Built on first use and reused by later runs: a SQLite file in the cache
// folder, or a schema on the PostgreSQL server. A half-built database is never
// reused.
ConnectionSettings demoDatabase(Engine engine, int size);

// A data module opened on that database, one per database for the whole run.
// The one asked for last becomes DM.
TDM &demoDataModule(Engine engine, int size);
// The same for any other database a benchmark makes.
TDM &dataModule(const ConnectionSettings &settings);
// Closes them all; main() calls it while the application object still lives.
void closeDemoDatabases();

// Typical rows of a demo database that the benchmarks query.
struct DemoSubjects
{
    int bigUnit = 0;       // StrVienID of the unit with the most workplaces
    int bigUnitNodes = 0;  // environments + workplaces + placements + workplace risks of it
    int videID = 0;        // an environment of that unit with about five workplaces
    int vietaID = 0;       // a workplace of it with risks and employees
    int vrisksID = 0;      // a risk of that workplace with harms, equipment groups and measures
    int vpersonalsID = 0;  // a placement at that workplace with instructions and tools
};
const DemoSubjects &demoSubjects(Engine engine, int size);

using DemoBenchmark = std::function<void(benchmark::State &, TDM &, const DemoSubjects &)>;
// Called on each registered benchmark to set its unit, iterations and so on.
using BenchmarkSetup = std::function<void(benchmark::internal::Benchmark *)>;

// Adds a benchmark that runs on every demo database. Errors thrown by the
// data layer end that benchmark with its message, not the whole run.
class DemoBenchmarkRegistrar
{
public:
    DemoBenchmarkRegistrar(std::string name, DemoBenchmark run, BenchmarkSetup setup = {});
};

// Registers every benchmark added so far for every engine and size; called
// once by the benchmark program's main().
void registerDemoBenchmarks();

// Resident (VmRSS:) or peak (VmHWM:) memory of this process in MB (Linux),
// 0 elsewhere.
double processMemoryMb(const char *field);
// The peak resident memory counts again from now (Linux: clear_refs 5).
void resetPeakMemory();

} // namespace risks::bench
