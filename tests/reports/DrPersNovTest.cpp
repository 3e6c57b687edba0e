// The risk-related parameters report on the small organisation of the
// workplace risk assessment with a few more rows: reference dumps of the ten
// layouts and their edge cases on the laid-out documents, on both engines;
// the selection window driven as a user would, and the command line.

#include "DrVietaFixture.h"
#include "ReferenceDump.h"
#include "support/ReportTestSupport.h"

#include "app/Application.h"
#include "data/Texts.h"
#include "app/ReportCommand.h"
#include "print/ReportPreview.h"
#include "reports/drpersnov/DrPersNov.h"
#include "reports/drpersnov/DrPersNovLayout.h"
#include "support/ScriptedUser.h"
#include "support/SheetReader.h"
#include "reports/drpersnov/DrPersNovSheet.h"
#include "print/sheet/XlsxWorkbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

using namespace report;

// Adds to the workplace fixture the rows the edge-case tests need, and has helpers that build a
// request and a laid-out document. Each test runs once per engine, and only the SQLite run may
// rewrite reference dumps.
class DrPersNovTest : public DrVietaTest
{
protected:
    void SetUp() override
    {
        DrVietaTest::SetUp();
        // If the base setup was skipped or failed, there is no usable database, so every insert
        // below would fail too.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A risk with neither cause nor criteria, a harmful factor carried by
        // two risks of one workplace, one in another unit, a tool in a group.
        add(u"VRisks"_s, {{u"VietaID"_s, k.kravejs}, {u"RisksID"_s, keyOf("Risks", u"Ķīmiskās vielas"_s)}});
        // The welder's fume risk row already exists in the fixture, so it is looked up by
        // workplace and risk, not added.
        const int metDust = vrisks(k.metinatajs, keyOf("Risks", u"Metināšanas dūmi"_s));
        // The harmful factor's stored name has a space on each side, and keyOf matches names
        // exactly, so the spaces are needed here.
        noiseHarm = keyOf("Kaitigums", u" Troksnis "_s);
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, metDust}, {u"KaitigumsID"_s, noiseHarm}});
        // The accountant's noise risk carries the same harmful factor in another unit. A unit
        // filter must therefore drop it.
        const int office = add(u"VRisks"_s, {{u"VietaID"_s, k.gramatvedis}, {u"RisksID"_s, keyOf("Risks", u"Troksnis"_s)}});
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, office}, {u"KaitigumsID"_s, noiseHarm}});
        // A grouped tool is added beside the fixture's tool without a group, so the tool layouts
        // show both cases.
        const int power = add(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, u"Elektroinstrumenti"_s}});
        const int drill = add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, power}, {u"Instruments"_s, u"Urbjmašīna"_s}});
        // The drill goes to the loader's staffing row, so it has an employee to list. The assert
        // stops setup if the loader has nobody.
        auto q = db().exec(u"SELECT VPersonalsID FROM VPersonals WHERE VietaID=?"_s, {k.kravejs});
        ASSERT_TRUE(q.next());
        add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, q.value(0).toInt()}, {u"InstrumentsID"_s, drill}});
    }

    // Builds "SELECT <t>ID FROM <t> WHERE <t>=?", so it fits only tables whose key is the table
    // name plus "ID" and whose name column has the table's own name. A missing name is reported
    // with the table name, and the test goes on.
    int keyOf(const char *table, const QString &name)
    {
        const QString t = QString::fromLatin1(table);
        auto q = db().exec(QStringLiteral("SELECT %1ID FROM %1 WHERE %1=?").arg(t), {name});
        EXPECT_TRUE(q.next()) << table;
        return q.value(0).toInt();
    }
    // Returns the key of the first VRisks row that pairs the workplace with the risk.
    int vrisks(int vieta, int risk)
    {
        auto q = db().exec(QStringLiteral("SELECT VRisksID FROM VRisks WHERE VietaID=? AND RisksID=?"), {vieta, risk});
        EXPECT_TRUE(q.next());
        return q.value(0).toInt();
    }

    // The english flag only changes the context, so each layout can be checked in both languages
    // from one request shape.
    DrPersNovRequest request(PersNovKind kind, bool shortForm, bool english = false) const
    {
        DrPersNovRequest r;
        r.kind = kind;
        r.shortForm = shortForm;
        r.context = context(english);
        return r;
    }
    // If the builder gives nothing, the failure is recorded and an empty document is returned, so
    // later expectations fail instead of dereferencing an empty optional.
    ReportDocument build(const DrPersNovRequest &r)
    {
        std::optional<ReportDocument> doc = buildDrPersNov(db(), r, ReportRun{r.context});
        EXPECT_TRUE(doc.has_value());
        return doc ? std::move(*doc) : ReportDocument();
    }
    // The document line by line, texts of a line joined by "|".
    static QStringList body(const ReportDocument &doc)
    {
        QStringList out;
        for (const QStringList &line : lines(doc))
            out << line.join(QLatin1Char('|'));
        return out;
    }

    // Set in SetUp, and used by the harmful-factor test as the chosen item.
    int noiseHarm = 0;
};

