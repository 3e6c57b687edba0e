// Peak memory of documents and workbooks as the user gets them: the program
// itself writes each one from the command line (`risks --report ... --pdf`
// or `--xlsx`) on a cached demo database, one run per process, and the peak
// resident memory of that process is read when it ends. Sizes 10, 100 and
// 300 unless RISKS_BENCH_MEMORY_SIZES says otherwise ("10,300").
//
//   risks_bench_memory                                  every document and workbook
//   risks_bench_memory --benchmark_filter=DrVietaNew    options go to Google Benchmark

#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char **environ;

#ifndef RISKS_PROGRAM
#define RISKS_PROGRAM "risks"
#endif

namespace risks::bench {

namespace {

struct Case
{
    const char *name;   // shown in the benchmark's name
    const char *report; // --report
    QStringList sets;   // --set OBJECT=VALUE, each
    bool workbook;      // --xlsx, else --pdf
};

// What the selection windows print for the whole organisation; the rest of
// the reports follow the same paths (the list reports share one reader and
// one layout engine).
const std::vector<Case> &cases()
{
    static const std::vector<Case> list{
        {"DrVietaNew/Pdf", "QRepDrVietaNew", {QStringLiteral("rbAll=1")}, false},
        {"DrVietaNew/Xlsx", "QRepDrVietaNew", {QStringLiteral("rbAll=1")}, true},
        {"DrVietaPortrait/Pdf", "QRepDrVieta", {QStringLiteral("rbAll=1")}, false},
        {"DrVietaPortrait/Xlsx", "QRepDrVieta", {QStringLiteral("rbAll=1")}, true},
        {"DrVietaSummed/Xlsx", "QRepDrVieta2", {QStringLiteral("rbAll=1")}, true},
        {"DrVietuSaraksts/Pdf", "QRepDrVietuSaraksts", {}, false},
        {"DrVietuSaraksts/Xlsx", "QRepDrVietuSaraksts", {}, true},
        {"DrPers/Pdf", "QRepDrPers", {}, false},
        {"DrPers/Xlsx", "QRepDrPers", {}, true},
    };
    return list;
}

QList<int> memorySizes()
{
    QList<int> sizes;
    const QString sizeList = qEnvironmentVariable("RISKS_BENCH_MEMORY_SIZES", QStringLiteral("10,100,300"));
    for (const QString &size : sizeList.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int n = size.trimmed().toInt(); n > 0)
            sizes << n;
    return sizes;
}

struct ChildRun
{
    int exitCode = -1;
    double peakMb = 0;
    double cpuSeconds = 0;
};

// Runs the program and waits for it alone, so its peak is its own and not
// the largest of every child so far (as RUSAGE_CHILDREN would give).
ChildRun runProgram(const QStringList &arguments)
{
    std::vector<QByteArray> bytes;
    bytes.push_back(QByteArray(RISKS_PROGRAM));
    for (const QString &a : arguments)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMb = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                     + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

void measure(benchmark::State &state, const Case &c, int size)
{
    const ConnectionSettings db = demoDatabase(Engine::SQLite, size);
    QTemporaryDir home;
    {
        QSettings ini(QDir(home.path()).filePath(QStringLiteral("Risks.ini")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Risks"));
        ini.setValue(QStringLiteral("Engine"), QStringLiteral("SQLite"));
        ini.setValue(QStringLiteral("File"), db.sqliteFile);
    }
    const QString out = QDir(home.path()).filePath(c.workbook ? QStringLiteral("out.xlsx") : QStringLiteral("out.pdf"));
    QStringList args{QStringLiteral("--home"), home.path(), QStringLiteral("--report"), QString::fromLatin1(c.report),
                     c.workbook ? QStringLiteral("--xlsx") : QStringLiteral("--pdf"), out};
    for (const QString &s : c.sets)
        args << QStringLiteral("--set") << s;

    ChildRun run;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        run = runProgram(args);
        state.SetIterationTime(timer.elapsed() / 1000.0);
    }
    if (run.exitCode != 0) {
        state.SkipWithError(("risks ended with " + std::to_string(run.exitCode)).c_str());
        return;
    }
    state.counters["peakMB"] = run.peakMb;
    state.counters["cpuS"] = run.cpuSeconds;
    state.counters["fileMB"] = QFileInfo(out).size() / (1024.0 * 1024.0);
}

} // namespace

} // namespace risks::bench

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    using namespace risks::bench;
    for (const Case &c : cases())
        for (int size : memorySizes())
            benchmark::RegisterBenchmark(("Memory/" + std::string(c.name) + "/SQLite/size:" + std::to_string(size)).c_str(),
                                         [&c, size](benchmark::State &state) { measure(state, c, size); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    closeDemoDatabases();
    benchmark::Shutdown();
    return 0;
}
