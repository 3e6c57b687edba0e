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

namespace risks::test {
namespace {

class WorkplaceRisksTest : public MainWindowFixture
{
protected:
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
        return [risk](QDialog *d) {
            auto *grid = static_cast<TfmVietaRisks *>(d)->gridRisks;
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                if (grid->model()->index(r, 1).data().toString() == risk)
                    grid->setCurrentIndex(grid->model()->index(r, 1));
            }
            click(d, s("buOk"));
            return -1;
        };
    }
    // Sets ticks by risk name in the check list, then presses OK.
    static ScriptedUser::ModalHandler tick(const QHash<QString, bool> &ticks)
    {
        return [ticks](QDialog *d) {
            QTreeWidget *list = static_cast<TfmVietaRisksVisi *>(d)->lvRisks;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = list->topLevelItem(i);
                if (ticks.contains(item->text(1)))
                    item->setCheckState(0, ticks.value(item->text(1)) ? Qt::Checked : Qt::Unchecked);
            }
            click(d, s("buOk"));
            return -1;
        };
    }
    int rowsOf(int vietaID, int risksID)
    {
        return count(s("SELECT COUNT(*) FROM VRisks WHERE VietaID = ? AND RisksID = ?"), {vietaID, risksID});
    }
    QStringList childTexts(QTreeWidgetItem *node) const
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
};

