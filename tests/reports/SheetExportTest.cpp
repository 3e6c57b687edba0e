// Reports as workbooks: the workplace risk assessment's sheets from its
// reader, the preview's "Saglabāt kā Excel", and --xlsx on the command line.

#include "DrVietaFixture.h"
#include "support/ReportTestSupport.h"

#include "app/Application.h"
#include "shell/User.h"
#include "app/ReportCommand.h"
#include "print/ReportOutput.h"
#include "print/ReportPreview.h"
#include "reports/drvieta/DrVietaLayouts.h"
#include "reports/drvieta/DrVietaSheet.h"
#include "print/sheet/XlsxWorkbook.h"
#include "support/ScriptedUser.h"
#include "support/SheetReader.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

using Type = SheetCell::Type;

// Adds a temporary output folder to the workplace assessment fixture. write runs the assessment's
// sheet into vieta.xlsx there and reads the workbook back.
class SheetExportTest : public DrVietaTest
{
protected:
    std::optional<QList<ReadSheet>> write(const report::DrVietaRequest &request, bool *empty = nullptr)
    {
        const QString path = out.filePath(u"vieta.xlsx"_s);
        // Removing the file first keeps a workbook from an earlier call from being read back when
        // this call writes none.
        QFile::remove(path);
        // writeXlsx returns a problem text, empty on success. The lambda forwards the sink to
        // drVietaSheet with the fixture database, and empty is passed through so callers can learn
        // that nothing was written.
        const QString problem = report::writeXlsx(
            [&](report::SheetSink &sink) { return report::drVietaSheet(db(), request, sink); }, request.context,
            path, empty);
        EXPECT_EQ(problem, QString());
        return readWorkbook(path);
    }

    QTemporaryDir out;
};

TEST_P(SheetExportTest, WorkplaceAssessmentHasASheetPerLevel)
{
    const auto book = write(fullRequest(report::DrVietaForm::Table));
    ASSERT_TRUE(book.has_value());
    // There are three sheets, in the order workplaces, risks, workers.
    ASSERT_EQ(book->size(), 3);
    const ReadSheet &places = book->at(0), &risks = book->at(1), &workers = book->at(2);
    EXPECT_EQ(places.name, u"Darba vietas"_s);
    EXPECT_EQ(risks.name, u"Riski"_s);
    EXPECT_EQ(workers.name, u"Darbinieki"_s);

    // The heading of every sheet: organisation, printout date, title.
    for (const ReadSheet &sheet : *book) {
        SCOPED_TRACE(sheet.name.toStdString());
        // Rows 0 to 2 of column 0 hold the heading. The date must be a real Date cell, not text,
        // and row 4 holds the column headings, so data begins at row 5.
        EXPECT_EQ(sheet.at(0, 0).text, u"SIA \"Drošības serviss\""_s);
        EXPECT_EQ(sheet.at(1, 0).type, Type::Date);
        EXPECT_EQ(sheet.at(1, 0).date(), QDate(2024, 3, 15));
        EXPECT_EQ(sheet.at(2, 0).text, report::drVietaTitle(false));
    }

    EXPECT_EQ(places.texts(4), (QStringList{u"Struktūrvienība"_s, u"Darba vide"_s, u"Darba vieta"_s, u"Riski"_s,
                                            u"Darbinieki"_s, u"Apraksts"_s, u"Kolektīvie aizsardzības pasākumi"_s,
                                            u"Nenovērtētie riski"_s}));
    // 5 heading rows plus one row per workplace gives 9.
    EXPECT_EQ(places.rows.size(), 5 + 4) << "four workplaces";
    // The first data row is Birojs/Grāmatvedis, with 0 risks and 0 employees in columns 3 and 4.
    EXPECT_EQ(places.texts(5).mid(0, 5),
              (QStringList{u"Administrācija"_s, u"Birojs"_s, u"Grāmatvedis"_s, u"0"_s, u"0"_s}));
    // The risk count is stored as a number even though texts shows it as "0".
    EXPECT_EQ(places.at(5, 3).type, Type::Number);

    EXPECT_EQ(risks.texts(4), (QStringList{u"Struktūrvienība"_s, u"Darba vide"_s, u"Darba vieta"_s, u"Riska faktors"_s,
                                           u"Risks"_s, u"Novērtējums"_s, u"Izraisīšanas cēlonis"_s, u"Kaitīgumi"_s,
                                           u"Riska samazināšanas pasākumi"_s, u"IA līdzekļu grupas"_s}));
    EXPECT_EQ(risks.rows.size(), 5 + 4) << "four workplace risks";
    // The welder's noise: harms, measures and groups one per line in the cell.
    bool noise = false;
    // The risk rows' order is not fixed, so the welder's noise is searched for, and the noise flag
    // proves it was found at all.
    for (int r = 5; r < risks.rows.size(); ++r)
        if (risks.at(r, 2).text == u"Metinātājs"_s && risks.at(r, 4).text == u"Troksnis"_s) {
            noise = true;
            EXPECT_EQ(risks.at(r, 5).text, u"V"_s);
            EXPECT_EQ(risks.at(r, 6).text, u"Kompresors un metināšanas iekārtas"_s);
            // The Kaitīgumi cell holds its two entries on separate lines.
            EXPECT_EQ(risks.at(r, 7).text.split(QLatin1Char('\n')).size(), 2);
            EXPECT_EQ(risks.at(r, 9).text, u"A1 Dzirdes aizsardzība"_s);
        }
    EXPECT_TRUE(noise);

    EXPECT_EQ(workers.texts(4), (QStringList{u"Struktūrvienība"_s, u"Darba vide"_s, u"Darba vieta"_s, u"Darbinieks"_s,
                                             u"Instrukcijas"_s, u"Darba instrumenti"_s}));
    // The worker sheet has one row per placement: 5 + 3.
    EXPECT_EQ(workers.rows.size(), 5 + 3) << "three placements";
}

