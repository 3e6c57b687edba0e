// The work-environment assessment, the collective measures and the
// workplace list on the small organisation of the workplace risk assessment
// with an assessed environment, more measures and workers and a tall
// picture: reference dumps and edge cases on the laid-out documents on both
// engines, and the selection windows driven as a user would.

#include "DrVietaFixture.h"
#include "ReferenceDump.h"
#include "support/ReportTestSupport.h"

#include "app/Application.h"
#include "app/Main.h"
#include "data/Jpeg.h"
#include "print/ReportPreview.h"
#include "reports/drvide/DrPasakums.h"
#include "reports/drvide/DrVideNovRisks.h"
#include "reports/drvide/DrVideNovRisksWindow.h"
#include "reports/drvietusaraksts/DrVietuSaraksts.h"
#include "support/ScriptedUser.h"
#include "support/SheetReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

using namespace report;

// Builds the work-environment assessment, the two collective-measures printouts and the workplace
// list on the workplace fixture, and checks their laid-out documents, reference dumps, number
// formats and workbooks. SetUp extends the fixture's data. The welding shop gets a full assessment
// with three noise rows, the office a zero one and the store none, and SetUp also adds a third
// welder, a blank measure and a tall picture. The helpers wrap each builder so that a missing
// document fails the test but still returns an empty one, and body() flattens a document's lines
// into pipe-joined strings for list comparisons. DrVideWindowTest reuses the same data to drive
// the selection windows.
class DrVideTest : public DrVietaTest
{
protected:
    void SetUp() override
    {
        DrVietaTest::SetUp();
        // A skipped or failed base setup leaves no database to write into, so the additions stop
        // here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The welding shop assessed with three rows, the office with one,
        // the store never.
        execWrite(u"UPDATE Vide SET Cehs=?, Iekarta=?, DarbSkaits=?, NovertVeic=?, NovertPap=?, NovertMax=?, "
                    "Novertejums=? WHERE VideID=?"_s,
                  {u"Cehs Nr.1"_s, u"Metināšanas iekārtas"_s, 12, u"Liepa"_s, u"Ozols"_s, 12.34, u"Nozīmīgs risks"_s,
                   k.cehs});
        // The office's maximum of 0.0 counts as assessed rather than missing: it prints as "
        // 0.0" and the sheet writes 0.
        execWrite(u"UPDATE Vide SET NovertMax=?, Novertejums=? WHERE VideID=?"_s,
                  {0.0, u"Neievērojams risks"_s, k.birojs});
        // The noise risk's key; every row and measure added below is tied to it.
        const int noise = key("SELECT RisksID FROM Risks WHERE Risks=?", {u"Troksnis"_s});
        // Adds one noise assessment row to an environment: equipment, scales A to D, level and
        // measures text, where an empty text means no measure, as the Metināšana line's seven
        // cells show.
        const auto row = [&](int vide, const char *equipment, double a, double b, double c, double d, double level,
                             const char *measures) {
            add(u"VideRisks"_s, {{u"VideID"_s, vide}, {u"Iekarta"_s, QString::fromUtf8(equipment)}, {u"RisksID"_s, noise},
                                 {u"NovertA"_s, a}, {u"NovertB"_s, b}, {u"NovertC"_s, c}, {u"NovertD"_s, d},
                                 {u"Limenis"_s, level}, {u"Pasakumi"_s, QString::fromUtf8(measures)}});
        };
        // For example, Kompresors's scales 1, 0.5, 3 and 2 print as "1", "0.5", "3" and "2" and
        // its level 3 as "3.0", while Metināšana's 0.25 and 1.875 print rounded to "0.3" and
        // "1.9".
        row(k.cehs, "Kompresors", 1, 0.5, 3, 2, 3, "Ekrāns");
        row(k.cehs, "Metināšana", 3, 2.5, 0.25, 1, 1.875, "");
        row(k.cehs, "Slīpēšana", 0.2, 1, 1, 1, 12.34, "Austiņas");
        row(k.birojs, "Printeris", 0.1, 1, 1, 1, 0.1, "");
        // Two of the fixture's workers take part in the welding shop's assessment; the result band
        // and the sheet both name them.
        for (const char *name : {"Ozols", "Bērziņa"})
            add(u"VidePersonals"_s, {{u"VideID"_s, k.cehs},
                                     {u"PersonalsID"_s, key("SELECT PersonalsID FROM Personals WHERE Uzvards=?", {QString::fromUtf8(name)})}});

        // A third worker at the welder's place; an empty measure and one of
        // the turner's own.
        const int apinis = add(u"Personals"_s, {{u"StrVienID"_s, k.production}, {u"Uzvards"_s, u"Apinis"_s},
                                                {u"Vards"_s, u"Pēteris"_s}});
        // Apinis sorts ahead of Bērziņa and Ozols, so he leads the welder's workers in every
        // listing.
        add(u"VPersonals"_s, {{u"VietaID"_s, k.metinatajs}, {u"PersonalsID"_s, apinis}});
        // A measure made only of spaces, which the second measures printout leaves out of its
        // numbering.
        const int empty = add(u"RisksPasak"_s, {{u"RisksID"_s, noise}, {u"Pasak"_s, u"  "_s}});
        const int guard = add(u"RisksPasak"_s, {{u"RisksID"_s, noise}, {u"Pasak"_s, u"Aizsargs"_s}});
        const int metNoise = key("SELECT VRisksID FROM VRisks WHERE VietaID=? AND RisksID=?", {k.metinatajs, noise});
        const int turnNoise = key("SELECT VRisksID FROM VRisks WHERE VietaID=? AND RisksID=?", {k.virpotajs, noise});
        add(u"VRisksPasak"_s, {{u"VRisksID"_s, metNoise}, {u"RisksPasakID"_s, empty}});
        // The turner's own measure shows the numbering starting again at 1 for each workplace.
        add(u"VRisksPasak"_s, {{u"VRisksID"_s, turnNoise}, {u"RisksPasakID"_s, guard}});

        // A 60 by 400 picture, 60 * 400 * 3 = 72000 bytes all set to 120, for k.kravejs; it gives
        // the 400-pixel picture among the heights in the workplace list test.
        JpegImage tall;
        tall.width = 60;
        tall.height = 400;
        tall.rgb.fill(char(120), 60 * 400 * 3);
        db().transact([&] { db().exec(u"UPDATE Vieta SET Bilde=? WHERE VietaID=?"_s, {encodeJpeg(tall, 80), k.kravejs}); });
    }
    // Returns the first column of the query's first row as an int; a query that returns no row
    // fails the test and names the SQL in the message.
    int key(const char *sql, const QVariantList &values)
    {
        auto q = db().exec(QString::fromUtf8(sql), values);
        EXPECT_TRUE(q.next()) << sql;
        return q.value(0).toInt();
    }
    // Joins each laid-out line's cells with '|', so the welder's heading line reads "Darba
    // vieta:|Metinātājs".
    static QStringList body(const ReportDocument &doc)
    {
        QStringList out;
        for (const QStringList &line : lines(doc))
            out << line.join(QLatin1Char('|'));
        return out;
    }
    // The default scope gives both assessed environments on two pages; a failed build still
    // returns an empty document after the failed expectation, so the test goes on.
    ReportDocument environments(const Scope &scope = {})
    {
        std::optional<ReportDocument> doc =
            buildDrVideNovRisks(db(), {scope, true, context()}, ReportRun{context()});
        EXPECT_TRUE(doc.has_value());
        return doc ? std::move(*doc) : ReportDocument();
    }
    // second picks the second printout; the first signature's padded texts let tests check that
    // the printed lines are trimmed.
    DrPasakumsRequest measures(bool second, bool english = false) const
    {
        DrPasakumsRequest r;
        r.second = second;
        r.workers = true;
        r.signatures[0] = {true, u" Projekta vadītājs: "_s, u" Liepa "_s};
        r.signatures[1] = {true, u"Arodveselības ārsts:"_s, u"Kalns"_s};
        r.context = context(english);
        return r;
    }
    ReportDocument build(const DrPasakumsRequest &r)
    {
        std::optional<ReportDocument> doc = buildDrPasakums(db(), r, ReportRun{r.context});
        EXPECT_TRUE(doc.has_value());
        return doc ? std::move(*doc) : ReportDocument();
    }
    ReportDocument build(const DrVietuSarakstsRequest &r)
    {
        std::optional<ReportDocument> doc = buildDrVietuSaraksts(db(), r, ReportRun{r.context});
        EXPECT_TRUE(doc.has_value());
        return doc ? std::move(*doc) : ReportDocument();
    }
    // The workplace list with both pictures and workers on, in Latvian or English.
    DrVietuSarakstsRequest list(bool english = false) const
    {
        return {{}, true, true, true, context(english)};
    }
};

