// The tool-group and tool windows, driven as the user would.

#include "DocCatalogFixture.h"

#include "app/Main.h"
#include "catalog/InstrumGrupaWindow.h"
#include "catalog/InstrumentsWindow.h"
#include "catalog/ToolCatalogCommands.h"
#include "data/Dati.h"
#include "print/ReportPreview.h"

#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Opens the two tool catalogue windows directly on dm. Its helpers add rows, move the grid to a
// row by its key and work the group drop-down as a user would.
class ToolCatalogsTest : public DocCatalogTest
{
protected:
    // The window is shown with no owner; the caller's unique_ptr destroys it when the test ends.
    template<typename Window>
    std::unique_ptr<Window> open()
    {
        auto w = std::make_unique<Window>(*dm);
        w->show();
        return w;
    }

    int group(const char *name) { return add(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, QString::fromUtf8(name)}}); }
    int tool(int groupId, const char *name)
    {
        return add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, groupId}, {u"Instruments"_s, QString::fromUtf8(name)}});
    }

    // Goes to the row with this key as the user would.
    static void go(TToolCatalogWindow &w, int key)
    {
        // Finds the dataset row whose first field equals the key, then maps it to a grid row,
        // because the grid's order and the dataset's need not match.
        Dataset *d = w.dataset();
        const int row = d->findRow(d->fieldNames().first(), key);
        // A failed ASSERT here returns only from go.
        ASSERT_GE(row, 0);
        w.catalogGrid()->moveToRow(w.catalogGrid()->catalogModel()->gridRow(row));
    }

    // What the grid shows in a cell, through the column's own delegate.
    static QString shownText(CatalogGrid *grid, int row, int column)
    {
        // Goes through the column's delegate, so the text is the one the grid displays even where
        // the model's data is not the shown name. A cell without a QStyledItemDelegate gives an
        // empty string.
        const QModelIndex index = grid->model()->index(row, column);
        auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(index));
        return delegate ? delegate->displayText(index.data(), QLocale()) : QString();
    }

    // Picks a group in the drop-down of the row's group cell.
    static void chooseGroup(CatalogGrid *grid, int row, const QString &name)
    {
        // Opens the editor on the row's first column and expects the group combo there. Qt emits
        // activated only for a user's choice, not for setCurrentIndex, so the signal is sent by
        // hand.
        grid->setCurrentIndex(grid->model()->index(row, 0));
        grid->edit(grid->currentIndex());
        auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(grid->currentIndex()));
        ASSERT_TRUE(combo);
        ASSERT_EQ(combo->objectName(), QStringLiteral("cbInstrumentsGrupa"));
        const int item = combo->findText(name);
        ASSERT_GE(item, 0) << name.toStdString();
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }

    QString toolGroup(int toolId)
    {
        // Reads the saved row through a join, so it shows only what is in the database, not a grid
        // edit that has not been written yet.
        return scalar(u"SELECT InstrumentsGrupa.InstrumentsGrupa FROM Instruments INNER JOIN InstrumentsGrupa "
                        "ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
                        "WHERE InstrumentsID = ?"_s,
                      {toolId})
            .toString();
    }
};

TEST_P(ToolCatalogsTest, GroupWithAToolIsKeptAndOneWithoutGoesAfterYes)
{
    const int used = group("Elektriskie");
    const int empty = group("Rokas");
    tool(used, "Urbis");
    auto w = open<TfmInstrumGrupa>();
    // With rows present, tbDelete is enabled.
    EXPECT_TRUE(w->tbDelete->isEnabled());

    go(*w, used);
    trigger(w.get(), u"tbDelete"_s);
    ASSERT_EQ(user.shown().size(), 1);
    // A group that still has a tool is refused with an error, and no question is asked.
    EXPECT_EQ(user.last().text, u"Instrumentu grupu dzēst nevar, jo tā ir piesaistīta instrumentiem!"_s);
    setInterfaceLanguage(1);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(user.last().text, u"Instrument group couldn't be deleted, it is connected to the instrument!"_s);
    // Both tries left both groups in place.
    EXPECT_EQ(rows(u"InstrumentsGrupa"_s), 2);

    setInterfaceLanguage(0);
    go(*w, empty);
    user.clear();
    // Two answers are queued: No for the first delete and Yes for the second.
    user.answer(false).answer(true);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(user.last().text, u"Vai tiešām dzēst instrumentu grupu no saraksta?"_s);
    EXPECT_EQ(rows(u"InstrumentsGrupa"_s), 2);
    trigger(w.get(), u"tbDelete"_s);
    // Two questions and no error for the group without tools.
    EXPECT_EQ(user.shown().size(), 2);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM InstrumentsGrupa WHERE InstrumentsGrupaID = ?"_s, {empty}).toInt(), 0);
    EXPECT_EQ(w->dataset()->rowCount(), 1);
    // Urbis, the only tool, still belongs to Elektriskie.
    EXPECT_EQ(toolGroup(1), u"Elektriskie"_s);
}

