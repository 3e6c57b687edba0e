/*
 * Tests adding, editing and deleting environments, workplaces, risk factors and employee
 * placements through the main window's tree actions. Checks cover node text, selection, node data,
 * database rows and the questions shown. Modal dialogs are answered by handlers registered per
 * object name: fillAndOk types values and presses OK, cancel presses Cancel, and some tests use
 * custom lambdas that first check prefilled fields. StructureTest seeds an organisation and
 * selects its unit in SetUp. orphans() adds up dangling rows across the dependent tables, so zero
 * means every deletion cascaded. StructureQuestions checks the deletion question builders in both
 * languages without a window.
 */
#include "support/AppFixture.h"

#include "tree/StructureEditing.h"
#include "assign/VietaPers.h"
#include "assign/VietaRisks.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

// A modal window filled by object name and closed with OK.
ScriptedUser::ModalHandler fillAndOk(const QList<std::pair<const char *, QString>> &values)
{
    // Captures the list by copy, so the handler stays valid after the caller's list is destroyed.
    // Each pair is an object name and the text to type into that control.
    return [values](QDialog *d) {
        for (const auto &[name, value] : values)
            fill(d, QString::fromUtf8(name), value);
        click(d, u"buOk"_s);
        return -1;
    };
}

ScriptedUser::ModalHandler cancel()
{
    return [](QDialog *d) {
        click(d, u"buCancel"_s);
        return -1;
    };
}

class StructureTest : public AppTest
{
protected:
    // Returns early when the base fixture skipped or failed. selectUnit loads the seeded unit
    // directly.
    void SetUp() override
    {
        AppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        window = startMainWindow();
        window->selectUnit(org.unit);
    }
    void TearDown() override
    {
        window.reset();
        AppTest::TearDown();
    }

    // The first node whose text starts with this, anywhere in the tree.
    QTreeWidgetItem *node(const QString &start) const { return treeNode(*window, start); }
    // The ASSERT only returns from this helper, not from the test, so the test keeps running after
    // a missing node is reported.
    void select(const QString &start)
    {
        QTreeWidgetItem *n = node(start);
        ASSERT_NE(n, nullptr) << start.toStdString();
        window->selectNode(n);
    }
    // Rows left behind by deleted workplaces or risk factors, in every dependent table.
    int orphans()
    {
        return count(u"SELECT COUNT(*) FROM VRisks WHERE VietaID NOT IN (SELECT VietaID FROM Vieta)"_s)
            + count(u"SELECT COUNT(*) FROM VPersonals WHERE VietaID NOT IN (SELECT VietaID FROM Vieta)"_s)
            + count(u"SELECT COUNT(*) FROM Vieta WHERE VideID NOT IN (SELECT VideID FROM Vide)"_s)
            + count(u"SELECT COUNT(*) FROM VideRisks WHERE VideID NOT IN (SELECT VideID FROM Vide)"_s)
            + count(u"SELECT COUNT(*) FROM VidePersonals WHERE VideID NOT IN (SELECT VideID FROM Vide)"_s)
            + count(u"SELECT COUNT(*) FROM VPersInstr WHERE VPersonalsID NOT IN (SELECT VPersonalsID FROM VPersonals)"_s)
            + count(u"SELECT COUNT(*) FROM VPersInstrum WHERE VPersonalsID NOT IN (SELECT VPersonalsID FROM VPersonals)"_s)
            + count(u"SELECT COUNT(*) FROM VRisksKaitigums WHERE VRisksID NOT IN (SELECT VRisksID FROM VRisks)"_s)
            + count(u"SELECT COUNT(*) FROM VRisksPasak WHERE VRisksID NOT IN (SELECT VRisksID FROM VRisks)"_s)
            + count(u"SELECT COUNT(*) FROM VRisksIALidzGrupa WHERE VRisksID NOT IN (SELECT VRisksID FROM VRisks)"_s);
    }
    // Returns the first-column texts of the direct children only, in tree order.
    QStringList childTexts(QTreeWidgetItem *parent) const
    {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0);
        return texts;
    }

    Organisation org;
    std::unique_ptr<TfmMain> window;
};

