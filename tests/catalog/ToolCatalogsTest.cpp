// The tool-group and tool windows, driven as the user would.

#include "DocCatalogFixture.h"

#include "app/Main.h"
#include "catalog/InstrumGrupaWindow.h"
#include "catalog/InstrumentsWindow.h"
#include "catalog/ToolCatalogCommands.h"
#include "data/Dati.h"
#include "reports/ReportPreview.h"

#include <QComboBox>
#include <QTest>

namespace risks::test {
namespace {

class ToolCatalogsTest : public DocCatalogTest
{
protected:
    template<typename Window>
    std::unique_ptr<Window> open()
    {
        auto w = std::make_unique<Window>(*dm);
        w->show();
        return w;
    }

    int group(const char *name) { return add(s("InstrumentsGrupa"), {{s("InstrumentsGrupa"), s(name)}}); }
    int tool(int groupId, const char *name)
    {
        return add(s("Instruments"), {{s("InstrumentsGrupaID"), groupId}, {s("Instruments"), s(name)}});
    }

    // Goes to the row with this key as the user would.
    static void go(TToolCatalogWindow &w, int key)
    {
        Dataset *d = w.dataset();
        const int row = d->findRow(d->fieldNames().first(), key);
        ASSERT_GE(row, 0);
        w.catalogGrid()->moveToRow(w.catalogGrid()->catalogModel()->gridRow(row));
    }

    // What the grid shows in a cell, through the column's own delegate.
    static QString shownText(CatalogGrid *grid, int row, int column)
    {
        const QModelIndex index = grid->model()->index(row, column);
        auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(index));
        return delegate ? delegate->displayText(index.data(), QLocale()) : QString();
    }

    // Picks a group in the drop-down of the row's group cell.
    static void chooseGroup(CatalogGrid *grid, int row, const QString &name)
    {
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
        return scalar(s("SELECT InstrumentsGrupa.InstrumentsGrupa FROM Instruments INNER JOIN InstrumentsGrupa "
                        "ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
                        "WHERE InstrumentsID = ?"),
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
    EXPECT_TRUE(w->tbDelete->isEnabled());

    go(*w, used);
    trigger(w.get(), s("tbDelete"));
    ASSERT_EQ(user.shown().size(), 1);
    EXPECT_EQ(user.last().text, s("Instrumentu grupu dzēst nevar, jo tā ir piesaistīta instrumentiem!"));
    setInterfaceLanguage(1);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.last().text, s("Instrument group couldn't be deleted, it is connected to the instrument!"));
    EXPECT_EQ(rows(s("InstrumentsGrupa")), 2);

    setInterfaceLanguage(0);
    go(*w, empty);
    user.clear();
    user.answer(false).answer(true);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(user.last().text, s("Vai tiešām dzēst instrumentu grupu no saraksta?"));
    EXPECT_EQ(rows(s("InstrumentsGrupa")), 2);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(user.shown().size(), 2);
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM InstrumentsGrupa WHERE InstrumentsGrupaID = ?"), {empty}).toInt(), 0);
    EXPECT_EQ(w->dataset()->rowCount(), 1);
    EXPECT_EQ(toolGroup(1), s("Elektriskie"));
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
    m->setData(m->index(0, 0), s("  Zāģi  "));
    trigger(w.get(), s("tbAkfabets"));
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM InstrumentsGrupa WHERE InstrumentsGrupa = ?"), {s("Zāģi")}).toInt(), 1);
    EXPECT_EQ(grid->cellText(1, 0), s("Zāģi"));
    EXPECT_TRUE(w->tbDelete->isEnabled());

    // Delete writes the edit first; No then keeps the written row.
    m->setData(m->index(0, 0), s("Elektriskie"));
    user.answer(false);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM InstrumentsGrupa WHERE InstrumentsGrupa = ?"), {s("Elektriskie")}).toInt(), 1);

    // Ctrl+Delete does nothing; Escape closes, writing the edit.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(s("InstrumentsGrupa")), 2);
    m->setData(m->index(0, 0), s("Pneimatiskie"));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->dataset()->isOpen());
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM InstrumentsGrupa WHERE InstrumentsGrupa = ?"), {s("Pneimatiskie")}).toInt(), 1);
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
    ASSERT_EQ(shownText(grid, 0, 0), s("Rokas"));
    ASSERT_EQ(grid->cellText(0, 1), s("Zagis"));

    chooseGroup(grid, 0, s("Elektriskie"));
    EXPECT_EQ(shownText(grid, 0, 0), s("Elektriskie")) << "the choice shows before it is saved";
    EXPECT_EQ(toolGroup(saw), s("Rokas"));
    QTest::keyClick(grid, Qt::Key_Down); // leaving the row saves it
    EXPECT_EQ(toolGroup(saw), s("Elektriskie"));
    EXPECT_EQ(grid->cellText(0, 1), s("Kalts"));
    EXPECT_EQ(grid->cellText(2, 1), s("Zagis"));
    EXPECT_EQ(shownText(grid, 2, 0), s("Elektriskie"));
    EXPECT_EQ(w->dataset()->value(s("Instruments")).toString(), s("Kalts"));

