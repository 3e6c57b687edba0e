// The examination card and the examination list laid out on a small
// organisation: reference dumps on both engines, the texts the card derives,
// and the card window printing one employee or a selection.

#include "support/ReportTestSupport.h"

#include "data/Dialect.h"
#include "medical/PersParbNosac.h"
#include "app/ReportCommand.h"
#include "medical/ExamReports.h"
#include "support/ScriptedUser.h"
#include "support/SheetReader.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

using namespace report;

// Joins the reference directory from RISKS_EXAM_REFERENCES, the report name and ".txt". For
// example, "QRepKartePersona" gives "<dir>/QRepKartePersona.txt", the dump that expectReference
// compares a built report with.
QString reference(const char *name)
{
    return QStringLiteral(RISKS_EXAM_REFERENCES "/") + QString::fromLatin1(name) + QStringLiteral(".txt");
}

// Every derived text is counted from this fixed day, not the clock. A one-year period gives
// 15.03.2025 and a three-year one 15.03.2027, and service lengths run up to this date.
const QDate today(2024, 3, 15);

// Unit "Ražošana": Ozols Jānis, welder (profession code 7212), at the
// welding workplace with noise (annex 1, every year), vibration (annex 1, no
// period) and work at height (annex 2, every 3 years), in harmful conditions
// for 400 days and special ones for 4015; Liepa Anna without a position.
// Unit "Birojs": Bērziņš Māris, accountant, no workplace.
class ExamReportsTest : public EngineTest
{
protected:
    // Returns early when the base skipped or failed fatally, so no rows go into a database that is
    // not ready. Each add returns the new row's ID, so a referenced row must be added before the
    // rows that use its ID as a foreign key.
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        production = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        office = add(u"StrVien"_s, {{u"StrVien"_s, u"Birojs"_s}});
        // The organisation's address follows the context's organisation name in the card's
        // referral text.
        add(u"Uznemums"_s, {{u"Adrese"_s, u"Brīvības iela 10, Rīga, tālr. 67000000"_s}});
        // The welder's AmatsKods is what the card prints as "(prof.kods - 7212)". The accountant
        // has none.
        const int welder = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
        const int accountant = add(u"Amats"_s, {{u"Amats"_s, u"Grāmatvedis"_s}});
        const int cehs = add(u"Vide"_s, {{u"StrVienID"_s, production}, {u"Vide"_s, u"Cehs"_s}});
        const int vieta = add(u"Vieta"_s, {{u"VideID"_s, cehs}, {u"Vieta"_s, u"Metināšana"_s}});
        const int factor = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
        const int risk = add(u"Risks"_s, {{u"FaktorsID"_s, factor}, {u"Risks"_s, u"Troksnis"_s}});
        // This single VRisks row ties the welding place to the noise risk. All three harmful
        // factors below hang off it, so everyone at that place gets all three.
        const int vrisks = add(u"VRisks"_s, {{u"VietaID"_s, vieta}, {u"RisksID"_s, risk}});
        // Adds one harmful factor with its annex (Pielikums) and its examination period in years
        // (ParbPeriods), then links it to the welding risk. A period of 0 makes no
        // next-examination text.
        const auto harm = [&](const char *name, int annex, int period) {
            const int id = add(u"Kaitigums"_s,
                               {{u"Kaitigums"_s, QString::fromUtf8(name)}, {u"Pielikums"_s, annex}, {u"ParbPeriods"_s, period}});
            add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vrisks}, {u"KaitigumsID"_s, id}});
        };
        harm("Troksnis", 1, 1);
        harm("Vibrācija", 1, 0);
        harm("Darbs augstumā", 2, 3);
        // DatKaitigums 09.02.2023 is 400 days before today: 365 to 09.02.2024, 20 to 29.02 and 15
        // more. DatApstakli 18.03.2013 is 4015 days before today. The first address line is padded
        // to check trimming.
        ozols = add(u"Personals"_s, {{u"StrVienID"_s, production}, {u"AmatsID"_s, welder}, {u"Uzvards"_s, u"Ozols"_s},
                                     {u"Vards"_s, u"Jānis"_s}, {u"PersKods"_s, u"010180-12345"_s},
                                     {u"Adrese1"_s, u" Rīgas iela 1 "_s}, {u"Adrese2"_s, u"Liepāja"_s},
                                     {u"PienDat"_s, dateToDb(QDate(2010, 5, 3))},
                                     {u"DatMedParbPed"_s, dateToDb(QDate(2023, 4, 20))},
                                     {u"DatKaitigums"_s, dateToDb(QDate(2023, 2, 9))},
                                     {u"DatApstakli"_s, dateToDb(QDate(2013, 3, 18))}});
        add(u"VPersonals"_s, {{u"VietaID"_s, vieta}, {u"PersonalsID"_s, ozols}});
        // Liepa has no AmatsID. The examination list leaves her out, yet she is at the welding
        // place, so a selection and the card sheet include her with its three factors.
        liepa = add(u"Personals"_s, {{u"StrVienID"_s, production}, {u"Uzvards"_s, u"Liepa"_s}, {u"Vards"_s, u"Anna"_s}});
        add(u"VPersonals"_s, {{u"VietaID"_s, vieta}, {u"PersonalsID"_s, liepa}});
        // Bērziņš has no workplace, so both factor sections say "Nav". He has only the second
        // address line, which becomes his whole address.
        berzins = add(u"Personals"_s, {{u"StrVienID"_s, office}, {u"AmatsID"_s, accountant},
                                       {u"Uzvards"_s, u"Bērziņš"_s}, {u"Vards"_s, u"Māris"_s},
                                       {u"Adrese2"_s, u"Rīga"_s}, {u"PienDat"_s, dateToDb(QDate(2020, 1, 2))}});
    }

    // The print context shared by every request: the organisation name, which the referral prints
    // before the company address, and today.
    static PrintContext context() { return {u"SIA \"Drošības serviss\""_s, today, false}; }

    // Builds a card request with the defaults the tests change field by field. The institution is
    // padded so the title shows it trimmed. An ID of 0 is used for the second page, which carries
    // no employee.
    ExamCardRequest card(int personalsID, ExamCardPage page = ExamCardPage::Normal) const
    {
        ExamCardRequest r;
        r.personalsID = personalsID;
        r.page = page;
        r.institution = u" Veselības centrs \"Rīga\" "_s;
        r.signerPosition = u"Valdes priekšsēdētājs"_s;
        r.signerName = u"Kalns"_s;
        r.today = today;
        r.context = context();
        return r;
    }

    // An empty optional fails the test but still returns an empty document. The caller's checks
    // then fail on it instead of dereferencing nothing.
    ReportDocument build(const ExamCardRequest &r)
    {
        std::optional<ReportDocument> doc = buildExamCard(db(), r, ReportRun{r.context});
        EXPECT_TRUE(doc.has_value());
        return doc ? std::move(*doc) : ReportDocument();
    }

    int production = 0, office = 0, ozols = 0, liepa = 0, berzins = 0;
};