TEST_P(DrVideTest, EachLayoutMatchesItsReferenceDump)
{
    // Only the SQLite run passes true for update; both engines use the same dump names.
    const bool update = GetParam() == Engine::SQLite;
    expectReferenceDump(environments(), u"QRepDrVideNovRisks"_s, update);
    // The .en suffix keeps each English dump beside its Latvian one.
    for (const bool english : {false, true}) {
        const QString suffix = english ? u".en"_s : QString();
        expectReferenceDump(build(measures(false, english)), u"QRepDrPasakums1"_s + suffix, update);
        expectReferenceDump(build(measures(true, english)), u"QRepDrPasakums2"_s + suffix, update);
        expectReferenceDump(build(list(english)), u"QRepDrVietuSaraksts"_s + suffix, update);
    }
}

TEST_P(DrVideTest, NumbersPrintInTheirFormatsWhateverTheLocale)
{
    const QLocale before;
    // With a decimal-comma default the expectations still use a point, which shows the formatters
    // ignore the default locale.
    QLocale::setDefault(QLocale(QLocale::Latvian, QLocale::Latvia)); // a decimal comma
    struct Case
    {
        QVariant value;
        QString maximum, scale, level;
    };
    // maximumText right-aligns to six characters with one decimal ("  12.3"), scaleText drops a
    // zero decimal (2 gives "2", 0.0 gives "0") and levelText always keeps one; 0.25 rounds up to
    // 0.3 in all three, and a null value gives empty texts.
    const QList<Case> cases{{12.34, u"  12.3"_s, u"12.3"_s, u"12.3"_s}, {0.0, u"   0.0"_s, u"0"_s, u"0.0"_s},
                            {0.25, u"   0.3"_s, u"0.3"_s, u"0.3"_s},    {2, u"   2.0"_s, u"2"_s, u"2.0"_s},
                            {1234.56, u"1234.6"_s, u"1234.6"_s, u"1234.6"_s}, {QVariant(), {}, {}, {}}};
    for (const Case &c : cases) {
        EXPECT_EQ(maximumText(c.value), c.maximum) << c.value.toString().toStdString();
        EXPECT_EQ(scaleText(c.value), c.scale) << c.value.toString().toStdString();
        EXPECT_EQ(levelText(c.value), c.level) << c.value.toString().toStdString();
    }
    // Restores the default so later tests see the locale they started with.
    QLocale::setDefault(before);
}

