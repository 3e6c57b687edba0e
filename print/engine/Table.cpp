/*
 * Builds one detail band for a ruled table row: each column's text is placed inside its column,
 * shrunk by the inset on both sides, followed by the rules the row's settings ask for.
 */
#include "print/engine/Table.h"

namespace risks::report {

Band tableRow(const QList<TableColumn> &columns, const QStringList &texts, const TextStyle &style,
              const QString &name, const TableRowRules &rules)
{
    Band band(BandKind::Detail, 0, name);
    // Without columns the band stays empty and carries no rules.
    if (columns.isEmpty())
        return band;
    const qreal left = columns.first().x;
    // The rules span from the first column's left edge to the last column's right edge, e.g.
    // columns at 0 (width 100) and 100 (width 50) give 0 to 150.
    const qreal right = columns.last().x + columns.last().width;
    for (int i = 0; i < columns.size(); ++i) {
        const TableColumn &c = columns.at(i);
        // A missing text comes out empty through value(); the column's own style, when set,
        // replaces the row style, and the column's alignment always wins.
        band.text(c.x + rules.inset, rules.inset, c.width - 2 * rules.inset, texts.value(i),
                  TextStyle(c.style.value_or(style)).aligned(c.align));
        // The first column gets no rule at its left edge, so rules appear only between columns;
        // the outer edges come from the frame.
        if (rules.between && i > 0)
            band.vlineToBottom(c.x, 0, rules.pen);
    }
    if (rules.frame)
        band.boxToBottom(left, 0, right - left, rules.pen);
    if (rules.below)
        band.hlineAtBottom(left, right, rules.pen);
    band.setPadding(rules.inset);
    return band;
}

} // namespace risks::report
