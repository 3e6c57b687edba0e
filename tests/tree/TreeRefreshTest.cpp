// Two programs on one database: what the second commits appears in the
// first one's tree, information panel and detail grids without the user
// doing anything, with the open branches, the selection and the scroll
// position as they were.

#include "support/MainFixture.h"

#include "shell/DetailGrid.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QThread>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

class TreeRefreshTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        other.open(database->settings());
        startMainWindow();
        window->show();
        pickUnit(org.unit);
    }

    // Waits, within the time a user may wait for a colleague's change, until
    // the condition holds.
    bool within(const std::function<bool()> &condition)
    {
        QDeadlineTimer deadline(GetParam() == Engine::SQLite ? 2000 : 1000);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return condition();
    }

    void otherWrites(const std::function<void(Connection &)> &work)
    {
        other.transact([&] { work(other); });
    }

    QString note() const { return window->stAtjaunots->text(); }

    Connection other;
};

TEST_P(TreeRefreshTest, ChangesAppearWithOpenBranchesSelectionPanelAndGrids)
{
    QTreeWidgetItem *cehs = window->tvVide->topLevelItem(0);
    cehs->setExpanded(true);
    workplaceNode(org.metinasana)->setExpanded(true);
    QTreeWidgetItem *troksnis = riskNode(org.vrTroksnis);
    select(troksnis);
    ASSERT_EQ(window->gridKait->model()->rowCount(), 1);

    int vrPutekli = 0;
    otherWrites([&](Connection &c) {
        c.update(u"Vieta"_s, org.krasosana, {{u"Vieta"_s, u"Lakošana"_s}});
        vrPutekli = c.insert(u"VRisks"_s, {{u"VietaID"_s, org.metinasana}, {u"RisksID"_s, org.putekli}});
        c.update(u"VRisks"_s, org.vrTroksnis, {{u"Novertejums"_s, u"3-3-V"_s}});
        const int kait = c.insert(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Vibrācija rokām"_s}});
        c.insert(u"VRisksKaitigums"_s, {{u"VRisksID"_s, org.vrTroksnis}, {u"KaitigumsID"_s, kait}});
    });
    ASSERT_TRUE(within([&] { return riskNode(vrPutekli) != nullptr; })) << note().toStdString();

    EXPECT_EQ(workplaceNode(org.krasosana)->text(0), u"Lakošana - 1 vieta"_s);
    // The same node objects, still open and selected.
    EXPECT_EQ(window->tvVide->topLevelItem(0), cehs);
    EXPECT_TRUE(cehs->isExpanded());
    EXPECT_TRUE(workplaceNode(org.metinasana)->isExpanded());
    EXPECT_EQ(window->tvVide->currentItem(), troksnis);
    EXPECT_EQ(troksnis->text(0), u"3-3-V,   Troksnis"_s);
    EXPECT_EQ(window->lbNovertejums->text(), u"3-3-V"_s);
    EXPECT_EQ(window->gridKait->model()->rowCount(), 2);
    EXPECT_TRUE(note().startsWith(u"Dati atjaunoti: "_s)) << note().toStdString();
    // The server says what changed and who changed it; the embedded file only that it changed.
    if (GetParam() == Engine::PostgreSQL)
        EXPECT_TRUE(note().contains(u"kaitīgie faktori, darba vietu riski, darba vietu risku kaitīgumi, darba vietas; "
                                    "lietotājs "_s + database->settings().user))
            << note().toStdString();
}

TEST_P(TreeRefreshTest, ADeletedSelectedNodeGivesWayToTheOneAboveIt)
{
    window->tvVide->topLevelItem(0)->setExpanded(true);
    QTreeWidgetItem *metinasana = workplaceNode(org.metinasana);
    metinasana->setExpanded(true);
    select(riskNode(org.vrVibracija));

    otherWrites([&](Connection &c) { c.remove(u"VRisks"_s, org.vrVibracija); });
    ASSERT_TRUE(within([&] { return riskNode(org.vrVibracija) == nullptr; }));

    EXPECT_EQ(window->tvVide->currentItem(), metinasana);
    EXPECT_EQ(window->lbVieta->text(), metinasana->text(0));
    EXPECT_TRUE(note().contains(u"Izvēlēto ierakstu cits lietotājs dzēsa"_s)) << note().toStdString();

    // The whole unit goes: the tree empties and says so.
    otherWrites([&](Connection &c) { c.remove(u"StrVien"_s, org.unit); });
    ASSERT_TRUE(within([&] { return window->selectedStrVienID() == 0; }));
    EXPECT_EQ(window->tvVide->topLevelItemCount(), 0);
    EXPECT_TRUE(note().contains(u"Struktūrvienību \"Ražošana\" cits lietotājs dzēsa"_s)) << note().toStdString();
}

TEST_P(TreeRefreshTest, AClosedBranchIsReadWhenItOpens)
{
    window->tvVide->topLevelItem(0)->setExpanded(true);
    QTreeWidgetItem *krasosana = workplaceNode(org.krasosana);
    ASSERT_FALSE(krasosana->isExpanded());
    int vrTroksnis = 0, vide = 0;
    otherWrites([&](Connection &c) {
        vrTroksnis = c.insert(u"VRisks"_s, {{u"VietaID"_s, org.krasosana}, {u"RisksID"_s, org.troksnis}});
        c.update(u"Vieta"_s, org.metinasana, {{u"Skaits"_s, 5}});
        vide = c.insert(u"Vide"_s, {{u"StrVienID"_s, org.unit}, {u"Vide"_s, u"Birojs"_s}});
        c.insert(u"Vieta"_s, {{u"VideID"_s, vide}, {u"Vieta"_s, u"Sekretāre"_s}, {u"Skaits"_s, 1}});
    });
    ASSERT_TRUE(within([&] { return workplaceNode(org.metinasana)->text(0) == u"Metināšana - 5 vietas"_s; }));
    // The new environment sorts before "Cehs" and opens to its workplace.
    QTreeWidgetItem *birojs = window->tvVide->topLevelItem(0);
    EXPECT_EQ(birojs->text(0), u"Birojs"_s);
    EXPECT_EQ(birojs->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    birojs->setExpanded(true);
    ASSERT_EQ(birojs->childCount(), 1);
    EXPECT_EQ(birojs->child(0)->text(0), u"Sekretāre - 1 vieta"_s);

    EXPECT_EQ(riskNode(vrTroksnis), nullptr); // not shown, not read yet
    krasosana->setExpanded(true);
    ASSERT_NE(riskNode(vrTroksnis), nullptr);
    EXPECT_EQ(riskNode(vrTroksnis)->parent(), krasosana);
}

RISKS_INSTANTIATE_ENGINE_TESTS(TreeRefreshTest);

} // namespace
} // namespace risks::test
