// The instruction journal laid out on a small organisation: reference dumps
// of both layouts and the rows, units and pages of the journal, on both
// engines.

#include "PersonnelFixture.h"
#include "ReferenceDump.h"
#include "support/ReportTestSupport.h"

#include "reports/journal/JournalLayout.h"
#include "reports/journal/JournalSheet.h"
#include "support/SheetReader.h"

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

using namespace report;

// Lays out the instruction journal on a small organisation and checks its reference dumps, rows
// per unit, page breaks, scopes, workbook output and the person text, on both engines. request()
// gives the base request each test varies, build() runs buildJournal and fails the test if nothing
// comes back, and rows() filters the document's lines down to numbered journal rows. Row numbering
// restarts per unit, and the pagination test adds forty employees to push a unit over a page.
class JournalTest : public PersonnelReportsTest
{
protected:
    // Base request: names layout, one instruction kind, two instructors and a fixed row date.
    JournalRequest request(JournalForm form = JournalForm::Names) const
    {
        JournalRequest r;
        r.form = form;
        r.instructionKind = QStringLiteral("Sākotnējā instruktāža");
        r.instructors = {QStringLiteral("Projekta vadītājs: Liepa"), QStringLiteral("Metinātājs Ozols Jānis")};
        r.rowDate = QDate(2024, 3, 20);
        r.context = context();
        return r;
    }
    ReportDocument build(const JournalRequest &r)
    {
        // ReportRun takes the same context as the request.
        std::optional<ReportDocument> doc = buildJournal(db(), r, ReportRun{r.context});
        EXPECT_TRUE(doc.has_value());
        // An empty document on failure lets callers keep going after the failed expectation.
        return doc ? std::move(*doc) : ReportDocument();
    }
    // The first line of every row: number, date, person, codes, kind and the
    // first instructor; texts of empty cells are left out.
    static QList<QStringList> rows(const ReportDocument &doc, int page = -1)
    {
        QList<QStringList> out;
        for (const QStringList &line : lines(doc, QStringLiteral("row"), page))
            if (line.first().endsWith(QLatin1Char('.')) && line.first().chopped(1).toInt() > 0)
                out << line;
        return out;
    }
};

// RISKS_UPDATE_REFERENCES=1 rewrites the references from SQLite.
TEST_P(JournalTest, BothLayoutsMatchTheirReferenceDumps)
{
    // The third argument allows rewriting only on the SQLite run, so both engines compare against
    // the same file.
    for (const auto &[name, form] : {std::pair{"QRepDrVietaZurnals", JournalForm::Names},
                                     std::pair{"QRepDrVietaZurnalsAmats", JournalForm::Sample}})
        expectReferenceDump(build(request(form)), QString::fromLatin1(name), GetParam() == Engine::SQLite);
}

TEST_P(JournalTest, OneRowPerPlacedEmployeeNumberedWithinEachUnitInKeyOrder)
{
    const ReportDocument doc = build(request());
    const QString date = QStringLiteral("20.03.2024"), kind = QStringLiteral("Sākotnējā"), // "instruktāža" wraps below
                  first = QStringLiteral("Projekta vadītājs: Liepa");
    // Production was created first; Ozols's three workplaces give one row
    // with every code once, the empty one as "?".
    EXPECT_EQ(rows(doc),
              (QList<QStringList>{{QStringLiteral("1."), date, QStringLiteral("Pēteris, Noliktavas pārzinis"), kind, first},
                                  {QStringLiteral("2."), date, QStringLiteral("Anna Bērziņa"), QStringLiteral("I-01"), kind, first},
                                  {QStringLiteral("3."), date, QStringLiteral("Jānis Ozols, 010180-12345, Metinātājs"),
                                   QStringLiteral("?, I-01, I-02, I-03"), kind, first},
                                  {QStringLiteral("4."), date, QStringLiteral("Uldis Zariņš, Metinātājs"), kind, first},
                                  {QStringLiteral("1."), date, QStringLiteral("Ilze Kalniņa, Grāmatvede"), kind, first}}));
    QStringList units;
    for (const QStringList &line : lines(doc, QStringLiteral("unit")))
        units << line.join(QLatin1Char('|'));
    EXPECT_EQ(units, (QStringList{QStringLiteral("Uzņēmuma struktūrvienība:|Ražošana"),
                                  QStringLiteral("Uzņēmuma struktūrvienība:|Administrācija")}));
    // One column header under each of the two unit headings.
    EXPECT_EQ(doc.texts(QStringLiteral("columnHeader")).count(QStringLiteral("N.p.k.")), 2) << "under each heading";
    // Five rows, each naming the second instructor once.
    EXPECT_EQ(doc.texts().count(QStringLiteral("Metinātājs Ozols Jānis")), 5) << "every row names every instructor";

    // The sample shows the position alone.
    const ReportDocument sample = build(request(JournalForm::Sample));
    EXPECT_TRUE(sample.texts(QStringLiteral("title")).contains(QStringLiteral("Paraugs")));
    EXPECT_TRUE(sample.texts(QStringLiteral("columnHeader")).contains(QStringLiteral("Amats")));
    // In the sample the person cell holds the position alone.
    EXPECT_EQ(rows(sample).at(2).at(2), QStringLiteral("Metinātājs"));
    // An employee without a position has an empty person cell, which is left out, so the codes
    // move into index 2.
    EXPECT_EQ(rows(sample).at(1).at(2), QStringLiteral("I-01")) << "Bērziņa has no position";
}

