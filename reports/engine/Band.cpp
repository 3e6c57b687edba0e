/*
 * Holds the engine's band model and turns bands into laid-out page pieces. A Band collects
 * elements through chained setters, each of which appends one Element. layoutBand walks those
 * elements in order, breaking text into aligned lines and fitting pictures. It yields a LaidBand
 * whose height is the lowest point any element reached. LaidBand::takeTop splits a laid band at a
 * given height for a page break. It moves the cut above any text line or picture it would slice,
 * and it splits boxes across both parts.
 */
#include "reports/engine/Band.h"

#include <algorithm>

namespace risks::report {

QString bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::Title:
        return QStringLiteral("title");
    case BandKind::PageHeader:
        return QStringLiteral("pageHeader");
    case BandKind::ColumnHeader:
        return QStringLiteral("columnHeader");
    case BandKind::GroupHeader:
        return QStringLiteral("groupHeader");
    case BandKind::Detail:
        return QStringLiteral("detail");
    case BandKind::SubDetail:
        return QStringLiteral("subDetail");
    case BandKind::Child:
        return QStringLiteral("child");
    case BandKind::GroupFooter:
        return QStringLiteral("groupFooter");
    case BandKind::Summary:
        return QStringLiteral("summary");
    case BandKind::PageFooter:
        return QStringLiteral("pageFooter");
    }
    // This point is reached only for a value outside the listed cases, and an empty name results.
    return {};
}

Band::Band(BandKind kind, qreal height, const QString &name) : m_kind(kind), m_name(name), m_height(height)
{
}

Band &Band::setHeight(qreal height)
{
    m_height = height;
    return *this;
}

Band &Band::text(const QRectF &rect, const QString &text, const TextStyle &style, bool wrap)
{
    Element e;
    e.kind = Element::Kind::Text;
    e.rect = rect;
    e.text = text;
    e.style = style;
    e.wrap = wrap;
    m_elements.append(std::move(e));
    return *this;
}

Band &Band::text(qreal x, qreal y, qreal width, const QString &text, const TextStyle &style, bool wrap)
{
    // A zero height leaves the element's height to its lines, because layoutText lowers the bottom
    // one line at a time.
    return this->text(QRectF(x, y, width, 0), text, style, wrap);
}

Band &Band::pageNumber(const QRectF &rect, const TextStyle &style, const QString &pattern)
{
    Element e;
    e.kind = Element::Kind::PageNumber;
    e.rect = rect;
    e.text = pattern;
    e.style = style;
    e.wrap = false;
    m_elements.append(std::move(e));
    return *this;
}

Band &Band::hline(qreal y, qreal x1, qreal x2, qreal pen)
{
    Element e;
    e.kind = Element::Kind::Line;
    // The line is stored as a zero-height rect from (x1, y) to (x2, y).
    e.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    e.pen = pen;
    m_elements.append(std::move(e));
    return *this;
}

Band &Band::box(const QRectF &rect, qreal pen, QRgb fill)
{
    Element e;
    e.kind = Element::Kind::Box;
    e.rect = rect;
    e.pen = pen;
    e.fill = fill;
    m_elements.append(std::move(e));
    return *this;
}

Band &Band::picture(const QRectF &rect, const QImage &image, bool keepAspect)
{
    Element e;
    e.kind = Element::Kind::Picture;
    e.rect = rect;
    e.image = image;
    e.keepAspect = keepAspect;
    m_elements.append(std::move(e));
    return *this;
}

Band &Band::setKeepWithNext(bool on)
{
    m_keepWithNext = on;
    return *this;
}

namespace {

void layoutText(const Band::Element &e, const QString &text, qreal left, LaidBand &out, qreal &bottom)
{
    const StyleMetrics &m = styleMetrics(e.style);
    const QList<TextLine> lines = breakText(text, e.style, e.rect.width(), e.wrap);
    qreal y = e.rect.top();
    if (lines.isEmpty())
        y += m.lineHeight; // an empty field keeps its line
    for (const TextLine &line : lines) {
        // Blank lines emit no item but still advance y, so the spacing between lines is kept.
        if (!line.text.isEmpty()) {
            qreal x = left + e.rect.left();
            if (e.style.align & Qt::AlignRight)
                x += e.rect.width() - line.width;
            else if (e.style.align & Qt::AlignHCenter)
                x += (e.rect.width() - line.width) / 2;
            out.items.append({LaidBand::Item::Kind::Text, QRectF(x, y, line.width, m.lineHeight), line.text,
                              e.style, 0, 0, {}});
        }
        y += m.lineHeight;
    }
    // The bottom becomes the greatest of the last line's end, the element's own rect bottom and
    // what earlier elements reached.
    bottom = std::max({bottom, y, e.rect.bottom()});
}

QRectF fitted(const QRectF &area, const QSize &size)
{
    // An empty image size leaves the whole area in use.
    if (size.isEmpty())
        return area;
    // An area of 200 by 100 with a 400 by 400 image scales the image to 100 by 100 and centres it,
    // 50 in from the left and at the top.
    QSizeF s = QSizeF(size).scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.left() + (area.width() - s.width()) / 2, area.top() + (area.height() - s.height()) / 2,
                  s.width(), s.height());
}

} // namespace