// Four dumps: the normal card; the reduced card for an extraordinary examination with a reason and
// dates instead of months; the second page for no employee; and the list of every unit (unit 0).
TEST_P(ExamReportsTest, EachReportMatchesItsReferenceDump)
{
    const bool sqlite = GetParam() == Engine::SQLite;
    expectReference(build(card(ozols)).dump(), reference("QRepKartePersona"), sqlite);
    ExamCardRequest reduced = card(ozols, ExamCardPage::Reduced);
    reduced.kind = ExamKind::Extraordinary;
    reduced.reason = u" Trauma "_s;
    reduced.monthsText = false;
    expectReference(build(reduced).dump(), reference("QRepKartePersona1"), sqlite);
    expectReference(build(card(0, ExamCardPage::Second)).dump(), reference("QRepKartePersona2"), sqlite);
    expectReference(buildExamList(db(), {0, context()}, ReportRun{context()}).dump(), reference("QRepMedParbSaraksts"),
                    sqlite);
}

// Bērziņš's card is built once per section; both say "Nav". Noise has a one-year period, giving 12
// months or 15.03.2025. Work at height has three years, giving 36 months or 15.03.2027.
TEST_P(ExamReportsTest, HarmfulFactorSectionsFollowTheirOptions)
{
    // Bērziņš has no factor: "Nav" in both sections. Ozols's noise is due
    // in 12 months; vibration has no period and no text.
    const QStringList none = build(card(berzins)).texts(u"annex1"_s) + build(card(berzins)).texts(u"annex2"_s);
    EXPECT_EQ(none, (QStringList{u"Nav"_s, u"Nav"_s}));

    // months picks "pēc N mēn." over a date. annex1 picks whether section 6 lists its factors;
    // with it off the list and its footnote go, but the heading stays.
    struct Case
    {
        bool months, annex1;
        QList<QStringList> section6;
    };
    const QList<Case> cases{
        {true, true, {{u"Troksnis"_s, u"Nāk.pārb.pēc 12 mēn."_s}, {u"Vibrācija"_s}}},
        {false, true, {{u"Troksnis"_s, u"Nāk.pārb.: 15.03.2025"_s}, {u"Vibrācija"_s}}},
        {true, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("months %1, annex 1 %2").arg(c.months).arg(c.annex1).toStdString());
        ExamCardRequest r = card(ozols);
        r.monthsText = c.months;
        r.annex1 = c.annex1;
        const ReportDocument doc = build(r);
        EXPECT_EQ(lines(doc, u"annex1"_s), c.section6);
        EXPECT_EQ(doc.texts(u"annex1Note"_s).isEmpty(), !c.annex1) << "the footnote goes with the list";
        EXPECT_EQ(doc.texts(u"annex1Heading"_s), QStringList{u"6. Veselībai kaitīgie darba vides apstākļi:"_s});
        // Annex 2 holds only work at height, so its first line's second cell is that factor's
        // next-examination text in the chosen form.
        EXPECT_EQ(lines(doc, u"annex2"_s).value(0).value(1),
                  c.months ? u"Nāk.pārb.pēc 36 mēn."_s : u"Nāk.pārb.: 15.03.2027"_s);
    }
}