// Five kinds, each in a long and a short form, make the ten layouts.
const QList<PersNovKind> allKinds{PersNovKind::Risks, PersNovKind::Kait, PersNovKind::IAL, PersNovKind::Instr,
                                  PersNovKind::Instrum};

TEST_P(DrPersNovTest, EachLayoutMatchesItsReferenceDump)
{
    // Five kinds, two forms and two languages give twenty dumps. The unit-filtered dump makes
    // twenty-one.
    for (const PersNovKind kind : allKinds)
        for (const bool shortForm : {false, true})
            for (const bool english : {false, true}) {
                // The reference name is the layout's own name, with ".en" added for the English
                // run.
                const QString name = drPersNovLayoutName(kind, shortForm) + (english ? QStringLiteral(".en") : QString());
                expectReferenceDump(build(request(kind, shortForm, english)), name, GetParam() == Engine::SQLite);
            }
    // With a unit chosen its name stands under the title.
    DrPersNovRequest unit = request(PersNovKind::Risks, false);
    unit.unitChosen = true;
    unit.strVienID = k.production;
    unit.unitName = QStringLiteral("Ražošana");
    expectReferenceDump(build(unit), QStringLiteral("QRepDrPersNovRisks.unit"), GetParam() == Engine::SQLite);
}

// Each layout as a workbook: the item's columns, the place in the long form,
// and a row for every employee the layout prints (and for a workplace with
// nobody), on one sheet named by the layout.
TEST_P(DrPersNovTest, EachLayoutWritesItsItemsPlacesAndEmployeesAsASheet)
{
    using T = SheetCell::Type;
    // The place columns appear only in long forms. metal is the welder's place, which heads the
    // long layouts' first rows.
    const QStringList place{u"Struktūrvienība"_s, u"Darba vide"_s, u"Kolektīvie aizsardzības pasākumi"_s,
                            u"Darba vieta"_s};
    const QStringList metal{u"Ražošana"_s, u"Metāla cehs"_s, u"Vispārējā ventilācija un trokšņa ekrāni"_s,
                            u"Metinātājs"_s};
    const QStringList risk{u"Riska faktors"_s, u"Risks"_s, u"Izraisīšanas cēlonis"_s, u"Novērtēšanas kritēriji"_s};
    const QStringList noise{u"Fizikālie faktori"_s, u"Troksnis"_s, u"Kompresors un metināšanas iekārtas"_s,
                            u"Virs 80 dB(A)"_s};
    const QStringList kait{u"Kaitīgais faktors"_s, u"Pārb. periods"_s, u"Pielikums Nr."_s};
    const QStringList ial{u"Kods"_s, u"IA līdzekļu grupa"_s};
    const QStringList instr{u"Instr.nr."_s, u"Instrukcija"_s};
    const QStringList tool{u"Instrumentu grupa"_s, u"Instruments"_s};
    const QString count = u"Skaits"_s, employee = u"Darbinieks"_s;
    // headings is the full header row. first and types describe the first data row and may cover
    // fewer cells than headings, as in the Kait long case with seven of nine.
    struct Case
    {
        PersNovKind kind;
        bool shortForm;
        QStringList headings, first;
        QList<T> types;
    };
    const QList<Case> cases{
        {PersNovKind::Risks, false, risk + place + QStringList{count, employee}, noise + metal + QStringList{{}, u"Ozols Jānis"_s},
         {T::Text, T::Text, T::Text, T::Text, T::Text, T::Text, T::Text, T::Text, T::Empty, T::Text}},
        {PersNovKind::Risks, true, risk + QStringList{employee}, noise + QStringList{u"Bērziņa Anna"_s}, {T::Text}},
        {PersNovKind::Kait, false, kait + place + QStringList{count, employee},
         QStringList{u"Troksnis"_s, {}, u"1"_s} + metal, {T::Text, T::Empty, T::Number}},
        {PersNovKind::Kait, true, kait + QStringList{employee}, {u"Troksnis"_s, {}, u"1"_s, u"Bērziņa Anna"_s},
         {T::Text, T::Empty, T::Number, T::Text}},
        {PersNovKind::IAL, false, ial + place + QStringList{employee},
         QStringList{u"A1"_s, u"Dzirdes aizsardzība"_s} + metal + QStringList{u"Ozols Jānis"_s}, {T::Text}},
        {PersNovKind::IAL, true, ial + QStringList{employee}, {u"A1"_s, u"Dzirdes aizsardzība"_s, u"Bērziņa Anna"_s},
         {T::Text, T::Text, T::Text}},
        {PersNovKind::Instr, false, instr + place + QStringList{count, employee},
         QStringList{u"I-01"_s, u"Ugunsdrošība"_s} + metal + QStringList{{}, u"Ozols Jānis"_s}, {T::Text}},
        {PersNovKind::Instr, true, instr + QStringList{employee}, {{}, u"Darbs augstumā"_s, u"Jānis Ozols"_s},
         {T::Empty, T::Text, T::Text}},
        {PersNovKind::Instrum, false, tool + place + QStringList{count, employee},
         QStringList{{}, u"Metināšanas aparāts"_s} + metal + QStringList{{}, u"Ozols Jānis"_s}, {T::Empty, T::Text}},
        {PersNovKind::Instrum, true, tool + QStringList{employee},
         {u"Elektroinstrumenti"_s, u"Urbjmašīna"_s, u"Jānis Ozols"_s}, {T::Text, T::Text, T::Text}},
    };
    for (const Case &c : cases) {
        const DrPersNovRequest r = request(c.kind, c.shortForm);
        const QString name = drPersNovLayoutName(c.kind, c.shortForm);
        SCOPED_TRACE(name.toStdString());
        // Writes the workbook through the sheet sink and reads it back. An empty optional means
        // nothing was written.
        const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return drPersNovSheet(db(), r, sink); }, r.context);
        ASSERT_TRUE(book.has_value());
        ASSERT_EQ(book->size(), 1);
        const ReadSheet &sheet = book->first();
        // Every employee the layout prints is a row of the sheet, in its order.
        const QStringList printed = build(r).texts(QStringLiteral("employee"));
        QStringList employees;
        // The headings are on row 4, so data starts at row 5. The employee column is the last
        // heading. Rows with an empty employee cell belong to a workplace with nobody and are
        // skipped.
        for (int row = 5; row < sheet.rows.size(); ++row)
            if (const QString e = sheet.at(row, int(c.headings.size()) - 1).text; !e.isEmpty())
                employees << e;
        EXPECT_EQ(employees, printed);
        // A fresh tab set, so the expected tab name is the cut title with no number added.
        QSet<QString> tabs;
        // The tab is the caption the preview shows, cut at a word.
        expectSheet(sheet, {report::sheetName(drPersNovTitle(r), tabs), c.headings, int(sheet.rows.size()) - 5, c.first, c.types}, r.context,
                    drPersNovTitle(r));
    }

    // English headings, and a chosen item nobody has: no workbook.
    const DrPersNovRequest english = request(PersNovKind::Instr, true, true);
    // The short English instruction layout, checked on its header row, row 4.
    const auto en = writeAndReadWorkbook([&](SheetSink &sink) { return drPersNovSheet(db(), english, sink); },
                                         english.context);
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(en->first().texts(4), (QStringList{u"Instr. no."_s, u"Instruction"_s, u"Employee"_s}));
    // The empty unit has no rows for any risk, so the sheet writer yields no workbook.
    DrPersNovRequest none = request(PersNovKind::Risks, false);
    none.unitChosen = true;
    none.strVienID = k.emptyUnit;
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return drPersNovSheet(db(), none, sink); }, none.context));
}