TEST_P(DrVideTest, AnAssessedEnvironmentPrintsItsRowsAndOneFooterAndAnUnassessedOneIsMissing)
{
    const ReportDocument doc = environments();
    // The welding shop and the office are assessed and the store is not, so the store has no page
    // and its name appears nowhere.
    ASSERT_EQ(doc.pageCount(), 2) << "one page for each assessed environment";
    EXPECT_EQ(doc.texts(QStringLiteral("environment")).count(u"Metāla cehs"_s), 1);
    EXPECT_FALSE(doc.texts().contains(u"Noliktava"_s));
    // Metināšana has an empty measure, so its line ends after the level with seven cells instead
    // of eight.
    EXPECT_EQ(lines(doc, QStringLiteral("row"), 0),
              (QList<QStringList>{{u"Kompresors"_s, u"Troksnis"_s, u"1"_s, u"0.5"_s, u"3"_s, u"2"_s, u"3.0"_s, u"Ekrāns"_s},
                                  {u"Metināšana"_s, u"Troksnis"_s, u"3"_s, u"2.5"_s, u"0.3"_s, u"1"_s, u"1.9"_s},
                                  {u"Slīpēšana"_s, u"Troksnis"_s, u"0.2"_s, u"1"_s, u"1"_s, u"1"_s, u"12.3"_s, u"Austiņas"_s}}));
    // One result band per environment: "  12.3" is the welding shop's maximum and "   0.0" is the
    // office's.
    EXPECT_EQ(bandHeights(doc, QStringLiteral("result")).size(), 2);
    const QStringList result = doc.texts(QStringLiteral("result"));
    EXPECT_TRUE(result.contains(u"  12.3"_s));
    EXPECT_TRUE(result.contains(u"   0.0"_s));
    EXPECT_TRUE(result.contains(u"Ozols Jānis"_s));
    // The assessment window's own environment alone.
    const ReportDocument one = environments({ScopeKind::Environment, 0, k.birojs});
    EXPECT_EQ(one.pageCount(), 1);
    EXPECT_EQ(one.texts(QStringLiteral("environment")).value(0), u"Birojs"_s);
    EXPECT_FALSE(buildDrVideNovRisks(db(), {{ScopeKind::Environment, k.production, k.noliktava}, true, context()},
                                     ReportRun{context()})
                     .has_value());
}

