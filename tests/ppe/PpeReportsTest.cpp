// The protective-equipment reports laid out on a small organisation: the
// reference dumps and the choices each report makes, on both engines, and
// their selection windows driven as a user would.

#include "PpeReportsFixture.h"
#include "support/ReportTestSupport.h"

#include "data/Dialect.h"
#include "app/ReportCommand.h"
#include "ppe/DrInvIAlidz.h"
#include "ppe/DrNovecIAlidz.h"
#include "ppe/DrPersIAlidz.h"
#include "ppe/PpeReports.h"
#include "support/ScriptedUser.h"
#include "support/SheetReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

using namespace report;

QString reference(const char *name)
{
    // RISKS_PPE_REFERENCES is a string literal pasted before "/". For example,
    // reference("QRepInvIALidz") gives that directory plus "/QRepInvIALidz.txt".
    return QStringLiteral(RISKS_PPE_REFERENCES "/") + QString::fromLatin1(name) + QStringLiteral(".txt");
}

PersIALidzRequest unitRequest(int unit)
{
    // A unit-scope request with the fixture's print context. Callers change scope, employee,
    // allGroups or the print options afterwards.
    PersIALidzRequest r;
    r.scope = PersIALidzRequest::Scope::Unit;
    r.strVienID = unit;
    r.context = PpeReportsTest::context();
    return r;
}

// The texts of a band, in order.
QStringList texts(const ReportDocument &doc, const char *band)
{
    return doc.texts(QString::fromLatin1(band));
}

TEST_P(PpeReportsTest, EachReportMatchesItsReferenceDump)
{
    // The engine is passed to expectReference along with each dump and its reference file.
    const bool sqlite = GetParam() == Engine::SQLite;
    const ReportRun run{context()};
    expectReference(buildPersIALidz(db(), unitRequest(production), run)->dump(), reference("QRepDrPersIALidz"), sqlite);

    // The receipt variant: one employee, every group, with signature and without the print date.
    PersIALidzRequest one = unitRequest(production);
    one.scope = PersIALidzRequest::Scope::Employee;
    one.personalsID = ozols;
    one.allGroups = true;
    one.signature = true;
    one.printDate = false;
    expectReference(buildPersIALidz(db(), one, run)->dump(), reference("QRepDrPersIALidz.receipt"), sqlite);

    InvIALidzRequest inventory{QDate(2024, 1, 1), QDate(2024, 12, 31), true, true, context()};
    expectReference(buildInvIALidz(db(), inventory, run).dump(), reference("QRepInvIALidz"), sqlite);

    NovecIALidzRequest validity{QDate(2024, 12, 30), true, context()};
    expectReference(buildNovecIALidz(db(), validity, run).dump(), reference("QRepDrNovecIALidz"), sqlite);

    // The mismatch report takes only the data module and the run, with no request.
    expectReference(QRepIALAtblstiba(*dm, run).dump(), reference("QRepIALAtblstiba"), sqlite);
}