// New names and measures are trimmed. A new environment is added as the last top-level node and
// selected; a new workplace becomes the last child of its environment.
TEST_P(StructureTest, NewEnvironmentAndWorkplaceAreAddedAtTheEndAndSelected)
{
    select(u"Cehs"_s);
    scripted.onModal(u"fmVide"_s, fillAndOk({{"meVide", u"  Zāle "_s}, {"mePasakumi", u" Ventilācija  "_s}}));
    trigger(window.get(), u"miJVide"_s);

    QTreeWidgetItem *zale = window->tvVide->topLevelItem(window->tvVide->topLevelItemCount() - 1);
    EXPECT_EQ(zale->text(0), u"Zāle"_s);
    EXPECT_EQ(window->selectedNode(), zale);
    EXPECT_EQ(window->stPasakumi->text(), u"Ventilācija"_s);
    const int videID = nodeData(zale)->VideID;
    // Only the unit and the environment id are set; the five other fields stay zero.
    EXPECT_EQ(*nodeData(zale), (TTreeNodeData{org.unit, videID, 0, 0, 0, 0, 0}));
    Rows q = db().exec(u"SELECT Vide, Pasakumi, StrVienID FROM Vide WHERE VideID = ?"_s, {videID});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"Zāle"_s);
    EXPECT_EQ(q.value(1).toString(), u"Ventilācija"_s);
    EXPECT_EQ(q.value(2).toInt(), org.unit);

    // An empty name and count become the defaults; the node carries the new-item mark.
    scripted.onModal(u"fmVieta"_s, [](QDialog *d) {
        EXPECT_EQ(static_cast<QLineEdit *>(control(d, u"edSkaits"_s))->text(), u"1"_s);
        fill(d, u"edVieta"_s, u"  "_s);
        fill(d, u"edSkaits"_s, QString());
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miJVieta"_s);
    ASSERT_EQ(zale->childCount(), 1);
    QTreeWidgetItem *place = zale->child(0);
    // The expected texts show 0 and 2 taking "vietas" and 21 taking "vieta".
    EXPECT_EQ(place->text(0), u"Jauna darba vieta - 0 vietas"_s);
    EXPECT_EQ(nodeIconOf(place), NodeIcon::NewItem);
    EXPECT_EQ(window->selectedNode(), place);
    const int vietaID = nodeData(place)->VietaID;
    EXPECT_EQ(*nodeData(place), (TTreeNodeData{org.unit, videID, vietaID, 0, 0, 0, 0}));
    q = db().exec(u"SELECT Vieta, Skaits, Apraksts FROM Vieta WHERE VietaID = ?"_s, {vietaID});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"Jauna darba vieta"_s);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_TRUE(q.value(2).isNull());

    // From a workplace node the new workplace goes under its environment.
    select(u"Krāsošana"_s);
    scripted.onModal(u"fmVieta"_s, fillAndOk({{"edVieta", u" Slīpēšana "_s}, {"edSkaits", u"21"_s},
                                              {"meApraksts", u" Putekļi "_s}}));
    trigger(window.get(), u"miJVieta"_s);
    QTreeWidgetItem *cehs = node(u"Cehs"_s);
    EXPECT_EQ(childTexts(cehs).last(), u"Slīpēšana - 21 vieta"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vieta WHERE VideID = ? AND Apraksts = ?"_s, {org.cehs, u"Putekļi"_s}), 1);
    // Successful adds show no message at all.
    EXPECT_TRUE(scripted.shown().isEmpty());
}

// A blank environment name gets a warning and nothing is stored. Then Cancel in every dialog and
// No to the delete question must leave the counts, the node count and Cehs's measures as seeded.
TEST_P(StructureTest, EmptyEnvironmentNameAndCancelChangeNothing)
{
    const int environments = count(u"SELECT COUNT(*) FROM Vide"_s);
    const int nodes = window->tvVide->topLevelItemCount();
    scripted.onModal(u"fmVide"_s, fillAndOk({{"meVide", u"   "_s}, {"mePasakumi", u"x"_s}}));
    trigger(window.get(), u"miJVide"_s);
    EXPECT_EQ(scripted.last().text, u"Darba vides nosaukuma aizpildīšana ir obligāta!"_s);
    EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);

    scripted.clear();
    scripted.onModal(u"fmVide"_s, cancel());
    trigger(window.get(), u"miJVide"_s);
    select(u"Cehs"_s);
    scripted.onModal(u"fmVieta"_s, cancel());
    trigger(window.get(), u"miJVieta"_s);
    scripted.onModal(u"fmVide"_s, cancel());
    trigger(window.get(), u"miLabot"_s);
    scripted.onModal(u"fmPasakumi"_s, cancel());
    trigger(window.get(), u"miPasakumi"_s);
    scripted.answer(false);
    trigger(window.get(), u"miDzest"_s);
    // Only the delete question was shown; none of the cancelled dialogs produced a message.
    EXPECT_EQ(scripted.texts().size(), 1); // the delete question only
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vide"_s), environments);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vieta WHERE VideID = ?"_s, {org.cehs}), 2);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), nodes);
    EXPECT_EQ(db().scalar(u"SELECT Pasakumi FROM Vide WHERE VideID = ?"_s, {org.cehs}).toString(),
              u"Vispārējā ventilācija"_s);
}

