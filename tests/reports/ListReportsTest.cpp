/*
 * Checks the catalogue's list reports against one small database that the fixture fills: whole
 * documents against stored reference dumps, single lists for grouping, Latvian collation, empty
 * cells and rows whose parent is missing, English labels, and each list written as PDF and as a
 * workbook. The tables are filled only after the engine setup succeeds. build looks a definition
 * up by name and lays it out with a fixed organisation and print date, so titles and dumps do not
 * change from day to day. Tests are parameterised by database engine, and the PDF test and the
 * writing of references run on SQLite only.
 */
#include "support/ReportTestSupport.h"

#include "app/ReportCatalog.h"
#include "print/engine/ReportPainter.h"
#include "catalog/ListReports.h"
#include "print/sheet/XlsxWorkbook.h"
#include "support/SheetReader.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

using report::ReportDocument;

// A small catalogue of every kind, with names whose Latvian order differs
// from byte order and the awkward rows each list has to cope with.
class ListReportsTest : public EngineTest
{
protected:
    // Filling is skipped when the engine setup skipped or failed fatally, so a skipped engine or a
    // failed setup never reaches fill.
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fill();
    }

    // Wraps a QDate in a QVariant, so dates go into add's column maps like any other value.
    QVariant date(int y, int m, int d) { return QDate(y, m, d); }

    // Fills every table a list reads; add returns the new row's key, which later rows use as a
    // foreign key, while key 999 points at a parent row that does not exist.
    void fill()
    {
        // Factors, risks, measures.
        const int chem = add(u"Faktors"_s, {{u"Faktors"_s, u"Ķīmiskie faktori"_s}});
        const int mech = add(u"Faktors"_s, {{u"Faktors"_s, u"Mehāniskie faktori"_s}});
        const int phys = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie faktori"_s}});
        add(u"Faktors"_s, {{u"Faktors"_s, u"Bioloģiskie faktori"_s}}); // no risks
        // Dust is a chemical risk with two measures and noise a physical risk with one; the other
        // risks have none.
        const int dust = add(u"Risks"_s, {{u"FaktorsID"_s, chem}, {u"Risks"_s, u"Putekļi"_s},
                                          {u"Celonis"_s, u"Slīpēšana un griešana bez nosūkšanas, kā arī telpu "
                                                           "uzkopšana ar slotu, kas paceļ nosēdušos putekļus gaisā"_s},
                                          {u"Novertejums"_s, u"Koncentrācija darba zonas gaisā"_s}});
        add(u"Risks"_s, {{u"FaktorsID"_s, chem}, {u"Risks"_s, u"Ķīmiskās vielas"_s},
                         {u"Celonis"_s, u"Tīrīšanas līdzekļi"_s}, {u"Novertejums"_s, u"Drošības datu lapa"_s}});
        const int noise = add(u"Risks"_s, {{u"FaktorsID"_s, phys}, {u"Risks"_s, u"Troksnis"_s},
                                           {u"Celonis"_s, u"Kompresors"_s}, {u"Novertejums"_s, u"Virs 80 dB(A)"_s}});
        add(u"Risks"_s, {{u"FaktorsID"_s, mech}, {u"Risks"_s, u"Kritiens"_s}, {u"Celonis"_s, u"Slidena grīda"_s},
                         {u"Novertejums"_s, u"Negadījumu skaits"_s}});
        add(u"Risks"_s, {{u"FaktorsID"_s, 999}, {u"Risks"_s, u"Bez faktora"_s}}); // its factor is gone
        add(u"RisksPasak"_s, {{u"RisksID"_s, dust}, {u"Pasak"_s, u"Vietējā nosūce"_s}});
        add(u"RisksPasak"_s, {{u"RisksID"_s, dust}, {u"Pasak"_s, u"Respiratori"_s}});
        add(u"RisksPasak"_s, {{u"RisksID"_s, noise}, {u"Pasak"_s, u"Austiņas"_s}});

        // Harmful factors, instructions, equipment groups.
        add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis"_s}, {u"Pielikums"_s, 1}, {u"ParbPeriods"_s, 3}});
        add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Ārējā vide"_s}, {u"Pielikums"_s, 2}, {u"ParbPeriods"_s, 1}});
        add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Zāģu skaidas"_s}, {u"Pielikums"_s, 1}});
        // Instruction codes are added out of order, I-02 before I-01.
        add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-02"_s}, {u"Instrukcija"_s, u"Darbs augstumā"_s}});
        add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-01"_s}, {u"Instrukcija"_s, u"Ugunsdrošība"_s}});
        // Two groups share code A1, so group order needs the name after the code: Dzirdes comes
        // before Galvas.
        const int eyes = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"B1"_s}, {u"IALidzGrupa"_s, u"Acu aizsardzība"_s}});
        const int head = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Galvas aizsardzība"_s}});
        const int ears = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Dzirdes aizsardzība"_s}});

        // Units, positions, personnel: unit keys in another order than names.
        const int production = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        const int office = add(u"StrVien"_s, {{u"StrVien"_s, u"Administrācija"_s}});
        add(u"StrVien"_s, {{u"StrVien"_s, u"Ēdnīca"_s}});
        const int welder = add(u"Amats"_s, {{u"AmatsKods"_s, u"7212"_s}, {u"Amats"_s, u"Metinātājs"_s}});
        // An empty code and a blank code show how a missing profession code prints.
        const int director = add(u"Amats"_s, {{u"AmatsKods"_s, u""_s}, {u"Amats"_s, u"Direktors"_s}});
        add(u"Amats"_s, {{u"AmatsKods"_s, u"  "_s}, {u"Amats"_s, u"Grāmatvedis"_s}});
        // Adds an employee; shoes, clothes and engaged may be 0 or null to test how empty cells
        // print.
        const auto person = [&](int unit, QVariant position, const char *number, const char *surname,
                                const char *name, QVariant shoes, QVariant clothes, QVariant engaged) {
            add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"AmatsID"_s, position}, {u"Numurs"_s, QString::fromUtf8(number)},
                                 {u"Uzvards"_s, QString::fromUtf8(surname)}, {u"Vards"_s, QString::fromUtf8(name)}, {u"Apavi"_s, shoes},
                                 {u"Apgerbs"_s, clothes}, {u"PienDat"_s, engaged}});
        };
        // Numbers run against surname order: Šmits has 003, Ozols 001 and Ābele 002.
        person(production, welder, "003", "Šmits", "Pēteris", 44, 54, date(2021, 2, 1));
        person(production, welder, "001", "Ozols", "Jānis", 42.5, 52, date(2019, 5, 1));
        // Ābele has no position, no clothes size and no engagement date; Zariņš, next, has no shoe
        // size.
        person(production, QVariant(), "002", "Ābele", "Anna", 38, 0, QVariant());
        person(production, director, "004", "Zariņš", "Ēriks", 0, 48, date(2020, 1, 15));
        // A surname and first names together longer than the personnel list's 36-character column.
        person(office, director, "010", "Vanaga-Kalniņa-Ozoliņa", "Anna Marija Kristīne", 37, 44, date(2015, 9, 1));

        // Tool groups and tools, one tool in a group that is gone.
        const int hand = add(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, u"Rokas instrumenti"_s}});
        const int power = add(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, u"Elektroinstrumenti"_s}});
        add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, hand}, {u"Instruments"_s, u"Zāģis"_s}});
        add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, hand}, {u"Instruments"_s, u"Āmurs"_s}});
        add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, power}, {u"Instruments"_s, u"Urbjmašīna"_s}});
        // A tool in group 999, which does not exist.
        add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, 999}, {u"Instruments"_s, u"Vecais instruments"_s}});

        // Protective equipment in stock and issued.
        const int earmuffs = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, ears}, {u"IALidz"_s, u"Austiņas"_s},
                                               {u"IegDat"_s, date(2023, 1, 10)}, {u"Skaits"_s, 10},
                                               {u"Likvidets"_s, 2}, {u"Periods"_s, 12},
                                               {u"IALidzApraksts"_s, u"  Aktīvās austiņas ar radio  "_s}});
        // Never issued, no purchase date, valid to a fixed date, and a description of blanks only.
        add(u"IALidz"_s, {{u"IALidzGrupaID"_s, ears}, {u"IALidz"_s, u"Ausu aizbāžņi"_s}, {u"Skaits"_s, 100},
                          {u"Likvidets"_s, 0}, {u"Periods"_s, 0}, {u"Derigums"_s, date(2025, 12, 31)},
                          {u"IALidzApraksts"_s, u"   "_s}});
        add(u"IALidz"_s, {{u"IALidzGrupaID"_s, head}, {u"IALidz"_s, u"Ķivere"_s}, {u"IegDat"_s, date(2022, 6, 1)},
                          {u"Skaits"_s, 5}, {u"Likvidets"_s, 0}, {u"Periods"_s, 0}, {u"Augums"_s, u"XL"_s},
                          {u"Izmers"_s, 58}});
        add(u"IALidz"_s, {{u"IALidzGrupaID"_s, eyes}, {u"IALidz"_s, u"Brilles"_s}, {u"IegDat"_s, date(2022, 6, 1)},
                          {u"Skaits"_s, 7}, {u"Likvidets"_s, 1}, {u"Periods"_s, 0}, {u"Izmers"_s, 12}});
        // Equipment of a group that does not exist, which the stock list leaves out.
        add(u"IALidz"_s, {{u"IALidzGrupaID"_s, 999}, {u"IALidz"_s, u"Bez grupas"_s}, {u"Skaits"_s, 1}});
        // Two issues of earmuffs, 3 and 1 pieces: 4 issued in all, so 10 - 4 - 2 = 4 remain.
        add(u"IALidzPers"_s, {{u"IALidzID"_s, earmuffs}, {u"PersonalsID"_s, 1}, {u"IzsnSkaits"_s, 3}});
        add(u"IALidzPers"_s, {{u"IALidzID"_s, earmuffs}, {u"PersonalsID"_s, 2}, {u"IzsnSkaits"_s, 1}});
    }

    // A fixed organisation and print date keep titles and dumps the same on any day.
    static PrintContext context(bool english = false)
    {
        return {QStringLiteral("SIA \"Drošības serviss\""), QDate(2024, 3, 15), english};
    }

    // An unknown name records a failure and returns an empty document, so the calling test's own
    // checks fail without a null dereference.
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
    // The reference folder is given at build time by the RISKS_REPORT_REFERENCES macro.
    return QStringLiteral(RISKS_REPORT_REFERENCES);
}

