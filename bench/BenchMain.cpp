// The main() of every benchmark program: an application object for Qt, then
// the benchmarks registered for every demo database.

#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#ifdef RISKS_BENCH_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
#ifdef RISKS_BENCH_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    risks::bench::registerDemoBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    risks::bench::closeDemoDatabases();
    benchmark::Shutdown();
    return 0;
}
