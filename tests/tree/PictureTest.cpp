/*
 * Tests the main window's picture commands for workplaces and working environments from start to
 * finish. Each test picks a tree node by the start of its text, scripts the user's answers and
 * file choices, and triggers an action by object name. It then checks the stored picture bytes,
 * the node icon, which commands are enabled, the viewer window or the printed report. PictureTest
 * builds a fresh organisation and main window in SetUp and destroys the window before the base
 * TearDown, so every test starts from the same seeded tree. LoadPicture is tested separately with
 * a dialog built by hand.
 */
#include "support/AppFixture.h"

#include "tree/Bilde.h"
#include "tree/PictureData.h"
#include "data/Jpeg.h"
#include "data/Texts.h"
#include "print/ReportPreview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

// Encodes a JPEG of the given size from an RGB buffer where every byte is 120, so every pixel is
// the same grey. Tests compare two calls of the same size byte for byte, so they rely on the
// encoder giving identical output for identical input.
QByteArray jpeg(int width, int height)
{
    JpegImage image;
    image.width = width;
    image.height = height;
    image.rgb = QByteArray(width * height * 3, char(120));
    return encodeJpeg(image);
}

class PictureTest : public AppTest
{
protected:
    // Returns early when the base fixture skipped or failed, so later calls don't run without a
    // database. The combo box gets the index of the organisation's unit within StrVienIDs, which
    // selects that unit in the window.
    void SetUp() override
    {
        AppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        window = startMainWindow();
        fill(window.get(), u"cbStrVien"_s, int(window->StrVienIDs.indexOf(QString::number(org.unit))));
    }
    // The window is released before the base TearDown runs, so it no longer exists while the base
    // fixture cleans up.
    void TearDown() override
    {
        window.reset();
        AppTest::TearDown();
    }

    // Uses EXPECT rather than ASSERT because a fatal assertion can't return a value. A missing
    // node is reported and nullptr is returned to the caller.
    QTreeWidgetItem *node(const QString &start) const
    {
        QTreeWidgetItem *found = treeNode(*window, start);
        EXPECT_NE(found, nullptr) << "no node " << start.toStdString();
        return found;
    }
    void select(const QString &start) { window->selectNode(node(start)); }
    // Writes the file into the fixture's home directory and returns the full path. A failed open
    // is reported, but the path is still returned.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = home() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Looks the action up by object name on every call, so it always reflects the current enabled
    // state.
    bool enabled(const char *name) const { return window->action(QString::fromUtf8(name))->isEnabled(); }
    // Finds the viewer among the window's children by object name. It is null until a show command
    // has created one.
    TfmBilde *pictureWindow() const { return window->findChild<TfmBilde *>(u"fmBilde"_s); }

    Organisation org;
    std::unique_ptr<TfmMain> window;
};

// Krāsošana starts with no picture, so Show is disabled and adding asks no replace question.
TEST_P(PictureTest, AttachingWithoutAPictureAsksNothingAndEnablesTheCommands)
{
    select(u"Krāsošana"_s);
    ASSERT_FALSE(enabled("miVietaBildeShow"));
    const QByteArray picture = jpeg(40, 30);
    scripted.chooseFile(writeFile(u"foto.jpg"_s, picture));
    trigger(window.get(), u"miVietaBildeAdd"_s);

    // No message of any kind may appear: no question and no error.
    EXPECT_TRUE(scripted.shown().isEmpty());
    EXPECT_EQ(readPicture(db(), PictureOwner::Workplace, org.krasosana), picture);
    EXPECT_TRUE(hasPictureIcon(node(u"Krāsošana"_s)));
    // Once a picture exists, all six picture commands are enabled, under both the "mi" and "po"
    // names.
    for (const char *name : {"miVietaBildeShow", "miVietaBildeDel", "miVietaBildePrint", "poVietaBildeShow",
                             "poVietaBildeDel", "poVietaBildePrint"})
        EXPECT_TRUE(enabled(name)) << name;
}

