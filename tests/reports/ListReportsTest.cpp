#include "ReportTestSupport.h"

#include "reports/ReportCatalog.h"
#include "reports/engine/ReportPainter.h"
#include "reports/lists/ListReports.h"
#include "reports/sheet/XlsxWorkbook.h"
#include "support/SheetReader.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace risks::test {

namespace {

using report::ReportDocument;

// A small catalogue of every kind, with names whose Latvian order differs
// from byte order and the awkward rows each list has to cope with.
class ListReportsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fill();
    }

    QVariant date(int y, int m, int d) { return QDate(y, m, d); }

    void fill()
    {
        const auto s = [](const char *text) { return QString::fromUtf8(text); };

        // Factors, risks, measures.
        const int chem = add(s("Faktors"), {{s("Faktors"), s("Ķīmiskie faktori")}});
        const int mech = add(s("Faktors"), {{s("Faktors"), s("Mehāniskie faktori")}});
        const int phys = add(s("Faktors"), {{s("Faktors"), s("Fizikālie faktori")}});
        add(s("Faktors"), {{s("Faktors"), s("Bioloģiskie faktori")}}); // no risks
        const int dust = add(s("Risks"), {{s("FaktorsID"), chem}, {s("Risks"), s("Putekļi")},
                                          {s("Celonis"), s("Slīpēšana un griešana bez nosūkšanas, kā arī telpu "
                                                           "uzkopšana ar slotu, kas paceļ nosēdušos putekļus gaisā")},
                                          {s("Novertejums"), s("Koncentrācija darba zonas gaisā")}});
        add(s("Risks"), {{s("FaktorsID"), chem}, {s("Risks"), s("Ķīmiskās vielas")},
                         {s("Celonis"), s("Tīrīšanas līdzekļi")}, {s("Novertejums"), s("Drošības datu lapa")}});
        const int noise = add(s("Risks"), {{s("FaktorsID"), phys}, {s("Risks"), s("Troksnis")},
                                           {s("Celonis"), s("Kompresors")}, {s("Novertejums"), s("Virs 80 dB(A)")}});
        add(s("Risks"), {{s("FaktorsID"), mech}, {s("Risks"), s("Kritiens")}, {s("Celonis"), s("Slidena grīda")},
                         {s("Novertejums"), s("Negadījumu skaits")}});
        add(s("Risks"), {{s("FaktorsID"), 999}, {s("Risks"), s("Bez faktora")}}); // its factor is gone
        add(s("RisksPasak"), {{s("RisksID"), dust}, {s("Pasak"), s("Vietējā nosūce")}});
        add(s("RisksPasak"), {{s("RisksID"), dust}, {s("Pasak"), s("Respiratori")}});
        add(s("RisksPasak"), {{s("RisksID"), noise}, {s("Pasak"), s("Austiņas")}});

        // Harmful factors, instructions, equipment groups.
        add(s("Kaitigums"), {{s("Kaitigums"), s("Troksnis")}, {s("Pielikums"), 1}, {s("ParbPeriods"), 3}});
        add(s("Kaitigums"), {{s("Kaitigums"), s("Ārējā vide")}, {s("Pielikums"), 2}, {s("ParbPeriods"), 1}});
        add(s("Kaitigums"), {{s("Kaitigums"), s("Zāģu skaidas")}, {s("Pielikums"), 1}});
        add(s("Instrukcija"), {{s("InstrKods"), s("I-02")}, {s("Instrukcija"), s("Darbs augstumā")}});
        add(s("Instrukcija"), {{s("InstrKods"), s("I-01")}, {s("Instrukcija"), s("Ugunsdrošība")}});
        const int eyes = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("B1")}, {s("IALidzGrupa"), s("Acu aizsardzība")}});
        const int head = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("A1")}, {s("IALidzGrupa"), s("Galvas aizsardzība")}});
        const int ears = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("A1")}, {s("IALidzGrupa"), s("Dzirdes aizsardzība")}});

        // Units, positions, personnel: unit keys in another order than names.
        const int production = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
        const int office = add(s("StrVien"), {{s("StrVien"), s("Administrācija")}});
        add(s("StrVien"), {{s("StrVien"), s("Ēdnīca")}});
        const int welder = add(s("Amats"), {{s("AmatsKods"), s("7212")}, {s("Amats"), s("Metinātājs")}});
        const int director = add(s("Amats"), {{s("AmatsKods"), s("")}, {s("Amats"), s("Direktors")}});
        add(s("Amats"), {{s("AmatsKods"), s("  ")}, {s("Amats"), s("Grāmatvedis")}});
        const auto person = [&](int unit, QVariant position, const char *number, const char *surname,
                                const char *name, QVariant shoes, QVariant clothes, QVariant engaged) {
            add(s("Personals"), {{s("StrVienID"), unit}, {s("AmatsID"), position}, {s("Numurs"), s(number)},
                                 {s("Uzvards"), s(surname)}, {s("Vards"), s(name)}, {s("Apavi"), shoes},
                                 {s("Apgerbs"), clothes}, {s("PienDat"), engaged}});
        };
        person(production, welder, "003", "Šmits", "Pēteris", 44, 54, date(2021, 2, 1));
        person(production, welder, "001", "Ozols", "Jānis", 42.5, 52, date(2019, 5, 1));
        person(production, QVariant(), "002", "Ābele", "Anna", 38, 0, QVariant());
        person(production, director, "004", "Zariņš", "Ēriks", 0, 48, date(2020, 1, 15));
        person(office, director, "010", "Vanaga-Kalniņa-Ozoliņa", "Anna Marija Kristīne", 37, 44, date(2015, 9, 1));

        // Tool groups and tools, one tool in a group that is gone.
        const int hand = add(s("InstrumentsGrupa"), {{s("InstrumentsGrupa"), s("Rokas instrumenti")}});
        const int power = add(s("InstrumentsGrupa"), {{s("InstrumentsGrupa"), s("Elektroinstrumenti")}});
        add(s("Instruments"), {{s("InstrumentsGrupaID"), hand}, {s("Instruments"), s("Zāģis")}});
        add(s("Instruments"), {{s("InstrumentsGrupaID"), hand}, {s("Instruments"), s("Āmurs")}});
        add(s("Instruments"), {{s("InstrumentsGrupaID"), power}, {s("Instruments"), s("Urbjmašīna")}});
        add(s("Instruments"), {{s("InstrumentsGrupaID"), 999}, {s("Instruments"), s("Vecais instruments")}});

        // Protective equipment in stock and issued.
        const int earmuffs = add(s("IALidz"), {{s("IALidzGrupaID"), ears}, {s("IALidz"), s("Austiņas")},
                                               {s("IegDat"), date(2023, 1, 10)}, {s("Skaits"), 10},
                                               {s("Likvidets"), 2}, {s("Periods"), 12},
                                               {s("IALidzApraksts"), s("  Aktīvās austiņas ar radio  ")}});
        add(s("IALidz"), {{s("IALidzGrupaID"), ears}, {s("IALidz"), s("Ausu aizbāžņi")}, {s("Skaits"), 100},
                          {s("Likvidets"), 0}, {s("Periods"), 0}, {s("Derigums"), date(2025, 12, 31)},
                          {s("IALidzApraksts"), s("   ")}});
        add(s("IALidz"), {{s("IALidzGrupaID"), head}, {s("IALidz"), s("Ķivere")}, {s("IegDat"), date(2022, 6, 1)},
                          {s("Skaits"), 5}, {s("Likvidets"), 0}, {s("Periods"), 0}, {s("Augums"), s("XL")},
                          {s("Izmers"), 58}});
        add(s("IALidz"), {{s("IALidzGrupaID"), eyes}, {s("IALidz"), s("Brilles")}, {s("IegDat"), date(2022, 6, 1)},
                          {s("Skaits"), 7}, {s("Likvidets"), 1}, {s("Periods"), 0}, {s("Izmers"), 12}});
        add(s("IALidz"), {{s("IALidzGrupaID"), 999}, {s("IALidz"), s("Bez grupas")}, {s("Skaits"), 1}});
        add(s("IALidzPers"), {{s("IALidzID"), earmuffs}, {s("PersonalsID"), 1}, {s("IzsnSkaits"), 3}});
        add(s("IALidzPers"), {{s("IALidzID"), earmuffs}, {s("PersonalsID"), 2}, {s("IzsnSkaits"), 1}});
    }

    static PrintContext context(bool english = false)
    {
        return {QStringLiteral("SIA \"Drošības serviss\""), QDate(2024, 3, 15), english};
    }

    ReportDocument build(const QString &name, bool english = false)
    {
        const ReportDefinition *definition = findReport(name);
        if (!definition) {
            ADD_FAILURE() << "no report " << name.toStdString();
            return {};
        }
        return definition->build(*dm, context(english));
    }
};

