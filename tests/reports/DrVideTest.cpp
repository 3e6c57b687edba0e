// The work-environment assessment, the collective measures and the
// workplace list on the small organisation of the workplace risk assessment
// with an assessed environment, more measures and workers and a tall
// picture: reference dumps and edge cases on the laid-out documents on both
// engines, and the selection windows driven as a user would.

#include "DrVietaFixture.h"
#include "ReferenceDump.h"
#include "ReportTestSupport.h"

#include "app/Application.h"
#include "app/Main.h"
#include "data/Jpeg.h"
#include "reports/ReportPreview.h"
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

namespace risks::test {

namespace {

using namespace report;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class DrVideTest : public DrVietaTest
{
protected:
    void SetUp() override
    {
        DrVietaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The welding shop assessed with three rows, the office with one,
        // the store never.
        db().exec(s("UPDATE Vide SET Cehs=?, Iekarta=?, DarbSkaits=?, NovertVeic=?, NovertPap=?, NovertMax=?, "
                    "Novertejums=? WHERE VideID=?"),
                  {s("Cehs Nr.1"), s("Metināšanas iekārtas"), 12, s("Liepa"), s("Ozols"), 12.34, s("Nozīmīgs risks"),
                   k.cehs});
        db().exec(s("UPDATE Vide SET NovertMax=?, Novertejums=? WHERE VideID=?"),
                  {0.0, s("Neievērojams risks"), k.birojs});
        const int noise = key("SELECT RisksID FROM Risks WHERE Risks=?", {s("Troksnis")});
        const auto row = [&](int vide, const char *equipment, double a, double b, double c, double d, double level,
                             const char *measures) {
            add(s("VideRisks"), {{s("VideID"), vide}, {s("Iekarta"), s(equipment)}, {s("RisksID"), noise},
                                 {s("NovertA"), a}, {s("NovertB"), b}, {s("NovertC"), c}, {s("NovertD"), d},
                                 {s("Limenis"), level}, {s("Pasakumi"), s(measures)}});
        };
        row(k.cehs, "Kompresors", 1, 0.5, 3, 2, 3, "Ekrāns");
        row(k.cehs, "Metināšana", 3, 2.5, 0.25, 1, 1.875, "");
        row(k.cehs, "Slīpēšana", 0.2, 1, 1, 1, 12.34, "Austiņas");
        row(k.birojs, "Printeris", 0.1, 1, 1, 1, 0.1, "");
        for (const char *name : {"Ozols", "Bērziņa"})
            add(s("VidePersonals"), {{s("VideID"), k.cehs},
                                     {s("PersonalsID"), key("SELECT PersonalsID FROM Personals WHERE Uzvards=?", {s(name)})}});

        // A third worker at the welder's place; an empty measure and one of
        // the turner's own.
        const int apinis = add(s("Personals"), {{s("StrVienID"), k.production}, {s("Uzvards"), s("Apinis")},
                                                {s("Vards"), s("Pēteris")}});
        add(s("VPersonals"), {{s("VietaID"), k.metinatajs}, {s("PersonalsID"), apinis}});
        const int empty = add(s("RisksPasak"), {{s("RisksID"), noise}, {s("Pasak"), s("  ")}});
        const int guard = add(s("RisksPasak"), {{s("RisksID"), noise}, {s("Pasak"), s("Aizsargs")}});
        const int metNoise = key("SELECT VRisksID FROM VRisks WHERE VietaID=? AND RisksID=?", {k.metinatajs, noise});
        const int turnNoise = key("SELECT VRisksID FROM VRisks WHERE VietaID=? AND RisksID=?", {k.virpotajs, noise});
        add(s("VRisksPasak"), {{s("VRisksID"), metNoise}, {s("RisksPasakID"), empty}});
        add(s("VRisksPasak"), {{s("VRisksID"), turnNoise}, {s("RisksPasakID"), guard}});

        JpegImage tall;
        tall.width = 60;
        tall.height = 400;
        tall.rgb.fill(char(120), 60 * 400 * 3);
        db().exec(s("UPDATE Vieta SET Bilde=? WHERE VietaID=?"), {encodeJpeg(tall, 80), k.kravejs});
    }
    int key(const char *sql, const QVariantList &values)
    {
        auto q = db().exec(s(sql), values);
        EXPECT_TRUE(q.next()) << sql;
        return q.value(0).toInt();
    }
    static QStringList body(const ReportDocument &doc)
    {
        QStringList out;
        for (const QStringList &line : lines(doc))
            out << line.join(QLatin1Char('|'));
        return out;
    }
    ReportDocument environments(const Scope &scope = {})
    {
        std::optional<ReportDocument> doc =
            buildDrVideNovRisks(db(), {scope, true, context()}, ReportRun{context()});
        EXPECT_TRUE(doc.has_value());
        return doc ? std::move(*doc) : ReportDocument();
    }
    DrPasakumsRequest measures(bool second, bool english = false) const
    {
        DrPasakumsRequest r;
        r.second = second;
        r.workers = true;
        r.signatures[0] = {true, s(" Projekta vadītājs: "), s(" Liepa ")};
        r.signatures[1] = {true, s("Arodveselības ārsts:"), s("Kalns")};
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
    DrVietuSarakstsRequest list(bool english = false) const
    {
        return {{}, true, true, true, context(english)};
    }
};

TEST_P(DrVideTest, EachLayoutMatchesItsReferenceDump)
{
    const bool update = GetParam() == Engine::SQLite;
    expectReferenceDump(environments(), s("QRepDrVideNovRisks"), update);
    for (const bool english : {false, true}) {
        const QString suffix = english ? s(".en") : QString();
        expectReferenceDump(build(measures(false, english)), s("QRepDrPasakums1") + suffix, update);
        expectReferenceDump(build(measures(true, english)), s("QRepDrPasakums2") + suffix, update);
        expectReferenceDump(build(list(english)), s("QRepDrVietuSaraksts") + suffix, update);
    }
}

TEST_P(DrVideTest, NumbersPrintInTheirFormatsWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Latvian, QLocale::Latvia)); // a decimal comma
    struct Case
    {
        QVariant value;
        QString maximum, scale, level;
    };
    const QList<Case> cases{{12.34, s("  12.3"), s("12.3"), s("12.3")}, {0.0, s("   0.0"), s("0"), s("0.0")},
                            {0.25, s("   0.3"), s("0.3"), s("0.3")},    {2, s("   2.0"), s("2"), s("2.0")},
                            {1234.56, s("1234.6"), s("1234.6"), s("1234.6")}, {QVariant(), {}, {}, {}}};
    for (const Case &c : cases) {
        EXPECT_EQ(maximumText(c.value), c.maximum) << c.value.toString().toStdString();
        EXPECT_EQ(scaleText(c.value), c.scale) << c.value.toString().toStdString();
        EXPECT_EQ(levelText(c.value), c.level) << c.value.toString().toStdString();
    }
    QLocale::setDefault(before);
}

TEST_P(DrVideTest, AnAssessedEnvironmentPrintsItsRowsAndOneFooterAndAnUnassessedOneIsMissing)
{
    const ReportDocument doc = environments();
    ASSERT_EQ(doc.pageCount(), 2) << "one page for each assessed environment";
    EXPECT_EQ(doc.texts(QStringLiteral("environment")).count(s("Metāla cehs")), 1);
    EXPECT_FALSE(doc.texts().contains(s("Noliktava")));
    EXPECT_EQ(lines(doc, QStringLiteral("row"), 0),
              (QList<QStringList>{{s("Kompresors"), s("Troksnis"), s("1"), s("0.5"), s("3"), s("2"), s("3.0"), s("Ekrāns")},
                                  {s("Metināšana"), s("Troksnis"), s("3"), s("2.5"), s("0.3"), s("1"), s("1.9")},
                                  {s("Slīpēšana"), s("Troksnis"), s("0.2"), s("1"), s("1"), s("1"), s("12.3"), s("Austiņas")}}));
    EXPECT_EQ(bandHeights(doc, QStringLiteral("result")).size(), 2);
    const QStringList result = doc.texts(QStringLiteral("result"));
    EXPECT_TRUE(result.contains(s("  12.3")));
    EXPECT_TRUE(result.contains(s("   0.0")));
    EXPECT_TRUE(result.contains(s("Ozols Jānis")));
    // The assessment window's own environment alone.
    const ReportDocument one = environments({ScopeKind::Environment, 0, k.birojs});
    EXPECT_EQ(one.pageCount(), 1);
    EXPECT_EQ(one.texts(QStringLiteral("environment")).value(0), s("Birojs"));
    EXPECT_FALSE(buildDrVideNovRisks(db(), {{ScopeKind::Environment, k.production, k.noliktava}, true, context()},
                                     ReportRun{context()})
                     .has_value());
}

TEST_P(DrVideTest, MeasuresAreNumberedPerWorkplaceWithoutEmptyOnes)
{
    const ReportDocument doc = build(measures(true));
    const QStringList b = body(doc);
    const int welder = b.indexOf(s("Darba vieta:|Metinātājs"));
    ASSERT_GE(welder, 0) << b.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.mid(welder + 1, 6), (QStringList{s("1.| Skaņas izolācija "), s("2.|Austiņu lietošana"),
                                                 s("Apinis Pēteris"), s("Bērziņa Anna"), s("Ozols Jānis"),
                                                 s("Darba vieta:|Virpotājs")}));
    EXPECT_EQ(b.mid(welder + 7, 1), QStringList{s("1.|Aizsargs")}) << "the count starts again";
    EXPECT_TRUE(doc.texts(QStringLiteral("measures")).isEmpty()) << "no collective-measures line";
    // The first printout lists the label under every environment, even an empty one.
    const ReportDocument first = build(measures(false));
    EXPECT_EQ(first.texts(QStringLiteral("measures")),
              (QStringList{s("Pasākumi:"), s("Pasākumi:"), s("Vispārējā ventilācija un trokšņa ekrāni"), s("Pasākumi:")}));
    EXPECT_TRUE(first.texts(QStringLiteral("measure")).isEmpty());
}

