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
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const int metinatajs = add(s("Amats"), {{s("Amats"), s("Metinātājs")}, {s("AmatsKods"), s("7212")}});
        ozols = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("AmatsID"), metinatajs}, {s("Numurs"), s("0042")},
                                     {s("Uzvards"), s("Ozols")}, {s("Vards"), s("Jānis")}});
        berzina = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("Uzvards"), s("Bērziņa")}, {s("Vards"), s("Anna")}});
        kalns = add(s("Personals"), {{s("StrVienID"), org.otherUnit}, {s("AmatsID"), metinatajs}, {s("Numurs"), s(" 7 ")},
                                     {s("Uzvards"), s("Kalns")}, {s("Vards"), s("Pēteris")}});
        liepa = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("Uzvards"), s("Liepa")}, {s("Vards"), s("Ilze")}});

        const int instr1 = add(s("Instrukcija"), {{s("InstrKods"), s("I-1")}, {s("Instrukcija"), s("Darba drošība")}});
        const int instr2 = add(s("Instrukcija"), {{s("InstrKods"), s("I-2")}, {s("Instrukcija"), s("Ugunsdrošība")}});
        const int tool = add(s("Instruments"), {{s("InstrumentsGrupaID"), 1}, {s("Instruments"), s("Slīpmašīna")}});
        vpOzols = add(s("VPersonals"), {{s("VietaID"), org.metinasana}, {s("PersonalsID"), ozols}});
        vpBerzina = add(s("VPersonals"), {{s("VietaID"), org.metinasana}, {s("PersonalsID"), berzina}});
        vpOzolsKrasosana = add(s("VPersonals"), {{s("VietaID"), org.krasosana}, {s("PersonalsID"), ozols}});
        for (const int instr : {instr1, instr2})
            add(s("VPersInstr"), {{s("VPersonalsID"), vpOzols}, {s("InstrukcijaID"), instr}});
        add(s("VPersInstr"), {{s("VPersonalsID"), vpOzolsKrasosana}, {s("InstrukcijaID"), instr1}});
        add(s("VPersInstrum"), {{s("VPersonalsID"), vpOzolsKrasosana}, {s("InstrumentsID"), tool}});

        startMainWindow();
        pickUnit(org.unit);
        select(workplaceNode(org.metinasana));
    }

    // Every row of the placement tables, keys included.
    QStringList rows()
    {
        QStringList out;
        for (const char *table : {"VPersonals", "VPersInstr", "VPersInstrum"}) {
            Rows q = db().exec(s("SELECT * FROM %1").arg(s(table)));
            while (q.next()) {
                QStringList fields{s(table)};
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
        QTreeWidgetItem *w = workplaceNode(vietaID);
        for (int i = 0; i < w->childCount(); ++i)
            out << w->child(i)->text(0);
        return out;
    }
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
        scripted.onModal(s("fmVPers"), [ticks, ok](QDialog *d) {
            QTreeWidget *list = static_cast<TfmVPers *>(d)->lvPers;
            for (const auto &[caption, on] : ticks)
                setTick(list, caption, on);
            click(d, ok ? s("buOk") : s("buCancel"));
            return -1;
        });
        trigger(window.get(), s("miJPersona"));
    }

    int ozols = 0, berzina = 0, kalns = 0, liepa = 0;
    int vpOzols = 0, vpBerzina = 0, vpOzolsKrasosana = 0;
};

const char *const ozolsText = "Ozols Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)";

