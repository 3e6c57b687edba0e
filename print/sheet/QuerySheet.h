#pragma once

// A sheet straight from a list's query: for the lists whose reader is one
// query, the columns name its fields and say how each is typed.

#include "print/sheet/Sheet.h"

namespace risks {
class Connection;
}

namespace risks::report {

enum class CellKind { Text, Number, Date };

struct QueryColumn
{
    QString heading;
    QString field;
    CellKind kind = CellKind::Text;
};

// Runs the query (every read checked) and writes one row per result row.
void querySheet(const Connection &db, SheetSink &sink, const QString &name, const QString &title,
                const QString &sql, const QList<QueryColumn> &columns, const QVariantList &values = {});

// A cell of a stored value of that kind (texts as printed, dates as dates).
QVariant typedCell(const QVariant &stored, CellKind kind);

} // namespace risks::report
