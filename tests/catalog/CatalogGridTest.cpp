/*
 * Tests CatalogGrid on its own over the shared StrVien dataset filled with seven units. It covers
 * inserting and appending rows, writing a row on leaving it, cancel, Ctrl+Delete, wheel movement
 * and new-row values supplied by the owner. SetUp adds the units and opens the dataset before it
 * builds the grid, then shows it and calls followDataset. TearDown destroys the grid before the
 * base fixture tears the data down.
 */
#include "DocCatalogFixture.h"

#include "data/Dati.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// The grid on its own, over the shared unit list: no documents, one column.
class CatalogGridTest : public DocCatalogTest
{
protected:
    void SetUp() override
    {
        DocCatalogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The names are already in Latvian order, so grid rows match this list: row 2 is
        // Noliktava, row 3 Ražošana, and row 6 Zāģētava.
        for (const char *name : {"Birojs", "Cehs", "Noliktava", "Ražošana", "Transports", "Valde", "Zāģētava"})
            add(u"StrVien"_s, {{u"StrVien"_s, QString::fromUtf8(name)}});
        dm->qStrVien->open();
        grid = std::make_unique<CatalogGrid>(
            u"gridStrVien"_s, dm->qStrVien, u"StrVien"_s,
            QList<CatalogColumn>{{u"StrVien"_s, u"Struktūrvienība"_s, u"Unit"_s}}, false);
        grid->show();
        grid->followDataset();
    }
    void TearDown() override
    {
        // The grid is destroyed first, while the dataset it reads still exists.
        grid.reset();
        DocCatalogTest::TearDown();
    }

    QStringList shownNames() const
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->cellText(r, 0);
        return out;
    }
    void type(int row, const QString &text) { grid->model()->setData(grid->model()->index(row, 0), text); }

    std::unique_ptr<CatalogGrid> grid;
};

TEST_P(CatalogGridTest, NewRowsAreInsertedOrAppendedAndTakeTheirSortedPlace)
{
    grid->moveToRow(2);
    QTest::keyClick(grid.get(), Qt::Key_Insert);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_TRUE(grid->cellText(2, 0).isEmpty());
    EXPECT_EQ(grid->cellText(3, 0), u"Noliktava"_s);
    EXPECT_TRUE(dm->qStrVien->isInserting());

    type(2, u" Apsardze "_s);
    // After the insert at row 2, row 6 is Valde; it stays current once the new row is written and
    // sorted to the top.
    grid->moveToRow(6); // leaving writes it, trimmed, and lands where the user went
    EXPECT_EQ(rows(u"StrVien"_s), 8);
    EXPECT_EQ(shownNames().first(), u"Apsardze"_s);
    EXPECT_EQ(grid->cellText(grid->currentIndex().row(), 0), u"Valde"_s);
    EXPECT_FALSE(dm->qStrVien->isInserting());

    grid->moveToRow(7);
    // A second Down does not add another row while the appended row is still empty.
    QTest::keyClick(grid.get(), Qt::Key_Down); // Down on the last row appends
    EXPECT_EQ(grid->model()->rowCount(), 9);
    EXPECT_EQ(grid->currentIndex().row(), 8);
    QTest::keyClick(grid.get(), Qt::Key_Down); // nothing typed yet: no second new row
    EXPECT_EQ(grid->model()->rowCount(), 9);
    type(8, u"Ābeļdārzs"_s);
    EXPECT_TRUE(grid->post());
    // Ābeļdārzs sorts before Apsardze in Latvian order.
    EXPECT_EQ(shownNames().mid(0, 2), (QStringList{u"Ābeļdārzs"_s, u"Apsardze"_s})); // Latvian order
    EXPECT_EQ(dm->qStrVien->value(u"StrVien"_s).toString(), u"Ābeļdārzs"_s);
}

TEST_P(CatalogGridTest, EmptyNewRowIsDroppedAndCancelForgetsTyping)
{
    grid->moveToRow(1);
    grid->insertRow();
    grid->moveToRow(4);
    // The empty row inserted at row 1 is dropped on leaving it, so the grid holds only the seven
    // units. Ražošana, at row 4 while the empty row existed, stays current.
    EXPECT_EQ(grid->model()->rowCount(), 7);
    EXPECT_EQ(grid->cellText(grid->currentIndex().row(), 0), u"Ražošana"_s);

    type(3, u"Pārdēvēta"_s);
    grid->cancel();
    EXPECT_EQ(grid->cellText(3, 0), u"Ražošana"_s);
    EXPECT_TRUE(grid->post());
    // Cancel restored Ražošana, and the post after it writes no second copy.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM StrVien WHERE StrVien = ?"_s, {u"Ražošana"_s}).toInt(), 1);
}

TEST_P(CatalogGridTest, CtrlDeleteDoesNothing)
{
    grid->moveToRow(3);
    QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(u"StrVien"_s), 7);
    EXPECT_EQ(grid->model()->rowCount(), 7);
    EXPECT_TRUE(user.shown().isEmpty());
}

TEST_P(CatalogGridTest, WheelMovesTheCurrentRowByTheSystemLineCount)
{
    // With 2 lines per notch, -120 moves from row 0 to 2 and -240 moves to 6, while 120 moves back
    // to 4. Two half notches add up to one, and a large turn stops at row 6 without appending. The
    // setting is set back to 3 at the end.
    QApplication::setWheelScrollLines(2);
    const auto turn = [this](int delta) {
        const QPointF at(10, 10);
        QWheelEvent e(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &e);
    };
    grid->moveToRow(0);
    turn(-120); // towards the user: forward
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(dm->qStrVien->currentRow(), 2);
    turn(-240);
    EXPECT_EQ(grid->currentIndex().row(), 6);
    turn(120);
    EXPECT_EQ(grid->currentIndex().row(), 4);
    turn(-60); // half a notch waits for the other half
    EXPECT_EQ(grid->currentIndex().row(), 4);
    turn(-60);
    EXPECT_EQ(grid->currentIndex().row(), 6);
    turn(-120 * 5); // stops at the last row, appends nothing
    EXPECT_EQ(grid->currentIndex().row(), 6);
    EXPECT_EQ(grid->model()->rowCount(), 7);
    QApplication::setWheelScrollLines(3);
}

TEST_P(CatalogGridTest, NewRowValuesComeFromTheOwner)
{
    // A later catalogue fills a master key this way.
    dm->qPersonals->open();
    CatalogGrid people(u"gridPersonals"_s, dm->qPersonals, u"Personals"_s,
                       {{u"Uzvards"_s, u"Uzvārds"_s, u"Surname"_s}, {u"Vards"_s, u"Vārds"_s, u"Name"_s}}, false);
    // Every row the grid writes takes StrVienID 42 from this callback; the grid shows no column
    // for it.
    people.catalogModel()->setNewRowValues([] { return QVariantMap{{QStringLiteral("StrVienID"), 42}}; });
    people.show();
    people.appendRow();
    people.model()->setData(people.model()->index(0, 0), u"Ozols"_s);
    EXPECT_TRUE(people.post());
    EXPECT_EQ(scalar(u"SELECT StrVienID FROM Personals WHERE Uzvards = ?"_s, {u"Ozols"_s}).toInt(), 42);
    EXPECT_EQ(people.cellText(0, 0), u"Ozols"_s);
}

// The grid reads a shared dataset (DataModuleTest) and writes through the
// connection's row writes (StorageTest, ValuesTest), on both engines there.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(CatalogGridTest);

} // namespace
} // namespace risks::test