// Editing keeps the node's position among the top-level nodes and updates the labels that show the
// selection. The workplace dialog opens prefilled with its count, 11. An empty name is refused,
// and the old name stays in both the node and the database.
TEST_P(StructureTest, EditingRenamesInPlaceAndRefusesAnEmptyName)
{
    select(u"Cehs"_s);
    const int place = window->tvVide->indexOfTopLevelItem(window->selectedNode());
    scripted.onModal(u"fmVide"_s, [](QDialog *d) {
        EXPECT_EQ(static_cast<QPlainTextEdit *>(control(d, u"meVide"_s))->toPlainText(), u"Cehs"_s);
        fill(d, u"meVide"_s, u" Darbnīca "_s);
        fill(d, u"mePasakumi"_s, u" Nosūce "_s);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miLabot"_s);
    EXPECT_EQ(window->tvVide->topLevelItem(place)->text(0), u"Darbnīca"_s); // keeps its place
    EXPECT_EQ(window->lbVide->text(), u"Darbnīca"_s);
    EXPECT_EQ(window->stPasakumi->text(), u"Nosūce"_s);
    EXPECT_EQ(db().scalar(u"SELECT Vide FROM Vide WHERE VideID = ?"_s, {org.cehs}).toString(), u"Darbnīca"_s);

    select(u"Krāsošana"_s);
    scripted.onModal(u"fmVieta"_s, [](QDialog *d) {
        EXPECT_EQ(static_cast<QLineEdit *>(control(d, u"edSkaits"_s))->text(), u"11"_s);
        fill(d, u"edVieta"_s, u" Lakošana "_s);
        fill(d, u"edSkaits"_s, u"2"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miLabot"_s);
    EXPECT_EQ(window->selectedNode()->text(0), u"Lakošana - 2 vietas"_s);
    EXPECT_EQ(window->lbVieta->text(), u"Lakošana - 2 vietas"_s);

    scripted.onModal(u"fmVieta"_s, fillAndOk({{"edVieta", u"  "_s}}));
    trigger(window.get(), u"miLabot"_s);
    EXPECT_EQ(scripted.last().text, u"Darba vietas nosaukuma aizpildīšana ir obligāta!"_s);
    EXPECT_EQ(window->selectedNode()->text(0), u"Lakošana - 2 vietas"_s);
    EXPECT_EQ(db().scalar(u"SELECT Vieta FROM Vieta WHERE VietaID = ?"_s, {org.krasosana}).toString(), u"Lakošana"_s);

    // The collective measures from a workplace node belong to its environment.
    // Enter in the text box closes with OK.
    scripted.onModal(u"fmPasakumi"_s, [](QDialog *d) {
        fill(d, u"mePasakumi"_s, u"  Aizsargekrāni "_s);
        QTest::keyClick(control(d, u"mePasakumi"_s), Qt::Key_Return);
        return -1;
    });
    trigger(window.get(), u"miPasakumi"_s);
    EXPECT_EQ(window->stPasakumi->text(), u"Aizsargekrāni"_s);
    EXPECT_EQ(db().scalar(u"SELECT Pasakumi FROM Vide WHERE VideID = ?"_s, {org.cehs}).toString(), u"Aizsargekrāni"_s);
}

// A copy buffer that points at the deleted workplace is reset, and Paste is disabled. The whole
// VRisks and VPersonals tables are expected to be empty afterwards, so the seeded rows all
// belonged to this workplace.
TEST_P(StructureTest, DeletingAWorkplaceTakesEverythingBelowIt)
{
    window->CopyBuf.CopyVietaID = org.metinasana;
    select(u"Metināšana"_s);
    scripted.answer(true);
    trigger(window.get(), u"miDzest"_s);
    // Four risk factors (one of a deleted catalogue risk) and three placements.
    EXPECT_EQ(scripted.last().text, u"Vai tiešām dzēst darba vietu un piesaistītos riskus (4) un darbiniekus (3)?"_s);
    EXPECT_EQ(node(u"Metināšana"_s), nullptr);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vieta WHERE VietaID = ?"_s, {org.metinasana}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisks"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersonals"_s), 0);
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals"_s), 2); // the employees themselves stay
    EXPECT_EQ(window->CopyBuf.CopyVietaID, 0);
    EXPECT_FALSE(window->miPaste->isEnabled());

}

TEST_P(StructureTest, DeletingEnvironmentsClearsTheCopyAndTheLastOneEmptiesTheTree)
{
    // An extra VideRisks row under Cehs makes the delete clean a table that has no node. The extra
    // workplace under Birojs must survive.
    add(u"VideRisks"_s, {{u"VideID"_s, org.cehs}});
    const int other = add(u"Vieta"_s, {{u"VideID"_s, org.birojs}, {u"Vieta"_s, u"Sekretāre"_s}});
    window->CopyBuf.CopyVietaID = org.metinasana;
    // Reloads the unit so the rows added directly in the database appear in the tree.
    window->selectUnit(org.unit);
    select(u"Cehs"_s);
    scripted.answer(true);
    trigger(window.get(), u"miDzest"_s);
    EXPECT_EQ(scripted.last().text, u"Vai tiešām dzēst darba vidi un piesaistītās vietas (2)?"_s);
    EXPECT_EQ(window->CopyBuf.CopyVietaID, 0);
    EXPECT_EQ(node(u"Cehs"_s), nullptr);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vide WHERE VideID = ?"_s, {org.cehs}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vieta WHERE VietaID = ?"_s, {other}), 1);
    EXPECT_EQ(orphans(), 0);
    EXPECT_FALSE(window->miPaste->isEnabled());

    // The other unit's only environment: the tree is left empty.
    window->selectUnit(org.otherUnit);
    ASSERT_EQ(window->tvVide->topLevelItemCount(), 1);
    window->selectNode(window->tvVide->topLevelItem(0));
    scripted.answer(true);
    trigger(window.get(), u"miDzest"_s);
    EXPECT_EQ(scripted.last().text, u"Vai tiešām dzēst darba vidi?"_s);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), 0);
    EXPECT_TRUE(window->miJVide->isEnabled());
    for (const char *name : {"miJVieta", "miLabot", "miDzest", "miPasakumi"})
        EXPECT_FALSE(window->action(QString::fromUtf8(name))->isEnabled()) << name;
}

TEST_P(StructureTest, RiskNodeChangeAndDelete)
{
    // Adds a catalogue risk under the lowest FaktorsID and attaches a measure to the vibration
    // risk factor, so the change below has a measure to drop.
    const int putekli = add(u"Risks"_s, {{u"FaktorsID"_s, count(u"SELECT MIN(FaktorsID) FROM Faktors"_s)},
                                         {u"Risks"_s, u"Putekļi"_s}});
    const int pasak = add(u"RisksPasak"_s, {{u"Pasak"_s, u"Mitrā uzkopšana"_s}});
    add(u"VRisksPasak"_s, {{u"VRisksID"_s, org.vrVibracija}, {u"RisksPasakID"_s, pasak}});
    // Makes the current row the last one whose column 1 matches the risk name, then presses OK. If
    // no row matches, whatever row was current is accepted.
    const auto pick = [](const char *risk) {
        return [risk](QDialog *d) {
            auto *grid = static_cast<TfmVietaRisks *>(d)->gridRisks;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (grid->model()->index(r, 1).data().toString() == QString::fromUtf8(risk))
                    grid->setCurrentIndex(grid->model()->index(r, 1));
            click(d, u"buOk"_s);
            return -1;
        };
    };
    // Already at the workplace: refused.
    select(u" ----    Vibrācija"_s);
    scripted.onModal(u"fmVietaRisks"_s, pick("Troksnis"));
    trigger(window.get(), u"miLabot"_s);
    EXPECT_EQ(scripted.last().text, u"Darba risks dotajā darba vietā jau pielikts!"_s);
    // An unassessed risk factor changes without a question and loses its measures.
    scripted.clear();
    scripted.onModal(u"fmVietaRisks"_s, pick("Putekļi"));
    trigger(window.get(), u"miLabot"_s);
    EXPECT_TRUE(scripted.shown().isEmpty());
    EXPECT_EQ(window->selectedNode()->text(0), u" ----    Putekļi"_s);
    EXPECT_EQ(nodeData(window->selectedNode())->RisksID, putekli);
    EXPECT_EQ(window->lbRisks->text(), u"Putekļi"_s);
    // count() is used here to read one scalar, the RisksID.
    EXPECT_EQ(count(u"SELECT RisksID FROM VRisks WHERE VRisksID = ?"_s, {org.vrVibracija}), putekli);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisksPasak WHERE VRisksID = ?"_s, {org.vrVibracija}), 0);

    // An assessed one asks first; No keeps it.
    select(u"12,"_s);
    scripted.onModal(u"fmVietaRisks"_s, pick("Vibrācija"));
    scripted.answer(false);
    // The interface is switched to English, yet the question and title are expected in Latvian.
    setInterfaceLanguage(1); // the question and its title stay Latvian
    trigger(window.get(), u"miLabot"_s);
    setInterfaceLanguage(0);
    EXPECT_EQ(scripted.last().text, u"Mainot darba risku tiks dzēsts iepriekšējā riska novērtējums un samazināšanas "
                                      "pasākumi.\nVai turpināt?"_s);
    EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
    EXPECT_EQ(db().scalar(u"SELECT Novertejums FROM VRisks WHERE VRisksID = ?"_s, {org.vrTroksnis}).toString(), u"12"_s);

    // Deleting it names everything attached to it, counted in the database
    // whatever the detail grids hold.
    for (Dataset *d : {DM->qRisksKait, DM->qRisksPasak, DM->qRisksIALidzGrupa})
        d->close();
    scripted.answer(true);
    trigger(window.get(), u"miDzest"_s);
    EXPECT_EQ(scripted.last().text, u"Vai tiešām dzēst risku un piesaistītos kaitīgumus un piesaistītos riska "
                                      "samazināšanas pasākumus un piesaistītās IAL grupas?"_s);
    EXPECT_EQ(node(u"12,"_s), nullptr);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisks WHERE VRisksID = ?"_s, {org.vrTroksnis}), 0);
    EXPECT_EQ(orphans(), 0);
}

TEST_P(StructureTest, EmployeeNodeChangeAndDelete)
{
    const int ozols = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Pēteris"_s},
                                           {u"Numurs"_s, u"7"_s}});
    // Locates the employee in qPersonals and selects the grid row at the dataset's current row.
    // This assumes the grid shows the dataset rows in the same order.
    const auto choose = [](int personalsID) {
        return [personalsID](QDialog *d) {
            auto *grid = static_cast<TfmVietaPers *>(d)->gridPersonals;
            Dataset *q = DM->qPersonals;
            EXPECT_TRUE(q->locate(u"PersonalsID"_s, personalsID));
            grid->setCurrentIndex(grid->model()->index(q->currentRow(), 0));
            click(d, u"buOk"_s);
            return -1;
        };
    };
    // Zariņa is already placed here: Bērziņš cannot become her.
    select(u"Bērziņš"_s);
    // count() reads Zariņa's PersonalsID from her placement.
    const int zarina = count(u"SELECT PersonalsID FROM VPersonals WHERE VPersonalsID = ?"_s, {org.vpZarina});
    scripted.onModal(u"fmVietaPers"_s, choose(zarina));
    trigger(window.get(), u"miLabot"_s);
    EXPECT_EQ(scripted.last().text, u"Darbinieks dotajā vietā jau strādā!"_s);

    scripted.onModal(u"fmVietaPers"_s, choose(ozols));
    trigger(window.get(), u"miLabot"_s);
    // The node text is built as surname, first name, then "(darb.nr. - number)".
    EXPECT_EQ(window->selectedNode()->text(0), u"Ozols Pēteris (darb.nr. - 7)"_s);
    EXPECT_EQ(nodeData(window->selectedNode())->PersonalsID, ozols);
    EXPECT_EQ(count(u"SELECT PersonalsID FROM VPersonals WHERE VPersonalsID = ?"_s, {org.vpBerzins}), ozols);
    // The placement keeps its instruction and tool; deleting it names them,
    // counted in the database whatever the detail grids hold.
    DM->qPersInstr->close();
    DM->qPersInstrum->close();
    scripted.answer(true);
    trigger(window.get(), u"miDzest"_s);
    EXPECT_EQ(scripted.last().text, u"Vai tiešām dzēst darbinieku un piesaistītās instrukcijas un piesaistītos instrumentus?"_s);
    EXPECT_EQ(node(u"Ozols"_s), nullptr);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersonals WHERE VPersonalsID = ?"_s, {org.vpBerzins}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"_s, {ozols}), 1);
    EXPECT_EQ(orphans(), 0);

    // Placed twice at the workplace: both placements and both nodes go.
    const int zarinaAgain = add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, zarina}});
    window->selectUnit(org.unit);
    select(u"Zariņa"_s);
    scripted.answer(true);
    trigger(window.get(), u"miDzest"_s);
    EXPECT_EQ(scripted.last().text, u"Vai tiešām dzēst darbinieku?"_s);
    EXPECT_EQ(node(u"Zariņa"_s), nullptr);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersonals WHERE VPersonalsID IN (?, ?)"_s, {org.vpZarina, zarinaAgain}), 0);
}