QString referenceFolder()
{
    return QStringLiteral(RISKS_REPORT_REFERENCES);
}

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text.toUtf8());
}

// Each report, laid out on the fixture with a fixed printout date, must match
// its reference dump line for line. RISKS_UPDATE_REFERENCES=1 rewrites the
// references instead (review the diff before committing).
TEST_P(ListReportsTest, EveryListMatchesItsReferenceDump)
{
    const bool update = qEnvironmentVariableIntValue("RISKS_UPDATE_REFERENCES") == 1;
    for (const ReportDefinition &definition : reportDefinitions()) {
        SCOPED_TRACE(definition.name.toStdString());
        for (const bool english : {false, true}) {
            const QString file = QStringLiteral("%1/%2%3.txt")
                                     .arg(referenceFolder(), definition.name,
                                          english ? QStringLiteral(".en") : QString());
            const QString dump = definition.build(*dm, context(english)).dump();
            if (update && GetParam() == Engine::SQLite) {
                writeFile(file, dump);
                continue;
            }
            const QString expected = readFile(file);
            ASSERT_FALSE(expected.isEmpty()) << "missing reference " << file.toStdString()
                                             << " (run with RISKS_UPDATE_REFERENCES=1)";
            if (dump == expected)
                continue;
            // Show where they part and keep the new dump for a diff.
            const QStringList now = dump.split(QLatin1Char('\n')), before = expected.split(QLatin1Char('\n'));
            qsizetype line = 0;
            while (line < now.size() && line < before.size() && now.at(line) == before.at(line))
                ++line;
            const QString actual = QDir::current().absoluteFilePath(QFileInfo(file).completeBaseName()
                                                                     + QStringLiteral(".actual.txt"));
            writeFile(actual, dump);
            ADD_FAILURE() << "differs from " << file.toStdString() << " at line " << line + 1 << "\n  expected: "
                          << before.value(line).toStdString() << "\n  actual:   " << now.value(line).toStdString()
                          << "\n  diff -u " << file.toStdString() << ' ' << actual.toStdString();
        }
    }
}

