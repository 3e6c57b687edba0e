#include "support/AppFixture.h"

#include "app/DetailGrid.h"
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

namespace risks::test {

namespace {

const QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class MainWindowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        window = startMainWindow();
    }
    void TearDown() override
    {
        window.reset();
        AppTest::TearDown();
    }

    void pickUnit(int strVienID)
    {
        fill(window.get(), s("cbStrVien"), int(window->StrVienIDs.indexOf(QString::number(strVienID))));
    }
    // The node whose text starts with the given text, anywhere in the tree.
    QTreeWidgetItem *node(const QString &start) const
    {
        QTreeWidgetItem *found = treeNode(*window, start);
        EXPECT_NE(found, nullptr) << "no node " << start.toStdString();
        return found;
    }
    void select(const QString &start) { window->tvVide->setCurrentItem(node(start)); }
    // Later commands are connected as they come; here every tree command is.
    void connectTreeCommands()
    {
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
        for (const char *name : {"poJVide", "poJVieta", "poJPersona", "poJRisks", "poJRisksVisi", "poJKait",
                                 "poJIALGrupa", "poRSamPasak", "poJInstr", "poJInstrum", "poJIALidz", "poCopy",
                                 "poPaste"}) {
            if (window->action(s(name))->isVisible())
                on << s(name);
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
    EXPECT_EQ(window->cbStrVien->count(), 3);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), 0);
    pickUnit(org.unit);
    EXPECT_EQ(topLevelTexts(), (QStringList{s("Āra darbi"), s("Birojs"), s("Cehs")}));
    EXPECT_EQ(window->lbStrVien->text(), s("Ražošana"));
    // The first environment is selected, everything collapsed.
    EXPECT_EQ(window->selectedNode(), window->tvVide->topLevelItem(0));
    EXPECT_EQ(window->lbVide->text(), s("Āra darbi"));
    EXPECT_FALSE(node(s("Cehs"))->isExpanded());
    EXPECT_TRUE(hasPictureIcon(node(s("Cehs"))));
    EXPECT_TRUE(hasPictureIcon(node(s("Metināšana"))));
    EXPECT_FALSE(hasPictureIcon(node(s("Āra darbi"))));
    EXPECT_EQ(nodeIconOf(node(s("Bērziņš"))), NodeIcon::Employee);
    EXPECT_EQ(nodeIconOf(node(s("12,"))), NodeIcon::Risk);
    EXPECT_EQ(*nodeData(node(s("Bērziņš"))),
              (TTreeNodeData{org.unit, org.cehs, org.metinasana, org.berzins, 0, org.vpBerzins, 0}));

    pickUnit(org.otherUnit);
    EXPECT_EQ(topLevelTexts(), QStringList{s("Grāmatvedība")});
}

