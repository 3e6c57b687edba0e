/*
 * Checks how the program starts and what it reads and writes while doing so: reminder wording,
 * repairing and normalising the options file, the splash timer, the documents folder, and the main
 * window built from the settings in the test's home folder. The plain TEST cases call free
 * functions directly. The TEST_P cases use AppTest: its home(), the ini at iniPath(home()), the
 * scripted user that records messages and runs queued modal handlers, and startMainWindow, which
 * builds a window from whatever the ini holds at that moment. setInterfaceLanguage sets one
 * language for the whole process, so tests that change it set it back to 0 afterwards.
 */
#include "support/AppFixture.h"

#include "app/About.h"
#include "app/Application.h"
#include "shell/DetailGrid.h"
#include "shell/Options.h"
#include "app/Splash.h"
#include "app/OptionsDialog.h"
#include "app/Startup.h"
#include "data/Settings.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QToolButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

// Each case sets the process-wide interface language before both reminder texts are built, and the
// language is reset to 0 afterwards so later tests start in Latvian. The cases fix the exact
// wording for the counts 1, 2, 11 and 21: in Latvian, 11 and 21 expect the same singular forms as
// 1, and 2 the plural; in English only 1 is singular.
TEST(Reminders, WordingsAndCountEndings)
{
    struct Case
    {
        int valoda;
        int n;
        const char *medical;
        const char *ppe;
    };
    const Case cases[] = {
        {0, 1, "Atrasts 1 darbinieks, kuram beidzies medicīniskās pārbaudes termiņš!",
         "Atrasts 1 izsniegts IA līdzeklis, kuram beidzies izmantošanas termiņš!"},
        {0, 2, "Atrasti 2 darbinieki, kuriem beidzies medicīniskās pārbaudes termiņš!",
         "Atrasti 2 izsniegti IA līdzekļi, kuriem beidzies izmantošanas termiņš!"},
        {0, 11, "Atrasts 11 darbinieks, kuram beidzies medicīniskās pārbaudes termiņš!",
         "Atrasts 11 izsniegts IA līdzeklis, kuram beidzies izmantošanas termiņš!"},
        {0, 21, "Atrasts 21 darbinieks, kuram beidzies medicīniskās pārbaudes termiņš!",
         "Atrasts 21 izsniegts IA līdzeklis, kuram beidzies izmantošanas termiņš!"},
        {1, 1, "There is 1 employee to run out medical inspection date!",
         "There is 1 personal protection device to run out lietošanas date!"},
        {1, 21, "There are 21 employees to run out medical inspection date!",
         "There are 21 personal protection devices to run out lietošanas date!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        setInterfaceLanguage(c.valoda);
        EXPECT_EQ(medicalReminderText(c.n), QString::fromUtf8(c.medical));
        EXPECT_EQ(ppeReminderText(c.n), QString::fromUtf8(c.ppe));
    }
    setInterfaceLanguage(0);
}

// The ini starts with an unrelated Risks/Engine key and only Valoda under Opcijas. Reading must
// add the missing TabParbaude as "0" and keep both existing keys. checkStructure() is true because
// TabParbaude 0 turns the check on.
TEST(Options, MissingKeysAreWrittenAndOtherSectionsKept)
{
    QTemporaryDir dir;
    const QString ini = iniPath(dir.path());
    {
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(u"Risks/Engine"_s, u"PostgreSQL"_s);
        file.setValue(u"Opcijas/Valoda"_s, 1);
    }
    // readAndRepairOptions both returns the options and writes the missing keys back, so the file
    // is read again below to see what was stored.
    const Options o = readAndRepairOptions(ini);
    EXPECT_EQ(o.Valoda, 1);
    EXPECT_TRUE(o.checkStructure());
    const QSettings file(ini, QSettings::IniFormat);
    EXPECT_EQ(file.value(u"Opcijas/TabParbaude"_s).toString(), u"0"_s);
    EXPECT_EQ(file.value(u"Opcijas/Valoda"_s).toString(), u"1"_s);
    EXPECT_EQ(file.value(u"Risks/Engine"_s).toString(), u"PostgreSQL"_s);
}

// The cases trace normalisation. Only Valoda 1 gives English; 0, 2 and -1 do not. checkStructure()
// is true for TabParbaude 0 and 5 and false for 1 and -1.
TEST(Options, ValuesAreNormalised)
{
    struct Case
    {
        int valoda, tabParbaude;
        bool english, check;
    };
    for (const Case c : {Case{0, 0, false, true}, Case{1, 1, true, false}, Case{2, 5, false, true},
                         Case{-1, -1, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.valoda << "/" << c.tabParbaude);
        const Options o = normalisedOptions(c.valoda, c.tabParbaude);
        EXPECT_EQ(o.english(), c.english);
        EXPECT_EQ(o.checkStructure(), c.check);
    }
}

// Timer1Timer is called by hand instead of waiting for the 100 ms timer, so no event loop is
// needed. Thirty-three ticks bring the bar to 99 and keep the splash open; the thirty-fourth
// reaches 100, closes it with Accepted and stops the timer.
TEST(Splash, ClosesItselfAfterThirtyFourTicks)
{
    TfmScreen splash;
    splash.show();
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_EQ(splash.Timer1->interval(), 100);
    for (int tick = 1; tick <= 33; ++tick)
        splash.Timer1Timer();
    EXPECT_EQ(splash.ProgressBar1->value(), 99);
    EXPECT_TRUE(splash.isVisible());
    splash.Timer1Timer();
    EXPECT_EQ(splash.ProgressBar1->value(), 100);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
    EXPECT_FALSE(splash.Timer1->isActive());
}

// ensureDocumentFolder also creates missing parents, here a and b. Its second argument chooses the
// language of the failure message: false gives Latvian and true English, as the two expected texts
// show. The path in the message uses native separators.
TEST(DocumentFolder, MadeWithItsParentsOrReportedInTheLanguageOfTheSettings)
{
    QTemporaryDir dir;
    ScriptedUser user;
    EXPECT_TRUE(ensureDocumentFolder(dir.filePath(u"a/b/Doc"_s), false));
    EXPECT_TRUE(QDir(dir.filePath(u"a/b/Doc"_s)).exists());

    // A file where a folder should be: the folder cannot be made.
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(u"file/Doc"_s);
    EXPECT_FALSE(ensureDocumentFolder(path, false));
    EXPECT_EQ(user.last().text, u"Norādītajā ceļā \""_s + QDir::toNativeSeparators(path)
                                    + u"\" nevar izveidot dokumentu direktoriju!"_s);
    EXPECT_FALSE(ensureDocumentFolder(path, true));
    EXPECT_EQ(user.last().text, u"At the given path \""_s + QDir::toNativeSeparators(path)
                                    + u"\" is not possible to create folder for documents!"_s);
}

// Each TEST_P below is instantiated by RISKS_INSTANTIATE_ENGINE_TESTS at the end of the namespace.
class StartupTest : public AppTest
{
};

// With no ini present, the start writes Valoda 0 and TabParbaude 0. It runs exactly one structure
// check, with the argument "No_Show", creates home/Doc and shows no message. With an empty
// database the unit list and its ids stay empty.
TEST_P(StartupTest, FreshInstallationStartsInLatvianAndWritesSettings)
{
    ASSERT_FALSE(QFile::exists(iniPath(home())));
    const auto window = startMainWindow();
    const QSettings ini(iniPath(home()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(u"Opcijas/Valoda"_s).toString(), u"0"_s);
    EXPECT_EQ(ini.value(u"Opcijas/TabParbaude"_s).toString(), u"0"_s);
    EXPECT_EQ(structureChecks, QStringList{u"No_Show"_s});
    EXPECT_EQ(window->Valoda, 0);
    EXPECT_EQ(window->windowTitle(), u"Darba vietas riska faktoru novērtēšana"_s);
    EXPECT_EQ(window->lbUznemums->text(), u"Organizācijas nosaukums"_s);
    EXPECT_EQ(window->cbStrVien->count(), 0);
    EXPECT_TRUE(window->StrVienIDs.isEmpty());
    EXPECT_TRUE(QDir(home() + u"/Doc"_s).exists());
    EXPECT_EQ(window->DocPath, QDir(home()).filePath(u"Doc"_s));
    EXPECT_TRUE(scripted.shown().isEmpty());
    // No organisation row: no risk method.
    EXPECT_EQ(window->stMetode->text(), QString());
    EXPECT_TRUE(window->startedUp());
}

// Each case writes the ini before starting a new window, and structureChecks is cleared so it
// counts this start only. Valoda 2 falls back to Latvian (the window's Valoda becomes 0) while
// TabParbaude 5 still runs the check; TabParbaude -1 runs none, matching ValuesAreNormalised.
TEST_P(StartupTest, LanguageAndStructureCheckFollowTheSettings)
{
    struct Case
    {
        int valoda, tabParbaude;
        const char *title;
        const char *exit;
        const char *org;
        bool checked;
    };
    const Case cases[] = {
        {2, 5, "Darba vietas riska faktoru novērtēšana", "Beigt darbu", "Organizācija:", true},
        {1, 1, "Working place risk assessment", "Exit", "Company:", false},
        {0, -1, "Darba vietas riska faktoru novērtēšana", "Beigt darbu", "Organizācija:", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.valoda);
        writeOptions(iniPath(home()), c.valoda, c.tabParbaude);
        structureChecks.clear();
        const auto window = startMainWindow();
        EXPECT_EQ(window->Valoda, c.valoda == 1 ? 1 : 0);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->miBeigt->text(), QString::fromUtf8(c.exit));
        EXPECT_EQ(window->lbOrg->text(), QString::fromUtf8(c.org));
        EXPECT_EQ(structureChecks.size(), c.checked ? 1 : 0);
        // Items without an English caption keep the Latvian one.
        EXPECT_EQ(window->miDatiParb->text(), u"Datu inegritātes pārbaude"_s);
    }
}

// Valoda 1 gives English captions. The expected texts for poRSamPasak and po3IALidzInvent stay
// Latvian, since those items have no English caption.
TEST_P(StartupTest, EnglishTextsOfMenusPopupsAndGrids)
{
    writeOptions(iniPath(home()), 1, 1);
    const auto window = startMainWindow();
    EXPECT_EQ(window->miJRisks->text(), u"New risk factor (One)"_s);
    EXPECT_EQ(window->poJRisks->text(), u"New risk factor"_s);
    EXPECT_EQ(window->poJIALGrupa->text(), u"Groups pf Protection devices"_s);
    EXPECT_EQ(window->poRSamPasak->text(), u"Riska samaz.pasāk."_s);
    EXPECT_EQ(window->poVideBildeShow->text(), u"Open picture"_s);
    EXPECT_EQ(window->po3IALidzInvent->text(), u"IA līdzekļu inventarizācija"_s);
    EXPECT_EQ(window->poFindPers->text(), u"Find personel"_s);
    EXPECT_EQ(window->miLabot->text(), u"Edit"_s);
    EXPECT_EQ(window->chPersonals->text(), u"Personel"_s);
    EXPECT_EQ(window->tbTreeOpenAll->toolTip(), u"Open All Tree Items"_s);
    EXPECT_EQ(window->gridKait->model()->headerData(2, Qt::Horizontal).toString(),
              u"Harm-characterize the risk at the working place"_s);
}

// The splitter is pushed to give everything to the left pane, yet the right pane must keep at
// least 536 pixels and the window must stay at least 801 wide.
TEST_P(StartupTest, RightPanelKeepsItsWidthWhenTheSplitterMoves)
{
    const auto window = startMainWindow();
    window->show();
    window->spMain->setSizes({1200, 0});
    EXPECT_GE(window->spMain->sizes().at(1), 536);
    EXPECT_GE(window->width(), 801);
}

// The window is built without startMainWindow so a failing structureCheck can be put in before
// FormShow runs. A failed check must stop the start-up and hide the window.
TEST_P(StartupTest, WrongStructureEndsStartUp)
{
    auto window = std::make_unique<TfmMain>(false);
    window->structureCheck = [](const QString &) { return false; };
    window->show();
    window->FormShow();
    EXPECT_FALSE(window->startedUp());
    EXPECT_FALSE(window->isVisible());
}

// Four employees have their next check due yesterday, two years ago, today, and with no date. Only
// the first two count, so the reminder says 2: a check due today and a missing date are not
// overdue. Twenty-one equipment issues expired 1 to 21 days ago and one expires today, so the
// second reminder says 21. first keeps the id of the first employee, who receives every issue.
TEST_P(StartupTest, RemindersCountDaysBeforeToday)
{
    const QDate today = QDate::currentDate();
    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
    add(u"Uznemums"_s, {{u"NovertMetode"_s, 2}});
    int first = 0;
    for (const QDate &next : {today.addDays(-1), today.addYears(-2), today, QDate()}) {
        const int id = add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Kalniņš"_s},
                                             {u"DatMedParbNak"_s, next}});
        if (!first)
            first = id;
    }
    const int equipment = add(u"IALidz"_s, {{u"IALidz"_s, u"Ķivere"_s}});
    for (int i = 0; i < 21; ++i)
        add(u"IALidzPers"_s, {{u"PersonalsID"_s, first}, {u"IALidzID"_s, equipment},
                              {u"Derigums"_s, today.addDays(-1 - i)}});
    add(u"IALidzPers"_s, {{u"PersonalsID"_s, first}, {u"IALidzID"_s, equipment}, {u"Derigums"_s, today}});

    scripted.answer(false); // the deadlines follow the two reminders
    const auto window = startMainWindow();
    // Two warnings come first, then the deadlines question answered with No. NovertMetode 2 comes
    // from the Uznemums row. The unit list holds the one unit, but none is selected (index -1).
    ASSERT_EQ(scripted.shown().size(), 3);
    EXPECT_EQ(scripted.shown().at(2).kind, MessageKind::Question);
    EXPECT_EQ(scripted.shown().at(0).kind, MessageKind::Warning);
    EXPECT_EQ(scripted.shown().at(0).title, u"Uzmanību!"_s);
    EXPECT_EQ(scripted.shown().at(0).text, u"Atrasti 2 darbinieki, kuriem beidzies medicīniskās pārbaudes termiņš!"_s);
    EXPECT_EQ(scripted.shown().at(1).text, u"Atrasts 21 izsniegts IA līdzeklis, kuram beidzies izmantošanas termiņš!"_s);
    EXPECT_EQ(window->NovertMetode, 2);
    EXPECT_EQ(window->stMetode->text(), u" Riska novērtēšanas metode - Riska matrica (III) (Geronimo, 2001)"_s);
    EXPECT_EQ(window->cbStrVien->count(), 1);
    EXPECT_EQ(window->cbStrVien->currentIndex(), -1);
    EXPECT_EQ(window->StrVienIDs, QStringList{QString::number(unit)});
}

