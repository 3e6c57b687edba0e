/*
 * Drives the three document catalogue windows, TfmKaitigums, TfmInstrukcija and TfmIALidzGrupa, as
 * a user would. Rows are added straight to the database, a window is opened on them, commands are
 * triggered by action name, and the test checks the messages shown, the rows left and the files in
 * the document folder. ScriptedUser answers questions in the order the answers were queued and
 * records each message, so each test queues its answers before it triggers a command that asks.
 * The tests cover refused deletions of linked rows, commands that follow the current row, and rows
 * being typed that are written or kept on resort, close and bad input.
 */
#include "DocCatalogFixture.h"

#include "catalog/IALidzGrupaWindow.h"
#include "catalog/InstrukcijaWindow.h"
#include "catalog/KaitigumsWindow.h"
#include "data/Dati.h"
#include "print/ReportPreview.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

using Window = std::unique_ptr<TDocCatalogWindow>;

class DocCatalogWindowsTest : public DocCatalogTest
{
protected:
    // Any name other than the first two opens the equipment group window. The window is shown
    // before it is returned.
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
        // The key is looked up in the dataset's first field. The dataset row is then mapped to a
        // grid row before the grid moves, because the grid has its own row numbering.
        const int row = d->findRow(d->fieldNames().first(), key);
        ASSERT_GE(row, 0);
        w.catalogGrid()->moveToRow(w.catalogGrid()->catalogModel()->gridRow(row));
    }

    int group(const char *code, const char *name, const QString &doc = {})
    {
        // An empty doc stores NULL instead of an empty string, which matches a row that never had
        // a document.
        return add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, QString::fromUtf8(code)}, {u"IALidzGrupa"_s, QString::fromUtf8(name)},
                                      {u"Doc"_s, doc.isEmpty() ? QVariant() : QVariant(doc)}});
    }
    int workplaceRisk()
    {
        // Each call adds another VRisks row with VietaID and RisksID 1, so repeated calls give
        // distinct VRisksID values to link to.
        return add(u"VRisks"_s, {{u"VietaID"_s, 1}, {u"RisksID"_s, 1}});
    }
    int links(int groupId)
    {
        return scalar(u"SELECT COUNT(*) FROM VRisksIALidzGrupa WHERE IALidzGrupaID = ?"_s, {groupId}).toInt();
    }
};

TEST_P(DocCatalogWindowsTest, HarmLinkedToRiskIsKeptAndOnceUnlinkedGoesWithItsFile)
{
    putInDoc(u"troksnis.doc"_s);
    const int k = add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"Troksnis"_s}, {u"Doc"_s, u"troksnis.doc"_s}});
    const int link = add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, workplaceRisk()}, {u"KaitigumsID"_s, k}});
    Window w = open(u"fmKaitigums"_s);

    // The VRisksKaitigums link makes the delete refuse before any question is asked, so no answer
    // is queued, and the row and its file stay.
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(user.last().text, u"Kaitīgumu dzēst nevar, jo tas ir piesaistīts riskam!"_s);
    EXPECT_EQ(rows(u"Kaitigums"_s), 1);
    EXPECT_TRUE(inFolder(u"troksnis.doc"_s));

    // The link is removed in its own transaction while the window stays open. The next delete in
    // the same window then finds the harm unlinked.
    db().transact([&] { db().remove(u"VRisksKaitigums"_s, link); });
    user.clear();
    user.answer(true);
    trigger(w.get(), u"poDelete"_s);
    // With the link gone exactly one question is shown. The queued Yes then removes the table row,
    // its file and the dataset row.
    ASSERT_EQ(user.shown().size(), 1);
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(rows(u"Kaitigums"_s), 0);
    EXPECT_FALSE(inFolder(u"troksnis.doc"_s));
    EXPECT_EQ(w->dataset()->rowCount(), 0);
}