TEST_P(DrVideTest, SignatureLinesFollowTheirBoxes)
{
    struct Case
    {
        bool first, second;
        QList<QStringList> lines;
    };
    const QList<Case> cases{{false, false, {}},
                            {false, true, {{s("Arodveselības ārsts:"), s("Kalns")}}},
                            {true, true, {{s("Projekta vadītājs:"), s("Liepa")}, {s("Arodveselības ārsts:"), s("Kalns")}}}};
    for (const Case &c : cases) {
        DrPasakumsRequest r = measures(false);
        r.signatures[0].print = c.first;
        r.signatures[1].print = c.second;
        const ReportDocument doc = build(r);
        EXPECT_EQ(lines(doc, QStringLiteral("signatures")), c.lines) << c.first << c.second;
        if (c.second && !c.first) {
            const std::optional<Placed> position = find(doc, s("Arodveselības ārsts:"));
            const std::optional<Placed> surname = find(doc, s("Kalns"));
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
    EXPECT_EQ(doc.texts(QStringLiteral("unit")), (QStringList{s("Administrācija"), s("Ražošana")}))
        << "units with a workplace, by name";
    // Pictures of 300, 100 and 400 pixels; none for the office.
    EXPECT_EQ(bandHeights(doc, QStringLiteral("picture")), (QList<qreal>{307, 257, 407}));
    const QStringList b = body(doc);
    const int welder = b.indexOf(s("Darba vieta:|Metinātājs"));
    EXPECT_EQ(b.mid(welder + 1, 3), (QStringList{s("Apinis Pēteris"), s("Bērziņa Anna"), s("Ozols Jānis")}));
    // The turner has no worker: one empty line.
    const QList<qreal> workers = bandHeights(doc, QStringLiteral("worker"));
    EXPECT_EQ(workers.size(), 6);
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
    const DrVideRequest r{{}, true, context()};
    const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return drVideNovRisksSheet(db(), r, sink); },
                                           r.context);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->size(), 2);
    const QString title = s("Darba vides riska faktoru novērtējums");
    expectSheet(book->at(0),
                {s("Darba vides"),
                 {s("Darba vide"), s("Cehs"), s("Darbojošās iekārtas/darba veids"), s("Kopējais darbinieku skaits"),
                  s("Personāls"), s("Novērtējums (maks.vērtība)"), s("Novērtējums"), s("Novērtējumu veic"),
                  s("Novērtējumā piedalījās")},
                 2,
                 {s("Metāla cehs"), s("Cehs Nr.1"), s("Metināšanas iekārtas"), s("12"), s("Ozols Jānis\nBērziņa Anna"),
                  s("12.3"), s("Nozīmīgs risks"), s("Liepa"), s("Ozols")},
                 {T::Text, T::Text, T::Text, T::Number, T::Text, T::Number, T::Text, T::Text, T::Text}},
                r.context, title);
    EXPECT_EQ(book->at(0).texts(6).mid(5, 2), (QStringList{s("0"), s("Neievērojams risks")})) << "the office's 0.0";
    expectSheet(book->at(1),
                {s("Novērtējums"),
                 {s("Darba vide"), s("Darba fāze/Iekārta"), s("Riska faktors"), s("A"), s("B"), s("C"), s("D"),
                  s("Līmenis"), s("Pasākumi")},
                 4,
                 {s("Metāla cehs"), s("Kompresors"), s("Troksnis"), s("1"), s("0.5"), s("3"), s("2"), s("3"), s("Ekrāns")},
                 {T::Text, T::Text, T::Text, T::Number, T::Number, T::Number, T::Number, T::Number, T::Text}},
                r.context, title);
    // Rounded as printed: 0.25 shows as 0.3, the level 1.875 as 1.9.
    EXPECT_EQ(book->at(1).texts(6).mid(3, 5), (QStringList{s("3"), s("2.5"), s("0.3"), s("1"), s("1.9")}));

    // An environment never assessed: no workbook.
    const DrVideRequest store{{ScopeKind::Environment, 0, k.noliktava}, true, context()};
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return drVideNovRisksSheet(db(), store, sink); },
                                      store.context));
}