TEST_P(WorkplaceRisksTest, OneRiskIsAddedUnassessedAndNeverTwice)
{
    QTreeWidgetItem *krasosana = workplaceNode(org.krasosana);
    select(krasosana);
    ASSERT_FALSE(krasosana->isExpanded());
    scripted.onModal(s("fmVietaRisks"), pick(s("Putekļi")));
    trigger(window.get(), s("miJRisks"));

    Rows q = db().exec(s("SELECT VRisksID, Col, Row, Novertejums, Pask FROM VRisks WHERE VietaID = ? AND RisksID = ?"),
                            {org.krasosana, org.putekli});
    ASSERT_TRUE(q.next());
    const int added = q.value(0).toInt();
    EXPECT_EQ(q.value(1).toString(), s("0"));
    EXPECT_EQ(q.value(2).toString(), s("0"));
    EXPECT_TRUE(q.value(3).toString().isEmpty());
    EXPECT_TRUE(q.value(4).toString().isEmpty());

    EXPECT_EQ(childTexts(krasosana), (QStringList{s("A-1-1,   Aerosoli"), s(" ----    Putekļi")}));
    QTreeWidgetItem *node = krasosana->child(1);
    EXPECT_EQ(*nodeData(node), (TTreeNodeData{org.unit, org.cehs, org.krasosana, 0, org.putekli, 0, added}));
    EXPECT_EQ(nodeIconOf(node), NodeIcon::Risk);
    EXPECT_TRUE(krasosana->isExpanded());
    EXPECT_EQ(window->selectedNode(), krasosana);

    for (const bool english : {false, true}) {
        setInterfaceLanguage(english ? 1 : 0);
        scripted.clear();
        scripted.onModal(s("fmVietaRisks"), pick(s("Putekļi")));
        trigger(window.get(), s("miJRisks"));
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.last().title, english ? s("Warning!") : s("Uzmanību!"));
        EXPECT_EQ(scripted.last().text, english ? s("Risk already find at given working place!")
                                                : s("Darba risks dotajā vietā jau pielikts!"));
    }
    EXPECT_EQ(rowsOf(org.krasosana, org.putekli), 1);
    EXPECT_EQ(krasosana->childCount(), 2);

    // Cancel adds nothing.
    trigger(window.get(), s("miJRisks"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisks WHERE VietaID = ?"), {org.krasosana}), 2);
}

TEST_P(WorkplaceRisksTest, RiskWithoutFactorGroupIsPickedOnceButNotListed)
{
    QTreeWidgetItem *krasosana = workplaceNode(org.krasosana);
    select(krasosana);
    for (int attempt = 0; attempt < 2; ++attempt) {
        scripted.onModal(s("fmVietaRisks"), pick(s("Bez grupas")));
        trigger(window.get(), s("miJRisks"));
    }
    EXPECT_EQ(rowsOf(org.krasosana, org.bezGrupas), 1);
    EXPECT_EQ(scripted.texts(), QStringList{s("Darba risks dotajā vietā jau pielikts!")});
    EXPECT_EQ(childTexts(krasosana).last(), s(" ----    Bez grupas"));

    QStringList offered;
    scripted.onModal(s("fmVietaRisksVisi"), [&](QDialog *d) {
        QTreeWidget *list = static_cast<TfmVietaRisksVisi *>(d)->lvRisks;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            offered << list->topLevelItem(i)->text(1);
        click(d, s("buCancel"));
        return -1;
    });
    trigger(window.get(), s("miJRisksVisi"));
    EXPECT_FALSE(offered.contains(s("Bez grupas")));
    EXPECT_EQ(offered.size(), 4);
}

TEST_P(WorkplaceRisksTest, PickerShowsTheCatalogueAndKeepsItsRow)
{
    select(workplaceNode(org.krasosana));
    QStringList rows;
    scripted.onModal(s("fmVietaRisks"), [&](QDialog *d) {
        auto *w = static_cast<TfmVietaRisks *>(d);
        RiskPickGrid *grid = w->gridRisks;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            rows << grid->model()->index(r, 0).data().toString() + QLatin1Char('/') + grid->model()->index(r, 1).data().toString();
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(grid->currentIndex().row(), 0);

        grid->setCurrentIndex(grid->model()->index(2, 0));
        EXPECT_EQ(w->DBEdit1->text(), s("Kompresors"));
        EXPECT_EQ(w->DBEdit2->text(), s("Virs 85 dB"));

        // A notch towards the user moves down by the lines per notch, away
        // from the user moves up; the grid's ends stop it.
        const int lines = QApplication::wheelScrollLines();
        const auto wheel = [grid](int delta) {
            QWheelEvent e(QPointF(5, 5), grid->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &e);
        };
        wheel(-120);
        EXPECT_EQ(grid->currentIndex().row(), std::min(2 + lines, 4));
        wheel(120);
        EXPECT_EQ(grid->currentIndex().row(), std::max(std::min(2 + lines, 4) - lines, 0));
        wheel(120 * 5);
        EXPECT_EQ(grid->currentIndex().row(), 0);

        grid->setCurrentIndex(grid->model()->index(3, 0));
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(grid->model()->rowCount(), 5);
        EXPECT_TRUE(d->isVisible());
        click(d, s("buCancel"));
        return -1;
    });
    trigger(window.get(), s("miJRisks"));
    EXPECT_EQ(rows, (QStringList{s("/Bez grupas"), s("Fizikālie/Putekļi"), s("Fizikālie/Troksnis"),
                                 s("Fizikālie/Vibrācija"), s("Ķīmiskie/Aerosoli")}));

    // The next use opens on the risk that was current.
    scripted.onModal(s("fmVietaRisks"), [](QDialog *d) {
        auto *w = static_cast<TfmVietaRisks *>(d);
        EXPECT_EQ(w->gridRisks->currentIndex().row(), 3);
        EXPECT_EQ(w->DBEdit1->text(), s("Slīpmašīna"));
        click(d, s("buCancel"));
        return -1;
    });
    trigger(window.get(), s("miJRisks"));
}

TEST_P(WorkplaceRisksTest, CheckListShowsPresentRisksAndUnchangedAsksNothing)
{
    select(workplaceNode(org.metinasana));
    scripted.onModal(s("fmVietaRisksVisi"), [](QDialog *d) {
        auto *w = static_cast<TfmVietaRisksVisi *>(d);
        QStringList items;
        for (int i = 0; i < w->lvRisks->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w->lvRisks->topLevelItem(i);
            items << item->text(0) + QLatin1Char('/') + item->text(1) + (TfmVietaRisksVisi::isTicked(item) ? s(" +") : s(""));
            EXPECT_EQ(TfmVietaRisksVisi::isPresent(item), TfmVietaRisksVisi::isTicked(item));
            EXPECT_EQ(TfmVietaRisksVisi::imageIndex(item), 0);
        }
        EXPECT_EQ(items, (QStringList{s("Fizikālie/Putekļi"), s("Fizikālie/Troksnis +"), s("Fizikālie/Vibrācija +"),
                                      s("Ķīmiskie/Aerosoli")}));
        EXPECT_EQ(d->width(), 1200);
        EXPECT_EQ(w->lvRisks->columnWidth(0), 480);
        EXPECT_EQ(w->lvRisks->columnWidth(1), 682);
        EXPECT_EQ(w->lvRisks->currentItem(), w->lvRisks->topLevelItem(0));
        click(d, s("buOk"));
        return -1;
    });
    const int before = count(s("SELECT COUNT(*) FROM VRisks"));
    trigger(window.get(), s("miJRisksVisi"));
    EXPECT_EQ(scripted.shown().size(), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisks")), before);
    EXPECT_EQ(workplaceNode(org.metinasana)->childCount(), 2);
}

TEST_P(WorkplaceRisksTest, UntickedRiskGoesWithItsAttachmentsOnlyOnYes)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        QTreeWidgetItem *metinasana = workplaceNode(org.metinasana);
        select(metinasana);
        scripted.answer(yes);
        scripted.onModal(s("fmVietaRisksVisi"), tick({{s("Troksnis"), false}, {yes ? s("Aerosoli") : s("Putekļi"), true}}));
        trigger(window.get(), s("miJRisksVisi"));

        EXPECT_EQ(rowsOf(org.metinasana, yes ? org.aerosoli : org.putekli), 1);
        EXPECT_EQ(rowsOf(org.metinasana, org.troksnis), yes ? 0 : 1);
        for (const char *table : {"VRisksKaitigums", "VRisksPasak", "VRisksIALidzGrupa"})
            EXPECT_EQ(count(s("SELECT COUNT(*) FROM ") + s(table) + s(" WHERE VRisksID = ?"), {org.vrTroksnis}), yes ? 0 : 1)
                << table;
        const QStringList children = childTexts(metinasana);
        EXPECT_EQ(children.contains(s("2-3-IV,  Troksnis")), !yes);
        EXPECT_EQ(children.last(), yes ? s(" ----    Aerosoli") : s(" ----    Putekļi"));
        EXPECT_EQ(riskNode(org.vrTroksnis) != nullptr, !yes);
    }
    // Other workplaces keep theirs.
    EXPECT_EQ(rowsOf(org.krasosana, org.aerosoli), 1);
}