TEST_P(DocCatalogWindowsTest, InstructionGivenToWorkerIsKeptAndNoKeepsTheRow)
{
    const int i = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"DDI-01"_s}, {u"Instrukcija"_s, u"Ugunsdrošība"_s}});
    const int given = add(u"VPersInstr"_s, {{u"VPersonalsID"_s, 1}, {u"InstrukcijaID"_s, i}});
    Window w = open(u"fmInstrukcija"_s);

    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(user.last().text, u"Instrukciju dzēst nevar, jo tā ir piesaistīta riskam!"_s);

    db().transact([&] { db().remove(u"VPersInstr"_s, given); });
    // Answers are used in order. The first delete gets No and keeps the row, and the second delete
    // gets Yes.
    user.answer(false).answer(true);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(user.last().text, u"Vai tiešām dzēst instrukciju no saraksta?"_s);
    EXPECT_EQ(rows(u"Instrukcija"_s), 1);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(rows(u"Instrukcija"_s), 0);
}

TEST_P(DocCatalogWindowsTest, EquipmentGroupWithItemsIsRefusedWithItsCount)
{
    const int g = group("A1", "Cimdi");
    add(u"IALidz"_s, {{u"IALidzGrupaID"_s, g}, {u"IALidz"_s, u"Ādas cimdi"_s}});
    add(u"IALidz"_s, {{u"IALidzGrupaID"_s, g}, {u"IALidz"_s, u"Gumijas cimdi"_s}});
    Window w = open(u"fmIALidzGrupa"_s);

    trigger(w.get(), u"tbDelete"_s);
    ASSERT_EQ(user.shown().size(), 1);
    // The refusal ends with the number of IALidz rows in the group, here 2.
    EXPECT_EQ(user.last().text, u"IA līdzekļu grupu dzēst nevar, jo IA līdzekļu grupai ir piesaistīti IA līdzekļi!\n"
                                  "Piesaistīto IA līdzekļu skaits = 2."_s);
    EXPECT_EQ(rows(u"IALidzGrupa"_s), 1);

    // Language 1 gives the English refusal, which has no count.
    setInterfaceLanguage(1);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(user.last().text, u"Group of protection device couldn't be deleted because it is connected to the "
                                  "protection devices!"_s);
}

TEST_P(DocCatalogWindowsTest, EquipmentGroupLinkedToThreeRisksAsksOnceAndLeavesEveryRisk)
{
    putInDoc(u"cimdi.doc"_s);
    const int g = group("A1", "Cimdi", u"cimdi.doc"_s);
    const int other = group("B2", "Ķiveres");
    for (int i = 0; i < 3; ++i)
        add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, workplaceRisk()}, {u"IALidzGrupaID"_s, g}});
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, workplaceRisk()}, {u"IALidzGrupaID"_s, other}});
    Window w = open(u"fmIALidzGrupa"_s);
    // go makes g current explicitly instead of relying on the row the window opens on.
    go(*w, g);

    const QString question = u"Aizsardzības līdzekļu grupu nevajadzētu dzēst, jo tā ir piesaistīta riskam!\n"
                               "Kopējais piesaistīto gadījumu skaits - 3.\n"
                               "Ja tiks dzēsta IA grupa, tad tā tiks dzēsta arī no visiem riskiem, kur tā ir "
                               "piesaistīta.\n\nVai turpināt?"_s;
    user.answer(false);
    trigger(w.get(), u"tbDelete"_s);
    // The question counts only g's three links and leaves out the link to other. No leaves all of
    // them in place.
    EXPECT_EQ(user.texts(), QStringList{question});
    EXPECT_EQ(links(g), 3);

    user.clear();
    user.answer(true);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(user.texts(), QStringList{question});
    // Yes removes the group together with its three links and its file. The other group and its
    // single link remain.
    EXPECT_EQ(links(g), 0);
    EXPECT_EQ(links(other), 1);
    EXPECT_EQ(rows(u"IALidzGrupa"_s), 1);
    EXPECT_FALSE(inFolder(u"cimdi.doc"_s));
}

