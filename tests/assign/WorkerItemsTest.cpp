/*
 * Tests the commands that give instructions and tools to workers. They cover the per-placement
 * lists opened on an employee node, the workplace-wide window opened on a workplace node, and the
 * wording of the confirmation question. The fixture seeds its rows straight into the database,
 * starts the main window and picks the unit. Each test then selects a tree node, registers
 * scripted handlers that inspect a dialog, tick rows and click its buttons, and triggers a menu
 * action. Afterwards it compares a sorted snapshot of both link tables, and sometimes a grid
 * query, with the expected state. RISKS_INSTANTIATE_ENGINE_TESTS runs every TEST_P once per
 * instantiated engine.
 */
#include "support/MainFixture.h"

#include "assign/InstrPers.h"
#include "assign/InstrumPers.h"
#include "assign/InstrVieta.h"
#include "assign/WorkerItemCommands.h"
#include "assign/WorkerItems.h"
#include "tree/WorkplaceTree.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

using workeritems::Kind;

// Metināšana with three workers: Ozols holding instruction I-1 and the
// grinder there, and I-2 and the drill at Krāsošana; Bērziņa holding nothing;
// Kalns holding I-2. Catalogue: instructions I-1..I-3, tools Slīpmašīna and
// Urbis of group "Elektriskie".
class WorkerItemsTest : public MainWindowFixture
{
protected:
    // Ozols gets two placements so the tests can check that only the selected placement's links
    // are shown and changed, while his Krāsošana links stay untouched.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Seeding is skipped when the base fixture skipped this engine or already failed fatally,
        // so nothing is written to an unusable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only Ozols gets a job and a number, so in the workplace window his row reads
        // "0042|Metinātājs|7212" while Bērziņa's and Kalns's rows have empty cells there.
        const int amats = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
        const int ozols = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"AmatsID"_s, amats},
                                               {u"Numurs"_s, u"0042"_s}, {u"Uzvards"_s, u"Ozols"_s},
                                               {u"Vards"_s, u"Jānis"_s}});
        const int berzina =
            add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Bērziņa"_s}, {u"Vards"_s, u"Anna"_s}});
        const int kalns =
            add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Kalns"_s}, {u"Vards"_s, u"Pēteris"_s}});
        i1 = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-1"_s}, {u"Instrukcija"_s, u"Darba drošība"_s}});
        i2 = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-2"_s}, {u"Instrukcija"_s, u"Ugunsdrošība"_s}});
        i3 = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-3"_s}, {u"Instrukcija"_s, u"Elektrodrošība"_s}});
        const int group = add(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, u"Elektriskie"_s}});
        grinder = add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, group}, {u"Instruments"_s, u"Slīpmašīna"_s}});
        drill = add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, group}, {u"Instruments"_s, u"Urbis"_s}});
        // Three placements are at Metināšana; the fourth is Ozols's placement at Krāsošana, whose
        // links must survive every Metināšana edit.
        vpOzols = add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, ozols}});
        vpBerzina = add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, berzina}});
        vpKalns = add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, kalns}});
        vpOzolsKrasosana = add(u"VPersonals"_s, {{u"VietaID"_s, org.krasosana}, {u"PersonalsID"_s, ozols}});
        // The links are inserted directly, bypassing the commands under test, so the starting
        // state does not depend on them.
        link(Kind::Instruction, vpOzols, i1);
        link(Kind::Tool, vpOzols, grinder);
        link(Kind::Instruction, vpOzolsKrasosana, i2);
        link(Kind::Tool, vpOzolsKrasosana, drill);
        link(Kind::Instruction, vpKalns, i2);

        // The window starts only after seeding so it loads these rows; picking the unit fills the
        // tree that workplaceNode and employeeNode search.
        startMainWindow();
        pickUnit(org.unit);
    }

    // Anything but Kind::Tool maps to the instruction table and key column.
    static const char *table(Kind kind) { return kind == Kind::Tool ? "VPersInstrum" : "VPersInstr"; }
    static const char *key(Kind kind) { return kind == Kind::Tool ? "InstrumentsID" : "InstrukcijaID"; }
    void link(Kind kind, int vp, int id) { add(QString::fromUtf8(table(kind)), {{u"VPersonalsID"_s, vp}, {QString::fromUtf8(key(kind)), id}}); }

    // Every link of both tables as "table|VPersonalsID|key", sorted; row keys
    // left out so a re-added link is seen as a change only when doubled.
    QStringList links()
    {
        // Row keys are left out of the snapshot, so a link that is deleted and added again
        // compares equal, while a doubled link shows up as an extra entry.
        QStringList out;
        for (const Kind kind : {Kind::Instruction, Kind::Tool}) {
            Rows q = db().exec(u"SELECT VPersonalsID, %1 FROM %2"_s.arg(QString::fromUtf8(key(kind)), QString::fromUtf8(table(kind))));
            while (q.next())
                out << u"%1|%2|%3"_s.arg(QString::fromUtf8(table(kind)), q.value(0).toString(), q.value(1).toString());
        }
        // Sorting makes the comparison independent of the order in which the database returns
        // rows.
        out.sort();
        return out;
    }
    // Builds one entry in the same format as links(); for example l(Kind::Tool, 7, 3) gives
    // "VPersInstrum|7|3".
    QString l(Kind kind, int vp, int id) const
    {
        return u"%1|%2|%3"_s.arg(QString::fromUtf8(table(kind)), QString::number(vp), QString::number(id));
    }

    // Only the direct children of the Metināšana node are searched, matched on VPersonalsID; a
    // miss records a non-fatal failure and returns nullptr.
    QTreeWidgetItem *employeeNode(int vp) const
    {
        QTreeWidgetItem *w = workplaceNode(org.metinasana);
        for (int i = 0; i < w->childCount(); ++i) {
            const TTreeNodeData *d = nodeData(w->child(i));
            if (d && isEmployeeNode(ItemLevel, *d) && d->VPersonalsID == vp)
                return w->child(i);
        }
        ADD_FAILURE() << "no node for placement " << vp;
        return nullptr;
    }

    // Matches column 0 exactly, including the two leading spaces of captions such as "  I-1". A
    // miss returns a throwaway item, so the caller's setCheckState has something to act on instead
    // of null.
    static QTreeWidgetItem *item(QTreeWidget *list, const QString &caption)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == caption)
                return list->topLevelItem(i);
        }
        ADD_FAILURE() << caption.toStdString();
        return new QTreeWidgetItem(); // leaks in a failing test only
    }
    // Rows that are not named keep their current check state.
    static void setTicks(QTreeWidget *list, const QList<std::pair<QString, bool>> &ticks)
    {
        for (const auto &[caption, on] : ticks)
            item(list, caption)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    // The list's rows as "caption|second|ticked".
    static QStringList shownRows(QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = list->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << it->text(c);
            cells << (it->checkState(0) == Qt::Checked ? u"x"_s : u"-"_s);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Keys in a grid query's field, in order.
    static QList<int> gridKeys(Dataset &q, const QString &field)
    {
        QList<int> out;
        for (int row = 0; row < q.rowCount(); ++row)
            out << q.value(row, field).toInt();
        return out;
    }

    // Row keys saved by SetUp, used to build the expected link entries.
    int i1 = 0, i2 = 0, i3 = 0, grinder = 0, drill = 0;
    int vpOzols = 0, vpBerzina = 0, vpKalns = 0, vpOzolsKrasosana = 0;
};

// One entry per kind: the object names of the menu action, the dialog and its list, plus the
// expected title, so one test body covers both kinds.
struct PlacementCase
{
    Kind kind;
    const char *action;
    const char *window;
    const char *list;
    const char *title;
};

// On an employee node each command shows the whole catalogue with this
// placement's items ticked (never another workplace's); OK without a change
// and Cancel after changes write nothing; ticking and unticking write exactly
// those links, and the grid shows the new state at once.
TEST_P(WorkerItemsTest, PlacementListWritesExactlyTheChangedTicks)
{
    const PlacementCase cases[] = {
        {Kind::Instruction, "miJInstr", "fmInstrPers", "lvInstr", "Instrukciju saraksts"},
        {Kind::Tool, "miJInstrum", "fmInstrumPers", "lvInstrum", "Darba instrumentu saraksts"},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.window);
        // The node is selected again on each pass, before the state is snapshotted.
        select(employeeNode(vpOzols));
        // ASSERT ends the test at once if the command is disabled on an employee node.
        ASSERT_TRUE(window->action(QString::fromUtf8(c.action))->isEnabled());
        const QStringList before = links();
        const bool tools = c.kind == Kind::Tool;
        scripted.onModal(QString::fromUtf8(c.window), [&](QDialog *d) {
            auto *list = d->findChild<QTreeWidget *>(QString::fromUtf8(c.list));
            EXPECT_NE(list, nullptr);
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.title));
            // Only the tool list hides its header; its first column carries the group name, and
            // every caption starts with two spaces.
            EXPECT_EQ(list->isHeaderHidden(), tools);
            if (tools)
                EXPECT_EQ(shownRows(list), (QStringList{u"  Elektriskie|Slīpmašīna|x"_s, u"  Elektriskie|Urbis|-"_s}));
            else
                EXPECT_EQ(shownRows(list), (QStringList{u"  I-1|Darba drošība|x"_s, u"  I-2|Ugunsdrošība|-"_s,
                                                        u"  I-3|Elektrodrošība|-"_s}));
            // OK with the ticks unchanged must leave the links equal to the snapshot.
            click(d, u"buOk"_s);
            return -1;
        });
        trigger(window.get(), QString::fromUtf8(c.action));
        // The last entry of modalsRun confirms that the expected dialog actually opened.
        EXPECT_EQ(scripted.modalsRun().last(), QString::fromUtf8(c.window));
        EXPECT_EQ(links(), before);

        // Cancel after changes writes nothing.
        scripted.onModal(QString::fromUtf8(c.window), [&](QDialog *d) {
            auto *list = d->findChild<QTreeWidget *>(QString::fromUtf8(c.list));
            // The first two rows are toggled and then cancelled, so any write at this point would
            // show up as a difference from the snapshot.
            list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
            list->topLevelItem(1)->setCheckState(0, Qt::Checked);
            click(d, u"buCancel"_s);
            return -1;
        });
        trigger(window.get(), QString::fromUtf8(c.action));
        EXPECT_EQ(links(), before);

        // Untick the held first item, tick the last one.
        scripted.onModal(QString::fromUtf8(c.window), [&](QDialog *d) {
            auto *list = d->findChild<QTreeWidget *>(QString::fromUtf8(c.list));
            list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
            // The last row is I-3 or Urbis, both unticked for this placement before.
            list->topLevelItem(list->topLevelItemCount() - 1)->setCheckState(0, Qt::Checked);
            click(d, u"buOk"_s);
            return -1;
        });
        trigger(window.get(), QString::fromUtf8(c.action));
        // Only Ozols's Metināšana placement changes: in the instruction pass I-1 goes and I-3
        // comes, while his Krāsošana I-2 and drill stay in the expected list.
        QStringList expected = before;
        const int held = tools ? grinder : i1;
        const int added = tools ? drill : i3;
        expected.removeOne(l(c.kind, vpOzols, held));
        expected << l(c.kind, vpOzols, added);
        expected.sort();
        EXPECT_EQ(links(), expected);
        Dataset &grid = tools ? *DM->qPersInstrum : *DM->qPersInstr;
        // The grid must already hold just the added item, for example {i3} in the instruction
        // pass, because the held one was removed.
        EXPECT_EQ(gridKeys(grid, QString::fromUtf8(key(c.kind))), QList<int>{added});
    }
    // No message box may appear in any of the six runs.
    EXPECT_TRUE(scripted.shown().isEmpty());
}

