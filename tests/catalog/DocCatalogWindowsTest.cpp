#include "DocCatalogFixture.h"

#include "catalog/IALidzGrupaWindow.h"
#include "catalog/InstrukcijaWindow.h"
#include "catalog/KaitigumsWindow.h"
#include "data/Dati.h"
#include "reports/ReportPreview.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace risks::test {
namespace {

using Window = std::unique_ptr<TDocCatalogWindow>;

class DocCatalogWindowsTest : public DocCatalogTest
{
protected:
    Window open(const QString &name)
    {
        Window w;
        if (name == QLatin1String("fmKaitigums"))
            w = std::make_unique<TfmKaitigums>(*dm);
        else if (name == QLatin1String("fmInstrukcija"))
            w = std::make_unique<TfmInstrukcija>(*dm);
        else
            w = std::make_unique<TfmIALidzGrupa>(*dm);
        w->show();
        return w;
    }

    // Goes to the row with this key as the user would.
    static void go(TDocCatalogWindow &w, int key)
    {
        Dataset *d = w.dataset();
        const int row = d->findRow(d->fieldNames().first(), key);
        ASSERT_GE(row, 0);
        w.catalogGrid()->moveToRow(w.catalogGrid()->catalogModel()->gridRow(row));
    }

    int group(const char *code, const char *name, const QString &doc = {})
    {
        return add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s(code)}, {s("IALidzGrupa"), s(name)},
                                      {s("Doc"), doc.isEmpty() ? QVariant() : QVariant(doc)}});
    }
    int workplaceRisk()
    {
        return add(s("VRisks"), {{s("VietaID"), 1}, {s("RisksID"), 1}});
    }
    int links(int groupId)
    {
        return scalar(s("SELECT COUNT(*) FROM VRisksIALidzGrupa WHERE IALidzGrupaID = ?"), {groupId}).toInt();
    }
};

TEST_P(DocCatalogWindowsTest, HarmLinkedToRiskIsKeptAndOnceUnlinkedGoesWithItsFile)
{
    putInDoc(s("troksnis.doc"));
    const int k = add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("Troksnis")}, {s("Doc"), s("troksnis.doc")}});
    const int link = add(s("VRisksKaitigums"), {{s("VRisksID"), workplaceRisk()}, {s("KaitigumsID"), k}});
    Window w = open(s("fmKaitigums"));

    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.last().text, s("Kaitīgumu dzēst nevar, jo tas ir piesaistīts riskam!"));
    EXPECT_EQ(rows(s("Kaitigums")), 1);
    EXPECT_TRUE(inFolder(s("troksnis.doc")));

    db().remove(s("VRisksKaitigums"), link);
    user.clear();
    user.answer(true);
    trigger(w.get(), s("poDelete"));
    ASSERT_EQ(user.shown().size(), 1);
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(rows(s("Kaitigums")), 0);
    EXPECT_FALSE(inFolder(s("troksnis.doc")));
    EXPECT_EQ(w->dataset()->rowCount(), 0);
}

TEST_P(DocCatalogWindowsTest, InstructionGivenToWorkerIsKeptAndNoKeepsTheRow)
{
    const int i = add(s("Instrukcija"), {{s("InstrKods"), s("DDI-01")}, {s("Instrukcija"), s("Ugunsdrošība")}});
    const int given = add(s("VPersInstr"), {{s("VPersonalsID"), 1}, {s("InstrukcijaID"), i}});
    Window w = open(s("fmInstrukcija"));

    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.last().text, s("Instrukciju dzēst nevar, jo tā ir piesaistīta riskam!"));

    db().remove(s("VPersInstr"), given);
    user.answer(false).answer(true);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.last().text, s("Vai tiešām dzēst instrukciju no saraksta?"));
    EXPECT_EQ(rows(s("Instrukcija")), 1);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(rows(s("Instrukcija")), 0);
}

