// Reports as workbooks: the workplace risk assessment's sheets from its
// reader, the preview's "Saglabāt kā Excel", and --xlsx on the command line.

#include "DrVietaFixture.h"
#include "ReportTestSupport.h"

#include "app/Application.h"
#include "app/User.h"
#include "reports/ReportCommand.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "reports/drvieta/DrVietaLayouts.h"
#include "reports/drvieta/DrVietaSheet.h"
#include "reports/sheet/XlsxWorkbook.h"
#include "support/ScriptedUser.h"
#include "support/SheetReader.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace risks::test {
namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

using Type = SheetCell::Type;

class SheetExportTest : public DrVietaTest
{
protected:
    std::optional<QList<ReadSheet>> write(const report::DrVietaRequest &request, bool *empty = nullptr)
    {
        const QString path = out.filePath(s("vieta.xlsx"));
        QFile::remove(path);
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
    ASSERT_EQ(book->size(), 3);
    const ReadSheet &places = book->at(0), &risks = book->at(1), &workers = book->at(2);
    EXPECT_EQ(places.name, s("Darba vietas"));
    EXPECT_EQ(risks.name, s("Riski"));
    EXPECT_EQ(workers.name, s("Darbinieki"));

    // The heading of every sheet: organisation, printout date, title.
    for (const ReadSheet &sheet : *book) {
        SCOPED_TRACE(sheet.name.toStdString());
        EXPECT_EQ(sheet.at(0, 0).text, s("SIA \"Drošības serviss\""));
        EXPECT_EQ(sheet.at(1, 0).type, Type::Date);
        EXPECT_EQ(sheet.at(1, 0).date(), QDate(2024, 3, 15));
        EXPECT_EQ(sheet.at(2, 0).text, report::drVietaTitle(false));
    }

    EXPECT_EQ(places.texts(4), (QStringList{s("Struktūrvienība"), s("Darba vide"), s("Darba vieta"), s("Riski"),
                                            s("Darbinieki"), s("Apraksts"), s("Kolektīvie aizsardzības pasākumi"),
                                            s("Nenovērtētie riski")}));
    EXPECT_EQ(places.rows.size(), 5 + 4) << "four workplaces";
    EXPECT_EQ(places.texts(5).mid(0, 5),
              (QStringList{s("Administrācija"), s("Birojs"), s("Grāmatvedis"), s("0"), s("0")}));
    EXPECT_EQ(places.at(5, 3).type, Type::Number);

    EXPECT_EQ(risks.texts(4), (QStringList{s("Struktūrvienība"), s("Darba vide"), s("Darba vieta"), s("Riska faktors"),
                                           s("Risks"), s("Novērtējums"), s("Izraisīšanas cēlonis"), s("Kaitīgumi"),
                                           s("Riska samazināšanas pasākumi"), s("IA līdzekļu grupas")}));
    EXPECT_EQ(risks.rows.size(), 5 + 4) << "four workplace risks";
    // The welder's noise: harms, measures and groups one per line in the cell.
    bool noise = false;
    for (int r = 5; r < risks.rows.size(); ++r)
        if (risks.at(r, 2).text == s("Metinātājs") && risks.at(r, 4).text == s("Troksnis")) {
            noise = true;
            EXPECT_EQ(risks.at(r, 5).text, s("V"));
            EXPECT_EQ(risks.at(r, 6).text, s("Kompresors un metināšanas iekārtas"));
            EXPECT_EQ(risks.at(r, 7).text.split(QLatin1Char('\n')).size(), 2);
            EXPECT_EQ(risks.at(r, 9).text, s("A1 Dzirdes aizsardzība"));
        }
    EXPECT_TRUE(noise);

    EXPECT_EQ(workers.texts(4), (QStringList{s("Struktūrvienība"), s("Darba vide"), s("Darba vieta"), s("Darbinieks"),
                                             s("Instrukcijas"), s("Darba instrumenti")}));
    EXPECT_EQ(workers.rows.size(), 5 + 3) << "three placements";
}

TEST_P(SheetExportTest, SummedFormCountsPerWorkplaceAndHasNoWorkerSheetEnglishHeadings)
{
    report::DrVietaRequest request = fullRequest(report::DrVietaForm::PortraitSummed, true);
    request.scope = report::DrVietaScope::Workplace;
    request.strVienID = k.production;
    request.videID = k.cehs;
    request.vietaID = k.metinatajs;
    const auto book = write(request);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->size(), 2);
    const ReadSheet &places = book->at(0);
    EXPECT_EQ(places.name, s("Working places"));
    EXPECT_EQ(places.at(4, 0).text, s("Department"));
    ASSERT_EQ(places.rows.size(), 6);
    EXPECT_EQ(places.at(5, 2).text, s("Metinātājs"));
    EXPECT_EQ(places.at(5, 3).number, 2) << "two risks";
    const QStringList headings = places.texts(4);
    EXPECT_FALSE(headings.contains(s("Employees"))) << "the summed form reads no workers";
    const qsizetype instructions = headings.indexOf(s("Instructions"));
    ASSERT_GE(instructions, 0);
    EXPECT_EQ(places.at(5, int(instructions)).text, s("Darbs augstumā (1)\nI-01 Ugunsdrošība (2)"));
}