TEST_P(DrVideTest, MeasuresAreNumberedPerWorkplaceWithoutEmptyOnes)
{
    const ReportDocument doc = build(measures(true));
    const QStringList b = body(doc);
    // Position of the welder's heading in the flattened body; every later check counts lines from
    // it.
    const int welder = b.indexOf(u"Darba vieta:|Metinātājs"_s);
    ASSERT_GE(welder, 0) << b.join(QLatin1Char('\n')).toStdString();
    // The blank measure is skipped, so the welder's two measures are numbered 1 and 2 with the
    // padded text kept as stored; his three workers follow by surname, then the turner's heading.
    EXPECT_EQ(b.mid(welder + 1, 6), (QStringList{u"1.| Skaņas izolācija "_s, u"2.|Austiņu lietošana"_s,
                                                 u"Apinis Pēteris"_s, u"Bērziņa Anna"_s, u"Ozols Jānis"_s,
                                                 u"Darba vieta:|Virpotājs"_s}));
    EXPECT_EQ(b.mid(welder + 7, 1), QStringList{u"1.|Aizsargs"_s}) << "the count starts again";
    EXPECT_TRUE(doc.texts(QStringLiteral("measures")).isEmpty()) << "no collective-measures line";
    // The first printout lists the label under every environment, even an empty one.
    const ReportDocument first = build(measures(false));
    // Three labels and one text: only one environment has collective measures, printed after its
    // label, and the first printout has no numbered measure band.
    EXPECT_EQ(first.texts(QStringLiteral("measures")),
              (QStringList{u"Pasākumi:"_s, u"Pasākumi:"_s, u"Vispārējā ventilācija un trokšņa ekrāni"_s, u"Pasākumi:"_s}));
    EXPECT_TRUE(first.texts(QStringLiteral("measure")).isEmpty());
}

TEST_P(DrVideTest, SignatureLinesFollowTheirBoxes)
{
    struct Case
    {
        bool first, second;
        QList<QStringList> lines;
    };
    // No boxes, the second box alone, and both boxes: the expected lines follow the ticked boxes
    // in order, with the first signature's padding trimmed.
    const QList<Case> cases{{false, false, {}},
                            {false, true, {{u"Arodveselības ārsts:"_s, u"Kalns"_s}}},
                            {true, true, {{u"Projekta vadītājs:"_s, u"Liepa"_s}, {u"Arodveselības ārsts:"_s, u"Kalns"_s}}}};
    for (const Case &c : cases) {
        DrPasakumsRequest r = measures(false);
        r.signatures[0].print = c.first;
        r.signatures[1].print = c.second;
        const ReportDocument doc = build(r);
        EXPECT_EQ(lines(doc, QStringLiteral("signatures")), c.lines) << c.first << c.second;
        // With only the second box ticked, its position text ends about 286 from the body's left
        // edge and its surname starts about 432 from it, within 1.
        if (c.second && !c.first) {
            const std::optional<Placed> position = find(doc, u"Arodveselības ārsts:"_s);
            const std::optional<Placed> surname = find(doc, u"Kalns"_s);
            const qreal left = doc.pageSetup().bodyRect().left();
            ASSERT_TRUE(position && surname);
            EXPECT_NEAR(position->rect.right() - left, 286, 1);
            EXPECT_NEAR(surname->rect.left() - left, 432, 1);
        }
    }
}

