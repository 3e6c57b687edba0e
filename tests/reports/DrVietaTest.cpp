// The workplace risk assessment laid out on a small organisation: reference
// dumps of the three layouts and the edge cases of each on the laid-out
// document, on both engines.

#include "DrVietaFixture.h"
#include "ReferenceDump.h"
#include "support/ReportTestSupport.h"

#include "reports/drvieta/DrVietaData.h"
#include "reports/drvieta/DrVietaLayouts.h"
#include "reports/drvieta/DrVietaParts.h"

namespace risks::report {
// Declared here so the tests can call these text builders directly with a null risk and a
// hand-built worker.
QString drVietaMeasuresText(const DrRisk *risk);
QString drVietaInstructionsText(const DrWorker *worker, bool names);
} // namespace risks::report

namespace risks::test {

namespace {

using namespace report;

// A failed build is recorded as a test failure but still returns an empty document, so the
// caller's checks run on it instead of crashing.
ReportDocument build(TDM &dm, const DrVietaRequest &request)
{
    std::optional<ReportDocument> doc = buildDrVieta(dm.ADOConnection1, request, ReportRun{request.context});
    EXPECT_TRUE(doc.has_value());
    return doc ? std::move(*doc) : ReportDocument();
}

// Each layout on the fixture matches its reference dump (both languages for
// the portrait layouts); RISKS_UPDATE_REFERENCES=1 rewrites them from SQLite.
TEST_P(DrVietaTest, EachLayoutMatchesItsReferenceDump)
{
    struct Case
    {
        const char *name;
        DrVietaForm form;
        bool english;
    };
    // The table layout is checked in Latvian only; English dumps are named with a ".en" suffix
    // after the layout name.
    const QList<Case> cases{{"QRepDrVieta", DrVietaForm::Portrait, false},
                            {"QRepDrVieta", DrVietaForm::Portrait, true},
                            {"QRepDrVieta2", DrVietaForm::PortraitSummed, false},
                            {"QRepDrVieta2", DrVietaForm::PortraitSummed, true},
                            {"QRepDrVietaNew", DrVietaForm::Table, false}};
    // The last argument is true only on the SQLite engine, the one the references are rewritten
    // from.
    for (const Case &c : cases)
        expectReferenceDump(build(*dm, fullRequest(c.form, c.english)),
                            QString::fromLatin1(c.name) + (c.english ? QStringLiteral(".en") : QString()),
                            GetParam() == Engine::SQLite);
}

TEST_P(DrVietaTest, TheScopeChoosesTheWorkplacesInUnitEnvironmentAndNameOrder)
{
    struct Case
    {
        DrVietaScope scope;
        int unit, environment, workplace;
        QStringList workplaces;
    };
    // All orders by unit, then environment, then name, so the office's Grāmatvedis comes first; a
    // unit with no workplaces gives an empty list and a count of 0.
    const QList<Case> cases{
        {DrVietaScope::All, 0, 0, 0,
         {QStringLiteral("Grāmatvedis"), QStringLiteral("Metinātājs"), QStringLiteral("Virpotājs"), QStringLiteral("Krāvējs")}},
        {DrVietaScope::Unit, k.production, 0, 0,
         {QStringLiteral("Metinātājs"), QStringLiteral("Virpotājs"), QStringLiteral("Krāvējs")}},
        {DrVietaScope::Environment, k.production, k.noliktava, 0, {QStringLiteral("Krāvējs")}},
        {DrVietaScope::Workplace, k.production, k.cehs, k.virpotajs, {QStringLiteral("Virpotājs")}},
        {DrVietaScope::Unit, k.emptyUnit, 0, 0, {}},
    };
    for (const Case &c : cases) {
        DrVietaRequest r = fullRequest(DrVietaForm::PortraitSummed);
        r.scope = c.scope;
        r.strVienID = c.unit;
        r.videID = c.environment;
        r.vietaID = c.workplace;
        // Batches of two make the four workplaces of the whole organisation take two calls to
        // next, so the batch boundary is crossed.
        DrVietaReader reader(db(), r, 2); // small batches
        QStringList names;
        while (std::optional<QList<DrWorkplace>> batch = reader.next())
            for (const DrWorkplace &w : *batch)
                names << w.workplace;
        EXPECT_EQ(names, c.workplaces);
        EXPECT_EQ(reader.workplaceCount(), c.workplaces.size());
    }
    // A request with no workplaces in scope builds no document at all rather than an empty one.
    DrVietaRequest empty;
    empty.scope = DrVietaScope::Unit;
    empty.strVienID = k.emptyUnit;
    EXPECT_FALSE(buildDrVieta(db(), empty, ReportRun{context()}).has_value()) << "nothing to print";
}

TEST_P(DrVietaTest, TheReaderKeepsItsOrderWhenWorkplacesGoOrAreRenamedWhileItReads)
{
    DrVietaReader reader(db(), fullRequest(DrVietaForm::Portrait), 2);
    // The selection is made when the reader is built, before the changes below.
    ASSERT_EQ(reader.workplaceCount(), 4);
    // Read a batch at a time: what changes meanwhile shows in later batches,
    // in the order the selection was made in.
    execWrite(QStringLiteral("UPDATE Vieta SET Vieta = ? WHERE VietaID = ?"), {QStringLiteral("Aaa"), k.kravejs});
    execWrite(QStringLiteral("DELETE FROM Vieta WHERE VietaID = ?"), {k.virpotajs});
    QStringList names;
    while (std::optional<QList<DrWorkplace>> batch = reader.next())
        for (const DrWorkplace &w : *batch)
            names << w.workplace;
    // Virpotājs was deleted, so it is dropped, and Krāvējs shows under its new name but stays
    // last, even though "Aaa" would now sort first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Grāmatvedis"), QStringLiteral("Metinātājs"), QStringLiteral("Aaa")}));
}

TEST_P(DrVietaTest, EmployeeChoicePagesGiveTheWholeListInItsOrder)
{
    // Units of one name whose employees interleave by surname, an unnamed
    // unit and employees of none, which come first.
    const int second = add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Ražošana")}});
    // A unit added with no fields at all, so its name is null.
    const int unnamed = add(QStringLiteral("StrVien"), {});
    const auto person = [&](QVariant unit, const QString &surname) {
        add(QStringLiteral("Personals"),
            {{QStringLiteral("StrVienID"), unit}, {QStringLiteral("Uzvards"), surname}, {QStringLiteral("Vards"), QStringLiteral("A")}});
    };
    person(second, QStringLiteral("Ābele"));
    person(second, QStringLiteral("Zīle"));
    person(k.production, QStringLiteral("Čakste"));
    person(unnamed, QStringLiteral("Bite"));
    // A null int as the unit: an employee belonging to no unit.
    person(QVariant(QMetaType::fromType<int>()), QStringLiteral("Avots"));
    person(k.emptyUnit, QStringLiteral("Egle"));

    QStringList whole;
    readEmployeeChoices(db(), [&](const DrEmployeeChoice &e) { whole << e.caption + QLatin1Char('/') + e.unit; });
    // At least the six employees added above must be in the full list.
    ASSERT_GE(whole.size(), 6);
    // Page sizes of 1, 2 and 3 split the list at every boundary, and 100 takes it in one page.
    for (const int page : {1, 2, 3, 100}) {
        EmployeeChoicePages pages(db());
        QStringList paged;
        // An empty page ends the reading, so every page before the last must be non-empty.
        for (QList<DrEmployeeChoice> part = pages.next(page); !part.isEmpty(); part = pages.next(page)) {
            EXPECT_LE(part.size(), page);
            for (const DrEmployeeChoice &e : part)
                paged << e.caption + QLatin1Char('/') + e.unit;
        }
        EXPECT_EQ(paged, whole) << "pages of " << page;
    }
}

TEST_P(DrVietaTest, EachWorkplaceListsExactlyTheCatalogueRisksItLacks)
{
    DrVietaRequest r = fullRequest(DrVietaForm::Portrait);
    r.scope = DrVietaScope::Environment;
    r.strVienID = k.production;
    r.videID = k.cehs;
    // The environment holds the welder and the turner; batches of one read them one at a time.
    DrVietaReader reader(db(), r, 1);
    QList<QStringList> lacking;
    while (std::optional<QList<DrWorkplace>> batch = reader.next())
        for (const DrWorkplace &w : *batch)
            lacking << w.risksNotAssessed;
    // The welder lacks the chemical-substance and fall risks, having noise and fumes; the turner,
    // having only noise, also lacks fumes.
    ASSERT_EQ(lacking.size(), 2);
    // Catalogue order: factor name, then risk name.
    EXPECT_EQ(lacking.at(0), (QStringList{QStringLiteral("Ķīmiskās vielas"), QStringLiteral("Kritiens")}));
    EXPECT_EQ(lacking.at(1), (QStringList{QStringLiteral("Ķīmiskās vielas"), QStringLiteral("Metināšanas dūmi"),
                                          QStringLiteral("Kritiens")}));
    const ReportDocument doc = build(*dm, r);
    // Not-assessed risk names are indented by 24 spaces in the printed document.
    EXPECT_TRUE(doc.texts(QStringLiteral("notAssessed")).contains(QString(24, QLatin1Char(' ')) + QStringLiteral("Kritiens")));
}

TEST_P(DrVietaTest, PageNumbersStartAtTheChosenNumber)
{
    // Zero is taken as a real first number, not as a missing one.
    for (const int first : {3, 0}) {
        DrVietaRequest r = fullRequest(DrVietaForm::Table);
        r.firstPage = first;
        const ReportDocument doc = build(*dm, r);
        // The table form puts one workplace on a page, so the four workplaces give at least three
        // footers to check.
        ASSERT_GE(doc.pageCount(), 3);
        const QStringList footers = doc.texts(QStringLiteral("pageFooter"));
        EXPECT_EQ(footers.mid(0, 3), (QStringList{QString::number(first), QString::number(first + 1),
                                                   QString::number(first + 2)}));
    }
}

TEST_P(DrVietaTest, SpacingGrowsTheBandThatOpensAUnitOrAWorkplace)
{
    struct Case
    {
        DrVietaForm form;
        int spacing;
        qreal height;
    };
    // Each step of spacing adds 10 units to the band: Portrait 30 at 0 becomes 30 + 9 * 10 = 120
    // at 9, and Table 21 at 0 becomes 21 + 3 * 10 = 51 at 3.
    for (const Case &c : {Case{DrVietaForm::Portrait, 0, 30}, Case{DrVietaForm::Portrait, 9, 120},
                          Case{DrVietaForm::PortraitSummed, 9, 120}, Case{DrVietaForm::Table, 0, 21},
                          Case{DrVietaForm::Table, 3, 51}}) {
        DrVietaRequest r = fullRequest(c.form);
        r.spacing = c.spacing;
        const QList<qreal> heights = bandHeights(build(*dm, r), QStringLiteral("unit"));
        ASSERT_FALSE(heights.isEmpty());
        for (qreal h : heights)
            EXPECT_NEAR(h, c.height, 0.01) << int(c.form) << " spacing " << c.spacing;
    }
}

TEST_P(DrVietaTest, PortraitListingPrintsWorkersBeforeRisksAndACauseOnlyWhenThereIsOne)
{
    DrVietaRequest r = fullRequest(DrVietaForm::Portrait);
    r.scope = DrVietaScope::Workplace;
    r.strVienID = k.production;
    r.videID = k.cehs;
    r.vietaID = k.metinatajs;
    const ReportDocument doc = build(*dm, r);
    QStringList body;
    // Each printed line becomes its texts joined by "|", so a label and its value match as one
    // string.
    for (const QStringList &line : lines(doc))
        body << line.join(QLatin1Char('|'));
    const auto at = [&](const QString &text) { return body.indexOf(text); };
    EXPECT_GE(at(QStringLiteral("Darba vide:|Metāla cehs")), 0) << body.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(at(QStringLiteral("Darba vieta:|Metinātājs")), 0);
    // Workers are listed by surname, Bērziņa before Ozols.
    EXPECT_LT(at(QStringLiteral("Darbinieks:|Bērziņa Anna")), at(QStringLiteral("Darbinieks:|Ozols Jānis")));
    EXPECT_LT(at(QStringLiteral("Darbinieks:|Ozols Jānis")), at(QStringLiteral("Riska faktors:|Troksnis|V")));
    // Ozols: instructions by code (the empty code first), then tools.
    const int ozols = at(QStringLiteral("Darbinieks:|Ozols Jānis"));
    EXPECT_EQ(body.mid(ozols + 1, 5),
              (QStringList{QStringLiteral("Instrukcijas:"), QStringLiteral("Darbs augstumā"),
                           QStringLiteral("I-01|Ugunsdrošība"), QStringLiteral("Instrumenti:"),
                           QStringLiteral("Metināšanas aparāts")}));
    // The fume risk has no cause: no cause line although causes are asked for.
    EXPECT_EQ(doc.texts().count(QStringLiteral("Cēlonis:")), 1);
    const int noise = at(QStringLiteral("Riska faktors:|Troksnis|V"));
    // Harm and measure texts keep their padding here, and harms with the same annex are ordered by
    // text.
    EXPECT_EQ(body.mid(noise + 1, 9),
              (QStringList{QStringLiteral("Cēlonis:|Kompresors un metināšanas iekārtas"), QStringLiteral("Kaitīgums:"),
                           QStringLiteral("Pielikums Nr.|1| Troksnis "), QStringLiteral("Pielikums Nr.|1|Vibrācija"),
                           QStringLiteral("Riska samazināšanas pasākumi:"), QStringLiteral(" Skaņas izolācija "),
                           QStringLiteral("Austiņu lietošana"),
                           QStringLiteral("Individuālo aizsardzības līdzekļu grupas"),
                           QStringLiteral("A1|Dzirdes aizsardzība")}));
}

TEST_P(DrVietaTest, SummedListingCountsInstructionsAndToolsOverTheWorkplace)
{
    const ReportDocument doc = build(*dm, fullRequest(DrVietaForm::PortraitSummed));
    // Counts are over the workers of a workplace: the fire instruction is linked to both welders,
    // work at height to Ozols only, and a code prints as its own text.
    EXPECT_EQ(doc.texts(QStringLiteral("instruction")),
              (QStringList{QStringLiteral("Darbs augstumā (1 gab.)"), QStringLiteral("I-01"),
                           QStringLiteral("Ugunsdrošība (2 gab.)")}));
    EXPECT_EQ(doc.texts(QStringLiteral("tool")), QStringList{QStringLiteral("Metināšanas aparāts (2 gab.)")});
    // The summed form prints no per-worker rows.
    EXPECT_TRUE(doc.texts(QStringLiteral("worker")).isEmpty());
}

TEST_P(DrVietaTest, TableFormFillsItsCellsAsDescribed)
{
    const ReportDocument doc = build(*dm, fullRequest(DrVietaForm::Table));
    // Welder: harms by annex then text, groups, numbered measures by text.
    const QStringList risk = doc.texts(QStringLiteral("risk"));
    const QStringList welderNoise{QStringLiteral("OVP:"), QStringLiteral("Troksnis"), QStringLiteral("Vibrācija"),
                                  QStringLiteral("IAL Grupas:"), QStringLiteral("Dzirdes aizsardzība"),
                                  QStringLiteral("Riska samazināšanas pasākumi:"), QStringLiteral("1.Skaņas izolācija"),
                                  QStringLiteral("2.Austiņu lietošana")};
    for (const QString &line : welderNoise)
        EXPECT_TRUE(risk.contains(line)) << line.toStdString();
    // The accountant has neither risks nor workers: one empty row each.
    const QStringList none{QStringLiteral("OVP: Nav nepieciešams"), QStringLiteral("IAL Grupas: Nav nepieciešams"),
                           QStringLiteral("Riska samazināšanas pasākumi: Nav nepieciešami")};
    EXPECT_EQ(drVietaMeasuresText(nullptr), none.join(QLatin1Char('\n')));
    const int accountantPage = find(doc, QStringLiteral("Grāmatvedis"))->page;
    QStringList accountant;
    // Lines of the risk band on that page are flattened into a single list of texts.
    for (const QStringList &line : lines(doc, QStringLiteral("risk"), accountantPage))
        accountant << line;
    EXPECT_EQ(accountant, none);
    // The accountant's worker cell holds one "not needed" line.
    EXPECT_EQ(lines(doc, QStringLiteral("worker"), accountantPage), (QList<QStringList>{{QStringLiteral("Nav nepieciešamas")}}));
    // A worker without position ends in ", "; instruction lists with and without names.
    EXPECT_TRUE(doc.texts(QStringLiteral("worker")).contains(QStringLiteral("Anna Bērziņa, ")));
    EXPECT_TRUE(doc.texts(QStringLiteral("worker")).contains(QStringLiteral("Jānis Ozols, Metinātājs")));
    DrWorker worker;
    worker.instructions = {{QString(), QStringLiteral(" Darbs augstumā "), 1}, {QStringLiteral(" I-01 "), QStringLiteral("Ugunsdrošība"), 1}};
    // With names: texts are trimmed, an empty code gives the name alone, and a code is joined to
    // the name by a dot, one instruction a line.
    EXPECT_EQ(drVietaInstructionsText(&worker, true), QStringLiteral("Darbs augstumā\nI-01.Ugunsdrošība"));
    // Without names only codes are listed, joined by ", ", and an empty code prints as "?".
    EXPECT_EQ(drVietaInstructionsText(&worker, false), QStringLiteral("?, I-01"));
    // One workplace a page; the cause column only with causes.
    EXPECT_EQ(lines(doc, QStringLiteral("workplace")).size(), 4);
    EXPECT_TRUE(doc.texts(QStringLiteral("riskHeader")).contains(QStringLiteral("Cēlonis")));
    DrVietaRequest noCauses = fullRequest(DrVietaForm::Table);
    noCauses.causes = false;
    const ReportDocument without = build(*dm, noCauses);
    EXPECT_FALSE(without.texts(QStringLiteral("riskHeader")).contains(QStringLiteral("Cēlonis")));
    EXPECT_FALSE(without.texts(QStringLiteral("risk")).contains(QStringLiteral("Slidena grīda")));
}

TEST_P(DrVietaTest, SignatureBlocksStandInTheirColumnsAndOnlyTickedOnesPrint)
{
    struct Case
    {
        DrVietaForm form;
        std::array<qreal, 4> columns;
    };
    // Block columns are spaced evenly: 169 units apart in the portrait layout and 249 in the
    // table.
    for (const Case &c : {Case{DrVietaForm::Portrait, {0, 169, 338, 507}}, Case{DrVietaForm::Table, {0, 249, 498, 747}}}) {
        DrVietaRequest r = fullRequest(c.form);
        r.participants = true;
        r.participantNames.clear();
        for (SignatureBlock &b : r.signatures)
            b.print = false;
        // Only the fourth block is ticked, so the heading must stand in the last column.
        r.signatures[3] = {true, QStringLiteral("Iestāde"), QStringLiteral("Amats"), QStringLiteral("Uzvārds"), QDate()};
        const ReportDocument doc = build(*dm, r);
        const qreal left = doc.pageSetup().bodyRect().left();
        const Placed heading = *find(doc, QStringLiteral("Piedalījās:"));
        EXPECT_NEAR(heading.rect.left(), left + c.columns[3], 0.5);
        EXPECT_EQ(doc.texts(QStringLiteral("signatures")),
                  (QStringList{QStringLiteral("Piedalījās:"), QStringLiteral("Iestāde"), QStringLiteral("Amats"),
                               QStringLiteral("Uzvārds"), QStringLiteral("__.__.____"), QStringLiteral("(paraksts)")}));
        EXPECT_EQ(doc.texts(QStringLiteral("participants")), QStringList{QStringLiteral("Piedalījās risku novērtēšanā:")})
            << "the heading with an empty list";
        if (c.form == DrVietaForm::Table) {
            EXPECT_FALSE(doc.texts(QStringLiteral("regulation")).isEmpty());
        }

        for (SignatureBlock &b : r.signatures)
            b.print = false;
        const ReportDocument unsigned_ = build(*dm, r);
        EXPECT_TRUE(unsigned_.texts(QStringLiteral("signatures")).isEmpty());
        EXPECT_TRUE(unsigned_.texts(QStringLiteral("regulation")).isEmpty()) << "the note only with signatures";
    }
}

TEST_P(DrVietaTest, PicturesKeepTheirSizeWhereTheyFitAndAreScaledDownWholeWhereNot)
{
    const ReportDocument doc = build(*dm, fullRequest(DrVietaForm::Portrait));
    // The band is the picture's height plus 7, but at least 250 plus 7: the 300 units high picture
    // gives 307 and the 100 units high one 257.
    EXPECT_EQ(bandHeights(doc, QStringLiteral("picture")), (QList<qreal>{300 + 7, 257}));
    EXPECT_EQ(pictureBandHeight(250), 257);
    EXPECT_EQ(pictureBandHeight(251), 258);
    QList<QSizeF> sizes;
    for (const ReportPage &page : doc.pages())
        for (const ReportItem &item : page.items)
            if (item.kind == ReportItem::Kind::Image)
                sizes << item.rect.size();
    EXPECT_EQ(sizes, (QList<QSizeF>{QSizeF(560, 300), QSizeF(120, 100)})) << "a pixel a unit";

    // On a portrait page 661 units wide whose bands take at most 1000: the
    // area starts 62 units in, the band is the picture and 7 more.
    const QSizeF page(661, 1000);
    const struct
    {
        QSize pixels;
        QSizeF shown;
    } cases[] = {
        {{599, 993}, {599, 993}},       // fits exactly
        {{700, 300}, {599, 256.71}},    // too wide: the area's width, not cut
        {{4000, 3000}, {599, 449.25}},  // a camera's photo
        {{300, 1400}, {212.79, 993}},   // too tall: the page's height
        {{1400, 2800}, {496.5, 993}},   // both
    };
    for (const auto &c : cases) {
        const QSizeF shown = pictureShownSize(c.pixels, page);
        EXPECT_NEAR(shown.width(), c.shown.width(), 0.01) << c.pixels.width() << "x" << c.pixels.height();
        EXPECT_NEAR(shown.height(), c.shown.height(), 0.01) << c.pixels.width() << "x" << c.pixels.height();
    }

    DrVietaRequest noDescription = fullRequest(DrVietaForm::Portrait);
    noDescription.description = false; // the picture prints only with the description
    EXPECT_TRUE(bandHeights(build(*dm, noDescription), QStringLiteral("picture")).isEmpty());
}

TEST_P(DrVietaTest, ARiskRowWithManyMeasuresContinuesOverleafInsideItsFrame)
{
    QStringList measures;
    for (int i = 1; i <= 45; ++i) {
        // Forty-five measures, zero-padded to two digits, attached to the rows with id 1 so the
        // row outgrows one page.
        const int m = add(QStringLiteral("RisksPasak"), {{QStringLiteral("RisksID"), 1},
                                                          {QStringLiteral("Pasak"), QStringLiteral("Pasākums %1").arg(i, 2, 10, QLatin1Char('0'))}});
        add(QStringLiteral("VRisksPasak"), {{QStringLiteral("VRisksID"), 1}, {QStringLiteral("RisksPasakID"), m}});
    }
    DrVietaRequest r = fullRequest(DrVietaForm::Table);
    r.scope = DrVietaScope::Workplace;
    r.strVienID = k.production;
    r.videID = k.cehs;
    r.vietaID = k.metinatajs;
    const ReportDocument doc = build(*dm, r);
    // Gives the first page with a text ending in the given string, or -1 if none does.
    const auto endingIn = [&](const QString &end) {
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const ReportItem &item : doc.page(p).items)
                if (item.kind == ReportItem::Kind::Text && item.text.endsWith(end))
                    return p;
        return -1;
    };
    struct
    {
        int page;
    } first{endingIn(QStringLiteral(".Pasākums 01"))}, last{endingIn(QStringLiteral(".Pasākums 45"))};
    ASSERT_GE(first.page, 0);
    // The measures must fit on two pages: the row continues on the very next page.
    EXPECT_EQ(last.page, first.page + 1);
    const QRectF body = doc.pageSetup().bodyRect();
    for (int page : {first.page, last.page}) {
        int frames = 0, rules = 0;
        for (const ReportItem &item : doc.page(page).items) {
            // Apart from the footer, nothing on either page may reach below the body rectangle.
            if (doc.bandName(item) != QStringLiteral("pageFooter")) {
                EXPECT_LE(item.rect.bottom(), body.bottom() + 0.01);
            }
            frames += item.kind == ReportItem::Kind::Box && doc.bandName(item) == QStringLiteral("frame");
            // A line whose left and right are equal is a vertical column rule of the risk row.
            rules += item.kind == ReportItem::Kind::Line && doc.bandName(item) == QStringLiteral("risk")
                     && qFuzzyCompare(item.rect.left(), item.rect.right());
        }
        EXPECT_GE(frames, 1) << "page " << page;
        EXPECT_GE(rules, 4) << "the column rules of the split row, page " << page;
    }
}

// Runs every test above once for each database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(DrVietaTest);

} // namespace
} // namespace risks::test
