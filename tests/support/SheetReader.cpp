/*
 * Reads an .xlsx workbook back into a grid of typed cells so tests can check what a report wrote.
 * Each archive part is extracted with the external unzip tool and parsed with QXmlStreamReader.
 * The styles decide which style indexes are dates, and the shared strings give the text of string
 * cells. Each worksheet's cells are then placed by reference into rows padded with empty cells.
 * expectSheet reads that grid by position: organisation, date and title on top, headings in row 4,
 * data from row 5.
 */
#include "support/SheetReader.h"

#include "print/sheet/XlsxWorkbook.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QProcess>
#include <QSet>
#include <QXmlStreamReader>

namespace risks::test {

namespace {

// Prints one archive member to stdout with unzip -p; a tool that fails to start, runs past 30
// seconds or exits nonzero yields nothing.
std::optional<QByteArray> member(const QString &path, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return std::nullopt;
    return unzip.readAllStandardOutput();
}

// Column index of a cell reference such as "AB12".
int columnOf(const QString &ref)
{
    int column = 0;
    for (const QChar c : ref) {
        if (!c.isLetter())
            break;
        // Letters are read as base 26 with A as 1, so "AB12" gives 1*26+2 = 28, and the final
        // minus one makes it the zero-based 27.
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

int rowOf(const QString &ref)
{
    qsizetype i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        ++i;
    // The digits after the letters, zero-based: "AB12" gives row 11.
    return ref.mid(i).toInt() - 1;
}

// Cell styles whose number format shows a date.
QSet<int> dateStyles(const QByteArray &styles)
{
    QSet<int> dateFormats{14, 15, 16, 17, 22};
    QSet<int> out;
    QXmlStreamReader xml(styles);
    bool inCellXfs = false;
    int xf = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            const QString code = xml.attributes().value(QLatin1String("formatCode")).toString();
            // A custom format counts as a date when its code contains "yy"; one pass suffices
            // because numFmts precedes cellXfs in the styles part.
            if (code.contains(QLatin1String("yy")))
                dateFormats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            if (dateFormats.contains(xml.attributes().value(QLatin1String("numFmtId")).toInt()))
                out.insert(xf);
            // The position of an xf inside cellXfs is the style index a cell's s attribute names,
            // so every entry is counted, date or not; xf entries under cellStyleXfs are skipped.
            ++xf;
        }
    }
    return out;
}

QStringList sharedStrings(const QByteArray &data)
{
    QStringList out;
    QXmlStreamReader xml(data);
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (inItem && xml.isStartElement() && xml.name() == QLatin1String("t")) {
            // An item split into several runs has one t per run; their texts are joined, and the
            // item's list position is the index a string cell stores.
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
            out << current;
            inItem = false;
        }
    }
    return out;
}

} // namespace

QDate SheetCell::date() const
{
    // The cast drops any time-of-day fraction, so serial 2.75 becomes two days after the base; any
    // non-date cell gives an invalid QDate.
    return type == Type::Date ? QDate(1899, 12, 30).addDays(qint64(number)) : QDate();
}

SheetCell ReadSheet::at(int row, int column) const
{
    // QList::value gives a default element out of range, so a missing row or column reads as an
    // Empty cell.
    return rows.value(row).value(column);
}

QStringList ReadSheet::texts(int row) const
{
    QStringList out;
    for (const SheetCell &c : rows.value(row)) {
        switch (c.type) {
        case SheetCell::Type::Empty:
            out << QString();
            break;
        case SheetCell::Type::Text:
            out << c.text;
            break;
        case SheetCell::Type::Number:
            // At most 15 significant digits, trailing zeros dropped: 42.0 shows as "42".
            out << QString::number(c.number, 'g', 15);
            break;
        case SheetCell::Type::Date:
            out << c.date().toString(QStringLiteral("dd.MM.yyyy"));
            break;
        }
    }
    return out;
}

