// The selection window of the workplace risk assessment, driven as a user
// would, and the same report made from the command line.

#include "DrVietaFixture.h"
#include "support/ReportTestSupport.h"

#include "app/Application.h"
#include "app/Main.h"
#include "data/Texts.h"
#include "app/ReportCommand.h"
#include "print/ReportPreview.h"
#include "print/ReportProgress.h"
#include "shell/TickDateEdit.h"
#include "reports/drpers/DrPers.h"
#include "reports/drpersnov/DrPersNov.h"
#include "reports/drvieta/DrVieta.h"
#include "reports/journal/DrVietaZurnals.h"
#include "reports/scope/ParticipantList.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

using namespace report;

// Drives the workplace risk assessment selection window through its widgets and checks the
// request, preview and messages it produces, then makes the same report through the command-line
// runner. The fixture builds a DrVietaMainState for one tree level, FormShow consumes it on every
// showing, and the tests then set controls and read back request() or what the scripted user saw
// in modal dialogs. ScriptedUser answers modal dialogs by object name and records the messages
// shown, so a preview or an error can be checked without a person. The command tests reuse the
// same data through ReportCommandTest and check the exit status and the PDF written, and both
// suites run once per database engine.
class DrVietaWindowTest : public SelectionWindowTest<DrVietaTest, TfmDrVieta>
{
protected:
    // Builds the main window's state for a tree selection: -1 is a unit with no node, 0 the work
    // environment, 1 the workplace and 2 the employee under it, while -2 or anything lower leaves
    // no unit at all. For level 2 the node text is the employee, the parent the workplace and the
    // grandparent the environment.
    DrVietaMainState state(int level = -1) const
    {
        DrVietaMainState s;
        s.context = context();
        // Only levels from -1 up carry the unit; the second test is already implied by the first,
        // so -2 and below fall through with the state's default unit.
        if (level >= -1 && level != -2) {
            s.strVienID = k.production;
            s.unitName = QStringLiteral("Ražošana");
        }
        s.nodeLevel = level;
        const QStringList texts{QStringLiteral("Metāla cehs"), QStringLiteral("Metinātājs - 2 vietas"),
                                QStringLiteral("Ozols Jānis")};
        // Negative levels stop here with no node texts or ids, which is how the "unit only" and
        // "nothing chosen" cases differ from a tree node.
        if (level >= 0) {
            s.nodeText = texts.at(level);
            s.parentText = level >= 1 ? texts.at(level - 1) : QString();
            // The tree has three levels, so the only grandparent there can be is the environment
            // at index 0.
            s.grandparentText = level >= 2 ? texts.at(0) : QString();
            s.videID = k.cehs;
            // An environment node has no workplace, so vietaID stays 0 for level 0 and the scope
            // cannot go below the environment.
            s.vietaID = level >= 1 ? k.metinatajs : 0;
        }
        return s;
    }

    // Answers modal dialogs by object name and keeps the messages shown, so preview and error
    // paths can be checked without blocking.
    ScriptedUser scripted;
};