// One employee a month overdue, and no equipment, gives a single reminder. The deadlines question
// then counts that employee as 1 overdue and 0 within 30 days.
TEST_P(StartupTest, EnglishRemindersAndTitle)
{
    writeOptions(iniPath(home()), 1, 0);
    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
    add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Kalniņš"_s},
                         {u"DatMedParbNak"_s, QDate::currentDate().addMonths(-1)}});
    scripted.answer(false);
    const auto window = startMainWindow();
    ASSERT_EQ(scripted.shown().size(), 2);
    EXPECT_EQ(scripted.shown().at(0).title, u"Warning!"_s);
    EXPECT_EQ(scripted.shown().at(0).text, u"There is 1 employee to run out medical inspection date!"_s);
    EXPECT_EQ(scripted.last().text, u"Deadlines: 1 overdue, 0 within 30 days.\nOpen the list of deadlines?"_s);
}

// Escape while the tree has focus closes the window. The second startMainWindow replaces the first
// window, which is then closed through miBeigt.
TEST_P(StartupTest, EscapeAndExitCloseTheWindow)
{
    auto window = startMainWindow();
    window->show();
    window->tvVide->setFocus();
    QTest::keyClick(window->tvVide, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    window = startMainWindow();
    window->show();
    click(window.get(), u"miBeigt"_s);
    EXPECT_FALSE(window->isVisible());
}

// The standard Qt button texts follow the interface language set at start: Latvian with Valoda 0,
// English again after a start with Valoda 1.
TEST_P(StartupTest, QtButtonsSpeakTheInterfaceLanguage)
{
    auto window = startMainWindow();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), u"&Jā"_s);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), u"&Nē"_s);
    writeOptions(iniPath(home()), 1, 1);
    window = startMainWindow();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), u"&Yes"_s);
}

