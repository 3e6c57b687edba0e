/*
 * Checks the main window's tree of a chosen unit and everything that follows the selected node.
 * Picking a unit in cbStrVien builds environments at the top, workplaces below, and employee
 * placements and risks on the third level; the chPersonals and chRisks tick boxes rebuild it
 * without those children. The selected node then decides which menu and pop-up commands are
 * enabled, how edit and delete are worded, which data sets the detail grids are bound to and what
 * the information labels show. Further tests cover the copy buffer, unconnected commands, the tree
 * buttons, patching single nodes and lazily made node texts.
 */
#include "support/AppFixture.h"

#include "shell/DetailGrid.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QRegularExpression>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

class MainWindowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // On a skipped or fatally failed base setup the window is never started.
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        window = startMainWindow();
    }
    void TearDown() override
    {
        // Destroyed before the base teardown, while what it set up still exists.
        window.reset();
        AppTest::TearDown();
    }

    void pickUnit(int strVienID)
    {
        // Picks by database id through the combo's parallel StrVienIDs list; an id not in the list
        // gives index -1.
        fill(window.get(), u"cbStrVien"_s, int(window->StrVienIDs.indexOf(QString::number(strVienID))));
    }
    // The node whose text starts with the given text, anywhere in the tree.
    QTreeWidgetItem *node(const QString &start) const
    {
        QTreeWidgetItem *found = treeNode(*window, start);
        // EXPECT rather than ASSERT, so a missing node is recorded and null is returned to the
        // caller.
        EXPECT_NE(found, nullptr) << "no node " << start.toStdString();
        return found;
    }
    void select(const QString &start) { window->tvVide->setCurrentItem(node(start)); }
    // Later commands are connected as they come; here every tree command is.
    void connectTreeCommands()
    {
        // Each tree command gets a no-op handler, since an unconnected command stays disabled
        // whatever node is selected; this way only the node decides.
        for (const QString &name : treeCommandNames())
            window->connectCommand(window->action(name), [] {});
    }
    QStringList enabledTreeCommands() const
    {
        QStringList on;
        for (const QString &name : treeCommandNames()) {
            if (window->action(name)->isEnabled())
                on << name;
        }
        return on;
    }
    QStringList visiblePopupItems() const
    {
        QStringList on;
        // The result keeps this order, so expected pop-up lists must be written in it too.
        for (const char *name : {"poJVide", "poJVieta", "poJPersona", "poJRisks", "poJRisksVisi", "poJKait",
                                 "poJIALGrupa", "poRSamPasak", "poJInstr", "poJInstrum", "poJIALidz", "poCopy",
                                 "poPaste"}) {
            if (window->action(QString::fromUtf8(name))->isVisible())
                on << QString::fromUtf8(name);
        }
        return on;
    }
    QStringList topLevelTexts() const
    {
        QStringList out;
        for (int i = 0; i < window->tvVide->topLevelItemCount(); ++i)
            out << window->tvVide->topLevelItem(i)->text(0);
        return out;
    }

    Organisation org;
    std::unique_ptr<TfmMain> window;
};

