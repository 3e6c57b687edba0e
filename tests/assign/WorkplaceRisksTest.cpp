/*
 * Drives the main window's workplace-risk commands the way a user would, then checks the VRisks
 * table and the tree. Each test selects a workplace node and queues a scripted handler for a modal
 * dialog, keyed by the dialog's object name. It then triggers a menu action; the handler runs once
 * the dialog is open, reads or changes its grid or check list, and presses a button. SetUp has
 * already started the main window and picked the unit, so workplace nodes exist before any test
 * body runs. Messages the code shows are collected by the scripted user and compared by title and
 * text.
 */
#include "support/MainFixture.h"

#include "assign/VietaRisks.h"
#include "assign/VietaRisksVisi.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

class WorkplaceRisksTest : public MainWindowFixture
{
protected:
    // The early return stops after a skipped or fatally failed base setup. The order below
    // matters: the unit can only be picked once the main window is running.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        startMainWindow();
        pickUnit(org.unit);
    }

    // Chooses a risk by name in the picker and presses OK.
    static ScriptedUser::ModalHandler pick(const QString &risk)
    {
        // The name is captured by value because the handler runs later, when the dialog opens.
        // Every row's column 1 is compared, so with duplicate names the last match becomes
        // current. With no match, the grid keeps the row it opened on. OK is pressed in either
        // case.
        return [risk](QDialog *d) {
            auto *grid = static_cast<TfmVietaRisks *>(d)->gridRisks;
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                if (grid->model()->index(r, 1).data().toString() == risk)
                    grid->setCurrentIndex(grid->model()->index(r, 1));
            }
            click(d, u"buOk"_s);
            return -1;
        };
    }
    // Sets ticks by risk name in the check list, then presses OK.
    static ScriptedUser::ModalHandler tick(const QHash<QString, bool> &ticks)
    {
        // Only items whose column-1 text is a key in ticks are changed. Every other item keeps the
        // tick the dialog opened with, so a handler such as {{"Troksnis", false}} unticks just
        // that one risk.
        return [ticks](QDialog *d) {
            QTreeWidget *list = static_cast<TfmVietaRisksVisi *>(d)->lvRisks;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = list->topLevelItem(i);
                if (ticks.contains(item->text(1)))
                    item->setCheckState(0, ticks.value(item->text(1)) ? Qt::Checked : Qt::Unchecked);
            }
            click(d, u"buOk"_s);
            return -1;
        };
    }
    // Gives 1 when the workplace holds the risk once and 0 after it has been removed. Tests use it
    // to prove that no duplicate row was written.
    int rowsOf(int vietaID, int risksID)
    {
        return count(u"SELECT COUNT(*) FROM VRisks WHERE VietaID = ? AND RisksID = ?"_s, {vietaID, risksID});
    }
    // Reads only the direct children, in tree order, from column 0. That column holds the label
    // with its code or " ----" prefix.
    QStringList childTexts(QTreeWidgetItem *node) const
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
};

