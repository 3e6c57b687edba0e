// The examination card and the examination list laid out on a small
// organisation: reference dumps on both engines, the texts the card derives,
// and the card window printing one employee or a selection.

#include "../reports/ReportTestSupport.h"

#include "data/Dialect.h"
#include "medical/PersParbNosac.h"
#include "reports/ReportCommand.h"
#include "reports/medical/ExamReports.h"
#include "support/ScriptedUser.h"
#include "support/SheetReader.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace risks::test {

namespace {

using namespace report;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QString reference(const char *name)
{
    return QStringLiteral(RISKS_EXAM_REFERENCES "/") + QString::fromLatin1(name) + QStringLiteral(".txt");
}

const QDate today(2024, 3, 15);

// Unit "Ražošana": Ozols Jānis, welder (profession code 7212), at the
// welding workplace with noise (annex 1, every year), vibration (annex 1, no
// period) and work at height (annex 2, every 3 years), in harmful conditions
// for 400 days and special ones for 4015; Liepa Anna without a position.
// Unit "Birojs": Bērziņš Māris, accountant, no workplace.
class ExamReportsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        production = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
        office = add(s("StrVien"), {{s("StrVien"), s("Birojs")}});
        add(s("Uznemums"), {{s("Adrese"), s("Brīvības iela 10, Rīga, tālr. 67000000")}});
        const int welder = add(s("Amats"), {{s("Amats"), s("Metinātājs")}, {s("AmatsKods"), s("7212")}});
        const int accountant = add(s("Amats"), {{s("Amats"), s("Grāmatvedis")}});
        const int cehs = add(s("Vide"), {{s("StrVienID"), production}, {s("Vide"), s("Cehs")}});
        const int vieta = add(s("Vieta"), {{s("VideID"), cehs}, {s("Vieta"), s("Metināšana")}});
        const int factor = add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}});
        const int risk = add(s("Risks"), {{s("FaktorsID"), factor}, {s("Risks"), s("Troksnis")}});
        const int vrisks = add(s("VRisks"), {{s("VietaID"), vieta}, {s("RisksID"), risk}});
        const auto harm = [&](const char *name, int annex, int period) {
            const int id = add(s("Kaitigums"),
                               {{s("Kaitigums"), s(name)}, {s("Pielikums"), annex}, {s("ParbPeriods"), period}});
            add(s("VRisksKaitigums"), {{s("VRisksID"), vrisks}, {s("KaitigumsID"), id}});
        };
        harm("Troksnis", 1, 1);
        harm("Vibrācija", 1, 0);
        harm("Darbs augstumā", 2, 3);
        ozols = add(s("Personals"), {{s("StrVienID"), production}, {s("AmatsID"), welder}, {s("Uzvards"), s("Ozols")},
                                     {s("Vards"), s("Jānis")}, {s("PersKods"), s("010180-12345")},
                                     {s("Adrese1"), s(" Rīgas iela 1 ")}, {s("Adrese2"), s("Liepāja")},
                                     {s("PienDat"), dateToDb(QDate(2010, 5, 3))},
                                     {s("DatMedParbPed"), dateToDb(QDate(2023, 4, 20))},
                                     {s("DatKaitigums"), dateToDb(QDate(2023, 2, 9))},
                                     {s("DatApstakli"), dateToDb(QDate(2013, 3, 18))}});
        add(s("VPersonals"), {{s("VietaID"), vieta}, {s("PersonalsID"), ozols}});
        liepa = add(s("Personals"), {{s("StrVienID"), production}, {s("Uzvards"), s("Liepa")}, {s("Vards"), s("Anna")}});
        add(s("VPersonals"), {{s("VietaID"), vieta}, {s("PersonalsID"), liepa}});
        berzins = add(s("Personals"), {{s("StrVienID"), office}, {s("AmatsID"), accountant},
                                       {s("Uzvards"), s("Bērziņš")}, {s("Vards"), s("Māris")},
                                       {s("Adrese2"), s("Rīga")}, {s("PienDat"), dateToDb(QDate(2020, 1, 2))}});
    }

    static PrintContext context() { return {s("SIA \"Drošības serviss\""), today, false}; }

    ExamCardRequest card(int personalsID, ExamCardPage page = ExamCardPage::Normal) const
    {
        ExamCardRequest r;
        r.personalsID = personalsID;
        r.page = page;
        r.institution = s(" Veselības centrs \"Rīga\" ");
        r.signerPosition = s("Valdes priekšsēdētājs");
        r.signerName = s("Kalns");
        r.today = today;
        r.context = context();
        return r;
    }

    ReportDocument build(const ExamCardRequest &r)
    {
        std::optional<ReportDocument> doc = buildExamCard(db(), r, ReportRun{r.context});
        EXPECT_TRUE(doc.has_value());
        return doc ? std::move(*doc) : ReportDocument();
    }

    int production = 0, office = 0, ozols = 0, liepa = 0, berzins = 0;
};