TEST_P(ListReportsTest, FactorListHoldsEveryFactorInLatvianOrder)
{
    const ReportDocument doc = build(QStringLiteral("QRrepFaktors"));
    EXPECT_EQ(doc.texts(QStringLiteral("detail")),
              (QStringList{QStringLiteral("Bioloģiskie faktori"), QStringLiteral("Fizikālie faktori"),
                           QStringLiteral("Ķīmiskie faktori"), QStringLiteral("Mehāniskie faktori")}));
    EXPECT_EQ(doc.texts(QStringLiteral("title")),
              (QStringList{QStringLiteral("15.03.2024"), QStringLiteral("SIA \"Drošības serviss\""),
                           QStringLiteral("Riska faktoru saraksts")}));
    EXPECT_EQ(doc.texts(QStringLiteral("pageFooter")), QStringList{QStringLiteral("1")});
}

TEST_P(ListReportsTest, RiskListsGroupByFactorAndPrintMeasuresOnlyUnderRisksThatHaveThem)
{
    const ReportDocument risks = build(QStringLiteral("QRrepRisks"));
    EXPECT_EQ(risks.texts(QStringLiteral("factor")),
              (QStringList{QStringLiteral("Fizikālie faktori"), QStringLiteral("Ķīmiskie faktori"),
                           QStringLiteral("Mehāniskie faktori")}))
        << "factors without risks and risks without factor are left out";
    EXPECT_EQ(risks.texts(QStringLiteral("risk")),
              (QStringList{QStringLiteral("Troksnis"), QStringLiteral("Ķīmiskās vielas"), QStringLiteral("Putekļi"),
                           QStringLiteral("Kritiens")}));
    EXPECT_TRUE(risks.texts(QStringLiteral("pageFooter")).isEmpty()) << "no page footer";
    EXPECT_TRUE(risks.texts(QStringLiteral("measure")).isEmpty());

    const ReportDocument measures = build(QStringLiteral("QRrepRisksPasak"));
    QStringList body;
    for (const QStringList &line : lines(measures))
        body << line.join(QLatin1Char(' '));
    const QStringList expected{
        QStringLiteral("Fizikālie faktori"),
        QStringLiteral("Troksnis"),
        QStringLiteral("Izraisīšanas cēlonis: Kompresors"),
        QStringLiteral("Novērtēšanas kritērijs: Virs 80 dB(A)"),
        QStringLiteral("Riska samazināšanas pasākumi:"),
        QStringLiteral("Austiņas"),
        QStringLiteral("Ķīmiskie faktori"),
        QStringLiteral("Ķīmiskās vielas"),
        QStringLiteral("Izraisīšanas cēlonis: Tīrīšanas līdzekļi"),
        QStringLiteral("Novērtēšanas kritērijs: Drošības datu lapa"),
        QStringLiteral("Putekļi"),
    };
    ASSERT_GE(body.size(), 2 + expected.size());
    EXPECT_EQ(body.mid(2, expected.size()), expected) << body.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(measures.texts(QStringLiteral("measuresHeading")).size(), 2);
    EXPECT_EQ(measures.texts(QStringLiteral("measure")),
              (QStringList{QStringLiteral("Austiņas"), QStringLiteral("Respiratori"), QStringLiteral("Vietējā nosūce")}));
    EXPECT_EQ(measures.texts(QStringLiteral("pageFooter")), QStringList{QStringLiteral("1")});
}