TEST_P(MainWindowTest, PickingAUnitBuildsItsTree)
{
    // Three units in the combo, and no tree until one is picked.
    EXPECT_EQ(window->cbStrVien->count(), 3);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), 0);
    pickUnit(org.unit);
    EXPECT_EQ(topLevelTexts(), (QStringList{u"Āra darbi"_s, u"Birojs"_s, u"Cehs"_s}));
    EXPECT_EQ(window->lbStrVien->text(), u"Ražošana"_s);
    // The first environment is selected, everything collapsed.
    EXPECT_EQ(window->selectedNode(), window->tvVide->topLevelItem(0));
    EXPECT_EQ(window->lbVide->text(), u"Āra darbi"_s);
    EXPECT_FALSE(node(u"Cehs"_s)->isExpanded());
    // Cehs and Metināšana carry the picture icon and Āra darbi does not; the command test below
    // relies on this.
    EXPECT_TRUE(hasPictureIcon(node(u"Cehs"_s)));
    EXPECT_TRUE(hasPictureIcon(node(u"Metināšana"_s)));
    EXPECT_FALSE(hasPictureIcon(node(u"Āra darbi"_s)));
    EXPECT_EQ(nodeIconOf(node(u"Bērziņš"_s)), NodeIcon::Employee);
    EXPECT_EQ(nodeIconOf(node(u"12,"_s)), NodeIcon::Risk);
    // The placement node's record holds the unit, Cehs, Metināšana, the employee and the
    // placement, with the two other fields zero.
    EXPECT_EQ(*nodeData(node(u"Bērziņš"_s)),
              (TTreeNodeData{org.unit, org.cehs, org.metinasana, org.berzins, 0, org.vpBerzins, 0}));

    pickUnit(org.otherUnit);
    EXPECT_EQ(topLevelTexts(), QStringList{u"Grāmatvedība"_s});
}

TEST_P(MainWindowTest, TickBoxesRebuildTheTree)
{
    pickUnit(org.unit);
    QTreeWidgetItem *metinasana = node(u"Metināšana"_s);
    // Metināšana has three placements and three risks: clearing chPersonals leaves the 3 risks,
    // clearing chRisks too leaves 0, and ticking chPersonals back gives the 3 placements.
    EXPECT_EQ(metinasana->childCount(), 6);
    fill(window.get(), u"chPersonals"_s, false);
    EXPECT_EQ(node(u"Metināšana"_s)->childCount(), 3);
    fill(window.get(), u"chRisks"_s, false);
    EXPECT_EQ(node(u"Metināšana"_s)->childCount(), 0);
    fill(window.get(), u"chPersonals"_s, true);
    EXPECT_EQ(node(u"Metināšana"_s)->childCount(), 3);
    // The first placement is the one whose employee row is missing, shown with the not-found text.
    EXPECT_EQ(node(u"Metināšana"_s)->child(0)->text(0), u"Darbinieks nav atrasts"_s);
}