TEST_P(ExamReportsTest, EachReportMatchesItsReferenceDump)
{
    const bool sqlite = GetParam() == Engine::SQLite;
    expectReference(build(card(ozols)).dump(), reference("QRepKartePersona"), sqlite);
    ExamCardRequest reduced = card(ozols, ExamCardPage::Reduced);
    reduced.kind = ExamKind::Extraordinary;
    reduced.reason = s(" Trauma ");
    reduced.monthsText = false;
    expectReference(build(reduced).dump(), reference("QRepKartePersona1"), sqlite);
    expectReference(build(card(0, ExamCardPage::Second)).dump(), reference("QRepKartePersona2"), sqlite);
    expectReference(buildExamList(db(), {0, context()}, ReportRun{context()}).dump(), reference("QRepMedParbSaraksts"),
                    sqlite);
}

TEST_P(ExamReportsTest, HarmfulFactorSectionsFollowTheirOptions)
{
    // Bērziņš has no factor: "Nav" in both sections. Ozols's noise is due
    // in 12 months; vibration has no period and no text.
    const QStringList none = build(card(berzins)).texts(s("annex1")) + build(card(berzins)).texts(s("annex2"));
    EXPECT_EQ(none, (QStringList{s("Nav"), s("Nav")}));

    struct Case
    {
        bool months, annex1;
        QList<QStringList> section6;
    };
    const QList<Case> cases{
        {true, true, {{s("Troksnis"), s("Nāk.pārb.pēc 12 mēn.")}, {s("Vibrācija")}}},
        {false, true, {{s("Troksnis"), s("Nāk.pārb.: 15.03.2025")}, {s("Vibrācija")}}},
        {true, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("months %1, annex 1 %2").arg(c.months).arg(c.annex1).toStdString());
        ExamCardRequest r = card(ozols);
        r.monthsText = c.months;
        r.annex1 = c.annex1;
        const ReportDocument doc = build(r);
        EXPECT_EQ(lines(doc, s("annex1")), c.section6);
        EXPECT_EQ(doc.texts(s("annex1Note")).isEmpty(), !c.annex1) << "the footnote goes with the list";
        EXPECT_EQ(doc.texts(s("annex1Heading")), QStringList{s("6. Veselībai kaitīgie darba vides apstākļi:")});
        EXPECT_EQ(lines(doc, s("annex2")).value(0).value(1),
                  c.months ? s("Nāk.pārb.pēc 36 mēn.") : s("Nāk.pārb.: 15.03.2027"));
    }
}

TEST_P(ExamReportsTest, ServiceLengthsCountYearsMonthsAndDaysWithTheirEndings)
{
    const QList<std::pair<int, QString>> cases{
        {365, s("1 gads ")},     {4015, s("11 gadi ")},   {21, s("21 diena ")},
        {400, s("1 gads 1 mēnesis 5 dienas ")},           {7665, s("21 gads ")},
        {60, s("2 mēneši ")},    {1, s("1 diena ")},      {0, QString()},
        {-5, QString()},         {365 * 2 + 62, s("2 gadi 2 mēneši 2 dienas ")},
    };
    for (const auto &[days, text] : cases)
        EXPECT_EQ(serviceLengthText(today.addDays(-days), today), text) << days;
    EXPECT_EQ(serviceLengthText(QDate(), today), QString());
    // On the card, points 8 and 9.
    QStringList summary;
    for (const QString &text : build(card(ozols)).texts(s("summary")))
        summary << text.trimmed();
    EXPECT_TRUE(summary.contains(s("1 gads 1 mēnesis 5 dienas"))) << summary.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(summary.contains(s("11 gadi")));
}

