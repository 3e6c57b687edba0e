/*
 * Checks editing of the main window's tree of environments (Vide), workplaces (Vieta), risk
 * factors at a workplace (VRisks) and employee placements (VPersonals). Changes are made through
 * menu actions whose modal dialogs are answered by queued scripted handlers. The fixture adds a
 * fixed organisation, whose ids are kept in org, and opens the window on its unit, so each test
 * starts from the same tree. Results are checked both in the tree nodes and in the database.
 * orphans() confirms that deletions leave no dependent rows behind.
 */
#include "support/AppFixture.h"

#include "app/StructureEditing.h"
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

#include <functional>

namespace risks::test {

namespace {

// Every literal goes through fromUtf8, so Latvian letters compare equal to the stored texts.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A modal window filled by object name and closed with OK.
ScriptedUser::ModalHandler fillAndOk(const QList<std::pair<const char *, QString>> &values)
{
    // values is captured by copy because the handler runs later, when the dialog opens. Fields are
    // filled in list order, then buOk is clicked.
    return [values](QDialog *d) {
        for (const auto &[name, value] : values)
            fill(d, s(name), value);
        click(d, s("buOk"));
        return -1;
    };
}

// Closes whichever dialog opens with buCancel, so nothing is stored.
ScriptedUser::ModalHandler cancel()
{
    return [](QDialog *d) {
        click(d, s("buCancel"));
        return -1;
    };
}

class StructureTest : public AppTest
{
protected:
    // Returns early when the base setup skipped or failed fatally, since the organisation and the
    // window need its database. Selecting org.unit fills the tree with that unit's environments.
    void SetUp() override
    {
        AppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        window = startMainWindow();
        window->selectUnit(org.unit);
    }
    // The window is destroyed before the base fixture's teardown runs.
    void TearDown() override
    {
        window.reset();
        AppTest::TearDown();
    }

    // The first node whose text starts with this, anywhere in the tree.
    QTreeWidgetItem *node(const QString &start) const { return treeNode(*window, start); }
    // A missing node fails the test and leaves the selection as it was.
    void select(const QString &start)
    {
        QTreeWidgetItem *n = node(start);
        ASSERT_NE(n, nullptr) << start.toStdString();
        window->selectNode(n);
    }
    // Rows left behind by deleted workplaces or risk factors, in every dependent table.
    int orphans()
    {
        // Each term counts child rows whose parent key no longer exists, from Vieta under Vide
        // down to the detail tables of VPersonals and VRisks. A total of 0 means no level of the
        // deletion was missed.
        return count(s("SELECT COUNT(*) FROM VRisks WHERE VietaID NOT IN (SELECT VietaID FROM Vieta)"))
            + count(s("SELECT COUNT(*) FROM VPersonals WHERE VietaID NOT IN (SELECT VietaID FROM Vieta)"))
            + count(s("SELECT COUNT(*) FROM Vieta WHERE VideID NOT IN (SELECT VideID FROM Vide)"))
            + count(s("SELECT COUNT(*) FROM VideRisks WHERE VideID NOT IN (SELECT VideID FROM Vide)"))
            + count(s("SELECT COUNT(*) FROM VidePersonals WHERE VideID NOT IN (SELECT VideID FROM Vide)"))
            + count(s("SELECT COUNT(*) FROM VPersInstr WHERE VPersonalsID NOT IN (SELECT VPersonalsID FROM VPersonals)"))
            + count(s("SELECT COUNT(*) FROM VPersInstrum WHERE VPersonalsID NOT IN (SELECT VPersonalsID FROM VPersonals)"))
            + count(s("SELECT COUNT(*) FROM VRisksKaitigums WHERE VRisksID NOT IN (SELECT VRisksID FROM VRisks)"))
            + count(s("SELECT COUNT(*) FROM VRisksPasak WHERE VRisksID NOT IN (SELECT VRisksID FROM VRisks)"))
            + count(s("SELECT COUNT(*) FROM VRisksIALidzGrupa WHERE VRisksID NOT IN (SELECT VRisksID FROM VRisks)"));
    }
    // Returns the direct children's texts in tree order, used to see that a new item was appended
    // last.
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

// A new environment goes to the end of the top level, becomes selected, and stores its name and
// measures trimmed. Its node data holds the unit and the new VideID, with zeros in the other five
// fields.
TEST_P(StructureTest, NewEnvironmentAndWorkplaceAreAddedAtTheEndAndSelected)
{
    select(s("Cehs"));
    scripted.onModal(s("fmVide"), fillAndOk({{"meVide", s("  Zāle ")}, {"mePasakumi", s(" Ventilācija  ")}}));
    trigger(window.get(), s("miJVide"));

    QTreeWidgetItem *zale = window->tvVide->topLevelItem(window->tvVide->topLevelItemCount() - 1);
    EXPECT_EQ(zale->text(0), s("Zāle"));
    EXPECT_EQ(window->selectedNode(), zale);
    EXPECT_EQ(window->stPasakumi->text(), s("Ventilācija"));
    const int videID = nodeData(zale)->VideID;
    EXPECT_EQ(*nodeData(zale), (TTreeNodeData{org.unit, videID, 0, 0, 0, 0, 0}));
    Rows q = db().exec(s("SELECT Vide, Pasakumi, StrVienID FROM Vide WHERE VideID = ?"), {videID});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("Zāle"));
    EXPECT_EQ(q.value(1).toString(), s("Ventilācija"));
    EXPECT_EQ(q.value(2).toInt(), org.unit);

