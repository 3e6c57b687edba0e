#pragma once

// Reads a written workbook back for the tests: every sheet's cells with
// their types, through unzip and the sheets' XML.

#include "print/PrintContext.h"
#include "print/sheet/Sheet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace risks::test {

struct SheetCell
{
    enum class Type { Empty, Text, Number, Date };
    Type type = Type::Empty;
    QString text;  // Text
    double number = 0; // Number; Date: the day serial
    QDate date() const;
};

struct ReadSheet
{
    QString name;
    QList<QList<SheetCell>> rows; // row 0 is the sheet's first row
    SheetCell at(int row, int column) const;
    QStringList texts(int row) const; // each cell as text (dates dd.mm.yyyy, numbers as written)
};

// Nothing when the file is no workbook unzip can read.
std::optional<QList<ReadSheet>> readWorkbook(const QString &path);

// A report's sheet build written to a workbook in a temporary folder and read
// back; nothing when the build found nothing to write (no file is left then).
std::optional<QList<ReadSheet>> writeAndReadWorkbook(const report::SheetBuild &build, const PrintContext &context);

// What one sheet of a report's workbook should hold: the tab's name, the
// column headings, how many rows stand under them, and the first row's
// texts (dates dd.mm.yyyy, numbers as written) and cell types, from the left.
struct ExpectedSheet
{
    QString name;
    QStringList headings;
    int rows = 0;
    QStringList first;
    QList<SheetCell::Type> types;
};

// Checks a sheet against what is expected, and the three rows every sheet
// starts with: organisation, printout date (a real date) and title.
void expectSheet(const ReadSheet &sheet, const ExpectedSheet &expected, const PrintContext &context,
                 const QString &title);

} // namespace risks::test