TEST_P(MainWindowTest, TickBoxesRebuildTheTree)
{
    pickUnit(org.unit);
    QTreeWidgetItem *metinasana = node(s("Metināšana"));
    EXPECT_EQ(metinasana->childCount(), 6);
    fill(window.get(), s("chPersonals"), false);
    EXPECT_EQ(node(s("Metināšana"))->childCount(), 3);
    fill(window.get(), s("chRisks"), false);
    EXPECT_EQ(node(s("Metināšana"))->childCount(), 0);
    fill(window.get(), s("chPersonals"), true);
    EXPECT_EQ(node(s("Metināšana"))->childCount(), 3);
    EXPECT_EQ(node(s("Metināšana"))->child(0)->text(0), s("Darbinieks nav atrasts"));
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
    const QStringList always{s("miJVide"), s("miLabot"), s("miDzest"), s("miPasakumi"), s("miVideBilde"),
                             s("miVideBildeAdd")};
    const QStringList picture{s("miVideBildeShow"), s("miVideBildeDel"), s("miVideBildePrint")};
    const QStringList workplacePicture{s("miVietaBildeShow"), s("miVietaBildeDel"), s("miVietaBildePrint")};
    const QStringList workplace = always + QStringList{s("miJVieta"), s("miJPersona"), s("miJRisks"), s("miJRisksVisi"),
                                                       s("miJInstr"), s("miJInstrum"), s("miCopy"), s("miVietaBilde"),
                                                       s("miVietaBildeAdd")};
    const QStringList item = always + QStringList{s("miVietaBilde"), s("miVietaBildeAdd")} + picture + workplacePicture;
    const Case cases[] = {
        {"Āra darbi", always + QStringList{s("miJVieta"), s("miVideNovert")}, {s("poJVide"), s("poJVieta"), s("poPaste")},
         "Labot darba vidi", "Dzēst darba vidi"},
        {"Cehs", always + QStringList{s("miJVieta"), s("miVideNovert")} + picture,
         {s("poJVide"), s("poJVieta"), s("poPaste")}, "Labot darba vidi", "Dzēst darba vidi"},
        {"Krāsošana", workplace + picture,
         {s("poJVide"), s("poJVieta"), s("poJPersona"), s("poJRisks"), s("poJRisksVisi"), s("poJInstr"), s("poJInstrum"),
          s("poCopy"), s("poPaste")},
         "Labot darba vietu", "Dzēst darba vietu"},
        {"Metināšana", workplace + picture + workplacePicture,
         {s("poJVide"), s("poJVieta"), s("poJPersona"), s("poJRisks"), s("poJRisksVisi"), s("poJInstr"), s("poJInstrum"),
          s("poCopy"), s("poPaste")},
         "Labot darba vietu", "Dzēst darba vietu"},
        {"Bērziņš", item + QStringList{s("miJInstr"), s("miJInstrum"), s("miJIALidz")},
         {s("poJVide"), s("poJInstr"), s("poJInstrum"), s("poJIALidz")}, "Mainīt darbinieku darba vietā",
         "Dzēst darbinieku darba vietā"},
        // A placement whose employee row is gone names employee 9999: still an employee.
        {"Darbinieks nav atrasts", item + QStringList{s("miJInstr"), s("miJInstrum"), s("miJIALidz")},
         {s("poJVide"), s("poJInstr"), s("poJInstrum"), s("poJIALidz")}, "Mainīt darbinieku darba vietā",
         "Dzēst darbinieku darba vietā"},
        {"12,", item + QStringList{s("miCopyRisks"), s("miJKait"), s("miJIALGrupa"), s("miRSamPasak"), s("miNovertejums")},
         {s("poJVide"), s("poJKait"), s("poJIALGrupa"), s("poRSamPasak")}, "Mainīt riska faktoru", "Dzēst riska faktoru"},
    };
    pickUnit(org.unit);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        select(s(c.node));
        QStringList expected = c.enabled;
        expected.removeDuplicates();
        expected.sort();
        QStringList actual = enabledTreeCommands();
        actual.sort();
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(visiblePopupItems(), c.popups);
        EXPECT_EQ(window->miLabot->text(), s(c.labot));
        EXPECT_EQ(window->poDzest->text(), s(c.dzest));
        // Pop-up twins follow their menu items.
        for (const QString &name : treeCommandNames())
            EXPECT_EQ(window->action(popupTwinName(name))->isEnabled(), window->action(name)->isEnabled()) << name.toStdString();
    }

    // With both tick boxes cleared there is no third level, so its commands never come.
    fill(window.get(), s("chPersonals"), false);
    fill(window.get(), s("chRisks"), false);
    QStringList seen;
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
        EXPECT_LT(nodeLevel(*it), 2);
        window->tvVide->setCurrentItem(*it);
        seen += enabledTreeCommands();
    }
    for (const char *name : {"miCopyRisks", "miJKait", "miJIALGrupa", "miRSamPasak", "miNovertejums", "miJIALidz"})
        EXPECT_FALSE(seen.contains(s(name))) << name;
}

TEST_P(MainWindowTest, PasteFollowsTheCopyBuffer)
{
    connectTreeCommands();
    pickUnit(org.unit);
    select(s("Krāsošana"));
    EXPECT_FALSE(window->miPaste->isEnabled());
    EXPECT_FALSE(window->miPasteRisks->isEnabled());
    window->CopyBuf.CopyVietaID = org.metinasana;
    window->CopyBuf.CopyVRisksID = org.vrTroksnis;
    select(s("Cehs"));
    EXPECT_TRUE(window->miPaste->isEnabled());
    EXPECT_FALSE(window->miPasteRisks->isEnabled());
    select(s("Krāsošana"));
    EXPECT_TRUE(window->miPaste->isEnabled());
    EXPECT_TRUE(window->miPasteRisks->isEnabled());
    select(s("Bērziņš"));
    EXPECT_FALSE(window->miPaste->isEnabled());
    EXPECT_FALSE(window->poPaste->isVisible());
}

