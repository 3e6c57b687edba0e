#pragma once

// Reads a written workbook back for the tests: every sheet's cells with
// their types, through unzip and the sheets' XML.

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

} // namespace risks::test