TEST_P(MainWindowTest, CommandsFollowTheSelectedNode)
{
    connectTreeCommands();
    struct Case
    {
        const char *node;
        QStringList enabled;
        QStringList popups;
        const char *labot;
        const char *dzest;
    };
    // Commands enabled on every node of this unit; the lists below add what each level and picture
    // brings.
    const QStringList always{u"miJVide"_s, u"miLabot"_s, u"miDzest"_s, u"miPasakumi"_s, u"miVideBilde"_s,
                             u"miVideBildeAdd"_s};
    const QStringList picture{u"miVideBildeShow"_s, u"miVideBildeDel"_s, u"miVideBildePrint"_s};
    const QStringList workplacePicture{u"miVietaBildeShow"_s, u"miVietaBildeDel"_s, u"miVietaBildePrint"_s};
    const QStringList workplace = always + QStringList{u"miJVieta"_s, u"miJPersona"_s, u"miJRisks"_s, u"miJRisksVisi"_s,
                                                       u"miJInstr"_s, u"miJInstrum"_s, u"miCopy"_s, u"miVietaBilde"_s,
                                                       u"miVietaBildeAdd"_s};
    // The third-level nodes here sit in Metināšana of Cehs, both with pictures, so both picture
    // sets are enabled for them.
    const QStringList item = always + QStringList{u"miVietaBilde"_s, u"miVietaBildeAdd"_s} + picture + workplacePicture;
    const Case cases[] = {
        {"Āra darbi", always + QStringList{u"miJVieta"_s, u"miVideNovert"_s}, {u"poJVide"_s, u"poJVieta"_s, u"poPaste"_s},
         "Labot darba vidi", "Dzēst darba vidi"},
        {"Cehs", always + QStringList{u"miJVieta"_s, u"miVideNovert"_s} + picture,
         {u"poJVide"_s, u"poJVieta"_s, u"poPaste"_s}, "Labot darba vidi", "Dzēst darba vidi"},
        {"Krāsošana", workplace + picture,
         {u"poJVide"_s, u"poJVieta"_s, u"poJPersona"_s, u"poJRisks"_s, u"poJRisksVisi"_s, u"poJInstr"_s, u"poJInstrum"_s,
          u"poCopy"_s, u"poPaste"_s},
         "Labot darba vietu", "Dzēst darba vietu"},
        {"Metināšana", workplace + picture + workplacePicture,
         {u"poJVide"_s, u"poJVieta"_s, u"poJPersona"_s, u"poJRisks"_s, u"poJRisksVisi"_s, u"poJInstr"_s, u"poJInstrum"_s,
          u"poCopy"_s, u"poPaste"_s},
         "Labot darba vietu", "Dzēst darba vietu"},
        {"Bērziņš", item + QStringList{u"miJInstr"_s, u"miJInstrum"_s, u"miJIALidz"_s},
         {u"poJVide"_s, u"poJInstr"_s, u"poJInstrum"_s, u"poJIALidz"_s}, "Mainīt darbinieku darba vietā",
         "Dzēst darbinieku darba vietā"},
        // A placement whose employee row is gone names employee 9999: still an employee.
        {"Darbinieks nav atrasts", item + QStringList{u"miJInstr"_s, u"miJInstrum"_s, u"miJIALidz"_s},
         {u"poJVide"_s, u"poJInstr"_s, u"poJInstrum"_s, u"poJIALidz"_s}, "Mainīt darbinieku darba vietā",
         "Dzēst darbinieku darba vietā"},
        {"12,", item + QStringList{u"miCopyRisks"_s, u"miJKait"_s, u"miJIALGrupa"_s, u"miRSamPasak"_s, u"miNovertejums"_s},
         {u"poJVide"_s, u"poJKait"_s, u"poJIALGrupa"_s, u"poRSamPasak"_s}, "Mainīt riska faktoru", "Dzēst riska faktoru"},
    };
    pickUnit(org.unit);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        select(QString::fromUtf8(c.node));
        // Concatenated lists can repeat a name and enabled order does not matter, so both sides
        // are deduplicated and sorted; pop-ups are compared in their fixed order.
        QStringList expected = c.enabled;
        expected.removeDuplicates();
        expected.sort();
        QStringList actual = enabledTreeCommands();
        actual.sort();
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(visiblePopupItems(), c.popups);
        // Edit and delete texts name the level: environment, workplace, placement or risk factor.
        EXPECT_EQ(window->miLabot->text(), QString::fromUtf8(c.labot));
        EXPECT_EQ(window->poDzest->text(), QString::fromUtf8(c.dzest));
        // Pop-up twins follow their menu items.
        for (const QString &name : treeCommandNames())
            EXPECT_EQ(window->action(popupTwinName(name))->isEnabled(), window->action(name)->isEnabled()) << name.toStdString();
    }

    // With both tick boxes cleared there is no third level, so its commands never come.
    fill(window.get(), u"chPersonals"_s, false);
    // With both boxes cleared the tree holds only levels 0 and 1; every node is visited and
    // selected so any command it enables is collected.
    fill(window.get(), u"chRisks"_s, false);
    QStringList seen;
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
        EXPECT_LT(nodeLevel(*it), 2);
        window->tvVide->setCurrentItem(*it);
        seen += enabledTreeCommands();
    }
    // None of these third-level commands may be enabled anywhere.
    for (const char *name : {"miCopyRisks", "miJKait", "miJIALGrupa", "miRSamPasak", "miNovertejums", "miJIALidz"})
        EXPECT_FALSE(seen.contains(QString::fromUtf8(name))) << name;
}

