/*
 * Holds a laid-out report as pages of positioned items, with text styles, band names and pictures
 * stored once in tables that the items index into. The layout adds pages and registers styles,
 * band names and pictures as it places bands. When the report is streamed, handOnPages drops the
 * kept pages but counts them, so page indices stay the same for the whole report. texts(), dump()
 * and bandHeights() read only the kept pages, in reading order, for checks and tests.
 */
#include "print/engine/ReportDocument.h"

#include <algorithm>

namespace risks::report {

QSizeF PageSetup::pageSize() const
{
    // The sheet is A4 in layout units, and landscape swaps width and height.
    const QSizeF a4(fromMm(210), fromMm(297));
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

QRectF PageSetup::bodyRect() const
{
    const QSizeF size = pageSize();
    // Each margin is taken off its own edge, so the right and bottom edges are measured back from
    // the page size.
    return QRectF(QPointF(fromMm(marginsMm.left()), fromMm(marginsMm.top())),
                  QPointF(size.width() - fromMm(marginsMm.right()), size.height() - fromMm(marginsMm.bottom())));
}

ReportDocument::ReportDocument(const QString &title, const PageSetup &setup) : m_title(title), m_setup(setup)
{
}

ReportPage &ReportDocument::addPage()
{
    m_pages.append(ReportPage());
    return m_pages.last();
}

void ReportDocument::removeLastPage()
{
    if (!m_pages.isEmpty())
        m_pages.removeLast();
}

void ReportDocument::handOnPages()
{
    // The count keeps page indices running; with 3 pages handed on and 2 kept, index 4 reads the
    // kept page at position 1.
    m_handedOn += int(m_pages.size());
    m_pages.clear();
    // Styles and band names stay, so the indices already given out remain valid; a picture is
    // added again by the next page that uses it.
    m_images.clear();
}

quint16 ReportDocument::styleIndex(const TextStyle &style)
{
    // An equal style that is already stored gives back its index, so many items share one entry.
    const qsizetype i = m_styles.indexOf(style);
    if (i >= 0)
        return quint16(i);
    m_styles.append(style);
    return quint16(m_styles.size() - 1);
}

quint16 ReportDocument::bandIndex(const QString &name)
{
    const qsizetype i = m_bandNames.indexOf(name);
    if (i >= 0)
        return quint16(i);
    m_bandNames.append(name);
    return quint16(m_bandNames.size() - 1);
}

int ReportDocument::imageIndex(const QImage &image)
{
    // The same picture on many pages is kept once (QImage shares its data).
    for (int i = 0; i < m_images.size(); ++i)
        if (m_images.at(i).cacheKey() == image.cacheKey())
            return i;
    m_images.append(image);
    return int(m_images.size() - 1);
}

namespace {

// Items of a page in reading order: by line (top), then from the left.
QList<const ReportItem *> readingOrder(const ReportPage &page)
{
    QList<const ReportItem *> items;
    items.reserve(page.items.size());
    for (const ReportItem &item : page.items)
        items.append(&item);
    std::stable_sort(items.begin(), items.end(), [](const ReportItem *a, const ReportItem *b) {
        // Tops are compared in tenths of a unit, so 100.02 and 100.04 both become 1000 and count
        // as one line, ordered by left. The stable sort keeps the insertion order of items that
        // tie on both.
        const qreal ya = qRound(a->rect.top() * 10), yb = qRound(b->rect.top() * 10);
        if (ya != yb)
            return ya < yb;
        return a->rect.left() < b->rect.left();
    });
    return items;
}

} // namespace

QStringList ReportDocument::texts() const
{
    QStringList out;
    for (const ReportPage &page : m_pages)
        for (const ReportItem *item : readingOrder(page))
            if (item->kind == ReportItem::Kind::Text)
                out << item->text;
    return out;
}

QStringList ReportDocument::texts(const QString &band) const
{
    QStringList out;
    // A band name that was never registered gives an empty list without looking at the pages.
    const qsizetype b = m_bandNames.indexOf(band);
    if (b < 0)
        return out;
    for (const ReportPage &page : m_pages)
        for (const ReportItem *item : readingOrder(page))
            if (item->kind == ReportItem::Kind::Text && item->band == b)
                out << item->text;
    return out;
}

QString ReportDocument::dump() const
{
    QString out;
    const QSizeF size = pageSize();
    out += QStringLiteral("report %1, %2 x %3\n").arg(m_title).arg(qRound(size.width())).arg(qRound(size.height()));
    for (int p = 0; p < m_pages.size(); ++p) {
        // The first figure counts pages from 1 over the whole report, including those handed on;
        // the second is the printed number, which starts at firstPageNumber.
        out += QStringLiteral("page %1 (number %2)\n").arg(m_handedOn + p + 1).arg(pageNumber(m_handedOn + p));
        for (const ReportItem *item : readingOrder(m_pages.at(p))) {
            const QString where = QStringLiteral("  %1 %2,%3 ")
                                      .arg(bandName(*item), -16)
                                      .arg(qRound(item->rect.left()), 4)
                                      .arg(qRound(item->rect.top()), 4);
            switch (item->kind) {
            case ReportItem::Kind::Text: {
                const TextStyle &s = m_styles.at(item->style);
                // The flags are the size followed by b, i or u, so a bold, underlined size 10 text
                // gives 10bu.
                QString flags = QString::number(s.size);
                if (s.bold)
                    flags += QLatin1Char('b');
                if (s.italic)
                    flags += QLatin1Char('i');
                if (s.underline)
                    flags += QLatin1Char('u');
                out += where + QStringLiteral("text %1 \"%2\"\n").arg(flags, item->text);
                break;
            }
            case ReportItem::Kind::Line:
                // The start of the line is the position already written in where; only its end is
                // added.
                out += where + QStringLiteral("line to %1,%2\n")
                                   .arg(qRound(item->rect.right()))
                                   .arg(qRound(item->rect.bottom()));
                break;
            case ReportItem::Kind::Box:
                out += where + QStringLiteral("box %1 x %2\n")
                                   .arg(qRound(item->rect.width()))
                                   .arg(qRound(item->rect.height()));
                break;
            case ReportItem::Kind::Image:
                out += where + QStringLiteral("picture %1 x %2\n")
                                   .arg(qRound(item->rect.width()))
                                   .arg(qRound(item->rect.height()));
                break;
            }
        }
    }
    return out;
}

QList<qreal> bandHeights(const ReportDocument &doc, const QString &band)
{
    QList<qreal> out;
    // Only kept pages are read, so pages already handed on add no heights.
    const qsizetype b = doc.bandNames().indexOf(band);
    if (b < 0)
        return out;
    for (const ReportPage &page : doc.pages())
        for (const PlacedBand &placed : page.bands)
            if (placed.band == b)
                out.append(placed.height);
    return out;
}

} // namespace risks::report