// Both owners already hold a picture in the seeded data, so each add first asks whether to replace
// it. No must leave the old bytes; a second try answering Yes with a chosen file must store the
// new ones.
TEST_P(PictureTest, AttachingOverAPictureAsksAndNoKeepsIt)
{
    struct Case
    {
        const char *node;
        const char *command;
        PictureOwner owner;
        int key;
        const char *question;
    };
    const Case cases[] = {
        {"Metināšana", "miVietaBildeAdd", PictureOwner::Workplace, org.metinasana,
         "Lai piesaistītu darba vitas attēlu, iepriekšējais attēls tiks dzēsts."},
        {"Cehs", "poVideBildeAdd", PictureOwner::Environment, org.cehs,
         "Lai piesaistītu darba vides attēlu, iepriekšējais attēls tiks dzēsts."},
    };
    const QString file = writeFile(u"foto.jpg"_s, jpeg(8, 8));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        select(QString::fromUtf8(c.node));
        const QByteArray before = readPicture(db(), c.owner, c.key);
        // Clears the record so that last() refers to this round's question only.
        scripted.clear();
        scripted.answer(false);
        trigger(window.get(), QString::fromUtf8(c.command));
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.question));
        EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
        // The replace question comes before anything is stored, so answering No leaves the bytes
        // exactly as read before.
        EXPECT_EQ(readPicture(db(), c.owner, c.key), before);

        scripted.answer(true).chooseFile(file);
        trigger(window.get(), QString::fromUtf8(c.command));
        // Compared against a fresh encode of the same size, which relies on jpeg() being
        // deterministic.
        EXPECT_EQ(readPicture(db(), c.owner, c.key), jpeg(8, 8));
    }
}

// Covers two failure paths: a .jpg file whose content is plain text, and a path that doesn't
// exist. Both must end in an error message, with nothing stored and no picture icon.
TEST_P(PictureTest, AFileThatIsNotAJpegChangesNothing)
{
    select(u"Krāsošana"_s);
    scripted.chooseFile(writeFile(u"teksts.jpg"_s, "not a picture at all"));
    trigger(window.get(), u"miVietaBildeAdd"_s);
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_TRUE(readPicture(db(), PictureOwner::Workplace, org.krasosana).isEmpty());
    EXPECT_FALSE(hasPictureIcon(node(u"Krāsošana"_s)));

    // nav.jpg is never written, so the file can't be opened.
    scripted.chooseFile(home() + u"/nav.jpg"_s);
    trigger(window.get(), u"miVietaBildeAdd"_s);
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_TRUE(readPicture(db(), PictureOwner::Workplace, org.krasosana).isEmpty());
}

// Both refusals must happen before the stored picture is touched. One file is too large on disk;
// the other is small but declares too many pixels.
TEST_P(PictureTest, OversizedFileOrPictureIsRefusedAndTheStoredOneKept)
{
    select(u"Krāsošana"_s);
    writePicture(db(), PictureOwner::Workplace, org.krasosana, jpeg(8, 8));
    QFile big(home() + u"/liels.jpg"_s);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(jpeg(8, 8));
    // The file is one byte over kMaxPictureFileBytes, so the size check alone must reject it.
    ASSERT_TRUE(big.resize(kMaxPictureFileBytes + 1)); // a sparse file: nothing is read
    big.close();

    // A header that claims 10000 x 10000 pixels in a few hundred bytes.
    QByteArray crafted = jpeg(8, 8);
    // Finds the SOF0 marker. In the JPEG layout, bytes 5–8 after it hold the height and then the
    // width, each big-endian.
    const qsizetype sof = crafted.indexOf(QByteArrayView("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    // Sets both the height and width fields to 0x2710; the error text checked below must name
    // 10000.
    crafted[sof + 5] = char(0x27), crafted[sof + 6] = char(0x10), crafted[sof + 7] = char(0x27), crafted[sof + 8] = char(0x10);

    // The picture was stored behind the tree's back: no replace question.
    for (const QString &file : {big.fileName(), writeFile(u"viltots.jpg"_s, crafted)}) {
        scripted.clear();
        scripted.chooseFile(file);
        trigger(window.get(), u"miVietaBildeAdd"_s);
        EXPECT_EQ(scripted.last().kind, MessageKind::Error) << file.toStdString();
        // The size refusal is expected to contain "par lielu", and the pixel refusal the claimed
        // dimension.
        EXPECT_TRUE(scripted.last().text.contains(big.fileName() == file ? u"par lielu"_s : u"10000"_s))
            << scripted.last().text.toStdString();
        EXPECT_EQ(readPicture(db(), PictureOwner::Workplace, org.krasosana), jpeg(8, 8));
    }
}

// The stored blob starts with seven junk bytes ending in 0xFF, followed by the real JPEG, and the
// viewer must still decode it. Selecting the employee shows the picture of the workplace above
// them, titled with the workplace name.
TEST_P(PictureTest, StoredPictureAfterHeaderBytesShowsWithTheName)
{
    writePicture(db(), PictureOwner::Workplace, org.metinasana, QByteArray("header\xFF", 7) + jpeg(40, 30));
    select(u"Bērziņš"_s);
    trigger(window.get(), u"poVietaBildeShow"_s);
    TfmBilde *shown = pictureWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->windowTitle(), u"Metināšana"_s);
    // A small picture opens at its natural size in a non-modal window, and Escape hides it.
    EXPECT_EQ(shown->size(), QSize(40, 30));
    EXPECT_EQ(shown->Image1->pixmap().size(), QSize(40, 30));

    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_FALSE(shown->isVisible());
}

// A 2000 × 1500 environment picture is opened from a workplace node. The title is that workplace's
// environment, the window is held to the expected smaller size, and the pixmap must fit inside it.
TEST_P(PictureTest, LargePictureOpensLimitedToTheScreenArea)
{
    writePicture(db(), PictureOwner::Environment, org.cehs, jpeg(2000, 1500));
    select(u"Krāsošana"_s);
    trigger(window.get(), u"miVideBildeShow"_s);
    TfmBilde *shown = pictureWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), u"Cehs"_s);
    EXPECT_EQ(shown->size(), QSize(992, 723));
    EXPECT_LE(shown->Image1->pixmap().width(), 992);
    EXPECT_LE(shown->Image1->pixmap().height(), 723);
}