// A 251-character environment name is expected to be refused with exactly one message, storing
// nothing and adding no node.
TEST_P(StructureTest, OverLongEnvironmentNameIsRefusedWithNothingStored)
{
    const int environments = count(u"SELECT COUNT(*) FROM Vide"_s);
    const int nodes = window->tvVide->topLevelItemCount();
    scripted.onModal(u"fmVide"_s, fillAndOk({{"meVide", QString(251, QLatin1Char('a'))}}));
    trigger(window.get(), u"miJVide"_s);
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vide"_s), environments);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), nodes);
}

TEST(StructureQuestions, BothLanguages)
{
    using Question = QString (*)();
    // Builds the English text first and the Latvian one second, so Latvian is the language left
    // active.
    const auto both = [](Question make) {
        setInterfaceLanguage(1);
        const QString english = make();
        setInterfaceLanguage(0);
        return std::pair{make(), english};
    };
    // The expected texts show that a workplace question omits a risk count of zero. An environment
    // question names only the places when there are some, and names the risk estimations when
    // there are no places.
    const std::pair<Question, std::pair<const char *, const char *>> cases[] = {
        {[] { return workplaceDeletionQuestion(2, 3); },
         {"Vai tiešām dzēst darba vietu un piesaistītos riskus (2) un darbiniekus (3)?",
          "Are you sure to delete working place and connected risks (2) and employees (3)?"}},
        {[] { return workplaceDeletionQuestion(0, 3); },
         {"Vai tiešām dzēst darba vietu un piesaistītos darbiniekus (3)?",
          "Are you sure to delete working place and connected employees (3)?"}},
        {[] { return environmentDeletionQuestion(2, 5); },
         {"Vai tiešām dzēst darba vidi un piesaistītās vietas (2)?",
          "Are you sure to delete working area  and connected places (2)?"}},
        {[] { return environmentDeletionQuestion(0, 1); },
         {"Vai tiešām dzēst darba vidi un piesaistītos riska novērtējumus (1)?",
          "Are you sure to delete working area  and connected risc estimation (1)?"}},
    };
    for (const auto &[make, expected] : cases) {
        const auto [latvian, english] = both(make);
        EXPECT_EQ(latvian, QString::fromUtf8(expected.first));
        EXPECT_EQ(english, QString::fromUtf8(expected.second));
    }
}

