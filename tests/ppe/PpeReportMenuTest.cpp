// The equipment reports started from the main window's print menu.

#include "support/MainFixture.h"
#include "support/ReportTestSupport.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

class PpeReportMenuTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only SQLite runs. SetUp returns before startMainWindow when the fixture skipped or
        // failed.
        if (GetParam() != Engine::SQLite)
            GTEST_SKIP() << "the menu wiring is the same on both engines";
        startMainWindow();
    }
    CapturedOutput output;
};

TEST_P(PpeReportMenuTest, EachItemOpensItsSelectionWindowAndTheMismatchPreviewsAtOnce)
{
    for (const auto &[item, dialogName] : {std::pair{"miIALidzNovertPers", "fmDrPersIAlidz"},
                                       std::pair{"miIALidzInvent", "fmDrInvIAlidz"},
                                       std::pair{"miIALidzNovec", "fmDrNovecIAlidz"}}) {
        SCOPED_TRACE(item);
        // The scripted user answers the named modal by pressing its cancel button, so each pass
        // proves the menu item opens that selection window.
        scripted.onModal(QString::fromUtf8(dialogName), [](QDialog *dialog) {
            dialog->findChild<QPushButton *>(u"buCancel"_s)->click();
            return int(QDialog::Rejected);
        });
        click(window.get(), QString::fromUtf8(item));
        // Fails unless the scripted answer was used, that is, unless the dialog actually opened.
        scripted.expectAllUsed();
    }
    // Cancelling every window must deliver no report.
    EXPECT_TRUE(output.delivered.isEmpty());

    auto *twin = window->findChild<QAction *>(u"po3IALidzAtbilstiba"_s);
    ASSERT_TRUE(twin);
    EXPECT_TRUE(window->PopupMenu3->actions().contains(twin));
    EXPECT_EQ(twin->text(), u"Izsniegto IA līdzekļu neatbilstība"_s);
    // Nothing is scripted for this click: the mismatch report opens no selection window and must
    // go straight to preview.
    click(window.get(), u"miIALidzAtbilstiba"_s);
    ASSERT_EQ(output.delivered.size(), 1);
    EXPECT_EQ(output.delivered.at(0).destination, ReportDestination::Preview);
    EXPECT_EQ(output.delivered.at(0).doc.title(), u"Izsniegto IA līdzekļu darbiniekam piekārtotajām IA grupām"_s);
    EXPECT_TRUE(output.delivered.at(0).sheet) << "its workbook form comes along to the preview";
}

} // namespace

RISKS_INSTANTIATE_ENGINE_TESTS(PpeReportMenuTest);

} // namespace risks::test