TEST_P(DrPersNovTest, EveryAssignedRiskByFactorGroupNameWhenNothingIsChosen)
{
    // The items come by factor group name: Fizikālie, then the two Ķīmiskie, then Mehāniskie.
    const ReportDocument doc = build(request(PersNovKind::Risks, false));
    EXPECT_EQ(lines(doc, QStringLiteral("item")),
              (QList<QStringList>{{QStringLiteral("Troksnis"), QStringLiteral("Fizikālie faktori")},
                                  {QStringLiteral("Metināšanas dūmi"), QStringLiteral("Ķīmiskie faktori")},
                                  {QStringLiteral("Ķīmiskās vielas"), QStringLiteral("Ķīmiskie faktori")},
                                  {QStringLiteral("Kritiens"), QStringLiteral("Mehāniskie faktori")}}));
    // Within the noise risk the workplaces go by environment: the office's
    // environment was made last, so its unit heads a run of its own.
    const QStringList b = body(doc);
    // Index of the first body line equal to the text, or -1. A missing line makes the order checks
    // fail.
    const auto at = [&](const char *text) { return b.indexOf(QString::fromUtf8(text)); };
    EXPECT_LT(at("Troksnis|Fizikālie faktori"), at("Ražošana"));
    EXPECT_LT(at("Ražošana"), at("Metāla cehs"));
    // The welder's line carries the count label and is followed at once by its two employees.
    EXPECT_EQ(b.mid(at("Metinātājs|Skaits:"), 3),
              (QStringList{QStringLiteral("Metinātājs|Skaits:"), QStringLiteral("Ozols Jānis"),
                           QStringLiteral("Bērziņa Anna")}));
    // The noise risk gives Ražošana, then Administrācija for the office. The other three risks
    // give one Ražošana each, five headings in all.
    EXPECT_EQ(doc.texts(QStringLiteral("unit")),
              (QStringList{QStringLiteral("Ražošana"), QStringLiteral("Administrācija"), QStringLiteral("Ražošana"),
                           QStringLiteral("Ražošana"), QStringLiteral("Ražošana")}));

    // A risk assigned twice to one workplace lists the workplace and its workers once.
    const int fall = keyOf("Risks", QStringLiteral("Kritiens"));
    // Adds a second assignment of the fall risk to the loader, who already has it.
    add(QStringLiteral("VRisks"), {{QStringLiteral("VietaID"), k.kravejs}, {QStringLiteral("RisksID"), fall}});
    DrPersNovRequest twice = request(PersNovKind::Risks, false);
    twice.itemID = fall;
    const ReportDocument again = build(twice);
    EXPECT_EQ(again.texts(QStringLiteral("employee")), QStringList{QStringLiteral("Ozols Jānis")});
    EXPECT_EQ(again.texts(QStringLiteral("workplace")).count(QStringLiteral("Krāvējs")), 1);
}