TEST_P(SheetExportTest, EmptySelectionWritesNothing)
{
    report::DrVietaRequest request = fullRequest(report::DrVietaForm::Table);
    request.scope = report::DrVietaScope::Unit;
    request.strVienID = k.emptyUnit;
    bool empty = false;
    const QString path = out.filePath(s("tukss.xlsx"));
    EXPECT_EQ(report::writeXlsx([&](report::SheetSink &sink) { return report::drVietaSheet(db(), request, sink); },
                                request.context, path, &empty),
              QString());
    EXPECT_TRUE(empty);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(SheetExportTest, PreviewSavesTheReportsSheet)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "the preview does not depend on the engine";
    ScriptedUser user;
    const report::DrVietaRequest request = fullRequest(report::DrVietaForm::Table);
    const QString path = out.filePath(s("no priekšskatījuma"));
    bool enabled = false;
    user.onModal(s("fmPreview"), [&](QDialog *preview) {
        auto *save = preview->findChild<QAction *>(s("tbSaveXlsx"));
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
    const auto book = readWorkbook(path + s(".xlsx"));
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->size(), 3);
    user.expectAllUsed();

    // Without a sheet the command is there but disabled.
    user.onModal(s("fmPreview"), [&](QDialog *preview) {
        enabled = preview->findChild<QAction *>(s("tbSaveXlsx"))->isEnabled();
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
        ReportCommandTest::SetUp();
        if (!IsSkipped() && GetParam() != Engine::SQLite)
            GTEST_SKIP() << "the command line reads the embedded database of its folder";
    }
};

TEST_P(SheetCommandTest, WritesListAndWindowReportsAsWorkbooks)
{
    ReportCommandOptions list{s("QRrepPersonals")};
    list.date = s("01.02.2024");
    list.xlsx = out.filePath(s("personals.xlsx"));
    list.pdf = out.filePath(s("personals.pdf"));
    ASSERT_EQ(run(list), 0);
    EXPECT_TRUE(QFile::exists(list.pdf));
    auto book = readWorkbook(list.xlsx);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->first().at(0, 0).text, s("SIA Pārbaude"));
    EXPECT_EQ(book->first().at(1, 0).date(), QDate(2024, 2, 1));
    EXPECT_EQ(book->first().rows.size(), 5 + 3);

    ReportCommandOptions window{s("QRepDrVietaNew"), {}, s("Ražošana")};
    window.xlsx = out.filePath(s("vieta.xlsx"));
    ASSERT_EQ(run(window), 0);
    book = readWorkbook(window.xlsx);
    ASSERT_TRUE(book.has_value());
    ASSERT_GE(book->size(), 2);
    EXPECT_EQ(book->at(0).rows.size(), 5 + 2) << "the workplaces of Metāla cehs, the node the tree selects";
    EXPECT_FALSE(QFile::exists(out.filePath(s("nav.pdf"))));

    // The other reports of the workplaces' scope windows, from the same folder.
    for (const char *name : {"QRepDrPasakums2", "QRepDrVietuSaraksts"}) {
        ReportCommandOptions scoped{s(name), {}, {}, {}, {}, {s("rbAll=1")}};
        scoped.xlsx = out.filePath(s(name) + s(".xlsx"));
        ASSERT_EQ(run(scoped), 0) << name;
        book = readWorkbook(scoped.xlsx);
        ASSERT_TRUE(book.has_value());
        EXPECT_GT(book->first().rows.size(), 5) << name;
    }

    // The empty unit: "Dati nav atrasti!" and no file.
    window.unit = s("Ēdnīca");
    window.xlsx = out.filePath(s("tukss.xlsx"));
    EXPECT_EQ(run(window), 1);
    EXPECT_FALSE(QFile::exists(window.xlsx));

    // One file for both is refused.
    ReportCommandOptions same{s("QRrepAmats"), out.filePath(s("x.xlsx"))};
    same.xlsx = same.pdf;
    EXPECT_EQ(run(same), 2);
    // A folder that does not exist: an error and nothing written.
    ReportCommandOptions missing{s("QRrepAmats")};
    missing.xlsx = out.filePath(s("nav/tada/mape.xlsx"));
    EXPECT_EQ(run(missing), 1);
}

RISKS_INSTANTIATE_ENGINE_TESTS(SheetExportTest);
RISKS_INSTANTIATE_ENGINE_TESTS(SheetCommandTest);

} // namespace
} // namespace risks::test