TEST_P(DocCatalogWindowsTest, UnusedEquipmentGroupAsksThePlainQuestionOnce)
{
    group("A1", "Cimdi");
    Window w = open(u"fmIALidzGrupa"_s);
    setInterfaceLanguage(1); // the question is Latvian in both languages
    user.answer(true);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(user.texts(), QStringList{u"Aizsardzības līdzekļu grupu tiks dzēsta!\n\nVai turpināt?"_s});
    EXPECT_EQ(user.last().title, u"Uzmanību!"_s);
    EXPECT_EQ(rows(u"IALidzGrupa"_s), 0);
}

TEST_P(DocCatalogWindowsTest, CommandsFollowTheCurrentRow)
{
    using S = std::array<bool, 4>; // delete, open, attach, remove
    // Every command is off on an empty catalogue and while a new row is being appended. cancel
    // drops the appended row before the next window opens.
    const S none{false, false, false, false};
    for (const char *name : {"fmKaitigums", "fmInstrukcija", "fmIALidzGrupa"}) {
        SCOPED_TRACE(name);
        Window w = open(QString::fromUtf8(name));
        EXPECT_EQ(states(*w), none) << "empty catalogue";

        // A row being typed into an empty catalogue, then into a full one.
        CatalogGrid *grid = w->catalogGrid();
        grid->appendRow();
        EXPECT_EQ(states(*w), none);
        grid->cancel();
        w->hide();
    }

    putInDoc(u"a.doc"_s);
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"Ar dokumentu"_s}, {u"Doc"_s, u"a.doc"_s}});
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 2}, {u"Kaitigums"_s, u"Bez dokumenta"_s}});
    Window w = open(u"fmKaitigums"_s);
    // The first row has a document, so delete, open and remove are on and attach is off. Moving
    // down to the row without one turns attach on and turns open and remove off.
    EXPECT_EQ(states(*w), (S{true, true, false, true}));
    QTest::keyClick(w->catalogGrid(), Qt::Key_Down);
    EXPECT_EQ(states(*w), (S{true, false, true, false}));
    // Insert starts a new row, and while it is pending every command is off.
    QTest::keyClick(w->catalogGrid(), Qt::Key_Insert);
    EXPECT_TRUE(w->dataset()->isInserting());
    EXPECT_EQ(states(*w), none);
    QTest::keyClick(w->catalogGrid(), Qt::Key_Up); // nothing typed: the new row goes
    // A row count of 2 shows that the untouched inserted row was discarded and not written.
    EXPECT_EQ(w->dataset()->rowCount(), 2);
    EXPECT_EQ(states(*w), (S{true, true, false, true}));
}

TEST_P(DocCatalogWindowsTest, HintsAndCaptionsInBothLanguages)
{
    Window w = open(u"fmInstrukcija"_s);
    EXPECT_EQ(w->windowTitle(), u"Instrukciju saraksts"_s);
    EXPECT_EQ(w->tbRaditDoc->toolTip(), u"Piesaistīt saglabātu failu"_s);
    // tbAkfabets is hidden in this window, yet its context menu twin still works, as the resort
    // test shows.
    EXPECT_FALSE(w->tbAkfabets->isVisible());
    w->hide();
    // The window is hidden and shown again around the language switch, and the English captions
    // are expected once it is shown.
    setInterfaceLanguage(1);
    w->show();
    EXPECT_EQ(w->windowTitle(), u"List of instructions/certificates"_s);
    EXPECT_EQ(w->tbDelete->toolTip(), u"Delete instruction"_s);
    EXPECT_EQ(w->poDelete->text(), u"Delete instruction"_s);
    EXPECT_EQ(w->catalogGrid()->model()->headerData(2, Qt::Horizontal).toString(), u"Instruction/certificate"_s);

    // After the switch, the group window's context delete text stays Latvian while its print
    // tooltip is English.
    Window g = open(u"fmIALidzGrupa"_s);
    EXPECT_EQ(g->poDelete->text(), u"Dzēst"_s);
    EXPECT_EQ(g->tbPrint->toolTip(), u"Print protection devices groups list"_s);
}