TEST_P(ExamReportsTest, NextExaminationOnAMissingLeapDayFallsOnTheLastOfFebruary)
{
    EXPECT_EQ(nextExaminationText(1, false, QDate(2024, 2, 29)), s("Nāk.pārb.: 28.02.2025"));
    EXPECT_EQ(nextExaminationText(4, false, QDate(2024, 2, 29)), s("Nāk.pārb.: 29.02.2028"));
    EXPECT_EQ(nextExaminationText(2, true, today), s("Nāk.pārb.pēc 24 mēn."));
    EXPECT_EQ(nextExaminationText(0, true, today), QString());
}

TEST_P(ExamReportsTest, TheChosenExaminationIsUnderlinedAndAnExtraordinaryOneNamesItsReason)
{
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
    const QList<Case> cases{
        {ExamKind::Extraordinary, s("  "), s("10.2.ārpuskārtas veselības pārbaudi;"),
         {s("10.2.ārpuskārtas veselības pārbaudi;"), s("10.3.periodisko veselības pārbaudi.")}},
        {ExamKind::Extraordinary, s(" Trauma "), s("10.2.ārpuskārtas veselības pārbaudi"),
         {s("10.2.ārpuskārtas veselības pārbaudi"), s("(iemesls: Trauma);")}},
        {ExamKind::Periodic, s("Trauma"), s("10.3.periodisko veselības pārbaudi."),
         {s("10.2.ārpuskārtas veselības pārbaudi;"), s("10.3.periodisko veselības pārbaudi.")}},
        {ExamKind::First, QString(), s("10.1.pirmreizējo veselības pārbaudi;"),
         {s("10.2.ārpuskārtas veselības pārbaudi;"), s("10.3.periodisko veselības pārbaudi.")}},
    };
    for (const Case &c : cases) {
        ExamCardRequest r = card(ozols);
        r.kind = c.kind;
        r.reason = c.reason;
        const ReportDocument doc = build(r);
        EXPECT_EQ(underlined(doc), QStringList{c.underlined});
        const QStringList summary = doc.texts(s("summary"));
        const qsizetype at = summary.indexOf(c.extraordinary.first());
        ASSERT_GE(at, 0) << c.underlined.toStdString();
        EXPECT_EQ(summary.mid(at, 2), c.extraordinary);
    }
}

TEST_P(ExamReportsTest, CardPrintsTheEmployeeTheSignerAndTheOptionalPosition)
{
    ExamCardRequest r = card(ozols);
    ReportDocument doc = build(r);
    EXPECT_EQ(lines(doc, s("employee")),
              (QList<QStringList>{{s("2. Personas vārds, uzvārds"), s("Jānis Ozols")},
                                  {s("3. Personas kods"), s("010180-12345")},
                                  {s("4. Dzīvesvieta"), s("Rīgas iela 1, Liepāja")},
                                  {s("5. Profesija"), s("Metinātājs (prof.kods - 7212)")}}));
    EXPECT_TRUE(doc.texts(s("title")).contains(s("Veselības centrs \"Rīga\"")));
    EXPECT_TRUE(doc.texts(s("referral"))
                    .join(QLatin1Char(' '))
                    .contains(s("SIA \"Drošības serviss\", Brīvības iela 10, Rīga, tālr. 67000000")));
    EXPECT_TRUE(doc.texts(s("pageFooter")).contains(s("Valdes priekšsēdētājs")));
    EXPECT_TRUE(doc.texts(s("pageFooter")).contains(s("Kalns")));

    r.positionForProfession = true;
    doc = build(r);
    EXPECT_EQ(lines(doc, s("employee")).value(3), (QStringList{s("5. Profesija"), s("Metinātājs")}));
    // An address with only its second line; an employee gone has no card.
    EXPECT_EQ(lines(build(card(berzins)), s("employee")).value(2), (QStringList{s("4. Dzīvesvieta"), s("Rīga")}));
    EXPECT_FALSE(buildExamCard(db(), card(999999), ReportRun{context()}).has_value());
}