TEST_P(DrVideTest, TheWorkplaceListShowsUnitsInNameOrderPicturesAndWorkersBySurname)
{
    const ReportDocument doc = build(list());
    EXPECT_EQ(doc.texts(QStringLiteral("unit")), (QStringList{u"Administrācija"_s, u"Ražošana"_s}))
        << "units with a workplace, by name";
    // Pictures of 300, 100 and 400 pixels; none for the office.
    EXPECT_EQ(bandHeights(doc, QStringLiteral("picture")), (QList<qreal>{307, 257, 407}));
    const QStringList b = body(doc);
    // The three welders by surname, Apinis first, directly under the welder's heading.
    const int welder = b.indexOf(u"Darba vieta:|Metinātājs"_s);
    EXPECT_EQ(b.mid(welder + 1, 3), (QStringList{u"Apinis Pēteris"_s, u"Bērziņa Anna"_s, u"Ozols Jānis"_s}));
    // The turner has no worker: one empty line.
    const QList<qreal> workers = bandHeights(doc, QStringLiteral("worker"));
    // Six worker lines in all, including the turner's empty one.
    EXPECT_EQ(workers.size(), 6);
    // Turning off pictures and workers removes both bands entirely rather than leaving empty ones.
    DrVietuSarakstsRequest plain = list();
    plain.pictures = false;
    plain.workers = false;
    const ReportDocument bare = build(plain);
    EXPECT_TRUE(bandHeights(bare, QStringLiteral("picture")).isEmpty());
    EXPECT_TRUE(bandHeights(bare, QStringLiteral("worker")).isEmpty());
}

// The assessed environments with their result, and their rows: the scales,
// the level and the maximum as numbers.
TEST_P(DrVideTest, TheEnvironmentAssessmentWritesItsEnvironmentsAndRowsAsSheets)
{
    using T = SheetCell::Type;
    // The default scope again, so both assessed environments give rows.
    const DrVideRequest r{{}, true, context()};
    const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return drVideNovRisksSheet(db(), r, sink); },
                                           r.context);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->size(), 2);
    const QString title = u"Darba vides riska faktoru novērtējums"_s;
    // The welding shop's row lists its two workers in one cell, separated by a line break, and
    // writes the worker count and the maximum as numbers.
    expectSheet(book->at(0),
                {u"Darba vides"_s,
                 {u"Darba vide"_s, u"Cehs"_s, u"Darbojošās iekārtas/darba veids"_s, u"Kopējais darbinieku skaits"_s,
                  u"Personāls"_s, u"Novērtējums (maks.vērtība)"_s, u"Novērtējums"_s, u"Novērtējumu veic"_s,
                  u"Novērtējumā piedalījās"_s},
                 2,
                 {u"Metāla cehs"_s, u"Cehs Nr.1"_s, u"Metināšanas iekārtas"_s, u"12"_s, u"Ozols Jānis\nBērziņa Anna"_s,
                  u"12.34"_s, u"Nozīmīgs risks"_s, u"Liepa"_s, u"Ozols"_s},
                 {T::Text, T::Text, T::Text, T::Number, T::Text, T::Number, T::Text, T::Text, T::Text}},
                r.context, title);
    // Row 6 is the office's: its maximum, stored as 0, and its assessment text.
    EXPECT_EQ(book->at(0).texts(6).mid(5, 2), (QStringList{u"0"_s, u"Neievērojams risks"_s})) << "the office's 0.0";
    expectSheet(book->at(1),
                {u"Novērtējums"_s,
                 {u"Darba vide"_s, u"Darba fāze/Iekārta"_s, u"Riska faktors"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s,
                  u"Līmenis"_s, u"Pasākumi"_s},
                 4,
                 {u"Metāla cehs"_s, u"Kompresors"_s, u"Troksnis"_s, u"1"_s, u"0.5"_s, u"3"_s, u"2"_s, u"3"_s, u"Ekrāns"_s},
                 {T::Text, T::Text, T::Text, T::Number, T::Number, T::Number, T::Number, T::Number, T::Text}},
                r.context, title);
    // Stored, not rounded as printed (the cells' number format shows 0.0).
    EXPECT_EQ(book->at(1).texts(6).mid(3, 5), (QStringList{u"3"_s, u"2.5"_s, u"0.25"_s, u"1"_s, u"1.875"_s}));

    // An environment never assessed: no workbook.
    const DrVideRequest store{{ScopeKind::Environment, 0, k.noliktava}, true, context()};
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return drVideNovRisksSheet(db(), store, sink); },
                                      store.context));
}