TEST_P(JournalTest, AUnitGoingOnToANewPageRepeatsItsHeadingAndHeaderAndKeepsCounting)
{
    // Forty more employees in production push that unit past the first page; with its four others
    // it has 44 rows.
    for (int i = 0; i < 40; ++i) {
        const int p = add(QStringLiteral("Personals"), {{QStringLiteral("StrVienID"), k.production},
                                                        {QStringLiteral("Uzvards"), QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0'))},
                                                        {QStringLiteral("Vards"), QStringLiteral("Y")}});
        add(QStringLiteral("VPersonals"), {{QStringLiteral("VietaID"), k.kravejs}, {QStringLiteral("PersonalsID"), p}});
    }
    for (const int spacing : {0, 9}) {
        JournalRequest r = request();
        r.spacing = spacing;
        const ReportDocument doc = build(r);
        ASSERT_GE(doc.pageCount(), 2);
        // The unit heading band grows by 10 per spacing step: 40 at 0, 130 at 9.
        for (qreal h : bandHeights(doc, QStringLiteral("unit")))
            EXPECT_NEAR(h, 40 + 10 * spacing, 0.01);
        const QList<QStringList> page1 = rows(doc, 0), page2 = rows(doc, 1);
        ASSERT_FALSE(page1.isEmpty());
        ASSERT_FALSE(page2.isEmpty());
        // If page one holds 20 rows, the second page starts at "21.".
        EXPECT_EQ(page2.first().first(), QString::number(page1.size() + 1) + QLatin1Char('.')) << "counting goes on";
        const QStringList top = pageTexts(doc, 1);
        EXPECT_EQ(top.mid(0, 3), (QStringList{QStringLiteral("Uzņēmuma struktūrvienība:"), QStringLiteral("Ražošana"),
                                              QStringLiteral("N.p.k.")}));
        // The journal title is not repeated on the continuation page.
        EXPECT_FALSE(top.contains(QStringLiteral("Darba aizsardzības instruktāžu reģistrācija darba vietā")));
        // The office starts again from 1 after the 44 production rows.
        const QList<QStringList> all = rows(doc);
        // Index 43 is the 44th and last production row; the next row starts the office at 1.
        EXPECT_EQ(all.at(43).first(), QStringLiteral("44."));
        EXPECT_EQ(all.at(44).first(), QStringLiteral("1."));
    }
}

TEST_P(JournalTest, TheScopeChoosesTheRowsAndChosenEmployeesWithoutPlacementGiveAnEmptyJournal)
{
    struct Case
    {
        JournalScope scope;
        int unit;
        QList<qint64> employees;
        QStringList people; // the person cells in order
    };
    // Unit scope keeps that unit; employee scope keeps only chosen people who have a placement, in
    // row order; an unplaced employee alone gives no rows.
    const QList<Case> cases{
        {JournalScope::Unit, k.office, {}, {QStringLiteral("Ilze Kalniņa, Grāmatvede")}},
        {JournalScope::Employees, 0, {k.kalnina, k.liepa, k.berzina},
         {QStringLiteral("Anna Bērziņa"), QStringLiteral("Ilze Kalniņa, Grāmatvede")}},
        {JournalScope::Employees, 0, {k.liepa}, {}},
    };
    for (const Case &c : cases) {
        JournalRequest r = request();
        r.scope = c.scope;
        r.strVienID = c.unit;
        r.employees = c.employees;
        QStringList people;
        for (const QStringList &row : rows(build(r)))
            people << row.at(2);
        EXPECT_EQ(people, c.people);
    }
    JournalRequest empty = request();
    empty.scope = JournalScope::Unit;
    empty.strVienID = k.emptyUnit;
    // An empty unit gives no document at all, unlike the employee case above.
    EXPECT_FALSE(buildJournal(db(), empty, ReportRun{empty.context}).has_value()) << "nothing to print";
}

// Both layouts as workbooks: the journal's rows, numbered within each unit,
// the date a real date, the person in the columns the layout prints.
TEST_P(JournalTest, BothLayoutsWriteTheirRowsAsAWorkbook)
{
    using T = SheetCell::Type;
    // Leading columns both layouts share; the names layout adds the name and code columns between
    // these and the rest.
    const QStringList start{u"Struktūrvienība"_s, u"N.p.k."_s, u"Datums"_s};
    const QStringList end{u"Amats"_s, u"Instr.num."_s, u"Instr.veids"_s, u"Instruktāžu veica"_s};
    const QString instructors = u"Projekta vadītājs: Liepa\nMetinātājs Ozols Jānis"_s;
    struct Case
    {
        JournalForm form;
        QString title;
        ExpectedSheet sheet;
        int ozolsCodes; // the column of Ozols's instruction codes
    };
    // With five heading rows, row 7 is the third journal row; the codes sit in column 7 for names
    // and 4 for the sample.
    const QList<Case> cases{
        {JournalForm::Names, journalTitle(),
         {u"Darba aizsardzības instruktāžu"_s, start + QStringList{u"Vārds"_s, u"Uzvārds"_s, u"Personas kods"_s} + end, 5,
          {u"Ražošana"_s, u"1"_s, u"20.03.2024"_s, u"Pēteris"_s, {}, {}, u"Noliktavas pārzinis"_s, {},
           u"Sākotnējā instruktāža"_s, instructors},
          {T::Text, T::Number, T::Date, T::Text, T::Empty, T::Empty, T::Text, T::Empty, T::Text, T::Text}},
         7},
        {JournalForm::Sample, journalTitle() + u" (Paraugs)"_s,
         {u"Darba aizsardzības instruktāžu"_s, start + end, 5,
          {u"Ražošana"_s, u"1"_s, u"20.03.2024"_s, u"Noliktavas pārzinis"_s, {}, u"Sākotnējā instruktāža"_s},
          {T::Text, T::Number, T::Date, T::Text, T::Empty, T::Text}},
         4},
    };
    for (const Case &c : cases) {
        const JournalRequest r = request(c.form);
        // journalSheet writes into the sink; the helper reads the workbook back for checking.
        const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return journalSheet(db(), r, sink); }, r.context);
        ASSERT_TRUE(book.has_value());
        ASSERT_EQ(book->size(), 1);
        const ReadSheet &sheet = book->first();
        expectSheet(sheet, c.sheet, r.context, c.title);
        EXPECT_EQ(sheet.at(7, c.ozolsCodes).text, u"?, I-01, I-02, I-03"_s);
        // Row 9 is the office's first row, numbered from 1 again.
        EXPECT_EQ(sheet.texts(9).mid(0, 2), (QStringList{u"Administrācija"_s, u"1"_s})) << "numbered again per unit";
    }

    // Chosen employees without a row: the headings alone, as their empty
    // journal; an empty unit: no workbook.
    JournalRequest chosen = request();
    chosen.scope = JournalScope::Employees;
    chosen.employees = {k.liepa};
    const auto headingsOnly =
        writeAndReadWorkbook([&](SheetSink &sink) { return journalSheet(db(), chosen, sink); }, chosen.context);
    ASSERT_TRUE(headingsOnly.has_value());
    // Five rows: the headings with no journal rows.
    EXPECT_EQ(headingsOnly->first().rows.size(), 5);
    JournalRequest empty = request();
    empty.scope = JournalScope::Unit;
    empty.strVienID = k.emptyUnit;
    // An empty unit gives no workbook.
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return journalSheet(db(), empty, sink); }, empty.context));
}