TEST_P(WorkplaceRisksTest, RemovalQuestionNamesWhatTheWorkplaceHas)
{
    const QString all = s("Vai tiešām dzēst risku(s) un piesaistītos kaitīgumus un piesaistītos riska samazināšanas "
                          "pasākumus un IAL grupas?");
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
         s("Are you sure to delete risk(s) and connected harms and piesaistītos riska samazināšanas pasākumus and "
           "connected groups of personnel protection devices?")},
        {"nothing attached", org.krasosana, "Aerosoli", false, false, s("Vai tiešām dzēst risku(s)?")},
        {"a harm only", org.krasosana, "Aerosoli", false, true, s("Vai tiešām dzēst risku(s) un piesaistītos kaitīgumus?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setInterfaceLanguage(c.english ? 1 : 0);
        if (c.harmAtKrasosana) {
            const int kait = add(s("Kaitigums"), {{s("Pielikums"), 2}, {s("Kaitigums"), s("Šķīdinātāji")}});
            add(s("VRisksKaitigums"), {{s("VRisksID"), org.vrAerosoli}, {s("KaitigumsID"), kait}});
        }
        scripted.clear();
        scripted.answer(false);
        select(workplaceNode(c.vieta));
        scripted.onModal(s("fmVietaRisksVisi"), tick({{s(c.untick), false}}));
        trigger(window.get(), s("miJRisksVisi"));
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.last().kind, MessageKind::Question);
        EXPECT_EQ(scripted.last().text, c.question);
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisks")), 4);
}

TEST_P(WorkplaceRisksTest, SearchMarksRiskNamesHoldingTheText)
{
    struct Case
    {
        std::optional<QString> text;
        QStringList hits; // risk names marked
        const char *message;
    };
    const Case cases[] = {
        {s("is"), {s("Troksnis")}, "Simbolu virkne \"is\" tika atrasta 1 reizes."},
        {s("i"), {s("Putekļi"), s("Troksnis"), s("Vibrācija"), s("Aerosoli")}, "Simbolu virkne \"i\" tika atrasta 4 reizes."},
        // Case counts: the capital T of Troksnis is no hit.
        {s("t"), {s("Putekļi")}, "Simbolu virkne \"t\" tika atrasta 1 reizes."},
        {std::nullopt, {s("Putekļi")}, nullptr}, // cancelled: the marks stay as they were
        {s("xyz"), {}, "Simbolu virkne \"xyz\" netika atrasta."},
        {s(""), {}, "Simbolu virkne \"\" netika atrasta."},
    };
    select(workplaceNode(org.metinasana));
    scripted.onModal(s("fmVietaRisksVisi"), [&](QDialog *d) {
        auto *w = static_cast<TfmVietaRisksVisi *>(d);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.message ? c.message : "cancelled");
            scripted.clear();
            if (c.text)
                scripted.type(*c.text);
            else
                scripted.cancelInput();
            w->lvRisks->setCurrentItem(w->lvRisks->topLevelItem(3));
            click(w, s("buMeklet"));
            QStringList hits;
            for (int i = 0; i < w->lvRisks->topLevelItemCount(); ++i) {
                if (TfmVietaRisksVisi::imageIndex(w->lvRisks->topLevelItem(i)) == 1)
                    hits << w->lvRisks->topLevelItem(i)->text(1);
            }
            EXPECT_EQ(hits, c.hits);
            // The prompt, then the result.
            EXPECT_EQ(scripted.shown().size(), c.message ? 2 : 1);
            if (!scripted.shown().isEmpty()) {
                EXPECT_EQ(scripted.shown().first().title, s("Meklēšana"));
                EXPECT_EQ(scripted.shown().first().text, s("Ievadiet tekstu"));
            }
            if (c.message) {
                EXPECT_EQ(scripted.last().title, s("Meklēšana"));
                EXPECT_EQ(scripted.last().text, s(c.message));
            }
            EXPECT_EQ(w->lvRisks->currentItem(), w->lvRisks->topLevelItem(0));
        }
        click(d, s("buCancel"));
        return -1;
    });
    trigger(window.get(), s("miJRisksVisi"));
}

RISKS_INSTANTIATE_ENGINE_TESTS(WorkplaceRisksTest);

} // namespace
} // namespace risks::test