    // An empty name and count become the defaults; the node carries the new-item mark.
    scripted.onModal(s("fmVieta"), [](QDialog *d) {
        EXPECT_EQ(static_cast<QLineEdit *>(control(d, s("edSkaits")))->text(), s("1"));
        fill(d, s("edVieta"), s("  "));
        fill(d, s("edSkaits"), QString());
        click(d, s("buOk"));
        return -1;
    });
    // The dialog offers a count of 1, yet a blank name and an empty count are stored as "Jauna
    // darba vieta" and 0, and the node text reads "- 0 vietas". Apraksts left unfilled is stored
    // as NULL.
    trigger(window.get(), s("miJVieta"));
    ASSERT_EQ(zale->childCount(), 1);
    QTreeWidgetItem *place = zale->child(0);
    EXPECT_EQ(place->text(0), s("Jauna darba vieta - 0 vietas"));
    EXPECT_EQ(nodeIconOf(place), NodeIcon::NewItem);
    EXPECT_EQ(window->selectedNode(), place);
    const int vietaID = nodeData(place)->VietaID;
    EXPECT_EQ(*nodeData(place), (TTreeNodeData{org.unit, videID, vietaID, 0, 0, 0, 0}));
    q = db().exec(s("SELECT Vieta, Skaits, Apraksts FROM Vieta WHERE VietaID = ?"), {vietaID});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("Jauna darba vieta"));
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_TRUE(q.value(2).isNull());

    // From a workplace node the new workplace goes under its environment.
    select(s("Krāsošana"));
    scripted.onModal(s("fmVieta"), fillAndOk({{"edVieta", s(" Slīpēšana ")}, {"edSkaits", s("21")},
                                              {"meApraksts", s(" Putekļi ")}}));
    // With a workplace node selected, the new workplace is appended under that workplace's
    // environment Cehs. The count 21 gives the text "21 vieta", and the description is stored
    // trimmed.
    trigger(window.get(), s("miJVieta"));
    QTreeWidgetItem *cehs = node(s("Cehs"));
    EXPECT_EQ(childTexts(cehs).last(), s("Slīpēšana - 21 vieta"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Vieta WHERE VideID = ? AND Apraksts = ?"), {org.cehs, s("Putekļi")}), 1);
    EXPECT_TRUE(scripted.shown().isEmpty());
}

// A blank environment name is refused with a warning and nothing stored. After scripted.clear(),
// cancelling each dialog and answering No to the delete question must leave the counts, the tree
// and the measures as they were; the only message shown is the delete question.
TEST_P(StructureTest, EmptyEnvironmentNameAndCancelChangeNothing)
{
    const int environments = count(s("SELECT COUNT(*) FROM Vide"));
    const int nodes = window->tvVide->topLevelItemCount();
    scripted.onModal(s("fmVide"), fillAndOk({{"meVide", s("   ")}, {"mePasakumi", s("x")}}));
    trigger(window.get(), s("miJVide"));
    EXPECT_EQ(scripted.last().text, s("Darba vides nosaukuma aizpildīšana ir obligāta!"));
    EXPECT_EQ(scripted.last().title, s("Uzmanību!"));

    scripted.clear();
    scripted.onModal(s("fmVide"), cancel());
    trigger(window.get(), s("miJVide"));
    select(s("Cehs"));
    scripted.onModal(s("fmVieta"), cancel());
    trigger(window.get(), s("miJVieta"));
    scripted.onModal(s("fmVide"), cancel());
    trigger(window.get(), s("miLabot"));
    scripted.onModal(s("fmPasakumi"), cancel());
    trigger(window.get(), s("miPasakumi"));
    scripted.answer(false);
    trigger(window.get(), s("miDzest"));
    EXPECT_EQ(scripted.texts().size(), 1); // the delete question only
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Vide")), environments);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Vieta WHERE VideID = ?"), {org.cehs}), 2);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), nodes);
    EXPECT_EQ(db().scalar(s("SELECT Pasakumi FROM Vide WHERE VideID = ?"), {org.cehs}).toString(),
              s("Vispārējā ventilācija"));
}