// Adding Putekļi to krasosana writes one row with Col and Row "0" and an empty assessment. It
// appends an unassessed node after Aerosoli and expands the workplace without moving the
// selection. A second pick of the same risk, in either language, only warns.
TEST_P(WorkplaceRisksTest, OneRiskIsAddedUnassessedAndNeverTwice)
{
    QTreeWidgetItem *krasosana = workplaceNode(org.krasosana);
    select(krasosana);
    ASSERT_FALSE(krasosana->isExpanded());
    scripted.onModal(u"fmVietaRisks"_s, pick(u"Putekļi"_s));
    trigger(window.get(), u"miJRisks"_s);

    // The new row's key is kept in added so it can be compared with the node's data below.
    Rows q = db().exec(u"SELECT VRisksID, Col, Row, Novertejums, Pask FROM VRisks WHERE VietaID = ? AND RisksID = ?"_s,
                            {org.krasosana, org.putekli});
    ASSERT_TRUE(q.next());
    const int added = q.value(0).toInt();
    EXPECT_EQ(q.value(1).toString(), u"0"_s);
    EXPECT_EQ(q.value(2).toString(), u"0"_s);
    EXPECT_TRUE(q.value(3).toString().isEmpty());
    EXPECT_TRUE(q.value(4).toString().isEmpty());

    // An assessed risk shows its code before the name; the new one shows " ----" in its place. The
    // padding inside these strings is part of the expected label.
    EXPECT_EQ(childTexts(krasosana), (QStringList{u"A-1-1,   Aerosoli"_s, u" ----    Putekļi"_s}));
    QTreeWidgetItem *node = krasosana->child(1);
    // The node's data ends with the VRisks key read above; the zero fields are compared as they
    // stand.
    EXPECT_EQ(*nodeData(node), (TTreeNodeData{org.unit, org.cehs, org.krasosana, 0, org.putekli, 0, added}));
    EXPECT_EQ(nodeIconOf(node), NodeIcon::Risk);
    EXPECT_TRUE(krasosana->isExpanded());
    EXPECT_EQ(window->selectedNode(), krasosana);

    // scripted.clear() runs in each round, so shown() holds only that round's messages: exactly
    // one warning, and no second row or node.
    for (const bool english : {false, true}) {
        setInterfaceLanguage(english ? 1 : 0);
        scripted.clear();
        scripted.onModal(u"fmVietaRisks"_s, pick(u"Putekļi"_s));
        trigger(window.get(), u"miJRisks"_s);
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.last().title, english ? u"Warning!"_s : u"Uzmanību!"_s);
        EXPECT_EQ(scripted.last().text, english ? u"Risk already find at given working place!"_s
                                                : u"Darba risks dotajā vietā jau pielikts!"_s);
    }
    EXPECT_EQ(rowsOf(org.krasosana, org.putekli), 1);
    EXPECT_EQ(krasosana->childCount(), 2);

    // Cancel adds nothing.
    trigger(window.get(), u"miJRisks"_s);
    // Two rows remain for the workplace: the Aerosoli it started with and the Putekļi added above.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisks WHERE VietaID = ?"_s, {org.krasosana}), 2);
}