TEST_P(MainWindowTest, PasteFollowsTheCopyBuffer)
{
    connectTreeCommands();
    pickUnit(org.unit);
    select(u"Krāsošana"_s);
    EXPECT_FALSE(window->miPaste->isEnabled());
    EXPECT_FALSE(window->miPasteRisks->isEnabled());
    // The buffer holds a workplace and a risk, filled directly instead of through a copy command.
    window->CopyBuf.CopyVietaID = org.metinasana;
    window->CopyBuf.CopyVRisksID = org.vrTroksnis;
    // On an environment a workplace can be pasted but not a risk.
    select(u"Cehs"_s);
    EXPECT_TRUE(window->miPaste->isEnabled());
    EXPECT_FALSE(window->miPasteRisks->isEnabled());
    // On a workplace both kinds can be pasted.
    select(u"Krāsošana"_s);
    EXPECT_TRUE(window->miPaste->isEnabled());
    EXPECT_TRUE(window->miPasteRisks->isEnabled());
    // On a placement nothing can be pasted and the pop-up paste is hidden.
    select(u"Bērziņš"_s);
    EXPECT_FALSE(window->miPaste->isEnabled());
    EXPECT_FALSE(window->poPaste->isVisible());
}

TEST_P(MainWindowTest, CommandsOfLaterWindowsStayDisabledUntilConnected)
{
    // A command of a window not built yet stays disabled until it is
    // connected; a connected tree command follows the tree level.
    pickUnit(org.unit);
    select(u"Cehs"_s);
    // Every mi action that opens no submenu and has no handler must be disabled.
    for (QAction *a : window->findChildren<QAction *>()) {
        if (a->objectName().startsWith(u"mi"_s) && !a->menu() && !window->commandConnected(a)) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
    EXPECT_TRUE(window->tbPrint->isEnabled()) << "the workplace risk assessment is connected";
    // A report whose window is not built yet: its pop-up twin is disabled too.
    QAction *laterReport = nullptr, *laterTwin = nullptr;
    for (QAction *a : window->PopupMenu3->actions()) {
        QString name = a->objectName();
        // Turns a pop-up name such as poName or po3Name into miName to find its menu original;
        // actions without a name are skipped.
        name.replace(QRegularExpression(u"^po3?"_s), u"mi"_s);
        QAction *original = a->objectName().isEmpty() ? nullptr : window->action(name);
        // The first report whose original has no handler yet is kept; if every one is connected,
        // the later checks on it are skipped.
        if (original && !window->commandConnected(original)) {
            laterReport = original;
            laterTwin = a;
            break;
        }
    }
    if (laterTwin) {
        EXPECT_FALSE(laterTwin->isEnabled()) << laterTwin->objectName().toStdString();
    }
    EXPECT_TRUE(window->miBeigt->isEnabled());

    int runs = 0;
    // miVideNovert is connected and enabled on an environment, but a workplace disables it and its
    // pop-up twin.
    EXPECT_TRUE(window->commandConnected(window->miVideNovert));
    EXPECT_TRUE(window->miVideNovert->isEnabled());
    EXPECT_TRUE(window->poVideNovert->isEnabled());
    select(u"Metināšana"_s);
    EXPECT_FALSE(window->miVideNovert->isEnabled());
    EXPECT_FALSE(window->poVideNovert->isEnabled());

    if (laterReport) {
        // Connecting the report enables its pop-up twin without the selected node changing.
        window->connectCommand(laterReport, [&runs] { ++runs; });
        EXPECT_TRUE(window->tbPrint->isEnabled());
        EXPECT_TRUE(laterTwin->isEnabled());
    }
    EXPECT_TRUE(window->poDrRisksPers->isEnabled()) << "the personnel risk assessment is connected";
}

TEST_P(MainWindowTest, UnitWithoutEnvironmentsOffersOnlyANewEnvironment)
{
    connectTreeCommands();
    pickUnit(org.unit);
    // A risk is selected first so its harm query is open before the switch.
    select(u"12,"_s);
    pickUnit(org.emptyUnit);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), 0);
    // The empty unit has no nodes, so only a new environment is offered.
    EXPECT_EQ(enabledTreeCommands(), QStringList{u"miJVide"_s});
    EXPECT_TRUE(window->poJVide->isEnabled());
    EXPECT_EQ(window->lbStrVien->text(), u"Noliktava"_s);
    for (QLabel *l : {window->lbVide, window->lbVieta, window->lbRisks, window->lbNovertejums, window->lbPask,
                      window->stPasakumi})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(window->gridKait->model()->rowCount(), 0);
    // Switching unit closes the risk's data set, not just the grid's rows.
    EXPECT_FALSE(dm->qRisksKait->isOpen());

    // No unit chosen at all: not even a new environment.
    fill(window.get(), u"cbStrVien"_s, -1);
    EXPECT_TRUE(enabledTreeCommands().isEmpty());
    EXPECT_TRUE(window->lbStrVien->text().isEmpty());
}

