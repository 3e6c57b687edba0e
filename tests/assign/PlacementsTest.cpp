/*
 * Tests the placement command, which ticks and unticks employees in the fmVPers dialog to add or
 * remove VPersonals rows for the selected workplace, with their VPersInstr and VPersInstrum rows.
 * The same command keeps the workplace's employee nodes in the main window's tree in step. SetUp
 * seeds the database through add, starts the main window and selects the Metināšana workplace
 * node, so each test begins with the command enabled. A dialog is driven by a scripted.onModal
 * handler queued before trigger runs the action; scripted also gives the Yes or No answer to a
 * question and records each message shown. The rows and children helpers take snapshots of the
 * tables and the tree so that a test can compare the state before and after a command.
 */
#include "support/MainFixture.h"

#include "assign/PlacementCommands.h"
#include "assign/Placements.h"
#include "assign/VPers.h"
#include "assign/VietaPers.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// The small organisation of the main-window tests with four employees:
// Ozols (welder, number 0042) at Metināšana with two instructions there and
// an instruction and a tool at Krāsošana; Bērziņa at Metināšana with nothing
// given; Kalns of the other unit and Liepa placed nowhere.
class PlacementsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The base fixture builds the database and organisation; when it skips or fails there is
        // nothing to add rows to, so SetUp stops here.
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The job title comes first because Ozols and Kalns refer to its key.
        const int metinatajs = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
        ozols = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"AmatsID"_s, metinatajs}, {u"Numurs"_s, u"0042"_s},
                                     {u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Jānis"_s}});
        berzina = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Bērziņa"_s}, {u"Vards"_s, u"Anna"_s}});
        // The blanks around Kalns's number are kept in the list (" 7 ") but are dropped in the
        // tree node text ("darb.nr. - 7"), as the tests below expect.
        kalns = add(u"Personals"_s, {{u"StrVienID"_s, org.otherUnit}, {u"AmatsID"_s, metinatajs}, {u"Numurs"_s, u" 7 "_s},
                                     {u"Uzvards"_s, u"Kalns"_s}, {u"Vards"_s, u"Pēteris"_s}});
        // Liepa gets no VPersonals row, so she starts unticked and marked N.
        liepa = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Liepa"_s}, {u"Vards"_s, u"Ilze"_s}});

        const int instr1 = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-1"_s}, {u"Instrukcija"_s, u"Darba drošība"_s}});
        const int instr2 = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-2"_s}, {u"Instrukcija"_s, u"Ugunsdrošība"_s}});
        const int tool = add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, 1}, {u"Instruments"_s, u"Slīpmašīna"_s}});
        // Ozols is placed at two workplaces, so removing him from Metināšana must leave his
        // Krāsošana placement and what was given through it.
        vpOzols = add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, ozols}});
        vpBerzina = add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, berzina}});
        vpOzolsKrasosana = add(u"VPersonals"_s, {{u"VietaID"_s, org.krasosana}, {u"PersonalsID"_s, ozols}});
        for (const int instr : {instr1, instr2})
            add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vpOzols}, {u"InstrukcijaID"_s, instr}});
        add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vpOzolsKrasosana}, {u"InstrukcijaID"_s, instr1}});
        add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, vpOzolsKrasosana}, {u"InstrumentsID"_s, tool}});

        // The rows go in before the window starts, so the tree is built from them. Picking the
        // unit and then the workplace is what enables the command.
        startMainWindow();
        pickUnit(org.unit);
        select(workplaceNode(org.metinasana));
    }

    // Every row of the placement tables, keys included.
    QStringList rows()
    {
        // Each row is prefixed with its table name, so equal field values in different tables stay
        // distinct. The list is sorted, so the order the engine returns rows in does not affect
        // comparisons.
        QStringList out;
        for (const char *table : {"VPersonals", "VPersInstr", "VPersInstrum"}) {
            Rows q = db().exec(u"SELECT * FROM %1"_s.arg(QString::fromUtf8(table)));
            while (q.next()) {
                QStringList fields{QString::fromUtf8(table)};
                for (int i = 0; i < q.record().count(); ++i)
                    fields << q.value(i).toString();
                out << fields.join(QLatin1Char('|'));
            }
        }
        out.sort();
        return out;
    }
    // The texts of a workplace's child nodes, in order.
    QStringList children(int vietaID)
    {
        QStringList out;
        // Only the direct children of the workplace node are read, and only column 0.
        QTreeWidgetItem *w = workplaceNode(vietaID);
        for (int i = 0; i < w->childCount(); ++i)
            out << w->child(i)->text(0);
        return out;
    }
    // Ticks or unticks the first top-level item whose first column equals the caption. When no
    // item matches, it records a non-fatal failure naming the caption, so a renamed row makes the
    // test fail rather than be skipped unnoticed.
    static void setTick(QTreeWidget *list, const QString &caption, bool on)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == caption) {
                list->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
                return;
            }
        }
        ADD_FAILURE() << caption.toStdString();
    }
    // Runs the command with these ticks changed, closing with OK or Cancel.
    void edit(const QList<std::pair<QString, bool>> &ticks, bool ok = true)
    {
        // The handler must be queued before trigger, because it runs only once the command shows
        // the dialog modally. The ticks and the choice are captured by value.
        scripted.onModal(u"fmVPers"_s, [ticks, ok](QDialog *d) {
            QTreeWidget *list = static_cast<TfmVPers *>(d)->lvPers;
            for (const auto &[caption, on] : ticks)
                setTick(list, caption, on);
            click(d, ok ? u"buOk"_s : u"buCancel"_s);
            return -1;
        });
        // The action runs the whole command here, including the writes and the tree update, before
        // control returns to the test.
        trigger(window.get(), u"miJPersona"_s);
    }

    // Keys returned by add in SetUp; they are zero until SetUp has run.
    int ozols = 0, berzina = 0, kalns = 0, liepa = 0;
    int vpOzols = 0, vpBerzina = 0, vpOzolsKrasosana = 0;
};