TEST_P(ListReportsTest, PersonnelListGroupsByUnitKeyAndSortsBySurname)
{
    const ReportDocument doc = build(QStringLiteral("QRrepPersonals"));
    EXPECT_EQ(doc.texts(QStringLiteral("unit")), (QStringList{QStringLiteral("Ražošana"), QStringLiteral("Administrācija")}));
    EXPECT_EQ(lines(doc, QStringLiteral("columnHeadings")).value(0),
              (QStringList{QStringLiteral("Amats"), QStringLiteral("Apavi"), QStringLiteral("Apģērbs"),
                           QStringLiteral("Pieņemts")}));
    const QList<QStringList> rows = lines(doc, QStringLiteral("detail"));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(0), (QStringList{QStringLiteral("002"), QStringLiteral("Ābele Anna"), QStringLiteral("38")}));
    EXPECT_EQ(rows.at(1), (QStringList{QStringLiteral("001"), QStringLiteral("Ozols Jānis"),
                                       QStringLiteral("Metinātājs (prof.kods - 7212)"), QStringLiteral("42.5"),
                                       QStringLiteral("52"), QStringLiteral("01.05.2019")}));
    EXPECT_EQ(rows.at(2).value(1), QStringLiteral("Šmits Pēteris"));
    EXPECT_EQ(rows.at(3), (QStringList{QStringLiteral("004"), QStringLiteral("Zariņš Ēriks"), QStringLiteral("Direktors"),
                                       QStringLiteral("48"), QStringLiteral("15.01.2020")}));
    EXPECT_EQ(rows.at(4).value(1), QStringLiteral("Vanaga-Kalniņa-Ozoliņa Anna Marija Kristīne").left(36));
    EXPECT_EQ(rows.at(4).value(1).size(), 36);
}