TEST_P(DocCatalogWindowsTest, EquipmentGroupWithItemsIsRefusedWithItsCount)
{
    const int g = group("A1", "Cimdi");
    add(s("IALidz"), {{s("IALidzGrupaID"), g}, {s("IALidz"), s("Ādas cimdi")}});
    add(s("IALidz"), {{s("IALidzGrupaID"), g}, {s("IALidz"), s("Gumijas cimdi")}});
    Window w = open(s("fmIALidzGrupa"));

    trigger(w.get(), s("tbDelete"));
    ASSERT_EQ(user.shown().size(), 1);
    EXPECT_EQ(user.last().text, s("IA līdzekļu grupu dzēst nevar, jo IA līdzekļu grupai ir piesaistīti IA līdzekļi!\n"
                                  "Piesaistīto IA līdzekļu skaits = 2."));
    EXPECT_EQ(rows(s("IALidzGrupa")), 1);

    setInterfaceLanguage(1);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.last().text, s("Group of protection device couldn't be deleted because it is connected to the "
                                  "protection devices!"));
}

TEST_P(DocCatalogWindowsTest, EquipmentGroupLinkedToThreeRisksAsksOnceAndLeavesEveryRisk)
{
    putInDoc(s("cimdi.doc"));
    const int g = group("A1", "Cimdi", s("cimdi.doc"));
    const int other = group("B2", "Ķiveres");
    for (int i = 0; i < 3; ++i)
        add(s("VRisksIALidzGrupa"), {{s("VRisksID"), workplaceRisk()}, {s("IALidzGrupaID"), g}});
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), workplaceRisk()}, {s("IALidzGrupaID"), other}});
    Window w = open(s("fmIALidzGrupa"));
    go(*w, g);

    const QString question = s("Aizsardzības līdzekļu grupu nevajadzētu dzēst, jo tā ir piesaistīta riskam!\n"
                               "Kopējais piesaistīto gadījumu skaits - 3.\n"
                               "Ja tiks dzēsta IA grupa, tad tā tiks dzēsta arī no visiem riskiem, kur tā ir "
                               "piesaistīta.\n\nVai turpināt?");
    user.answer(false);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.texts(), QStringList{question});
    EXPECT_EQ(links(g), 3);

    user.clear();
    user.answer(true);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.texts(), QStringList{question});
    EXPECT_EQ(links(g), 0);
    EXPECT_EQ(links(other), 1);
    EXPECT_EQ(rows(s("IALidzGrupa")), 1);
    EXPECT_FALSE(inFolder(s("cimdi.doc")));
}

TEST_P(DocCatalogWindowsTest, UnusedEquipmentGroupAsksThePlainQuestionOnce)
{
    group("A1", "Cimdi");
    Window w = open(s("fmIALidzGrupa"));
    setInterfaceLanguage(1); // the question is Latvian in both languages
    user.answer(true);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.texts(), QStringList{s("Aizsardzības līdzekļu grupu tiks dzēsta!\n\nVai turpināt?")});
    EXPECT_EQ(user.last().title, s("Uzmanību!"));
    EXPECT_EQ(rows(s("IALidzGrupa")), 0);
}

TEST_P(DocCatalogWindowsTest, CommandsFollowTheCurrentRow)
{
    using S = std::array<bool, 4>; // delete, open, attach, remove
    const S none{false, false, false, false};
    for (const char *name : {"fmKaitigums", "fmInstrukcija", "fmIALidzGrupa"}) {
        SCOPED_TRACE(name);
        Window w = open(s(name));
        EXPECT_EQ(states(*w), none) << "empty catalogue";

        // A row being typed into an empty catalogue, then into a full one.
        CatalogGrid *grid = w->catalogGrid();
        grid->appendRow();
        EXPECT_EQ(states(*w), none);
        grid->cancel();
        w->hide();
    }

    putInDoc(s("a.doc"));
    add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("Ar dokumentu")}, {s("Doc"), s("a.doc")}});
    add(s("Kaitigums"), {{s("Pielikums"), 2}, {s("Kaitigums"), s("Bez dokumenta")}});
    Window w = open(s("fmKaitigums"));
    EXPECT_EQ(states(*w), (S{true, true, false, true}));
    QTest::keyClick(w->catalogGrid(), Qt::Key_Down);
    EXPECT_EQ(states(*w), (S{true, false, true, false}));
    QTest::keyClick(w->catalogGrid(), Qt::Key_Insert);
    EXPECT_TRUE(w->dataset()->isInserting());
    EXPECT_EQ(states(*w), none);
    QTest::keyClick(w->catalogGrid(), Qt::Key_Up); // nothing typed: the new row goes
    EXPECT_EQ(w->dataset()->rowCount(), 2);
    EXPECT_EQ(states(*w), (S{true, true, false, true}));
}

