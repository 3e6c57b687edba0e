// The equipment reports started from the main window's print menu.

#include "support/MainFixture.h"
#include "../reports/ReportTestSupport.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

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
        scripted.onModal(s(dialogName), [](QDialog *dialog) {
            dialog->findChild<QPushButton *>(s("buCancel"))->click();
            return int(QDialog::Rejected);
        });
        click(window.get(), s(item));
        scripted.expectAllUsed();
    }
    EXPECT_TRUE(output.delivered.isEmpty());

    auto *twin = window->findChild<QAction *>(s("po3IALidzAtbilstiba"));
    ASSERT_TRUE(twin);
    EXPECT_TRUE(window->PopupMenu3->actions().contains(twin));
    EXPECT_EQ(twin->text(), s("Izsniegto IA līdzekļu neatbilstība"));
    click(window.get(), s("miIALidzAtbilstiba"));
    ASSERT_EQ(output.delivered.size(), 1);
    EXPECT_EQ(output.delivered.at(0).destination, ReportDestination::Preview);
    EXPECT_EQ(output.delivered.at(0).doc.title(), s("Izsniegto IA līdzekļu darbiniekam piekārtotajām IA grupām"));
    EXPECT_TRUE(output.delivered.at(0).sheet) << "its workbook form comes along to the preview";
}

} // namespace

RISKS_INSTANTIATE_ENGINE_TESTS(PpeReportMenuTest);

} // namespace risks::test