// The cards of several employees as one workbook, the same whichever page
// is printed: a row per employee and one per harmful factor with its next
// examination as a date; an employee gone since the choice is left out.
TEST_P(ExamReportsTest, CardsOfTheChosenEmployeesWriteOneWorkbookWhateverThePage)
{
    using T = SheetCell::Type;
    const QList<int> chosen{ozols, 999999, liepa};
    const QString title = s("Obligātās veselības pārbaudes karte");
    const QStringList who{s("Vārds, uzvārds"), s("Personas kods")};
    for (const ExamCardPage page : {ExamCardPage::Normal, ExamCardPage::Reduced, ExamCardPage::Second}) {
        SCOPED_TRACE(examCardReportName(page).toStdString());
        const ExamCardRequest r = card(0, page);
        const auto book =
            writeAndReadWorkbook([&](SheetSink &sink) { return examCardSheet(db(), chosen, r, sink); }, r.context);
        ASSERT_TRUE(book.has_value());
        ASSERT_EQ(book->size(), 2);
        expectSheet(book->at(0),
                    {s("Darbinieki"),
                     who + QStringList{s("Dzīvesvieta"), s("Profesija"), s("Struktūrvienība"), s("Kaitīgos apstākļos kopš"),
                                       s("Īpašos apstākļos kopš"), s("Pārbaudes veids"), s("Iemesls")},
                     2,
                     {s("Jānis Ozols"), s("010180-12345"), s("Rīgas iela 1, Liepāja"), s("Metinātājs (prof.kods - 7212)"),
                      s("Ražošana"), s("09.02.2023"), s("18.03.2013"), s("periodiskā")},
                     {T::Text, T::Text, T::Text, T::Text, T::Text, T::Date, T::Date, T::Text, T::Empty}},
                    r.context, title);
        // The factors of annex 1, then annex 2, as the card lists them.
        const ReadSheet &factors = book->at(1);
        expectSheet(factors,
                    {s("Faktori"),
                     who + QStringList{s("Pielikums"), s("Faktors"), s("Periods, gadi"), s("Nākamā pārbaude")},
                     6,
                     {s("Jānis Ozols"), s("010180-12345"), s("1"), s("Troksnis"), s("1"), s("15.03.2025")},
                     {T::Text, T::Text, T::Number, T::Text, T::Number, T::Date}},
                    r.context, title);
        EXPECT_EQ(factors.texts(6), (QStringList{s("Jānis Ozols"), s("010180-12345"), s("1"), s("Vibrācija")}))
            << "no period, no next examination";
        EXPECT_EQ(factors.texts(7).mid(2), (QStringList{s("2"), s("Darbs augstumā"), s("3"), s("15.03.2027")}));
    }

    // The card's options: the position alone, an extraordinary examination
    // with its reason, annex 2 left out.
    ExamCardRequest r = card(0);
    r.positionForProfession = true;
    r.kind = ExamKind::Extraordinary;
    r.reason = s(" Sūdzības ");
    r.annex2 = false;
    const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return examCardSheet(db(), {ozols}, r, sink); },
                                           r.context);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->at(0).texts(5).mid(3), (QStringList{s("Metinātājs"), s("Ražošana"), s("09.02.2023"), s("18.03.2013"),
                                                        s("ārpuskārtas"), s("Sūdzības")}));
    EXPECT_EQ(book->at(1).rows.size(), 5 + 2);
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return examCardSheet(db(), {999999}, r, sink); }, r.context));
}

TEST_P(ExamReportsTest, ListWritesAnEmployeeARowWithDatesAndFactors)
{
    using T = SheetCell::Type;
    const ExamListRequest r{0, context()};
    const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return examListSheet(db(), r, sink); }, r.context);
    ASSERT_TRUE(book.has_value());
    expectSheet(book->first(),
                {s("Darbinieki"),
                 {s("Struktūrvienība"), s("Darbinieks"), s("Pieņemts"), s("Pēd.med.pārb"), s("Veselībai kaitīgie faktori"),
                  s("Darba īpašie apstākļi")},
                 2,
                 {s("Birojs"), s("Māris Bērziņš"), s("02.01.2020")},
                 {T::Text, T::Text, T::Date, T::Empty, T::Empty, T::Empty}},
                r.context, buildExamList(db(), r, ReportRun{r.context}).title());
    EXPECT_EQ(book->first().texts(6), (QStringList{s("Ražošana"), s("Jānis Ozols"), s("03.05.2010"), s("20.04.2023"),
                                                   s("Troksnis\nVibrācija"), s("Darbs augstumā")}));
    EXPECT_EQ(book->first().at(6, 3).type, T::Date);
}