// Bērziņš is also placed at Krāsošana, so renaming him must update both of his nodes, leave
// Zariņa's node unchanged, and store the new surname.
TEST_P(StructureTest, DoubleClickOnAnEmployeeEditsTheirRecordInEveryNode)
{
    add(u"VPersonals"_s, {{u"VietaID"_s, org.krasosana}, {u"PersonalsID"_s, org.berzins}});
    window->selectUnit(org.unit);
    const QString zarina = node(u"Zariņa"_s)->text(0);
    select(u"Bērziņš"_s);
    scripted.onModal(u"fmPersOne"_s, [](QDialog *d) {
        fill(d, u"edUzvards"_s, u"Kalniņš"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    // Emits the double-click signal directly, which skips any mouse handling.
    emit window->tvVideDblClick();
    EXPECT_EQ(scripted.modalsRun(), QStringList{u"fmPersOne"_s});
    QStringList texts;
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it)
        if ((*it)->text(0).startsWith(u"Kalniņš"_s))
            texts << (*it)->text(0);
    // The employee node text also includes the profession and its code.
    EXPECT_EQ(texts, QStringList(2, u"Kalniņš Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)"_s));
    EXPECT_EQ(node(u"Bērziņš"_s), nullptr);
    EXPECT_EQ(node(u"Zariņa"_s)->text(0), zarina);
    EXPECT_EQ(db().scalar(u"SELECT Uzvards FROM Personals WHERE PersonalsID = ?"_s, {org.berzins}).toString(),
              u"Kalniņš"_s);

    // Cancel changes nothing; other nodes open nothing of this family.
    select(u"Kalniņš"_s);
    scripted.onModal(u"fmPersOne"_s, [](QDialog *d) {
        fill(d, u"edUzvards"_s, u"Ozols"_s);
        click(d, u"buCancel"_s);
        return -1;
    });
    emit window->tvVideDblClick();
    EXPECT_EQ(node(u"Ozols"_s), nullptr);
    // Double-clicks on environment and workplace nodes must not open fmPersOne. Only the rename
    // and the cancelled edit ran, so two dialogs in total.
    for (const char *other : {"Cehs", "Krāsošana"}) {
        select(QString::fromUtf8(other));
        emit window->tvVideDblClick();
    }
    EXPECT_EQ(scripted.modalsRun().size(), 2);
}

} // namespace

// Instantiates the parameterised tests with the parameter values supplied by this macro.
RISKS_INSTANTIATE_ENGINE_TESTS(StructureTest);

} // namespace risks::test