TEST_P(SheetExportTest, SummedFormCountsPerWorkplaceAndHasNoWorkerSheetEnglishHeadings)
{
    // The true argument goes with the English sheet names and headings checked below.
    report::DrVietaRequest request = fullRequest(report::DrVietaForm::PortraitSummed, true);
    // Narrowing to one workplace leaves one data row, so the sheet has 5 + 1 = 6 rows.
    request.scope = report::DrVietaScope::Workplace;
    request.strVienID = k.production;
    request.videID = k.cehs;
    request.vietaID = k.metinatajs;
    const auto book = write(request);
    ASSERT_TRUE(book.has_value());
    // Only two sheets, because the summed form writes no worker sheet.
    ASSERT_EQ(book->size(), 2);
    const ReadSheet &places = book->at(0);
    EXPECT_EQ(places.name, u"Working places"_s);
    EXPECT_EQ(places.at(4, 0).text, u"Department"_s);
    ASSERT_EQ(places.rows.size(), 6);
    EXPECT_EQ(places.at(5, 2).text, u"Metinātājs"_s);
    EXPECT_EQ(places.at(5, 3).number, 2) << "two risks";
    const QStringList headings = places.texts(4);
    EXPECT_FALSE(headings.contains(u"Employees"_s)) << "the summed form reads no workers";
    // The instructions column is found by its heading because its index is not fixed. Its cell
    // lists one instruction per line with a count in parentheses.
    const qsizetype instructions = headings.indexOf(u"Instructions"_s);
    ASSERT_GE(instructions, 0);
    EXPECT_EQ(places.at(5, int(instructions)).text, u"Darbs augstumā (1)\nI-01 Ugunsdrošība (2)"_s);
}

TEST_P(SheetExportTest, EmptySelectionWritesNothing)
{
    report::DrVietaRequest request = fullRequest(report::DrVietaForm::Table);
    request.scope = report::DrVietaScope::Unit;
    // With the empty unit, writeXlsx reports no problem, sets empty and creates no file.
    request.strVienID = k.emptyUnit;
    bool empty = false;
    const QString path = out.filePath(u"tukss.xlsx"_s);
    EXPECT_EQ(report::writeXlsx([&](report::SheetSink &sink) { return report::drVietaSheet(db(), request, sink); },
                                request.context, path, &empty),
              QString());
    EXPECT_TRUE(empty);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(SheetExportTest, PreviewSavesTheReportsSheet)
{
    // Only the SQLite run goes on; the other engines skip.
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "the preview does not depend on the engine";
    ScriptedUser user;
    const report::DrVietaRequest request = fullRequest(report::DrVietaForm::Table);
    const QString path = out.filePath(u"no priekšskatījuma"_s);
    bool enabled = false;
    // The scripted preview records whether the action is enabled. It queues the file name before
    // triggering save, because the save asks for it while it runs, and then rejects to close the
    // preview.
    user.onModal(u"fmPreview"_s, [&](QDialog *preview) {
        auto *save = preview->findChild<QAction *>(u"tbSaveXlsx"_s);
        enabled = save && save->isEnabled();
        user.chooseFile(path);
        if (save)
            save->trigger();
        return int(QDialog::Rejected);
    });
    WindowReportOutput output;
    const ReportOutcome outcome = output.deliver(
        [&](const report::ReportRun &run) { return report::buildDrVieta(db(), request, run); }, request.context,
        ReportDestination::Preview,
        [&](report::SheetSink &sink) { return report::drVietaSheet(db(), request, sink); });
    EXPECT_EQ(outcome, ReportOutcome::Done);
    EXPECT_TRUE(enabled);
    // The chosen name has no suffix, and the saved workbook appears with .xlsx appended.
    const auto book = readWorkbook(path + u".xlsx"_s);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->size(), 3);
    // Checks that the first handler was used before the second one is registered.
    user.expectAllUsed();

    // Without a sheet the command is there but disabled.
    user.onModal(u"fmPreview"_s, [&](QDialog *preview) {
        enabled = preview->findChild<QAction *>(u"tbSaveXlsx"_s)->isEnabled();
        return int(QDialog::Rejected);
    });
    output.deliver([&](const report::ReportRun &run) { return report::buildDrVieta(db(), request, run); },
                   request.context, ReportDestination::Preview);
    EXPECT_FALSE(enabled);
}