// Each selection decides which scope buttons are enabled, checks the deepest one it allows and
// adds the chosen names to the captions; an employee node (level 2) gives the same result as its
// workplace.
TEST_P(DrVietaWindowTest, ScopeOptionsFollowTheSelectedNode)
{
    struct Case
    {
        int level; // -2: neither node nor unit
        QString checked;
        QStringList enabled;
        QString unitCaption, environmentCaption, workplaceCaption;
    };
    // Base captions; a scope that has a selection appends " - " and that node's or unit's name.
    const QString u = QStringLiteral("Atlasīt datus struktūrvienībai"), e = QStringLiteral("Atlasīt datus darba videi"),
                  w = QStringLiteral("Atlasīt datus darba vietai");
    const QList<Case> cases{
        {-2, QStringLiteral("rbAll"), {QStringLiteral("rbAll")}, u, e, w},
        {-1, QStringLiteral("rbStrVien"), {QStringLiteral("rbAll"), QStringLiteral("rbStrVien")}, u + QStringLiteral(" - Ražošana"), e, w},
        {0, QStringLiteral("rbVide"), {QStringLiteral("rbAll"), QStringLiteral("rbStrVien"), QStringLiteral("rbVide")},
         u + QStringLiteral(" - Ražošana"), e + QStringLiteral(" - Metāla cehs"), w},
        {1, QStringLiteral("rbVieta"), {QStringLiteral("rbAll"), QStringLiteral("rbStrVien"), QStringLiteral("rbVide"), QStringLiteral("rbVieta")},
         u + QStringLiteral(" - Ražošana"), e + QStringLiteral(" - Metāla cehs"), w + QStringLiteral(" - Metinātājs - 2 vietas")},
        {2, QStringLiteral("rbVieta"), {QStringLiteral("rbAll"), QStringLiteral("rbStrVien"), QStringLiteral("rbVide"), QStringLiteral("rbVieta")},
         u + QStringLiteral(" - Ražošana"), e + QStringLiteral(" - Metāla cehs"), w + QStringLiteral(" - Metinātājs - 2 vietas")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        DrVietaMainState s = state(c.level);
        // Forces the "no unit" case explicitly instead of relying on the defaults that state(-2)
        // leaves.
        if (c.level == -2) {
            s.strVienID = 0;
            s.unitName.clear();
        }
        window->FormShow(s);
        QStringList enabled;
        QString checked;
        // Buttons are visited in a fixed order so the enabled list compares directly against the
        // expected order.
        for (QRadioButton *rb : {window->rbAll, window->rbStrVien, window->rbVide, window->rbVieta}) {
            if (rb->isEnabled())
                enabled << rb->objectName();
            if (rb->isChecked())
                checked = rb->objectName();
        }
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(window->rbStrVien->text(), c.unitCaption);
        EXPECT_EQ(window->rbVide->text(), c.environmentCaption);
        EXPECT_EQ(window->rbVieta->text(), c.workplaceCaption);
    }
}

// The employee and workplace selection windows close on Esc with or without
// modifier keys, pressed wherever the focus is.
TEST_P(DrVietaWindowTest, SelectionWindowsCloseOnEscapeWithAnyModifier)
{
    // Each window is built fresh from the data module; the name only labels the trace.
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QDialog>()>>> windows{
        {"fmDrVieta", [this] { return std::make_unique<TfmDrVieta>(*dm); }},
        {"fmDrPers", [this] { return std::make_unique<TfmDrPers>(*dm); }},
        {"fmDrPersNov", [this] { return std::make_unique<TfmDrPersNov>(*dm); }},
        {"fmDrVietaZurnals", [this] { return std::make_unique<TfmDrVietaZurnals>(*dm); }},
    };
    for (const auto &[name, make] : windows) {
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                     Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                     Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            SCOPED_TRACE(std::string(name) + " modifiers " + std::to_string(modifiers.toInt()));
            const std::unique_ptr<QDialog> window = make();
            window->show();
            // The key goes to a child button, not the dialog, so Esc must close the window from
            // wherever the focus sits.
            QPushButton *preview = window->findChild<QPushButton *>(QStringLiteral("buSkatit"));
            ASSERT_NE(preview, nullptr);
            QTest::keyClick(preview, Qt::Key_Escape, modifiers);
            // Checks that the window is hidden, not merely that a result was set.
            EXPECT_FALSE(window->isVisible());
        }
    }
}