// In English the placement lists take their English captions and buttons;
// the column headers stay Latvian.
TEST_P(WorkerItemsTest, PlacementListsInEnglish)
{
    setInterfaceLanguage(1);
    select(employeeNode(vpBerzina));
    // Each tuple pairs a menu action, a dialog name and its English title; the handler checks the
    // captions and clicks nothing.
    for (const auto &[action, name, title] : {std::tuple{"miJInstr", "fmInstrPers", "List of instructions"},
                                              std::tuple{"miJInstrum", "fmInstrumPers", "List of instruments"}}) {
        scripted.onModal(QString::fromUtf8(name), [&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8(title));
            EXPECT_EQ(d->findChild<QPushButton *>(u"buOk"_s)->text(), u"Ok"_s);
            EXPECT_EQ(d->findChild<QPushButton *>(u"buCancel"_s)->text(), u"Cancel"_s);
            return -1;
        });
        trigger(window.get(), QString::fromUtf8(action));
    }
    // The header text keeps its Latvian caption with five leading spaces even after both English
    // windows.
    EXPECT_EQ(fmInstrPers(*window).lvInstr->headerItem()->text(0), u"     Numurs"_s);
    EXPECT_EQ(scripted.modalsRun(), (QStringList{u"fmInstrPers"_s, u"fmInstrumPers"_s}));
}

