/*
 * Tests, instantiated once per database engine, for attaching, showing, deleting and printing the
 * pictures stored for the workplace and environment nodes of the main window's tree. Each test
 * starts with a fresh organisation, a started main window and the organisation's unit chosen in
 * cbStrVien. The scripted user must be given file choices and answers before a command is
 * triggered, and it records every message shown. Stored bytes are checked straight in the database
 * with readPicture, and writePicture stores pictures without going through the window.
 */
#include "support/AppFixture.h"

#include "app/Bilde.h"
#include "app/PictureData.h"
#include "data/Jpeg.h"
#include "data/Texts.h"
#include "reports/ReportPreview.h"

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

namespace risks::test {

namespace {

// Converts UTF-8 literals so Latvian node names and messages compare equal to the window's
// QStrings.
const QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Builds a uniform picture of the given size. Tests compare stored bytes against a fresh call, so
// they rely on the same size always encoding to the same bytes.
QByteArray jpeg(int width, int height)
{
    JpegImage image;
    image.width = width;
    image.height = height;
    // Three bytes per pixel, all 120: jpeg(40, 30) starts from 3600 bytes.
    image.rgb = QByteArray(width * height * 3, char(120));
    return encodeJpeg(image);
}

class PictureTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Stops before starting a window when the base fixture skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        window = startMainWindow();
        // The unit's position in StrVienIDs is used as the combo index, so StrVienIDs is taken to
        // follow the order of cbStrVien's entries.
        fill(window.get(), s("cbStrVien"), int(window->StrVienIDs.indexOf(QString::number(org.unit))));
    }
    void TearDown() override
    {
        // The window is released before the base fixture tears down, so it is gone before what the
        // base set up is undone.
        window.reset();
        AppTest::TearDown();
    }

    QTreeWidgetItem *node(const QString &start) const
    {
        // A missing node is a non-fatal failure, and callers then get nullptr.
        QTreeWidgetItem *found = treeNode(*window, start);
        EXPECT_NE(found, nullptr) << "no node " << start.toStdString();
        return found;
    }
    void select(const QString &start) { window->selectNode(node(start)); }
    // A file that fails to open is reported, but its path is still returned.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = home() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    bool enabled(const char *name) const { return window->action(s(name))->isEnabled(); }
    TfmBilde *pictureWindow() const { return window->findChild<TfmBilde *>(s("fmBilde")); }

    Organisation org;
    std::unique_ptr<TfmMain> window;
};

TEST_P(PictureTest, AttachingWithoutAPictureAsksNothingAndEnablesTheCommands)
{
    select(s("Krāsošana"));
    ASSERT_FALSE(enabled("miVietaBildeShow"));
    const QByteArray picture = jpeg(40, 30);
    // The file is chosen before the trigger because the add command asks for it while it runs.
    scripted.chooseFile(writeFile(s("foto.jpg"), picture));
    trigger(window.get(), s("miVietaBildeAdd"));

    // Krāsošana has no picture yet, so no replace question is expected.
    EXPECT_TRUE(scripted.shown().isEmpty());
    EXPECT_EQ(readPicture(db(), PictureOwner::Workplace, org.krasosana), picture);
    EXPECT_TRUE(hasPictureIcon(node(s("Krāsošana"))));
    for (const char *name : {"miVietaBildeShow", "miVietaBildeDel", "miVietaBildePrint", "poVietaBildeShow",
                             "poVietaBildeDel", "poVietaBildePrint"})
        EXPECT_TRUE(enabled(name)) << name;
}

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
    // Both nodes already hold a picture from addOrganisation, which is why the replace question
    // appears; the second case goes through the popup command.
    const Case cases[] = {
        {"Metināšana", "miVietaBildeAdd", PictureOwner::Workplace, org.metinasana,
         "Lai piesaistītu darba vitas attēlu, iepriekšējais attēls tiks dzēsts."},
        {"Cehs", "poVideBildeAdd", PictureOwner::Environment, org.cehs,
         "Lai piesaistītu darba vides attēlu, iepriekšējais attēls tiks dzēsts."},
    };
    const QString file = writeFile(s("foto.jpg"), jpeg(8, 8));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        select(s(c.node));
        const QByteArray before = readPicture(db(), c.owner, c.key);
        // Answering No must show the question and leave the stored bytes as they were.
        scripted.clear();
        scripted.answer(false);
        trigger(window.get(), s(c.command));
        EXPECT_EQ(scripted.last().text, s(c.question));
        EXPECT_EQ(scripted.last().title, s("Uzmanību!"));
        EXPECT_EQ(readPicture(db(), c.owner, c.key), before);

        // Yes and the file are set together, so this second trigger replaces the picture.
        scripted.answer(true).chooseFile(file);
        trigger(window.get(), s(c.command));
        EXPECT_EQ(readPicture(db(), c.owner, c.key), jpeg(8, 8));
    }
}

