#pragma once

#include "reports/engine/ReportDocument.h"

#include <QStringList>
#include <optional>

namespace risks::test {

// Where one text was placed.
struct Placed
{
    int page = -1; // 0-based
    QString band;
    QRectF rect;
};

// The first item whose text is exactly text; nothing when there is none.
std::optional<Placed> find(const report::ReportDocument &doc, const QString &text);

// The texts of the document line by line (items of one page with the same
// top), left to right; only items of band when it is given, only of page
// (0-based) when it is not -1.
QList<QStringList> lines(const report::ReportDocument &doc, const QString &band = {}, int page = -1);

// The texts of one page (0-based) in reading order.
QStringList pageTexts(const report::ReportDocument &doc, int page);

// The text pdftotext reads from a PDF file (layout kept), or nothing when
// poppler's pdftotext is not installed.
std::optional<QString> pdfText(const QString &pdfPath);

} // namespace risks::test

namespace risks::test {

// Compares a report's dump with its reference file and, when they differ,
// writes the dump beside the test as NAME.actual.txt for a diff. With
// RISKS_UPDATE_REFERENCES=1 and update allowed (one engine), the reference
// is rewritten instead.
void expectReference(const QString &dump, const QString &file, bool updateAllowed);

} // namespace risks::test

#include "reports/ReportOutput.h"

namespace risks::test {

// Takes the place of the preview and the printer while it lives: every
// report a window hands over is laid out and kept with where it was to go.
class CapturedOutput : public ReportOutput
{
public:
    CapturedOutput() : m_previous(setReportOutput(this)) {}
    ~CapturedOutput() override { setReportOutput(m_previous); }

    struct Delivered
    {
        report::ReportDocument doc;
        ReportDestination destination;
        report::SheetBuild sheet; // the workbook form handed with it, if any (checked, not run: it may
                                  // refer to the window's locals)
    };
    ReportOutcome deliver(const ReportBuild &build, const PrintContext &context,
                          ReportDestination destination, const report::SheetBuild &sheet = {}) override
    {
        std::optional<report::ReportDocument> doc = build(report::ReportRun{context});
        if (!doc)
            return ReportOutcome::Empty;
        delivered.append({std::move(*doc), destination, sheet});
        return ReportOutcome::Done;
    }

    QList<Delivered> delivered;

private:
    ReportOutput *m_previous;
};

} // namespace risks::test

namespace risks::test {

class TestDatabase;

// Makes the test database's folder the program folder of the command line:
// its Risks.ini names the database (SQLite; a server database is not
// reached from there) and the organisation.
void useAsProgramFolder(const TestDatabase &database, const QString &organisation);

} // namespace risks::test