// The collective measures (both printouts) and the workplace list: a row per
// workplace with the parts the layout prints under it.
TEST_P(DrVideTest, TheWorkplaceListsWriteARowPerWorkplace)
{
    // The first three headings, shared by the second printout and the workplace list; the workers
    // cell joins the welder's three names by surname with line breaks.
    const QStringList place{u"Struktūrvienība"_s, u"Darba vide"_s, u"Darba vieta"_s};
    const QString workers = u"Darbinieki"_s, welders = u"Apinis Pēteris\nBērziņa Anna\nOzols Jānis"_s;
    struct Case
    {
        QString title;
        SheetBuild sheet;
        QStringList headings, welder; // the welder's row, the third
        QString tab;                  // the caption cut at a word within 31 characters
    };
    const DrPasakumsRequest first = measures(false), second = measures(true);
    const DrVietuSarakstsRequest list = this->list();
    // One case per workbook, each expected to hold a single sheet; the first tab, "Kolektīvie
    // darba aizsardzības", is 29 characters, because the next word would pass 31.
    const QList<Case> cases{
        {drPasakumsForm(first).title, [&](SheetSink &sink) { return drPasakumsSheet(db(), first, sink); },
         {u"Struktūrvienība"_s, u"Darba vide"_s, u"Kolektīvie aizsardzības pasākumi"_s, u"Darba vieta"_s, workers},
         {u"Ražošana"_s, u"Metāla cehs"_s, u"Vispārējā ventilācija un trokšņa ekrāni"_s, u"Metinātājs"_s, welders},
         u"Kolektīvie darba aizsardzības"_s},
        {drPasakumsForm(second).title, [&](SheetSink &sink) { return drPasakumsSheet(db(), second, sink); },
         place + QStringList{u"Riska samazināšanas pasākumi"_s, workers},
         {u"Ražošana"_s, u"Metāla cehs"_s, u"Metinātājs"_s, u"1. Skaņas izolācija\n2. Austiņu lietošana"_s, welders},
         u"Darba aizsardzības pasākumi"_s},
        {drVietuSarakstsForm(list).title, [&](SheetSink &sink) { return drVietuSarakstsSheet(db(), list, sink); },
         place + QStringList{workers}, {u"Ražošana"_s, u"Metāla cehs"_s, u"Metinātājs"_s, welders},
         u"Darba vietu saraksts"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const auto book = writeAndReadWorkbook(c.sheet, context());
        ASSERT_TRUE(book.has_value());
        ASSERT_EQ(book->size(), 1);
        const ReadSheet &sheet = book->first();
        // The office's accountant first (units by name), with nobody there.
        expectSheet(sheet,
                    {c.tab, c.headings, 4, {u"Administrācija"_s, u"Birojs"_s}, {SheetCell::Type::Text}},
                    context(), c.title);
        EXPECT_TRUE(sheet.texts(5).contains(u"Grāmatvedis"_s));
        EXPECT_EQ(sheet.texts(6), c.welder);
    }
    // English headings; an empty unit: no workbook.
    DrVietuSarakstsRequest english = this->list(true);
    const auto en = writeAndReadWorkbook([&](SheetSink &sink) { return drVietuSarakstsSheet(db(), english, sink); },
                                         english.context);
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(en->first().texts(4), (QStringList{u"Department"_s, u"Working area"_s, u"Working place"_s, u"Employees"_s}));
    // A unit without workplaces gives no workbook, just as the store's scope does for the
    // environment sheet.
    english.scope = {ScopeKind::Unit, k.emptyUnit, 0};
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return drVietuSarakstsSheet(db(), english, sink); },
                                      english.context));
}

// The selection windows, as a user drives them.
class DrVideWindowTest : public DrVideTest
{
protected:
    void SetUp() override
    {
        DrVideTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The windows run only on the SQLite parameter; the readers beneath them are covered on
        // both engines by the tests above.
        if (GetParam() != Engine::SQLite)
            GTEST_SKIP() << "the windows' SQL is the readers', tested on both engines";
        state.unitNames = {u"Administrācija"_s, u"Ražošana"_s, u"Ēdnīca"_s};
        state.unitIDs = {k.office, k.production, k.emptyUnit};
        // Ražošana is chosen in the main window, with a level-1 tree node naming Noliktava, so
        // windows that follow the tree start on that environment.
        state.unitIndex = 1;
        state.nodeLevel = 1;
        state.environmentNodeText = u"Noliktava"_s;
        state.context = context();
    }
    // Clicks the button, answers the preview dialog with Accepted and returns the shown document's
    // texts; expectAllUsed fails the test if the preview never opened.
    QStringList preview(QPushButton *button)
    {
        QStringList shown;
        scripted.onModal(QStringLiteral("fmPreview"), [&](QDialog *dialog) {
            shown = static_cast<TfmPreview *>(dialog)->document().texts();
            return int(QDialog::Accepted);
        });
        button->click();
        scripted.expectAllUsed();
        return shown;
    }