TEST_P(MainWindowTest, CommandsOfLaterWindowsStayDisabledUntilConnected)
{
    // A command of a window not built yet stays disabled until it is
    // connected; a connected tree command follows the tree level.
    pickUnit(org.unit);
    select(s("Cehs"));
    for (QAction *a : window->findChildren<QAction *>()) {
        if (a->objectName().startsWith(s("mi")) && !a->menu() && !window->commandConnected(a))
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
    EXPECT_TRUE(window->tbPrint->isEnabled()) << "the workplace risk assessment is connected";
    // A report whose window is not built yet: its pop-up twin is disabled too.
    QAction *laterReport = nullptr, *laterTwin = nullptr;
    for (QAction *a : window->PopupMenu3->actions()) {
        QString name = a->objectName();
        name.replace(QRegularExpression(s("^po3?")), s("mi"));
        QAction *original = a->objectName().isEmpty() ? nullptr : window->action(name);
        if (original && !window->commandConnected(original)) {
            laterReport = original;
            laterTwin = a;
            break;
        }
    }
    if (laterTwin)
        EXPECT_FALSE(laterTwin->isEnabled()) << laterTwin->objectName().toStdString();
    EXPECT_TRUE(window->miBeigt->isEnabled());

    int runs = 0;
    EXPECT_TRUE(window->commandConnected(window->miVideNovert));
    EXPECT_TRUE(window->miVideNovert->isEnabled());
    EXPECT_TRUE(window->poVideNovert->isEnabled());
    select(s("Metināšana"));
    EXPECT_FALSE(window->miVideNovert->isEnabled());
    EXPECT_FALSE(window->poVideNovert->isEnabled());

    if (laterReport) {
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
    select(s("12,"));
    pickUnit(org.emptyUnit);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), 0);
    EXPECT_EQ(enabledTreeCommands(), QStringList{s("miJVide")});
    EXPECT_TRUE(window->poJVide->isEnabled());
    EXPECT_EQ(window->lbStrVien->text(), s("Noliktava"));
    for (QLabel *l : {window->lbVide, window->lbVieta, window->lbRisks, window->lbNovertejums, window->lbPask,
                      window->stPasakumi})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(window->gridKait->model()->rowCount(), 0);
    EXPECT_FALSE(dm->qRisksKait->isOpen());

    // No unit chosen at all: not even a new environment.
    fill(window.get(), s("cbStrVien"), -1);
    EXPECT_TRUE(enabledTreeCommands().isEmpty());
    EXPECT_TRUE(window->lbStrVien->text().isEmpty());
}

TEST_P(MainWindowTest, DetailGridsFollowTheNodeLevel)
{
    struct Case
    {
        const char *node;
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
        select(s(c.node));
        const QList<std::pair<DataSource *, Dataset *>> bound{{dm->dsKait, c.kait}, {dm->dsPasak, c.pasak},
                                                              {dm->dsIALidzeklis, c.ial}, {dm->dsInstr, c.instr},
                                                              {dm->dsInstrum, c.instrum}};
        for (const auto &[source, dataset] : bound) {
            EXPECT_EQ(source->dataSet(), dataset) << source->objectName().toStdString();
            EXPECT_TRUE(dataset->isOpen());
        }
        // Of each family only the bound query stays open.
        int open = 0;
        for (Dataset *d : {dm->qVideKait, dm->qVietaKait, dm->qRisksKait, dm->qVidePasak, dm->qVietaPasak,
                           dm->qRisksPasak, dm->qVideIALidzGrupa, dm->qVietaIALidzGrupa, dm->qRisksIALidzGrupa,
                           dm->qVideInstr, dm->qVietaInstr, dm->qPersInstr, dm->qVideInstrum, dm->qVietaInstrum,
                           dm->qPersInstrum})
            open += d->isOpen();
        EXPECT_EQ(open, 5);
        EXPECT_EQ(window->gridKait->model()->rowCount(), c.kaitRows);
        EXPECT_EQ(window->gridInstr->model()->rowCount(), c.instrRows);
    }
    select(s("12,"));
    EXPECT_EQ(window->gridKait->cellText(0, 0), s("1"));
    EXPECT_EQ(window->gridKait->cellText(0, 1), s("Troksnis virs 85 dB"));
    EXPECT_EQ(window->gridKait->cellText(0, 2), s("3"));
    EXPECT_EQ(window->gridPasak->cellText(0, 0), s("Ausu aizsargi"));
    EXPECT_EQ(window->gridIALidzeklis->cellText(0, 0), s("A1"));
    EXPECT_EQ(window->gridInstr->cellText(0, 1), s("Metinātāja instrukcija"));
    EXPECT_FALSE(window->gridInstrum->isVisibleTo(window.get()));
    // The document mark shows on rows with an attached document.
    const QModelIndex mark = window->gridKait->model()->index(0, 0);
    EXPECT_EQ(window->gridKait->model()->data(mark, Qt::DecorationRole).value<QPixmap>().size(), QSize(18, 17));
}