// A risk whose factor group is empty can be added through the picker, and repeating it warns like
// any other risk. The check-list dialog, however, leaves it out.
TEST_P(WorkplaceRisksTest, RiskWithoutFactorGroupIsPickedOnceButNotListed)
{
    QTreeWidgetItem *krasosana = workplaceNode(org.krasosana);
    select(krasosana);
    // A handler is queued for each attempt. Only the second attempt finds the risk already
    // present, so scripted.texts() ends up holding exactly one warning.
    for (int attempt = 0; attempt < 2; ++attempt) {
        scripted.onModal(u"fmVietaRisks"_s, pick(u"Bez grupas"_s));
        trigger(window.get(), u"miJRisks"_s);
    }
    EXPECT_EQ(rowsOf(org.krasosana, org.bezGrupas), 1);
    EXPECT_EQ(scripted.texts(), QStringList{u"Darba risks dotajā vietā jau pielikts!"_s});
    EXPECT_EQ(childTexts(krasosana).last(), u" ----    Bez grupas"_s);

    QStringList offered;
    scripted.onModal(u"fmVietaRisksVisi"_s, [&](QDialog *d) {
        QTreeWidget *list = static_cast<TfmVietaRisksVisi *>(d)->lvRisks;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            offered << list->topLevelItem(i)->text(1);
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(window.get(), u"miJRisksVisi"_s);
    EXPECT_FALSE(offered.contains(u"Bez grupas"_s));
    // Four risks are offered: Putekļi, Troksnis, Vibrācija and Aerosoli, the catalogue without the
    // group-less risk.
    EXPECT_EQ(offered.size(), 4);
}

// The picker lists all five risks in group, then name, order, with the empty group first. It opens
// focused on row 0, follows the wheel and ignores Ctrl+Delete. The row that was current when it
// closed becomes the starting row next time.
TEST_P(WorkplaceRisksTest, PickerShowsTheCatalogueAndKeepsItsRow)
{
    select(workplaceNode(org.krasosana));
    QStringList rows;
    scripted.onModal(u"fmVietaRisks"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmVietaRisks *>(d);
        RiskPickGrid *grid = w->gridRisks;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            rows << grid->model()->index(r, 0).data().toString() + QLatin1Char('/') + grid->model()->index(r, 1).data().toString();
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(grid->currentIndex().row(), 0);

        grid->setCurrentIndex(grid->model()->index(2, 0));
        // The two edits follow the current row: row 2 is Troksnis, whose fields read "Kompresors"
        // and "Virs 85 dB".
        EXPECT_EQ(w->DBEdit1->text(), u"Kompresors"_s);
        EXPECT_EQ(w->DBEdit2->text(), u"Virs 85 dB"_s);

        // A notch towards the user moves down by the lines per notch, away
        // from the user moves up; the grid's ends stop it.
        const int lines = QApplication::wheelScrollLines();
        const auto wheel = [grid](int delta) {
            QWheelEvent e(QPointF(5, 5), grid->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &e);
        };
        // A negative delta moves down. With 3 lines per notch, -120 goes from row 2 to min(5, 4) =
        // 4. Then 120 goes to max(4 - 3, 0) = 1, and 600 (five notches up) stops at row 0.
        wheel(-120);
        EXPECT_EQ(grid->currentIndex().row(), std::min(2 + lines, 4));
        wheel(120);
        EXPECT_EQ(grid->currentIndex().row(), std::max(std::min(2 + lines, 4) - lines, 0));
        wheel(120 * 5);
        EXPECT_EQ(grid->currentIndex().row(), 0);

        grid->setCurrentIndex(grid->model()->index(3, 0));
        // Ctrl+Delete on row 3 removes no row and leaves the dialog open; 5 rows remain.
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(grid->model()->rowCount(), 5);
        EXPECT_TRUE(d->isVisible());
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(window.get(), u"miJRisks"_s);
    EXPECT_EQ(rows, (QStringList{u"/Bez grupas"_s, u"Fizikālie/Putekļi"_s, u"Fizikālie/Troksnis"_s,
                                 u"Fizikālie/Vibrācija"_s, u"Ķīmiskie/Aerosoli"_s}));

    // The next use opens on the risk that was current.
    scripted.onModal(u"fmVietaRisks"_s, [](QDialog *d) {
        auto *w = static_cast<TfmVietaRisks *>(d);
        // Although the previous opening ended with Cancel, the picker reopens on row 3,
        // Slīpmašīna, the row that was current then.
        EXPECT_EQ(w->gridRisks->currentIndex().row(), 3);
        EXPECT_EQ(w->DBEdit1->text(), u"Slīpmašīna"_s);
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(window.get(), u"miJRisks"_s);
}

// Metināšana already holds Troksnis and Vibrācija. The check list shows the four grouped risks and
// ticks exactly the present ones, all with image index 0. Pressing OK without changing anything
// shows no message and writes no row.
TEST_P(WorkplaceRisksTest, CheckListShowsPresentRisksAndUnchangedAsksNothing)
{
    select(workplaceNode(org.metinasana));
    scripted.onModal(u"fmVietaRisksVisi"_s, [](QDialog *d) {
        auto *w = static_cast<TfmVietaRisksVisi *>(d);
        QStringList items;
        for (int i = 0; i < w->lvRisks->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w->lvRisks->topLevelItem(i);
            items << item->text(0) + QLatin1Char('/') + item->text(1) + (TfmVietaRisksVisi::isTicked(item) ? u" +"_s : u""_s);
            EXPECT_EQ(TfmVietaRisksVisi::isPresent(item), TfmVietaRisksVisi::isTicked(item));
            EXPECT_EQ(TfmVietaRisksVisi::imageIndex(item), 0);
        }
        EXPECT_EQ(items, (QStringList{u"Fizikālie/Putekļi"_s, u"Fizikālie/Troksnis +"_s, u"Fizikālie/Vibrācija +"_s,
                                      u"Ķīmiskie/Aerosoli"_s}));
        // The dialog is 1200 wide, and its two columns are 480 and 682.
        EXPECT_EQ(d->width(), 1200);
        EXPECT_EQ(w->lvRisks->columnWidth(0), 480);
        EXPECT_EQ(w->lvRisks->columnWidth(1), 682);
        EXPECT_EQ(w->lvRisks->currentItem(), w->lvRisks->topLevelItem(0));
        click(d, u"buOk"_s);
        return -1;
    });
    const int before = count(u"SELECT COUNT(*) FROM VRisks"_s);
    trigger(window.get(), u"miJRisksVisi"_s);
    // No question is asked, because no present risk was unticked.
    EXPECT_EQ(scripted.shown().size(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisks"_s), before);
    EXPECT_EQ(workplaceNode(org.metinasana)->childCount(), 2);
}

TEST_P(WorkplaceRisksTest, UntickedRiskGoesWithItsAttachmentsOnlyOnYes)
{
    // Both rounds run on the same database. In round No the removal question is refused, so
    // Troksnis keeps its row and its three attachments, yet the ticked Putekļi is still added.
    // Round Yes removes Troksnis and its rows in all three link tables, and adds Aerosoli.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        QTreeWidgetItem *metinasana = workplaceNode(org.metinasana);
        select(metinasana);
        // This queues the reply given to the removal question in this round.
        scripted.answer(yes);
        scripted.onModal(u"fmVietaRisksVisi"_s, tick({{u"Troksnis"_s, false}, {yes ? u"Aerosoli"_s : u"Putekļi"_s, true}}));
        trigger(window.get(), u"miJRisksVisi"_s);

        EXPECT_EQ(rowsOf(org.metinasana, yes ? org.aerosoli : org.putekli), 1);
        EXPECT_EQ(rowsOf(org.metinasana, org.troksnis), yes ? 0 : 1);
        for (const char *table : {"VRisksKaitigums", "VRisksPasak", "VRisksIALidzGrupa"})
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + QString::fromUtf8(table) + u" WHERE VRisksID = ?"_s, {org.vrTroksnis}), yes ? 0 : 1)
                << table;
        const QStringList children = childTexts(metinasana);
        EXPECT_EQ(children.contains(u"2-3-IV,  Troksnis"_s), !yes);
        // The newly ticked risk is appended last and unassessed, so it shows " ----".
        EXPECT_EQ(children.last(), yes ? u" ----    Aerosoli"_s : u" ----    Putekļi"_s);
        // The tree node for the removed VRisks row disappears only after Yes.
        EXPECT_EQ(riskNode(org.vrTroksnis) != nullptr, !yes);
    }
    // Other workplaces keep theirs.
    EXPECT_EQ(rowsOf(org.krasosana, org.aerosoli), 1);
}

// The question names every kind of attachment held by any risk at the workplace, not only by the
// unticked risk. Unticking Vibrācija, which has no attachments, still lists all three kinds
// because Troksnis has them.
TEST_P(WorkplaceRisksTest, RemovalQuestionNamesWhatTheWorkplaceHas)
{
    const QString all = u"Vai tiešām dzēst risku(s) un piesaistītos kaitīgumus un piesaistītos riska samazināšanas "
                          "pasākumus un IAL grupas?"_s;
    struct Case
    {
        const char *name;
        int vieta;
        const char *untick;
        bool english;
        bool harmAtKrasosana;
        QString question;
    };
    const Case cases[] = {
        // Vibrācija has nothing attached, Troksnis at the same workplace has all three.
        {"attachments of another risk", org.metinasana, "Vibrācija", false, false, all},
        {"English", org.metinasana, "Vibrācija", true, false,
         u"Are you sure to delete risk(s) and connected harms and piesaistītos riska samazināšanas pasākumus and "
           "connected groups of personnel protection devices?"_s},
        {"nothing attached", org.krasosana, "Aerosoli", false, false, u"Vai tiešām dzēst risku(s)?"_s},
        {"a harm only", org.krasosana, "Aerosoli", false, true, u"Vai tiešām dzēst risku(s) un piesaistītos kaitīgumus?"_s},
    };
    // The cases share one database; the harm is linked to Aerosoli only in the last case. Every
    // question is answered No, so all four VRisks rows remain at the end.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setInterfaceLanguage(c.english ? 1 : 0);
        if (c.harmAtKrasosana) {
            const int kait = add(u"Kaitigums"_s, {{u"Pielikums"_s, 2}, {u"Kaitigums"_s, u"Šķīdinātāji"_s}});
            add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, org.vrAerosoli}, {u"KaitigumsID"_s, kait}});
        }
        scripted.clear();
        scripted.answer(false);
        select(workplaceNode(c.vieta));
        scripted.onModal(u"fmVietaRisksVisi"_s, tick({{QString::fromUtf8(c.untick), false}}));
        trigger(window.get(), u"miJRisksVisi"_s);
        // The only message shown is the removal question.
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.last().kind, MessageKind::Question);
        EXPECT_EQ(scripted.last().text, c.question);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisks"_s), 4);
}