// A new FormShow clears the option boxes and restores default spacing, first page, dates and
// employee ticks, but the first signature block's typed institution and position survive.
TEST_P(DrVietaWindowTest, EachShowingResetsTheChoicesButKeepsWhatWasTyped)
{
    window->FormShow(state(1));
    for (QCheckBox *c : {window->chRisks_NAV, window->chCelonis, window->chApraksts, window->chParaksts1,
                         window->chParaksts3, window->chPasakumi})
        c->setChecked(true);
    window->chAttels->setChecked(true);
    window->chPers->setChecked(false);
    window->chRepNew->setChecked(false);
    window->edIestade1->setText(QStringLiteral("SIA \"Mūsu firma\""));
    window->edAmats1->setText(QStringLiteral("Speciālists"));
    window->edIestade30->setText(QStringLiteral("cits"));
    window->edAtstarpe->setText(QStringLiteral("5"));
    window->edlpp->setText(QStringLiteral("3"));
    // Ticks the first employee so the next showing can prove the list is rebuilt unticked.
    window->lvDarb->model()->setData(window->lvDarb->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    window->dpDatums1->setChecked(false);

    // Showing at level 0 also leaves the description box cleared, which in turn disables the
    // picture box checked below.
    window->FormShow(state(0));
    for (QCheckBox *c : {window->chRisks_NAV, window->chCelonis, window->chApraksts, window->chAttels,
                         window->chParaksts1, window->chParaksts3, window->chPasakumi})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    for (QCheckBox *c : {window->chPers, window->chRepNew, window->chDrukatInstr, window->chDat})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_FALSE(window->chAttels->isEnabled());
    EXPECT_EQ(window->edIestade1->text(), QStringLiteral("SIA \"Mūsu firma\""));
    EXPECT_EQ(window->edAmats1->text(), QStringLiteral("Speciālists"));
    EXPECT_EQ(window->edIestade2->text(), QStringLiteral("SIA \"Velmo-Serviss\""));
    // Unlike the first block, the third institution entry is refilled from the context's
    // organisation each time, so the typed "cits" is lost.
    EXPECT_EQ(window->edIestade30->text(), context().organisation);
    EXPECT_EQ(window->edAtstarpe->text(), QStringLiteral("0"));
    EXPECT_EQ(window->edlpp->text(), QStringLiteral("1"));
    EXPECT_TRUE(window->dpDatums1->isChecked());
    // With no pickedDate in the state, the first signature date falls back to today and is
    // re-ticked.
    EXPECT_EQ(window->dpDatums1->date(), QDate::currentDate()) << "no date picked in the main window";
    EXPECT_TRUE(window->rbDrukatVelmo->isChecked());
    const QAbstractItemModel *list = window->lvDarb->model();
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->index(0, 0).data(Qt::CheckStateRole), Qt::Unchecked);
    // Employees by unit name, surname, first name; caption surname and first name.
    EXPECT_EQ(list->index(0, 0).data(), QStringLiteral("Kalniņa Ilze"));
    EXPECT_EQ(list->index(1, 0).data(), QStringLiteral("Bērziņa Anna"));
    EXPECT_EQ(list->index(2, 1).data(), QStringLiteral("Metinātājs"));

    DrVietaMainState picked = state(0);
    // A leap day checks that the picked date passes through unchanged.
    picked.pickedDate = QDate(2024, 2, 29);
    window->FormShow(picked);
    // The date picked in the main window lands in the fourth date picker, not in dpDatums1.
    EXPECT_EQ(window->dpDatums4->date(), QDate(2024, 2, 29));
}

TEST_P(DrVietaWindowTest, OptionsEnableTheirDependantsAndSignatureBlocksShowTheirEntries)
{
    window->FormShow(state(1));
    window->chAttels->setChecked(false);
    window->chApraksts->setChecked(true);
    // The picture box is enabled only while the description box is ticked; clearing the
    // description also clears the picture.
    EXPECT_TRUE(window->chAttels->isEnabled());
    window->chAttels->setChecked(true);
    window->chApraksts->setChecked(false);
    EXPECT_FALSE(window->chAttels->isEnabled());
    EXPECT_FALSE(window->chAttels->isChecked()) << "the picture prints only with the description";

    // The instruction box is cleared first while the new-printout box is still on; turning the new
    // printout off then forces it back on and locks it.
    window->chDrukatInstr->setChecked(false);
    window->chRepNew->setChecked(false);
    EXPECT_TRUE(window->chDrukatInstr->isChecked());
    EXPECT_FALSE(window->chDrukatInstr->isEnabled());

    // Signature block entries stay hidden until their box is ticked.
    EXPECT_TRUE(window->edIestade1->isHidden());
    window->chParaksts1->setChecked(true);
    EXPECT_FALSE(window->edIestade1->isHidden());
    EXPECT_FALSE(window->dpDatums1->isHidden());
    window->chParaksts1->setChecked(false);
    EXPECT_TRUE(window->edIestade1->isHidden());
    // Clearing the box hides the entries again, but the date picker keeps its visibility.
    EXPECT_FALSE(window->dpDatums1->isHidden()) << "the date picker stays once shown";
    window->chParaksts3->setChecked(true);
    EXPECT_FALSE(window->lvDarb->isHidden());

    // The layout follows the new-printout and personnel boxes.
    struct Case
    {
        bool repNew, pers;
        DrVietaForm form;
    };
    // New printout gives the table layout; without it, the personnel box chooses between the
    // portrait and the summed portrait.
    for (const Case &c : {Case{true, false, DrVietaForm::Table}, Case{false, true, DrVietaForm::Portrait},
                          Case{false, false, DrVietaForm::PortraitSummed}}) {
        window->chRepNew->setChecked(c.repNew);
        window->chPers->setChecked(c.pers);
        EXPECT_EQ(window->request().form, c.form);
    }
    // state(1) chose a workplace, so the request's scope and id come from that node.
    const DrVietaRequest r = window->request();
    EXPECT_EQ(r.scope, DrVietaScope::Workplace);
    EXPECT_EQ(r.vietaID, k.metinatajs);
}