TEST_P(ToolCatalogsTest, PendingGroupNameIsWrittenBeforeDeleteResortAndClose)
{
    group("Rokas");
    auto w = open<TfmInstrumGrupa>();
    CatalogGrid *grid = w->catalogGrid();
    QAbstractItemModel *m = grid->model();

    // Re-sort writes a new row, trimmed, and puts it in its place.
    grid->insertRow();
    EXPECT_FALSE(w->tbDelete->isEnabled()) << "a row being typed cannot be deleted";
    m->setData(m->index(0, 0), u"  Zāģi  "_s);
    // Re-sorting writes the row being typed, trimmed. "Zāģi" then sorts after "Rokas", at row 1.
    trigger(w.get(), u"tbAkfabets"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM InstrumentsGrupa WHERE InstrumentsGrupa = ?"_s, {u"Zāģi"_s}).toInt(), 1);
    EXPECT_EQ(grid->cellText(1, 0), u"Zāģi"_s);
    EXPECT_TRUE(w->tbDelete->isEnabled());

    // Delete writes the edit first; No then keeps the written row.
    m->setData(m->index(0, 0), u"Elektriskie"_s);
    user.answer(false);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM InstrumentsGrupa WHERE InstrumentsGrupa = ?"_s, {u"Elektriskie"_s}).toInt(), 1);

    // Ctrl+Delete does nothing; Escape closes, writing the edit.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // Still two groups after Ctrl+Delete.
    EXPECT_EQ(rows(u"InstrumentsGrupa"_s), 2);
    m->setData(m->index(0, 0), u"Pneimatiskie"_s);
    // Escape hides the window and closes its dataset, and the edit is written first.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->dataset()->isOpen());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM InstrumentsGrupa WHERE InstrumentsGrupa = ?"_s, {u"Pneimatiskie"_s}).toInt(), 1);
}

TEST_P(ToolCatalogsTest, ChangingAToolsGroupMovesItToItsPlaceWhenSaved)
{
    const int hand = group("Rokas");
    const int power = group("Elektriskie");
    const int saw = tool(hand, "Zagis");
    tool(power, "Kalts");
    tool(power, "Urbis");
    auto w = open<TfmInstruments>();
    CatalogGrid *grid = w->catalogGrid();
    // The group cell is read through its delegate; the tool name is plain cell text.
    ASSERT_EQ(shownText(grid, 0, 0), u"Rokas"_s);
    ASSERT_EQ(grid->cellText(0, 1), u"Zagis"_s);

    chooseGroup(grid, 0, u"Elektriskie"_s);
    EXPECT_EQ(shownText(grid, 0, 0), u"Elektriskie"_s) << "the choice shows before it is saved";
    EXPECT_EQ(toolGroup(saw), u"Rokas"_s);
    // Moving down leaves the row, which saves it; before that the database still had Rokas (830).
    QTest::keyClick(grid, Qt::Key_Down); // leaving the row saves it
    EXPECT_EQ(toolGroup(saw), u"Elektriskie"_s);
    // Once saved, Zagis moves to its sorted place among the Elektriskie tools, and Kalts is at the
    // top.
    EXPECT_EQ(grid->cellText(0, 1), u"Kalts"_s);
    EXPECT_EQ(grid->cellText(2, 1), u"Zagis"_s);
    EXPECT_EQ(shownText(grid, 2, 0), u"Elektriskie"_s);
    // The dataset's current row is now the Kalts row.
    EXPECT_EQ(w->dataset()->value(u"Instruments"_s).toString(), u"Kalts"_s);

    // A group chosen and re-sorted at once is written too.
    chooseGroup(grid, 1, u"Rokas"_s);
    trigger(w.get(), u"tbAkfabets"_s);
    EXPECT_EQ(grid->cellText(0, 1), u"Urbis"_s);
    EXPECT_EQ(shownText(grid, 0, 0), u"Rokas"_s);
}

TEST_P(ToolCatalogsTest, ToolsWindowDeleteNeverRemovesATool)
{
    const int g = group("Rokas");
    tool(g, "Zagis");
    // Kalts is linked to a person row and Zagis is not. The delete answers both the same way.
    add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, 1}, {u"InstrumentsID"_s, tool(g, "Kalts")}});
    auto w = open<TfmInstruments>();
    CatalogGrid *grid = w->catalogGrid();
    EXPECT_TRUE(w->tbDelete->isEnabled());
    for (int language : {0, 1}) {
        setInterfaceLanguage(language);
        for (int row : {0, 1}) {
            grid->moveToRow(row);
            user.clear();
            trigger(w.get(), u"tbDelete"_s);
            ASSERT_EQ(user.shown().size(), 1);
            // The same Latvian text in both languages and for both tools, and no question is
            // asked.
            EXPECT_EQ(user.last().text, u"Pagaidām dzēst nevar. Nav izveidots"_s);
        }
    }
    // Ctrl+Delete removes nothing either.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(u"Instruments"_s), 2);
    EXPECT_EQ(rows(u"VPersInstrum"_s), 1);
    EXPECT_EQ(w->dataset()->rowCount(), 2);
}