TEST_P(DocCatalogWindowsTest, ResortAndClosingWriteTheRowBeingTyped)
{
    add(u"Instrukcija"_s, {{u"InstrKods"_s, u"B"_s}, {u"Instrukcija"_s, u"Otrā"_s}});
    Window w = open(u"fmInstrukcija"_s);
    CatalogGrid *grid = w->catalogGrid();
    QAbstractItemModel *m = grid->model();

    // The context menu re-sorts although the window's button is hidden.
    grid->insertRow();
    // Model columns 1 and 2 of the new row take the code and the name. The spaces around the name
    // are expected to be trimmed when the row is written.
    m->setData(m->index(0, 1), u"A"_s);
    m->setData(m->index(0, 2), u"  Pirmā  "_s);
    // Re-sorting writes the pending row first, so the table gains it and the dataset leaves insert
    // mode.
    trigger(w.get(), u"poAkfabets"_s);
    EXPECT_EQ(rows(u"Instrukcija"_s), 2);
    EXPECT_EQ(scalar(u"SELECT Instrukcija FROM Instrukcija WHERE InstrKods = 'A'"_s).toString(), u"Pirmā"_s);
    EXPECT_FALSE(w->dataset()->isInserting());

    // After the sort, A is row 0, so row 1 is the existing B row. reject writes this edit, hides
    // the window and closes the dataset.
    m->setData(m->index(1, 2), u"Labota"_s);
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->dataset()->isOpen());
    EXPECT_EQ(scalar(u"SELECT Instrukcija FROM Instrukcija WHERE InstrKods = 'B'"_s).toString(), u"Labota"_s);
}

TEST_P(DocCatalogWindowsTest, ChangedAnnexMovesTheHarmToItsPlace)
{
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"Putekļi"_s}});
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 2}, {u"Kaitigums"_s, u"Troksnis"_s}});
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 3}, {u"Kaitigums"_s, u"Vibrācija"_s}});
    Window w = open(u"fmKaitigums"_s);
    CatalogGrid *grid = w->catalogGrid();

    // Setting the first harm's annex from 1 to 5 moves it behind annexes 2 and 3 once the row is
    // written. Troksnis then becomes row 0 and Putekļi row 2.
    grid->model()->setData(grid->model()->index(0, 1), u"5"_s);
    QTest::keyClick(grid, Qt::Key_Down); // leaving the row writes it
    EXPECT_EQ(grid->cellText(0, 1), u"Troksnis"_s);
    EXPECT_EQ(grid->cellText(2, 1), u"Putekļi"_s);
    // The grid lands on the row the user went to, wherever it now stands.
    EXPECT_EQ(w->dataset()->value(u"Kaitigums"_s).toString(), u"Troksnis"_s);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_P(DocCatalogWindowsTest, TextLeftInAnOpenCellIsWrittenAndEscapeCloses)
{
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"A"_s}});
    Window w = open(u"fmKaitigums"_s);
    CatalogGrid *grid = w->catalogGrid();
    grid->setCurrentIndex(grid->model()->index(0, 2));
    // The text is typed into a live cell editor instead of being set on the model. The resort
    // therefore has to commit the open editor before it writes the row.
    grid->edit(grid->currentIndex());
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, u"Troksnis"_s);
    trigger(w.get(), u"tbAkfabets"_s);
    EXPECT_EQ(scalar(u"SELECT Kaitigums FROM Kaitigums"_s).toString(), u"Troksnis"_s);

    // Escape closes the window, and the ParbPeriods edit of 2 left on the row is still written.
    grid->model()->setData(grid->model()->index(0, 3), u"2"_s);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(scalar(u"SELECT ParbPeriods FROM Kaitigums"_s).toInt(), 2);
}