// Search marks risk names that contain the typed text, comparing case-sensitively; image index 1
// is the mark. It reports how many were found, and always moves the current item back to the first
// row. Cancelling the prompt leaves the marks from the previous search.
TEST_P(WorkplaceRisksTest, SearchMarksRiskNamesHoldingTheText)
{
    struct Case
    {
        std::optional<QString> text;
        QStringList hits; // risk names marked
        const char *message;
    };
    const Case cases[] = {
        {u"is"_s, {u"Troksnis"_s}, "Simbolu virkne \"is\" tika atrasta 1 reizes."},
        {u"i"_s, {u"Putekļi"_s, u"Troksnis"_s, u"Vibrācija"_s, u"Aerosoli"_s}, "Simbolu virkne \"i\" tika atrasta 4 reizes."},
        // Case counts: the capital T of Troksnis is no hit.
        {u"t"_s, {u"Putekļi"_s}, "Simbolu virkne \"t\" tika atrasta 1 reizes."},
        {std::nullopt, {u"Putekļi"_s}, nullptr}, // cancelled: the marks stay as they were
        {u"xyz"_s, {}, "Simbolu virkne \"xyz\" netika atrasta."},
        {u""_s, {}, "Simbolu virkne \"\" netika atrasta."},
    };
    select(workplaceNode(org.metinasana));
    // All cases run within one opening of the dialog, so marks carry from case to case. This is
    // why the cancelled case still shows the "t" search's Putekļi.
    scripted.onModal(u"fmVietaRisksVisi"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmVietaRisksVisi *>(d);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.message ? c.message : "cancelled");
            scripted.clear();
            if (c.text)
                scripted.type(*c.text);
            else
                scripted.cancelInput();
            // Row 3 is made current before each search, so the check below proves that the search
            // itself moves back to row 0.
            w->lvRisks->setCurrentItem(w->lvRisks->topLevelItem(3));
            click(w, u"buMeklet"_s);
            QStringList hits;
            for (int i = 0; i < w->lvRisks->topLevelItemCount(); ++i) {
                if (TfmVietaRisksVisi::imageIndex(w->lvRisks->topLevelItem(i)) == 1)
                    hits << w->lvRisks->topLevelItem(i)->text(1);
            }
            EXPECT_EQ(hits, c.hits);
            // The prompt, then the result.
            EXPECT_EQ(scripted.shown().size(), c.message ? 2 : 1);
            if (!scripted.shown().isEmpty()) {
                EXPECT_EQ(scripted.shown().first().title, u"Meklēšana"_s);
                EXPECT_EQ(scripted.shown().first().text, u"Ievadiet tekstu"_s);
            }
            if (c.message) {
                EXPECT_EQ(scripted.last().title, u"Meklēšana"_s);
                EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.message));
            }
            EXPECT_EQ(w->lvRisks->currentItem(), w->lvRisks->topLevelItem(0));
        }
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(window.get(), u"miJRisksVisi"_s);
}

RISKS_INSTANTIATE_ENGINE_TESTS(WorkplaceRisksTest);

} // namespace
} // namespace risks::test