TEST_P(MainWindowTest, DetailGridsFollowTheNodeLevel)
{
    struct Case
    {
        const char *node;
        // Each case names the data set expected behind each of the five grid sources, and the row
        // counts of the harm and instruction grids.
        Dataset *kait, *pasak, *ial, *instr, *instrum;
        int kaitRows, instrRows;
    };
    const Case cases[] = {
        {"Cehs", dm->qVideKait, dm->qVidePasak, dm->qVideIALidzGrupa, dm->qVideInstr, dm->qVideInstrum, 1, 1},
        {"Metināšana", dm->qVietaKait, dm->qVietaPasak, dm->qVietaIALidzGrupa, dm->qVietaInstr, dm->qVietaInstrum, 1, 1},
        {"Krāsošana", dm->qVietaKait, dm->qVietaPasak, dm->qVietaIALidzGrupa, dm->qVietaInstr, dm->qVietaInstrum, 0, 0},
        {"Bērziņš", dm->qVietaKait, dm->qVietaPasak, dm->qVietaIALidzGrupa, dm->qPersInstr, dm->qPersInstrum, 1, 1},
        {"Zariņa", dm->qVietaKait, dm->qVietaPasak, dm->qVietaIALidzGrupa, dm->qPersInstr, dm->qPersInstrum, 1, 0},
        {"12,", dm->qRisksKait, dm->qRisksPasak, dm->qRisksIALidzGrupa, dm->qVietaInstr, dm->qVietaInstrum, 1, 1},
        {" ----    Vibr", dm->qRisksKait, dm->qRisksPasak, dm->qRisksIALidzGrupa, dm->qVietaInstr, dm->qVietaInstrum,
         0, 1},
    };
    pickUnit(org.unit);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        select(QString::fromUtf8(c.node));
        // Pairs each grid's data source with the data set it must be bound to for this node.
        const QList<std::pair<DataSource *, Dataset *>> bound{{dm->dsKait, c.kait}, {dm->dsPasak, c.pasak},
                                                              {dm->dsIALidzeklis, c.ial}, {dm->dsInstr, c.instr},
                                                              {dm->dsInstrum, c.instrum}};
        for (const auto &[source, dataset] : bound) {
            EXPECT_EQ(source->dataSet(), dataset) << source->objectName().toStdString();
            EXPECT_TRUE(dataset->isOpen());
        }
        // Of each family only the bound query stays open.
        int open = 0;
        // Fifteen queries, three per grid family; exactly five open means one per family, the
        // bound one.
        for (Dataset *d : {dm->qVideKait, dm->qVietaKait, dm->qRisksKait, dm->qVidePasak, dm->qVietaPasak,
                           dm->qRisksPasak, dm->qVideIALidzGrupa, dm->qVietaIALidzGrupa, dm->qRisksIALidzGrupa,
                           dm->qVideInstr, dm->qVietaInstr, dm->qPersInstr, dm->qVideInstrum, dm->qVietaInstrum,
                           dm->qPersInstrum})
            open += d->isOpen();
        EXPECT_EQ(open, 5);
        // E.g. Krāsošana lists no harms or instructions, Zariņa shows her workplace's harm but no
        // instruction, and the Vibr risk has no harm but its workplace's instruction.
        EXPECT_EQ(window->gridKait->model()->rowCount(), c.kaitRows);
        EXPECT_EQ(window->gridInstr->model()->rowCount(), c.instrRows);
    }
    select(u"12,"_s);
    EXPECT_EQ(window->gridKait->cellText(0, 0), u"1"_s);
    EXPECT_EQ(window->gridKait->cellText(0, 1), u"Troksnis virs 85 dB"_s);
    EXPECT_EQ(window->gridKait->cellText(0, 2), u"3"_s);
    EXPECT_EQ(window->gridPasak->cellText(0, 0), u"Ausu aizsargi"_s);
    EXPECT_EQ(window->gridIALidzeklis->cellText(0, 0), u"A1"_s);
    EXPECT_EQ(window->gridInstr->cellText(0, 1), u"Metinātāja instrukcija"_s);
    // The tool grid is not shown within the window at this node.
    EXPECT_FALSE(window->gridInstrum->isVisibleTo(window.get()));
    // The document mark shows on rows with an attached document.
    const QModelIndex mark = window->gridKait->model()->index(0, 0);
    // Row 0 of the harm grid has a document, so column 0 carries the 18 by 17 mark.
    EXPECT_EQ(window->gridKait->model()->data(mark, Qt::DecorationRole).value<QPixmap>().size(), QSize(18, 17));
}