QString readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty string, which the reference test reports as a
    // missing reference.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    // A failed open ends only this function; the caller goes on with the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text.toUtf8());
}

// Each report, laid out on the fixture with a fixed printout date, must match
// its reference dump line for line. RISKS_UPDATE_REFERENCES=1 rewrites the
// references instead (review the diff before committing).
TEST_P(ListReportsTest, EveryListMatchesItsReferenceDump)
{
    // Update mode writes the references instead of comparing against them.
    const bool update = qEnvironmentVariableIntValue("RISKS_UPDATE_REFERENCES") == 1;
    for (const ReportDefinition &definition : reportDefinitions()) {
        SCOPED_TRACE(definition.name.toStdString());
        for (const bool english : {false, true}) {
            const QString file = QStringLiteral("%1/%2%3.txt")
                                     .arg(referenceFolder(), definition.name,
                                          english ? QStringLiteral(".en") : QString());
            const QString dump = definition.build(*dm, context(english)).dump();
            // Only the SQLite run writes; runs on other engines in update mode still compare
            // against the references.
            if (update && GetParam() == Engine::SQLite) {
                writeFile(file, dump);
                continue;
            }
            const QString expected = readFile(file);
            ASSERT_FALSE(expected.isEmpty()) << "missing reference " << file.toStdString()
                                             << " (run with RISKS_UPDATE_REFERENCES=1)";
            // On a mismatch the first differing line and both texts are reported.
            if (dump == expected)
                continue;
            // Show where they part and keep the new dump for a diff.
            const QStringList now = dump.split(QLatin1Char('\n')), before = expected.split(QLatin1Char('\n'));
            // Counts equal lines from the top, so line + 1 is the first differing line counted
            // from one; when one dump is a prefix of the other, line stops at the shorter size and
            // value(line) gives an empty string for it.
            qsizetype line = 0;
            while (line < now.size() && line < before.size() && now.at(line) == before.at(line))
                ++line;
            // completeBaseName keeps the language suffix: QRrepFaktors.en.txt gives
            // QRrepFaktors.en.actual.txt, written in the working folder.
            const QString actual = QDir::current().absoluteFilePath(QFileInfo(file).completeBaseName()
                                                                     + QStringLiteral(".actual.txt"));
            writeFile(actual, dump);
            ADD_FAILURE() << "differs from " << file.toStdString() << " at line " << line + 1 << "\n  expected: "
                          << before.value(line).toStdString() << "\n  actual:   " << now.value(line).toStdString()
                          << "\n  diff -u " << file.toStdString() << ' ' << actual.toStdString();
        }
    }
}