TEST_P(DrPersNovTest, AHarmfulFactorAndAUnitGiveThatFactorsWorkplacesInThatUnitOnly)
{
    DrPersNovRequest r = request(PersNovKind::Kait, false);
    r.itemID = noiseHarm;
    // Without a unit, the office's noise harm puts the accountant among the workplaces.
    const QStringList everywhere = build(r).texts(QStringLiteral("workplace"));
    EXPECT_TRUE(everywhere.contains(QStringLiteral("Grāmatvedis")));
    r.unitChosen = true;
    r.strVienID = k.production;
    r.unitName = QStringLiteral("Ražošana");
    const ReportDocument doc = build(r);
    // In Ražošana only the welder carries the noise harm. "Skaits:" is counted because the count
    // label prints in the workplace band.
    EXPECT_EQ(doc.texts(QStringLiteral("workplace")), (QStringList{QStringLiteral("Metinātājs"),
                                                                   QStringLiteral("Skaits:")}));
    EXPECT_TRUE(doc.texts(QStringLiteral("unit")).isEmpty()) << "no unit headings";
    EXPECT_TRUE(doc.texts(QStringLiteral("title")).contains(QStringLiteral("Ražošana")));
    // With a unit chosen, the title band grows to 104, against 48 without one, because the unit's
    // name is in the title.
    EXPECT_NEAR(bandHeights(doc, QStringLiteral("title")).value(0), 104, 0.01);
    // Carried by two risks of the workplace, the factor lists its workers once.
    EXPECT_EQ(doc.texts(QStringLiteral("employee")), (QStringList{QStringLiteral("Ozols Jānis"),
                                                                  QStringLiteral("Bērziņa Anna")}));
    // Back to every risk with no unit, so the title band's height and the unit heading band's
    // height are measured alone.
    r.unitChosen = false;
    r.kind = PersNovKind::Risks;
    r.itemID = 0;
    EXPECT_NEAR(bandHeights(build(r), QStringLiteral("title")).value(0), 48, 0.01);
    EXPECT_NEAR(bandHeights(build(r), QStringLiteral("unit")).value(0), 17, 0.01);
}

