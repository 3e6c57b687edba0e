// The change journal's cost: a typical write command (an editor saving a
// workplace, held and checked as every editor does) with the journal and
// without it, and the history report of the whole organisation streamed to
// a PDF with its peak memory.

#include "BenchDatabase.h"

#include "data/Journal.h"
#include "print/engine/ReportPainter.h"
#include "reports/history/HistoryReport.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace risks::bench {

namespace {

// One fixed print context shared by every report run here, so the organisation name and report
// date do not depend on the clock or the database.
const PrintContext context{QStringLiteral("Demo organizācija"), QDate(2024, 3, 15), false};

// Turns the capture of workplace writes off for the run and on again: the
// connection then finds nothing staged when it commits.
class WithoutJournal
{
public:
    // Capture goes off on construction and comes back on at destruction. The not-journaled
    // benchmark therefore leaves the connection journaling for whatever runs after it.
    explicit WithoutJournal(Connection &c) : m_c(c) { set(false); }
    ~WithoutJournal() { set(true); }

private:
    void set(bool on)
    {
        // On SQLite the capture is made of temp triggers. Turning it off drops them, and turning
        // it on reinstalls them through journal::installCapture. On the server, one trigger on
        // Vieta is disabled or enabled inside a transaction.
        if (m_c.engine() == Engine::SQLite) {
            if (on) {
                journal::installCapture(m_c);
                return;
            }
            // Drops the three temp triggers, whose names end in i, u and d.
            for (const char *event : {"i", "u", "d"})
                QSqlQuery(m_c.database()).exec(QStringLiteral("DROP TRIGGER temp.izmainas_Vieta_%1").arg(QLatin1String(event)));
            return;
        }
        m_c.transact([&] {
            m_c.exec(QStringLiteral("ALTER TABLE Vieta %1 TRIGGER izmainas_vieta").arg(on ? QStringLiteral("ENABLE")
                                                                                        : QStringLiteral("DISABLE")));
        });
    }
    Connection &m_c;
};

// Each iteration is one transaction that reads Skaits and writes it back only if it is unchanged.
// skaits starts at 1, so the written values run 2, 3, … 49, 0, 1, … and stay within 0 to 49.
void typicalWrite(benchmark::State &state, TDM &dm, int vietaID)
{
    Connection &c = dm.ADOConnection1;
    int skaits = 1;
    for (auto _ : state) {
        c.transact([&] {
            const QVariantMap read = c.readFields(QStringLiteral("Vieta"), vietaID, {QStringLiteral("Skaits")});
            c.updateIfUnchanged(QStringLiteral("Vieta"), vietaID, read, {{QStringLiteral("Skaits"), ++skaits % 50}});
        });
    }
    // The count is read after the loop, so comparing the two registrations shows whether the
    // writes of this run reached the journal table.
    state.counters["journalRows"] =
        c.scalar(QStringLiteral("SELECT count(*) FROM Izmainas WHERE Tabula = 'Vieta' AND Ieraksts = ?"), {vietaID}).toDouble();
}

DemoBenchmarkRegistrar journaled(
    "History/TypicalWrite/Journaled",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &s) { typicalWrite(state, dm, s.vietaID); },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMicrosecond)->MinTime(2.0); });

DemoBenchmarkRegistrar notJournaled(
    "History/TypicalWrite/NotJournaled",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
        // The guard lives for the whole body, so capture stays off for every iteration and is back
        // on before the next benchmark.
        WithoutJournal off(dm.ADOConnection1);
        typicalWrite(state, dm, s.vietaID);
    },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMicrosecond)->MinTime(2.0); });

DemoBenchmarkRegistrar historyPdf(
    "History/Report/Pdf",
    [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
        // Every iteration overwrites the same file inside the temporary folder. The folder and the
        // file go when the body ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("izmainas.pdf"));
        report::HistoryRequest request;
        request.scopeText = QStringLiteral("Visa organizācija");
        // Resident size is taken before the run and the peak is reset, so that the growth and
        // VmHWM counters reflect this report rather than earlier benchmarks.
        const double before = processMemoryMb("VmRSS:");
        resetPeakMemory();
        int pages = 0;
        for (auto _ : state) {
            report::PdfPageStream stream(path);
            const std::optional<report::ReportDocument> doc =
                report::QRepIzmainas(dm.ADOConnection1, request, report::ReportRun{context, &stream});
            // A missing document or a failed finish ends the benchmark with an error instead of
            // reporting pages.
            if (!doc || !stream.finish(*doc)) {
                state.SkipWithError("no report");
                return;
            }
            pages = doc->pageCount();
        }
        state.counters["pages"] = pages;
        state.counters["rssGrowthMB"] = processMemoryMb("VmRSS:") - before;
        state.counters["peakRssMB"] = processMemoryMb("VmHWM:");
    },
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });

} // namespace

} // namespace risks::bench