// The factor without risks is still listed, and Ķīmiskie comes between Fizikālie and Mehāniskie,
// as in Latvian order.
TEST_P(ListReportsTest, FactorListHoldsEveryFactorInLatvianOrder)
{
    const ReportDocument doc = build(QStringLiteral("QRrepFaktors"));
    EXPECT_EQ(doc.texts(QStringLiteral("detail")),
              (QStringList{QStringLiteral("Bioloģiskie faktori"), QStringLiteral("Fizikālie faktori"),
                           QStringLiteral("Ķīmiskie faktori"), QStringLiteral("Mehāniskie faktori")}));
    EXPECT_EQ(doc.texts(QStringLiteral("title")),
              (QStringList{QStringLiteral("15.03.2024"), QStringLiteral("SIA \"Drošības serviss\""),
                           QStringLiteral("Riska faktoru saraksts")}));
    // The single page footer holds the page number 1.
    EXPECT_EQ(doc.texts(QStringLiteral("pageFooter")), QStringList{QStringLiteral("1")});
}

TEST_P(ListReportsTest, RiskListsGroupByFactorAndPrintMeasuresOnlyUnderRisksThatHaveThem)
{
    const ReportDocument risks = build(QStringLiteral("QRrepRisks"));
    // Bioloģiskie faktori, which has no risks, and the risk of factor 999 both stay out of the
    // grouped list.
    EXPECT_EQ(risks.texts(QStringLiteral("factor")),
              (QStringList{QStringLiteral("Fizikālie faktori"), QStringLiteral("Ķīmiskie faktori"),
                           QStringLiteral("Mehāniskie faktori")}))
        << "factors without risks and risks without factor are left out";
    // Risks follow their factors' order; among chemical factors Ķīmiskās vielas comes before
    // Putekļi.
    EXPECT_EQ(risks.texts(QStringLiteral("risk")),
              (QStringList{QStringLiteral("Troksnis"), QStringLiteral("Ķīmiskās vielas"), QStringLiteral("Putekļi"),
                           QStringLiteral("Kritiens")}));
    EXPECT_TRUE(risks.texts(QStringLiteral("pageFooter")).isEmpty()) << "no page footer";
    EXPECT_TRUE(risks.texts(QStringLiteral("measure")).isEmpty());

    // Each line of the measures list is joined by blanks and compared from the third line on;
    // Ķīmiskās vielas, which has no measures, is followed by the next risk with no measures
    // heading between them.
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
    // The size check makes sure mid cannot return a slice shorter than expected.
    ASSERT_GE(body.size(), 2 + expected.size());
    EXPECT_EQ(body.mid(2, expected.size()), expected) << body.join(QLatin1Char('|')).toStdString();
    // Only dust and noise have measures, so the heading appears twice and three measures are
    // listed.
    EXPECT_EQ(measures.texts(QStringLiteral("measuresHeading")).size(), 2);
    EXPECT_EQ(measures.texts(QStringLiteral("measure")),
              (QStringList{QStringLiteral("Austiņas"), QStringLiteral("Respiratori"), QStringLiteral("Vietējā nosūce")}));
    EXPECT_EQ(measures.texts(QStringLiteral("pageFooter")), QStringList{QStringLiteral("1")});
}