// The spacing and first-page entries step with their up-down buttons and the
// arrow keys, 0 to 9 and 1 to 9; a typed 0 still starts the pages at 0. The
// page entry stands in the gap of "Sākt drukāt no … lpp.".
TEST_P(DrVietaWindowTest, SpacingAndFirstPageStepWithinTheirRanges)
{
    // The window must be on screen for isVisible on the up buttons to mean anything.
    window->FormShow(state(1));
    window->show();
    struct Case
    {
        const char *entry;
        const char *upDown;
        int from, to;
    };
    for (const Case &c : {Case{"edAtstarpe", "Atstarpe", 0, 9}, Case{"edlpp", "lpp", 1, 9}}) {
        SCOPED_TRACE(c.entry);
        auto *entry = window->findChild<QLineEdit *>(QString::fromLatin1(c.entry));
        auto *up = window->findChild<QToolButton *>(u"buUp"_s + QString::fromLatin1(c.upDown));
        auto *down = window->findChild<QToolButton *>(u"buDown"_s + QString::fromLatin1(c.upDown));
        ASSERT_TRUE(entry && up && down);
        EXPECT_TRUE(up->isVisible());
        EXPECT_NE(window->findChild<QWidget *>(u"UpDown"_s + QString::fromLatin1(c.upDown)), nullptr);
        // Twelve clicks are more than either range is wide, so the entry must stop at its lower
        // bound rather than wrap or go below it.
        for (int i = 0; i < 12; ++i)
            down->click();
        EXPECT_EQ(entry->text().toInt(), c.from);
        for (int i = 0; i < 12; ++i)
            up->click();
        EXPECT_EQ(entry->text().toInt(), c.to);
        entry->setFocus();
        // The Down arrow in the entry steps once, like the down button, e.g. 9 to 8.
        QTest::keyClick(entry, Qt::Key_Down);
        EXPECT_EQ(entry->text().toInt(), c.to - 1);
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(entry, Qt::Key_Down);
        EXPECT_EQ(entry->text().toInt(), c.from);
    }
    // A typed value is taken as is: 0 lies below the button range of 1 to 9 yet reaches the
    // request.
    window->edlpp->setText(QStringLiteral("0"));
    EXPECT_EQ(window->request().firstPage, 0);

    // In the gap: after "Sākt drukāt no", before "lpp.".
    const QFontMetrics metrics = window->Label3->fontMetrics();
    const QRect box = window->findChild<QWidget *>(u"UpDownlpp"_s)->geometry();
    EXPECT_EQ(window->findChild<QWidget *>(u"UpDownlpp"_s)->parentWidget(), window->Label3);
    EXPECT_GE(box.left(), metrics.horizontalAdvance(u"Sākt drukāt no"_s));
    const QString text = window->Label3->text();
    // The box's right edge may not pass the width of the text up to "lpp.", so it fits in the gap
    // before that word.
    EXPECT_LE(box.right(), metrics.horizontalAdvance(text.left(text.indexOf(u"lpp."_s))));
    window->hide();
}