TEST_P(PpeReportsTest, PersonnelAssessmentListsLinkedEmployeesAndTheirIssuedItems)
{
    // Kalns holds equipment but works nowhere: he is not assessed. Ozols got
    // Austiņas twice: both issues print. B1 is linked to Ozols but nothing
    // of it was issued to him: only with every group asked for.
    struct Case
    {
        bool allGroups;
        QStringList employees, groups, items;
    };
    // Without allGroups, only the groups with issues print: B1 for Liepa (Respirators) and A1 for
    // Ozols (Austiņas twice). With allGroups, Ozols's B1 group also prints, adding a third group
    // and no item. Employees come in surname order.
    const QList<Case> cases{
        {false,
         {u"Liepa Anna"_s, u"Ozols Jānis"_s},
         {u"Elpošanas aizsardzība"_s, u"Dzirdes aizsardzība"_s},
         {u"Respirators"_s, u"Austiņas"_s, u"Austiņas"_s}},
        {true,
         {u"Liepa Anna"_s, u"Ozols Jānis"_s},
         {u"Elpošanas aizsardzība"_s, u"Dzirdes aizsardzība"_s, u"Elpošanas aizsardzība"_s},
         {u"Respirators"_s, u"Austiņas"_s, u"Austiņas"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.allGroups);
        PersIALidzRequest r = unitRequest(production);
        r.allGroups = c.allGroups;
        const std::optional<ReportDocument> doc = buildPersIALidz(db(), r, ReportRun{context()});
        ASSERT_TRUE(doc.has_value());
        QStringList employees;
        // Only the first column of each employee line is kept: the name.
        for (const QStringList &line : lines(*doc, u"employee"_s))
            employees << line.first();
        EXPECT_EQ(employees, c.employees);
        EXPECT_EQ(texts(*doc, "group"), c.groups);
        EXPECT_EQ(texts(*doc, "item"), c.items);
        EXPECT_TRUE(texts(*doc, "title").contains(u"Ražošana"_s)) << "the unit under the title";
        // A receipt prints only for one employee with a signature, never in unit scope.
        EXPECT_TRUE(texts(*doc, "receipt").isEmpty());
    }

    // A unit whose employees have no workplace link holds nothing to print.
    EXPECT_FALSE(buildPersIALidz(db(), unitRequest(office), ReportRun{context()}).has_value());
}

TEST_P(PpeReportsTest, InventoryListsThePurchasePeriodAndZeroBoughtItemsOnlyWhenAsked)
{
    // The window's default period is the current year, so the items are dated by today's year.
    const int year = QDate::currentDate().year();
    const auto item = [&](const char *name, const QDate &purchased) {
        add(u"IALidz"_s, {{u"IALidzGrupaID"_s, a1}, {u"IALidz"_s, QString::fromUtf8(name)}, {u"IegDat"_s, dateToDb(purchased)},
                          {u"Skaits"_s, 3}, {u"Likvidets"_s, 0}, {u"Periods"_s, 0}});
    };
    item("Pirmā diena", QDate(year, 1, 1));
    item("Pēdējā diena", QDate(year, 12, 31));
    item("Nākamais gads", QDate(year + 1, 1, 1));

    // The window's period is this year.
    TfmDrInvIAlidz window(*dm);
    // An empty main state still fills the window's defaults, which request() then reads back from
    // its controls.
    window.FormShow({});
    const InvIALidzRequest r = window.request();
    EXPECT_FALSE(r.includeZero);
    EXPECT_TRUE(r.printDate);
    const ReportDocument doc = buildInvIALidz(db(), r, ReportRun{context()});
    QStringList names;
    for (const QStringList &line : lines(doc, u"detail"_s))
        names << line.first();
    EXPECT_EQ(names, (QStringList{u"Pirmā diena"_s, u"Pēdējā diena"_s}));

    // 2024: "Cimdi bez skaita" only with the option, its zeros as "-";
    // "Ķivere" has no purchase date and never prints.
    for (const bool zero : {false, true}) {
        const ReportDocument list =
            buildInvIALidz(db(), {QDate(2024, 1, 1), QDate(2024, 12, 31), zero, true, context()}, ReportRun{context()});
        QStringList rows;
        QStringList zeroRow;
        for (const QStringList &line : lines(list, u"detail"_s)) {
            rows << line.first();
            if (line.first() == u"Cimdi bez skaita"_s)
                zeroRow = line;
        }
        // Items bought on one day come by name.
        const QStringList expected = zero ? QStringList{u"Ausu aizbāžņi"_s, u"Austiņas"_s, u"Cimdi bez skaita"_s,
                                                        u"Darba cimdi"_s}
                                          : QStringList{u"Ausu aizbāžņi"_s, u"Austiņas"_s, u"Darba cimdi"_s};
        EXPECT_EQ(rows, expected) << zero;
        if (zero) {
            // The zero-bought row keeps its name and purchase date; its four other columns print
            // as "-".
            EXPECT_EQ(zeroRow, (QStringList{u"Cimdi bez skaita"_s, u"01.06.2024"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}));
        }
    }
}

TEST_P(PpeReportsTest, ValidityControlListsTheIssuesValidAfterTheControlDate)
{
    // An issue valid until the control date itself ends on it, not after it;
    // an issue without a valid-until date has no end to control.
    struct Case
    {
        QDate control;
        QStringList employees;
    };
    // At 30.12.2024 every dated issue ends later. The order is group code (A1 before B1), then
    // issue date: Ozols 01.03, Kalns 01.06, Ozols 01.09, then Liepa. At 31.12.2024 Liepa's issue
    // ends on the control date and drops out. At 01.06.2025 Kalns's does the same. At 01.09.2025
    // nothing remains. The gloves, with no valid-until date, never appear.
    const QList<Case> cases{
        {QDate(2024, 12, 30), {u"Ozols Jānis"_s, u"Kalns Pēteris"_s, u"Ozols Jānis"_s, u"Liepa Anna"_s}},
        {QDate(2024, 12, 31), {u"Ozols Jānis"_s, u"Kalns Pēteris"_s, u"Ozols Jānis"_s}},
        {QDate(2025, 6, 1), {u"Ozols Jānis"_s}},
        {QDate(2025, 9, 1), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control.toString().toStdString());
        const ReportDocument doc = buildNovecIALidz(db(), {c.control, true, context()}, ReportRun{context()});
        QStringList employees;
        for (const QStringList &line : lines(doc, u"detail"_s))
            employees << line.first();
        EXPECT_EQ(employees, c.employees);
        EXPECT_TRUE(texts(doc, "title").contains(u"IA līdzekļi, kuriem lietošanas derīgums beigsies pēc "_s
                                                 + c.control.toString(u"dd.MM.yyyy"_s)));
    }
    // With the date option off, the title leaves out the context's date.
    const ReportDocument undated = buildNovecIALidz(db(), {QDate(2024, 12, 30), false, context()}, ReportRun{context()});
    EXPECT_FALSE(texts(undated, "title").contains(u"15.03.2024"_s));
}

// The three reports of a selection window as workbooks: a row per employee
// and group, the stock columns of the items bought, a row per issue; dates
// and counts typed.
TEST_P(PpeReportsTest, SelectionReportsWriteTheirRowsAsWorkbooks)
{
    using T = SheetCell::Type;
    const PersIALidzRequest personnel = unitRequest(production);
    auto book = writeAndReadWorkbook([&](SheetSink &sink) { return persIALidzSheet(db(), personnel, sink); }, context());
    ASSERT_TRUE(book.has_value());
    expectSheet(book->first(),
                {u"Personāla individuālo"_s,
                 {u"Struktūrvienība"_s, u"Darbinieks"_s, u"Grupas kods"_s, u"IA līdzekļu grupa"_s,
                  u"Izsniegtie IA līdzekļi"_s},
                 2,
                 {u"Ražošana"_s, u"Liepa Anna"_s, u"B1"_s, u"Elpošanas aizsardzība"_s, u"Respirators"_s},
                 {T::Text, T::Text, T::Text, T::Text, T::Text}},
                context(), buildPersIALidz(db(), personnel, ReportRun{context()})->title());
    // Both issues of an item go into one cell, one per line.
    EXPECT_EQ(book->first().at(6, 4).text, u"Austiņas\nAustiņas"_s) << "an item issued twice, twice";
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return persIALidzSheet(db(), unitRequest(office), sink); },
                                      context()))
        << "nobody linked: nothing, as the printout";

    const InvIALidzRequest inventory{QDate(2024, 1, 1), QDate(2024, 12, 31), true, true, context()};
    book = writeAndReadWorkbook([&](SheetSink &sink) { return invIALidzSheet(db(), inventory, sink); }, context());
    ASSERT_TRUE(book.has_value());
    expectSheet(book->first(),
                {u"Individuālie aizsardzības"_s,
                 {u"Grupas kods"_s, u"Grupa"_s, u"Nosaukums"_s, u"Iegādes dat."_s, u"Derīgums, mēn."_s, u"Derīgs līdz"_s,
                  u"Izmērs"_s, u"Saņemts"_s, u"Izsniegts"_s, u"Norakstīts"_s, u"Atlikums"_s, u"Apraksts"_s},
                 4,
                 {u"A1"_s, u"Dzirdes aizsardzība"_s, u"Ausu aizbāžņi"_s, u"01.01.2024"_s, {}, u"31.12.2025"_s, {},
                  u"100"_s, u"0"_s, u"0"_s, u"100"_s},
                 {T::Text, T::Text, T::Text, T::Date, T::Empty, T::Date, T::Empty, T::Number, T::Number, T::Number,
                  T::Number}},
                context(), buildInvIALidz(db(), inventory, ReportRun{context()}).title());
    // Columns 2 to 5 of the second data row: a 12-month validity with no valid-until date, the
    // reverse of the first row.
    EXPECT_EQ(book->first().texts(6).mid(2, 4), (QStringList{u"Austiņas"_s, u"10.02.2024"_s, u"12"_s, {}}))
        << "a validity in months";
    // Nothing bought in the period: the headings alone, as the printout's frame.
    const InvIALidzRequest none{QDate(2030, 1, 1), QDate(2030, 12, 31), true, true, context()};
    book = writeAndReadWorkbook([&](SheetSink &sink) { return invIALidzSheet(db(), none, sink); }, context());
    ASSERT_TRUE(book.has_value());
    // Rows 0 to 4 end with the headings at index 4, so five rows mean no data rows.
    EXPECT_EQ(book->first().rows.size(), 5);

    const NovecIALidzRequest validity{QDate(2024, 12, 30), true, context()};
    book = writeAndReadWorkbook([&](SheetSink &sink) { return novecIALidzSheet(db(), validity, sink); }, context());
    ASSERT_TRUE(book.has_value());
    expectSheet(book->first(),
                {u"Izsniegto individuālo"_s,
                 {u"Grupas kods"_s, u"Grupa"_s, u"IA līdzeklis"_s, u"Darbinieks"_s, u"Izsn.dat."_s, u"Izsniegts"_s,
                  u"Derīgs līdz"_s},
                 4,
                 {u"A1"_s, u"Dzirdes aizsardzība"_s, u"Austiņas"_s, u"Ozols Jānis"_s, u"01.03.2024"_s, u"1"_s,
                  u"01.03.2025"_s},
                 {T::Text, T::Text, T::Text, T::Text, T::Date, T::Number, T::Date}},
                context(),
                u"Izsniegto individuālo aizsardzības līdzekļu lietošanas derīguma kontrole: IA līdzekļi, kuriem "
                  "lietošanas derīgums beigsies pēc 30.12.2024"_s);

    // Latvian headings in an English interface too, as the printout.
    PrintContext english = context();
    english.english = true;
    const NovecIALidzRequest en{QDate(2024, 12, 30), true, english};
    book = writeAndReadWorkbook([&](SheetSink &sink) { return novecIALidzSheet(db(), en, sink); }, english);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->first().texts(4), (QStringList{u"Grupas kods"_s, u"Grupa"_s, u"IA līdzeklis"_s, u"Darbinieks"_s,
                                                   u"Izsn.dat."_s, u"Izsniegts"_s, u"Derīgs līdz"_s}));
}