TEST_P(PictureTest, AFileThatIsNotAJpegChangesNothing)
{
    select(s("Krāsošana"));
    // A .jpg name on text content is refused with an error, and neither the database nor the icon
    // changes.
    scripted.chooseFile(writeFile(s("teksts.jpg"), "not a picture at all"));
    trigger(window.get(), s("miVietaBildeAdd"));
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_TRUE(readPicture(db(), PictureOwner::Workplace, org.krasosana).isEmpty());
    EXPECT_FALSE(hasPictureIcon(node(s("Krāsošana"))));

    // A path that does not exist is refused the same way.
    scripted.chooseFile(home() + s("/nav.jpg"));
    trigger(window.get(), s("miVietaBildeAdd"));
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_TRUE(readPicture(db(), PictureOwner::Workplace, org.krasosana).isEmpty());
}

TEST_P(PictureTest, OversizedFileOrPictureIsRefusedAndTheStoredOneKept)
{
    select(s("Krāsošana"));
    // Stored directly, so the tree shows no icon and the add command asks nothing before reading
    // the file.
    writePicture(db(), PictureOwner::Workplace, org.krasosana, jpeg(8, 8));
    QFile big(home() + s("/liels.jpg"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(jpeg(8, 8));
    // One byte over the limit, so the size check alone must refuse it.
    ASSERT_TRUE(big.resize(kMaxPictureFileBytes + 1)); // a sparse file: nothing is read
    big.close();

    // A header that claims 10000 x 10000 pixels in a few hundred bytes.
    QByteArray crafted = jpeg(8, 8);
    // In the SOF0 segment, the two length bytes and one precision byte follow the marker, so
    // height sits at +5..+6 and width at +7..+8; 0x2710 is 10000.
    const qsizetype sof = crafted.indexOf(QByteArrayView("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    crafted[sof + 5] = char(0x27), crafted[sof + 6] = char(0x10), crafted[sof + 7] = char(0x27), crafted[sof + 8] = char(0x10);

    // The picture was stored behind the tree's back: no replace question.
    for (const QString &file : {big.fileName(), writeFile(s("viltots.jpg"), crafted)}) {
        scripted.clear();
        scripted.chooseFile(file);
        trigger(window.get(), s("miVietaBildeAdd"));
        EXPECT_EQ(scripted.last().kind, MessageKind::Error) << file.toStdString();
        // The oversized file's message contains "par lielu", and the crafted one names its 10000
        // size.
        EXPECT_TRUE(scripted.last().text.contains(big.fileName() == file ? s("par lielu") : s("10000")))
            << scripted.last().text.toStdString();
        EXPECT_EQ(readPicture(db(), PictureOwner::Workplace, org.krasosana), jpeg(8, 8));
    }
}

TEST_P(PictureTest, StoredPictureAfterHeaderBytesShowsWithTheName)
{
    // Seven bytes come before the JPEG data, so the picture is only found if the start of the JPEG
    // is looked for.
    writePicture(db(), PictureOwner::Workplace, org.metinasana, QByteArray("header\xFF", 7) + jpeg(40, 30));
    // Selecting the employee shows the picture of his workplace, Metināšana, whose name becomes
    // the window title.
    select(s("Bērziņš"));
    trigger(window.get(), s("poVietaBildeShow"));
    TfmBilde *shown = pictureWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // The window is not modal, and Escape only hides it, so the pointer stays valid for the next
    // check.
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->windowTitle(), s("Metināšana"));
    // A picture that fits is shown at exactly its own size.
    EXPECT_EQ(shown->size(), QSize(40, 30));
    EXPECT_EQ(shown->Image1->pixmap().size(), QSize(40, 30));

    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_FALSE(shown->isVisible());
}

TEST_P(PictureTest, LargePictureOpensLimitedToTheScreenArea)
{
    writePicture(db(), PictureOwner::Environment, org.cehs, jpeg(2000, 1500));
    select(s("Krāsošana"));
    trigger(window.get(), s("miVideBildeShow"));
    TfmBilde *shown = pictureWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), s("Cehs"));
    // A 2000 x 1500 picture is held to a 992 x 723 window, and its pixmap never exceeds that.
    EXPECT_EQ(shown->size(), QSize(992, 723));
    EXPECT_LE(shown->Image1->pixmap().width(), 992);
    EXPECT_LE(shown->Image1->pixmap().height(), 723);
}

TEST_P(PictureTest, UndecodablePictureIsReportedAndNotShown)
{
    // The organisation's stored pictures carry a start marker but no picture.
    select(s("Cehs"));
    trigger(window.get(), s("miVideBildeShow"));
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_TRUE(!pictureWindow() || !pictureWindow()->isVisible());
}

TEST_P(PictureTest, DeletingThroughAnEmployeeClearsTheWorkplaceNode)
{
    select(s("Bērziņš"));
    // No keeps the picture. Yes then removes it and refreshes both the icons and the enabled
    // commands.
    scripted.answer(false);
    trigger(window.get(), s("miVietaBildeDel"));
    EXPECT_EQ(scripted.last().text, s("Vēlaties dzēst darba vietas attēlu?"));
    EXPECT_EQ(scripted.last().title, s("Uzmanību!"));
    EXPECT_FALSE(readPicture(db(), PictureOwner::Workplace, org.metinasana).isEmpty());

    scripted.answer(true);
    trigger(window.get(), s("miVietaBildeDel"));
    EXPECT_TRUE(readPicture(db(), PictureOwner::Workplace, org.metinasana).isEmpty());
    EXPECT_FALSE(hasPictureIcon(node(s("Metināšana"))));
    // The employee node keeps its employee icon while its workplace loses the picture icon.
    EXPECT_EQ(nodeIconOf(node(s("Bērziņš"))), NodeIcon::Employee);
    EXPECT_TRUE(enabled("miVietaBildeAdd"));
    for (const char *name : {"miVietaBildeShow", "miVietaBildeDel", "miVietaBildePrint", "poVietaBildeDel"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("miVideBildeDel")); // the environment keeps its picture
}

TEST_P(PictureTest, DeletingWithoutAPictureGivesTheErrorInEitherLanguage)
{
    // The command is disabled then; the handler still refuses when reached.
    for (int language : {0, 1}) {
        // Both the window's own language and the interface language are switched. Both passes
        // expect the same Latvian title and text.
        window->Valoda = language;
        setInterfaceLanguage(language);
        // Āra darbi has no environment picture, and Krāsošana has no workplace picture.
        select(s("Āra darbi"));
        scripted.clear();
        window->action(s("miVideBildeDel"))->setEnabled(true);
        trigger(window.get(), s("miVideBildeDel"));
        EXPECT_EQ(scripted.last().title, s("Kļūda"));
        EXPECT_EQ(scripted.last().text, s("Dzēst nevar, jo darba videi attēls nav pievienots."));
        select(s("Krāsošana"));
        scripted.clear();
        window->action(s("miVietaBildeDel"))->setEnabled(true);
        trigger(window.get(), s("miVietaBildeDel"));
        EXPECT_EQ(scripted.last().text, s("Dzēst nevar, jo darba vietai attēls nav pievienots."));
    }
    // Latvian is restored so later tests start from it.
    setInterfaceLanguage(0);
}

TEST_P(PictureTest, PrintoutHoldsDateOrganisationNameAndPicture)
{
    writePicture(db(), PictureOwner::Workplace, org.metinasana, jpeg(60, 40));
    window->UznNosaukums = s("SIA Paraugs");
    window->chDatumsDruka->setChecked(true);
    window->dpDatumsDruka->setDate(QDate(2024, 3, 5));
    select(s("Metināšana"));
    report::ReportDocument printed;
    // The preview is intercepted and its document copied out; Rejected closes it without printing.
    scripted.onModal(s("fmPreview"), [&printed](QDialog *dialog) {
        printed = static_cast<TfmPreview *>(dialog)->document();
        return int(QDialog::Rejected);
    });
    trigger(window.get(), s("miVietaBildePrint"));
    ASSERT_EQ(printed.pageCount(), 1);
    // Because chDatumsDruka is checked, the date from dpDatumsDruka comes first as dd.MM.yyyy,
    // then UznNosaukums, then the node name.
    EXPECT_EQ(printed.texts(), (QStringList{s("05.03.2024"), s("SIA Paraugs"), s("Metināšana")}));
    ASSERT_EQ(printed.images().size(), 1);
    EXPECT_EQ(printed.images().first().size(), QSize(60, 40));
    // Millimetres, in the order left 15, top 10, right 20, bottom 10.
    EXPECT_EQ(printed.pageSetup().marginsMm, QMarginsF(15, 10, 20, 10));
}

TEST_P(PictureTest, QuestionsAreAskedInEnglish)
{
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
        select(s(c.node));
        // Every question is answered No, so both pictures must still have their icons after the
        // loop.
        scripted.answer(false);
        trigger(window.get(), s(c.command));
        EXPECT_EQ(scripted.last().text, s(c.question));
        EXPECT_EQ(scripted.last().title, s("Warning!"));
    }
    setInterfaceLanguage(0);
    EXPECT_TRUE(hasPictureIcon(node(s("Metināšana"))));
    EXPECT_TRUE(hasPictureIcon(node(s("Cehs"))));
}

TEST_P(PictureTest, LoadPictureShowsAFileOrSaysItIsMissing)
{
    // LoadPicture fills the label of this dialog named fmPask and runs it.
    QDialog explanation;
    explanation.setObjectName(s("fmPask"));
    auto *image = new QLabel(&explanation);
    (new QVBoxLayout(&explanation))->addWidget(image);

    const QString missing = home() + s("/nav.jpg");
    for (int language : {0, 1}) {
        setInterfaceLanguage(language);
        // A missing file gives one error per language, and the dialog is never run.
        LoadPicture(&explanation, image, missing);
    }
    setInterfaceLanguage(0);
    ASSERT_EQ(scripted.shown().size(), 2);
    EXPECT_EQ(scripted.shown()[0].title, s("Kļūda"));
    EXPECT_EQ(scripted.shown()[0].text, s("Attēla fails ") + missing
                                            + s(" nav atrasts, iespējams, ka tas ir izdzēsts vai pārvietots uz citu direktoriju."));
    EXPECT_EQ(scripted.shown()[1].title, s("Error"));
    EXPECT_EQ(scripted.shown()[1].text, s("File ") + missing + s(" is not find, it may be deleted or moved to another folder."));
    EXPECT_TRUE(scripted.modalsRun().isEmpty());

    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = home() + s("/att.png");
    ASSERT_TRUE(picture.save(path));
    LoadPicture(&explanation, image, path);
    // An existing file loads into the label, and the dialog is run modally once.
    EXPECT_EQ(scripted.modalsRun(), QStringList{s("fmPask")});
    EXPECT_EQ(image->pixmap().size(), QSize(30, 20));
}

} // namespace

// Runs every PictureTest case for each database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(PictureTest);

} // namespace risks::test