TEST_P(ToolCatalogsTest, EnglishCaptionsColumnsAndHints)
{
    struct Case
    {
        // Each case owns its window, so both stay alive until the end of the test.
        std::unique_ptr<TToolCatalogWindow> window;
        const char *caption;
        QStringList columns;
        const char *deleteHint;
        const char *printHint;
    };
    // The language is set before the windows are opened and shown.
    setInterfaceLanguage(1);
    Case cases[] = {
        {open<TfmInstrumGrupa>(), "List of Instrument groups", {u"Instrument group"_s}, "Delete instrument group",
         "Print instrument groups list"},
        {open<TfmInstruments>(), "List of instruments", {u"Instrument group"_s, u"Instrument"_s}, "Delete instrument",
         "Print instruments list"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        TToolCatalogWindow &w = *c.window;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        QStringList columns;
        for (int i = 0; i < w.catalogGrid()->model()->columnCount(); ++i)
            columns << w.catalogGrid()->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(w.tbAkfabets->toolTip(), u"Refresh alphabetic order"_s);
        EXPECT_EQ(w.tbDelete->toolTip(), QString::fromUtf8(c.deleteHint));
        EXPECT_EQ(w.tbPrint->toolTip(), QString::fromUtf8(c.printHint));
        // Nothing has been added in this test, so there are no rows and delete is disabled.
        EXPECT_FALSE(w.tbDelete->isEnabled()) << "empty catalogue";
    }

    // Back in Latvian at the next showing.
    setInterfaceLanguage(0);
    TToolCatalogWindow &tools = *cases[1].window;
    // Hiding and showing again applies the current language, now Latvian.
    tools.hide();
    tools.show();
    EXPECT_EQ(tools.windowTitle(), u"Instrumentu saraksts"_s);
    EXPECT_EQ(tools.catalogGrid()->model()->headerData(0, Qt::Horizontal).toString(), u"Instrumentu grupa"_s);
    EXPECT_EQ(tools.tbAkfabets->toolTip(), u"Kārtot alfabēta secībā"_s);
}

TEST_P(ToolCatalogsTest, PrintPreviewsBothListsWithTheMainWindowsHeader)
{
    tool(group("Rokas"), "Zagis");
    struct Case
    {
        std::unique_ptr<TToolCatalogWindow> window;
        const char *title;
        const char *row;
    };
    Case cases[] = {{open<TfmInstrumGrupa>(), "Instrumentu grupu saraksts", "Rokas"},
                    {open<TfmInstruments>(), "Darba instrumentu saraksts", "Zagis"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The print header comes from this source. The date prints as day.month.year, so 6 May
        // 2024 appears as 06.05.2024.
        c.window->setPrintContextSource(
            [] { return PrintContext{QStringLiteral("SIA Tests"), QDate(2024, 5, 6), false}; });
        QStringList texts;
        // texts is captured by reference and filled during the trigger at 930 in the same
        // iteration.
        user.onModal(u"fmPreview"_s, [&texts](QDialog *preview) {
            texts = static_cast<TfmPreview *>(preview)->document().texts();
            return -1;
        });
        trigger(c.window.get(), u"tbPrint"_s);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.row)));
        EXPECT_TRUE(texts.contains(u"SIA Tests"_s));
        EXPECT_TRUE(texts.contains(u"06.05.2024"_s));
    }
}

