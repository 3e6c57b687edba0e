#include "DocCatalogFixture.h"

#include "app/DetailGrid.h"
#include "app/Main.h"
#include "catalog/KaitigumsWindow.h"

#include <QTreeWidget>

namespace risks::test {
namespace {

class DocCatalogCommandsTest : public DocCatalogTest
{
protected:
    std::unique_ptr<TfmMain> startMainWindow()
    {
        auto window = std::make_unique<TfmMain>(false);
        window->structureCheck = [](const QString &) { return true; };
        window->FormShow();
        return window;
    }
};

TEST_P(DocCatalogCommandsTest, StartupAsksAboutMissingDocumentsOnce)
{
    putInDoc(s("ir.doc"));
    const int present = add(s("Kaitigums"), {{s("Kaitigums"), s("A")}, {s("Doc"), s("ir.doc")}});
    const int gone1 = add(s("Kaitigums"), {{s("Kaitigums"), s("B")}, {s("Doc"), s("nav1.doc")}});
    const int gone2 = add(s("Kaitigums"), {{s("Kaitigums"), s("C")}, {s("Doc"), s("nav2.doc")}});
    user.answer(true);
    auto main = startMainWindow();
    EXPECT_EQ(user.texts().filter(s("Vai dzēst atsauci?")).size(), 1);
    EXPECT_EQ(docOf(s("Kaitigums"), present), s("ir.doc"));
    EXPECT_TRUE(docOf(s("Kaitigums"), gone1).isEmpty());
    EXPECT_TRUE(docOf(s("Kaitigums"), gone2).isEmpty());
}

TEST_P(DocCatalogCommandsTest, CatalogueShowsModallyAndTheGridsShowTheNewNameAfterwards)
{
    const int unit = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
    const int vide = add(s("Vide"), {{s("StrVienID"), unit}, {s("Vide"), s("Cehs")}});
    const int vieta = add(s("Vieta"), {{s("VideID"), vide}, {s("Vieta"), s("Metināšana")}});
    const int risk = add(s("Risks"), {{s("FaktorsID"), add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}})},
                                      {s("Risks"), s("Troksnis")}});
    const int vrisk = add(s("VRisks"), {{s("VietaID"), vieta}, {s("RisksID"), risk}});
    const int kait = add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("Troksnis")}});
    add(s("VRisksKaitigums"), {{s("VRisksID"), vrisk}, {s("KaitigumsID"), kait}});

    auto main = startMainWindow();
    ASSERT_TRUE(main->selectUnit(unit));
    main->selectNode(main->tvVide->topLevelItem(0));
    ASSERT_EQ(main->gridKait->cellText(0, 1), s("Troksnis"));

    for (const char *item : {"miKaitigums", "miInstrukcija", "miIALidzGrupa"})
        EXPECT_TRUE(main->action(s(item))->isEnabled()) << item;

    user.onModal(s("fmKaitigums"), [](QDialog *dialog) {
        auto *w = static_cast<TfmKaitigums *>(dialog);
        w->gridKait->model()->setData(w->gridKait->model()->index(0, 2), QStringLiteral("Troksnis virs 85 dB"));
        dialog->reject();
        return -1;
    });
    trigger(main.get(), s("miKaitigums"));
    EXPECT_EQ(user.modalsRun(), QStringList{s("fmKaitigums")});
    EXPECT_EQ(main->gridKait->cellText(0, 1), s("Troksnis virs 85 dB"));

    // The same window comes back at its first row.
    user.onModal(s("fmKaitigums"), [](QDialog *dialog) {
        EXPECT_EQ(static_cast<TfmKaitigums *>(dialog)->qKaitigums->currentRow(), 0);
        return -1;
    });
    trigger(main.get(), s("miKaitigums"));
    EXPECT_EQ(main->findChildren<TfmKaitigums *>().size(), 1);
}

// The reads and writes are the shared datasets' and DocumentFiles', run on
// both engines by DataModuleTest and DocCatalogDataTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(DocCatalogCommandsTest);

} // namespace
} // namespace risks::test