TEST_P(DrVietaWindowTest, PreviewShowsTheReportAndAnEmptySelectionSaysDataNotFound)
{
    window->FormShow(state(1));
    QStringList previewed;
    // Captures the preview's document texts and accepts it, so no real preview window blocks the
    // test.
    scripted.onModal(QStringLiteral("fmPreview"), [&](QDialog *dialog) {
        previewed = static_cast<TfmPreview *>(dialog)->document().texts();
        return int(QDialog::Accepted);
    });
    window->buSkatit->click();
    EXPECT_TRUE(previewed.contains(QStringLiteral("Metinātājs")));
    EXPECT_FALSE(previewed.contains(QStringLiteral("Virpotājs"))) << "one workplace chosen";
    // A successful preview shows no message box.
    EXPECT_TRUE(scripted.shown().isEmpty());

    // An empty unit gives the same error in both languages, with title and text taken from the
    // context's language.
    for (const bool english : {false, true}) {
        DrVietaMainState empty = state(-1);
        empty.strVienID = k.emptyUnit;
        empty.context.english = english;
        window->FormShow(empty);
        window->buSkatit->click();
        EXPECT_EQ(scripted.last().kind, MessageKind::Error);
        EXPECT_EQ(scripted.last().title, english ? QStringLiteral("Error") : QStringLiteral("Kļūda"));
        EXPECT_EQ(scripted.last().text, english ? QStringLiteral("Data not found!") : QStringLiteral("Dati nav atrasti!"));
    }
    // After the last, English, showing the window's own captions are English while the unit name
    // stays as stored data.
    EXPECT_EQ(window->buSkatit->text(), QStringLiteral("Preview"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Select data for working place risk assessment"));
    EXPECT_EQ(window->lbAmats30->text(), QStringLiteral("Avocation"));
    EXPECT_EQ(window->rbStrVien->text(), QStringLiteral("Select data for department - Ražošana"));
}

TEST_P(DrVietaWindowTest, StoppingTheProgressWindowStopsTheReportAndShowsNothing)
{
    // The window comes with the first step instead of after half a second.
    struct ShowAtOnce
    {
        // The old delay is saved and put back in the destructor, so later tests keep their delay
        // even if an assertion returns early.
        int before = ProgressWindow::setShowDelay(0);
        ~ShowAtOnce() { ProgressWindow::setShowDelay(before); }
    } atOnce;
    window->FormShow(state(-1));
    bool previewed = false;
    scripted.onModal(QStringLiteral("fmPreview"), [&](QDialog *) {
        previewed = true;
        return int(QDialog::Accepted);
    });

    // The user presses the window's stop button as soon as it shows.
    QString buttonText, labelText;
    // A zero-interval timer fires whenever the event loop runs during the report, which acts as
    // the user pressing stop as soon as the progress window appears.
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(w);
            // Skips every top-level widget except a visible progress window with this object name.
            if (!progress || progress->objectName() != QStringLiteral("fmProgress") || !progress->isVisible())
                continue;
            auto *stop = progress->findChild<QPushButton *>();
            ASSERT_NE(stop, nullptr);
            buttonText = stop->text();
            labelText = progress->findChild<QLabel *>()->text();
            // The timer is stopped before the click so it acts once; an inactive timer afterwards
            // proves the window was found.
            user.stop();
            stop->click();
        }
    });
    user.start();
    window->buSkatit->click();

    EXPECT_FALSE(user.isActive()) << "the progress window never showed";
    EXPECT_EQ(buttonText, QStringLiteral("Pārtraukt"));
    // The label already counts workplaces read, so stopping lands in the reading phase.
    EXPECT_TRUE(labelText.startsWith(QStringLiteral("Nolasītas darba vietas: "))) << labelText.toStdString();
    // Stopped while reading: no preview, no message, no window left behind.
    EXPECT_FALSE(previewed);
    EXPECT_TRUE(scripted.shown().isEmpty());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog *>(w) && w->isVisible());

    // The next run is not stopped by the last one.
    user.disconnect();
    window->buSkatit->click();
    EXPECT_TRUE(previewed);
}

// The main window's print button, with a unit chosen, opens the selection window already set to
// that unit.
TEST_P(DrVietaWindowTest, ThePrintButtonOfTheMainWindowOpensTheWindowForTheChosenUnit)
{
    // The main window reads its database from the home folder, so it is pointed at the test
    // database.
    setHomeFolder(database->folder());
    TfmMain main(false);
    // The structure check is stubbed to succeed and the first-start guide emptied, so FormShow
    // opens no other dialog.
    main.structureCheck = [](const QString &) { return true; };
    main.firstStartGuide = {};
    main.FormShow();
    ASSERT_TRUE(main.selectUnit(k.production));
    QString caption;
    bool unitChosen = false;
    scripted.onModal(QStringLiteral("fmDrVieta"), [&](QDialog *dialog) {
        auto *w = static_cast<TfmDrVieta *>(dialog);
        caption = w->rbStrVien->text();
        unitChosen = w->rbStrVien->isChecked() || w->rbVide->isChecked() || w->rbVieta->isChecked();
        // Rejected so that nothing prints after the window is inspected.
        return int(QDialog::Rejected);
    });
    main.tbPrint->click();
    // Only the selection window was run modally, nothing before it.
    EXPECT_EQ(scripted.modalsRun(), QStringList{QStringLiteral("fmDrVieta")});
    EXPECT_EQ(caption, QStringLiteral("Atlasīt datus struktūrvienībai - Ražošana"));
    EXPECT_TRUE(unitChosen);
    // The print menu entry stays enabled once a unit is chosen.
    EXPECT_TRUE(main.action(QStringLiteral("poDrRisksVieta"))->isEnabled());
}