// Units appear by key, Ražošana first; inside a unit rows run by surname (Ābele, Ozols, Šmits,
// Zariņš, with Š after S), not by number.
TEST_P(ListReportsTest, PersonnelListGroupsByUnitKeyAndSortsBySurname)
{
    const ReportDocument doc = build(QStringLiteral("QRrepPersonals"));
    EXPECT_EQ(doc.texts(QStringLiteral("unit")), (QStringList{QStringLiteral("Ražošana"), QStringLiteral("Administrācija")}));
    EXPECT_EQ(lines(doc, QStringLiteral("columnHeadings")).value(0),
              (QStringList{QStringLiteral("Amats"), QStringLiteral("Apavi"), QStringLiteral("Apģērbs"),
                           QStringLiteral("Pieņemts")}));
    const QList<QStringList> rows = lines(doc, QStringLiteral("detail"));
    ASSERT_EQ(rows.size(), 5);
    // The empty position, the zero clothes size and the missing date drop out of Ābele's row,
    // leaving three cells.
    EXPECT_EQ(rows.at(0), (QStringList{QStringLiteral("002"), QStringLiteral("Ābele Anna"), QStringLiteral("38")}));
    // A position with a code gets the code in brackets, and shoe size 42.5 keeps its fraction.
    EXPECT_EQ(rows.at(1), (QStringList{QStringLiteral("001"), QStringLiteral("Ozols Jānis"),
                                       QStringLiteral("Metinātājs (prof.kods - 7212)"), QStringLiteral("42.5"),
                                       QStringLiteral("52"), QStringLiteral("01.05.2019")}));
    EXPECT_EQ(rows.at(2).value(1), QStringLiteral("Šmits Pēteris"));
    // Zariņš's zero shoe size is dropped, and Direktors, whose code is empty, prints without
    // brackets.
    EXPECT_EQ(rows.at(3), (QStringList{QStringLiteral("004"), QStringLiteral("Zariņš Ēriks"), QStringLiteral("Direktors"),
                                       QStringLiteral("48"), QStringLiteral("15.01.2020")}));
    // The long name is cut to its first 36 characters.
    EXPECT_EQ(rows.at(4).value(1), QStringLiteral("Vanaga-Kalniņa-Ozoliņa Anna Marija Kristīne").left(36));
    EXPECT_EQ(rows.at(4).value(1).size(), 36);
}

