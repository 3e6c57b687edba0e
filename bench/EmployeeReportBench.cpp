// The reports made per employee, for the whole organisation, streamed to one
// PDF: the personnel risk assessment (one report per employee) and the
// instruction journal. Reports and pages per second, and the peak memory of
// the run, which should not grow with the organisation.

#include "BenchDatabase.h"

#include "reports/drpers/DrPersLayout.h"
#include "print/engine/ReportPainter.h"
#include "reports/journal/JournalLayout.h"

#include <QFile>
#include <QTemporaryDir>

namespace risks::bench {

namespace {

// One context shared by both reports, given to each request and to every ReportRun.
const PrintContext context{QStringLiteral("Demo organizācija"), QDate(2024, 3, 15), false};

// Reads the peak resident size from /proc/self/status; mid(6) skips the six characters of
// "VmHWM:", and kB over 1024 gives MB. Returns 0 when the file or line is missing.
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void setRates(benchmark::State &state, int reports, int pages, const QString &path)
{
    state.counters["reports"] = reports;
    state.counters["pages"] = pages;
    // Counts are per iteration, so they are multiplied by the iterations; kIsRate then divides by
    // elapsed time: 50 reports in 2 s is 25 per second.
    state.counters["reportsPerSecond"] =
        benchmark::Counter(double(reports) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pagesPerSecond"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    // Read after the loop, so it is the peak of the whole process up to now; the PDF size is that
    // of the last iteration's file.
    state.counters["peakRssMB"] = peakRssMb();
    state.counters["pdfMB"] = QFile(path).size() / (1024.0 * 1024.0);
}

DemoBenchmarkRegistrar drPersPdf(
    "Report/DrPers/Pdf",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drpers.pdf"));
        report::DrPersRequest request;
        request.causes = true;
        request.context = context;
        // Employees are read once, before the timed loop, so only the runs, layout and writing are
        // measured.
        request.employees = report::readDrPersEmployees(dm.ADOConnection1, 0);
        int reports = 0, pages = 0;
        for (auto _ : state) {
            // A new stream every iteration writes the same path again.
            report::PdfPageStream stream(path);
            std::optional<report::ReportDocument> last;
            reports = pages = 0;
            report::runDrPers(dm.ADOConnection1, request, [&](const report::DrPersEmployee &e) {
                // Each employee's report is laid out onto the shared stream; the last document is
                // kept because finish needs it.
                last = report::layoutDrPers(e, request, report::ReportRun{context, &stream});
                ++reports;
                pages += last->pageCount();
                return true;
            });
            // No employee, or a failed finish, ends the benchmark with an error.
            if (!last || !stream.finish(*last)) {
                state.SkipWithError("no report");
                return;
            }
        }
        setRates(state, reports, pages, path);
    },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });

DemoBenchmarkRegistrar journalPdf(
    "Report/Journal/Pdf",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.pdf"));
        report::JournalRequest request;
        request.instructionKind = QStringLiteral("Sākotnējā instruktāža");
        request.instructors = {QStringLiteral("Projekta vadītājs: Liepa")};
        request.rowDate = QDate(2024, 3, 15);
        request.context = context;
        int pages = 0;
        for (auto _ : state) {
            report::PdfPageStream stream(path);
            const std::optional<report::ReportDocument> doc =
                report::buildJournal(dm.ADOConnection1, request, report::ReportRun{context, &stream});
            if (!doc || !stream.finish(*doc)) {
                state.SkipWithError("no report");
                return;
            }
            // The journal is one document, so its page count is taken directly.
            pages = doc->pageCount();
        }
        // Counted as one report.
        setRates(state, 1, pages, path);
    },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });

} // namespace

} // namespace risks::bench