TEST_P(DrPersNovTest, EmptyMeasuresCauseAndCriteriaPrintNothingInTheLongFormButLabelsInTheShort)
{
    DrPersNovRequest r = request(PersNovKind::Risks, false);
    r.itemID = keyOf("Risks", QStringLiteral("Ķīmiskās vielas"));
    // The first two lines are skipped, so the comparison starts at the item line.
    const QStringList longForm = body(build(r));
    // The long form drops the empty cause, criteria and measures lines completely. It keeps the
    // place headings, the workplace with its count, the employee and the trailing "1".
    EXPECT_EQ(longForm.mid(2), (QStringList{QStringLiteral("Ķīmiskās vielas|Ķīmiskie faktori"),
                                            QStringLiteral("Ražošana"), QStringLiteral("Noliktava"),
                                            QStringLiteral("Krāvējs|Skaits:"), QStringLiteral("Ozols Jānis"),
                                            QStringLiteral("1")}))
        << longForm.join(QLatin1Char('\n')).toStdString();
    r.shortForm = true;
    const QStringList shortForm = body(build(r));
    // The short form has no place lines, but it prints the cause and criteria labels even though
    // their values are empty.
    EXPECT_EQ(shortForm.mid(2), (QStringList{QStringLiteral("Ķīmiskās vielas|Ķīmiskie faktori"),
                                             QStringLiteral("Izrais.cēlonis:"), QStringLiteral("Novērt.kritēriji:"),
                                             QStringLiteral("Ozols Jānis"), QStringLiteral("1")}))
        << shortForm.join(QLatin1Char('\n')).toStdString();
    // The measures of the welding shop print under its heading.
    r.shortForm = false;
    r.itemID = keyOf("Risks", QStringLiteral("Troksnis"));
    EXPECT_EQ(build(r).texts(QStringLiteral("measures")),
              QStringList{QStringLiteral("Vispārējā ventilācija un trokšņa ekrāni")});
}

TEST_P(DrPersNovTest, InstructionsAndToolsListTheirWorkplaceOnceWithEachEmployee)
{
    DrPersNovRequest r = request(PersNovKind::Instr, false);
    r.itemID = keyOf("Instrukcija", QStringLiteral("Ugunsdrošība"));
    const ReportDocument doc = build(r);
    // Two employees at the welder share one workplace line.
    EXPECT_EQ(doc.texts(QStringLiteral("workplace")).count(QStringLiteral("Metinātājs")), 1);
    EXPECT_EQ(doc.texts(QStringLiteral("employee")), (QStringList{QStringLiteral("Ozols Jānis"),
                                                                  QStringLiteral("Bērziņa Anna")}));
    // The tool without a group shows in the long form (empty group line) only.
    struct Case
    {
        bool shortForm;
        QStringList tools;
    };
    // The long form lists the tool without a group under an empty group line. The short form
    // leaves it out, so in both forms the group band only shows Elektroinstrumenti.
    for (const Case &c : {Case{false, {QStringLiteral("Metināšanas aparāts"), QStringLiteral("Urbjmašīna")}},
                          Case{true, {QStringLiteral("Urbjmašīna")}}}) {
        const ReportDocument tools = build(request(PersNovKind::Instrum, c.shortForm));
        EXPECT_EQ(tools.texts(QStringLiteral("item")), c.tools) << c.shortForm;
        EXPECT_EQ(tools.texts(QStringLiteral("toolGroup")), QStringList{QStringLiteral("Elektroinstrumenti")});
    }
    // Short forms: first name first for instructions, surname first otherwise.
    EXPECT_EQ(build(request(PersNovKind::Instr, true)).texts(QStringLiteral("employee")).value(0),
              QStringLiteral("Jānis Ozols"));
    // The protective equipment short form puts the surname first and orders Bērziņa before Ozols.
    EXPECT_EQ(build(request(PersNovKind::IAL, true)).texts(QStringLiteral("employee")),
              (QStringList{QStringLiteral("Bērziņa Anna"), QStringLiteral("Ozols Jānis")}));
}

