#include "support/AppFixture.h"

#include "app/About.h"
#include "app/Application.h"
#include "app/DetailGrid.h"
#include "app/Options.h"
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

namespace risks::test {

namespace {

const QString s(const char *text)
{
    return QString::fromUtf8(text);
}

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
        EXPECT_EQ(medicalReminderText(c.n), s(c.medical));
        EXPECT_EQ(ppeReminderText(c.n), s(c.ppe));
    }
    setInterfaceLanguage(0);
}

TEST(Options, MissingKeysAreWrittenAndOtherSectionsKept)
{
    QTemporaryDir dir;
    const QString ini = iniPath(dir.path());
    {
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(s("Risks/Engine"), s("PostgreSQL"));
        file.setValue(s("Opcijas/Valoda"), 1);
    }
    const Options o = readAndRepairOptions(ini);
    EXPECT_EQ(o.Valoda, 1);
    EXPECT_TRUE(o.checkStructure());
    const QSettings file(ini, QSettings::IniFormat);
    EXPECT_EQ(file.value(s("Opcijas/TabParbaude")).toString(), s("0"));
    EXPECT_EQ(file.value(s("Opcijas/Valoda")).toString(), s("1"));
    EXPECT_EQ(file.value(s("Risks/Engine")).toString(), s("PostgreSQL"));
}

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

