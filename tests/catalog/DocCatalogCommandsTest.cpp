/*
 * Starts the full main window over prepared catalogue rows. Startup asks one question about every
 * document reference whose file is absent, and Yes clears those references. The harms catalogue
 * opened from the menu runs modally, its edits show in the main window's harm grid, and reopening
 * reuses one window positioned at row 0. startMainWindow makes the structure check pass and clears
 * the first-start guide before FormShow.
 */
#include "DocCatalogFixture.h"

#include "shell/DetailGrid.h"
#include "app/Main.h"
#include "catalog/KaitigumsWindow.h"

#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

class DocCatalogCommandsTest : public DocCatalogTest
{
protected:
    std::unique_ptr<TfmMain> startMainWindow()
    {
        auto window = std::make_unique<TfmMain>(false);
        window->structureCheck = [](const QString &) { return true; };
        window->firstStartGuide = {}; // the organisation window of a first start is tested on its own
        window->FormShow();
        return window;
    }
};

TEST_P(DocCatalogCommandsTest, StartupAsksAboutMissingDocumentsOnce)
{
    // Only ir.doc is put in place; nav1.doc and nav2.doc do not exist.
    putInDoc(u"ir.doc"_s);
    const int present = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"A"_s}, {u"Doc"_s, u"ir.doc"_s}});
    const int gone1 = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"B"_s}, {u"Doc"_s, u"nav1.doc"_s}});
    const int gone2 = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"C"_s}, {u"Doc"_s, u"nav2.doc"_s}});
    user.answer(true);
    auto main = startMainWindow();
    // Two references are missing, yet the question is asked once, and the single Yes clears both
    // while the present one is kept.
    EXPECT_EQ(user.texts().filter(u"Vai dzēst atsauci?"_s).size(), 1);
    EXPECT_EQ(docOf(u"Kaitigums"_s, present), u"ir.doc"_s);
    EXPECT_TRUE(docOf(u"Kaitigums"_s, gone1).isEmpty());
    EXPECT_TRUE(docOf(u"Kaitigums"_s, gone2).isEmpty());
}

TEST_P(DocCatalogCommandsTest, CatalogueShowsModallyAndTheGridsShowTheNewNameAfterwards)
{
    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
    const int vide = add(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, u"Cehs"_s}});
    const int vieta = add(u"Vieta"_s, {{u"VideID"_s, vide}, {u"Vieta"_s, u"Metināšana"_s}});
    const int risk = add(u"Risks"_s, {{u"FaktorsID"_s, add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}})},
                                      {u"Risks"_s, u"Troksnis"_s}});
    const int vrisk = add(u"VRisks"_s, {{u"VietaID"_s, vieta}, {u"RisksID"_s, risk}});
    const int kait = add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"Troksnis"_s}});
    add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vrisk}, {u"KaitigumsID"_s, kait}});

    auto main = startMainWindow();
    ASSERT_TRUE(main->selectUnit(unit));
    main->selectNode(main->tvVide->topLevelItem(0));
    // The main window's harm grid shows the name in column 1, reached through unit, workplace node
    // and risk.
    ASSERT_EQ(main->gridKait->cellText(0, 1), u"Troksnis"_s);

    for (const char *item : {"miKaitigums", "miInstrukcija", "miIALidzGrupa"})
        EXPECT_TRUE(main->action(QString::fromUtf8(item))->isEnabled()) << item;

    user.onModal(u"fmKaitigums"_s, [](QDialog *dialog) {
        auto *w = static_cast<TfmKaitigums *>(dialog);
        // In the catalogue window the name is in column 2. Rejecting the dialog still keeps the
        // edit, as the main grid shows afterwards.
        w->gridKait->model()->setData(w->gridKait->model()->index(0, 2), QStringLiteral("Troksnis virs 85 dB"));
        dialog->reject();
        return -1;
    });
    trigger(main.get(), u"miKaitigums"_s);
    EXPECT_EQ(user.modalsRun(), QStringList{u"fmKaitigums"_s});
    EXPECT_EQ(main->gridKait->cellText(0, 1), u"Troksnis virs 85 dB"_s);

    // The same window comes back at its first row.
    user.onModal(u"fmKaitigums"_s, [](QDialog *dialog) {
        EXPECT_EQ(static_cast<TfmKaitigums *>(dialog)->qKaitigums->currentRow(), 0);
        return -1;
    });
    trigger(main.get(), u"miKaitigums"_s);
    // The main window holds one TfmKaitigums child, the one shown both times.
    EXPECT_EQ(main->findChildren<TfmKaitigums *>().size(), 1);
}

// The reads and writes are the shared datasets' and DocumentFiles', run on
// both engines by DataModuleTest and DocCatalogDataTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(DocCatalogCommandsTest);

} // namespace
} // namespace risks::test
