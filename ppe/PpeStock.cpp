/*
 * Provides the columns, group heading, item line texts and workbook fields shared by the stock
 * list and the inventory list. ppeStockColumns fixes the x positions of nine columns on a
 * landscape body; ppeStockTexts returns one text per column in that same order, so the two must
 * change together. Stored counts are QVariants where NULL counts as 0, and the remaining pieces
 * come from remainingPieces over the bought, issued and written-off values.
 */
#include "ppe/PpeStock.h"

#include "data/DerivedTexts.h"

using namespace Qt::StringLiterals;

namespace risks::report {

QList<Column> ppeStockColumns(qreal width)
{
    // The columns are 6 points apart and only the last one stretches: with a body width of 1000
    // the remainder column is 70 wide.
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
    // The header is given its laid-out height plus 2 points of space below.
    return header.setHeight(layoutBand(header, 0).height + 2);
}

QStringList ppeStockTexts(const PpeStockItem &item, bool dashForZero)
{
    // Only an exact 0 prints as "-"; every other count, a negative one included, prints as its
    // number.
    const auto count = [dashForZero](qint64 n) {
        return dashForZero && n == 0 ? QStringLiteral("-") : QString::number(n);
    };
    // A NULL stored count, such as an item never issued, counts as 0.
    const auto number = [](const QVariant &v) { return v.isNull() ? qint64(0) : v.toLongLong(); };
    // The first text is empty because item lines leave the group code column blank.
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

SheetFields<PpeStockRow> ppeStockSheetFields(const PrintContext &c)
{
    // The same NULL-as-0 rule as the printed line, for the typed number cells.
    const auto pieces = [](const QVariant &stored) { return stored.isNull() ? qint64(0) : stored.toLongLong(); };
    using R = PpeStockRow;
    // The validity is a period of months or a date: a column each, typed.
    return {
        {c.tx(u"Grupas kods"_s, u"Group code"_s), [](const R &r) { return textCell(r.groupCode); }},
        {c.tx(u"Grupa"_s, u"Group"_s), [](const R &r) { return textCell(r.group); }},
        {c.tx(u"Nosaukums"_s, u"Name"_s), [](const R &r) { return textCell(plainText(r.item.name)); }},
        {c.tx(u"Iegādes dat."_s, u"Purchased"_s), [](const R &r) { return dateCell(r.item.purchased); }},
        {c.tx(u"Derīgums, mēn."_s, u"Validity, months"_s),
         [pieces](const R &r) { return pieces(r.item.periods) >= 1 ? QVariant(pieces(r.item.periods)) : QVariant(); }},
        {c.tx(u"Derīgs līdz"_s, u"Valid until"_s),
         [pieces](const R &r) { return pieces(r.item.periods) >= 1 ? QVariant() : dateCell(r.item.validUntil, 2); }},
        {c.tx(u"Izmērs"_s, u"Size"_s), [](const R &r) { return textCell(sizeText(r.item.letterSize, r.item.size)); }},
        {c.tx(u"Saņemts"_s, u"Received"_s), [pieces](const R &r) -> QVariant { return pieces(r.item.bought); }},
        {c.tx(u"Izsniegts"_s, u"Issued"_s), [pieces](const R &r) -> QVariant { return pieces(r.item.issued); }},
        {c.tx(u"Norakstīts"_s, u"Written off"_s), [pieces](const R &r) -> QVariant { return pieces(r.item.writtenOff); }},
        {c.tx(u"Atlikums"_s, u"Remaining"_s),
         [](const R &r) -> QVariant { return remainingPieces(r.item.bought, r.item.issued, r.item.writtenOff); }},
        {c.tx(u"Apraksts"_s, u"Description"_s), [](const R &r) { return textCell(plainText(r.item.description).trimmed()); }},
    };
}

} // namespace risks::report
