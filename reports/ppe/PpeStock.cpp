/*
 * Provides shared layout pieces for the protective-equipment stock reports: column positions, a
 * group header band and the texts of one stock row. The columns and the texts line up index for
 * index. ppeStockTexts returns nine strings for the nine columns and leaves the first, the code,
 * empty.
 */
#include "reports/ppe/PpeStock.h"

#include "reports/lists/DerivedTexts.h"

namespace risks::report {

QList<Column> ppeStockColumns(qreal width)
{
    // The fixed columns end at 924 (848 + 76). The last column runs from 930 to the body width, so
    // its width is positive only when width exceeds 930.
    return {
        {0, 70, QStringLiteral("Kods")},
        {76, 330, QStringLiteral("Nosaukums")},
        {412, 78, QStringLiteral("Iegādes dat.")},
        {496, 78, QStringLiteral("Derīgums")},
        {580, 110, QStringLiteral("Izmērs")},
        {696, 70, QStringLiteral("Saņemts"), Qt::AlignRight},
        {772, 70, QStringLiteral("Izsniegts"), Qt::AlignRight},
        {848, 76, QStringLiteral("Norakstīts"), Qt::AlignRight},
        {930, width - 930, QStringLiteral("Atlikums"), Qt::AlignRight},
    };
}

Band ppeStockGroupHeader(const QList<Column> &columns, qreal width, const QString &code, const QString &name)
{
    Band header(BandKind::GroupHeader, 0);
    header.text(columns.at(0).x, 6, columns.at(0).width, code, groupStyle())
        .text(columns.at(1).x, 6, width - columns.at(1).x, name, groupStyle());
    // The header's height comes from its laid-out contents plus 2, so a name that wraps gets a
    // taller band.
    return header.setHeight(layoutBand(header, 0).height + 2);
}

QStringList ppeStockTexts(const PpeStockItem &item, bool dashForZero)
{
    const auto count = [dashForZero](qint64 n) {
        return dashForZero && n == 0 ? QStringLiteral("-") : QString::number(n);
    };
    // A null quantity counts as 0, so it prints as 0, or as a dash when dashForZero is set.
    const auto number = [](const QVariant &v) { return v.isNull() ? qint64(0) : v.toLongLong(); };
    // When dashForZero is off, the issued column comes from issuedText instead of a plain count.
    return {QString(),
            plainText(item.name),
            dateText(item.purchased),
            validityText(item.periods, item.validUntil),
            sizeText(item.letterSize, item.size),
            count(number(item.bought)),
            dashForZero ? count(number(item.issued)) : issuedText(item.issued),
            count(number(item.writtenOff)),
            count(remainingPieces(item.bought, item.issued, item.writtenOff))};
}

} // namespace risks::report