TEST_P(PlacementsTest, CommandIsEnabledOnlyAtAWorkplaceNode)
{
    QAction *a = window->action(s("miJPersona"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(window->commandConnected(a));
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(window->poJPersona->isEnabled());
    QTreeWidgetItem *workplace = workplaceNode(org.metinasana);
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
    const QStringList before = rows();
    const QStringList nodesBefore = children(org.metinasana);
    scripted.onModal(s("fmVPers"), [this](QDialog *d) {
        QTreeWidget *list = static_cast<TfmVPers *>(d)->lvPers;
        EXPECT_EQ(d->windowTitle(), s("Personāla piesaiste darba vietai"));
        EXPECT_EQ(list->headerItem()->text(0), s("     Darbinieka uzvārds, vārds"));
        EXPECT_EQ(list->headerItem()->text(1), s("Darb.nr."));
        EXPECT_EQ(list->headerItem()->text(3), s("Struktūrvienība"));
        EXPECT_TRUE(list->isColumnHidden(4) && list->isColumnHidden(5));
        QStringList rowsShown;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << item->text(c);
            cells << (item->checkState(0) == Qt::Checked ? s("ticked") : s("-"));
            rowsShown << cells.join(QLatin1Char('|'));
        }
        const auto id = [](int key) { return QString::number(key); };
        EXPECT_EQ(rowsShown, (QStringList{
                                 s("Bērziņa Anna|||Ražošana|") + id(berzina) + s("|Y|ticked"),
                                 s("Liepa Ilze|||Ražošana|") + id(liepa) + s("|N|-"),
                                 s("Ozols Jānis|0042|Metinātājs (prof.kods - 7212)|Ražošana|") + id(ozols) + s("|Y|ticked"),
                                 s("Kalns Pēteris| 7 |Metinātājs (prof.kods - 7212)|Birojs|") + id(kalns) + s("|N|-"),
                             }));
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miJPersona"));
    EXPECT_EQ(scripted.modalsRun(), QStringList{s("fmVPers")});
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(children(org.metinasana), nodesBefore);

    edit({{s("Kalns Pēteris"), true}, {s("Bērziņa Anna"), false}}, false);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(children(org.metinasana), nodesBefore);
    EXPECT_TRUE(scripted.shown().isEmpty());
}

// A newly ticked employee becomes a placement with a node after the
// workplace's risk nodes; unticking it later removes exactly that node, with
// no question when nothing was given there.
TEST_P(PlacementsTest, TickingPlacesAnEmployeeAndUntickingRemovesIt)
{
    edit({{s("Kalns Pēteris"), true}});
    const int vp = count(s("SELECT VPersonalsID FROM VPersonals WHERE VietaID = ? AND PersonalsID = ?"),
                         {org.metinasana, kalns});
    ASSERT_GT(vp, 0);
    QTreeWidgetItem *workplace = workplaceNode(org.metinasana);
    EXPECT_TRUE(workplace->isExpanded());
    QTreeWidgetItem *node = workplace->child(workplace->childCount() - 1);
    EXPECT_EQ(node->text(0), s("Kalns Pēteris (darb.nr. - 7), Metinātājs (prof.kods - 7212)"));
    EXPECT_EQ(nodeIconOf(node), NodeIcon::Employee);
    TTreeNodeData expected;
    expected.StrVienID = org.unit;
    expected.VideID = org.cehs;
    expected.VietaID = org.metinasana;
    expected.PersonalsID = kalns;
    expected.VPersonalsID = vp;
    EXPECT_EQ(*nodeData(node), expected);
    EXPECT_TRUE(isRiskNode(ItemLevel, *nodeData(workplace->child(workplace->childCount() - 2))));

    const QStringList nodesBefore = children(org.metinasana);
    edit({{s("Kalns Pēteris"), false}, {s("Bērziņa Anna"), false}});
    EXPECT_TRUE(scripted.shown().isEmpty());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersonals WHERE VietaID = ?"), {org.metinasana}), 1);
    QStringList expectedNodes = nodesBefore;
    expectedNodes.removeAll(s("Kalns Pēteris (darb.nr. - 7), Metinātājs (prof.kods - 7212)"));
    expectedNodes.removeAll(s("Bērziņa Anna"));
    EXPECT_EQ(children(org.metinasana), expectedNodes);
    EXPECT_EQ(expectedNodes.size(), nodesBefore.size() - 2);
}

// An employee with instructions here is removed only after a Yes; only this
// workplace's placement goes, with what was given through it.
TEST_P(PlacementsTest, UntickingAnEmployeeWithInstructionsAsksFirst)
{
    const QStringList before = rows();
    scripted.answer(false);
    edit({{s("Ozols Jānis"), false}});
    EXPECT_EQ(scripted.last().text,
              s("Darbinieks: Ozols Jānis\nTiks likvidētas izsniegtās instrukcijas: 2\n\nVai turpināt?"));
    EXPECT_EQ(scripted.last().kind, MessageKind::Question);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(children(org.metinasana).contains(s(ozolsText)));

    scripted.answer(true);
    edit({{s("Ozols Jānis"), false}});
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersonals WHERE PersonalsID = ?"), {ozols}), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersInstr WHERE VPersonalsID = ?"), {vpOzols}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersInstr WHERE VPersonalsID = ?"), {vpOzolsKrasosana}), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersInstrum WHERE VPersonalsID = ?"), {vpOzolsKrasosana}), 1);
    EXPECT_FALSE(children(org.metinasana).contains(s(ozolsText)));
    EXPECT_EQ(scripted.shown().size(), 2);
}