TEST_P(PictureTest, UndecodablePictureIsReportedAndNotShown)
{
    // The organisation's stored pictures carry a start marker but no picture.
    select(u"Cehs"_s);
    trigger(window.get(), u"miVideBildeShow"_s);
    // Expects an error message; the viewer was either never created or stays hidden.
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_TRUE(!pictureWindow() || !pictureWindow()->isVisible());
}

// Deleting through an employee node acts on the picture of the employee's workplace. No keeps it.
// Yes removes it, clears the workplace icon, leaves the employee's own icon, and disables every
// workplace picture command except Add; the environment's Delete stays enabled.
TEST_P(PictureTest, DeletingThroughAnEmployeeClearsTheWorkplaceNode)
{
    select(u"Bērziņš"_s);
    scripted.answer(false);
    trigger(window.get(), u"miVietaBildeDel"_s);
    EXPECT_EQ(scripted.last().text, u"Vēlaties dzēst darba vietas attēlu?"_s);
    EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
    EXPECT_FALSE(readPicture(db(), PictureOwner::Workplace, org.metinasana).isEmpty());

    scripted.answer(true);
    trigger(window.get(), u"miVietaBildeDel"_s);
    EXPECT_TRUE(readPicture(db(), PictureOwner::Workplace, org.metinasana).isEmpty());
    EXPECT_FALSE(hasPictureIcon(node(u"Metināšana"_s)));
    EXPECT_EQ(nodeIconOf(node(u"Bērziņš"_s)), NodeIcon::Employee);
    EXPECT_TRUE(enabled("miVietaBildeAdd"));
    for (const char *name : {"miVietaBildeShow", "miVietaBildeDel", "miVietaBildePrint", "poVietaBildeDel"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("miVideBildeDel")); // the environment keeps its picture
}

// For both interface languages, the error title and text are expected in Latvian. Āra darbi is an
// environment without a picture, and Krāsošana is a workplace without one.
TEST_P(PictureTest, DeletingWithoutAPictureGivesTheErrorInEitherLanguage)
{
    // The command is disabled then; the handler still refuses when reached.
    for (int language : {0, 1}) {
        window->Valoda = language;
        setInterfaceLanguage(language);
        select(u"Āra darbi"_s);
        scripted.clear();
        window->action(u"miVideBildeDel"_s)->setEnabled(true);
        trigger(window.get(), u"miVideBildeDel"_s);
        EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
        EXPECT_EQ(scripted.last().text, u"Dzēst nevar, jo darba videi attēls nav pievienots."_s);
        select(u"Krāsošana"_s);
        scripted.clear();
        window->action(u"miVietaBildeDel"_s)->setEnabled(true);
        trigger(window.get(), u"miVietaBildeDel"_s);
        EXPECT_EQ(scripted.last().text, u"Dzēst nevar, jo darba vietai attēls nav pievienots."_s);
    }
    // Restores Latvian so the global language setting doesn't carry over into later tests.
    setInterfaceLanguage(0);
}

// Intercepts the preview dialog, copies its document and rejects the dialog, so nothing reaches a
// printer. The printout must be one page with the date, organisation name and workplace name in
// that order, plus one image at the picture's size.
TEST_P(PictureTest, PrintoutHoldsDateOrganisationNameAndPicture)
{
    writePicture(db(), PictureOwner::Workplace, org.metinasana, jpeg(60, 40));
    window->UznNosaukums = u"SIA Paraugs"_s;
    window->chDatumsDruka->setChecked(true);
    // The chosen date must print as day.month.year with two-digit day and month.
    window->dpDatumsDruka->setDate(QDate(2024, 3, 5));
    select(u"Metināšana"_s);
    report::ReportDocument printed;
    scripted.onModal(u"fmPreview"_s, [&printed](QDialog *dialog) {
        printed = static_cast<TfmPreview *>(dialog)->document();
        return int(QDialog::Rejected);
    });
    trigger(window.get(), u"miVietaBildePrint"_s);
    ASSERT_EQ(printed.pageCount(), 1);
    EXPECT_EQ(printed.texts(), (QStringList{u"05.03.2024"_s, u"SIA Paraugs"_s, u"Metināšana"_s}));
    ASSERT_EQ(printed.images().size(), 1);
    EXPECT_EQ(printed.images().first().size(), QSize(60, 40));
    // QMarginsF takes left, top, right, bottom, so the margins are 15 mm left, 10 mm top, 20 mm
    // right and 10 mm bottom.
    EXPECT_EQ(printed.pageSetup().marginsMm, QMarginsF(15, 10, 20, 10));
}

TEST_P(PictureTest, QuestionsAreAskedInEnglish)
{
    // With English selected, every question and its "Warning!" title must be in English. Every
    // answer is No, so both pictures must still exist at the end.
    setInterfaceLanguage(1);
    const struct
    {
        const char *node;
        const char *command;
        const char *question;
    } cases[] = {
        {"Metināšana", "miVietaBildeAdd", "To attach picture to working place, previous picture will be deleted."},
        {"Cehs", "miVideBildeAdd", "To attach picture to working area, previous picture will be deleted."},
        {"Metināšana", "miVietaBildeDel", "Are you sure to delete picture of working place?"},
        {"Cehs", "miVideBildeDel", "Are you sure to delete picture of working area?"},
    };
    for (const auto &c : cases) {
        select(QString::fromUtf8(c.node));
        scripted.answer(false);
        trigger(window.get(), QString::fromUtf8(c.command));
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.question));
        EXPECT_EQ(scripted.last().title, u"Warning!"_s);
    }
    setInterfaceLanguage(0);
    EXPECT_TRUE(hasPictureIcon(node(u"Metināšana"_s)));
    EXPECT_TRUE(hasPictureIcon(node(u"Cehs"_s)));
}

