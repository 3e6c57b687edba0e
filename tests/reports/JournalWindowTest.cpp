// The selection window of the instruction journal driven as a user would,
// and both reports on employees made from the command line.

#include "PersonnelFixture.h"
#include "support/ReportTestSupport.h"

#include "app/Application.h"
#include "app/Main.h"
#include "data/Texts.h"
#include "app/ReportCommand.h"
#include "reports/journal/DrVietaZurnals.h"
#include "reports/scope/ParticipantList.h"
#include "support/ScriptedUser.h"
#include "support/SheetReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTreeWidget>

namespace risks::test {

namespace {

using namespace report;

class JournalWindowTest : public EmployeeWindowTest<TfmDrVietaZurnals>
{
protected:
    SelectionMainState state(bool unitChosen, bool english = false) const
    {
        SelectionMainState s;
        s.unitNames = {QStringLiteral("Administrācija"), QStringLiteral("Ražošana")};
        s.unitIDs = {k.office, k.production};
        s.unitIndex = unitChosen ? 0 : -1;
        s.context = context(english);
        return s;
    }
    static QStringList people(const ReportDocument &doc)
    {
        QStringList out;
        for (const QStringList &line : lines(doc, QStringLiteral("row")))
            if (line.first().endsWith(QLatin1Char('.')))
                out << line.value(2);
        return out;
    }

};

// Showing the window must reset the choices made in it while keeping typed signer texts; the first
// show, with a unit chosen, sets up a changed state for the second show, without a unit, to reset.
TEST_P(JournalWindowTest, ShowingResetsTheChoicesButKeepsTheInstructorsTexts)
{
    window->FormShow(state(true));
    EXPECT_TRUE(window->rbStrVien->isChecked());
    // Signer position fields come filled with defaults, and the first is limited to 50 characters.
    EXPECT_EQ(window->edAmats1->text(), QStringLiteral("Projekta vadītājs:"));
    EXPECT_EQ(window->edAmats2->text(), QStringLiteral("Arodveselības ārsts:"));
    EXPECT_EQ(window->edAmats1->maxLength(), 50);
    // Ticking a signer reveals its surname field, and ticking the third signer shows and enables
    // the employee list.
    window->chParaksts1->setChecked(true);
    EXPECT_FALSE(window->edUzvards1->isHidden());
    window->edUzvards1->setText(QStringLiteral("Liepa"));
    window->chParaksts3->setChecked(true);
    EXPECT_FALSE(window->lvDarb->isHidden());
    EXPECT_TRUE(window->lvDarb->isEnabled());
    window->rbInstrVeidsMerka->setChecked(true);
    window->rbDrukatKovra->setChecked(true);
    window->chDat->setChecked(false);
    window->edAtstarpe->setText(QStringLiteral("4"));

    // A second show with no unit puts ticks, visibility, instruction kind, print layout, the date
    // option and spacing back to their defaults.
    window->FormShow(state(false));
    EXPECT_TRUE(window->rbAll->isChecked());
    for (QCheckBox *c : {window->chParaksts1, window->chParaksts2, window->chParaksts3})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_TRUE(window->edUzvards1->isHidden());
    EXPECT_TRUE(window->lbAmats2->isHidden());
    EXPECT_TRUE(window->lvDarb->isHidden());
    EXPECT_FALSE(window->lvDarb->isEnabled());
    // The surname typed before the second show is still there, only hidden.
    EXPECT_EQ(window->edUzvards1->text(), QStringLiteral("Liepa"));
    EXPECT_TRUE(window->rbInstrVeidsSak->isChecked());
    EXPECT_TRUE(window->rbDrukatVelmo->isChecked());
    EXPECT_TRUE(window->chDat->isChecked());
    EXPECT_EQ(window->edAtstarpe->text(), QStringLiteral("0"));
    const QAbstractItemModel *list = window->lvDarb->model();
    // The fixture's seven employees are loaded unticked, with Kalniņa Ilze first in list order.
    ASSERT_EQ(list->rowCount(), 7);
    EXPECT_EQ(list->index(0, 0).data(), QStringLiteral("Kalniņa Ilze"));
    EXPECT_EQ(list->index(0, 0).data(Qt::CheckStateRole), Qt::Unchecked);

    // Options that clear the unit or the picked label.
    window->cbStrVien->setCurrentIndex(1);
    // Choosing all employees or all units drops a unit set by index; each is clicked after setting
    // index 1, so both are shown to bring it back to -1.
    window->rbDarbinieksVisi->click();
    EXPECT_EQ(window->cbStrVien->currentIndex(), -1);
    window->cbStrVien->setCurrentIndex(1);
    window->rbAll->click();
    EXPECT_EQ(window->cbStrVien->currentIndex(), -1);
}

// The employee list fills one page at a time, as a view scrolls, and a tick set by name on a row
// not yet loaded must survive until that row is fetched.
TEST_P(JournalWindowTest, TheSignerListReadsPagesAsScrolledAndKeepsTicksOfRowsNotYetRead)
{
    // More employees than a page, all after the fixture's in list order.
    const int extra = ParticipantModel::kPage + 5;
    // The counter is padded to three digits with zeros, so i = 7 gives "Zvaigzne 007" and text
    // order follows i; extra - 1 then names the last row in list order.
    for (int i = 0; i < extra; ++i)
        add(QStringLiteral("Personals"), {{QStringLiteral("StrVienID"), k.production},
                                          {QStringLiteral("Uzvards"), QStringLiteral("Zvaigzne %1").arg(i, 3, 10, QLatin1Char('0'))},
                                          {QStringLiteral("Vards"), QStringLiteral("Ieva")}});
    window->FormShow(state(false));
    ParticipantModel *list = window->lvDarb->participants();
    // Only kPage of the 7 + extra rows are loaded when the window opens, so more can still be
    // fetched.
    ASSERT_EQ(list->rowCount(), ParticipantModel::kPage) << "one page when the window opens";
    ASSERT_TRUE(list->canFetchMore({}));

    // Ticked by name (as the command line does) before its row is read.
    const QString last = QStringLiteral("Zvaigzne %1 Ieva").arg(extra - 1, 3, 10, QLatin1Char('0'));
    // tick returns true for a name in the list, loaded or not, and false for an unknown name,
    // which ticks nothing.
    EXPECT_TRUE(list->tick(last));
    EXPECT_FALSE(list->tick(QStringLiteral("Nav Tāda")));
    list->setData(list->index(0, 0), Qt::Checked, Qt::CheckStateRole); // Kalniņa Ilze

    // Fetching until nothing is left loads the remaining rows, and the last one carries the tick
    // set before it was read.
    while (list->canFetchMore({}))
        list->fetchMore({});
    ASSERT_EQ(list->rowCount(), 7 + extra);
    EXPECT_EQ(list->index(7 + extra - 1, 0).data(), last);
    EXPECT_EQ(list->index(7 + extra - 1, 0).data(Qt::CheckStateRole), Qt::Checked);
    window->chParaksts3->setChecked(true);
    // With the third signer on, instructors are the ticked names in list order: the fixture's
    // first employee prefixed by her position, and the added one, which has no position, bare.
    EXPECT_EQ(window->request(JournalForm::Names).instructors, (QStringList{QStringLiteral("Grāmatvede Kalniņa Ilze"), last}));

    // Shown again: the first page, nothing ticked.
    window->FormShow(state(false));
    EXPECT_EQ(list->rowCount(), ParticipantModel::kPage);
    EXPECT_TRUE(list->ticked().isEmpty());
}

// Instructors are built from the first signer's position and surname, each trimmed and joined by
// one blank, followed by the ticked employees in list order, each prefixed by its position when it
// has one.
TEST_P(JournalWindowTest, InstructorsAreTheTickedEntriesAndListItemsOneLineEach)
{
    window->FormShow(state(false));
    // With no signer and no tick the list of instructors is empty.
    EXPECT_TRUE(window->request(JournalForm::Names).instructors.isEmpty()) << "nobody ticked";
    window->chParaksts1->setChecked(true);
    window->edAmats1->setText(QStringLiteral(" Projekta vadītājs: "));
    window->edUzvards1->setText(QStringLiteral(" Liepa "));
    window->chParaksts3->setChecked(true);
    QAbstractItemModel *list = window->lvDarb->model();
    // Ticked out of list order: the request still lists them in it.
    list->setData(list->index(5, 0), Qt::Checked, Qt::CheckStateRole); // Ozols Jānis, Metinātājs
    list->setData(list->index(1, 0), Qt::Checked, Qt::CheckStateRole); // Liepa Rasma, no position
    // The instruction kind text follows the chosen radio button.
    window->rbInstrVeidsAtk->setChecked(true);
    const JournalRequest r = window->request(JournalForm::Names);
    EXPECT_EQ(r.instructors, (QStringList{QStringLiteral("Projekta vadītājs: Liepa"), QStringLiteral("Liepa Rasma"),
                                          QStringLiteral("Metinātājs Ozols Jānis")}));
    EXPECT_EQ(r.instructionKind, QStringLiteral("Atkārtotā instruktāža"));

    // The rows carry today's date, the title the date for printouts.
    window->buSkatit->click();
    ASSERT_EQ(captured.documents().size(), 1);
    const ReportDocument doc = captured.documents().first();
    EXPECT_TRUE(doc.texts(QStringLiteral("title")).contains(QStringLiteral("15.03.2024")));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(doc.texts(QStringLiteral("row")).count(today), 5);
    EXPECT_EQ(doc.texts(QStringLiteral("row")).count(QStringLiteral("Metinātājs Ozols Jānis")), 5);
}

// In one-per-employee mode each picked employee gets a journal after a yes to a question; in
// together mode one journal is made without asking.
TEST_P(JournalWindowTest, PickedEmployeesGetAJournalEachAfterAQuestionOrOneTogether)
{
    window->FormShow(state(false));
    // The list by unit name and surname: Kalniņa, Liepa, Pēteris, Āboliņš,
    // Bērziņa, Ozols, Zariņš.
    pick({1, 5});
    // pick({1, 5}) took Liepa and Ozols by index in the order listed above.
    scripted.answer(true);
    window->rbDarbinieksViens->setChecked(true);
    window->buSaraksts->click();
    // Single mode, set before the list button is pressed, stays set, and the label counts the two
    // picked employees.
    EXPECT_TRUE(window->rbDarbinieksViens->isChecked()) << "kept when already ticked";
    EXPECT_EQ(window->lbDarbinieks->text(), QStringLiteral("Atlasīts(i) 2 darbinieks(i)"));

    // Both layouts ask first; Liepa works nowhere and gets a journal without rows.
    for (QPushButton *b : {window->buSkatit, window->buSkatitAmats}) {
        // Questions and documents are cleared for each button, so each pass checks only its own
        // question and its two documents, in pick order.
        scripted.clear();
        captured.delivered.clear();
        scripted.answer(true);
        b->click();
        EXPECT_EQ(scripted.texts(), QStringList{QStringLiteral(
                                        "Izdruka tiks parādīta tik reizes cik reizes ir atzīmēti darbinieki.\n\nVai turpināt?")});
        ASSERT_EQ(captured.documents().size(), 2);
        // The first journal, Liepa's, has no numbered rows; the second, Ozols's, has one.
        EXPECT_TRUE(people(captured.documents().at(0)).isEmpty());
        EXPECT_EQ(people(captured.documents().at(1)).size(), 1);
    }
    scripted.clear();
    // Answering no to the print question delivers nothing, so the two documents of the last
    // preview remain.
    scripted.answer(false);
    window->buDrukat->click();
    EXPECT_EQ(scripted.texts(),
              QStringList{QStringLiteral("Izdruka tiks drukāta katram atzīmētajam darbiniekam.\n\nVai turpināt?")});
    EXPECT_EQ(captured.documents().size(), 2) << "No prints nothing";

    // Together: one journal, no question.
    window->rbDarbinieksVisi->setChecked(true);
    // In together mode the position layout goes straight to the printer as one journal whose
    // single numbered row carries Ozols's position.
    scripted.clear();
    captured.delivered.clear();
    window->buDrukatAmats->click();
    EXPECT_TRUE(scripted.texts().isEmpty());
    ASSERT_EQ(captured.documents().size(), 1);
    EXPECT_EQ(captured.destinations().last(), ReportDestination::Printer);
    EXPECT_EQ(people(captured.documents().first()), QStringList{QStringLiteral("Metinātājs")});
}

// Each refusal message is checked in Latvian and in English: no unit with the unit option, no
// employee in single mode and, in English only, the print question; a unit with no data comes
// last.
TEST_P(JournalWindowTest, RefusalsInBothLanguages)
{
    // english selects the context language; question stays empty for Latvian, where no question is
    // checked.
    struct Case
    {
        bool english;
        QString noUnit, noEmployee, noData, question;
    };
    for (const Case &c :
         {Case{false, QStringLiteral("Nav izvēlēta struktūrvienība!"), QStringLiteral("Nav izvēlēts darbinieks!"),
               QStringLiteral("Dati nav atrasti!"), {}},
          Case{true, QStringLiteral("The department must be selected!"), QStringLiteral("You employee must be selected!"),
               QStringLiteral("Data not found!"),
               QStringLiteral("Print will be printed for every selected employee.\n\nContinue?")}}) {
        window->FormShow(state(false, c.english));
        // The unit option with unit index -1 leaves no unit, so preview refuses.
        window->rbStrVien->click();
        window->buSkatit->click();
        EXPECT_EQ(scripted.last().text, c.noUnit);
        // Single mode with nobody picked refuses the print, and the message box title follows the
        // language too.
        window->rbDarbinieksViens->click();
        window->buDrukatAmats->click();
        EXPECT_EQ(scripted.last().text, c.noEmployee);
        EXPECT_EQ(scripted.last().title, c.english ? QStringLiteral("Error") : QStringLiteral("Kļūda"));
        if (c.english) {
            pick({0});
            // Two answers are queued for the list button and the print; the last message shown
            // must be the print question.
            scripted.answer(true).answer(false);
            window->buSaraksts->click();
            window->buDrukat->click();
            EXPECT_EQ(scripted.last().text, c.question);
        }
    }
    // A unit with nobody placed.
    add(QStringLiteral("Personals"), {{QStringLiteral("StrVienID"), k.emptyUnit}, {QStringLiteral("Uzvards"), QStringLiteral("Vientuļā")}});
    // The added employee has only a unit and a surname; that unit is appended as the third choice
    // and preselected with index 2, and its preview refuses with the no-data message and delivers
    // no document.
    SelectionMainState s = state(false);
    s.unitNames << QStringLiteral("Ēdnīca");
    s.unitIDs << k.emptyUnit;
    s.unitIndex = 2;
    window->FormShow(s);
    window->buSkatit->click();
    EXPECT_EQ(scripted.last().text, QStringLiteral("Dati nav atrasti!"));
    EXPECT_TRUE(captured.documents().isEmpty());
}

// Both menu items open their report windows modally, each with the unit option on and, in its
// combo, the unit selected in the main window.
TEST_P(JournalWindowTest, TheMenuItemsOpenTheirWindows)
{
    // The main window takes the test database folder as its home.
    setHomeFolder(database->folder());
    TfmMain main(false);
    // The structure check is stubbed to pass, so the main window shows without it.
    main.structureCheck = [](const QString &) { return true; };
    main.firstStartGuide = {}; // the organisation window of a first start is tested on its own
    main.FormShow();
    ASSERT_TRUE(main.selectUnit(k.production));
    QStringList units;
    for (const QString &name : {QStringLiteral("fmDrPers"), QStringLiteral("fmDrVietaZurnals")})
        scripted.onModal(name, [&](QDialog *dialog) {
            units << dialog->findChild<QComboBox *>(QStringLiteral("cbStrVien"))->currentText();
            EXPECT_TRUE(dialog->findChild<QRadioButton *>(QStringLiteral("rbStrVien"))->isChecked());
            return int(QDialog::Rejected);
        });
    main.poDrRisksPers->trigger();
    main.miDrRisksVietaZurnals->trigger();
    EXPECT_EQ(scripted.modalsRun(), (QStringList{QStringLiteral("fmDrPers"), QStringLiteral("fmDrVietaZurnals")}));
    EXPECT_EQ(units, (QStringList{QStringLiteral("Ražošana"), QStringLiteral("Ražošana")}));
}

// The command line runs the same windows offscreen on the home database.
class EmployeeReportCommandTest : public ReportCommandTest<JournalWindowTest>
{
};

// Each report runs from the command line with a unit, a print date and control=value settings, and
// its PDF must hold every expected text and none of the absent ones.
TEST_P(EmployeeReportCommandTest, WritesEveryEmployeesReportAndEitherJournalToOnePdf)
{
    struct Case
    {
        QString report, unit;
        QStringList sets;
        QStringList expected, absent;
    };
    // The journals run without a unit; their settings tick the first signer with a surname, or
    // choose the purpose instruction kind.
    const QList<Case> cases{
        {QStringLiteral("QRepDrPers"), QStringLiteral("Administrācija"), {QStringLiteral("chCelonis=1")},
         {QStringLiteral("Kalniņa Ilze"), QStringLiteral("Liepa Rasma"), QStringLiteral("Slidena grīda")},
         {QStringLiteral("Ozols")}},
        {QStringLiteral("QRepDrVietaZurnals"), {}, {QStringLiteral("chParaksts1=1"), QStringLiteral("edUzvards1=Liepa")},
         {QStringLiteral("Jānis Ozols, 010180-12345"), QStringLiteral("Ilze Kalniņa"), QStringLiteral("Projekta vadītājs: Liepa")},
         {QStringLiteral("Paraugs")}},
        {QStringLiteral("QRepDrVietaZurnalsAmats"), {}, {QStringLiteral("rbInstrVeidsMerka=1")},
         {QStringLiteral("Paraugs"), QStringLiteral("Mērķa instruktāža")},
         {QStringLiteral("Ozols")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        // Removing the PDF first makes the exists check prove that this run wrote it.
        QFile::remove(pdf);
        ASSERT_EQ(run({c.report, {}, c.unit, {}, QStringLiteral("14.03.2024"), c.sets}), 0);
        ASSERT_TRUE(QFile::exists(pdf));
        expectPdfTexts(pdf, c.expected, c.absent);
    }
    // A refusal of the window exits with 1 and leaves no file.
    QFile::remove(pdf);
    // Single-employee mode with no employee picked is refused by the window, so the run exits 1
    // before anything is written.
    EXPECT_EQ(run({QStringLiteral("QRepDrPers"), {}, {}, {}, {}, {QStringLiteral("rbDarbinieks=1")}}), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A report per employee still makes one workbook, of all of them, beside
// the one PDF file.
TEST_P(EmployeeReportCommandTest, WritesOneWorkbookOfEveryEmployeesReport)
{
    // The first sheet starts with the organisation and the date, has five rows before the data and
    // then Administrācija's two employees; the second sheet has one data row.
    ReportCommandOptions options{QStringLiteral("QRepDrPers"), {}, QStringLiteral("Administrācija"), {},
                                 QStringLiteral("14.03.2024")};
    options.pdf = pdf;
    options.xlsx = xlsx;
    ASSERT_EQ(run(options), 0);
    EXPECT_TRUE(QFile::exists(pdf));
    const auto book = readWorkbook(options.xlsx);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->size(), 2);
    const ReadSheet &places = book->at(0);
    EXPECT_EQ(places.at(0, 0).text, QStringLiteral("SIA Pārbaude"));
    EXPECT_EQ(places.at(1, 0).date(), QDate(2024, 3, 14));
    // 5 + 2 means five rows before the data, then one row per employee of the unit.
    ASSERT_EQ(places.rows.size(), 5 + 2);
    EXPECT_EQ(places.texts(5).mid(0, 4), (QStringList{QStringLiteral("Kalniņa Ilze"), QStringLiteral("Administrācija"),
                                                      QStringLiteral("Birojs"), QStringLiteral("Grāmatvedis")}));
    EXPECT_EQ(places.at(6, 0).text, QStringLiteral("Liepa Rasma"));
    EXPECT_EQ(book->at(1).rows.size(), 5 + 1) << "the fall at Grāmatvedis";

    // The journal's workbook from the same window run.
    options = {QStringLiteral("QRepDrVietaZurnals"), {}, {}, {}, QStringLiteral("14.03.2024")};
    // The journal's workbook goes to the database folder; in its first sheet, row 5, column 2 of
    // the first data row holds today's date, not the run's date.
    options.xlsx = database->folder() + QStringLiteral("/zurnals.xlsx");
    ASSERT_EQ(run(options), 0);
    const auto journal = readWorkbook(options.xlsx);
    ASSERT_TRUE(journal.has_value());
    EXPECT_EQ(journal->first().at(5, 2).date(), QDate::currentDate()) << "each row is dated today";
}

// Each fixture runs once for every database engine the macro instantiates.
RISKS_INSTANTIATE_ENGINE_TESTS(JournalWindowTest);
RISKS_INSTANTIATE_ENGINE_TESTS(EmployeeReportCommandTest);

} // namespace
} // namespace risks::test