// As the cases show, a year counts 365 days and a month 30: 400 = 365 + 30 + 5, and 792 = 2·365 +
// 2·30 + 2. Endings are singular after a number ending in 1 but not 11: "21 gads", "11 gadi". Each
// part ends with a space.
TEST_P(ExamReportsTest, ServiceLengthsCountYearsMonthsAndDaysWithTheirEndings)
{
    const QList<std::pair<int, QString>> cases{
        {365, u"1 gads "_s},     {4015, u"11 gadi "_s},   {21, u"21 diena "_s},
        {400, u"1 gads 1 mēnesis 5 dienas "_s},           {7665, u"21 gads "_s},
        {60, u"2 mēneši "_s},    {1, u"1 diena "_s},      {0, QString()},
        {-5, QString()},         {365 * 2 + 62, u"2 gadi 2 mēneši 2 dienas "_s},
    };
    for (const auto &[days, text] : cases)
        EXPECT_EQ(serviceLengthText(today.addDays(-days), today), text) << days;
    EXPECT_EQ(serviceLengthText(QDate(), today), QString());
    // On the card, points 8 and 9.
    QStringList summary;
    // Summary texts are trimmed because the service-length text ends with a space.
    for (const QString &text : build(card(ozols)).texts(u"summary"_s))
        summary << text.trimmed();
    EXPECT_TRUE(summary.contains(u"1 gads 1 mēnesis 5 dienas"_s)) << summary.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(summary.contains(u"11 gadi"_s));
}

// 29.02.2024 plus one year has no leap day, so it falls on 28.02.2025. Plus four years it lands on
// 29.02.2028. In months, two years reads 24 months, and a period of 0 gives nothing.
TEST_P(ExamReportsTest, NextExaminationOnAMissingLeapDayFallsOnTheLastOfFebruary)
{
    EXPECT_EQ(nextExaminationText(1, false, QDate(2024, 2, 29)), u"Nāk.pārb.: 28.02.2025"_s);
    EXPECT_EQ(nextExaminationText(4, false, QDate(2024, 2, 29)), u"Nāk.pārb.: 29.02.2028"_s);
    EXPECT_EQ(nextExaminationText(2, true, today), u"Nāk.pārb.pēc 24 mēn."_s);
    EXPECT_EQ(nextExaminationText(0, true, today), QString());
}