TEST_P(DocCatalogWindowsTest, PrintPreviewsTheListWithTheMainWindowsHeader)
{
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"Troksnis"_s}});
    add(u"Instrukcija"_s, {{u"InstrKods"_s, u"DDI-01"_s}, {u"Instrukcija"_s, u"Ugunsdrošība"_s}});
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
        Window w = open(QString::fromUtf8(c.window));
        // A fixed print context gives the name and date that the printed header must show. The
        // date is expected as 06.05.2024.
        w->setPrintContextSource([] { return PrintContext{QStringLiteral("SIA Tests"), QDate(2024, 5, 6), false}; });
        QStringList texts;
        // The modal preview is intercepted. Its document texts are captured, and the handler
        // returns -1 instead of leaving the dialog open.
        user.onModal(u"fmPreview"_s, [&texts](QDialog *preview) {
            texts = static_cast<TfmPreview *>(preview)->document().texts();
            return -1;
        });
        trigger(w.get(), u"tbPrint"_s);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.row)));
        EXPECT_TRUE(texts.contains(u"SIA Tests"_s));
        EXPECT_TRUE(texts.contains(u"06.05.2024"_s));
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
        {"fmKaitigums", 1, u"trīs"_s, "Pielikums"},
        {"fmKaitigums", 3, u"1,5x"_s, "ParbPeriods"},
        {"fmKaitigums", 2, QString(251, QLatin1Char('k')), "Kaitigums"},
        {"fmInstrukcija", 1, u"DDI-0000001"_s, "InstrKods"},
        {"fmIALidzGrupa", 2, QString(151, QLatin1Char('g')), "IALidzGrupa"},
    };
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"A"_s}});
    add(u"Kaitigums"_s, {{u"Pielikums"_s, 2}, {u"Kaitigums"_s, u"B"_s}});
    add(u"Instrukcija"_s, {{u"InstrKods"_s, u"1"_s}, {u"Instrukcija"_s, u"A"_s}});
    add(u"Instrukcija"_s, {{u"InstrKods"_s, u"2"_s}, {u"Instrukcija"_s, u"B"_s}});
    group("1", "A");
    group("2", "B");
    for (const BadInput &c : cases) {
        SCOPED_TRACE(c.field);
        user.clear();
        Window w = open(QString::fromUtf8(c.window));
        CatalogGrid *grid = w->catalogGrid();
        QAbstractItemModel *m = grid->model();
        // cellText is read at column - 1, so the grid's text columns are offset by one from the
        // model columns that setData uses.
        const QString before = grid->cellText(0, c.column - 1);

        m->setData(m->index(0, c.column), c.value);
        // Moving down tries to write row 0. The bad value makes it warn exactly once, stay on row
        // 0 and keep the row pending with the typed text.
        QTest::keyClick(grid, Qt::Key_Down);
        // Pending events are processed so that any message raised after the key event is recorded
        // before the count is checked.
        QApplication::processEvents();
        ASSERT_EQ(user.shown().size(), 1);
        EXPECT_EQ(user.last().kind, MessageKind::Warning);
        EXPECT_TRUE(user.last().text.contains(QLatin1String(c.field))) << user.last().text.toStdString();
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(grid->catalogModel()->pendingRow(), 0);
        EXPECT_EQ(grid->cellText(0, c.column - 1), c.value);
        EXPECT_EQ(grid->cellText(1, 1), u"B"_s);

        // Closing cannot lose it either: the window stays until it is mended.
        w->reject();
        EXPECT_TRUE(w->isVisible());
        // Putting back the value from before lets the second reject write the row and close the
        // window.
        m->setData(m->index(0, c.column), before);
        w->reject();
        EXPECT_FALSE(w->isVisible());
    }
    // Both harms are still there, so no bad value ever replaced a row in the table.
    EXPECT_EQ(rows(u"Kaitigums"_s), 2);
}

// The windows' checks, deletions and document writes are DocCatalogData's and
// DocumentFiles', run on both engines by DocCatalogDataTest; the datasets by
// DataModuleTest, the printed lists by ListReportsTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(DocCatalogWindowsTest);

} // namespace
} // namespace risks::test