TEST_P(ToolCatalogsTest, MenuCommandsShowTheWindowsAndANewGroupIsOfferedForTools)
{
    auto main = std::make_unique<TfmMain>(false);
    // The structure check is replaced by one that always passes.
    main->structureCheck = [](const QString &) { return true; };
    main->firstStartGuide = {}; // the organisation window of a first start is tested on its own
    main->FormShow();

    user.onModal(u"fmInstrumGrupa"_s, [](QDialog *dialog) {
        auto *w = static_cast<TfmInstrumGrupa *>(dialog);
        // The window works on the data module's shared group dataset rather than a copy of its
        // own.
        EXPECT_EQ(w->qInstrumentsGrupa, DM->qInstrumentsGrupa);
        // The row typed here is kept even though the dialog is rejected: the next handler finds
        // Rokas in the drop-down.
        w->gridInstrGrupa->appendRow();
        w->gridInstrGrupa->model()->setData(w->gridInstrGrupa->model()->index(0, 0), QStringLiteral("Rokas"));
        dialog->reject();
        return -1;
    });
    trigger(main.get(), u"miInstrGrupa"_s);

    QString offered;
    user.onModal(u"fmInstruments"_s, [&offered](QDialog *dialog) {
        auto *w = static_cast<TfmInstruments *>(dialog);
        CatalogGrid *grid = w->gridInstruments;
        grid->appendRow();
        chooseGroup(grid, 0, QStringLiteral("Rokas"));
        grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("Zagis"));
        dialog->reject();
        // Read after reject: the tools dataset is closed by then, so offered stays empty.
        offered = w->qInstruments->isOpen() ? QStringLiteral("open") : QString();
        return -1;
    });
    trigger(main.get(), u"miInstruments"_s);
    EXPECT_EQ(user.modalsRun(), (QStringList{u"fmInstrumGrupa"_s, u"fmInstruments"_s}));
    EXPECT_TRUE(offered.isEmpty()) << "closing closes the query";
    // The one tool saved has group Rokas.
    EXPECT_EQ(toolGroup(scalar(u"SELECT InstrumentsID FROM Instruments"_s).toInt()), u"Rokas"_s);

    // The same windows come back.
    user.onModal(u"fmInstruments"_s, [](QDialog *dialog) {
        // The window reopened from the menu starts on the first row.
        EXPECT_EQ(static_cast<TfmInstruments *>(dialog)->qInstruments->currentRow(), 0);
        return -1;
    });
    trigger(main.get(), u"miInstruments"_s);
    // Each menu command reuses one window: a single TfmInstruments child, and fmInstrumGrupa
    // returns the group window the main window holds.
    EXPECT_EQ(main->findChildren<TfmInstruments *>().size(), 1);
    EXPECT_EQ(&fmInstrumGrupa(*main), main->findChild<TfmInstrumGrupa *>());
}

RISKS_INSTANTIATE_ENGINE_TESTS(ToolCatalogsTest);

} // namespace
} // namespace risks::test