// --xlsx beside --pdf: list reports for the whole database, window reports
// through their selection window offscreen.
class SheetCommandTest : public ReportCommandTest<SheetExportTest>
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and engines other than SQLite are skipped unless the base
        // already skipped.
        ReportCommandTest::SetUp();
        if (!IsSkipped() && GetParam() != Engine::SQLite)
            GTEST_SKIP() << "the command line reads the embedded database of its folder";
    }
};

TEST_P(SheetCommandTest, WritesListAndWindowReportsAsWorkbooks)
{
    // A list report written as both PDF and workbook; the given date comes back as the date cell
    // in row 1.
    ReportCommandOptions list{u"QRrepPersonals"_s};
    list.date = u"01.02.2024"_s;
    list.xlsx = out.filePath(u"personals.xlsx"_s);
    list.pdf = out.filePath(u"personals.pdf"_s);
    ASSERT_EQ(run(list), 0);
    EXPECT_TRUE(QFile::exists(list.pdf));
    auto book = readWorkbook(list.xlsx);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->first().at(0, 0).text, u"SIA Pārbaude"_s);
    EXPECT_EQ(book->first().at(1, 0).date(), QDate(2024, 2, 1));
    EXPECT_EQ(book->first().rows.size(), 5 + 3);

    // The window report is run for unit Ražošana with only a workbook asked for; the nav.pdf check
    // confirms no PDF is written alongside it.
    ReportCommandOptions window{u"QRepDrVietaNew"_s, {}, u"Ražošana"_s};
    window.xlsx = out.filePath(u"vieta.xlsx"_s);
    ASSERT_EQ(run(window), 0);
    book = readWorkbook(window.xlsx);
    ASSERT_TRUE(book.has_value());
    ASSERT_GE(book->size(), 2);
    EXPECT_EQ(book->at(0).rows.size(), 5 + 2) << "the workplaces of Metāla cehs, the node the tree selects";
    EXPECT_FALSE(QFile::exists(out.filePath(u"nav.pdf"_s)));

    // The other reports of the workplaces' scope windows, from the same folder.
    for (const char *name : {"QRepDrPasakums2", "QRepDrVietuSaraksts"}) {
        // Each scoped report gets rbAll=1 in its last option field and must yield data rows past
        // the 5 heading rows.
        ReportCommandOptions scoped{QString::fromUtf8(name), {}, {}, {}, {}, {u"rbAll=1"_s}};
        scoped.xlsx = out.filePath(QString::fromUtf8(name) + u".xlsx"_s);
        ASSERT_EQ(run(scoped), 0) << name;
        book = readWorkbook(scoped.xlsx);
        ASSERT_TRUE(book.has_value());
        EXPECT_GT(book->first().rows.size(), 5) << name;
    }

    // The empty unit: "Dati nav atrasti!" and no file.
    window.unit = u"Ēdnīca"_s;
    window.xlsx = out.filePath(u"tukss.xlsx"_s);
    // The exit code is 1 for a unit with no data; below, 2 for the same path used for both outputs
    // and 1 for a folder that does not exist.
    EXPECT_EQ(run(window), 1);
    EXPECT_FALSE(QFile::exists(window.xlsx));

    // One file for both is refused.
    ReportCommandOptions same{u"QRrepAmats"_s, out.filePath(u"x.xlsx"_s)};
    // same.pdf was set by the second constructor argument, so the workbook path now equals it.
    same.xlsx = same.pdf;
    EXPECT_EQ(run(same), 2);
    // A folder that does not exist: an error and nothing written.
    ReportCommandOptions missing{u"QRrepAmats"_s};
    missing.xlsx = out.filePath(u"nav/tada/mape.xlsx"_s);
    EXPECT_EQ(run(missing), 1);
}

// Both fixtures are instantiated once per database engine through the macro.
RISKS_INSTANTIATE_ENGINE_TESTS(SheetExportTest);
RISKS_INSTANTIATE_ENGINE_TESTS(SheetCommandTest);

} // namespace
} // namespace risks::test
