// The selection window of the personnel risk assessment, driven as a user
// would: whose reports, the questions before them, the refusals.

#include "PersonnelFixture.h"
#include "support/ReportTestSupport.h"

#include "data/Texts.h"
#include "reports/drpers/DrPers.h"
#include "support/ScriptedUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace risks::test {

namespace {

using namespace report;

// Drives the personnel risk assessment's selection window as a user would, through a fixture that
// builds the main window's state and reads back each produced document's employee name. state()
// gives the window three units, with the production unit at index 1 chosen or none chosen (-1), in
// Latvian or English, and each test passes it to FormShow before clicking. Answers to the window's
// questions are queued on scripted before a click, and the documents that clicks produce are read
// from captured. A test can therefore check both the question's text and how many documents
// followed it.
class DrPersWindowTest : public EmployeeWindowTest<TfmDrPers>
{
protected:
    // The main window with the production unit chosen, or none.
    SelectionMainState state(bool unitChosen, bool english = false) const
    {
        SelectionMainState s;
        s.unitNames = {QStringLiteral("Administrācija"), QStringLiteral("Ražošana"), QStringLiteral("Ēdnīca")};
        s.unitIDs = {k.office, k.production, k.emptyUnit};
        // Index 1 is Ražošana; -1 leaves the combo with no current item, which the second FormShow
        // in the first test expects.
        s.unitIndex = unitChosen ? 1 : -1;
        s.context = context(english);
        return s;
    }
    // Collects the first "employee" text of each document, trimmed, in document order; a document
    // without one contributes an empty string, because value(0) on an empty list gives a default
    // QString.
    static QStringList employees(const QList<ReportDocument> &docs)
    {
        QStringList out;
        for (const ReportDocument &doc : docs)
            out << doc.texts(QStringLiteral("employee")).value(0).trimmed();
        return out;
    }

};

TEST_P(DrPersWindowTest, ShowingResetsTheOptionsAndFollowsTheMainWindowsUnit)
{
    window->FormShow(state(true));
    EXPECT_TRUE(window->rbStrVien->isChecked());
    EXPECT_EQ(window->cbStrVien->currentText(), QStringLiteral("Ražošana"));
    // Every option is moved off the value the first show gave it, so the second FormShow has
    // something visible to reset.
    window->chParaksts->setChecked(false);
    window->chCelonis->setChecked(true);
    window->chDat->setChecked(false);
    window->lbDarbinieks->setText(QStringLiteral("x"));

    // Without a chosen unit the window falls back to rbVisi and an empty unit choice, while still
    // listing all three units.
    window->FormShow(state(false));
    EXPECT_TRUE(window->rbVisi->isChecked());
    EXPECT_EQ(window->cbStrVien->currentIndex(), -1);
    EXPECT_EQ(window->cbStrVien->count(), 3);
    EXPECT_TRUE(window->chParaksts->isChecked());
    EXPECT_FALSE(window->chCelonis->isChecked());
    EXPECT_TRUE(window->chDat->isChecked());
    EXPECT_TRUE(window->lbDarbinieks->text().isEmpty());

    // Choosing a unit in the list does not tick rbStrVien: the whole
    // organisation is reported.
    window->cbStrVien->setCurrentIndex(1);
    EXPECT_TRUE(window->rbVisi->isChecked());
    // Yes to the confirmation that buSkatit raises; 7 is the organisation's whole staff, so one
    // preview document is expected per employee.
    scripted.answer(true);
    window->buSkatit->click();
    EXPECT_EQ(scripted.last().text,
              QStringLiteral("Izdruka tiks parādīta tik reizes, cik organizācijā  ir darbinieki - 7 reizes.\n\nVai turpināt?"));
    EXPECT_EQ(captured.documents().size(), 7);
    // rbVisi clicked clears the unit; rbDarbinieks too.
    window->rbVisi->click();
    EXPECT_EQ(window->cbStrVien->currentIndex(), -1);
}

TEST_P(DrPersWindowTest, AUnitOfFiveAsksAboutFiveAndPreviewsThemBySurname)
{
    window->FormShow(state(true));
    // With chParaksts unticked the previews carry no "Iepazinos:" signature text, which is checked
    // below.
    window->chParaksts->setChecked(false);
    scripted.answer(true);
    window->buSkatit->click();
    EXPECT_EQ(scripted.texts(),
              QStringList{QStringLiteral("Izdruka tiks parādīta tik reizes, cik struktūrvienībā ir darbinieki - 5 reizes.\n\nVai turpināt?")});
    // The order is by surname; the entry that prints as only "Pēteris" comes first, and trimming
    // in employees() removes any padding around it.
    EXPECT_EQ(employees(captured.documents()),
              (QStringList{QStringLiteral("Pēteris"), QStringLiteral("Āboliņš Kārlis"), QStringLiteral("Bērziņa Anna"),
                           QStringLiteral("Ozols Jānis"), QStringLiteral("Zariņš Uldis")}));
    EXPECT_EQ(captured.destinations(), QList<ReportDestination>(5, ReportDestination::Preview));
    EXPECT_FALSE(captured.documents().first().texts().contains(QStringLiteral("Iepazinos:")));

    // Printing asks its own question; No prints nothing.
    scripted.clear();
    // No to the print question: the document count stays at the preview's 5, so printing added
    // nothing.
    scripted.answer(false);
    window->buDrukat->click();
    EXPECT_EQ(scripted.texts(),
              QStringList{QStringLiteral("Izdruka tiks drukāta katram struktūrvienības darbiniekam.\n\nVai turpināt?")});
    EXPECT_EQ(captured.documents().size(), 5);
}

TEST_P(DrPersWindowTest, ThreePickedOfFortyInEnglishAskAboutThreeAndComeInTheListsOrder)
{
    // Adds 33 office employees to the fixture's 7, which gives the forty in the test's name; the
    // zero-padded two-digit surnames (Darbinieks00 to Darbinieks32) sort as text in number order.
    for (int i = 0; i < 33; ++i)
        add(QStringLiteral("Personals"), {{QStringLiteral("StrVienID"), k.office},
                                          {QStringLiteral("Uzvards"), QStringLiteral("Darbinieks%1").arg(i, 2, 10, QLatin1Char('0'))},
                                          {QStringLiteral("Vards"), QStringLiteral("X")}});
    setInterfaceLanguage(1);
    // The English context from state(false, true) gives the English title and option label that
    // are checked next.
    window->FormShow(state(false, true));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Select data for personnel risk assessment"));
    EXPECT_EQ(window->rbDarbinieks->text(), QStringLiteral("Employees"));
    // The list: units by name (Administrācija before Ražošana), then surname.
    pick({39, 0, 34});
    scripted.answer(true);
    window->buSaraksts->click();
    // Answering Yes to the list question ticks rbDarbinieks and labels the choice with its count.
    EXPECT_TRUE(window->rbDarbinieks->isChecked());
    EXPECT_EQ(scripted.last().text, QStringLiteral("There are marked 3 employees in the list.\nTo continue?"));
    EXPECT_EQ(window->lbDarbinieks->text(), QStringLiteral("List marked with 3 employees"));

    scripted.clear();
    scripted.answer(true);
    window->buSkatit->click();
    EXPECT_EQ(scripted.texts(),
              QStringList{QStringLiteral("Prints will be shown as many times as employees are selected - 3 times.\n\nTo continue?")});
    EXPECT_EQ(employees(captured.documents()),
              (QStringList{QStringLiteral("Darbinieks00 X"), QStringLiteral("Liepa Rasma"), QStringLiteral("Zariņš Uldis")}));
    EXPECT_TRUE(captured.documents().first().texts().contains(QStringLiteral("Assessment of personnel risk factors")));
}

TEST_P(DrPersWindowTest, RefusalsAndAbandonedChoicesProduceNothing)
{
    struct Case
    {
        bool english;
        QString title, noUnit, noEmployee;
    };
    // One Latvian case and one English case: the refusal title and both messages follow the
    // context's language.
    for (const Case &c : {Case{false, QStringLiteral("Kļūda"), QStringLiteral("Nav izvēlēta struktūrvienība!"),
                               QStringLiteral("Nav izvēlēts darbinieks!")},
                          Case{true, QStringLiteral("Error"), QStringLiteral("The department must be selected!"),
                               QStringLiteral("You employee must be selected!")}}) {
        window->FormShow(state(false, c.english));
        // state(false) leaves no unit chosen, so asking for a unit's reports is refused; asking
        // for employees with no list marked is refused in turn.
        window->rbStrVien->click();
        window->buSkatit->click();
        EXPECT_EQ(scripted.last().title, c.title);
        EXPECT_EQ(scripted.last().text, c.noUnit);
        window->rbDarbinieks->click();
        window->buDrukat->click();
        EXPECT_EQ(scripted.last().text, c.noEmployee);
    }

    // Cancelling the choice, ticking nobody or answering No leaves no choice.
    window->FormShow(state(false));
    // Three ways to end without a list: rejecting the condition dialog, ticking nobody, and
    // ticking one employee but answering No to the question.
    scripted.onModal(QStringLiteral("fmPersParbNosacVisi"), [](QDialog *) { return int(QDialog::Rejected); });
    window->buSaraksts->click();
    pick({});
    window->buSaraksts->click();
    pick({1});
    scripted.answer(false);
    window->buSaraksts->click();
    // None of the three attempts labels a list, yet rbDarbinieks stays ticked from the first
    // click.
    EXPECT_TRUE(window->lbDarbinieks->text().isEmpty());
    EXPECT_TRUE(window->rbDarbinieks->isChecked());

    // An empty unit has nobody to report on.
    window->FormShow(state(false));
    // Index 2 is Ēdnīca, the fixture's unit without employees.
    window->cbStrVien->setCurrentIndex(2);
    window->rbStrVien->click();
    // Cleared so that only this click's messages are checked: the refusal comes alone, with no
    // question before it, and no document is produced.
    scripted.clear();
    window->buSkatit->click();
    EXPECT_EQ(scripted.texts(), QStringList{QStringLiteral("Dati nav atrasti!")});
    EXPECT_TRUE(captured.documents().isEmpty());
}

// Each test of the fixture runs once for each database engine parameter.
RISKS_INSTANTIATE_ENGINE_TESTS(DrPersWindowTest);

} // namespace
} // namespace risks::test