// An empty catalogue gives the warning and no window.
TEST_P(WorkerItemsTest, EmptyCatalogueWarnsInsteadOfTheList)
{
    // The links go first, then the catalogue rows they point to, for both instructions and tools.
    db().transact([&] { db().exec(u"DELETE FROM VPersInstr"_s); });
    db().transact([&] { db().exec(u"DELETE FROM Instrukcija"_s); });
    db().transact([&] { db().exec(u"DELETE FROM VPersInstrum"_s); });
    db().transact([&] { db().exec(u"DELETE FROM Instruments"_s); });
    select(employeeNode(vpBerzina));
    trigger(window.get(), u"miJInstr"_s);
    trigger(window.get(), u"miJInstrum"_s);
    // Neither list opens; the instruction warning and then the tool warning are shown, in that
    // order.
    EXPECT_TRUE(scripted.modalsRun().isEmpty());
    ASSERT_EQ(scripted.shown().size(), 2);
    EXPECT_EQ(scripted.shown()[0].title, u"Uzmanību!"_s);
    EXPECT_EQ(scripted.shown()[0].text, u"Instrukcijas saraksts nav aizpildīts!"_s);
    EXPECT_EQ(scripted.shown()[1].text, u"Instrumentu saraksts nav aizpildīts!"_s);
}