TEST_P(StartupTest, AboutDialogIsShownModally)
{
    const auto window = startMainWindow();
    QString title;
    scripted.onModal(u"AboutBox"_s, [&title](QDialog *d) {
        title = d->windowTitle();
        click(d, u"OKButton"_s);
        return -1;
    });
    click(window.get(), u"miPar"_s);
    EXPECT_EQ(scripted.modalsRun(), QStringList{u"AboutBox"_s});
    EXPECT_EQ(title, u"Par programmu"_s);
}

// A database without an organisation record: after the other start-up steps
// the organisation window opens with a line on what to fill in first; once
// the record is saved, later starts go without it.
TEST_P(StartupTest, FirstStartOpensTheOrganisationWindowWithAGuide)
{
    // For each language the guided start opens fmUznemums with lbPadoms visible and its text
    // starting with that language's guide. expectAllUsed confirms each queued handler ran. Opening
    // the same window from miOrganizacija must hide lbPadoms.
    withFirstStartGuide = true;
    for (const int valoda : {0, 1}) {
        writeOptions(iniPath(home()), valoda, 1);
        QString guide;
        scripted.onModal(u"fmUznemums"_s, [&](QDialog *d) {
            auto *line = static_cast<QLabel *>(control(d, u"lbPadoms"_s));
            EXPECT_TRUE(line->isVisible());
            guide = line->text();
            return int(QDialog::Rejected);
        });
        const auto window = startMainWindow();
        scripted.expectAllUsed();
        EXPECT_TRUE(guide.startsWith(valoda ? u"The database holds no company details yet."_s
                                            : u"Datubāzē vēl nav organizācijas datu."_s))
            << guide.toStdString();
        // Opened from the menu it says nothing of the kind.
        scripted.onModal(u"fmUznemums"_s, [](QDialog *d) {
            EXPECT_FALSE(control(d, u"lbPadoms"_s)->isVisible());
            return int(QDialog::Rejected);
        });
        click(window.get(), u"miOrganizacija"_s);
        scripted.expectAllUsed();
    }

    // Here the record is saved with cNovertMet set to index 0, which the window reads back as
    // NovertMetode 1. The second start then runs no modal window, so modalsRun stays as it was.
    setInterfaceLanguage(0);
    scripted.onModal(u"fmUznemums"_s, [](QDialog *d) {
        fill(d, u"edAdrese"_s, u"Rīga, Brīvības iela 1"_s);
        fill(d, u"cNovertMet"_s, 0);
        click(d, u"buOk"_s);
        return -1;
    });
    writeOptions(iniPath(home()), 0, 1);
    const auto first = startMainWindow();
    scripted.expectAllUsed();
    EXPECT_EQ(first->NovertMetode, 1);
    const QStringList before = scripted.modalsRun();
    const auto second = startMainWindow();
    EXPECT_EQ(scripted.modalsRun(), before) << "no window at the next start";
}

