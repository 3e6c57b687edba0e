// The longest catalogue list, the personnel list, laid out and written to PDF
// on every demo database. Besides the time it reports the pages, the memory
// the laid-out document takes (primitives only, a few kilobytes a page) and
// how much the process grew while building it.

#include "BenchDatabase.h"

#include "reports/drvieta/DrVietaLayouts.h"
#include "print/engine/ReportPainter.h"
#include "catalog/ListReports.h"

#include <QFile>
#include <QTemporaryDir>

namespace risks::bench {

namespace {

// What the laid-out document holds in memory, roughly.
double documentMb(const report::ReportDocument &doc)
{
    double bytes = 0;
    for (const report::ReportPage &page : doc.pages())
        for (const report::ReportItem &item : page.items)
            bytes += sizeof(item) + item.text.size() * sizeof(QChar);
    return bytes / (1024.0 * 1024.0);
}

const PrintContext context{QStringLiteral("Demo organizācija"), QDate(2024, 3, 15), false};

void setCounters(benchmark::State &state, const report::ReportDocument &doc, double rssBefore)
{
    state.counters["pages"] = doc.pageCount();
    state.counters["documentMB"] = documentMb(doc);
    state.counters["documentKBperPage"] = doc.pageCount() ? documentMb(doc) * 1024 / doc.pageCount() : 0;
    state.counters["rssGrowthMB"] = processMemoryMb("VmRSS:") - rssBefore;
    state.counters["peakRssMB"] = processMemoryMb("VmHWM:");
}

DemoBenchmarkRegistrar layoutOnly(
    "Report/Personnel/Layout",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
        const double before = processMemoryMb("VmRSS:");
        report::ReportDocument doc;
        for (auto _ : state) {
            doc = report::QRrepPersonals(dm, context);
            benchmark::DoNotOptimize(doc.pageCount());
        }
        setCounters(state, doc, before);
    },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(3); });

DemoBenchmarkRegistrar layoutAndPdf(
    "Report/Personnel/LayoutAndPdf",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("personals.pdf"));
        const double before = processMemoryMb("VmRSS:");
        report::ReportDocument doc;
        for (auto _ : state) {
            doc = report::QRrepPersonals(dm, context);
            const QString problem = report::writePdf(doc, path);
            if (!problem.isEmpty()) {
                state.SkipWithError(problem.toStdString().c_str());
                return;
            }
        }
        setCounters(state, doc, before);
        state.counters["pdfMB"] = QFile(path).size() / (1024.0 * 1024.0);
    },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });

// The table form of the workplace risk assessment for the whole
// organisation, streamed to a PDF page by page: pages per second, and the
// peak memory of the run, which should not grow with the organisation.
DemoBenchmarkRegistrar drVietaTablePdf(
    "Report/DrVietaTable/Pdf",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drvieta.pdf"));
        report::DrVietaRequest request;
        request.form = report::DrVietaForm::Table;
        request.risksNotAssessed = true;
        request.causes = true;
        request.description = true;
        request.collectiveMeasures = true;
        request.signatures[0].print = true;
        request.context = context;
        const double before = processMemoryMb("VmRSS:");
        resetPeakMemory();
        int pages = 0;
        for (auto _ : state) {
            report::PdfPageStream stream(path);
            const std::optional<report::ReportDocument> doc =
                report::buildDrVieta(dm.ADOConnection1, request, report::ReportRun{context, &stream});
            if (!doc || !stream.finish(*doc)) {
                state.SkipWithError("no report");
                return;
            }
            pages = doc->pageCount();
        }
        state.counters["pages"] = pages;
        state.counters["pagesPerSecond"] =
            benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["rssBeforeMB"] = before;
        state.counters["peakRssMB"] = processMemoryMb("VmHWM:");
        state.counters["pdfMB"] = QFile(path).size() / (1024.0 * 1024.0);
    },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });

} // namespace

} // namespace risks::bench