TEST_P(ExamReportsTest, TheChosenExaminationIsUnderlinedAndAnExtraordinaryOneNamesItsReason)
{
    // Collects the texts on the first page whose style is underlined; each case expects exactly
    // one.
    const auto underlined = [](const ReportDocument &doc) {
        QStringList out;
        for (const ReportItem &item : doc.page(0).items)
            if (item.kind == ReportItem::Kind::Text && doc.styles().at(item.style).underline)
                out << item.text;
        return out;
    };
    struct Case
    {
        ExamKind kind;
        QString reason;
        QString underlined;
        QStringList extraordinary; // the 10.2 line and what follows it
    };
    // A reason of spaces only counts as none: the 10.2 line keeps its semicolon and 10.3 follows
    // it. " Trauma " is trimmed, and the semicolon moves to the reason line after it. A periodic
    // or first examination ignores any reason.
    const QList<Case> cases{
        {ExamKind::Extraordinary, u"  "_s, u"10.2.ārpuskārtas veselības pārbaudi;"_s,
         {u"10.2.ārpuskārtas veselības pārbaudi;"_s, u"10.3.periodisko veselības pārbaudi."_s}},
        {ExamKind::Extraordinary, u" Trauma "_s, u"10.2.ārpuskārtas veselības pārbaudi"_s,
         {u"10.2.ārpuskārtas veselības pārbaudi"_s, u"(iemesls: Trauma);"_s}},
        {ExamKind::Periodic, u"Trauma"_s, u"10.3.periodisko veselības pārbaudi."_s,
         {u"10.2.ārpuskārtas veselības pārbaudi;"_s, u"10.3.periodisko veselības pārbaudi."_s}},
        {ExamKind::First, QString(), u"10.1.pirmreizējo veselības pārbaudi;"_s,
         {u"10.2.ārpuskārtas veselības pārbaudi;"_s, u"10.3.periodisko veselības pārbaudi."_s}},
    };
    for (const Case &c : cases) {
        ExamCardRequest r = card(ozols);
        r.kind = c.kind;
        r.reason = c.reason;
        const ReportDocument doc = build(r);
        EXPECT_EQ(underlined(doc), QStringList{c.underlined});
        const QStringList summary = doc.texts(u"summary"_s);
        // Finds the 10.2 line in the summary and compares it and the line after it with the
        // expected pair.
        const qsizetype at = summary.indexOf(c.extraordinary.first());
        ASSERT_GE(at, 0) << c.underlined.toStdString();
        EXPECT_EQ(summary.mid(at, 2), c.extraordinary);
    }
}

// The employee block holds four label and value lines. The padded first address line is trimmed
// and joined to the second with a comma. Institution, referral and signer come from the request
// and the organisation row.
TEST_P(ExamReportsTest, CardPrintsTheEmployeeTheSignerAndTheOptionalPosition)
{
    ExamCardRequest r = card(ozols);
    ReportDocument doc = build(r);
    EXPECT_EQ(lines(doc, u"employee"_s),
              (QList<QStringList>{{u"2. Personas vārds, uzvārds"_s, u"Jānis Ozols"_s},
                                  {u"3. Personas kods"_s, u"010180-12345"_s},
                                  {u"4. Dzīvesvieta"_s, u"Rīgas iela 1, Liepāja"_s},
                                  {u"5. Profesija"_s, u"Metinātājs (prof.kods - 7212)"_s}}));
    EXPECT_TRUE(doc.texts(u"title"_s).contains(u"Veselības centrs \"Rīga\""_s));
    EXPECT_TRUE(doc.texts(u"referral"_s)
                    .join(QLatin1Char(' '))
                    .contains(u"SIA \"Drošības serviss\", Brīvības iela 10, Rīga, tālr. 67000000"_s));
    EXPECT_TRUE(doc.texts(u"pageFooter"_s).contains(u"Valdes priekšsēdētājs"_s));
    EXPECT_TRUE(doc.texts(u"pageFooter"_s).contains(u"Kalns"_s));

    // With positionForProfession the profession line shows the position name alone, without its
    // code.
    r.positionForProfession = true;
    doc = build(r);
    EXPECT_EQ(lines(doc, u"employee"_s).value(3), (QStringList{u"5. Profesija"_s, u"Metinātājs"_s}));
    // An address with only its second line; an employee gone has no card.
    EXPECT_EQ(lines(build(card(berzins)), u"employee"_s).value(2), (QStringList{u"4. Dzīvesvieta"_s, u"Rīga"_s}));
    // An ID with no row makes no card at all, not an empty one.
    EXPECT_FALSE(buildExamCard(db(), card(999999), ReportRun{context()}).has_value());
}

