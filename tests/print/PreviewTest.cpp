/*
 * Tests the report preview dialog, printing and the command that writes a report file. A
 * ScriptedUser stands in for the person at the screen: onModal hands a named dialog to a callback
 * when it opens, chooseFile answers a file prompt, and shown() and modalsRun() record what
 * appeared. The callbacks find toolbar actions and widgets by object name and trigger them as a
 * user would. The ReportCommandTest fixture points the home folder at a temporary one holding one
 * Faktors row, then restores the previous home after each test.
 */
#include "support/ReportTestSupport.h"

#include "app/Application.h"
#include "data/Connection.h"
#include "data/Settings.h"
#include "data/Texts.h"
#include "app/ReportCommand.h"
#include "print/ReportPreview.h"
#include "print/engine/ReportLayout.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace risks::test {
namespace {

using namespace report;

// Twenty-five bands of 100 plus a 20 footer give three pages, with Latvian letters to check the
// saved PDF text.
ReportDocument threePages()
{
    ReportLayout layout(QStringLiteral("Pārbaudes atskaite"));
    layout.setPageFooter(Band(BandKind::PageFooter, 20).pageNumber(QRectF(0, 0, 100, 0)));
    for (int i = 0; i < 25; ++i)
        layout.add(Band(BandKind::Detail, 100).text(0, 0, 400, QStringLiteral("Rinda %1 ar garumzīmēm: āčēģīķļņšūž").arg(i)));
    return layout.finish();
}

QString pageLabel(QDialog *preview)
{
    // The label reads "current / total".
    return preview->findChild<QLabel *>(QStringLiteral("lbPage"))->text();
}

QAction *action(QDialog *preview, const char *name)
{
    return preview->findChild<QAction *>(QString::fromLatin1(name));
}

// Dark pixels of what the preview's page shows.
int inkOnPage(QDialog *preview)
{
    // Every other pixel in each direction is sampled, and a pixel counts as dark below gray 100.
    QWidget *page = preview->findChild<QWidget *>(QStringLiteral("pnPage"));
    const QImage image = page->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

TEST(PreviewTest, NavigatesZoomsAndSavesThePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("atskaite"));
    ScriptedUser scripted;
    scripted.chooseFile(pdf);
    bool handled = false;
    scripted.onModal(QStringLiteral("fmPreview"), [&](QDialog *preview) {
        handled = true;
        EXPECT_EQ(pageLabel(preview), QStringLiteral("1 / 3"));
        // On the first page the previous-page action is disabled, and on the last page the
        // next-page action is.
        EXPECT_FALSE(action(preview, "tbPrior")->isEnabled());
        EXPECT_GT(inkOnPage(preview), 200) << "the first page is painted";

        action(preview, "tbNext")->trigger();
        EXPECT_EQ(pageLabel(preview), QStringLiteral("2 / 3"));
        action(preview, "tbLast")->trigger();
        EXPECT_EQ(pageLabel(preview), QStringLiteral("3 / 3"));
        EXPECT_FALSE(action(preview, "tbNext")->isEnabled());
        action(preview, "tbFirst")->trigger();
        EXPECT_EQ(pageLabel(preview), QStringLiteral("1 / 3"));

        auto *view = static_cast<TfmPreview *>(preview);
        const QSize before = preview->findChild<QWidget *>(QStringLiteral("pnPage"))->size();
        action(preview, "tbZoomIn")->trigger();
        // Zooming in grows the page widget as well as the zoom factor.
        EXPECT_GT(view->zoom(), 1.0);
        EXPECT_GT(preview->findChild<QWidget *>(QStringLiteral("pnPage"))->width(), before.width());
        // Fitting the whole page shrinks it below zoom 1.
        action(preview, "tbWholePage")->trigger();
        EXPECT_LT(view->zoom(), 1.0);

        // The save uses the path given to chooseFile, which has no extension.
        action(preview, "tbSavePdf")->trigger();
        action(preview, "tbClose")->trigger();
        return -1;
    });
    previewReport(threePages());

    EXPECT_TRUE(handled);
    // Navigating, zooming and saving must not show any message.
    EXPECT_TRUE(scripted.shown().isEmpty()) << scripted.texts().join(QLatin1Char('|')).toStdString();
    QFile saved(pdf + QStringLiteral(".pdf"));
    // The saved file is found only under the name with ".pdf" appended.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "the .pdf ending is added";
    EXPECT_TRUE(saved.read(5).startsWith("%PDF-"));
    if (const std::optional<QString> text = pdfText(saved.fileName())) {
        EXPECT_TRUE(text->contains(QStringLiteral("Rinda 24 ar garumzīmēm: āčēģīķļņšūž")));
    }
}

// At its opening size, in either language, every command of the toolbar is
// in view (none behind the overflow arrow) and a landscape page is shown
// whole across the window's width.
TEST(PreviewTest, OpensWithEveryButtonInViewAndThePageAsWideAsTheWindow)
{
    // 0 and 1 select the interface language; the text check below shows that 1 is English.
    for (const int valoda : {0, 1}) {
        setInterfaceLanguage(valoda);
        ReportLayout layout(QStringLiteral("Plaša atskaite"), PageSetup::landscape());
        for (int i = 0; i < 60; ++i)
            layout.add(Band(BandKind::Detail, 40).text(0, 0, 900, QStringLiteral("Rinda %1").arg(i)));
        const ReportDocument wide = layout.finish();
        ScriptedUser scripted;
        scripted.onModal(QStringLiteral("fmPreview"), [&](QDialog *preview) {
            auto *bar = preview->findChild<QToolBar *>(QStringLiteral("toolBar"));
            // This is Qt's toolbar overflow button, which may not exist when nothing overflows.
            auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            EXPECT_TRUE(more == nullptr || !more->isVisible())
                << "valoda " << valoda << " bar " << bar->width() << " hint " << bar->sizeHint().width() << " window "
                << preview->width();
            for (QAction *a : bar->actions()) {
                // Separators and widget actions such as the page label have no tool button to
                // check.
                if (a->isSeparator() || qobject_cast<QWidgetAction *>(a))
                    continue;
                QWidget *button = bar->widgetForAction(a);
                if (!button) {
                    ADD_FAILURE() << "no button for " << a->objectName().toStdString();
                    continue;
                }
                EXPECT_TRUE(button->isVisible()) << a->objectName().toStdString() << " valoda " << valoda;
                EXPECT_LE(button->geometry().right(), bar->contentsRect().right()) << a->objectName().toStdString();
                EXPECT_FALSE(a->toolTip().isEmpty()) << a->objectName().toStdString();
            }
            // The commands that act on the report read as words where there
            // is room for them, and still nothing overflows.
            auto *xlsx = static_cast<QToolButton *>(bar->widgetForAction(action(preview, "tbSaveXlsx")));
            EXPECT_EQ(xlsx->text(), valoda ? QStringLiteral("Save as Excel") : QStringLiteral("Saglabāt kā Excel"));
            const QSize opening = preview->size();
            // Widening the window and processing events lets the toolbar lay out again, with room
            // for text beside the icons.
            preview->resize(1200, opening.height());
            QApplication::processEvents();
            EXPECT_EQ(xlsx->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            EXPECT_TRUE(more == nullptr || !more->isVisible());
            // The opening size is restored before the page-fit checks, which are about the opening
            // size.
            preview->resize(opening);
            QApplication::processEvents();

            auto *scroll = preview->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
            QWidget *page = preview->findChild<QWidget *>(QStringLiteral("pnPage"));
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "valoda " << valoda;
            EXPECT_LE(page->width(), scroll->viewport()->width());
            // The page fills the viewport's width to within 30 pixels without needing a horizontal
            // scroll bar.
            EXPECT_GE(page->width(), scroll->viewport()->width() - 30) << "valoda " << valoda;
            return int(QDialog::Rejected);
        });
        previewReport(wide);
        EXPECT_EQ(scripted.modalsRun(), QStringList{QStringLiteral("fmPreview")});
    }
    // The default language is restored so later tests see Latvian texts.
    setInterfaceLanguage(0);
}

TEST(PreviewTest, PrintGoesThroughThePrinterDialogAndCancelPrintsNothing)
{
    ScriptedUser scripted;
    scripted.onModal(QStringLiteral("fmPreview"), [&](QDialog *preview) {
        action(preview, "tbPrint")->trigger();
        return -1;
    });
    previewReport(threePages());
    // Printing opens the printer dialog as a second modal, and no message follows it.
    EXPECT_EQ(scripted.modalsRun(), (QStringList{QStringLiteral("fmPreview"), QStringLiteral("dlgPrint")}));
    EXPECT_TRUE(scripted.shown().isEmpty());
}

TEST(PreviewTest, PrintingDirectlyWithoutADefaultPrinterSaysSo)
{
    // This test runs only on a machine with no default printer.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    ScriptedUser scripted;
    // Direct printing fails and shows exactly one warning that mentions the printer.
    EXPECT_FALSE(printReportDirect(threePages()));
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.last().kind, MessageKind::Warning);
    EXPECT_EQ(scripted.last().title, QStringLiteral("Uzmanību!"));
    EXPECT_TRUE(scripted.last().text.contains(QStringLiteral("printeris")));
}

class ReportCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The previous home is saved so TearDown can restore it for other tests.
        previousHome = homeFolder();
        setHomeFolder(home.path());
        Connection c;
        // The database comes from the connection settings in the temporary home, which then gets
        // one factor row.
        c.open(readConnectionSettings(home.path()));
        c.transact([&] { c.insert(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("Ķīmiskie faktori")}}); });
    }
    void TearDown() override { setHomeFolder(previousHome); }

    QTemporaryDir home;
    QString previousHome;
};