// Parts are trimmed, empty ones skipped and the rest joined by ", ", first name before surname;
// the sample form keeps the position alone.
TEST(JournalPersonText, NamesCodeAndPositionJoinOnlyWhatIsThere)
{
    struct Case
    {
        const char *vards, *uzvards, *persKods, *amats, *names, *sample;
    };
    const Case cases[] = {
        {"Jānis", "Ozols", "010180-12345", "Metinātājs", "Jānis Ozols, 010180-12345, Metinātājs", "Metinātājs"},
        {" Pēteris ", "", " ", "Noliktavas pārzinis ", "Pēteris, Noliktavas pārzinis", "Noliktavas pārzinis"},
        {"", "Ozols", "", "", "Ozols", ""},
        {"", "", "010180-12345", "Metinātājs", "010180-12345, Metinātājs", "Metinātājs"},
    };
    for (const Case &c : cases) {
        JournalRow row;
        row.vards = QString::fromUtf8(c.vards);
        row.uzvards = QString::fromUtf8(c.uzvards);
        row.persKods = QString::fromUtf8(c.persKods);
        row.amats = QString::fromUtf8(c.amats);
        EXPECT_EQ(journalPersonText(row, JournalForm::Names), QString::fromUtf8(c.names));
        EXPECT_EQ(journalPersonText(row, JournalForm::Sample), QString::fromUtf8(c.sample));
    }
}

RISKS_INSTANTIATE_ENGINE_TESTS(JournalTest);

} // namespace
} // namespace risks::test