// Renaming an environment keeps its index among the top-level items and updates lbVide and
// stPasakumi. The workplace dialog shows the stored count 11, and the new text uses the plural
// form for 2.
TEST_P(StructureTest, EditingRenamesInPlaceAndRefusesAnEmptyName)
{
    select(s("Cehs"));
    const int place = window->tvVide->indexOfTopLevelItem(window->selectedNode());
    scripted.onModal(s("fmVide"), [](QDialog *d) {
        EXPECT_EQ(static_cast<QPlainTextEdit *>(control(d, s("meVide")))->toPlainText(), s("Cehs"));
        fill(d, s("meVide"), s(" Darbnīca "));
        fill(d, s("mePasakumi"), s(" Nosūce "));
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miLabot"));
    EXPECT_EQ(window->tvVide->topLevelItem(place)->text(0), s("Darbnīca")); // keeps its place
    EXPECT_EQ(window->lbVide->text(), s("Darbnīca"));
    EXPECT_EQ(window->stPasakumi->text(), s("Nosūce"));
    EXPECT_EQ(db().scalar(s("SELECT Vide FROM Vide WHERE VideID = ?"), {org.cehs}).toString(), s("Darbnīca"));

    select(s("Krāsošana"));
    scripted.onModal(s("fmVieta"), [](QDialog *d) {
        EXPECT_EQ(static_cast<QLineEdit *>(control(d, s("edSkaits")))->text(), s("11"));
        fill(d, s("edVieta"), s(" Lakošana "));
        fill(d, s("edSkaits"), s("2"));
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miLabot"));
    EXPECT_EQ(window->selectedNode()->text(0), s("Lakošana - 2 vietas"));
    EXPECT_EQ(window->lbVieta->text(), s("Lakošana - 2 vietas"));

    // A blank workplace name is refused, and both the node text and the stored name keep
    // "Lakošana".
    scripted.onModal(s("fmVieta"), fillAndOk({{"edVieta", s("  ")}}));
    trigger(window.get(), s("miLabot"));
    EXPECT_EQ(scripted.last().text, s("Darba vietas nosaukuma aizpildīšana ir obligāta!"));
    EXPECT_EQ(window->selectedNode()->text(0), s("Lakošana - 2 vietas"));
    EXPECT_EQ(db().scalar(s("SELECT Vieta FROM Vieta WHERE VietaID = ?"), {org.krasosana}).toString(), s("Lakošana"));

    // The collective measures from a workplace node belong to its environment.
    // Enter in the text box closes with OK.
    scripted.onModal(s("fmPasakumi"), [](QDialog *d) {
        fill(d, s("mePasakumi"), s("  Aizsargekrāni "));
        QTest::keyClick(control(d, s("mePasakumi")), Qt::Key_Return);
        return -1;
    });
    trigger(window.get(), s("miPasakumi"));
    EXPECT_EQ(window->stPasakumi->text(), s("Aizsargekrāni"));
    EXPECT_EQ(db().scalar(s("SELECT Pasakumi FROM Vide WHERE VideID = ?"), {org.cehs}).toString(), s("Aizsargekrāni"));
}

// CopyVietaID points at the workplace to be deleted, so the delete must clear it and disable
// paste. The question counts 4 risk factors and 3 placements. Afterwards no VRisks or VPersonals
// rows are left at all, since every fixture row sat under this workplace, while the employee
// records remain.
TEST_P(StructureTest, DeletingAWorkplaceTakesEverythingBelowIt)
{
    window->CopyBuf.CopyVietaID = org.metinasana;
    select(s("Metināšana"));
    scripted.answer(true);
    trigger(window.get(), s("miDzest"));
    // Four risk factors (one of a deleted catalogue risk) and three placements.
    EXPECT_EQ(scripted.last().text, s("Vai tiešām dzēst darba vietu un piesaistītos riskus (4) un darbiniekus (3)?"));
    EXPECT_EQ(node(s("Metināšana")), nullptr);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Vieta WHERE VietaID = ?"), {org.metinasana}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisks")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersonals")), 0);
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals")), 2); // the employees themselves stay
    EXPECT_EQ(window->CopyBuf.CopyVietaID, 0);
    EXPECT_FALSE(window->miPaste->isEnabled());

}

// A VideRisks row is added to Cehs. With places present, the question names only the places (2),
// as environmentDeletionQuestion(2, 5) below also shows. The workplace added under Birojs must
// survive the deletion of Cehs.
TEST_P(StructureTest, DeletingEnvironmentsClearsTheCopyAndTheLastOneEmptiesTheTree)
{
    add(s("VideRisks"), {{s("VideID"), org.cehs}});
    const int other = add(s("Vieta"), {{s("VideID"), org.birojs}, {s("Vieta"), s("Sekretāre")}});
    window->CopyBuf.CopyVietaID = org.metinasana;
    window->selectUnit(org.unit);
    select(s("Cehs"));
    scripted.answer(true);
    trigger(window.get(), s("miDzest"));
    EXPECT_EQ(scripted.last().text, s("Vai tiešām dzēst darba vidi un piesaistītās vietas (2)?"));
    EXPECT_EQ(window->CopyBuf.CopyVietaID, 0);
    EXPECT_EQ(node(s("Cehs")), nullptr);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Vide WHERE VideID = ?"), {org.cehs}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Vieta WHERE VietaID = ?"), {other}), 1);
    EXPECT_EQ(orphans(), 0);
    EXPECT_FALSE(window->miPaste->isEnabled());

    // The other unit's only environment: the tree is left empty.
    window->selectUnit(org.otherUnit);
    ASSERT_EQ(window->tvVide->topLevelItemCount(), 1);
    window->selectNode(window->tvVide->topLevelItem(0));
    scripted.answer(true);
    trigger(window.get(), s("miDzest"));
    EXPECT_EQ(scripted.last().text, s("Vai tiešām dzēst darba vidi?"));
    EXPECT_EQ(window->tvVide->topLevelItemCount(), 0);
    EXPECT_TRUE(window->miJVide->isEnabled());
    for (const char *name : {"miJVieta", "miLabot", "miDzest", "miPasakumi"})
        EXPECT_FALSE(window->action(s(name))->isEnabled()) << name;
}