    // A group chosen and re-sorted at once is written too.
    chooseGroup(grid, 1, s("Rokas"));
    trigger(w.get(), s("tbAkfabets"));
    EXPECT_EQ(grid->cellText(0, 1), s("Urbis"));
    EXPECT_EQ(shownText(grid, 0, 0), s("Rokas"));
}

TEST_P(ToolCatalogsTest, ToolsWindowDeleteNeverRemovesATool)
{
    const int g = group("Rokas");
    tool(g, "Zagis");
    add(s("VPersInstrum"), {{s("VPersonalsID"), 1}, {s("InstrumentsID"), tool(g, "Kalts")}});
    auto w = open<TfmInstruments>();
    CatalogGrid *grid = w->catalogGrid();
    EXPECT_TRUE(w->tbDelete->isEnabled());
    for (int language : {0, 1}) {
        setInterfaceLanguage(language);
        for (int row : {0, 1}) {
            grid->moveToRow(row);
            user.clear();
            trigger(w.get(), s("tbDelete"));
            ASSERT_EQ(user.shown().size(), 1);
            EXPECT_EQ(user.last().text, s("Pagaidām dzēst nevar. Nav izveidots"));
        }
    }
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(s("Instruments")), 2);
    EXPECT_EQ(rows(s("VPersInstrum")), 1);
    EXPECT_EQ(w->dataset()->rowCount(), 2);
}

TEST_P(ToolCatalogsTest, EnglishCaptionsColumnsAndHints)
{
    struct Case
    {
        std::unique_ptr<TToolCatalogWindow> window;
        const char *caption;
        QStringList columns;
        const char *deleteHint;
        const char *printHint;
    };
    setInterfaceLanguage(1);
    Case cases[] = {
        {open<TfmInstrumGrupa>(), "List of Instrument groups", {s("Instrument group")}, "Delete instrument group",
         "Print instrument groups list"},
        {open<TfmInstruments>(), "List of instruments", {s("Instrument group"), s("Instrument")}, "Delete instrument",
         "Print instruments list"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        TToolCatalogWindow &w = *c.window;
        EXPECT_EQ(w.windowTitle(), s(c.caption));
        QStringList columns;
        for (int i = 0; i < w.catalogGrid()->model()->columnCount(); ++i)
            columns << w.catalogGrid()->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(w.tbAkfabets->toolTip(), s("Refresh alphabetic order"));
        EXPECT_EQ(w.tbDelete->toolTip(), s(c.deleteHint));
        EXPECT_EQ(w.tbPrint->toolTip(), s(c.printHint));
        EXPECT_FALSE(w.tbDelete->isEnabled()) << "empty catalogue";
    }

    // Back in Latvian at the next showing.
    setInterfaceLanguage(0);
    TToolCatalogWindow &tools = *cases[1].window;
    tools.hide();
    tools.show();
    EXPECT_EQ(tools.windowTitle(), s("Instrumentu saraksts"));
    EXPECT_EQ(tools.catalogGrid()->model()->headerData(0, Qt::Horizontal).toString(), s("Instrumentu grupa"));
    EXPECT_EQ(tools.tbAkfabets->toolTip(), s("Kārtot alfabēta secībā"));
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
        c.window->setPrintContextSource(
            [] { return PrintContext{QStringLiteral("SIA Tests"), QDate(2024, 5, 6), false}; });
        QStringList texts;
        user.onModal(s("fmPreview"), [&texts](QDialog *preview) {
            texts = static_cast<TfmPreview *>(preview)->document().texts();
            return -1;
        });
        trigger(c.window.get(), s("tbPrint"));
        EXPECT_TRUE(texts.contains(s(c.title))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(s(c.row)));
        EXPECT_TRUE(texts.contains(s("SIA Tests")));
        EXPECT_TRUE(texts.contains(s("06.05.2024")));
    }
}

TEST_P(ToolCatalogsTest, MenuCommandsShowTheWindowsAndANewGroupIsOfferedForTools)
{
    auto main = std::make_unique<TfmMain>(false);
    main->structureCheck = [](const QString &) { return true; };
    main->FormShow();

    user.onModal(s("fmInstrumGrupa"), [](QDialog *dialog) {
        auto *w = static_cast<TfmInstrumGrupa *>(dialog);
        EXPECT_EQ(w->qInstrumentsGrupa, DM->qInstrumentsGrupa);
        w->gridInstrGrupa->appendRow();
        w->gridInstrGrupa->model()->setData(w->gridInstrGrupa->model()->index(0, 0), QStringLiteral("Rokas"));
        dialog->reject();
        return -1;
    });
    trigger(main.get(), s("miInstrGrupa"));

    QString offered;
    user.onModal(s("fmInstruments"), [&offered](QDialog *dialog) {
        auto *w = static_cast<TfmInstruments *>(dialog);
        CatalogGrid *grid = w->gridInstruments;
        grid->appendRow();
        chooseGroup(grid, 0, QStringLiteral("Rokas"));
        grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("Zagis"));
        dialog->reject();
        offered = w->qInstruments->isOpen() ? QStringLiteral("open") : QString();
        return -1;
    });
    trigger(main.get(), s("miInstruments"));
    EXPECT_EQ(user.modalsRun(), (QStringList{s("fmInstrumGrupa"), s("fmInstruments")}));
    EXPECT_TRUE(offered.isEmpty()) << "closing closes the query";
    EXPECT_EQ(toolGroup(scalar(s("SELECT InstrumentsID FROM Instruments")).toInt()), s("Rokas"));

    // The same windows come back.
    user.onModal(s("fmInstruments"), [](QDialog *dialog) {
        EXPECT_EQ(static_cast<TfmInstruments *>(dialog)->qInstruments->currentRow(), 0);
        return -1;
    });
    trigger(main.get(), s("miInstruments"));
    EXPECT_EQ(main->findChildren<TfmInstruments *>().size(), 1);
    EXPECT_EQ(&fmInstrumGrupa(*main), main->findChild<TfmInstrumGrupa *>());
}

RISKS_INSTANTIATE_ENGINE_TESTS(ToolCatalogsTest);

} // namespace
} // namespace risks::test