TEST_P(ExamReportsTest, ListGroupsEmployeesWithAPositionByUnit)
{
    const auto units = [](const ReportDocument &doc) {
        QStringList out = doc.texts(s("unit"));
        out.removeAll(s("Pieņemts"));
        out.removeAll(s("Pēd.med.pārb"));
        return out;
    };
    const ReportDocument all = buildExamList(db(), {0, context()}, ReportRun{context()});
    EXPECT_EQ(units(all), (QStringList{s("Birojs"), s("Ražošana")}));
    // Liepa has no position: not listed. Both headings print under everybody.
    EXPECT_EQ(lines(all, s("employee")),
              (QList<QStringList>{{s("Māris Bērziņš"), s("02.01.2020")},
                                  {s("Jānis Ozols"), s("03.05.2010"), s("20.04.2023")}}));
    EXPECT_EQ(all.texts(s("factors")),
              (QStringList{s("Veselībai kaitīgie faktori:"), s("Darba īpašie apstākļi:"),
                           s("Veselībai kaitīgie faktori:"), s("Troksnis"), s("Vibrācija"),
                           s("Darba īpašie apstākļi:"), s("Darbs augstumā")}));

    const ReportDocument one = buildExamList(db(), {production, context()}, ReportRun{context()});
    EXPECT_EQ(units(one), QStringList{s("Ražošana")});
    EXPECT_EQ(lines(one, s("employee")).size(), 1);
}

