#pragma once

// What the stock list and the inventory list share: their nine columns, the
// group heading and the figures of one item.

#include "print/ListFrame.h"
#include "print/sheet/Sheet.h"

namespace risks::report {

// "Kods", "Nosaukums", "Iegādes dat.", "Derīgums", "Izmērs", "Saņemts",
// "Izsniegts", "Norakstīts", "Atlikums" across a landscape page of width.
QList<Column> ppeStockColumns(qreal width);

// The group's code and name over the item lines.
Band ppeStockGroupHeader(const QList<Column> &columns, qreal width, const QString &code, const QString &name);

// One item as stored, with the pieces issued (NULL when never issued).
struct PpeStockItem
{
    QVariant purchased, name, bought, periods, validUntil, letterSize, size, description, writtenOff, issued;
};

// An item with its group, as the stock and the inventory lists read it.
struct PpeStockRow
{
    QString groupCode, group;
    PpeStockItem item;
};

// The stock columns of a workbook: group, item, purchase date, validity as
// months or as a date, size, the four counts as numbers, description.
SheetFields<PpeStockRow> ppeStockSheetFields(const PrintContext &c);

// The item's line: name, purchase date, validity, size and the four counts.
// With dashForZero a count of 0 (never issued included) prints as "-".
QStringList ppeStockTexts(const PpeStockItem &item, bool dashForZero);

} // namespace risks::report