// The command line runs the same window offscreen on the home database.
class DrVietaCommandTest : public ReportCommandTest<DrVietaWindowTest>
{
};

// Arguments are report name, an empty slot, unit, node path joined by "/", date and
// "control=value" settings; an empty dpDatums1 clears the date so it prints as the blank
// "__.__.____".
TEST_P(DrVietaCommandTest, WritesTheChosenNodeWithTheWindowsControlsSet)
{
    ASSERT_EQ(run({QStringLiteral("QRepDrVieta"), {}, QStringLiteral("Ražošana"), QStringLiteral("Metāla cehs/Metinātājs/Ozols Jānis"),
                   QStringLiteral("14.03.2024"),
                   {QStringLiteral("chCelonis=1"), QStringLiteral("chParaksts1=1"), QStringLiteral("edUzvards1=Liepa"),
                    QStringLiteral("dpDatums1="), QStringLiteral("chParaksts3=1"), QStringLiteral("lvDarb=Ozols Jānis")}}),
              0);
    // Exit status 0 alone is not enough; the PDF must exist before its texts are read.
    ASSERT_TRUE(QFile::exists(pdf));
    expectPdfTexts(pdf,
                   {QStringLiteral("Metinātājs"), QStringLiteral("14.03.2024"),
                    QStringLiteral("Kompresors un metināšanas iekārtas"), QStringLiteral("Liepa"),
                    QStringLiteral("__.__.____"), QStringLiteral("Darbinieks:"), QStringLiteral("Ozols Jānis")},
                   {QStringLiteral("Virpotājs")}); // only the chosen workplace
}

// A read of the report's data that fails ends the run with 1 and leaves no
// file, even though the window's own reads went well.
TEST_P(DrVietaCommandTest, AFailedReadOfTheReportEndsWithOneAndNoFile)
{
    // Renaming a column the report reads breaks its own query while leaving the window's reads
    // intact.
    db().transact([&] { db().exec(QStringLiteral("ALTER TABLE Risks RENAME COLUMN Celonis TO CelonisCits")); });
    // Status 1 marks a failure during the run, unlike the 2 given for unknown names below.
    EXPECT_EQ(run({QStringLiteral("QRepDrVietaNew"), {}, QStringLiteral("Ražošana")}), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Each unknown report, unit, node, control, non-numeric box value, employee absent from the list
// or impossible date ends with 2 and no file; the empty unit gets as far as the window's message
// and ends with 1.
TEST_P(DrVietaCommandTest, UnknownNamesExitWithTwoAndAMessageOfTheWindowWithOne)
{
    struct Case
    {
        ReportCommandOptions options;
        int status;
    };
    const QList<Case> cases{
        {{QStringLiteral("QRepNekas")}, 2},
        {{QStringLiteral("QRepDrVietaNew"), {}, QStringLiteral("Nav tādas")}, 2},
        {{QStringLiteral("QRepDrVietaNew"), {}, QStringLiteral("Ražošana"), QStringLiteral("Metāla cehs/Nav tādas")}, 2},
        {{QStringLiteral("QRepDrVietaNew"), {}, {}, {}, {}, {QStringLiteral("chNekas=1")}}, 2},
        {{QStringLiteral("QRepDrVietaNew"), {}, {}, {}, {}, {QStringLiteral("chCelonis=ja")}}, 2},
        {{QStringLiteral("QRepDrVietaNew"), {}, {}, {}, {}, {QStringLiteral("chParaksts3=1"), QStringLiteral("lvDarb=Nav Tāda")}}, 2},
        {{QStringLiteral("QRepDrVietaNew"), {}, {}, {}, QStringLiteral("31.02.2024")}, 2},
        // The empty unit: the window says "Dati nav atrasti!".
        {{QStringLiteral("QRepDrVietaNew"), {}, QStringLiteral("Ēdnīca")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.report.toStdString() + " " + c.options.unit.toStdString() + " " +
                     c.options.sets.join(QLatin1Char(' ')).toStdString());
        // Removed before each run so the check sees only this run's output.
        QFile::remove(pdf);
        EXPECT_EQ(run(c.options), c.status);
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // With no options the runner lists the report names and succeeds.
    EXPECT_EQ(runReportCommand({}), 0) << "no name lists the reports";
}

// Each suite runs once per database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(DrVietaWindowTest);
RISKS_INSTANTIATE_ENGINE_TESTS(DrVietaCommandTest);

} // namespace
} // namespace risks::test
