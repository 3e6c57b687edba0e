#pragma once

#include "print/engine/Band.h"

#include <optional>

namespace risks::report {

// One column of a ruled table: where it starts and how wide it is, in band
// units, and how its texts align.
struct TableColumn
{
    qreal x;
    qreal width;
    Qt::Alignment align = Qt::AlignLeft;
    std::optional<TextStyle> style = std::nullopt; // the column's own style instead of the row's
};

struct TableRowRules
{
    qreal inset = 3;           // room between a rule and the text
    bool between = true;       // rules between the columns
    bool below = true;         // a rule under the row
    bool frame = false;        // a frame round the row (when no layout frame surrounds the table)
    qreal pen = 1;
};

// A row of a ruled table: each text wraps in its column, and the rules and
// the frame reach down to the tallest cell, so every cell of the row has one
// height. A row moves whole to the next page; only a row taller than a page
// is split between lines of its cells, its rules cut and continued overleaf.
Band tableRow(const QList<TableColumn> &columns, const QStringList &texts, const TextStyle &style,
              const QString &name, const TableRowRules &rules = {});

} // namespace risks::report
