// The personnel list written as a workbook on every demo database (size 100
// is the largest): rows per second and the peak memory of the run, which
// should not grow with the rows since the workbook streams them to disk.

#include "BenchDatabase.h"

#include "catalog/ListReports.h"
#include "print/sheet/XlsxWorkbook.h"

#include <QFile>
#include <QTemporaryDir>

namespace risks::bench {

namespace {

const PrintContext context{QStringLiteral("Demo organizācija"), QDate(2024, 3, 15), false};

DemoBenchmarkRegistrar personnelXlsx(
    "Sheet/Personnel/Xlsx",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("personals.xlsx"));
        const double before = processMemoryMb("VmRSS:");
        resetPeakMemory();
        qint64 rows = 0;
        for (auto _ : state) {
            report::XlsxWorkbook book(path, context);
            report::QRrepPersonalsSheet(dm, context, book);
            const QString problem = book.close();
            if (!problem.isEmpty()) {
                state.SkipWithError(problem.toStdString().c_str());
                return;
            }
            rows = book.rowCount();
        }
        state.counters["rows"] = double(rows);
        state.counters["rowsPerSecond"] =
            benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["rssBeforeMB"] = before;
        state.counters["peakRssMB"] = processMemoryMb("VmHWM:");
        state.counters["xlsxMB"] = QFile(path).size() / (1024.0 * 1024.0);
    },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });

} // namespace

} // namespace risks::bench