// The workplace window lists the workplace's workers all ticked and the
// catalogue unticked; it gives the ticked instructions to the ticked workers
// only, never doubling a link and leaving unticked ones, and the workplace
// grid shows the result.
TEST_P(WorkerItemsTest, WorkplaceWindowGivesToTickedWorkersOnly)
{
    // The node is collapsed first so the test can check that the command expands it.
    QTreeWidgetItem *workplace = workplaceNode(org.metinasana);
    workplace->setExpanded(false);
    select(workplace);
    const QStringList before = links();
    // The confirmation question is answered with yes.
    scripted.answer(true);
    scripted.onModal(u"fmInstrVieta"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmInstrVieta *>(d);
        EXPECT_EQ(w->windowTitle(), u"Instrukciju piesaistīšana darbiniekiem darba vietā"_s);
        EXPECT_EQ(w->StaticText2->text(), workplace->text(0));
        EXPECT_EQ(w->lvPers->headerItem()->text(0), u"     Uzvārds, vārds"_s);
        // Every worker of the workplace starts ticked, and the catalogue starts fully unticked.
        EXPECT_EQ(shownRows(w->lvPers), (QStringList{u"Bērziņa Anna||||Ražošana|x"_s, u"Kalns Pēteris||||Ražošana|x"_s,
                                                      u"Ozols Jānis|0042|Metinātājs|7212|Ražošana|x"_s}));
        EXPECT_EQ(shownRows(w->lvInstr), (QStringList{u"  I-1|Darba drošība|-"_s, u"  I-2|Ugunsdrošība|-"_s,
                                                      u"  I-3|Elektrodrošība|-"_s}));
        EXPECT_FALSE(w->chDzest->isChecked());
        // Focus can only be checked while the window is active, hence the alternative.
        EXPECT_TRUE(w->buCancel->hasFocus() || !w->isActiveWindow());
        // Trace: Bērziņa is unticked; I-1 and I-2 are ticked for Ozols and Kalns. Ozols already
        // holds I-1 and Kalns holds I-2, so only Ozols+I-2 and Kalns+I-1 are new. The question
        // still counts 2 workers and 2 instructions.
        setTicks(w->lvPers, {{u"Bērziņa Anna"_s, false}});
        setTicks(w->lvInstr, {{u"  I-1"_s, true}, {u"  I-2"_s, true}});
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miJInstr"_s);
    EXPECT_TRUE(workplace->isExpanded());
    EXPECT_EQ(scripted.last().kind, MessageKind::Question);
    EXPECT_EQ(scripted.last().text, u"2 darbiniekiem tiks piesaistītas 2 instrukcijas.\n\nVai turpināt?"_s);
    QStringList expected = before;
    expected << l(Kind::Instruction, vpOzols, i2) << l(Kind::Instruction, vpKalns, i1);
    expected.sort();
    EXPECT_EQ(links(), expected);
    // After the command, the workplace grid has two rows, each with Metināšana's VietaID.
    EXPECT_EQ(gridKeys(*DM->qVietaInstr, u"VietaID"_s), (QList<int>{org.metinasana, org.metinasana}));
    EXPECT_EQ(fmInstrVieta(*window).result(), QDialog::Accepted);
}

// With the delete box set and nothing ticked in the catalogue, after the
// question every tool of every ticked worker here goes and none is added;
// the worker's tools at the other workplace stay.
TEST_P(WorkerItemsTest, DeletingWithNothingTickedRemovesEveryToolOfTickedWorkers)
{
    // Kalns gets the drill too, so two ticked workers hold tools at Metināšana.
    link(Kind::Tool, vpKalns, drill);
    select(workplaceNode(org.metinasana));
    scripted.answer(true);
    scripted.onModal(u"fmInstrumVieta"_s, [&](QDialog *d) {
        auto *list = d->findChild<QTreeWidget *>(u"lvInstrum"_s);
        // In the workplace tool list each row has one caption column and no group name.
        EXPECT_EQ(shownRows(list), (QStringList{u"Slīpmašīna|-"_s, u"Urbis|-"_s}));
        d->findChild<QCheckBox *>(u"chDzest"_s)->setChecked(true);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miJInstrum"_s);
    EXPECT_EQ(scripted.last().text, u"Instrumenti nav iezīmētas.\nTiks dzēsti VISI darbiniekiem piesaistītie "
                                      "instrumenti.\n\nVai turpināt?"_s);
    // Of all the tool links, only Ozols's drill at Krāsošana may remain, and the workplace tool
    // grid ends up empty.
    QStringList remaining = links().filter(u"VPersInstrum|"_s);
    EXPECT_EQ(remaining, QStringList{l(Kind::Tool, vpOzolsKrasosana, drill)});
    EXPECT_EQ(DM->qVietaInstrum->rowCount(), 0);
}

// Deleting with a ticked instruction keeps that one, adds it where missing
// and removes the others of the ticked workers only.
TEST_P(WorkerItemsTest, DeletingKeepsTheTickedInstructionsOfTickedWorkersOnly)
{
    // Trace: with Kalns unticked and I-3 ticked, Ozols loses I-1 and gains I-3 and Bërziņa gains
    // I-3. Kalns keeps I-2, and Ozols's Krāsošana I-2 is outside this workplace.
    select(workplaceNode(org.metinasana));
    scripted.answer(true);
    scripted.onModal(u"fmInstrVieta"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmInstrVieta *>(d);
        setTicks(w->lvPers, {{u"Kalns Pēteris"_s, false}});
        setTicks(w->lvInstr, {{u"  I-3"_s, true}});
        w->chDzest->setChecked(true);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miJInstr"_s);
    EXPECT_EQ(scripted.last().text, u"Tiks dzēstas darbiniekiem piesaistītas instrukcijas, ja tās nav iezīmēto "
                                      "instrukciju sarakstā.\n\nVai turpināt?"_s);
    QStringList expected{l(Kind::Instruction, vpOzols, i3), l(Kind::Instruction, vpBerzina, i3),
                         l(Kind::Instruction, vpKalns, i2), l(Kind::Instruction, vpOzolsKrasosana, i2)};
    expected.sort();
    EXPECT_EQ(links().filter(u"VPersInstr|"_s), expected);
}

// Refusals keep the window open and write nothing: no worker, no
// instruction without the delete box, and a No to the question (ticks kept).
TEST_P(WorkerItemsTest, RefusalsKeepTheWindowOpenAndWriteNothing)
{
    select(workplaceNode(org.metinasana));
    const QStringList before = links();
    // The confirmation question is answered with no, which must keep the window open.
    scripted.answer(false);
    scripted.onModal(u"fmInstrVieta"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmInstrVieta *>(d);
        // The first OK has all workers ticked by default but no instruction ticked, so it gives
        // the error.
        click(d, u"buOk"_s);
        EXPECT_EQ(scripted.last().title, u"Kļūda!"_s);
        EXPECT_EQ(scripted.last().text, u"Instrukcijas nav iezīmētas!"_s);
        setTicks(w->lvInstr, {{u"  I-3"_s, true}});
        // Unticking every worker triggers the no-worker error on the next OK.
        for (int i = 0; i < w->lvPers->topLevelItemCount(); ++i)
            w->lvPers->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        click(d, u"buOk"_s);
        EXPECT_EQ(scripted.last().text, u"Darbinieki nav iezīmēti!"_s);
        setTicks(w->lvPers, {{u"Kalns Pēteris"_s, true}});
        click(d, u"buOk"_s);
        // With one worker and one instruction, every word of the question takes the singular.
        EXPECT_EQ(scripted.last().text, u"1 darbiniekam tiks piesaistīta 1 instrukcija.\n\nVai turpināt?"_s);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(item(w->lvInstr, u"  I-3"_s)->checkState(0), Qt::Checked);
        // Cancel is the only way the dialog closes here, and no link may have changed.
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(window.get(), u"miJInstr"_s);
    EXPECT_EQ(links(), before);
}

// A workplace without workers: the warning, and the window stays with empty lists.
TEST_P(WorkerItemsTest, WorkplaceWithoutWorkersWarns)
{
    // Every placement is deleted; switching to another unit and back makes the tree reflect the
    // emptied tables.
    db().transact([&] { db().exec(u"DELETE FROM VPersInstr"_s); });
    db().transact([&] { db().exec(u"DELETE FROM VPersInstrum"_s); });
    db().transact([&] { db().exec(u"DELETE FROM VPersonals"_s); });
    pickUnit(org.otherUnit);
    pickUnit(org.unit);
    select(workplaceNode(org.metinasana));
    scripted.onModal(u"fmInstrumVieta"_s, [&](QDialog *d) {
        EXPECT_EQ(d->findChild<QTreeWidget *>(u"lvPers"_s)->topLevelItemCount(), 0);
        EXPECT_EQ(d->findChild<QTreeWidget *>(u"lvInstrum"_s)->topLevelItemCount(), 0);
        return -1;
    });
    trigger(window.get(), u"miJInstrum"_s);
    // Exactly one warning is shown, and the handler already saw both lists empty.
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
    EXPECT_EQ(scripted.last().text, u"Darbinieki darba vietā nav atrasti!"_s);
}

RISKS_INSTANTIATE_ENGINE_TESTS(WorkerItemsTest);

// The counts' endings: 1, 21, 101 and 111 take the singular; 11 to 19 and the
// rest the plural.
TEST(WorkerItemQuestion, EndingsFollowTheCount)
{
    // Each case gives a worker count, an item count and the expected first sentence. For example,
    // 21 workers and 1 instruction give "21 darbiniekam … piesaistīta 1 instrukcija", where the
    // verb agrees with the item count.
    const struct
    {
        Kind kind;
        int workers, items;
        const char *first;
    } cases[] = {
        {Kind::Instruction, 3, 1, "3 darbiniekiem tiks piesaistīta 1 instrukcija."},
        {Kind::Instruction, 21, 1, "21 darbiniekam tiks piesaistīta 1 instrukcija."},
        {Kind::Instruction, 11, 21, "11 darbiniekiem tiks piesaistīta 21 instrukcija."},
        {Kind::Instruction, 101, 12, "101 darbiniekam tiks piesaistītas 12 instrukcijas."},
        {Kind::Tool, 2, 3, "2 darbiniekiem tiks piesaistīti 3 instrumenti."},
        {Kind::Tool, 1, 21, "1 darbiniekam tiks piesaistīts 21 instruments."},
        {Kind::Tool, 5, 111, "5 darbiniekiem tiks piesaistīts 111 instruments."},
        {Kind::Tool, 31, 11, "31 darbiniekam tiks piesaistīti 11 instrumenti."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(workeritems::giveQuestion(c.kind, c.workers, c.items, false),
                  QString::fromUtf8(c.first) + u"\n\nVai turpināt?"_s);
    // With the last argument true the text is about deleting. With 0 items it warns that all of
    // them go, singular for one worker; with 2 items it becomes the conditional deletion text, and
    // neither count appears in it.
    EXPECT_EQ(workeritems::giveQuestion(Kind::Instruction, 1, 0, true),
              u"Instrukcijas nav iezīmētas.\nTiks dzēstas VISAS darbiniekam piesaistītās instrukcijas.\n\nVai turpināt?"_s);
    EXPECT_EQ(workeritems::giveQuestion(Kind::Tool, 11, 2, true),
              u"Tiks dzēsti darbiniekiem piesaistītie instrumenti, ja tie nav iezīmēto instrumentu sarakstā.\n\n"
                "Vai turpināt?"_s);
}

} // namespace
} // namespace risks::test