TEST_P(StructureTest, RiskNodeChangeAndDelete)
{
    // count() here returns a scalar, the smallest FaktorsID, not a number of rows. The new
    // catalogue risk and a measure linked to the vibration factor set up the change below.
    const int putekli = add(s("Risks"), {{s("FaktorsID"), count(s("SELECT MIN(FaktorsID) FROM Faktors"))},
                                         {s("Risks"), s("Putekļi")}});
    const int pasak = add(s("RisksPasak"), {{s("Pasak"), s("Mitrā uzkopšana")}});
    add(s("VRisksPasak"), {{s("VRisksID"), org.vrVibracija}, {s("RisksPasakID"), pasak}});
    // Returns a handler that makes current the grid row whose column 1 equals the given risk name,
    // then clicks OK.
    const auto pick = [](const char *risk) {
        return [risk](QDialog *d) {
            auto *grid = static_cast<TfmVietaRisks *>(d)->gridRisks;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (grid->model()->index(r, 1).data().toString() == s(risk))
                    grid->setCurrentIndex(grid->model()->index(r, 1));
            click(d, s("buOk"));
            return -1;
        };
    };
    // Already at the workplace: refused.
    select(s(" ----    Vibrācija"));
    scripted.onModal(s("fmVietaRisks"), pick("Troksnis"));
    trigger(window.get(), s("miLabot"));
    EXPECT_EQ(scripted.last().text, s("Darba risks dotajā darba vietā jau pielikts!"));
    // An unassessed risk factor changes without a question and loses its measures.
    scripted.clear();
    scripted.onModal(s("fmVietaRisks"), pick("Putekļi"));
    trigger(window.get(), s("miLabot"));
    EXPECT_TRUE(scripted.shown().isEmpty());
    EXPECT_EQ(window->selectedNode()->text(0), s(" ----    Putekļi"));
    EXPECT_EQ(nodeData(window->selectedNode())->RisksID, putekli);
    EXPECT_EQ(window->lbRisks->text(), s("Putekļi"));
    EXPECT_EQ(count(s("SELECT RisksID FROM VRisks WHERE VRisksID = ?"), {org.vrVibracija}), putekli);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisksPasak WHERE VRisksID = ?"), {org.vrVibracija}), 0);

    // An assessed one asks first; No keeps it.
    select(s("12,"));
    scripted.onModal(s("fmVietaRisks"), pick("Vibrācija"));
    scripted.answer(false);
    setInterfaceLanguage(1); // the question and its title stay Latvian
    trigger(window.get(), s("miLabot"));
    setInterfaceLanguage(0);
    EXPECT_EQ(scripted.last().text, s("Mainot darba risku tiks dzēsts iepriekšējā riska novērtējums un samazināšanas "
                                      "pasākumi.\nVai turpināt?"));
    EXPECT_EQ(scripted.last().title, s("Uzmanību!"));
    EXPECT_EQ(db().scalar(s("SELECT Novertejums FROM VRisks WHERE VRisksID = ?"), {org.vrTroksnis}).toString(), s("12"));

    // Deleting it names everything attached to it, counted in the database
    // whatever the detail grids hold.
    for (Dataset *d : {DM->qRisksKait, DM->qRisksPasak, DM->qRisksIALidzGrupa})
        d->close();
    scripted.answer(true);
    trigger(window.get(), s("miDzest"));
    EXPECT_EQ(scripted.last().text, s("Vai tiešām dzēst risku un piesaistītos kaitīgumus un piesaistītos riska "
                                      "samazināšanas pasākumus un piesaistītās IAL grupas?"));
    EXPECT_EQ(node(s("12,")), nullptr);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisks WHERE VRisksID = ?"), {org.vrTroksnis}), 0);
    EXPECT_EQ(orphans(), 0);
}