TEST_P(ListReportsTest, ToolWithoutGroupComesFirstUnderAnEmptyGroupHeading)
{
    const ReportDocument doc = build(QStringLiteral("QRrepInstrum"));
    EXPECT_EQ(doc.texts(QStringLiteral("detail")),
              (QStringList{QStringLiteral("Vecais instruments"), QStringLiteral("Urbjmašīna"), QStringLiteral("Āmurs"),
                           QStringLiteral("Zāģis")}));
    EXPECT_EQ(doc.texts(QStringLiteral("groupHeader")),
              (QStringList{QStringLiteral("Elektroinstrumenti"), QStringLiteral("Rokas instrumenti")}));
    // The empty heading still takes its line above the orphan tool.
    const Placed orphan = *find(doc, QStringLiteral("Vecais instruments"));
    const Placed title = *find(doc, QStringLiteral("Darba instrumentu saraksts"));
    const Placed firstHeading = *find(doc, QStringLiteral("Elektroinstrumenti"));
    const Placed firstTool = *find(doc, QStringLiteral("Urbjmašīna"));
    EXPECT_GE(orphan.rect.top() - title.rect.bottom(), firstTool.rect.top() - firstHeading.rect.top());
    EXPECT_NEAR(orphan.rect.left(), firstTool.rect.left(), 0.01) << "indented like every tool";
}