    SelectionMainState state;
    ScriptedUser scripted;
};

TEST_P(DrVideWindowTest, TheTreesEnvironmentIsPreselectedAndAnotherUnitEmptiesTheChoice)
{
    TfmDrPasakums window(*dm);
    window.FormShow(state);
    EXPECT_TRUE(window.rbVide->isChecked());
    EXPECT_EQ(window.cbStrVienPasak->currentText(), u"Ražošana"_s);
    EXPECT_EQ(window.cbVidePasak->currentText(), u"Noliktava"_s);
    EXPECT_FALSE(window.cbVidePasak->isHidden());
    // Choosing the office clears the environment and refills the list with the office's
    // environments; choosing Ražošana again brings back the tree's Noliktava.
    window.cbStrVienPasak->setCurrentIndex(0);
    EXPECT_EQ(window.cbVidePasak->currentIndex(), -1);
    EXPECT_EQ(window.cbVidePasak->itemText(0), u"Birojs"_s);
    window.cbStrVienPasak->setCurrentIndex(1);
    EXPECT_EQ(window.cbVidePasak->currentText(), u"Noliktava"_s);
    // The preview holds only the store's workplace, Krāvējs, and not the welding shop's.
    const QStringList shown = preview(window.buSkatit);
    EXPECT_TRUE(shown.contains(u"Krāvējs"_s));
    EXPECT_FALSE(shown.contains(u"Metinātājs"_s));

    // Without a node the unit's option; without a unit every environment.
    SelectionMainState noNode = state;
    // With nodeLevel -1 there is no tree node, so the environment report falls back to the unit
    // option and hides the environment list; with no unit as well, it falls back to rbAll and
    // hides the unit list too.
    noNode.nodeLevel = -1;
    TfmDrVideNovRisks environments(*dm);
    environments.FormShow(noNode);
    EXPECT_TRUE(environments.rbStrVien->isChecked());
    EXPECT_TRUE(environments.cbVideNovert->isHidden());
    noNode.unitIndex = -1;
    environments.FormShow(noNode);
    EXPECT_TRUE(environments.rbAll->isChecked());
    EXPECT_TRUE(environments.cbStrVienNovert->isHidden());
}

TEST_P(DrVideWindowTest, MissingChoicesAndEmptySelectionsAreRefused)
{
    struct Case
    {
        bool english;
        const char *option;
        int unit;
        QString title, text;
    };
    // The rbVide case with a unit chosen is still refused because no environment is chosen; the
    // last case's unit 2, Ēdnīca, passes the checks but finds no data.
    const QList<Case> cases{
        {false, "rbStrVien", -1, u"Kļūda"_s, u"Struktūrvienības izvēle ir obligāta!"_s},
        {true, "rbStrVien", -1, u"Error"_s, u"Department must be selected!"_s},
        {false, "rbVide", 0, u"Kļūda"_s, u"Darba vides izvēle ir obligāta!"_s},
        {true, "rbVide", -1, u"Error"_s, u"Working area must be selected!"_s},
        {false, "rbStrVien", 2, u"Kļūda"_s, u"Dati nav atrasti!"_s},
    };
    TfmDrVideNovRisks window(*dm);
    for (const Case &c : cases) {
        SelectionMainState st = state;
        st.context.english = c.english;
        window.FormShow(st);
        // The option is looked up by object name so each case can name it as a string.
        window.findChild<QRadioButton *>(QLatin1String(c.option))->setChecked(true);
        window.cbStrVienNovert->setCurrentIndex(c.unit);
        window.buSkatit->click();
        EXPECT_EQ(scripted.last().title, c.title) << c.option;
        EXPECT_EQ(scripted.last().text, c.text) << c.option;
    }
}

