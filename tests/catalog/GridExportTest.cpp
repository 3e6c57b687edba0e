// A catalogue grid saved as a workbook: the rows and columns the grid shows,
// looked-up names as names, dates typed, values in a format of their own as
// shown.

#include "DocCatalogFixture.h"

#include "catalog/AmatsWindow.h"
#include "catalog/PersonalsWindow.h"
#include "support/SheetReader.h"

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

using Type = SheetCell::Type;

class GridExportTest : public DocCatalogTest
{
protected:
    // A separate temporary folder receives the workbooks that each test writes.
    QTemporaryDir out;
};

TEST_P(GridExportTest, PersonnelGridIsSavedAsItShows)
{
    const int cehs = add(u"StrVien"_s, {{u"StrVien"_s, u"Cehs"_s}});
    const int amats = add(u"Amats"_s, {{u"AmatsKods"_s, u"7212"_s}, {u"Amats"_s, u"Metinātājs"_s}});
    add(u"Personals"_s, {{u"StrVienID"_s, cehs}, {u"Uzvards"_s, u"Kalns"_s}, {u"Vards"_s, u"Jānis"_s},
                         {u"AmatsID"_s, amats}, {u"Numurs"_s, u"0042"_s}, {u"PienDat"_s, dateToDb(QDate(2023, 3, 14))},
                         {u"Apavi"_s, 42.5}, {u"Apgerbs"_s, 0}});
    TfmPersonals w(*dm);
    w.show();
    const QString path = out.filePath(u"personals"_s);
    // The chosen path has no extension, and the workbook is read back from that path with .xlsx
    // appended.
    user.chooseFile(path);
    trigger(&w, u"tbExcel"_s);
    // Every queued choice must have been used by the export.
    user.expectAllUsed();

    const auto book = readWorkbook(path + u".xlsx"_s);
    ASSERT_TRUE(book.has_value());
    const ReadSheet &sheet = book->first();
    // Row 2 holds the window title and row 4 the column headings. The single person is on row 5,
    // so the sheet has six rows.
    EXPECT_EQ(sheet.at(2, 0).text, w.windowTitle());
    const QStringList headings = sheet.texts(4);
    ASSERT_EQ(sheet.rows.size(), 6);
    // Cells are found by heading text instead of by position, so the checks do not depend on
    // column order.
    const auto cell = [&](const char *heading) {
        const qsizetype c = headings.indexOf(QString::fromUtf8(heading));
        EXPECT_GE(c, 0) << heading;
        return sheet.at(5, int(c));
    };
    EXPECT_EQ(cell("Uzvārds").text, u"Kalns"_s);
    EXPECT_EQ(cell("Darb.Nr.").type, Type::Text) << "a number with leading zeros stays text";
    EXPECT_EQ(cell("Darb.Nr.").text, u"0042"_s);
    EXPECT_EQ(cell("Struktūrvienība").text, u"Cehs"_s) << "the name the grid shows, not the key";
    EXPECT_EQ(cell("Pieņ.dat.").date(), QDate(2023, 3, 14));
    EXPECT_EQ(cell("Apavi").text, u"42.5"_s) << "a size in its own format stays as shown";
    EXPECT_EQ(cell("Apģērbs").type, Type::Empty) << "0 shows as nothing";
}

TEST_P(GridExportTest, CancelWritesNothingAndAnUnwritableFileIsReported)
{
    add(u"Amats"_s, {{u"AmatsKods"_s, u"7212"_s}, {u"Amats"_s, u"Metinātājs"_s}});
    TfmAmats w(*dm);
    w.show();
    // An empty choice writes nothing and shows no message.
    user.chooseFile(QString());
    trigger(&w, u"tbExcel"_s);
    EXPECT_TRUE(user.shown().isEmpty());

    // A path inside folders that do not exist cannot be written. The error shown names the file.
    user.chooseFile(out.filePath(u"nav/tadas/mapes.xlsx"_s));
    trigger(&w, u"tbExcel"_s);
    EXPECT_EQ(user.last().kind, MessageKind::Error);
    EXPECT_TRUE(user.last().text.contains(u"mapes.xlsx"_s)) << user.last().text.toStdString();

    const QString path = out.filePath(u"amati.xlsx"_s);
    user.chooseFile(path);
    trigger(&w, u"tbExcel"_s);
    const auto book = readWorkbook(path);
    ASSERT_TRUE(book.has_value());
    // Again six rows, with the single Amats row on row 5 under the same title and heading rows.
    EXPECT_EQ(book->first().rows.size(), 6);
    EXPECT_TRUE(book->first().texts(5).contains(u"Metinātājs"_s));
    user.expectAllUsed();
}

// The grid reads a shared dataset, run on both engines by DataModuleTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(GridExportTest);

} // namespace
} // namespace risks::test