TEST_P(PpeReportsTest, MismatchListsIssuesWhoseGroupNoWorkplaceOfTheEmployeeCarries)
{
    const auto mismatches = [&] {
        QStringList out;
        for (const AtbilstibaRow &row : readIALAtbilstiba(db()))
            out << row.employee + QStringLiteral(": ") + row.item + QStringLiteral(" / ") + row.group;
        return out;
    };
    // Kalns works nowhere; Ozols's workplace carries no C1.
    EXPECT_EQ(mismatches(), (QStringList{u"Kalns Pēteris: Austiņas / Dzirdes aizsardzība"_s,
                                         u"Ozols Jānis: Darba cimdi / Roku aizsardzība"_s}));
    // Unlinking B1 from Liepa's workplace leaves her respirator unmatched.
    db().transact([&] { db().exec(u"DELETE FROM VRisksIALidzGrupa WHERE VRisksIALidzGrupaID = ?"_s, {linkDust}); });
    EXPECT_EQ(mismatches(), (QStringList{u"Kalns Pēteris: Austiņas / Dzirdes aizsardzība"_s,
                                         u"Liepa Anna: Respirators / Elpošanas aizsardzība"_s,
                                         u"Ozols Jānis: Darba cimdi / Roku aizsardzība"_s}));
}

