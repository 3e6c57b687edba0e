/*
 * Drives the main window's detail grids through their right-click menu and checks what that menu
 * allows and does. SetUp adds an organisation, opens the window and selects its unit. Tests then
 * pick a node with select, open the menu with rightClick and read the open, edit and delete
 * actions through states. Delete must ask in the interface language and remove only the chosen
 * link row, open must start the attached document or report it missing, and edit must run the
 * grid's assignment dialog.
 */
#include "support/AppFixture.h"

#include "shell/DetailGrid.h"
#include "data/Texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

class GridCommandsTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // When the base fixture skipped or failed fatally, nothing is built and window stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        window = startMainWindow();
        window->selectUnit(org.unit);
    }
    void TearDown() override
    {
        // The window is destroyed first, while everything the base fixture set up still exists.
        window.reset();
        AppTest::TearDown();
    }

    void select(const QString &start)
    {
        QTreeWidgetItem *found = treeNode(*window, start);
        // A fatal assertion here only leaves this helper; the calling test goes on with the
        // previous selection.
        ASSERT_NE(found, nullptr) << "no node " << start.toStdString();
        window->selectNode(found);
    }
    DetailGrid *grid(const QString &name) { return window->findChild<DetailGrid *>(name); }
    // A right click on the grid's first row, as the user opens the menu.
    void rightClick(const QString &gridName, int row = 0)
    {
        DetailGrid *g = grid(gridName);
        ASSERT_NE(g, nullptr);
        // With fewer rows than row, no cell is made current, so an empty grid is judged with
        // nothing chosen.
        if (g->model()->rowCount() > row)
            g->setCurrentIndex(g->model()->index(row, 1));
        // The signal is emitted directly instead of sending a mouse event; states() then reads
        // what the handler left on the actions.
        emit g->customContextMenuRequested(QPoint(2, 2));
        // Hidden at once so the test never waits on an open menu; the actions keep their enabled
        // states.
        window->PopupMenu2->hide();
    }
    // Enabled states of "open", "edit" and "delete" as a string of 0/1.
    std::string states()
    {
        std::string out;
        // One character per action in this order, so "011" means open disabled, edit and delete
        // enabled.
        for (QAction *a : {window->po2Atvert, window->po2Labot, window->po2Dzest})
            out += a->isEnabled() ? '1' : '0';
        return out;
    }

    Organisation org;
    std::unique_ptr<TfmMain> window;
};

TEST_P(GridCommandsTest, EditAndDeleteOnlyWhereTheGridListsOneRiskOrPlacement)
{
    // A node is named by the start of its text and a grid by object name; the Bērziņš instruction
    // case expects edit only when miJInstr is connected.
    struct Case
    {
        const char *node;
        const char *grid;
        std::string states; // open, edit, delete
    };
    // The harm has a document; instructions cannot be edited from here until
    // their assignment command exists, so only delete is offered for them.
    const Case cases[] = {
        {"Cehs", "gridKait", "100"},
        {"Cehs", "gridInstr", "000"},
        {"Metināšana", "gridKait", "100"},
        {"Metināšana", "gridPasak", "000"},
        {"12,", "gridKait", "111"},
        {"12,", "gridPasak", "011"},
        {"12,", "gridIALidzeklis", "011"},
        {"12,", "gridInstr", "000"},
        {"Bērziņš", "gridKait", "100"},
        {"Bērziņš", "gridInstr", window && window->commandConnected(window->miJInstr) ? "011" : "001"},
        {"Zariņa", "gridInstr", "000"}, // a placement without instructions
    };
    // All cases run in one window in order, each reselecting its node.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.grid);
        select(QString::fromUtf8(c.node));
        rightClick(QString::fromUtf8(c.grid));
        EXPECT_EQ(states(), c.states);
    }
}

TEST_P(GridCommandsTest, WithoutNodesTheMenuStaysDisabled)
{
    select(u"12,"_s);
    rightClick(u"gridKait"_s);
    // ASSERT first so the "000" below is known to come from the empty unit, not from a grid that
    // never enabled anything.
    ASSERT_EQ(states(), "111");
    window->selectUnit(org.emptyUnit);
    rightClick(u"gridKait"_s);
    EXPECT_EQ(states(), "000");
}