// About and the settings window say where the data is kept and open it.
TEST_P(StartupTest, AboutAndSettingsShowTheDataFolderAndOpenIt)
{
    // For About and the settings window alike, the folder field shows home() with native
    // separators, is read-only and is wide enough for the whole path. buAtvertMapi records home()
    // in filesOpened, so two entries are expected.
    const auto window = startMainWindow();
    for (const char *windowName : {"AboutBox", "fmOpcijas"}) {
        scripted.onModal(QString::fromLatin1(windowName), [&](QDialog *d) {
            auto *path = static_cast<QLineEdit *>(control(d, u"edDatuMape"_s));
            EXPECT_EQ(path->text(), QDir::toNativeSeparators(home()));
            EXPECT_TRUE(path->isReadOnly());
            EXPECT_GE(path->width(), path->fontMetrics().horizontalAdvance(path->text())) << "the whole path in view";
            click(d, u"buAtvertMapi"_s);
            return int(QDialog::Rejected);
        });
        click(window.get(), QString::fromLatin1(std::string_view(windowName) == "AboutBox" ? "miPar" : "miIestatijumi"));
    }
    scripted.expectAllUsed();
    EXPECT_EQ(scripted.filesOpened(), (QStringList{home(), home()}));
}

// OK stores Valoda 1 and TabParbaude 1 in the ini and trims the organisation name before storing
// it and showing it. The window keeps Valoda 0 and its Latvian captions, and exactly one message
// is shown.
TEST_P(StartupTest, SettingsDialogStoresChoicesForTheNextStart)
{
    const auto window = startMainWindow();
    scripted.onModal(u"fmOpcijas"_s, [](QDialog *d) {
        EXPECT_EQ(static_cast<QComboBox *>(control(d, u"cbValoda"_s))->currentText(), u"Interfeisa valoda - latviešu"_s);
        EXPECT_EQ(static_cast<QLineEdit *>(control(d, u"edUznNosaukums"_s))->text(), u"Organizācijas nosaukums"_s);
        fill(d, u"cbValoda"_s, 1);
        fill(d, u"cbTabParbaude"_s, 1);
        fill(d, u"edUznNosaukums"_s, u"  SIA Drošs darbs "_s);
        click(d, u"buOK"_s);
        return -1;
    });
    click(window.get(), u"miIestatijumi"_s);
    const QSettings ini(iniPath(home()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(u"Opcijas/Valoda"_s).toInt(), 1);
    EXPECT_EQ(ini.value(u"Opcijas/TabParbaude"_s).toInt(), 1);
    EXPECT_EQ(readOrganisationName(home()), u"SIA Drošs darbs"_s);
    EXPECT_EQ(window->UznNosaukums, u"SIA Drošs darbs"_s);
    EXPECT_EQ(window->lbUznemums->text(), u"SIA Drošs darbs"_s);
    // The language changes at the next start only.
    EXPECT_EQ(window->Valoda, 0);
    EXPECT_EQ(window->miBeigt->text(), u"Beigt darbu"_s);
    EXPECT_EQ(scripted.shown().size(), 1);

    // Cancel writes nothing.
    scripted.onModal(u"fmOpcijas"_s, [](QDialog *d) {
        fill(d, u"cbValoda"_s, 0);
        click(d, u"buCancel"_s);
        return -1;
    });
    click(window.get(), u"miIestatijumi"_s);
    // Cancel after changing cbValoda leaves the ini's Valoda at 1, the value stored by the OK
    // above.
    EXPECT_EQ(QSettings(iniPath(home()), QSettings::IniFormat).value(u"Opcijas/Valoda"_s).toInt(), 1);
}

RISKS_INSTANTIATE_ENGINE_TESTS(StartupTest);

// The platform appends an application display name to every window title;
// the program sets none, so titles are exactly the captions, and names
// itself through its window class and desktop entry instead.
TEST(ProgramIdentity, AddsNothingToWindowTitles)
{
    // setProgramIdentity makes the display name equal to the application name "Risks", so window
    // titles get no extra suffix; the desktop file name is "risks".
    setProgramIdentity();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QCoreApplication::applicationName(), u"Risks"_s);
    EXPECT_EQ(QGuiApplication::desktopFileName(), u"risks"_s);
}

// The demo organisation carries an invented name in its settings, so the
// window and the reports do not show the placeholder.
TEST(DemoHome, NamesTheOrganisationInTheSettings)
{
    // The demo fill must create at least one workplace and store its own organisation name, which
    // is neither empty nor the default name.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ConnectionSettings settings;
    settings.sqliteFile = home.filePath(u"Risks.sqlite"_s);
    const DemoSummary summary = fillDemoHome(home.path(), settings, 1);
    EXPECT_GT(summary.workplaces, 0);
    EXPECT_EQ(readOrganisationName(home.path()), demoOrganisationName());
    EXPECT_NE(demoOrganisationName(), defaultOrganisationName());
    EXPECT_FALSE(demoOrganisationName().trimmed().isEmpty());
}

} // namespace

} // namespace risks::test
