/*
 * Turns the rows of one SQL query into a sheet: each query column names a result field and a cell
 * kind, and typedCell converts every stored value to a number, a date or its printed text.
 */
#include "print/sheet/QuerySheet.h"

#include "print/ReportShape.h"
#include "data/DerivedTexts.h"

#include <QSqlRecord>

namespace risks::report {

QVariant typedCell(const QVariant &stored, CellKind kind)
{
    switch (kind) {
    case CellKind::Number:
        return numberCell(stored);
    case CellKind::Date:
        return dateCell(stored);
    case CellKind::Text:
        break;
    }
    // Text and any kind not handled above become the value's plain text.
    return textCell(plainText(stored));
}

void querySheet(const Connection &db, SheetSink &sink, const QString &name, const QString &title,
                const QString &sql, const QList<QueryColumn> &columns, const QVariantList &values)
{
    QList<SheetColumn> headings;
    for (const QueryColumn &c : columns)
        headings.append({c.heading});
    sink.beginSheet(name, title, headings);
    QList<int> at;
    readRows(db, sql, values, [&](const auto &q) {
        // Field positions are looked up once, from the first result row's record, and reused for
        // every later row.
        if (at.isEmpty())
            for (const QueryColumn &c : columns)
                at << q.record().indexOf(c.field);
        QVariantList cells;
        for (int i = 0; i < columns.size(); ++i)
            cells << (at.at(i) < 0 ? QVariant() : typedCell(q.value(at.at(i)), columns.at(i).kind));
        sink.addRow(cells);
    });
}

} // namespace risks::report