TEST_P(DrVideWindowTest, TheMeasuresWindowResetsItsBoxesButKeepsTheSignatureTexts)
{
    TfmDrPasakums window(*dm);
    window.FormShow(state);
    EXPECT_EQ(window.edAmats1->text(), u"Projekta vadītājs:"_s);
    EXPECT_TRUE(window.edAmats2->isHidden());
    // Ticking the second signature box shows its position field and lbSimb22.
    window.chParaksts2->setChecked(true);
    EXPECT_FALSE(window.edAmats2->isHidden());
    EXPECT_FALSE(window.lbSimb22->isHidden());
    window.edUzvards2->setText(u"Kalns"_s);
    window.rbIzdruka2->setChecked(true);
    window.chPers->setChecked(true);
    // A second show resets the print choice and the boxes, hiding the second signature again, but
    // keeps the typed surname; surnames take at most 50 characters.
    window.FormShow(state);
    EXPECT_TRUE(window.rbIzdruka1->isChecked());
    EXPECT_FALSE(window.chPers->isChecked());
    EXPECT_FALSE(window.chParaksts2->isChecked());
    EXPECT_TRUE(window.edAmats2->isHidden());
    EXPECT_EQ(window.edUzvards2->text(), u"Kalns"_s);
    EXPECT_EQ(window.edUzvards2->maxLength(), 50);
}

TEST_P(DrVideWindowTest, TheWorkplaceListChoosesNoUnitAndRefusesAtOnce)
{
    TfmDrVietuSaraksts window(*dm);
    window.FormShow(state);
    // The window preselects rbVide from the tree node yet leaves the unit empty, so the first
    // click is refused.
    EXPECT_TRUE(window.rbVide->isChecked());
    EXPECT_EQ(window.cbStrVienPasak->currentIndex(), -1);
    EXPECT_FALSE(window.chPers->isChecked());
    EXPECT_TRUE(window.chDat->isChecked());
    window.buSkatit->click();
    EXPECT_EQ(scripted.last().text, u"Darba vides izvēle ir obligāta!"_s);
    // With rbAll the preview covers every unit: the office's Grāmatvedis and the store's Krāvējs
    // both appear.
    window.rbAll->setChecked(true);
    const QStringList shown = preview(window.buSkatit);
    EXPECT_TRUE(shown.contains(u"Grāmatvedis"_s));
    EXPECT_TRUE(shown.contains(u"Krāvējs"_s));
}

TEST_P(DrVideWindowTest, EachMenuCommandAndItsPopupTwinShowsItsSelectionWindow)
{
    // The main window reads from the test database's folder.
    setHomeFolder(database->folder());
    TfmMain main(false);
    // The structure check always passes and the first-start guide is cleared, so FormShow opens no
    // extra window.
    main.structureCheck = [](const QString &) { return true; };
    main.firstStartGuide = {}; // the organisation window of a first start is tested on its own
    main.FormShow();
    // Production is selected before any command so the environment window has a unit to follow.
    ASSERT_TRUE(main.selectUnit(k.production));
    // Each menu command and its popup twin open the same window, listed in trigger order;
    // modalsRun must match that order exactly.
    const QList<std::pair<const char *, const char *>> commands{
        {"miDrRisksKait", "fmDrPersNov"},        {"poDrRisksKait", "fmDrPersNov"},
        {"miDrVideRisks", "fmDrVideNovRisks"},   {"poDrVideRisks", "fmDrVideNovRisks"},
        {"miDrPasakumi", "fmDrPasakums"},        {"poDrPasakumi", "fmDrPasakums"},
        {"miVietuSaraksts", "fmDrVietuSaraksts"}, {"poVietuSaraksts", "fmDrVietuSaraksts"}};
    QStringList expected;
    for (const auto &[action, window] : commands) {
        ASSERT_TRUE(main.action(QString::fromUtf8(action))->isEnabled()) << action;
        main.action(QString::fromUtf8(action))->trigger();
        expected << QString::fromUtf8(window);
    }
    EXPECT_EQ(scripted.modalsRun(), expected);
    // The unit chosen in the main window is the environment report's unit.
    auto *environments = main.findChild<TfmDrVideNovRisks *>(u"fmDrVideNovRisks"_s);
    ASSERT_TRUE(environments);
    // rbVide when the main window has a selected node, rbStrVien otherwise; in either case the
    // unit is Ražošana.
    EXPECT_TRUE((main.selectedNode() ? environments->rbVide : environments->rbStrVien)->isChecked());
    EXPECT_EQ(environments->cbStrVienNovert->currentText(), u"Ražošana"_s);
}

// The report tests run on each engine; the window tests skip every engine but SQLite in their
// SetUp.
RISKS_INSTANTIATE_ENGINE_TESTS(DrVideTest);
RISKS_INSTANTIATE_ENGINE_TESTS(DrVideWindowTest);

} // namespace
} // namespace risks::test