// The window, as a user drives it.
class DrPersNovWindowTest : public SelectionWindowTest<DrPersNovTest, TfmDrPersNov>
{
protected:
    // Three units are offered, with Ražošana (index 1) preselected. Ēdnīca is the empty unit, used
    // for the no-data message.
    void SetUp() override
    {
        SelectionWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state.unitNames = {QStringLiteral("Administrācija"), QStringLiteral("Ražošana"), QStringLiteral("Ēdnīca")};
        state.unitIDs = {k.office, k.production, k.emptyUnit};
        state.unitIndex = 1;
        state.context = context();
    }
    // Previews and returns the texts shown; empty when no preview came.
    QStringList preview()
    {
        QStringList shown;
        scripted.onModal(QStringLiteral("fmPreview"), [&](QDialog *dialog) {
            shown = static_cast<TfmPreview *>(dialog)->document().texts();
            return int(QDialog::Accepted);
        });
        window->buSkatit->click();
        scripted.expectAllUsed();
        return shown;
    }

    // The window's initial state, passed to FormShow by each test.
    SelectionMainState state;
    // Answers modal dialogs and records the message boxes shown.
    ScriptedUser scripted;
};

TEST_P(DrPersNovWindowTest, ShowingResetsTheChoicesAndOnlyTheChosenKindsListShows)
{
    // The choices are changed after the first show, so the second show has something to reset.
    window->FormShow(state);
    window->rbKait->setChecked(true);
    window->cbKait->setCurrentIndex(0);
    window->chStrVien->setChecked(true);
    window->FormShow(state);
    EXPECT_TRUE(window->rbRisks->isChecked());
    EXPECT_EQ(window->cbKait->currentIndex(), -1);
    EXPECT_FALSE(window->chStrVien->isChecked());
    // The hidden unit combo still holds the state's preselected unit.
    EXPECT_TRUE(window->cbStrVien->isHidden());
    EXPECT_EQ(window->cbStrVien->currentText(), QStringLiteral("Ražošana"));
    EXPECT_TRUE(window->chDat->isChecked());
    // The lists in the catalogue queries' order.
    EXPECT_EQ(window->cbKait->itemText(0), QStringLiteral(" Troksnis "));
    EXPECT_EQ(window->cbRisks->itemText(0), QStringLiteral("Troksnis"));
    EXPECT_EQ(window->cbRisks->itemText(3), QStringLiteral("Kritiens"));

    // Choosing protective equipment hides the other kinds' lists and the risk clear button, and
    // shows only that kind's list and button.
    window->rbIAL->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{window->cbRisks, window->buRisks, window->cbKait, window->cbInstr})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(window->cbIAL->isHidden());
    EXPECT_FALSE(window->buIAL->isHidden());
}

TEST_P(DrPersNovWindowTest, TheShortFormUnticksAndDisablesTheUnitChoiceAndBack)
{
    window->FormShow(state);
    window->chStrVien->setChecked(true);
    EXPECT_FALSE(window->cbStrVien->isHidden());
    // Ticking the short form unticks the unit choice and disables it, which also hides the unit
    // combo.
    window->chPers->setChecked(true);
    EXPECT_FALSE(window->chStrVien->isChecked());
    EXPECT_FALSE(window->chStrVien->isEnabled());
    EXPECT_TRUE(window->cbStrVien->isHidden());
    // Leaving the short form enables the unit box again but does not restore its tick.
    window->chPers->setChecked(false);
    EXPECT_TRUE(window->chStrVien->isEnabled());
    EXPECT_FALSE(window->chStrVien->isChecked());
}