// The selection windows, on SQLite: their SQL is the readers', tested above.
class PpeSelectionTest : public PpeReportsTest
{
protected:
    void SetUp() override
    {
        PpeReportsTest::SetUp();
        // The base SetUp has already run; only engines other than SQLite are skipped here.
        if (!IsSkipped() && GetParam() != Engine::SQLite)
            GTEST_SKIP() << "the windows' reads are the readers', tested on both engines";
    }
    PpeMainState mainState(bool nodeSelected) const
    {
        // Both units in one order with their ids, production as the current unit, and whether a
        // tree node is selected.
        return {{u"Birojs"_s, u"Ražošana"_s}, {office, production}, production, nodeSelected, context()};
    }
    ScriptedUser scripted;
    CapturedOutput output;
};

TEST_P(PpeSelectionTest, PersonnelWindowAsksForAChoiceAndOffersTheReceiptForOneEmployee)
{
    TfmDrPersIAlidz window(*dm);
    window.FormShow(mainState(false));
    EXPECT_EQ(window.cbStrVien->currentText(), u"Ražošana"_s);
    // The three production employees in surname order. Bērziņš belongs to the office.
    EXPECT_EQ(window.cbPersonals->count(), 3);
    EXPECT_EQ(window.cbPersonals->itemText(0), u"Kalns Pēteris"_s);
    // With no tree node selected, the employee box is disabled even though it is filled.
    EXPECT_FALSE(window.cbPersonals->isEnabled()) << "no node is selected in the tree";
    EXPECT_TRUE(window.chDat->isChecked());
    EXPECT_FALSE(window.chParaksts->isEnabled());

    // The employee mode without an employee.
    window.rbPersonals->setChecked(true);
    EXPECT_TRUE(window.chParaksts->isEnabled());
    window.buSkatit->click();
    // scripted.last() is the most recent message box; the missing choice stops the run before any
    // delivery.
    EXPECT_EQ(scripted.last().text, u"Vērtību izvēle ir obligāta!"_s);
    EXPECT_TRUE(output.delivered.isEmpty());

    window.FormShow(mainState(true));
    ASSERT_TRUE(window.cbPersonals->isEnabled());
    // A second FormShow clears the employee but keeps the radio mode.
    EXPECT_EQ(window.cbPersonals->currentIndex(), -1) << "the choice is cleared at every showing";
    EXPECT_TRUE(window.rbPersonals->isChecked()) << "the mode is kept";
    window.cbPersonals->setCurrentText(u"Ozols Jānis"_s);
    window.chParaksts->setChecked(true);
    // Drukāt delivers to the printer without a preview; the receipt carries the chosen employee's
    // name.
    window.buDrukat->click();
    ASSERT_EQ(output.delivered.size(), 1);
    EXPECT_EQ(output.delivered.at(0).destination, ReportDestination::Printer);
    EXPECT_TRUE(output.delivered.at(0).doc.texts(u"receipt"_s).contains(u"Ozols Jānis"_s));

    // The unit mode forgets the employee and the receipt.
    window.rbStrVien->setChecked(true);
    // Switching to unit mode both unchecks and disables the signature option.
    EXPECT_FALSE(window.chParaksts->isChecked() || window.chParaksts->isEnabled());
    EXPECT_EQ(window.cbPersonals->currentIndex(), -1);
    window.cbStrVien->setCurrentText(u"Birojs"_s);
    window.buSkatit->click();
    EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
    EXPECT_EQ(scripted.last().text, u"Dati nav atrasti!"_s);
    // Still one delivery: the no-data error delivers nothing.
    EXPECT_EQ(output.delivered.size(), 1);
}