// The card window on SQLite: the reads are the readers', tested above.
class ExamCardWindowTest : public ExamReportsTest
{
protected:
    void SetUp() override
    {
        ExamReportsTest::SetUp();
        if (!IsSkipped() && GetParam() != Engine::SQLite)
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
    window->setEmployee(ozols, s("Ozols Jānis"));
    window->edMedIest->setText(s("Poliklīnika"));
    window->rbPersona->setChecked(true);
    window->edAmats1->setText(s("Speciālists"));
    window->edUzvards1->setText(s("Liepa"));
    for (const char *name : {"buOk11", "buOk12", "buOk13", "buOk21", "buOk22", "buOk23"})
        window->findChild<QPushButton *>(s(name))->click();
    ASSERT_EQ(output.delivered.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(output.delivered.at(i).destination, i < 3 ? ReportDestination::Printer : ReportDestination::Preview);
    EXPECT_TRUE(output.delivered.at(0).doc.texts(s("title")).contains(s("Poliklīnika")));
    EXPECT_TRUE(output.delivered.at(0).doc.texts(s("pageFooter")).contains(s("Speciālists")));
    EXPECT_EQ(output.delivered.at(1).doc.pageSetup().marginsMm.bottom(), 10);
    EXPECT_EQ(output.delivered.at(0).doc.pageSetup().marginsMm.bottom(), 20);
    EXPECT_TRUE(output.delivered.at(2).doc.texts(s("pageFooter")).contains(s("Liepa")));
    EXPECT_EQ(output.delivered.at(0).doc.dump(), output.delivered.at(3).doc.dump());
    EXPECT_TRUE(scripted.shown().isEmpty());

    // Nobody to print for.
    window->setEmployee(0, QString());
    window->buOk21->click();
    EXPECT_EQ(scripted.last().text, s("Nav izvēlēts neviens darbinieks!"));
    EXPECT_EQ(output.delivered.size(), 6);
}

TEST_P(ExamCardWindowTest, ASelectionGivesOnePagePerEmployeeAskingWhetherToPreviewPrints)
{
    window->setEmployee(ozols, s("Ozols Jānis"));
    const auto choose = [&] {
        scripted.onModal(s("fmPersParbNosacVisi"), [](QDialog *choice) {
            auto *list = choice->findChild<QTreeWidget *>(s("lvPersonals"));
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                list->topLevelItem(r)->setCheckState(0, Qt::Checked);
            return int(QDialog::Accepted);
        });
        scripted.answer(true);
        window->buSaraksts->click();
    };
    choose();
    ASSERT_EQ(window->cardState().employees().size(), 3);
    window->buOk23->click();
    ASSERT_EQ(output.delivered.size(), 3);
    for (const CapturedOutput::Delivered &d : output.delivered) {
        EXPECT_EQ(d.destination, ReportDestination::Preview);
        EXPECT_EQ(d.doc.pageCount(), 1);
        EXPECT_EQ(d.doc.dump(), output.delivered.at(0).doc.dump()) << "the second page carries no employee";
    }

    // Printing asks first: No prints each card, Yes previews it.
    output.delivered.clear();
    scripted.answer(false);
    window->buOk11->click();
    EXPECT_EQ(scripted.last().text, s("Vai parādīt katru izdruku skatīšanās režīmā?"));
    ASSERT_EQ(output.delivered.size(), 3);
    QStringList names;
    for (const CapturedOutput::Delivered &d : output.delivered) {
        EXPECT_EQ(d.destination, ReportDestination::Printer);
        names << lines(d.doc, s("employee")).value(0).value(1);
    }
    // In the choice list's order: by unit, then surname.
    EXPECT_EQ(names, (QStringList{s("Māris Bērziņš"), s("Anna Liepa"), s("Jānis Ozols")}));
    scripted.answer(true);
    window->buOk12->click();
    ASSERT_EQ(output.delivered.size(), 6);
    EXPECT_EQ(output.delivered.last().destination, ReportDestination::Preview);
}

// The card and the list from the command line.
class ExamCommandTest : public ReportCommandTest<ExamCardWindowTest>
{
protected:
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
    const QString node = s("Cehs/Metināšana/Ozols Jānis");
    const QList<Case> cases{
        {{s("QRepKartePersona"), {}, s("Ražošana"), node, {}, {s("edMedIest=Poliklīnika"), s("chDrukatMenesus=0")}},
         0,
         {s("Poliklīnika"), s("Jānis Ozols"), s("Nāk.pārb.: ")},
         {}},
        {{s("QRepKartePersona1"), {}, s("Ražošana"), node, {}, {s("RadioButton2=1"), s("edIemesls=Trauma")}},
         0,
         {s("(iemesls: Trauma);")},
         {}},
        {{s("QRepKartePersona2"), {}, s("Ražošana"), node}, 0, {s("11.3. konstatētas arodslimības pazīmes")}, {}},
        {{s("QRepMedParbSaraksts"), {}, s("Birojs")}, 0, {s("Māris Bērziņš")}, {s("Jānis Ozols")}},
        // Without an employee node nobody is chosen.
        {{s("QRepKartePersona"), {}, s("Ražošana")}, 1, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.report.toStdString());
        ASSERT_EQ(run(c.options), c.status);
        EXPECT_EQ(QFile::exists(pdf), c.status == 0);
        EXPECT_EQ(QFile::exists(xlsx), c.status == 0);
        if (c.status != 0)
            continue;
        const auto book = readWorkbook(xlsx);
        ASSERT_TRUE(book.has_value());
        EXPECT_EQ(book->first().at(0, 0).text, s("SIA Pārbaude"));
        EXPECT_GT(book->first().rows.size(), 5) << "rows under the headings";
        const std::optional<QString> text = pdfText(pdf);
        if (!text)
            GTEST_SKIP() << "pdftotext is not installed";
        for (const QString &expected : c.texts)
            EXPECT_TRUE(text->contains(expected)) << expected.toStdString();
        for (const QString &unexpected : c.absent)
            EXPECT_FALSE(text->contains(unexpected)) << unexpected.toStdString();
    }
}

} // namespace

RISKS_INSTANTIATE_ENGINE_TESTS(ExamReportsTest);
RISKS_INSTANTIATE_ENGINE_TESTS(ExamCommandTest);
RISKS_INSTANTIATE_ENGINE_TESTS(ExamCardWindowTest);

} // namespace risks::test
