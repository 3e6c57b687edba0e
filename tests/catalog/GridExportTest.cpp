// A catalogue grid saved as a workbook: the rows and columns the grid shows,
// looked-up names as names, dates typed, values in a format of their own as
// shown.

#include "DocCatalogFixture.h"

#include "catalog/AmatsWindow.h"
#include "catalog/PersonalsWindow.h"
#include "support/SheetReader.h"

namespace risks::test {
namespace {

using Type = SheetCell::Type;

class GridExportTest : public DocCatalogTest
{
protected:
    QTemporaryDir out;
};

TEST_P(GridExportTest, PersonnelGridIsSavedAsItShows)
{
    const int cehs = add(s("StrVien"), {{s("StrVien"), s("Cehs")}});
    const int amats = add(s("Amats"), {{s("AmatsKods"), s("7212")}, {s("Amats"), s("Metinātājs")}});
    add(s("Personals"), {{s("StrVienID"), cehs}, {s("Uzvards"), s("Kalns")}, {s("Vards"), s("Jānis")},
                         {s("AmatsID"), amats}, {s("Numurs"), s("0042")}, {s("PienDat"), dateToDb(QDate(2023, 3, 14))},
                         {s("Apavi"), 42.5}, {s("Apgerbs"), 0}});
    TfmPersonals w(*dm);
    w.show();
    const QString path = out.filePath(s("personals"));
    user.chooseFile(path);
    trigger(&w, s("tbExcel"));
    user.expectAllUsed();

    const auto book = readWorkbook(path + s(".xlsx"));
    ASSERT_TRUE(book.has_value());
    const ReadSheet &sheet = book->first();
    EXPECT_EQ(sheet.at(2, 0).text, w.windowTitle());
    const QStringList headings = sheet.texts(4);
    ASSERT_EQ(sheet.rows.size(), 6);
    const auto cell = [&](const char *heading) {
        const qsizetype c = headings.indexOf(s(heading));
        EXPECT_GE(c, 0) << heading;
        return sheet.at(5, int(c));
    };
    EXPECT_EQ(cell("Uzvārds").text, s("Kalns"));
    EXPECT_EQ(cell("Darb.Nr.").type, Type::Text) << "a number with leading zeros stays text";
    EXPECT_EQ(cell("Darb.Nr.").text, s("0042"));
    EXPECT_EQ(cell("Struktūrvienība").text, s("Cehs")) << "the name the grid shows, not the key";
    EXPECT_EQ(cell("Pieņ.dat.").date(), QDate(2023, 3, 14));
    EXPECT_EQ(cell("Apavi").text, s("42.5")) << "a size in its own format stays as shown";
    EXPECT_EQ(cell("Apģērbs").type, Type::Empty) << "0 shows as nothing";
}

TEST_P(GridExportTest, CancelWritesNothingAndAnUnwritableFileIsReported)
{
    add(s("Amats"), {{s("AmatsKods"), s("7212")}, {s("Amats"), s("Metinātājs")}});
    TfmAmats w(*dm);
    w.show();
    user.chooseFile(QString());
    trigger(&w, s("tbExcel"));
    EXPECT_TRUE(user.shown().isEmpty());

    user.chooseFile(out.filePath(s("nav/tadas/mapes.xlsx")));
    trigger(&w, s("tbExcel"));
    EXPECT_EQ(user.last().kind, MessageKind::Error);
    EXPECT_TRUE(user.last().text.contains(s("mapes.xlsx"))) << user.last().text.toStdString();

    const QString path = out.filePath(s("amati.xlsx"));
    user.chooseFile(path);
    trigger(&w, s("tbExcel"));
    const auto book = readWorkbook(path);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->first().rows.size(), 6);
    EXPECT_TRUE(book->first().texts(5).contains(s("Metinātājs")));
    user.expectAllUsed();
}

// The grid reads a shared dataset, run on both engines by DataModuleTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(GridExportTest);

} // namespace
} // namespace risks::test