TEST_P(MainWindowTest, InformationPanelShowsTheNode)
{
    pickUnit(org.unit);
    select(u"Cehs"_s);
    EXPECT_EQ(window->lbVide->text(), u"Cehs"_s);
    EXPECT_EQ(window->lbVieta->text(), QString());
    // An environment's assessment is written with one decimal in the current locale and padded to
    // 7 characters, e.g. 12.5 gives "   12.5" where the decimal sign is a point; a risk's score
    // below is shown unpadded.
    EXPECT_EQ(window->lbNovertejums->text(), QLocale().toString(12.5, 'f', 1).rightJustified(7));
    EXPECT_EQ(window->lbPask->text(), u"Vidējs risks"_s);
    EXPECT_EQ(window->stPasakumi->text(), u"Vispārējā ventilācija"_s);

    select(u"12,"_s);
    EXPECT_EQ(window->lbVide->text(), u"Cehs"_s);
    // The workplace label adds the number of places in the matching Latvian form: 21 vieta, but 11
    // vietas.
    EXPECT_EQ(window->lbVieta->text(), u"Metināšana - 21 vieta"_s);
    EXPECT_EQ(window->lbRisks->text(), u"Troksnis"_s);
    EXPECT_EQ(window->lbNovertejums->text(), u"12"_s);
    EXPECT_EQ(window->lbPask->text(), u"Jāveic pasākumi"_s);
    EXPECT_EQ(window->stPasakumi->text(), u"Vispārējā ventilācija"_s);

    select(u"Bērziņš"_s);
    // Risk fields are cleared on a placement.
    EXPECT_EQ(window->lbRisks->text(), QString());
    EXPECT_EQ(window->lbNovertejums->text(), QString());

    select(u"Krāsošana"_s);
    EXPECT_EQ(window->lbVieta->text(), u"Krāsošana - 11 vietas"_s);
    EXPECT_EQ(window->lbPask->text(), QString());

    // Birojs shows no assessment and no measures.
    select(u"Birojs"_s);
    EXPECT_EQ(window->lbNovertejums->text(), QString());
    EXPECT_EQ(window->stPasakumi->text(), QString());
}