TEST_P(ListReportsTest, ToolWithoutGroupComesFirstUnderAnEmptyGroupHeading)
{
    // The orphan tool is listed first, under a heading with no text that is not among the group
    // header texts; within a group, tools run in Latvian order, Āmurs before Zāģis.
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
    // The gap from the title's bottom to the orphan tool must be at least the step from a real
    // group heading to its first tool, so the empty heading keeps its space; the orphan also gets
    // the same left indent.
    EXPECT_GE(orphan.rect.top() - title.rect.bottom(), firstTool.rect.top() - firstHeading.rect.top());
    EXPECT_NEAR(orphan.rect.left(), firstTool.rect.left(), 0.01) << "indented like every tool";
}

TEST_P(ListReportsTest, StockListShowsIssuedWrittenOffAndRemainingPieces)
{
    // Built in English, yet the title stays Latvian and the page is wider than tall.
    const ReportDocument doc = build(QStringLiteral("QRrepIAL"), true);
    EXPECT_GT(doc.pageSize().width(), doc.pageSize().height()) << "landscape";
    EXPECT_EQ(doc.texts(QStringLiteral("title")).value(2), QStringLiteral("Individuālie aizsardzības līdzekļi"))
        << "Latvian in both languages";
    // Groups run by code, then by name within code A1.
    EXPECT_EQ(lines(doc, QStringLiteral("groupHeader")),
              (QList<QStringList>{{QStringLiteral("A1"), QStringLiteral("Dzirdes aizsardzība")},
                                  {QStringLiteral("A1"), QStringLiteral("Galvas aizsardzība")},
                                  {QStringLiteral("B1"), QStringLiteral("Acu aizsardzība")}}));
    const QList<QStringList> rows = lines(doc, QStringLiteral("detail"));
    // Four rows come from five items, because Bez grupas, in group 999, is left out.
    ASSERT_EQ(rows.size(), 4) << "an item whose group is gone is left out";
    // Never-issued items: empty issued column, remaining = bought - written off.
    EXPECT_EQ(rows.at(0), (QStringList{QStringLiteral("Ausu aizbāžņi"), QStringLiteral("31.12.2025"),
                                       QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("100")}));
    // Earmuffs: 10 received, 4 issued from the two issues, 2 written off and 10 - 4 - 2 = 4
    // remaining, with the period printed in months.
    EXPECT_EQ(rows.at(1), (QStringList{QStringLiteral("Austiņas"), QStringLiteral("10.01.2023"),
                                       QStringLiteral("12 mēn."), QStringLiteral("10"), QStringLiteral("4"),
                                       QStringLiteral("2"), QStringLiteral("4")}));
    // The helmet's height and size are joined by blanks and a cm. unit; its zero period prints
    // nothing, and only received, written off and remaining follow.
    EXPECT_EQ(rows.at(2), (QStringList{QStringLiteral("Ķivere"), QStringLiteral("01.06.2022"),
                                       QStringLiteral("XL   58 cm."), QStringLiteral("5"), QStringLiteral("0"),
                                       QStringLiteral("5")}));
    // Glasses: size 12 cm. and 7 - 1 = 6 remaining.
    EXPECT_EQ(rows.at(3).value(2), QStringLiteral("12 cm."));
    EXPECT_EQ(rows.at(3).last(), QStringLiteral("6"));
    // Descriptions are trimmed, and a description of blanks only prints nothing.
    EXPECT_EQ(doc.texts(QStringLiteral("description")), QStringList{QStringLiteral("Aktīvās austiņas ar radio")});
}