// The collective measures (both printouts) and the workplace list: a row per
// workplace with the parts the layout prints under it.
TEST_P(DrVideTest, TheWorkplaceListsWriteARowPerWorkplace)
{
    const QStringList place{s("Struktūrvienība"), s("Darba vide"), s("Darba vieta")};
    const QString workers = s("Darbinieki"), welders = s("Apinis Pēteris\nBērziņa Anna\nOzols Jānis");
    struct Case
    {
        QString title;
        SheetBuild sheet;
        QStringList headings, welder; // the welder's row, the third
    };
    const DrPasakumsRequest first = measures(false), second = measures(true);
    const DrVietuSarakstsRequest list = this->list();
    const QList<Case> cases{
        {drPasakumsForm(first).title, [&](SheetSink &sink) { return drPasakumsSheet(db(), first, sink); },
         {s("Struktūrvienība"), s("Darba vide"), s("Kolektīvie aizsardzības pasākumi"), s("Darba vieta"), workers},
         {s("Ražošana"), s("Metāla cehs"), s("Vispārējā ventilācija un trokšņa ekrāni"), s("Metinātājs"), welders}},
        {drPasakumsForm(second).title, [&](SheetSink &sink) { return drPasakumsSheet(db(), second, sink); },
         place + QStringList{s("Riska samazināšanas pasākumi"), workers},
         {s("Ražošana"), s("Metāla cehs"), s("Metinātājs"), s("1. Skaņas izolācija\n2. Austiņu lietošana"), welders}},
        {drVietuSarakstsForm(list).title, [&](SheetSink &sink) { return drVietuSarakstsSheet(db(), list, sink); },
         place + QStringList{workers}, {s("Ražošana"), s("Metāla cehs"), s("Metinātājs"), welders}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const auto book = writeAndReadWorkbook(c.sheet, context());
        ASSERT_TRUE(book.has_value());
        ASSERT_EQ(book->size(), 1);
        const ReadSheet &sheet = book->first();
        // The office's accountant first (units by name), with nobody there.
        expectSheet(sheet,
                    {s("Darba vietas"), c.headings, 4, {s("Administrācija"), s("Birojs")}, {SheetCell::Type::Text}},
                    context(), c.title);
        EXPECT_TRUE(sheet.texts(5).contains(s("Grāmatvedis")));
        EXPECT_EQ(sheet.texts(6), c.welder);
    }
    // English headings; an empty unit: no workbook.
    DrVietuSarakstsRequest english = this->list(true);
    const auto en = writeAndReadWorkbook([&](SheetSink &sink) { return drVietuSarakstsSheet(db(), english, sink); },
                                         english.context);
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(en->first().texts(4), (QStringList{s("Department"), s("Working area"), s("Working place"), s("Employees")}));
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
        if (GetParam() != Engine::SQLite)
            GTEST_SKIP() << "the windows' SQL is the readers', tested on both engines";
        state.unitNames = {s("Administrācija"), s("Ražošana"), s("Ēdnīca")};
        state.unitIDs = {k.office, k.production, k.emptyUnit};
        state.unitIndex = 1;
        state.nodeLevel = 1;
        state.environmentNodeText = s("Noliktava");
        state.context = context();
    }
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
    EXPECT_EQ(window.cbStrVienPasak->currentText(), s("Ražošana"));
    EXPECT_EQ(window.cbVidePasak->currentText(), s("Noliktava"));
    EXPECT_FALSE(window.cbVidePasak->isHidden());
    window.cbStrVienPasak->setCurrentIndex(0);
    EXPECT_EQ(window.cbVidePasak->currentIndex(), -1);
    EXPECT_EQ(window.cbVidePasak->itemText(0), s("Birojs"));
    window.cbStrVienPasak->setCurrentIndex(1);
    EXPECT_EQ(window.cbVidePasak->currentText(), s("Noliktava"));
    const QStringList shown = preview(window.buSkatit);
    EXPECT_TRUE(shown.contains(s("Krāvējs")));
    EXPECT_FALSE(shown.contains(s("Metinātājs")));

    // Without a node the unit's option; without a unit every environment.
    SelectionMainState noNode = state;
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
    const QList<Case> cases{
        {false, "rbStrVien", -1, s("Kļūda"), s("Struktūrvienības izvēle ir obligāta!")},
        {true, "rbStrVien", -1, s("Error"), s("Department must be selected!")},
        {false, "rbVide", 0, s("Kļūda"), s("Darba vides izvēle ir obligāta!")},
        {true, "rbVide", -1, s("Error"), s("Working area must be selected!")},
        {false, "rbStrVien", 2, s("Kļūda"), s("Dati nav atrasti!")},
    };
    TfmDrVideNovRisks window(*dm);
    for (const Case &c : cases) {
        SelectionMainState st = state;
        st.context.english = c.english;
        window.FormShow(st);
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
    EXPECT_EQ(window.edAmats1->text(), s("Projekta vadītājs:"));
    EXPECT_TRUE(window.edAmats2->isHidden());
    window.chParaksts2->setChecked(true);
    EXPECT_FALSE(window.edAmats2->isHidden());
    EXPECT_FALSE(window.lbSimb22->isHidden());
    window.edUzvards2->setText(s("Kalns"));
    window.rbIzdruka2->setChecked(true);
    window.chPers->setChecked(true);
    window.FormShow(state);
    EXPECT_TRUE(window.rbIzdruka1->isChecked());
    EXPECT_FALSE(window.chPers->isChecked());
    EXPECT_FALSE(window.chParaksts2->isChecked());
    EXPECT_TRUE(window.edAmats2->isHidden());
    EXPECT_EQ(window.edUzvards2->text(), s("Kalns"));
    EXPECT_EQ(window.edUzvards2->maxLength(), 50);
}

TEST_P(DrVideWindowTest, TheWorkplaceListChoosesNoUnitAndRefusesAtOnce)
{
    TfmDrVietuSaraksts window(*dm);
    window.FormShow(state);
    EXPECT_TRUE(window.rbVide->isChecked());
    EXPECT_EQ(window.cbStrVienPasak->currentIndex(), -1);
    EXPECT_FALSE(window.chPers->isChecked());
    EXPECT_TRUE(window.chDat->isChecked());
    window.buSkatit->click();
    EXPECT_EQ(scripted.last().text, s("Darba vides izvēle ir obligāta!"));
    window.rbAll->setChecked(true);
    const QStringList shown = preview(window.buSkatit);
    EXPECT_TRUE(shown.contains(s("Grāmatvedis")));
    EXPECT_TRUE(shown.contains(s("Krāvējs")));
}

TEST_P(DrVideWindowTest, EachMenuCommandAndItsPopupTwinShowsItsSelectionWindow)
{
    setHomeFolder(database->folder());
    TfmMain main(false);
    main.structureCheck = [](const QString &) { return true; };
    main.FormShow();
    ASSERT_TRUE(main.selectUnit(k.production));
    const QList<std::pair<const char *, const char *>> commands{
        {"miDrRisksKait", "fmDrPersNov"},        {"poDrRisksKait", "fmDrPersNov"},
        {"miDrVideRisks", "fmDrVideNovRisks"},   {"poDrVideRisks", "fmDrVideNovRisks"},
        {"miDrPasakumi", "fmDrPasakums"},        {"poDrPasakumi", "fmDrPasakums"},
        {"miVietuSaraksts", "fmDrVietuSaraksts"}, {"po3VietuSaraksts", "fmDrVietuSaraksts"}};
    QStringList expected;
    for (const auto &[action, window] : commands) {
        ASSERT_TRUE(main.action(s(action))->isEnabled()) << action;
        main.action(s(action))->trigger();
        expected << s(window);
    }
    EXPECT_EQ(scripted.modalsRun(), expected);
    // The unit chosen in the main window is the environment report's unit.
    auto *environments = main.findChild<TfmDrVideNovRisks *>(s("fmDrVideNovRisks"));
    ASSERT_TRUE(environments);
    EXPECT_TRUE((main.selectedNode() ? environments->rbVide : environments->rbStrVien)->isChecked());
    EXPECT_EQ(environments->cbStrVienNovert->currentText(), s("Ražošana"));
}

RISKS_INSTANTIATE_ENGINE_TESTS(DrVideTest);
RISKS_INSTANTIATE_ENGINE_TESTS(DrVideWindowTest);

} // namespace
} // namespace risks::test