// The cards of several employees as one workbook, the same whichever page
// is printed: a row per employee and one per harmful factor with its next
// examination as a date; an employee gone since the choice is left out.
TEST_P(ExamReportsTest, CardsOfTheChosenEmployeesWriteOneWorkbookWhateverThePage)
{
    using T = SheetCell::Type;
    // The missing ID sits between two real ones, and the sheets still hold only Ozols and Liepa.
    // The expected 2 employee rows and 6 factor rows match: both work at the welding place with
    // its three factors.
    const QList<int> chosen{ozols, 999999, liepa};
    const QString title = u"Obligātās veselības pārbaudes karte"_s;
    const QStringList who{u"Vārds, uzvārds"_s, u"Personas kods"_s};
    for (const ExamCardPage page : {ExamCardPage::Normal, ExamCardPage::Reduced, ExamCardPage::Second}) {
        SCOPED_TRACE(examCardReportName(page).toStdString());
        const ExamCardRequest r = card(0, page);
        const auto book =
            writeAndReadWorkbook([&](SheetSink &sink) { return examCardSheet(db(), chosen, r, sink); }, r.context);
        ASSERT_TRUE(book.has_value());
        ASSERT_EQ(book->size(), 2);
        expectSheet(book->at(0),
                    {u"Darbinieki"_s,
                     who + QStringList{u"Dzīvesvieta"_s, u"Profesija"_s, u"Struktūrvienība"_s, u"Kaitīgos apstākļos kopš"_s,
                                       u"Īpašos apstākļos kopš"_s, u"Pārbaudes veids"_s, u"Iemesls"_s},
                     2,
                     {u"Jānis Ozols"_s, u"010180-12345"_s, u"Rīgas iela 1, Liepāja"_s, u"Metinātājs (prof.kods - 7212)"_s,
                      u"Ražošana"_s, u"09.02.2023"_s, u"18.03.2013"_s, u"periodiskā"_s},
                     {T::Text, T::Text, T::Text, T::Text, T::Text, T::Date, T::Date, T::Text, T::Empty}},
                    r.context, title);
        // The factors of annex 1, then annex 2, as the card lists them.
        const ReadSheet &factors = book->at(1);
        expectSheet(factors,
                    {u"Faktori"_s,
                     who + QStringList{u"Pielikums"_s, u"Faktors"_s, u"Periods, gadi"_s, u"Nākamā pārbaude"_s},
                     6,
                     {u"Jānis Ozols"_s, u"010180-12345"_s, u"1"_s, u"Troksnis"_s, u"1"_s, u"15.03.2025"_s},
                     {T::Text, T::Text, T::Number, T::Text, T::Number, T::Date}},
                    r.context, title);
        // Vibration has period 0, so its row stops after the factor name, with no period and no
        // date.
        EXPECT_EQ(factors.texts(6), (QStringList{u"Jānis Ozols"_s, u"010180-12345"_s, u"1"_s, u"Vibrācija"_s}))
            << "no period, no next examination";
        EXPECT_EQ(factors.texts(7).mid(2), (QStringList{u"2"_s, u"Darbs augstumā"_s, u"3"_s, u"15.03.2027"_s}));
    }

    // The card's options: the position alone, an extraordinary examination
    // with its reason, annex 2 left out.
    ExamCardRequest r = card(0);
    r.positionForProfession = true;
    r.kind = ExamKind::Extraordinary;
    r.reason = u" Sūdzības "_s;
    // Annex 2 left out: Ozols alone has the two annex-1 factors, after the five rows before the
    // data.
    r.annex2 = false;
    const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return examCardSheet(db(), {ozols}, r, sink); },
                                           r.context);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->at(0).texts(5).mid(3), (QStringList{u"Metinātājs"_s, u"Ražošana"_s, u"09.02.2023"_s, u"18.03.2013"_s,
                                                        u"ārpuskārtas"_s, u"Sūdzības"_s}));
    EXPECT_EQ(book->at(1).rows.size(), 5 + 2);
    // A choice whose only ID has no row writes no workbook, so the result tests false.
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return examCardSheet(db(), {999999}, r, sink); }, r.context));
}