TEST_P(DocCatalogWindowsTest, HintsAndCaptionsInBothLanguages)
{
    Window w = open(s("fmInstrukcija"));
    EXPECT_EQ(w->windowTitle(), s("Instrukciju saraksts"));
    EXPECT_EQ(w->tbRaditDoc->toolTip(), s("Piesaistīt saglabātu failu"));
    EXPECT_FALSE(w->tbAkfabets->isVisible());
    w->hide();
    setInterfaceLanguage(1);
    w->show();
    EXPECT_EQ(w->windowTitle(), s("List of instructions/certificates"));
    EXPECT_EQ(w->tbDelete->toolTip(), s("Delete instruction"));
    EXPECT_EQ(w->poDelete->text(), s("Delete instruction"));
    EXPECT_EQ(w->catalogGrid()->model()->headerData(2, Qt::Horizontal).toString(), s("Instruction/certificate"));

    Window g = open(s("fmIALidzGrupa"));
    EXPECT_EQ(g->poDelete->text(), s("Dzēst"));
    EXPECT_EQ(g->tbPrint->toolTip(), s("Print protection devices groups list"));
}

TEST_P(DocCatalogWindowsTest, ResortAndClosingWriteTheRowBeingTyped)
{
    add(s("Instrukcija"), {{s("InstrKods"), s("B")}, {s("Instrukcija"), s("Otrā")}});
    Window w = open(s("fmInstrukcija"));
    CatalogGrid *grid = w->catalogGrid();
    QAbstractItemModel *m = grid->model();

    // The context menu re-sorts although the window's button is hidden.
    grid->insertRow();
    m->setData(m->index(0, 1), s("A"));
    m->setData(m->index(0, 2), s("  Pirmā  "));
    trigger(w.get(), s("poAkfabets"));
    EXPECT_EQ(rows(s("Instrukcija")), 2);
    EXPECT_EQ(scalar(s("SELECT Instrukcija FROM Instrukcija WHERE InstrKods = 'A'")).toString(), s("Pirmā"));
    EXPECT_FALSE(w->dataset()->isInserting());

    m->setData(m->index(1, 2), s("Labota"));
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->dataset()->isOpen());
    EXPECT_EQ(scalar(s("SELECT Instrukcija FROM Instrukcija WHERE InstrKods = 'B'")).toString(), s("Labota"));
}

TEST_P(DocCatalogWindowsTest, ChangedAnnexMovesTheHarmToItsPlace)
{
    add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("Putekļi")}});
    add(s("Kaitigums"), {{s("Pielikums"), 2}, {s("Kaitigums"), s("Troksnis")}});
    add(s("Kaitigums"), {{s("Pielikums"), 3}, {s("Kaitigums"), s("Vibrācija")}});
    Window w = open(s("fmKaitigums"));
    CatalogGrid *grid = w->catalogGrid();

    grid->model()->setData(grid->model()->index(0, 1), s("5"));
    QTest::keyClick(grid, Qt::Key_Down); // leaving the row writes it
    EXPECT_EQ(grid->cellText(0, 1), s("Troksnis"));
    EXPECT_EQ(grid->cellText(2, 1), s("Putekļi"));
    // The grid lands on the row the user went to, wherever it now stands.
    EXPECT_EQ(w->dataset()->value(s("Kaitigums")).toString(), s("Troksnis"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_P(DocCatalogWindowsTest, TextLeftInAnOpenCellIsWrittenAndEscapeCloses)
{
    add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("A")}});
    Window w = open(s("fmKaitigums"));
    CatalogGrid *grid = w->catalogGrid();
    grid->setCurrentIndex(grid->model()->index(0, 2));
    grid->edit(grid->currentIndex());
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, s("Troksnis"));
    trigger(w.get(), s("tbAkfabets"));
    EXPECT_EQ(scalar(s("SELECT Kaitigums FROM Kaitigums")).toString(), s("Troksnis"));

    grid->model()->setData(grid->model()->index(0, 3), s("2"));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(scalar(s("SELECT ParbPeriods FROM Kaitigums")).toInt(), 2);
}