TEST_P(PpeSelectionTest, ValidityAndInventoryWindowsPreviewAndPrint)
{
    TfmDrNovecIAlidz validity(*dm);
    validity.FormShow(mainState(false));
    // The control date defaults to today.
    EXPECT_EQ(validity.dpDatums->date(), QDate::currentDate());
    validity.dpDatums->setDate(QDate(2024, 12, 30));
    // Print comes before preview, so deliveries 0 and 1 are the same report to two destinations,
    // with equal detail counts.
    validity.buDrukat->click();
    validity.buSkatit->click();
    TfmDrInvIAlidz inventory(*dm);
    inventory.FormShow(mainState(false));
    inventory.buSkatit->click();
    ASSERT_EQ(output.delivered.size(), 3);
    EXPECT_EQ(output.delivered.at(0).destination, ReportDestination::Printer) << "Drukāt prints without preview";
    EXPECT_EQ(output.delivered.at(1).destination, ReportDestination::Preview);
    EXPECT_EQ(output.delivered.at(0).doc.texts(u"detail"_s).size(), output.delivered.at(1).doc.texts(u"detail"_s).size());
    EXPECT_EQ(output.delivered.at(2).destination, ReportDestination::Preview);
    // No message box was shown for any of the three runs.
    EXPECT_TRUE(scripted.shown().isEmpty());
}