// Lists with English labels use them in an English build, while latvianKept names labels that stay
// Latvian there.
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
        // Each expected text must be among all texts of the English build of its report.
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
    // PDFs are made once, on SQLite, since the engine does not change them.
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "the PDF does not depend on the engine";
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("RISKS_REPORT_PDF_DIR");
    // PDFs go to RISKS_REPORT_PDF_DIR when it is set, otherwise to a temporary folder that is
    // removed afterwards.
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    for (const ReportDefinition &definition : reportDefinitions()) {
        SCOPED_TRACE(definition.name.toStdString());
        const ReportDocument doc = definition.build(*dm, context());
        const QString path = dir.filePath(definition.name + QStringLiteral(".pdf"));
        // writePdf returns an empty string on success, an error text otherwise.
        ASSERT_EQ(report::writePdf(doc, path), QString());
        const std::optional<QString> text = pdfText(path);
        // Without pdftotext the rest of the test is skipped.
        if (!text)
            GTEST_SKIP() << "pdftotext is not installed";
        // pdftotext ends each page with a form feed, so their count must match the document's page
        // count.
        EXPECT_EQ(text->count(QLatin1Char('\f')), doc.pageCount());
        QString flat = *text;
        // Runs of whitespace become one blank, and each text is simplified the same way, so a text
        // broken over several lines in the PDF still matches.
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
    // For each report: the sheet to inspect, the headings on row 4, the first data row from row 5,
    // that row's cell types and the count of data rows.
    struct Expected
    {
        QString report;
        int sheet;
        QStringList headings;
        QStringList firstRow;
        QList<T> types;
        int rows;
    };
    // QRepKait's first row is Ārējā vide, whose period 1 and appendix 2 are typed as numbers; the
    // personnel row's empty position and zero clothes size read as empty cells; QRrepRisksPasak is
    // checked on its second sheet, and QRepTermini has no rows.
    const QList<Expected> cases{
        {u"QRrepFaktors"_s, 0, {u"Riska faktors"_s}, {u"Bioloģiskie faktori"_s}, {T::Text}, 4},
        {u"QRrepRisks"_s, 0, {u"Riska faktors"_s, u"Risks"_s, u"Izraisīšanas cēlonis"_s, u"Novērtēšanas kritērijs"_s},
         {u"Fizikālie faktori"_s, u"Troksnis"_s, u"Kompresors"_s, u"Virs 80 dB(A)"_s}, {T::Text, T::Text, T::Text, T::Text}, 4},
        {u"QRrepRisksPasak"_s, 1, {u"Riska faktors"_s, u"Risks"_s, u"Riska samazināšanas pasākums"_s},
         {u"Fizikālie faktori"_s, u"Troksnis"_s, u"Austiņas"_s}, {T::Text, T::Text, T::Text}, 3},
        {u"QRepKait"_s, 0, {u"Nosaukums"_s, u"Pārb. periods"_s, u"Pielikums Nr."_s}, {u"Ārējā vide"_s, u"1"_s, u"2"_s},
         {T::Text, T::Number, T::Number}, 3},
        {u"QRrepInstr"_s, 0, {u"Instr.nr."_s, u"Nosaukums"_s}, {u"I-01"_s, u"Ugunsdrošība"_s}, {T::Text, T::Text}, 2},
        {u"QRrepIALGrupas"_s, 0, {u"Kods"_s, u"Nosaukums"_s}, {u"A1"_s, u"Dzirdes aizsardzība"_s}, {T::Text, T::Text}, 3},
        {u"QRrepStrVien"_s, 0, {u"Struktūrvienība"_s}, {u"Administrācija"_s}, {T::Text}, 3},
        {u"QRrepPersonals"_s, 0,
         {u"Struktūrvienība"_s, u"Numurs"_s, u"Darbinieks"_s, u"Amats"_s, u"Apavi"_s, u"Apģērbs"_s, u"Pieņemts"_s},
         {u"Ražošana"_s, u"002"_s, u"Ābele Anna"_s, {}, u"38"_s, {}, {}},
         {T::Text, T::Text, T::Text, T::Empty, T::Number, T::Empty, T::Empty}, 5},
        {u"QRrepAmats"_s, 0, {u"Prof. kods"_s, u"Amats"_s}, {{}, u"Direktors"_s}, {T::Empty, T::Text}, 3},
        {u"QRrepInstrGrupa"_s, 0, {u"Instrumentu grupa"_s}, {u"Elektroinstrumenti"_s}, {T::Text}, 2},
        {u"QRrepInstrum"_s, 0, {u"Instrumentu grupa"_s, u"Instruments"_s}, {{}, u"Vecais instruments"_s},
         {T::Empty, T::Text}, 4},
        {u"QRrepIAL"_s, 0,
         {u"Grupas kods"_s, u"Grupa"_s, u"Nosaukums"_s, u"Iegādes dat."_s, u"Derīgums, mēn."_s, u"Derīgs līdz"_s,
          u"Izmērs"_s, u"Saņemts"_s, u"Izsniegts"_s, u"Norakstīts"_s, u"Atlikums"_s, u"Apraksts"_s},
         {u"A1"_s, u"Dzirdes aizsardzība"_s, u"Ausu aizbāžņi"_s, {}, {}, u"31.12.2025"_s, {}, u"100"_s, u"0"_s, u"0"_s,
          u"100"_s},
         {T::Text, T::Text, T::Text, T::Empty, T::Empty, T::Date, T::Empty, T::Number, T::Number, T::Number, T::Number,
          T::Empty},
         4},
        {u"QRepIALAtblstiba"_s, 0, {u"Darbinieks"_s, u"Struktūrvienība"_s, u"IA līdzeklis"_s, u"IA grupa"_s}, {u"Ozols Jānis"_s},
         {T::Text, T::Text, T::Text, T::Text}, 2},
        {u"QRepTermini"_s, 0,
         {u"Veids"_s, u"Darbinieks"_s, u"Struktūrvienība"_s, u"Darba vieta"_s, u"IA līdzeklis"_s, u"Skaits"_s,
          u"Termiņš"_s, u"Atlikušas dienas"_s},
         {}, {}, 0},
    };
    QTemporaryDir out;
    // covered collects each definition with a case, to check at the end that every catalogue list
    // has one.
    QStringList covered;
    for (const Expected &e : cases) {
        SCOPED_TRACE(e.report.toStdString());
        const ReportDefinition *definition = findReport(e.report);
        ASSERT_NE(definition, nullptr);
        ASSERT_TRUE(definition->sheet);
        covered << definition->name;
        const QString path = out.filePath(e.report + u".xlsx"_s);
        report::XlsxWorkbook book(path, context());
        // sheet returns false on failure, and close returns an error text that is empty on
        // success.
        ASSERT_TRUE(definition->sheet(*dm, context(), book));
        ASSERT_EQ(book.close(), QString());
        const auto sheets = readWorkbook(path);
        ASSERT_TRUE(sheets.has_value());
        ASSERT_GT(sheets->size(), e.sheet);
        // Every sheet starts with the organisation, the print date and the report's title on rows
        // 0 to 2.
        for (const ReadSheet &sheet : *sheets) {
            EXPECT_EQ(sheet.at(0, 0).text, context().organisation);
            EXPECT_EQ(sheet.at(1, 0).date(), context().printDate);
            EXPECT_EQ(sheet.at(2, 0).text, definition->build(*dm, context()).title());
        }
        const ReadSheet &sheet = sheets->at(e.sheet);
        EXPECT_EQ(sheet.texts(4), e.headings);
        // Data starts on row 5, so five rows come before it; a report with 0 rows skips the
        // first-row checks.
        EXPECT_EQ(sheet.rows.size() - 5, e.rows);
        if (e.rows == 0)
            continue;
        QStringList first = sheet.texts(5);
        // A read row may lack trailing empty cells, so it is padded to the expected width before
        // comparing.
        while (first.size() < e.firstRow.size())
            first << QString();
        EXPECT_EQ(first.mid(0, e.firstRow.size()), e.firstRow);
        // Types are compared as int so that a failure prints their numbers.
        for (int c = 0; c < e.types.size(); ++c)
            EXPECT_EQ(int(sheet.at(5, c).type), int(e.types.at(c))) << "column " << c;
    }
    // Every list has its case here.
    for (const ReportDefinition &definition : reportDefinitions())
        EXPECT_TRUE(covered.contains(definition.name)) << definition.name.toStdString();

    // English headings where the list has them.
    const QString english = out.filePath(u"en.xlsx"_s);
    // QRepKait is written again with the English context, so its headings on row 4 come out in
    // English.
    report::XlsxWorkbook book(english, context(true));
    findReport(u"QRepKait"_s)->sheet(*dm, context(true), book);
    ASSERT_EQ(book.close(), QString());
    EXPECT_EQ(readWorkbook(english)->first().texts(4),
              (QStringList{u"Name"_s, u"Period periods"_s, u"Appendix Nr."_s}));
}

// The fixture runs once for every database engine the macro instantiates.
RISKS_INSTANTIATE_ENGINE_TESTS(ListReportsTest);

} // namespace

} // namespace risks::test