TEST_F(ReportCommandTest, WritesANamedReportOfTheHomeDatabaseAsPdf)
{
    const QString pdf = home.filePath(QStringLiteral("faktori.pdf"));
    // The lower-case report name is accepted, and 0 means the file was written.
    ASSERT_EQ(runReportCommand({QStringLiteral("qrrepfaktors"), pdf}), 0) << "names are found in any letter case";
    ASSERT_TRUE(QFile::exists(pdf));
    if (const std::optional<QString> text = pdfText(pdf)) {
        EXPECT_TRUE(text->contains(QStringLiteral("Riska faktoru saraksts")));
        EXPECT_TRUE(text->contains(QStringLiteral("Ķīmiskie faktori")));
        EXPECT_TRUE(text->contains(defaultOrganisationName()));
    }
}

TEST_F(ReportCommandTest, RefusesAnUnknownReportOrAMissingFile)
{
    const QString pdf = home.filePath(QStringLiteral("x.pdf"));
    // An unknown report name, an empty path and a path into a missing folder each give a nonzero
    // result.
    EXPECT_NE(runReportCommand({QStringLiteral("QRrepNekas"), pdf}), 0);
    EXPECT_NE(runReportCommand({QStringLiteral("QRrepFaktors"), QString()}), 0);
    EXPECT_NE(runReportCommand({QStringLiteral("QRrepFaktors"), home.filePath(QStringLiteral("no/such/folder/x.pdf"))}), 0);
    // The failing calls never create the file.
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace risks::test