// Tools are named on their own line; the question stays Latvian in English.
TEST_P(PlacementsTest, QuestionNamesToolsInEitherLanguage)
{
    setInterfaceLanguage(1);
    select(workplaceNode(org.krasosana));
    scripted.answer(true);
    edit({{s("Ozols Jānis"), false}});
    EXPECT_EQ(scripted.last().text, s("Darbinieks: Ozols Jānis\nTiks likvidētas izsniegtās instrukcijas: 1\n"
                                      "Tiks likvidēti izsniegtie instrumenti: 1\n\nVai turpināt?"));
    EXPECT_EQ(scripted.last().title, s("Uzmanību!"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersInstrum"), {}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersInstr"), {}), 2);
    EXPECT_EQ(placementRemovalQuestion(s("X"), {0, 3}),
              s("Darbinieks: X\nTiks likvidēti izsniegtie instrumenti: 3\n\nVai turpināt?"));
}

// An employee placed twice at one workplace leaves no instruction or tool
// behind when removed from it.
TEST_P(PlacementsTest, RemovingADoublePlacementLeavesNoOrphans)
{
    const int second = add(s("VPersonals"), {{s("VietaID"), org.metinasana}, {s("PersonalsID"), ozols}});
    add(s("VPersInstrum"), {{s("VPersonalsID"), second}, {s("InstrumentsID"), 1}});
    EXPECT_EQ(workplacePlacements(db(), org.metinasana).value(ozols), second);
    const QList<int> removed = removePlacement(db(), org.metinasana, ozols);
    EXPECT_EQ(removed, (QList<int>{vpOzols, second}));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersInstr WHERE VPersonalsID NOT IN (SELECT VPersonalsID FROM VPersonals)"), {}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersInstrum WHERE VPersonalsID NOT IN (SELECT VPersonalsID FROM VPersonals)"), {}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VPersonals WHERE PersonalsID = ?"), {ozols}), 1);
}

// The picker starts on the given employee and returns the one chosen, or 0.
TEST_P(PlacementsTest, PickerReturnsTheChosenEmployee)
{
    for (const bool english : {false, true}) {
        setInterfaceLanguage(english ? 1 : 0);
        TfmVietaPers &picker = fmVietaPers(*window);
        EXPECT_EQ(&picker, &fmVietaPers(*window));
        scripted.onModal(s("fmVietaPers"), [&](QDialog *d) {
            auto *w = static_cast<TfmVietaPers *>(d);
            EXPECT_EQ(d->windowTitle(), english ? s("List of personnel") : s("Personāla saraksts"));
            QAbstractItemModel *m = w->gridPersonals->model();
            EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), english ? s("Avocation") : s("Amats"));
            EXPECT_EQ(DM->qPersonals->value(s("PersonalsID")).toInt(), kalns);
            const int row = DM->qPersonals->findRow(s("PersonalsID"), liepa);
            EXPECT_EQ(m->index(row, 0).data().toString(), s("Liepa Ilze"));
            w->gridPersonals->setCurrentIndex(m->index(row, 1));
            click(d, s("buOk"));
            return -1;
        });
        EXPECT_EQ(picker.choose(kalns), liepa);
        scripted.onModal(s("fmVietaPers"), [](QDialog *d) {
            click(d, s("buCancel"));
            return -1;
        });
        EXPECT_EQ(picker.choose(kalns), 0);
    }
}

RISKS_INSTANTIATE_ENGINE_TESTS(PlacementsTest);

} // namespace
} // namespace risks::test