// The reports from the command line, their windows set with --set.
class PpeCommandTest : public ReportCommandTest<PpeSelectionTest>
{
protected:
    PpeCommandTest() { workbook = true; }
};

TEST_P(PpeCommandTest, EachReportIsWrittenWithItsWindowsControlsSet)
{
    struct Case
    {
        ReportCommandOptions options;
        int status;
        QStringList texts; // in the PDF
    };
    // Status 0 means the report was written. 2 means a --set value is not in its combo box. 1
    // means the report found no data, as the last two cases show.
    const QList<Case> cases{
        {{u"QRepDrPersIALidz"_s, {}, u"Ražošana"_s, u"Cehs/Metinātājs/Ozols Jānis"_s, {},
          {u"rbPersonals=1"_s, u"cbPersonals=Ozols Jānis"_s, u"chParaksts=1"_s}},
         0,
         {u"Saņēmu un apņemos lietot:"_s, u"Dzirdes aizsardzība"_s}},
        {{u"QRepInvIALidz"_s, {}, {}, {}, {}, {u"dpNo=01.01.2024"_s, u"dpLidz=31.12.2024"_s, u"chNulle=1"_s}},
         0,
         {u"Cimdi bez skaita"_s}},
        {{u"QRepDrNovecIALidz"_s, {}, {}, {}, {}, {u"dpDatums=30.12.2024"_s, u"chDat=0"_s}}, 0, {u"Liepa Anna"_s}},
        {{u"QRepIALAtblstiba"_s}, 0, {u"Darba cimdi"_s}},
        // An employee the box does not hold.
        {{u"QRepDrPersIALidz"_s, {}, u"Ražošana"_s, u"Cehs/Metinātājs/Ozols Jānis"_s, {},
          {u"rbPersonals=1"_s, u"cbPersonals=Nav Tāda"_s}},
         2,
         {}},
        // The unit without assessed employees: "Dati nav atrasti!".
        {{u"QRepDrPersIALidz"_s, {}, u"Birojs"_s}, 1, {}},
    };
    for (const Case &c : cases) {
        // The trace names the report and its --set values, so a failing case can be told apart.
        SCOPED_TRACE((c.options.report + QLatin1Char(' ') + c.options.sets.join(QLatin1Char(' '))).toStdString());
        expectRun(c.options, c.status, c.texts);
    }
}

} // namespace

RISKS_INSTANTIATE_ENGINE_TESTS(PpeReportsTest);
RISKS_INSTANTIATE_ENGINE_TESTS(PpeSelectionTest);
RISKS_INSTANTIATE_ENGINE_TESTS(PpeCommandTest);

} // namespace risks::test
