/*
 * Checks the risk matrix lookups against fixed expectations. matrixCell gives a cell's code,
 * level, index and sentence by method, row and column, or null outside the matrix. storedDigit
 * reads a stored choice within a method's range. storedSentence cuts a sentence to PaskWidth, and
 * assessmentSentence restores it whole from the cell code. criterionRowOfIndex and
 * criterionBandText give the legend's rows.
 */
#include "data/RiskMatrix.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace risks {
namespace {

// One expected cell, with row and column counted from 1; in these cases method 1 sets a level with
// index 0, while methods 2 and 3 set an index with level 0.
struct CellCase
{
    int method, row, column;
    const char *code;
    int level, index;
    const char *sentence;
};

// Failure messages show the case by its code, such as "2-3-IV".
void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.code;
}

class MatrixCellTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(MatrixCellTest, CellHasItsCodeAndSentence)
{
    const CellCase &c = GetParam();
    // Asserted non-null first, since the checks below dereference it.
    const MatrixCell *cell = matrixCell(c.method, c.row, c.column);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->code, QString::fromUtf8(c.code));
    EXPECT_EQ(cell->level, c.level);
    EXPECT_EQ(cell->index, c.index);
    EXPECT_EQ(cell->sentence, QString::fromUtf8(c.sentence));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MatrixCellTest,
    ::testing::Values(
        CellCase{1, 1, 1, "1-1-I", 1, 0, "Nenozīmīgs risks, iespējamība - neiespējams, sekas - maz bīstamas."},
        CellCase{1, 2, 3, "2-3-IV", 4, 0, "Nozīmīgs risks, iespējamība - maz iespējams, sekas - ļoti bīstamas."},
        CellCase{1, 3, 3, "3-3-V", 5, 0, "Neciešams risks, iespējamība - iespējams, sekas - ļoti bīstamas."},
        CellCase{2, 1, 4, "A-4-13", 0, 13, "Risks - pieļaujams ar atestāciju, iespējamība - bieži, sekas - nenozīmīgas."},
        CellCase{2, 3, 2, "C-2-6", 0, 6, "Risks - nevēlams, iespējamība - reti, sekas - nozīmīgas."},
        CellCase{2, 4, 2, "D-2-10", 0, 10, "Risks - pieļaujams ar atestāciju, iespējamība - maz ticami, sekas - nozīmīgas"},
        CellCase{2, 5, 4, "E-4-20", 0, 20,
                 "Risks - pieļaujams bez dokumentēšanas, iespējamība - neiespējami, sekas - nenozīmīgas"},
        // Method 3 names each cell by column digit and row letter, and keeps
        // its own spelling of one sentence.
        CellCase{3, 3, 2, "C-2-2C", 0, 6, "Risks - nev`elams, iespējamība - reti, sekas - nozīmīgas."},
        CellCase{3, 5, 1, "E-1-1E", 0, 12,
                 "Risks - pieļaujams ar atestāciju, iespējamība - neiespējami, sekas - katastrofiskas"}),
    [](const ::testing::TestParamInfo<CellCase> &info) {
        const CellCase &c = info.param;
        // Built from the numbers, because the codes hold '-', which a test name may not; for
        // example "Method2Row3Column2".
        return "Method" + std::to_string(c.method) + "Row" + std::to_string(c.row) + "Column" + std::to_string(c.column);
    });

TEST(MatrixCells, OutsideTheMatrixThereIsNoCell)
{
    // Method 1 ends at row and column 3, method 2 counts rows from 1, method 0 has no cells, and
    // method 3 reaches row 5, column 4.
    EXPECT_EQ(matrixCell(1, 4, 1), nullptr);
    EXPECT_EQ(matrixCell(1, 1, 4), nullptr);
    EXPECT_EQ(matrixCell(2, 0, 1), nullptr);
    EXPECT_EQ(matrixCell(0, 1, 1), nullptr);
    EXPECT_NE(matrixCell(3, 5, 4), nullptr);
}

TEST(MatrixCells, StoredDigitsOutsideTheMethodMeanNoChoice)
{
    // The second argument is the method's highest digit: "0", null, empty, a digit above it such
    // as "4" for 3, and a letter all give 0.
    EXPECT_EQ(storedDigit(u"0"_s, 3), 0);
    EXPECT_EQ(storedDigit(QVariant(), 3), 0);
    EXPECT_EQ(storedDigit(u""_s, 5), 0);
    EXPECT_EQ(storedDigit(u"4"_s, 3), 0);
    EXPECT_EQ(storedDigit(u"A"_s, 5), 0);
    EXPECT_EQ(storedDigit(u"3"_s, 3), 3);
    EXPECT_EQ(storedDigit(u"5"_s, 5), 5);
}

TEST(MatrixCells, LongSentencesAreKeptCutAndShownWhole)
{
    // D4, E1 and E4 are longer than Pask holds.
    for (const auto &[row, column] : {std::pair{4, 4}, {5, 1}, {5, 4}}) {
        for (int method : {2, 3}) {
            const MatrixCell *cell = matrixCell(method, row, column);
            // Precondition: only a sentence longer than PaskWidth tests the cut.
            ASSERT_GT(cell->sentence.size(), PaskWidth);
            const QString stored = storedSentence(cell->sentence);
            EXPECT_EQ(stored, cell->sentence.left(PaskWidth));
            // The cell code lets the stored prefix be recognised and the whole sentence returned.
            EXPECT_EQ(assessmentSentence(cell->code, stored), cell->sentence);
        }
    }
    // A text that is not the cell's own is shown as stored.
    EXPECT_EQ(assessmentSentence(u"D-4-19"_s, u" Cits teksts "_s), u"Cits teksts"_s);
    // "12" is no cell's code, so the text stays as stored; the case above shows that it is trimmed
    // either way.
    EXPECT_EQ(assessmentSentence(u"12"_s, u"Jāveic pasākumi"_s), u"Jāveic pasākumi"_s);
    // Nothing stored gives an empty string, not the cell's sentence.
    EXPECT_EQ(assessmentSentence(u"D-4-19"_s, QVariant()), QString());
}

TEST(MatrixCells, CriterionLegendFollowsTheIndexBands)
{
    // Band edges: 5 ends row 1 and 6 starts row 2; 17 ends row 3 and 18 starts row 4.
    EXPECT_EQ(criterionRowOfIndex(0), 0);
    EXPECT_EQ(criterionRowOfIndex(5), 1);
    EXPECT_EQ(criterionRowOfIndex(6), 2);
    EXPECT_EQ(criterionRowOfIndex(17), 3);
    EXPECT_EQ(criterionRowOfIndex(18), 4);
    // Method 2 labels a row with its index range, and 17 falls in row 3, as above.
    EXPECT_EQ(criterionBandText(2, 3), u"10 - 17"_s);
    // Method 3 lists the cells whose index lies in each band, so every cell
    // is listed once, under the row that lights up for it.
    EXPECT_EQ(criterionBandText(3, 1), u"1A,1B,1C,2A,2B"_s);
    // Each entry is a column digit followed by a row letter, and no cell appears in two rows.
    EXPECT_EQ(criterionBandText(3, 2), u"1D,2C,3A,3B"_s);
    EXPECT_EQ(criterionBandText(3, 3), u"1E,2D,2E,3C,3D,3E,4A,4B"_s);
    EXPECT_EQ(criterionBandText(3, 4), u"4C,4D,4E"_s);
}

} // namespace
} // namespace risks