TEST_P(DocCatalogWindowsTest, PrintPreviewsTheListWithTheMainWindowsHeader)
{
    add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("Troksnis")}});
    add(s("Instrukcija"), {{s("InstrKods"), s("DDI-01")}, {s("Instrukcija"), s("Ugunsdrošība")}});
    group("A1", "Cimdi");
    struct Case
    {
        const char *window;
        const char *title;
        const char *row;
    };
    const Case cases[] = {{"fmKaitigums", "Kaitīgumu saraksts", "Troksnis"},
                          {"fmInstrukcija", "Instrukciju saraksts", "Ugunsdrošība"},
                          {"fmIALidzGrupa", "Individuālo aizsardzības līdzekļu grupas", "Cimdi"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        Window w = open(s(c.window));
        w->setPrintContextSource([] { return PrintContext{QStringLiteral("SIA Tests"), QDate(2024, 5, 6), false}; });
        QStringList texts;
        user.onModal(s("fmPreview"), [&texts](QDialog *preview) {
            texts = static_cast<TfmPreview *>(preview)->document().texts();
            return -1;
        });
        trigger(w.get(), s("tbPrint"));
        EXPECT_TRUE(texts.contains(s(c.title))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(s(c.row)));
        EXPECT_TRUE(texts.contains(s("SIA Tests")));
        EXPECT_TRUE(texts.contains(s("06.05.2024")));
    }
}

// Text in a number column or too long a text: the message names the field,
// the row stays as typed and the other rows are untouched.
struct BadInput
{
    const char *window;
    int column;
    QString value;
    const char *field;
};

TEST_P(DocCatalogWindowsTest, BadInputKeepsTheRowInEditing)
{
    const BadInput cases[] = {
        {"fmKaitigums", 1, s("trīs"), "Pielikums"},
        {"fmKaitigums", 3, s("1,5x"), "ParbPeriods"},
        {"fmKaitigums", 2, QString(251, QLatin1Char('k')), "Kaitigums"},
        {"fmInstrukcija", 1, s("DDI-0000001"), "InstrKods"},
        {"fmIALidzGrupa", 2, QString(151, QLatin1Char('g')), "IALidzGrupa"},
    };
    add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("A")}});
    add(s("Kaitigums"), {{s("Pielikums"), 2}, {s("Kaitigums"), s("B")}});
    add(s("Instrukcija"), {{s("InstrKods"), s("1")}, {s("Instrukcija"), s("A")}});
    add(s("Instrukcija"), {{s("InstrKods"), s("2")}, {s("Instrukcija"), s("B")}});
    group("1", "A");
    group("2", "B");
    for (const BadInput &c : cases) {
        SCOPED_TRACE(c.field);
        user.clear();
        Window w = open(s(c.window));
        CatalogGrid *grid = w->catalogGrid();
        QAbstractItemModel *m = grid->model();
        const QString before = grid->cellText(0, c.column - 1);

        m->setData(m->index(0, c.column), c.value);
        QTest::keyClick(grid, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(user.shown().size(), 1);
        EXPECT_EQ(user.last().kind, MessageKind::Warning);
        EXPECT_TRUE(user.last().text.contains(QLatin1String(c.field))) << user.last().text.toStdString();
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(grid->catalogModel()->pendingRow(), 0);
        EXPECT_EQ(grid->cellText(0, c.column - 1), c.value);
        EXPECT_EQ(grid->cellText(1, 1), s("B"));

        // Closing cannot lose it either: the window stays until it is mended.
        w->reject();
        EXPECT_TRUE(w->isVisible());
        m->setData(m->index(0, c.column), before);
        w->reject();
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(rows(s("Kaitigums")), 2);
}

// The windows' checks, deletions and document writes are DocCatalogData's and
// DocumentFiles', run on both engines by DocCatalogDataTest; the datasets by
// DataModuleTest, the printed lists by ListReportsTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(DocCatalogWindowsTest);

} // namespace
} // namespace risks::test