TEST_P(MainWindowTest, TreeButtonsExpandAndCollapse)
{
    pickUnit(org.unit);
    select(u"Cehs"_s);
    // tbTreeOpen expands the selected environment and its workplaces; tbTreeClose collapses both.
    click(window.get(), u"tbTreeOpen"_s);
    EXPECT_TRUE(node(u"Cehs"_s)->isExpanded());
    EXPECT_TRUE(node(u"Metināšana"_s)->isExpanded());
    click(window.get(), u"tbTreeClose"_s);
    EXPECT_FALSE(node(u"Cehs"_s)->isExpanded());
    EXPECT_FALSE(node(u"Metināšana"_s)->isExpanded());
    // Nodes of the third level are not opened or closed by these.
    click(window.get(), u"tbTreeOpen"_s);
    select(u"Bērziņš"_s);
    click(window.get(), u"tbTreeClose"_s);
    EXPECT_TRUE(node(u"Metināšana"_s)->isExpanded());

    // The all-buttons act on the whole tree and then select the first top-level node, whatever was
    // selected before.
    click(window.get(), u"tbTreeCloseAll"_s);
    EXPECT_FALSE(node(u"Cehs"_s)->isExpanded());
    EXPECT_EQ(window->selectedNode(), window->tvVide->topLevelItem(0));
    select(u"Krāsošana"_s);
    click(window.get(), u"tbTreeOpenAll"_s);
    EXPECT_TRUE(node(u"Metināšana"_s)->isExpanded());
    EXPECT_EQ(window->selectedNode(), window->tvVide->topLevelItem(0));
}

TEST_P(MainWindowTest, EnterActsAsADoubleClick)
{
    pickUnit(org.unit);
    // Return on the tree emits the double-click signal exactly once.
    QSignalSpy spy(window.get(), &TfmMain::tvVideDblClick);
    QTest::keyClick(window->tvVide, Qt::Key_Return);
    EXPECT_EQ(spy.count(), 1);
}

TEST_P(MainWindowTest, NodesCanBePatchedOneByOne)
{
    connectTreeCommands();
    pickUnit(org.unit);
    QTreeWidgetItem *cehs = node(u"Cehs"_s);
    // A record for a new workplace in Cehs, with its remaining fields zero.
    const TTreeNodeData record{org.unit, org.cehs, 4242, 0, 0, 0, 0};
    TreeNode *added = window->addNode(cehs, workplaceNodeText(u"Jauna darba vieta"_s, 1), record, NodeIcon::NewItem);
    // addNode appends the node as the last child of its parent.
    EXPECT_EQ(cehs->child(cehs->childCount() - 1), added);
    window->selectNode(added);
    EXPECT_EQ(window->lbVieta->text(), u"Jauna darba vieta - 1 vieta"_s);
    // Made with the new-item icon, the node offers no picture to show.
    EXPECT_FALSE(window->miVietaBildeShow->isEnabled());

    window->setNodeIcon(added, NodeIcon::Picture);
    window->setNodeText(added, u"Pārdēvēta - 1 vieta"_s);
    // Icon and text are patched first; tvVideChange then refreshes the commands and labels for the
    // still-selected node.
    window->tvVideChange();
    EXPECT_TRUE(window->miVietaBildeShow->isEnabled());
    EXPECT_EQ(window->lbVieta->text(), u"Pārdēvēta - 1 vieta"_s);

    // Deleting top-level nodes from the last keeps the remaining indexes valid; an empty tree
    // leaves only a new environment enabled.
    for (int i = window->tvVide->topLevelItemCount() - 1; i >= 0; --i)
        window->deleteNode(window->tvVide->topLevelItem(i));
    EXPECT_EQ(enabledTreeCommands(), QStringList{u"miJVide"_s});
}