TEST_P(StructureTest, EmployeeNodeChangeAndDelete)
{
    const int ozols = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("Uzvards"), s("Ozols")}, {s("Vards"), s("Pēteris")},
                                           {s("Numurs"), s("7")}});
    // Returns a handler that locates the employee in DM->qPersonals and makes that row current in
    // the dialog's grid before OK.
    const auto choose = [](int personalsID) {
        return [personalsID](QDialog *d) {
            auto *grid = static_cast<TfmVietaPers *>(d)->gridPersonals;
            Dataset *q = DM->qPersonals;
            EXPECT_TRUE(q->locate(s("PersonalsID"), personalsID));
            grid->setCurrentIndex(grid->model()->index(q->currentRow(), 0));
            click(d, s("buOk"));
            return -1;
        };
    };
    // Zariņa is already placed here: Bērziņš cannot become her.
    select(s("Bērziņš"));
    const int zarina = count(s("SELECT PersonalsID FROM VPersonals WHERE VPersonalsID = ?"), {org.vpZarina});
    scripted.onModal(s("fmVietaPers"), choose(zarina));
    trigger(window.get(), s("miLabot"));
    EXPECT_EQ(scripted.last().text, s("Darbinieks dotajā vietā jau strādā!"));

    // The placement is moved to the new employee. The node shows name, first name and number, and
    // the VPersonals row now points at the new id.
    scripted.onModal(s("fmVietaPers"), choose(ozols));
    trigger(window.get(), s("miLabot"));
    EXPECT_EQ(window->selectedNode()->text(0), s("Ozols Pēteris (darb.nr. - 7)"));
    EXPECT_EQ(nodeData(window->selectedNode())->PersonalsID, ozols);
    EXPECT_EQ(count(s("SELECT PersonalsID FROM VPersonals WHERE VPersonalsID = ?"), {org.vpBerzins}), ozols);
    // The placement keeps its instruction and tool; deleting it names them,
    // counted in the database whatever the detail grids hold.
    DM->qPersInstr->close();
    DM->qPersInstrum->close();
    scripted.answer(true);
    trigger(window.get(), s("miDzest"));
    EXPECT_EQ(scripted.last().text, s("Vai tiešām dzēst darbinieku un piesaistītās instrukcijas un piesaistītos instrumentus?"));
    EXPECT_EQ(node(s("Ozols")), nullptr);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersonals WHERE VPersonalsID = ?"), {org.vpBerzins}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"), {ozols}), 1);
    EXPECT_EQ(orphans(), 0);

    // Placed twice at the workplace: both placements and both nodes go.
    const int zarinaAgain = add(s("VPersonals"), {{s("VietaID"), org.metinasana}, {s("PersonalsID"), zarina}});
    window->selectUnit(org.unit);
    select(s("Zariņa"));
    scripted.answer(true);
    trigger(window.get(), s("miDzest"));
    EXPECT_EQ(scripted.last().text, s("Vai tiešām dzēst darbinieku?"));
    EXPECT_EQ(node(s("Zariņa")), nullptr);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersonals WHERE VPersonalsID IN (?, ?)"), {org.vpZarina, zarinaAgain}), 0);
}