std::optional<QList<ReadSheet>> readWorkbook(const QString &path)
{
    // Only the workbook part is required; without styles no cell is a date, and without shared
    // strings string cells read as empty text.
    const std::optional<QByteArray> book = member(path, QStringLiteral("xl/workbook.xml"));
    if (!book)
        return std::nullopt;
    const QSet<int> dates = dateStyles(member(path, QStringLiteral("xl/styles.xml")).value_or(QByteArray()));
    const QStringList shared =
        sharedStrings(member(path, QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));

    QList<ReadSheet> sheets;
    QXmlStreamReader names(*book);
    while (!names.atEnd()) {
        names.readNext();
        if (names.isStartElement() && names.name() == QLatin1String("sheet"))
            sheets.append({names.attributes().value(QLatin1String("name")).toString(), {}});
    }
    for (int i = 0; i < sheets.size(); ++i) {
        // The i-th listed sheet is read from sheet{i+1}.xml; one missing part fails the whole
        // read.
        const std::optional<QByteArray> data = member(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1));
        if (!data)
            return std::nullopt;
        ReadSheet &sheet = sheets[i];
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("c"))
                continue;
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            const int style = xml.attributes().value(QLatin1String("s")).toInt();
            SheetCell cell;
            QString value;
            while (!(xml.isEndElement() && xml.name() == QLatin1String("c")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")))
                    value += xml.readElementText();
            }
            // Type s holds a shared-string index, inlineStr and str hold the text itself; anything
            // else with a value is a number, or a date when its style is a date style, and a cell
            // without a value stays Empty.
            if (type == QLatin1String("s")) {
                cell.type = SheetCell::Type::Text;
                cell.text = shared.value(value.toInt());
            } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")) {
                cell.type = SheetCell::Type::Text;
                cell.text = value;
            } else if (!value.isEmpty()) {
                cell.type = dates.contains(style) ? SheetCell::Type::Date : SheetCell::Type::Number;
                cell.number = value.toDouble();
            }
            const int row = rowOf(ref), column = columnOf(ref);
            // Padding keeps indexes equal to sheet positions: "C2" in an empty sheet adds two rows
            // and gives row 1 three cells.
            while (sheet.rows.size() <= row)
                sheet.rows.append(QList<SheetCell>());
            QList<SheetCell> &cells = sheet.rows[row];
            while (cells.size() <= column)
                cells.append(SheetCell());
            cells[column] = cell;
        }
    }
    return sheets;
}

std::optional<QList<ReadSheet>> writeAndReadWorkbook(const report::SheetBuild &build, const PrintContext &context)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.xlsx"));
    bool empty = false;
    // An error text fails the test; an empty build returns nothing without failing.
    const QString problem = report::writeXlsx(build, context, path, &empty);
    EXPECT_EQ(problem, QString());
    if (empty || !problem.isEmpty())
        return std::nullopt;
    return readWorkbook(path);
}

void expectSheet(const ReadSheet &sheet, const ExpectedSheet &expected, const PrintContext &context,
                 const QString &title)
{
    SCOPED_TRACE(sheet.name.toStdString());
    EXPECT_EQ(sheet.name, expected.name);
    EXPECT_EQ(sheet.at(0, 0).text, context.organisation);
    EXPECT_EQ(sheet.at(1, 0).type, SheetCell::Type::Date);
    EXPECT_EQ(sheet.at(1, 0).date(), context.printDate);
    EXPECT_EQ(sheet.at(2, 0).text, title);
    EXPECT_EQ(sheet.texts(4), expected.headings);
    // Data starts at row 5, so a sheet of 8 rows holds 3 data rows.
    EXPECT_EQ(sheet.rows.size() - 5, expected.rows);
    if (expected.rows == 0)
        return;
    // Cells missing at the end of the row are padded as empty texts, then only as many columns as
    // expected are compared.
    QStringList first = sheet.texts(5);
    while (first.size() < expected.first.size())
        first << QString();
    EXPECT_EQ(first.mid(0, expected.first.size()), expected.first);
    for (int c = 0; c < expected.types.size(); ++c)
        EXPECT_EQ(int(sheet.at(5, c).type), int(expected.types.at(c))) << "column " << c;
}

} // namespace risks::test