// LoadPicture is given a dialog and a label built here. For a missing file, it shows an error in
// the current language and runs no dialog. For an existing file, it puts the pixmap in the label
// and runs the dialog modally.
TEST_P(PictureTest, LoadPictureShowsAFileOrSaysItIsMissing)
{
    QDialog explanation;
    // The dialog is named fmPask because modalsRun() records dialogs by object name.
    explanation.setObjectName(u"fmPask"_s);
    // The dialog owns both the label and the layout, so both are destroyed with it at the end of
    // the test.
    auto *image = new QLabel(&explanation);
    (new QVBoxLayout(&explanation))->addWidget(image);

    const QString missing = home() + u"/nav.jpg"_s;
    for (int language : {0, 1}) {
        setInterfaceLanguage(language);
        LoadPicture(&explanation, image, missing);
    }
    setInterfaceLanguage(0);
    ASSERT_EQ(scripted.shown().size(), 2);
    EXPECT_EQ(scripted.shown()[0].title, u"Kļūda"_s);
    EXPECT_EQ(scripted.shown()[0].text, u"Attēla fails "_s + missing
                                            + u" nav atrasts, iespējams, ka tas ir izdzēsts vai pārvietots uz citu direktoriju."_s);
    EXPECT_EQ(scripted.shown()[1].title, u"Error"_s);
    EXPECT_EQ(scripted.shown()[1].text, u"File "_s + missing + u" is not find, it may be deleted or moved to another folder."_s);
    // A missing file must not open the dialog in either language.
    EXPECT_TRUE(scripted.modalsRun().isEmpty());

    // A PNG is used, so loading isn't limited to JPEG files.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = home() + u"/att.png"_s;
    ASSERT_TRUE(picture.save(path));
    LoadPicture(&explanation, image, path);
    EXPECT_EQ(scripted.modalsRun(), QStringList{u"fmPask"_s});
    EXPECT_EQ(image->pixmap().size(), QSize(30, 20));
}

} // namespace

// Instantiates the parameterised tests with the parameter values supplied by this macro.
RISKS_INSTANTIATE_ENGINE_TESTS(PictureTest);

} // namespace risks::test