TEST_P(ExamReportsTest, ListWritesAnEmployeeARowWithDatesAndFactors)
{
    using T = SheetCell::Type;
    // Unit 0 means every unit.
    const ExamListRequest r{0, context()};
    const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return examListSheet(db(), r, sink); }, r.context);
    ASSERT_TRUE(book.has_value());
    // Bērziņš comes first because Birojs is listed before Ražošana. His unknown last examination
    // and his empty factor cells are Empty, not blank text.
    expectSheet(book->first(),
                {u"Darbinieku saraksts"_s,
                 {u"Struktūrvienība"_s, u"Darbinieks"_s, u"Pieņemts"_s, u"Pēd.med.pārb"_s, u"Veselībai kaitīgie faktori"_s,
                  u"Darba īpašie apstākļi"_s},
                 2,
                 {u"Birojs"_s, u"Māris Bērziņš"_s, u"02.01.2020"_s},
                 {T::Text, T::Text, T::Date, T::Empty, T::Empty, T::Empty}},
                r.context, buildExamList(db(), r, ReportRun{r.context}).title());
    // Annex-1 factors go to the harmful column joined by a line break, and the annex-2 factor goes
    // to the special-conditions column. The last-examination cell is stored as a date.
    EXPECT_EQ(book->first().texts(6), (QStringList{u"Ražošana"_s, u"Jānis Ozols"_s, u"03.05.2010"_s, u"20.04.2023"_s,
                                                   u"Troksnis\nVibrācija"_s, u"Darbs augstumā"_s}));
    EXPECT_EQ(book->first().at(6, 3).type, T::Date);
}

TEST_P(ExamReportsTest, ListGroupsEmployeesWithAPositionByUnit)
{
    // Column headings share the "unit" style, so they are removed to leave only unit names.
    const auto units = [](const ReportDocument &doc) {
        QStringList out = doc.texts(u"unit"_s);
        out.removeAll(u"Pieņemts"_s);
        out.removeAll(u"Pēd.med.pārb"_s);
        return out;
    };
    const ReportDocument all = buildExamList(db(), {0, context()}, ReportRun{context()});
    EXPECT_EQ(units(all), (QStringList{u"Birojs"_s, u"Ražošana"_s}));
    // Liepa has no position: not listed. Both headings print under everybody.
    EXPECT_EQ(lines(all, u"employee"_s),
              (QList<QStringList>{{u"Māris Bērziņš"_s, u"02.01.2020"_s},
                                  {u"Jānis Ozols"_s, u"03.05.2010"_s, u"20.04.2023"_s}}));
    // Both headings print under every employee, even one without factors. Under Ozols, annex-1
    // factors follow the first heading and the annex-2 factor the second.
    EXPECT_EQ(all.texts(u"factors"_s),
              (QStringList{u"Veselībai kaitīgie faktori:"_s, u"Darba īpašie apstākļi:"_s,
                           u"Veselībai kaitīgie faktori:"_s, u"Troksnis"_s, u"Vibrācija"_s,
                           u"Darba īpašie apstākļi:"_s, u"Darbs augstumā"_s}));

    // Filtered to production, the list keeps one employee: Liepa has no position.
    const ReportDocument one = buildExamList(db(), {production, context()}, ReportRun{context()});
    EXPECT_EQ(units(one), QStringList{u"Ražošana"_s});
    EXPECT_EQ(lines(one, u"employee"_s).size(), 1);
}

