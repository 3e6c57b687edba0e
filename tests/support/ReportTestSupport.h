#pragma once

#include "data/Dati.h"
#include "data/Texts.h"
#include "app/ReportCommand.h"
#include "print/ReportOutput.h"
#include "print/engine/ReportDocument.h"
#include "support/SheetReader.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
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

// The PDF holds every text of present and none of absent. The test is
// skipped when pdftotext is not installed.
void expectPdfTexts(const QString &pdfPath, const QStringList &present, const QStringList &absent = {});

// Compares a report's dump with its reference file and, when they differ,
// writes the dump beside the test as NAME.actual.txt for a diff. With
// RISKS_UPDATE_REFERENCES=1 and update allowed (one engine), the reference
// is rewritten instead.
void expectReference(const QString &dump, const QString &file, bool updateAllowed);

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
    QList<report::ReportDocument> documents() const
    {
        QList<report::ReportDocument> out;
        for (const Delivered &d : delivered)
            out << d.doc;
        return out;
    }
    QList<ReportDestination> destinations() const
    {
        QList<ReportDestination> out;
        for (const Delivered &d : delivered)
            out << d.destination;
        return out;
    }

private:
    ReportOutput *m_previous;
};

// Makes the test database's folder the program folder of the command line:
// its Risks.ini names the database (SQLite; a server database is not
// reached from there) and the organisation.
void useAsProgramFolder(const TestDatabase &database, const QString &organisation);

// A selection window made on the fixture's database, on SQLite only: its
// reads are the readers', tested on both engines. The interface goes back to
// Latvian after each test.
template <typename Fixture, typename Window>
class SelectionWindowTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        if (this->GetParam() != Engine::SQLite)
            GTEST_SKIP() << "the window's SQL is the reader's, tested on both engines";
        window = std::make_unique<Window>(*this->dm);
    }
    void TearDown() override
    {
        window.reset();
        setInterfaceLanguage(0);
        Fixture::TearDown();
    }

    std::unique_ptr<Window> window;
};

// The command line's --report on the fixture's database, whose folder is the
// program folder of "SIA Pārbaude".
template <typename Fixture>
class ReportCommandTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        useAsProgramFolder(*this->database, QStringLiteral("SIA Pārbaude"));
        pdf = this->database->folder() + QStringLiteral("/out.pdf");
        xlsx = this->database->folder() + QStringLiteral("/out.xlsx");
    }
    // Runs a report; options naming no file of their own write pdf (and,
    // with workbook, xlsx beside it), both removed before. The command had a
    // data module of its own: the test's is the program's again afterwards.
    int run(ReportCommandOptions options)
    {
        QFile::remove(pdf);
        QFile::remove(xlsx);
        if (options.pdf.isEmpty() && options.xlsx.isEmpty()) {
            options.pdf = pdf;
            if (workbook)
                options.xlsx = xlsx;
        }
        const int rc = runReportCommand(options);
        DM = this->dm.get();
        return rc;
    }

    // Runs the report and checks what it wrote: with status 0 the PDF with
    // every text of present and none of absent and, with workbook, the
    // workbook, the organisation atop its first sheet and rows under its
    // headings; with another status neither file.
    void expectRun(const ReportCommandOptions &options, int status, const QStringList &present,
                   const QStringList &absent = {})
    {
        ASSERT_EQ(run(options), status);
        EXPECT_EQ(QFile::exists(pdf), status == 0);
        if (workbook) {
            EXPECT_EQ(QFile::exists(xlsx), status == 0);
        }
        if (status != 0)
            return;
        if (workbook) {
            const auto book = readWorkbook(xlsx);
            ASSERT_TRUE(book.has_value());
            EXPECT_EQ(book->first().at(0, 0).text, QStringLiteral("SIA Pārbaude"));
            EXPECT_GT(book->first().rows.size(), 5) << "rows under the headings";
        }
        expectPdfTexts(pdf, present, absent);
    }

    QString pdf, xlsx;
    bool workbook = false;
};

} // namespace risks::test