LaidBand layoutBand(const Band &band, qreal left, int pageNumber)
{
    LaidBand out;
    out.kind = band.kind();
    out.name = band.name();
    out.keepWithNext = band.keepWithNext();
    // The band's declared height is a minimum; elements reaching lower make the laid band taller.
    qreal bottom = band.height();
    for (const Band::Element &e : band.elements()) {
        switch (e.kind) {
        case Band::Element::Kind::Text:
            layoutText(e, e.text, left, out, bottom);
            break;
        case Band::Element::Kind::PageNumber:
            // The pattern's %1 is replaced by the page number.
            layoutText(e, e.text.arg(pageNumber), left, out, bottom);
            break;
        case Band::Element::Kind::Line:
            out.items.append({LaidBand::Item::Kind::Line, e.rect.translated(left, 0), {}, {}, e.pen, 0, {}});
            bottom = std::max(bottom, e.rect.bottom());
            break;
        case Band::Element::Kind::Box:
            out.items.append({LaidBand::Item::Kind::Box, e.rect.translated(left, 0), {}, {}, e.pen, e.fill, {}});
            bottom = std::max(bottom, e.rect.bottom());
            break;
        case Band::Element::Kind::Picture:
            // A null image draws nothing but still reserves its rect in the band's height.
            if (!e.image.isNull()) {
                const QRectF area = e.rect.translated(left, 0);
                out.items.append({LaidBand::Item::Kind::Image, e.keepAspect ? fitted(area, e.image.size()) : area,
                                  {}, {}, 0, 0, e.image});
            }
            bottom = std::max(bottom, e.rect.bottom());
            break;
        }
    }
    out.height = bottom;
    return out;
}

LaidBand LaidBand::takeTop(qreal at)
{
    // Move the cut up until no line of text or picture straddles it.
    qreal cut = at;
    // The loop repeats until nothing moves, because raising the cut to one item's top can make it
    // fall inside an earlier item; the 0.01 allowance ignores rounding at touching edges.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Item &item : std::as_const(items)) {
            const bool solid = item.kind == Item::Kind::Text || item.kind == Item::Kind::Image;
            if (solid && item.rect.top() < cut && item.rect.bottom() > cut + 0.01) {
                cut = item.rect.top();
                moved = true;
            }
        }
    }
    // Take a cut at 5 with a first text line from 0 to 12: the loop moves the cut to 0, first
    // becomes 12, and the cut is max(12, 5) = 12.
    if (cut <= 0.01) {
        // Nothing fits above the cut: take the first solid item whole.
        qreal first = height;
        for (const Item &item : std::as_const(items))
            if (item.kind == Item::Kind::Text || item.kind == Item::Kind::Image)
                first = std::min(first, item.rect.bottom());
        cut = std::max(first, std::min(at, height));
        // With no solid item the cut falls back to at, no less than 1 and no more than the height,
        // so a taller band still advances.
        if (cut <= 0.01)
            cut = std::min(height, std::max<qreal>(at, 1));
    }

    LaidBand top;
    top.kind = kind;
    top.name = name;
    top.group = group;
    top.height = cut;
    QList<Item> rest;
    for (Item &item : items) {
        if (item.kind == Item::Kind::Box && item.rect.top() < cut && item.rect.bottom() > cut) {
            // A frame around the split part is drawn on both pages.
            Item upper = item;
            upper.rect.setBottom(cut);
            top.items.append(upper);
            item.rect.setTop(cut);
            item.rect.translate(0, -cut);
            rest.append(std::move(item));
        } else if (item.rect.top() < cut - 0.01 || (item.kind == Item::Kind::Line && item.rect.top() <= cut)) {
            top.items.append(std::move(item));
        } else {
            // Items left for the remainder are shifted up so that it starts at 0.
            item.rect.translate(0, -cut);
            rest.append(std::move(item));
        }
    }
    items = std::move(rest);
    // This band itself becomes the remainder, and the part above the cut is returned.
    height -= cut;
    return top;
}

} // namespace risks::report