// The full tree text of Ozols's node: name, number, then job title with its code.
const char *const ozolsText = "Ozols Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)";

TEST_P(PlacementsTest, CommandIsEnabledOnlyAtAWorkplaceNode)
{
    // The command must exist both as a menu action and as a popup entry, and both must be enabled
    // at the workplace node.
    QAction *a = window->action(u"miJPersona"_s);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(window->commandConnected(a));
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(window->poJPersona->isEnabled());
    QTreeWidgetItem *workplace = workplaceNode(org.metinasana);
    // The node above the workplace, the first node below it and a risk node of another branch must
    // each disable the command.
    for (QTreeWidgetItem *node : {workplace->parent(), workplace->child(0), riskNode(org.vrTroksnis)}) {
        select(node);
        EXPECT_FALSE(a->isEnabled()) << node->text(0).toStdString();
        EXPECT_FALSE(window->poJPersona->isEnabled());
    }
}

// The list shows every employee of every unit, by unit key and surname, with
// the present ones ticked and marked; OK without a change writes nothing,
// and neither does Cancel after changes.
TEST_P(PlacementsTest, ListShowsEveryEmployeeAndUnchangedOkOrCancelWritesNothing)
{
    // Snapshots taken before any dialog, for both the database and the tree.
    const QStringList before = rows();
    const QStringList nodesBefore = children(org.metinasana);
    scripted.onModal(u"fmVPers"_s, [this](QDialog *d) {
        QTreeWidget *list = static_cast<TfmVPers *>(d)->lvPers;
        EXPECT_EQ(d->windowTitle(), u"Personāla piesaiste darba vietai"_s);
        EXPECT_EQ(list->headerItem()->text(0), u"     Darbinieka uzvārds, vārds"_s);
        EXPECT_EQ(list->headerItem()->text(1), u"Darb.nr."_s);
        EXPECT_EQ(list->headerItem()->text(3), u"Struktūrvienība"_s);
        EXPECT_TRUE(list->isColumnHidden(4) && list->isColumnHidden(5));
        QStringList rowsShown;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            QStringList cells;
            // All six columns are read, including the hidden key column and the hidden Y/N column
            // that marks who is present.
            for (int c = 0; c < 6; ++c)
                cells << item->text(c);
            cells << (item->checkState(0) == Qt::Checked ? u"ticked"_s : u"-"_s);
            rowsShown << cells.join(QLatin1Char('|'));
        }
        const auto id = [](int key) { return QString::number(key); };
        // Ražošana employees come before the Birojs employee, and within a unit the order is by
        // surname. Only the present placements, Bērziņa and Ozols, are ticked.
        EXPECT_EQ(rowsShown, (QStringList{
                                 u"Bērziņa Anna|||Ražošana|"_s + id(berzina) + u"|Y|ticked"_s,
                                 u"Liepa Ilze|||Ražošana|"_s + id(liepa) + u"|N|-"_s,
                                 u"Ozols Jānis|0042|Metinātājs (prof.kods - 7212)|Ražošana|"_s + id(ozols) + u"|Y|ticked"_s,
                                 u"Kalns Pēteris| 7 |Metinātājs (prof.kods - 7212)|Birojs|"_s + id(kalns) + u"|N|-"_s,
                             }));
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miJPersona"_s);
    // Exactly one dialog ran, so OK did not open any further dialog.
    EXPECT_EQ(scripted.modalsRun(), QStringList{u"fmVPers"_s});
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(children(org.metinasana), nodesBefore);

    // Cancel after ticking Kalns and unticking Bērziņa must leave both the rows and the nodes as
    // they were.
    edit({{u"Kalns Pēteris"_s, true}, {u"Bērziņa Anna"_s, false}}, false);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(children(org.metinasana), nodesBefore);
    // No question was asked, because nothing was written.
    EXPECT_TRUE(scripted.shown().isEmpty());
}

// A newly ticked employee becomes a placement with a node after the
// workplace's risk nodes; unticking it later removes exactly that node, with
// no question when nothing was given there.
TEST_P(PlacementsTest, TickingPlacesAnEmployeeAndUntickingRemovesIt)
{
    // Kalns belongs to the other unit, yet he can be placed at this workplace.
    edit({{u"Kalns Pēteris"_s, true}});
    // count returns the single value of the query, here the new placement's key.
    const int vp = count(u"SELECT VPersonalsID FROM VPersonals WHERE VietaID = ? AND PersonalsID = ?"_s,
                         {org.metinasana, kalns});
    ASSERT_GT(vp, 0);
    QTreeWidgetItem *workplace = workplaceNode(org.metinasana);
    EXPECT_TRUE(workplace->isExpanded());
    // The new employee's node is the last child; the check on the node before it shows that new
    // nodes go after the risk nodes.
    QTreeWidgetItem *node = workplace->child(workplace->childCount() - 1);
    EXPECT_EQ(node->text(0), u"Kalns Pēteris (darb.nr. - 7), Metinātājs (prof.kods - 7212)"_s);
    EXPECT_EQ(nodeIconOf(node), NodeIcon::Employee);
    // The node data takes the workplace's unit and section, not Kalns's own unit, together with
    // his employee key and new placement key.
    TTreeNodeData expected;
    expected.StrVienID = org.unit;
    expected.VideID = org.cehs;
    expected.VietaID = org.metinasana;
    expected.PersonalsID = kalns;
    expected.VPersonalsID = vp;
    EXPECT_EQ(*nodeData(node), expected);
    EXPECT_TRUE(isRiskNode(ItemLevel, *nodeData(workplace->child(workplace->childCount() - 2))));

    const QStringList nodesBefore = children(org.metinasana);
    // Neither Kalns nor Bērziņa has anything given at this workplace, so both are removed without
    // a question.
    edit({{u"Kalns Pēteris"_s, false}, {u"Bērziņa Anna"_s, false}});
    EXPECT_TRUE(scripted.shown().isEmpty());
    // Only Ozols's placement is left at Metināšana.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersonals WHERE VietaID = ?"_s, {org.metinasana}), 1);
    QStringList expectedNodes = nodesBefore;
    expectedNodes.removeAll(u"Kalns Pēteris (darb.nr. - 7), Metinātājs (prof.kods - 7212)"_s);
    expectedNodes.removeAll(u"Bērziņa Anna"_s);
    EXPECT_EQ(children(org.metinasana), expectedNodes);
    // This guards the comparison above: if either removeAll had matched nothing, the two lists
    // could still be equal.
    EXPECT_EQ(expectedNodes.size(), nodesBefore.size() - 2);
}

// An employee with instructions here is removed only after a Yes; only this
// workplace's placement goes, with what was given through it.
TEST_P(PlacementsTest, UntickingAnEmployeeWithInstructionsAsksFirst)
{
    const QStringList before = rows();
    // The next question is answered No.
    scripted.answer(false);
    edit({{u"Ozols Jānis"_s, false}});
    // The count of 2 covers only the instructions given through the Metināšana placement; the one
    // given at Krāsošana is not counted.
    EXPECT_EQ(scripted.last().text,
              u"Darbinieks: Ozols Jānis\nTiks likvidētas izsniegtās instrukcijas: 2\n\nVai turpināt?"_s);
    EXPECT_EQ(scripted.last().kind, MessageKind::Question);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(children(org.metinasana).contains(QString::fromUtf8(ozolsText)));

    scripted.answer(true);
    edit({{u"Ozols Jānis"_s, false}});
    // The one placement left is the one at Krāsošana, and everything given through it stays.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersonals WHERE PersonalsID = ?"_s, {ozols}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersInstr WHERE VPersonalsID = ?"_s, {vpOzols}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersInstr WHERE VPersonalsID = ?"_s, {vpOzolsKrasosana}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersInstrum WHERE VPersonalsID = ?"_s, {vpOzolsKrasosana}), 1);
    EXPECT_FALSE(children(org.metinasana).contains(QString::fromUtf8(ozolsText)));
    // Both showings of the command asked a question, one answered No and one Yes.
    EXPECT_EQ(scripted.shown().size(), 2);
}

// Tools are named on their own line; the question stays Latvian in English.
TEST_P(PlacementsTest, QuestionNamesToolsInEitherLanguage)
{
    // Language 1 is English, yet the question text below must stay Latvian.
    setInterfaceLanguage(1);
    // At Krāsošana, Ozols has one instruction and one tool, so both lines appear in the question.
    select(workplaceNode(org.krasosana));
    scripted.answer(true);
    edit({{u"Ozols Jānis"_s, false}});
    EXPECT_EQ(scripted.last().text, u"Darbinieks: Ozols Jānis\nTiks likvidētas izsniegtās instrukcijas: 1\n"
                                      "Tiks likvidēti izsniegtie instrumenti: 1\n\nVai turpināt?"_s);
    EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
    // The tool was given only at Krāsošana, so none is left; the two Metināšana instructions
    // remain.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersInstrum"_s, {}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersInstr"_s, {}), 2);
    // A count of zero instructions drops that line altogether, leaving only the tools line.
    EXPECT_EQ(placementRemovalQuestion(u"X"_s, {0, 3}),
              u"Darbinieks: X\nTiks likvidēti izsniegtie instrumenti: 3\n\nVai turpināt?"_s);
}

// An employee placed twice at one workplace leaves no instruction or tool
// behind when removed from it.
TEST_P(PlacementsTest, RemovingADoublePlacementLeavesNoOrphans)
{
    // A second placement for the same employee at the same workplace, carrying a tool of its own.
    const int second = add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, ozols}});
    add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, second}, {u"InstrumentsID"_s, 1}});
    // When an employee has two placements at one workplace, the map gives the later one.
    EXPECT_EQ(workplacePlacements(db(), org.metinasana).value(ozols), second);
    const QList<int> removed = removePlacement(db(), org.metinasana, ozols);
    // Both placement keys are removed and returned in key order, and their instructions and tools
    // go with them.
    EXPECT_EQ(removed, (QList<int>{vpOzols, second}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersInstr WHERE VPersonalsID NOT IN (SELECT VPersonalsID FROM VPersonals)"_s, {}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersInstrum WHERE VPersonalsID NOT IN (SELECT VPersonalsID FROM VPersonals)"_s, {}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VPersonals WHERE PersonalsID = ?"_s, {ozols}), 1);
}

// The picker starts on the given employee and returns the one chosen, or 0.
TEST_P(PlacementsTest, PickerReturnsTheChosenEmployee)
{
    // The picker is checked in both languages, reusing the same instance each time.
    for (const bool english : {false, true}) {
        setInterfaceLanguage(english ? 1 : 0);
        TfmVietaPers &picker = fmVietaPers(*window);
        // fmVietaPers returns the same dialog object on every call.
        EXPECT_EQ(&picker, &fmVietaPers(*window));
        scripted.onModal(u"fmVietaPers"_s, [&](QDialog *d) {
            auto *w = static_cast<TfmVietaPers *>(d);
            EXPECT_EQ(d->windowTitle(), english ? u"List of personnel"_s : u"Personāla saraksts"_s);
            QAbstractItemModel *m = w->gridPersonals->model();
            EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), english ? u"Avocation"_s : u"Amats"_s);
            // While the dialog shows, the employee query is already positioned on the employee
            // passed to choose.
            EXPECT_EQ(DM->qPersonals->value(u"PersonalsID"_s).toInt(), kalns);
            const int row = DM->qPersonals->findRow(u"PersonalsID"_s, liepa);
            EXPECT_EQ(m->index(row, 0).data().toString(), u"Liepa Ilze"_s);
            // Selecting any cell of the row chooses that employee.
            w->gridPersonals->setCurrentIndex(m->index(row, 1));
            click(d, u"buOk"_s);
            return -1;
        });
        EXPECT_EQ(picker.choose(kalns), liepa);
        scripted.onModal(u"fmVietaPers"_s, [](QDialog *d) {
            click(d, u"buCancel"_s);
            return -1;
        });
        // Cancel makes choose return 0 rather than the starting employee.
        EXPECT_EQ(picker.choose(kalns), 0);
    }
}

// Runs every test of the fixture once for each database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(PlacementsTest);

} // namespace
} // namespace risks::test