TEST(DocumentFolder, MadeWithItsParentsOrReportedInTheLanguageOfTheSettings)
{
    QTemporaryDir dir;
    ScriptedUser user;
    EXPECT_TRUE(ensureDocumentFolder(dir.filePath(s("a/b/Doc")), false));
    EXPECT_TRUE(QDir(dir.filePath(s("a/b/Doc"))).exists());

    // A file where a folder should be: the folder cannot be made.
    QFile blocker(dir.filePath(s("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(s("file/Doc"));
    EXPECT_FALSE(ensureDocumentFolder(path, false));
    EXPECT_EQ(user.last().text, s("Norādītajā ceļā \"") + QDir::toNativeSeparators(path)
                                    + s("\" nevar izveidot dokumentu direktoriju!"));
    EXPECT_FALSE(ensureDocumentFolder(path, true));
    EXPECT_EQ(user.last().text, s("At the given path \"") + QDir::toNativeSeparators(path)
                                    + s("\" is not possible to create folder for documents!"));
}

class StartupTest : public AppTest
{
};

TEST_P(StartupTest, FreshInstallationStartsInLatvianAndWritesSettings)
{
    ASSERT_FALSE(QFile::exists(iniPath(home())));
    const auto window = startMainWindow();
    const QSettings ini(iniPath(home()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(s("Opcijas/Valoda")).toString(), s("0"));
    EXPECT_EQ(ini.value(s("Opcijas/TabParbaude")).toString(), s("0"));
    EXPECT_EQ(structureChecks, QStringList{s("No_Show")});
    EXPECT_EQ(window->Valoda, 0);
    EXPECT_EQ(window->windowTitle(), s("Darba vietas riska faktoru novērtēšana"));
    EXPECT_EQ(window->lbUznemums->text(), s("Organizācijas nosaukums"));
    EXPECT_EQ(window->cbStrVien->count(), 0);
    EXPECT_TRUE(window->StrVienIDs.isEmpty());
    EXPECT_TRUE(QDir(home() + s("/Doc")).exists());
    EXPECT_EQ(window->DocPath, QDir(home()).filePath(s("Doc")));
    EXPECT_TRUE(scripted.shown().isEmpty());
    // No organisation row: no risk method.
    EXPECT_EQ(window->stMetode->text(), QString());
    EXPECT_TRUE(window->startedUp());
}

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
        EXPECT_EQ(window->windowTitle(), s(c.title));
        EXPECT_EQ(window->miBeigt->text(), s(c.exit));
        EXPECT_EQ(window->lbOrg->text(), s(c.org));
        EXPECT_EQ(structureChecks.size(), c.checked ? 1 : 0);
        // Items without an English caption keep the Latvian one.
        EXPECT_EQ(window->miDatiParb->text(), s("Datu inegritātes pārbaude"));
    }
}

TEST_P(StartupTest, EnglishTextsOfMenusPopupsAndGrids)
{
    writeOptions(iniPath(home()), 1, 1);
    const auto window = startMainWindow();
    EXPECT_EQ(window->miJRisks->text(), s("New risk factor (One)"));
    EXPECT_EQ(window->poJRisks->text(), s("New risk factor"));
    EXPECT_EQ(window->poJIALGrupa->text(), s("Groups pf Protection devices"));
    EXPECT_EQ(window->poRSamPasak->text(), s("Riska samaz.pasāk."));
    EXPECT_EQ(window->poVideBildeShow->text(), s("Open picture"));
    EXPECT_EQ(window->po3IALidzInvent->text(), s("IA līdzekļu inventarizācija"));
    EXPECT_EQ(window->poFindPers->text(), s("Find personel"));
    EXPECT_EQ(window->miLabot->text(), s("Edit"));
    EXPECT_EQ(window->chPersonals->text(), s("Personel"));
    EXPECT_EQ(window->tbTreeOpenAll->toolTip(), s("Open All Tree Items"));
    EXPECT_EQ(window->gridKait->model()->headerData(2, Qt::Horizontal).toString(),
              s("Harm-characterize the risk at the working place"));
}

TEST_P(StartupTest, RightPanelKeepsItsWidthWhenTheSplitterMoves)
{
    const auto window = startMainWindow();
    window->show();
    window->spMain->setSizes({1200, 0});
    EXPECT_GE(window->spMain->sizes().at(1), 536);
    EXPECT_GE(window->width(), 801);
}

TEST_P(StartupTest, WrongStructureEndsStartUp)
{
    auto window = std::make_unique<TfmMain>(false);
    window->structureCheck = [](const QString &) { return false; };
    window->show();
    window->FormShow();
    EXPECT_FALSE(window->startedUp());
    EXPECT_FALSE(window->isVisible());
}

TEST_P(StartupTest, RemindersCountDaysBeforeToday)
{
    const QDate today = QDate::currentDate();
    const int unit = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
    add(s("Uznemums"), {{s("NovertMetode"), 2}});
    int first = 0;
    for (const QDate &next : {today.addDays(-1), today.addYears(-2), today, QDate()}) {
        const int id = add(s("Personals"), {{s("StrVienID"), unit}, {s("Uzvards"), s("Kalniņš")},
                                             {s("DatMedParbNak"), next}});
        if (!first)
            first = id;
    }
    const int equipment = add(s("IALidz"), {{s("IALidz"), s("Ķivere")}});
    for (int i = 0; i < 21; ++i)
        add(s("IALidzPers"), {{s("PersonalsID"), first}, {s("IALidzID"), equipment},
                              {s("Derigums"), today.addDays(-1 - i)}});
    add(s("IALidzPers"), {{s("PersonalsID"), first}, {s("IALidzID"), equipment}, {s("Derigums"), today}});

    scripted.answer(false); // the deadlines follow the two reminders
    const auto window = startMainWindow();
    ASSERT_EQ(scripted.shown().size(), 3);
    EXPECT_EQ(scripted.shown().at(2).kind, MessageKind::Question);
    EXPECT_EQ(scripted.shown().at(0).kind, MessageKind::Warning);
    EXPECT_EQ(scripted.shown().at(0).title, s("Uzmanību!"));
    EXPECT_EQ(scripted.shown().at(0).text, s("Atrasti 2 darbinieki, kuriem beidzies medicīniskās pārbaudes termiņš!"));
    EXPECT_EQ(scripted.shown().at(1).text, s("Atrasts 21 izsniegts IA līdzeklis, kuram beidzies izmantošanas termiņš!"));
    EXPECT_EQ(window->NovertMetode, 2);
    EXPECT_EQ(window->stMetode->text(), s(" Riska novērtēšanas metode - Riska matrica (III) (Geronimo, 2001)"));
    EXPECT_EQ(window->cbStrVien->count(), 1);
    EXPECT_EQ(window->cbStrVien->currentIndex(), -1);
    EXPECT_EQ(window->StrVienIDs, QStringList{QString::number(unit)});
}

TEST_P(StartupTest, EnglishRemindersAndTitle)
{
    writeOptions(iniPath(home()), 1, 0);
    const int unit = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
    add(s("Personals"), {{s("StrVienID"), unit}, {s("Uzvards"), s("Kalniņš")},
                         {s("DatMedParbNak"), QDate::currentDate().addMonths(-1)}});
    scripted.answer(false);
    const auto window = startMainWindow();
    ASSERT_EQ(scripted.shown().size(), 2);
    EXPECT_EQ(scripted.shown().at(0).title, s("Warning!"));
    EXPECT_EQ(scripted.shown().at(0).text, s("There is 1 employee to run out medical inspection date!"));
    EXPECT_EQ(scripted.last().text, s("Deadlines: 1 overdue, 0 within 30 days.\nOpen the list of deadlines?"));
}

TEST_P(StartupTest, EscapeAndExitCloseTheWindow)
{
    auto window = startMainWindow();
    window->show();
    window->tvVide->setFocus();
    QTest::keyClick(window->tvVide, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    window = startMainWindow();
    window->show();
    click(window.get(), s("miBeigt"));
    EXPECT_FALSE(window->isVisible());
}

TEST_P(StartupTest, QtButtonsSpeakTheInterfaceLanguage)
{
    auto window = startMainWindow();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), s("&Jā"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), s("&Nē"));
    writeOptions(iniPath(home()), 1, 1);
    window = startMainWindow();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), s("&Yes"));
}

