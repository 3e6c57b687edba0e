#pragma once

// A report's data as a spreadsheet: the same rows the report's reader gives
// its layout, written as a table per sheet. A report describes its columns
// once (a heading and how a row gives the cell's value) and hands its
// reader's rows to a sink; the sink decides the file format.
//
// Cell values say their type: a QDate or QDateTime is a date, an integer or
// a floating-point number a number, anything else text, a null QVariant an
// empty cell. Texts are written as texts, never as formulas.

#include "print/PrintContext.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <functional>

namespace risks::report {

struct SheetColumn
{
    QString heading;
    int width = 0; // characters; 0: as wide as the heading and the values need
    // How the column's numbers are shown ("0.0": one decimal, as printed);
    // empty: as stored. The cell keeps the stored number whatever it shows.
    QString numberFormat = {};
};

class SheetSink
{
public:
    virtual ~SheetSink() = default;
    // A new sheet: the tab's name (shortened at a word's end and made unique
    // as the format needs), the title printed over the table, the column
    // headings. A workbook of one sheet names it by the report's caption.
    virtual void beginSheet(const QString &name, const QString &title, const QList<SheetColumn> &columns) = 0;
    // One row under the headings of the current sheet, a value per column.
    virtual void addRow(const QVariantList &cells) = 0;
};

// Writes a report's data to a sink; false when the selection holds nothing
// (the window then says "Dati nav atrasti!").
using SheetBuild = std::function<bool(SheetSink &)>;

// One column of a sheet described over the report's row type.
template <typename Row>
struct SheetField
{
    QString heading;
    std::function<QVariant(const Row &)> value;
    int width = 0;
    QString numberFormat = {};
};

template <typename Row>
using SheetFields = QList<SheetField<Row>>;

template <typename Row>
void beginSheet(SheetSink &sink, const QString &name, const QString &title, const SheetFields<Row> &fields)
{
    QList<SheetColumn> columns;
    columns.reserve(fields.size());
    for (const SheetField<Row> &f : fields)
        columns.append({f.heading, f.width, f.numberFormat});
    sink.beginSheet(name, title, columns);
}

template <typename Row>
void addSheetRow(SheetSink &sink, const SheetFields<Row> &fields, const Row &row)
{
    QVariantList cells;
    cells.reserve(fields.size());
    for (const SheetField<Row> &f : fields)
        cells.append(f.value(row));
    sink.addRow(cells);
}

// A whole list of rows as one sheet.
template <typename Row>
void writeSheet(SheetSink &sink, const QString &name, const QString &title, const SheetFields<Row> &fields,
                const QList<Row> &rows)
{
    beginSheet(sink, name, title, fields);
    for (const Row &row : rows)
        addSheetRow(sink, fields, row);
}

// A stored number as a cell: null stays empty, whole values become integers.
QVariant numberCell(const QVariant &stored);
// A stored date as a cell: empty when null or when its whole day (days since
// 30.12.1899) is below firstSetDay, the rule of the printed date texts.
QVariant dateCell(const QVariant &stored, int firstSetDay = 1);
// A text as a cell: empty for null.
QVariant textCell(const QString &text);
// A number a reader keeps as the text it prints ("12", "2.5", "  25.0"): a
// number cell; empty for no text, the text itself when it is no number.
QVariant numberTextCell(const QString &printed);
// A date a reader keeps as printed, dd.mm.yyyy: a date cell; empty for no
// date, the text itself when it is no date.
QVariant dateTextCell(const QString &printed);
// Items one per line in one cell.
QVariant linesCell(const QStringList &items);

// The fields of a part of a row (a risk of an employee's workplace): the
// part's own fields, each reading the part the row holds.
template <typename Row, typename Part, typename GetPart>
SheetFields<Row> fieldsOf(const SheetFields<Part> &fields, GetPart part)
{
    SheetFields<Row> out;
    out.reserve(fields.size());
    for (const SheetField<Part> &f : fields)
        out.append({f.heading, [value = f.value, part](const Row &row) { return value(part(row)); }, f.width,
                    f.numberFormat});
    return out;
}

// The headings the reports' sheets share, in the printout's language.
namespace heading {
QString unit(const PrintContext &c);        // "Struktūrvienība"
QString environment(const PrintContext &c); // "Darba vide"
QString workplace(const PrintContext &c);   // "Darba vieta"
QString employee(const PrintContext &c);    // "Darbinieks"
} // namespace heading

// Unit, environment and workplace: the place columns of the reports that
// list workplaces, each read from the row as text.
template <typename Row>
SheetFields<Row> placeFields(const PrintContext &c, std::function<QString(const Row &)> unit,
                             std::function<QString(const Row &)> environment,
                             std::function<QString(const Row &)> workplace)
{
    return {
        {heading::unit(c), [unit](const Row &r) { return textCell(unit(r)); }},
        {heading::environment(c), [environment](const Row &r) { return textCell(environment(r)); }},
        {heading::workplace(c), [workplace](const Row &r) { return textCell(workplace(r)); }},
    };
}

} // namespace risks::report