TEST_P(MainWindowTest, InformationPanelShowsTheNode)
{
    pickUnit(org.unit);
    select(s("Cehs"));
    EXPECT_EQ(window->lbVide->text(), s("Cehs"));
    EXPECT_EQ(window->lbVieta->text(), QString());
    EXPECT_EQ(window->lbNovertejums->text(), QLocale().toString(12.5, 'f', 1).rightJustified(7));
    EXPECT_EQ(window->lbPask->text(), s("Vidējs risks"));
    EXPECT_EQ(window->stPasakumi->text(), s("Vispārējā ventilācija"));

    select(s("12,"));
    EXPECT_EQ(window->lbVide->text(), s("Cehs"));
    EXPECT_EQ(window->lbVieta->text(), s("Metināšana - 21 vieta"));
    EXPECT_EQ(window->lbRisks->text(), s("Troksnis"));
    EXPECT_EQ(window->lbNovertejums->text(), s("12"));
    EXPECT_EQ(window->lbPask->text(), s("Jāveic pasākumi"));
    EXPECT_EQ(window->stPasakumi->text(), s("Vispārējā ventilācija"));

    select(s("Bērziņš"));
    EXPECT_EQ(window->lbRisks->text(), QString());
    EXPECT_EQ(window->lbNovertejums->text(), QString());

    select(s("Krāsošana"));
    EXPECT_EQ(window->lbVieta->text(), s("Krāsošana - 11 vietas"));
    EXPECT_EQ(window->lbPask->text(), QString());

    select(s("Birojs"));
    EXPECT_EQ(window->lbNovertejums->text(), QString());
    EXPECT_EQ(window->stPasakumi->text(), QString());
}

TEST_P(MainWindowTest, TreeButtonsExpandAndCollapse)
{
    pickUnit(org.unit);
    select(s("Cehs"));
    click(window.get(), s("tbTreeOpen"));
    EXPECT_TRUE(node(s("Cehs"))->isExpanded());
    EXPECT_TRUE(node(s("Metināšana"))->isExpanded());
    click(window.get(), s("tbTreeClose"));
    EXPECT_FALSE(node(s("Cehs"))->isExpanded());
    EXPECT_FALSE(node(s("Metināšana"))->isExpanded());
    // Nodes of the third level are not opened or closed by these.
    click(window.get(), s("tbTreeOpen"));
    select(s("Bērziņš"));
    click(window.get(), s("tbTreeClose"));
    EXPECT_TRUE(node(s("Metināšana"))->isExpanded());

    click(window.get(), s("tbTreeCloseAll"));
    EXPECT_FALSE(node(s("Cehs"))->isExpanded());
    EXPECT_EQ(window->selectedNode(), window->tvVide->topLevelItem(0));
    select(s("Krāsošana"));
    click(window.get(), s("tbTreeOpenAll"));
    EXPECT_TRUE(node(s("Metināšana"))->isExpanded());
    EXPECT_EQ(window->selectedNode(), window->tvVide->topLevelItem(0));
}

TEST_P(MainWindowTest, EnterActsAsADoubleClick)
{
    pickUnit(org.unit);
    QSignalSpy spy(window.get(), &TfmMain::tvVideDblClick);
    QTest::keyClick(window->tvVide, Qt::Key_Return);
    EXPECT_EQ(spy.count(), 1);
}