TEST_P(StartupTest, AboutDialogIsShownModally)
{
    const auto window = startMainWindow();
    QString title;
    scripted.onModal(s("AboutBox"), [&title](QDialog *d) {
        title = d->windowTitle();
        click(d, s("OKButton"));
        return -1;
    });
    click(window.get(), s("miPar"));
    EXPECT_EQ(scripted.modalsRun(), QStringList{s("AboutBox")});
    EXPECT_EQ(title, s("Par programmu"));
}

TEST_P(StartupTest, SettingsDialogStoresChoicesForTheNextStart)
{
    const auto window = startMainWindow();
    scripted.onModal(s("fmOpcijas"), [](QDialog *d) {
        EXPECT_EQ(static_cast<QComboBox *>(control(d, s("cbValoda")))->currentText(), s("Interfeisa valoda - latviešu"));
        EXPECT_EQ(static_cast<QLineEdit *>(control(d, s("edUznNosaukums")))->text(), s("Organizācijas nosaukums"));
        fill(d, s("cbValoda"), 1);
        fill(d, s("cbTabParbaude"), 1);
        fill(d, s("edUznNosaukums"), s("  SIA Drošs darbs "));
        click(d, s("buOK"));
        return -1;
    });
    click(window.get(), s("miIestatijumi"));
    const QSettings ini(iniPath(home()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(s("Opcijas/Valoda")).toInt(), 1);
    EXPECT_EQ(ini.value(s("Opcijas/TabParbaude")).toInt(), 1);
    EXPECT_EQ(readOrganisationName(home()), s("SIA Drošs darbs"));
    EXPECT_EQ(window->UznNosaukums, s("SIA Drošs darbs"));
    EXPECT_EQ(window->lbUznemums->text(), s("SIA Drošs darbs"));
    // The language changes at the next start only.
    EXPECT_EQ(window->Valoda, 0);
    EXPECT_EQ(window->miBeigt->text(), s("Beigt darbu"));
    EXPECT_EQ(scripted.shown().size(), 1);

    // Cancel writes nothing.
    scripted.onModal(s("fmOpcijas"), [](QDialog *d) {
        fill(d, s("cbValoda"), 0);
        click(d, s("buCancel"));
        return -1;
    });
    click(window.get(), s("miIestatijumi"));
    EXPECT_EQ(QSettings(iniPath(home()), QSettings::IniFormat).value(s("Opcijas/Valoda")).toInt(), 1);
}

RISKS_INSTANTIATE_ENGINE_TESTS(StartupTest);

// The platform appends an application display name to every window title;
// the program sets none, so titles are exactly the captions, and names
// itself through its window class and desktop entry instead.
TEST(ProgramIdentity, AddsNothingToWindowTitles)
{
    setProgramIdentity();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QCoreApplication::applicationName(), s("Risks"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), s("risks"));
}

// The demo organisation carries an invented name in its settings, so the
// window and the reports do not show the placeholder.
TEST(DemoHome, NamesTheOrganisationInTheSettings)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ConnectionSettings settings;
    settings.sqliteFile = home.filePath(s("Risks.sqlite"));
    const DemoSummary summary = fillDemoHome(home.path(), settings, 1);
    EXPECT_GT(summary.workplaces, 0);
    EXPECT_EQ(readOrganisationName(home.path()), demoOrganisationName());
    EXPECT_NE(demoOrganisationName(), defaultOrganisationName());
    EXPECT_FALSE(demoOrganisationName().trimmed().isEmpty());
}

} // namespace

} // namespace risks::test