// The card window on SQLite: the reads are the readers', tested above.
class ExamCardWindowTest : public ExamReportsTest
{
protected:
    // Runs only on SQLite. The window is a child of owner, which is declared first and destroyed
    // last, so it deletes the window. FormShow runs before every test, as it would on opening.
    void SetUp() override
    {
        ExamReportsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (GetParam() != Engine::SQLite)
            GTEST_SKIP() << "the window's reads are the readers', tested on both engines";
        window = new TfmPersParbNosac(*dm, &owner);
        window->FormShow();
    }
    QWidget owner;
    TfmPersParbNosac *window = nullptr;
    ScriptedUser scripted;
    CapturedOutput output;
};

TEST_P(ExamCardWindowTest, ButtonsPrintOrPreviewTheChosenPageOfOneEmployee)
{
    // The edits give the institution, signer position and surname that the delivered cards must
    // carry.
    window->setEmployee(ozols, u"Ozols Jānis"_s);
    window->edMedIest->setText(u"Poliklīnika"_s);
    window->rbPersona->setChecked(true);
    window->edAmats1->setText(u"Speciālists"_s);
    window->edUzvards1->setText(u"Liepa"_s);
    // In the button names, a first digit 1 prints and 2 previews. The second digit picks the page:
    // the first and fourth cards are equal, and the second has a 10 mm bottom margin instead of
    // 20.
    for (const char *name : {"buOk11", "buOk12", "buOk13", "buOk21", "buOk22", "buOk23"})
        window->findChild<QPushButton *>(QString::fromUtf8(name))->click();
    ASSERT_EQ(output.delivered.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(output.delivered.at(i).destination, i < 3 ? ReportDestination::Printer : ReportDestination::Preview);
    EXPECT_TRUE(output.delivered.at(0).doc.texts(u"title"_s).contains(u"Poliklīnika"_s));
    EXPECT_TRUE(output.delivered.at(0).doc.texts(u"pageFooter"_s).contains(u"Speciālists"_s));
    EXPECT_EQ(output.delivered.at(1).doc.pageSetup().marginsMm.bottom(), 10);
    EXPECT_EQ(output.delivered.at(0).doc.pageSetup().marginsMm.bottom(), 20);
    EXPECT_TRUE(output.delivered.at(2).doc.texts(u"pageFooter"_s).contains(u"Liepa"_s));
    EXPECT_EQ(output.delivered.at(0).doc.dump(), output.delivered.at(3).doc.dump());
    // With an employee set, no message is shown on the way.
    EXPECT_TRUE(scripted.shown().isEmpty());

    // Nobody to print for.
    window->setEmployee(0, QString());
    // With no employee set, the click only shows the message and delivers nothing.
    window->buOk21->click();
    EXPECT_EQ(scripted.last().text, u"Nav izvēlēts neviens darbinieks!"_s);
    EXPECT_EQ(output.delivered.size(), 6);
}

TEST_P(ExamCardWindowTest, ASelectionGivesOnePagePerEmployeeAskingWhetherToPreviewPrints)
{
    window->setEmployee(ozols, u"Ozols Jānis"_s);
    // Scripts the selection dialog to tick every row and accept. It answers yes to the question
    // after it, then opens the choice. All three employees are offered, Liepa included, though she
    // has no position.
    const auto choose = [&] {
        scripted.onModal(u"fmPersParbNosacVisi"_s, [](QDialog *choice) {
            auto *list = choice->findChild<QTreeWidget *>(u"lvPersonals"_s);
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                list->topLevelItem(r)->setCheckState(0, Qt::Checked);
            return int(QDialog::Accepted);
        });
        scripted.answer(true);
        window->buSaraksts->click();
    };
    choose();
    ASSERT_EQ(window->cardState().employees().size(), 3);
    // The second page for a selection gives one single-page preview per employee. All are equal
    // because that page prints no employee.
    window->buOk23->click();
    ASSERT_EQ(output.delivered.size(), 3);
    for (const CapturedOutput::Delivered &d : output.delivered) {
        EXPECT_EQ(d.destination, ReportDestination::Preview);
        EXPECT_EQ(d.doc.pageCount(), 1);
        EXPECT_EQ(d.doc.dump(), output.delivered.at(0).doc.dump()) << "the second page carries no employee";
    }

    // Printing asks first: No prints each card, Yes previews it.
    output.delivered.clear();
    // Answering no to "show each in preview?" sends every card to the printer, one per employee.
    scripted.answer(false);
    window->buOk11->click();
    EXPECT_EQ(scripted.last().text, u"Vai parādīt katru izdruku skatīšanās režīmā?"_s);
    ASSERT_EQ(output.delivered.size(), 3);
    QStringList names;
    for (const CapturedOutput::Delivered &d : output.delivered) {
        EXPECT_EQ(d.destination, ReportDestination::Printer);
        names << lines(d.doc, u"employee"_s).value(0).value(1);
    }
    // In the choice list's order: by unit, then surname.
    EXPECT_EQ(names, (QStringList{u"Māris Bērziņš"_s, u"Anna Liepa"_s, u"Jānis Ozols"_s}));
    // Answering yes previews instead; three more cards are delivered on top of the earlier three.
    scripted.answer(true);
    window->buOk12->click();
    ASSERT_EQ(output.delivered.size(), 6);
    EXPECT_EQ(output.delivered.last().destination, ReportDestination::Preview);
}

// The card and the list from the command line.
class ExamCommandTest : public ReportCommandTest<ExamCardWindowTest>
{
protected:
    // Sets the base's workbook flag in the constructor, before gtest runs SetUp.
    ExamCommandTest() { workbook = true; }
};

TEST_P(ExamCommandTest, CardOfTheChosenEmployeeNodeAndListOfTheChosenUnit)
{
    struct Case
    {
        ReportCommandOptions options;
        int status;
        QStringList texts, absent;
    };
    const QString node = u"Cehs/Metināšana/Ozols Jānis"_s;
    // Each case gives the report name, a unit, an optional employee node path under it and control
    // settings as "name=value". Then come the expected exit status, texts that must appear and
    // texts that must not.
    const QList<Case> cases{
        {{u"QRepKartePersona"_s, {}, u"Ražošana"_s, node, {}, {u"edMedIest=Poliklīnika"_s, u"chDrukatMenesus=0"_s}},
         0,
         {u"Poliklīnika"_s, u"Jānis Ozols"_s, u"Nāk.pārb.: "_s},
         {}},
        {{u"QRepKartePersona1"_s, {}, u"Ražošana"_s, node, {}, {u"RadioButton2=1"_s, u"edIemesls=Trauma"_s}},
         0,
         {u"(iemesls: Trauma);"_s},
         {}},
        {{u"QRepKartePersona2"_s, {}, u"Ražošana"_s, node}, 0, {u"11.3. konstatētas arodslimības pazīmes"_s}, {}},
        {{u"QRepMedParbSaraksts"_s, {}, u"Birojs"_s}, 0, {u"Māris Bērziņš"_s}, {u"Jānis Ozols"_s}},
        // Without an employee node nobody is chosen.
        {{u"QRepKartePersona"_s, {}, u"Ražošana"_s}, 1, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.report.toStdString());
        expectRun(c.options, c.status, c.texts, c.absent);
    }
}

} // namespace

// Each fixture is instantiated per engine; the window and command tests skip every engine but
// SQLite in SetUp.
RISKS_INSTANTIATE_ENGINE_TESTS(ExamReportsTest);
RISKS_INSTANTIATE_ENGINE_TESTS(ExamCommandTest);
RISKS_INSTANTIATE_ENGINE_TESTS(ExamCardWindowTest);

} // namespace risks::test