TEST_P(DrPersNovWindowTest, ClearingTheChoiceReportsEveryItemAgainAndRefusalsLeaveTheWindow)
{
    window->FormShow(state);
    window->rbInstr->setChecked(true);
    window->cbInstr->setCurrentIndex(window->cbInstr->findText(QStringLiteral("Darbs augstumā")));
    QStringList shown = preview();
    EXPECT_TRUE(shown.contains(QStringLiteral("Darbs augstumā")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Ugunsdrošība")));
    // The clear button sets the instruction list back to no choice, so the next preview reports
    // every instruction.
    window->buInstr->click();
    EXPECT_EQ(window->cbInstr->currentIndex(), -1);
    shown = preview();
    EXPECT_TRUE(shown.contains(QStringLiteral("Darbs augstumā")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Ugunsdrošība")));
    // No message box has appeared yet, so both previews went through without a refusal.
    EXPECT_TRUE(scripted.shown().isEmpty());

    // A unit ticked but none chosen; a unit without data.
    window->chStrVien->setChecked(true);
    // A ticked unit with nothing selected is refused with a message, and the window keeps the
    // tick.
    window->cbStrVien->setCurrentIndex(-1);
    window->buSkatit->click();
    EXPECT_EQ(scripted.last().text, QStringLiteral("Struktūrvienības izvēle ir obligāta!"));
    EXPECT_TRUE(window->chStrVien->isChecked());
    // Index 2 is Ēdnīca, the unit without data, which gives the error box instead of a preview.
    window->cbStrVien->setCurrentIndex(2);
    window->buSkatit->click();
    EXPECT_EQ(scripted.last().title, QStringLiteral("Kļūda"));
    EXPECT_EQ(scripted.last().text, QStringLiteral("Dati nav atrasti!"));
}

TEST_P(DrPersNovWindowTest, TheCommandLineWritesTheChosenLayout)
{
    // The test database's folder is used as the program folder, under the organisation's name.
    useAsProgramFolder(*database, QStringLiteral("SIA Pārbaude"));
    const QString pdf = database->folder() + QStringLiteral("/out.pdf");
    // The fields are the layout name, the PDF path, the unit name, two empty fields, then widget
    // settings that pick the vibration factor and tick the unit box.
    ReportCommandOptions options{QStringLiteral("QRepDrPersNovKait"), pdf, QStringLiteral("Ražošana"), {}, {},
                                 {QStringLiteral("cbKait=Vibrācija"), QStringLiteral("chStrVien=1")}};
    options.xlsx = database->folder() + QStringLiteral("/out.xlsx");
    const int rc = runReportCommand(options);
    // DM is pointed back at the fixture's data module after each command run, so the following
    // steps use the test database.
    DM = dm.get();
    ASSERT_EQ(rc, 0);
    // The workbook of the same choice beside the PDF.
    const auto book = readWorkbook(options.xlsx);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->first().name, QStringLiteral("Darba vietu un darbinieku")) << "the caption cut at a word";
    // The harmful-factor columns are 0 to 2, so column 3 is the unit. Every data row must be the
    // chosen factor in Ražošana.
    for (int row = 5; row < book->first().rows.size(); ++row) {
        EXPECT_EQ(book->first().at(row, 0).text, QStringLiteral("Vibrācija"));
        EXPECT_EQ(book->first().at(row, 3).text, QStringLiteral("Ražošana"));
    }
    // PDF text is checked only when pdfText can extract it.
    if (const std::optional<QString> text = pdfText(pdf)) {
        EXPECT_TRUE(text->contains(QStringLiteral("Vibrācija")));
        EXPECT_TRUE(text->contains(QStringLiteral("Metinātājs")));
        EXPECT_FALSE(text->contains(QStringLiteral("Grāmatvedis")));
    }
    QFile::remove(pdf);
    // A factor name that no list item has makes the command return 2.
    EXPECT_EQ(runReportCommand({QStringLiteral("QRepDrPersNovKait"), pdf, {}, {}, {}, {QStringLiteral("cbKait=Nav tāda")}}),
              2);
    DM = dm.get();
}

// Each fixture runs once per database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(DrPersNovTest);
RISKS_INSTANTIATE_ENGINE_TESTS(DrPersNovWindowTest);

} // namespace
} // namespace risks::test
