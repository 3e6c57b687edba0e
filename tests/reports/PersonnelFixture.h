#pragma once

// A small organisation for the reports on employees: two units created in the
// order production, office; employees placed at several workplaces of one or
// two environments, at none, without surname, code, position or sizes;
// instructions given at several placements, one without a code.

#include "reports/PrintContext.h"
#include "reports/ReportOutput.h"
#include "support/TestDatabase.h"

namespace risks::test {

struct PersonnelKeys
{
    int production = 0, office = 0, emptyUnit = 0;
    int cehs = 0, noliktava = 0, birojs = 0;
    int metinatajs = 0, virpotajs = 0, kravejs = 0, gramatvedis = 0;
    // Production: Ozols (three workplaces), Bērziņa (sizes 0), Pēteris (first
    // name and position only), Āboliņš (no workplace), Zariņš.
    int ozols = 0, berzina = 0, peteris = 0, abolins = 0, zarins = 0;
    // Office: Kalniņa (no instructions), Liepa (no workplace).
    int kalnina = 0, liepa = 0;
};

// Stands in for preview and printer while installed: lays every report out
// and keeps it, with where it was meant to go.
class CapturedReports : public ReportOutput
{
public:
    CapturedReports() : m_previous(setReportOutput(this)) {}
    ~CapturedReports() override { setReportOutput(m_previous); }

    ReportOutcome deliver(const ReportBuild &build, const PrintContext &context,
                          ReportDestination destination, const report::SheetBuild & = {}) override
    {
        std::optional<report::ReportDocument> doc = build(report::ReportRun{context});
        if (!doc)
            return ReportOutcome::Empty;
        documents.append(std::move(*doc));
        destinations.append(destination);
        return ReportOutcome::Done;
    }

    QList<report::ReportDocument> documents;
    QList<ReportDestination> destinations;

private:
    ReportOutput *m_previous;
};

class PersonnelReportsTest : public EngineTest
{
protected:
    void SetUp() override;

    static PrintContext context(bool english = false);

    PersonnelKeys k;
};

} // namespace risks::test