TEST_P(MainWindowTest, SelectingAUnitByKeyBuildsOnce)
{
    // Counts current-item changes to prove the tree is built and selected once.
    QSignalSpy changes(window->tvVide, &QTreeWidget::currentItemChanged);
    EXPECT_TRUE(window->selectUnit(org.otherUnit));
    EXPECT_EQ(window->selectedStrVienID(), org.otherUnit);
    EXPECT_EQ(topLevelTexts(), QStringList{u"Grāmatvedība"_s});
    EXPECT_EQ(changes.count(), 1);
    // An id missing from the combo is refused with false.
    EXPECT_FALSE(window->selectUnit(123456));
}

// Nodes make their texts only when first asked for: what they show must not
// depend on when that happens.
TEST_P(MainWindowTest, NodeTextsMadeLaterKeepTheLanguageOfTheBuild)
{
    // Built in English, then switched to Latvian before any text is read: texts made later stay
    // English, placeholder employee included.
    setInterfaceLanguage(1);
    pickUnit(org.unit);
    setInterfaceLanguage(0);
    EXPECT_EQ(node(u"Metināšana"_s)->text(0), u"Metināšana - 21 place"_s);
    EXPECT_EQ(node(u"Metināšana"_s)->child(0)->text(0), u"Employee is not find"_s);
    // Rebuilt in Latvian, the same nodes speak Latvian.
    pickUnit(org.otherUnit);
    pickUnit(org.unit);
    EXPECT_EQ(node(u"Metināšana"_s)->child(0)->text(0), u"Darbinieks nav atrasts"_s);
}

TEST_P(MainWindowTest, NodesPatchedBeforeTheyAreShownKeepThePatch)
{
    pickUnit(org.unit);
    QAbstractItemModel *model = window->tvVide->model();
    // Model rows: Cehs is top-level row 2, Metināšana row 0 under it, Zariņa row 2 under
    // Metināšana.
    const QModelIndex cehs = model->index(2, 0);
    const QModelIndex metinasana = model->index(0, 0, cehs);
    const QModelIndex zarina = model->index(2, 0, metinasana);
    QTreeWidgetItem *zarinaNode = node(u"Metināšana"_s)->child(2);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    // Renamed and re-iconed before the view or anyone read it: the view is
    // told, and the text made from the row does not come back.
    window->setNodeText(zarinaNode, u"Zariņa Anna (darb.nr. - 7)"_s);
    window->setNodeIcon(node(u"Krāsošana"_s), NodeIcon::Picture);
    // Each patch emits one dataChanged, 2 in all, and the model reads back the patched text.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(model->data(zarina).toString(), u"Zariņa Anna (darb.nr. - 7)"_s);
    EXPECT_EQ(zarinaNode->text(0), u"Zariņa Anna (darb.nr. - 7)"_s);
    EXPECT_TRUE(hasPictureIcon(node(u"Krāsošana"_s)));
    // Krāsošana is row 1 under Cehs; its new icon reaches the model.
    EXPECT_FALSE(qvariant_cast<QIcon>(model->data(model->index(1, 0, cehs), Qt::DecorationRole)).isNull());

    // What the view shows is what the items say, icons included.
    EXPECT_EQ(model->data(metinasana).toString(), u"Metināšana - 21 vieta"_s);
    // Row 3 under Metināšana is the first risk, after the three placements, and has an icon;
    // top-level row 0, Āra darbi, has none.
    EXPECT_EQ(model->data(model->index(3, 0, metinasana)).toString(), u"12,      Troksnis"_s);
    EXPECT_FALSE(qvariant_cast<QIcon>(model->data(model->index(3, 0, metinasana), Qt::DecorationRole)).isNull());
    EXPECT_TRUE(qvariant_cast<QIcon>(model->data(model->index(0, 0), Qt::DecorationRole)).isNull());
}

// Runs each TEST_P above once per parameter this macro supplies.
RISKS_INSTANTIATE_ENGINE_TESTS(MainWindowTest);

} // namespace

} // namespace risks::test