TEST_P(ListReportsTest, StockListShowsIssuedWrittenOffAndRemainingPieces)
{
    const ReportDocument doc = build(QStringLiteral("QRrepIAL"), true);
    EXPECT_GT(doc.pageSize().width(), doc.pageSize().height()) << "landscape";
    EXPECT_EQ(doc.texts(QStringLiteral("title")).value(2), QStringLiteral("Individuālie aizsardzības līdzekļi"))
        << "Latvian in both languages";
    EXPECT_EQ(lines(doc, QStringLiteral("groupHeader")),
              (QList<QStringList>{{QStringLiteral("A1"), QStringLiteral("Dzirdes aizsardzība")},
                                  {QStringLiteral("A1"), QStringLiteral("Galvas aizsardzība")},
                                  {QStringLiteral("B1"), QStringLiteral("Acu aizsardzība")}}));
    const QList<QStringList> rows = lines(doc, QStringLiteral("detail"));
    ASSERT_EQ(rows.size(), 4) << "an item whose group is gone is left out";
    // Never-issued items: empty issued column, remaining = bought - written off.
    EXPECT_EQ(rows.at(0), (QStringList{QStringLiteral("Ausu aizbāžņi"), QStringLiteral("31.12.2025"),
                                       QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("100")}));
    EXPECT_EQ(rows.at(1), (QStringList{QStringLiteral("Austiņas"), QStringLiteral("10.01.2023"),
                                       QStringLiteral("12 mēn."), QStringLiteral("10"), QStringLiteral("4"),
                                       QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(rows.at(2), (QStringList{QStringLiteral("Ķivere"), QStringLiteral("01.06.2022"),
                                       QStringLiteral("XL   58 cm."), QStringLiteral("5"), QStringLiteral("0"),
                                       QStringLiteral("5")}));
    EXPECT_EQ(rows.at(3).value(2), QStringLiteral("12 cm."));
    EXPECT_EQ(rows.at(3).last(), QStringLiteral("6"));
    EXPECT_EQ(doc.texts(QStringLiteral("description")), QStringList{QStringLiteral("Aktīvās austiņas ar radio")});
}

TEST_P(ListReportsTest, EnglishTitlesAndLabelsWhereTheListsHaveThem)
{
    struct Case
    {
        const char *report;
        QStringList english;
        QStringList latvianKept;
    };
    const QList<Case> cases{
        {"QRrepFaktors", {QStringLiteral("List of risk factors")}, {}},
        {"QRrepRisksPasak",
         {QStringLiteral("List of risks"), QStringLiteral("Risk reason:"), QStringLiteral("Estimation criteria:")},
         {QStringLiteral("Riska samazināšanas pasākumi:")}},
        {"QRepKait", {QStringLiteral("List of harms"), QStringLiteral("Name"), QStringLiteral("Appendix")}, {}},
        {"QRrepInstr", {QStringLiteral("List of instructions/certificates"), QStringLiteral("Code")}, {}},
        {"QRrepIALGrupas", {QStringLiteral("List of personnel protection devices")}, {}},
        {"QRrepStrVien", {QStringLiteral("List of departments")}, {}},
        {"QRrepPersonals", {QStringLiteral("List of personnel")}, {QStringLiteral("Apģērbs"), QStringLiteral("Pieņemts")}},
        {"QRrepAmats", {QStringLiteral("List of avocations")}, {}},
        {"QRrepInstrGrupa", {QStringLiteral("List of instrument groups")}, {}},
        {"QRrepInstrum", {QStringLiteral("List of instruments")}, {}},
        {"QRrepIAL", {}, {QStringLiteral("Norakstīts"), QStringLiteral("Atlikums")}},
    };
    for (const Case &c : cases) {
        const QStringList texts = build(QString::fromLatin1(c.report), true).texts();
        for (const QString &text : c.english + c.latvianKept)
            EXPECT_TRUE(texts.contains(text)) << c.report << ": " << text.toStdString();
    }
}

// Each list written as PDF: pdftotext reads every text of it, Latvian
// letters included. With RISKS_REPORT_PDF_DIR set the PDFs are kept there for
// a look at the pages.
TEST_P(ListReportsTest, EveryListWritesAPdfWithItsLatvianTexts)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "the PDF does not depend on the engine";
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("RISKS_REPORT_PDF_DIR");
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    for (const ReportDefinition &definition : reportDefinitions()) {
        SCOPED_TRACE(definition.name.toStdString());
        const ReportDocument doc = definition.build(*dm, context());
        const QString path = dir.filePath(definition.name + QStringLiteral(".pdf"));
        ASSERT_EQ(report::writePdf(doc, path), QString());
        const std::optional<QString> text = pdfText(path);
        if (!text)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_EQ(text->count(QLatin1Char('\f')), doc.pageCount());
        QString flat = *text;
        flat.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        // Every text of the document is in the PDF (lines joined by blanks).
        for (const QString &t : doc.texts())
            EXPECT_TRUE(flat.contains(t.simplified())) << t.toStdString();
    }
}

// Each list as a workbook, read back: the heading rows, the column headings,
// the first row of data and the types of its cells (dates and numbers typed).
TEST_P(ListReportsTest, EveryListWritesAWorkbookOfItsRows)
{
    using T = SheetCell::Type;
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    struct Expected
    {
        QString report;
        int sheet;
        QStringList headings;
        QStringList firstRow;
        QList<T> types;
        int rows;
    };
    const QList<Expected> cases{
        {s("QRrepFaktors"), 0, {s("Riska faktors")}, {s("Bioloģiskie faktori")}, {T::Text}, 4},
        {s("QRrepRisks"), 0, {s("Riska faktors"), s("Risks"), s("Izraisīšanas cēlonis"), s("Novērtēšanas kritērijs")},
         {s("Fizikālie faktori"), s("Troksnis"), s("Kompresors"), s("Virs 80 dB(A)")}, {T::Text, T::Text, T::Text, T::Text}, 4},
        {s("QRrepRisksPasak"), 1, {s("Riska faktors"), s("Risks"), s("Riska samazināšanas pasākums")},
         {s("Fizikālie faktori"), s("Troksnis"), s("Austiņas")}, {T::Text, T::Text, T::Text}, 3},
        {s("QRepKait"), 0, {s("Nosaukums"), s("Pārb. periods"), s("Pielikums Nr.")}, {s("Ārējā vide"), s("1"), s("2")},
         {T::Text, T::Number, T::Number}, 3},
        {s("QRrepInstr"), 0, {s("Instr.nr."), s("Nosaukums")}, {s("I-01"), s("Ugunsdrošība")}, {T::Text, T::Text}, 2},
        {s("QRrepIALGrupas"), 0, {s("Kods"), s("Nosaukums")}, {s("A1"), s("Dzirdes aizsardzība")}, {T::Text, T::Text}, 3},
        {s("QRrepStrVien"), 0, {s("Struktūrvienība")}, {s("Administrācija")}, {T::Text}, 3},
        {s("QRrepPersonals"), 0,
         {s("Struktūrvienība"), s("Numurs"), s("Darbinieks"), s("Amats"), s("Apavi"), s("Apģērbs"), s("Pieņemts")},
         {s("Ražošana"), s("002"), s("Ābele Anna"), {}, s("38"), {}, {}},
         {T::Text, T::Text, T::Text, T::Empty, T::Number, T::Empty, T::Empty}, 5},
        {s("QRrepAmats"), 0, {s("Prof. kods"), s("Amats")}, {{}, s("Direktors")}, {T::Empty, T::Text}, 3},
        {s("QRrepInstrGrupa"), 0, {s("Instrumentu grupa")}, {s("Elektroinstrumenti")}, {T::Text}, 2},
        {s("QRrepInstrum"), 0, {s("Instrumentu grupa"), s("Instruments")}, {{}, s("Vecais instruments")},
         {T::Empty, T::Text}, 4},
        {s("QRrepIAL"), 0,
         {s("Grupas kods"), s("Grupa"), s("Nosaukums"), s("Iegādes dat."), s("Derīgums, mēn."), s("Derīgs līdz"),
          s("Izmērs"), s("Saņemts"), s("Izsniegts"), s("Norakstīts"), s("Atlikums"), s("Apraksts")},
         {s("A1"), s("Dzirdes aizsardzība"), s("Ausu aizbāžņi"), {}, {}, s("31.12.2025"), {}, s("100"), s("0"), s("0"),
          s("100")},
         {T::Text, T::Text, T::Text, T::Empty, T::Empty, T::Date, T::Empty, T::Number, T::Number, T::Number, T::Number,
          T::Empty},
         4},
        {s("QRepIALAtblstiba"), 0, {s("Darbinieks"), s("Struktūrvienība"), s("IA līdzeklis"), s("IA grupa")}, {s("Ozols Jānis")},
         {T::Text, T::Text, T::Text, T::Text}, 2},
        {s("QRepTermini"), 0,
         {s("Veids"), s("Darbinieks"), s("Struktūrvienība"), s("Darba vieta"), s("IA līdzeklis"), s("Skaits"),
          s("Termiņš"), s("Atlikušas dienas")},
         {}, {}, 0},
    };
    QTemporaryDir out;
    QStringList covered;
    for (const Expected &e : cases) {
        SCOPED_TRACE(e.report.toStdString());
        const ReportDefinition *definition = findReport(e.report);
        ASSERT_NE(definition, nullptr);
        ASSERT_TRUE(definition->sheet);
        covered << definition->name;
        const QString path = out.filePath(e.report + s(".xlsx"));
        report::XlsxWorkbook book(path, context());
        ASSERT_TRUE(definition->sheet(*dm, context(), book));
        ASSERT_EQ(book.close(), QString());
        const auto sheets = readWorkbook(path);
        ASSERT_TRUE(sheets.has_value());
        ASSERT_GT(sheets->size(), e.sheet);
        for (const ReadSheet &sheet : *sheets) {
            EXPECT_EQ(sheet.at(0, 0).text, context().organisation);
            EXPECT_EQ(sheet.at(1, 0).date(), context().printDate);
            EXPECT_EQ(sheet.at(2, 0).text, definition->build(*dm, context()).title());
        }
        const ReadSheet &sheet = sheets->at(e.sheet);
        EXPECT_EQ(sheet.texts(4), e.headings);
        EXPECT_EQ(sheet.rows.size() - 5, e.rows);
        if (e.rows == 0)
            continue;
        QStringList first = sheet.texts(5);
        while (first.size() < e.firstRow.size())
            first << QString();
        EXPECT_EQ(first.mid(0, e.firstRow.size()), e.firstRow);
        for (int c = 0; c < e.types.size(); ++c)
            EXPECT_EQ(int(sheet.at(5, c).type), int(e.types.at(c))) << "column " << c;
    }
    // Every list has its case here.
    for (const ReportDefinition &definition : reportDefinitions())
        EXPECT_TRUE(covered.contains(definition.name)) << definition.name.toStdString();

    // English headings where the list has them.
    const QString english = out.filePath(s("en.xlsx"));
    report::XlsxWorkbook book(english, context(true));
    findReport(s("QRepKait"))->sheet(*dm, context(true), book);
    ASSERT_EQ(book.close(), QString());
    EXPECT_EQ(readWorkbook(english)->first().texts(4),
              (QStringList{s("Name"), s("Period periods"), s("Appendix Nr.")}));
}

RISKS_INSTANTIATE_ENGINE_TESTS(ListReportsTest);

} // namespace

} // namespace risks::test