TEST_P(MainWindowTest, NodesCanBePatchedOneByOne)
{
    connectTreeCommands();
    pickUnit(org.unit);
    QTreeWidgetItem *cehs = node(s("Cehs"));
    const TTreeNodeData record{org.unit, org.cehs, 4242, 0, 0, 0, 0};
    TreeNode *added = window->addNode(cehs, workplaceNodeText(s("Jauna darba vieta"), 1), record, NodeIcon::NewItem);
    EXPECT_EQ(cehs->child(cehs->childCount() - 1), added);
    window->selectNode(added);
    EXPECT_EQ(window->lbVieta->text(), s("Jauna darba vieta - 1 vieta"));
    EXPECT_FALSE(window->miVietaBildeShow->isEnabled());

    window->setNodeIcon(added, NodeIcon::Picture);
    window->setNodeText(added, s("Pārdēvēta - 1 vieta"));
    window->tvVideChange();
    EXPECT_TRUE(window->miVietaBildeShow->isEnabled());
    EXPECT_EQ(window->lbVieta->text(), s("Pārdēvēta - 1 vieta"));

    for (int i = window->tvVide->topLevelItemCount() - 1; i >= 0; --i)
        window->deleteNode(window->tvVide->topLevelItem(i));
    EXPECT_EQ(enabledTreeCommands(), QStringList{s("miJVide")});
}

TEST_P(MainWindowTest, SelectingAUnitByKeyBuildsOnce)
{
    QSignalSpy changes(window->tvVide, &QTreeWidget::currentItemChanged);
    EXPECT_TRUE(window->selectUnit(org.otherUnit));
    EXPECT_EQ(window->selectedStrVienID(), org.otherUnit);
    EXPECT_EQ(topLevelTexts(), QStringList{s("Grāmatvedība")});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(window->selectUnit(123456));
}

// Nodes make their texts only when first asked for: what they show must not
// depend on when that happens.
TEST_P(MainWindowTest, NodeTextsMadeLaterKeepTheLanguageOfTheBuild)
{
    setInterfaceLanguage(1);
    pickUnit(org.unit);
    setInterfaceLanguage(0);
    EXPECT_EQ(node(s("Metināšana"))->text(0), s("Metināšana - 21 place"));
    EXPECT_EQ(node(s("Metināšana"))->child(0)->text(0), s("Employee is not find"));
    // Rebuilt in Latvian, the same nodes speak Latvian.
    pickUnit(org.otherUnit);
    pickUnit(org.unit);
    EXPECT_EQ(node(s("Metināšana"))->child(0)->text(0), s("Darbinieks nav atrasts"));
}

TEST_P(MainWindowTest, NodesPatchedBeforeTheyAreShownKeepThePatch)
{
    pickUnit(org.unit);
    QAbstractItemModel *model = window->tvVide->model();
    const QModelIndex cehs = model->index(2, 0);
    const QModelIndex metinasana = model->index(0, 0, cehs);
    const QModelIndex zarina = model->index(2, 0, metinasana);
    QTreeWidgetItem *zarinaNode = node(s("Metināšana"))->child(2);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    // Renamed and re-iconed before the view or anyone read it: the view is
    // told, and the text made from the row does not come back.
    window->setNodeText(zarinaNode, s("Zariņa Anna (darb.nr. - 7)"));
    window->setNodeIcon(node(s("Krāsošana")), NodeIcon::Picture);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(model->data(zarina).toString(), s("Zariņa Anna (darb.nr. - 7)"));
    EXPECT_EQ(zarinaNode->text(0), s("Zariņa Anna (darb.nr. - 7)"));
    EXPECT_TRUE(hasPictureIcon(node(s("Krāsošana"))));
    EXPECT_FALSE(qvariant_cast<QIcon>(model->data(model->index(1, 0, cehs), Qt::DecorationRole)).isNull());

    // What the view shows is what the items say, icons included.
    EXPECT_EQ(model->data(metinasana).toString(), s("Metināšana - 21 vieta"));
    EXPECT_EQ(model->data(model->index(3, 0, metinasana)).toString(), s("12,      Troksnis"));
    EXPECT_FALSE(qvariant_cast<QIcon>(model->data(model->index(3, 0, metinasana), Qt::DecorationRole)).isNull());
    EXPECT_TRUE(qvariant_cast<QIcon>(model->data(model->index(0, 0), Qt::DecorationRole)).isNull());
}

RISKS_INSTANTIATE_ENGINE_TESTS(MainWindowTest);

} // namespace

} // namespace risks::test