TEST_P(GridCommandsTest, DeleteRemovesOnlyThatLinkAndTheGridShowsTheRest)
{
    struct Case
    {
        const char *node;
        const char *grid;
        const char *table;
        const char *catalogue;
        const char *question;
    };
    const Case cases[] = {
        {"12,", "gridKait", "VRisksKaitigums", "Kaitigums", "Vai tiešām dzēst riska kaitīgumu no saraksta?"},
        {"12,", "gridPasak", "VRisksPasak", "RisksPasak",
         "Vai tiešām dzēst riska samazināšanas pasākumu no saraksta?"},
        {"12,", "gridIALidzeklis", "VRisksIALidzGrupa", "IALidzGrupa",
         "Vai tiešām dzēst riskam pakārtoto IA līdzekļu grupu?"},
        {"Bērziņš", "gridInstr", "VPersInstr", "Instrukcija", "Vai tiešām dzēst darbinieka instrukciju no saraksta?"},
    };
    // Per grid, a second link to the same catalogue row is added for another risk (vrVibracija) or
    // placement (vpZarina), so the table holds two rows.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        // A second link of another risk or placement must survive.
        if (table == u"VPersInstr"_s)
            add(table, {{u"VPersonalsID"_s, org.vpZarina}, {u"InstrukcijaID"_s, db().scalar(u"SELECT MIN(InstrukcijaID) FROM Instrukcija"_s)}});
        else
            add(table, {{u"VRisksID"_s, org.vrVibracija},
                        {QString::fromUtf8(c.catalogue) + u"ID"_s, db().scalar(u"SELECT MIN("_s + QString::fromUtf8(c.catalogue) + u"ID) FROM "_s + QString::fromUtf8(c.catalogue))}});
        select(QString::fromUtf8(c.node));
        DetailGrid *g = grid(QString::fromUtf8(c.grid));
        // Only the selected node's own link is listed; the added one belongs elsewhere.
        ASSERT_EQ(g->model()->rowCount(), 1);

        // No keeps the link.
        scripted.answer(false);
        // With No scripted, the question is shown and both link rows stay.
        rightClick(QString::fromUtf8(c.grid));
        trigger(window.get(), u"po2Dzest"_s);
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.question));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + table), 2);
        EXPECT_EQ(g->model()->rowCount(), 1);

        // With Yes only the selected link goes: the table drops from 2 to 1, the grid to 0 rows,
        // and the catalogue keeps its single row.
        scripted.answer(true);
        rightClick(QString::fromUtf8(c.grid));
        trigger(window.get(), u"po2Dzest"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + table), 1);
        EXPECT_EQ(g->model()->rowCount(), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + QString::fromUtf8(c.catalogue)), 1);
    }
}

TEST_P(GridCommandsTest, DeleteAsksInEnglish)
{
    // Language 1 is English here; the frame of the question is translated while the item name
    // stays as listed.
    setInterfaceLanguage(1);
    select(u"12,"_s);
    scripted.answer(false);
    rightClick(u"gridPasak"_s);
    trigger(window.get(), u"po2Dzest"_s);
    EXPECT_EQ(scripted.last().text, u"Are you sure to delete riska samazināšanas pasākumu from list?"_s);
}

TEST_P(GridCommandsTest, OpensTheMeasuresDocumentAndNamesAMissingOneInLatvian)
{
    // Every measure gets the document name with a trailing space; the file is still expected to be
    // found under the name without it.
    db().transact([&] { db().exec(u"UPDATE RisksPasak SET Doc=?"_s, {u"pasak.doc "_s}); });
    // Opening for writing creates an empty file in home's Doc folder; the opened path is compared
    // with DocPath below.
    QFile(QDir(home()).filePath(u"Doc/pasak.doc"_s)).open(QIODevice::WriteOnly);
    select(u"12,"_s);
    DetailGrid *g = grid(u"gridPasak"_s);
    // A non-null decoration in column 0 is the document mark of a row with a document.
    EXPECT_FALSE(g->model()->index(0, 0).data(Qt::DecorationRole).isNull());
    rightClick(u"gridPasak"_s);
    ASSERT_EQ(states(), "111");
    trigger(window.get(), u"po2Atvert"_s);
    ASSERT_EQ(scripted.filesOpened().size(), 1);
    EXPECT_EQ(QFileInfo(scripted.filesOpened().at(0)), QFileInfo(QDir(window->DocPath).filePath(u"pasak.doc"_s)));

    // With the file gone, nothing more is opened (the count stays 1) and the message names the
    // native path in Latvian even with English chosen.
    QFile::remove(QDir(home()).filePath(u"Doc/pasak.doc"_s));
    setInterfaceLanguage(1);
    rightClick(u"gridPasak"_s);
    trigger(window.get(), u"po2Atvert"_s);
    EXPECT_EQ(scripted.filesOpened().size(), 1);
    const QString path = QDir::toNativeSeparators(QDir(window->DocPath).filePath(u"pasak.doc"_s));
    EXPECT_EQ(scripted.last().text, u"Fails "_s + path + u" nav atrasts!"_s);
}

TEST_P(GridCommandsTest, EditRunsTheAssignmentWindowOfTheGrid)
{
    struct Case
    {
        const char *grid;
        const char *window;
    };
    const Case cases[] = {
        {"gridKait", "fmVRisksKait"},
        {"gridPasak", "fmVRisksPasak"},
        {"gridIALidzeklis", "fmVRisksIAL"},
    };
    select(u"12,"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid);
        // Rejecting the named dialog at once lets the command finish; modalsRun records which
        // dialog ran.
        scripted.onModal(QString::fromUtf8(c.window), [](QDialog *) { return int(QDialog::Rejected); });
        rightClick(QString::fromUtf8(c.grid));
        trigger(window.get(), u"po2Labot"_s);
        ASSERT_FALSE(scripted.modalsRun().isEmpty());
        EXPECT_EQ(scripted.modalsRun().last(), QString::fromUtf8(c.window));
    }
    // The grid still lists the risk's links.
    EXPECT_EQ(grid(u"gridKait"_s)->model()->rowCount(), 1);
}

TEST_P(GridCommandsTest, CtrlDeleteInAGridDeletesNothing)
{
    select(u"12,"_s);
    DetailGrid *g = grid(u"gridKait"_s);
    // The key event goes straight to the grid; no link, row or message may appear or vanish.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::sendEvent(g, &press);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisksKaitigums"_s), 1);
    EXPECT_EQ(g->model()->rowCount(), 1);
    EXPECT_TRUE(scripted.shown().isEmpty());
}

} // namespace

// Each TEST_P above runs once per parameter this macro supplies.
RISKS_INSTANTIATE_ENGINE_TESTS(GridCommandsTest);

} // namespace risks::test