// A name of 251 characters is refused with exactly one message, and neither the table nor the tree
// gains an item.
TEST_P(StructureTest, OverLongEnvironmentNameIsRefusedWithNothingStored)
{
    const int environments = count(s("SELECT COUNT(*) FROM Vide"));
    const int nodes = window->tvVide->topLevelItemCount();
    scripted.onModal(s("fmVide"), fillAndOk({{"meVide", QString(251, QLatin1Char('a'))}}));
    trigger(window.get(), s("miJVide"));
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Vide")), environments);
    EXPECT_EQ(window->tvVide->topLevelItemCount(), nodes);
}

TEST(StructureQuestions, BothLanguages)
{
    // Builds the text in English first, then in Latvian, which leaves the language at 0 for later
    // tests.
    const auto both = [](const std::function<QString()> &make) {
        setInterfaceLanguage(1);
        const QString english = make();
        setInterfaceLanguage(0);
        return std::pair{make(), english};
    };
    // The cases fix the wording rules. A workplace with no risks names only its employees. An
    // environment with places names only the places; with none it names the risk estimations.
    const std::pair<std::function<QString()>, std::pair<const char *, const char *>> cases[] = {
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
        EXPECT_EQ(latvian, s(expected.first));
        EXPECT_EQ(english, s(expected.second));
    }
}

// The employee is placed at a second workplace as well, so two nodes show the same record.
// Renaming through fmPersOne must update both nodes and the stored surname, and leave the other
// employee's node text unchanged.
TEST_P(StructureTest, DoubleClickOnAnEmployeeEditsTheirRecordInEveryNode)
{
    add(s("VPersonals"), {{s("VietaID"), org.krasosana}, {s("PersonalsID"), org.berzins}});
    window->selectUnit(org.unit);
    const QString zarina = node(s("Zariņa"))->text(0);
    select(s("Bērziņš"));
    scripted.onModal(s("fmPersOne"), [](QDialog *d) {
        fill(d, s("edUzvards"), s("Kalniņš"));
        click(d, s("buOk"));
        return -1;
    });
    // The signal is emitted directly instead of simulating a mouse double-click.
    emit window->tvVideDblClick();
    EXPECT_EQ(scripted.modalsRun(), QStringList{s("fmPersOne")});
    QStringList texts;
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it)
        if ((*it)->text(0).startsWith(s("Kalniņš")))
            texts << (*it)->text(0);
    EXPECT_EQ(texts, QStringList(2, s("Kalniņš Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)")));
    EXPECT_EQ(node(s("Bērziņš")), nullptr);
    EXPECT_EQ(node(s("Zariņa"))->text(0), zarina);
    EXPECT_EQ(db().scalar(s("SELECT Uzvards FROM Personals WHERE PersonalsID = ?"), {org.berzins}).toString(),
              s("Kalniņš"));

    // Cancel changes nothing; other nodes open nothing of this family.
    select(s("Kalniņš"));
    scripted.onModal(s("fmPersOne"), [](QDialog *d) {
        fill(d, s("edUzvards"), s("Ozols"));
        click(d, s("buCancel"));
        return -1;
    });
    emit window->tvVideDblClick();
    EXPECT_EQ(node(s("Ozols")), nullptr);
    for (const char *other : {"Cehs", "Krāsošana"}) {
        select(s(other));
        emit window->tvVideDblClick();
    }
    EXPECT_EQ(scripted.modalsRun().size(), 2);
}

} // namespace

RISKS_INSTANTIATE_ENGINE_TESTS(StructureTest);

} // namespace risks::test
