/*
 * Band records its elements (texts, page numbers, rules, boxes, pictures) in band coordinates, and
 * layoutBand measures them into a LaidBand with sheet x positions and a final height. Rules and
 * frames that stretch to the bottom are placed in a second pass, once that height is known. The
 * LaidBand methods serve page breaking. cutAt finds a cut that passes through no text or picture,
 * balancedCut keeps a least number of lines on each side, takeTop splits the band in two, and
 * fitPictures shrinks tall pictures. Line counts treat text and picture edges within half a unit
 * as one line.
 */
#include "print/engine/Band.h"

#include <algorithm>
#include <cmath>

#include <QtMath>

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
    // Reached only for a value outside the enum, which gets an empty name.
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
    // A height of 0 makes the text at least one line tall.
    return this->text(QRectF(x, y, width, 0), text, style, wrap);
}

Band &Band::baselineText(qreal x, qreal baseline, qreal width, const QString &text, const TextStyle &style, bool wrap)
{
    this->text(QRectF(x, baseline, width, 0), text, style, wrap);
    // last() is the element just added by text().
    m_elements.last().onBaseline = true;
    return *this;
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
    // A line is kept as a rectangle with no height (or no width) between its two ends.
    e.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    e.pen = pen;
    m_elements.append(std::move(e));
    return *this;
}

Band &Band::vline(qreal x, qreal y1, qreal y2, qreal pen)
{
    Element e;
    e.kind = Element::Kind::Line;
    e.rect = QRectF(QPointF(x, y1), QPointF(x, y2));
    e.pen = pen;
    m_elements.append(std::move(e));
    return *this;
}

Band &Band::vlineToBottom(qreal x, qreal y, qreal pen)
{
    // Both ends start at y; the second pass of layoutBand moves the lower end to the band's
    // bottom.
    vline(x, y, y, pen);
    m_elements.last().toBottom = true;
    return *this;
}

Band &Band::boxToBottom(qreal x, qreal y, qreal width, qreal pen)
{
    box(QRectF(x, y, width, 0), pen);
    m_elements.last().toBottom = true;
    return *this;
}

Band &Band::hlineAtBottom(qreal x1, qreal x2, qreal pen)
{
    // The y of 0 is not used: the second pass draws the rule at the final bottom.
    hline(0, x1, x2, pen);
    m_elements.last().atBottom = true;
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
    return picture(rect, image, keepAspect ? PictureFit::Scaled : PictureFit::Stretched);
}

Band &Band::picture(const QRectF &rect, const QImage &image, PictureFit fit)
{
    Element e;
    e.kind = Element::Kind::Picture;
    e.rect = rect;
    // Unscaled pictures keep every pixel, one pixel per unit. The others are reduced to at most
    // two pixels per unit of the area.
    e.image = fit == PictureFit::Unscaled ? image : printImage(image, rect.size());
    e.fit = fit;
    m_elements.append(std::move(e));
    return *this;
}

Band &Band::append(const Band &other)
{
    // Only the elements are copied, with no offset; the other band's height, padding and flags are
    // ignored.
    m_elements.append(other.m_elements);
    return *this;
}

Band &Band::setPadding(qreal bottom)
{
    m_padding = bottom;
    return *this;
}

Band &Band::setKeepWithNext(bool on)
{
    m_keepWithNext = on;
    return *this;
}

Band &Band::setSplittable(bool on, int minLines)
{
    m_splittable = on;
    // A minLines below 1 is raised to 1.
    m_minSplitLines = std::max(1, minLines);
    return *this;
}

namespace {

void layoutText(const Band::Element &e, const QString &text, qreal left, LaidBand &out, qreal &bottom)
{
    const StyleMetrics &m = styleMetrics(e.style);
    const QList<TextLine> lines = breakText(text, e.style, e.rect.width(), e.wrap);
    // A baseline rect puts the line's top one ascent above the given y.
    qreal y = e.onBaseline ? e.rect.top() - m.metrics.ascent() : e.rect.top();
    if (lines.isEmpty())
        y += m.lineHeight; // an empty field keeps its line
    for (const TextLine &line : lines) {
        // Empty lines still advance y, but add no item.
        if (!line.text.isEmpty()) {
            qreal x = left + e.rect.left();
            // For example, a 100-wide box with a 60-wide line: right alignment starts it 40 in,
            // centring starts it 20 in.
            if (e.style.align & Qt::AlignRight)
                x += e.rect.width() - line.width;
            else if (e.style.align & Qt::AlignHCenter)
                x += (e.rect.width() - line.width) / 2;
            out.items.append({LaidBand::Item::Kind::Text, QRectF(x, y, line.width, m.lineHeight), line.text,
                              e.style, 0, 0, {}});
        }
        y += m.lineHeight;
    }
    // The rect's bottom acts as a least height, except for baseline text, whose rect marks a
    // baseline, not a box.
    bottom = std::max({bottom, y, e.onBaseline ? y : e.rect.bottom()});
}

QRectF fitted(const QRectF &area, const QSize &size)
{
    if (size.isEmpty())
        return area;
    // For example, a 400 by 100 image in a 100 by 50 area becomes 100 by 25, placed 12.5 down.
    QSizeF s = QSizeF(size).scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.left() + (area.width() - s.width()) / 2, area.top() + (area.height() - s.height()) / 2,
                  s.width(), s.height());
}

// A picture at its own size from the area's top left, cut to the area (an
// area of no height cuts only at the right).
QImage cutToArea(const QImage &image, const QRectF &area)
{
    // The 0.01 lets an area of 99.999 count as 100 pixels.
    const int width = std::min(image.width(), int(std::floor(area.width() + 0.01)));
    const int height = area.height() > 0 ? std::min(image.height(), int(std::floor(area.height() + 0.01)))
                                         : image.height();
    if (width == image.width() && height == image.height())
        return image;
    // The max keeps a negative area from giving a negative copy size.
    return image.copy(0, 0, std::max(width, 0), std::max(height, 0));
}

} // namespace

QImage printImage(const QImage &image, const QSizeF &area)
{
    // Two pixels a layout unit (192 per inch) print sharp; more only make
    // the file and the printer's work larger.
    const QSize most(qCeil(area.width() * 2), qCeil(area.height() * 2));
    // Null images, areas with no size and images already small enough are returned unchanged.
    if (image.isNull() || most.isEmpty() || (image.width() <= most.width() && image.height() <= most.height()))
        return image;
    return image.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

LaidBand layoutBand(const Band &band, qreal left, int pageNumber)
{
    LaidBand out;
    out.kind = band.kind();
    out.name = band.name();
    out.keepWithNext = band.keepWithNext();
    out.splittable = band.splittable();
    out.minSplitLines = band.minSplitLines();
    qreal bottom = 0;
    for (const Band::Element &e : band.elements()) {
        if (e.toBottom || e.atBottom)
            continue; // placed once the bottom is known
        switch (e.kind) {
        case Band::Element::Kind::Text:
            layoutText(e, e.text, left, out, bottom);
            break;
        case Band::Element::Kind::PageNumber:
            // The page number replaces %1 in the pattern.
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
            if (!e.image.isNull()) {
                const QRectF area = e.rect.translated(left, 0);
                switch (e.fit) {
                case Band::PictureFit::Scaled:
                    out.items.append({LaidBand::Item::Kind::Image, fitted(area, e.image.size()), {}, {}, 0, 0, e.image});
                    break;
                case Band::PictureFit::Stretched:
                    out.items.append({LaidBand::Item::Kind::Image, area, {}, {}, 0, 0, e.image});
                    break;
                case Band::PictureFit::Unscaled: {
                    const QImage cut = cutToArea(e.image, area);
                    if (!cut.isNull())
                        out.items.append({LaidBand::Item::Kind::Image, QRectF(area.topLeft(), QSizeF(cut.size())), {},
                                          {}, 0, 0, cut});
                    break;
                }
                }
            }
            // The designed rect counts for the bottom even when the picture is null or drawn
            // smaller.
            bottom = std::max(bottom, e.rect.bottom());
            break;
        }
    }
    // The band is as tall as designed, or as its content and the padding.
    bottom = std::max(band.height(), bottom + band.padding());
    // Second pass: an atBottom rule runs across its x range at the final bottom. A toBottom line
    // or box runs from its own top down to that bottom.
    for (const Band::Element &e : band.elements()) {
        if (e.atBottom)
            out.items.append({LaidBand::Item::Kind::Line, QRectF(QPointF(left + e.rect.left(), bottom),
                                                                 QPointF(left + e.rect.right(), bottom)),
                              {}, {}, e.pen, 0, {}});
        else if (e.toBottom)
            out.items.append({e.kind == Band::Element::Kind::Box ? LaidBand::Item::Kind::Box : LaidBand::Item::Kind::Line,
                              QRectF(QPointF(left + e.rect.left(), e.rect.top()), QPointF(left + e.rect.right(), bottom)),
                              {}, {}, e.pen, e.fill, {}});
    }
    // For example, a designed height of 20 with content ending at 14 and padding 3 stays 20;
    // content ending at 30 gives 33.
    out.height = bottom;
    return out;
}

namespace {

bool solid(const LaidBand::Item &item)
{
    // Only texts and pictures make lines; rules and boxes never do.
    return item.kind == LaidBand::Item::Kind::Text || item.kind == LaidBand::Item::Kind::Image;
}

// The distinct tops (or bottoms) of the band's lines: texts side by side in
// cells, and a picture, make one line each.
QList<qreal> lineEdges(const QList<LaidBand::Item> &items, bool bottoms)
{
    QList<qreal> edges;
    for (const LaidBand::Item &item : items)
        if (solid(item))
            edges.append(bottoms ? item.rect.bottom() : item.rect.top());
    std::sort(edges.begin(), edges.end());
    QList<qreal> distinct;
    for (qreal e : std::as_const(edges))
        if (distinct.isEmpty() || e - distinct.last() > 0.5)
            distinct.append(e);
    return distinct;
}

} // namespace

int LaidBand::textLinesAbove(qreal y) const
{
    const QList<qreal> bottoms = lineEdges(items, true);
    return int(std::count_if(bottoms.begin(), bottoms.end(), [y](qreal b) { return b <= y + 0.01; }));
}

int LaidBand::textLinesBelow(qreal y) const
{
    const QList<qreal> tops = lineEdges(items, false);
    return int(std::count_if(tops.begin(), tops.end(), [y](qreal t) { return t >= y - 0.01; }));
}

bool LaidBand::contentBelow(qreal y) const
{
    return std::any_of(items.begin(), items.end(),
                       [y](const Item &item) { return solid(item) && item.rect.bottom() > y + 0.01; });
}

qreal LaidBand::balancedCut(qreal at, int minLines) const
{
    qreal cut = cutAt(at);
    // A result of 0 means the band should not be split here.
    if (textLinesAbove(cut) < minLines)
        return 0;
    if (!contentBelow(cut) || textLinesBelow(cut) >= minLines)
        return cut;
    // Too few lines would go on alone: leave more of them for overleaf.
    const QList<qreal> tops = lineEdges(items, false);
    // keep is how many lines stay. Cutting at the top of line number keep leaves exactly minLines
    // below. For example, with 5 lines and minLines of 2, keep is 3 and the last two lines go
    // overleaf.
    const qsizetype keep = tops.size() - minLines;
    if (keep < minLines)
        return 0;
    cut = cutAt(std::min(at, tops.at(keep)));
    // cutAt may move the cut higher than asked, so the lines above are counted again.
    return textLinesAbove(cut) >= minLines ? cut : 0;
}

qreal LaidBand::tallestPicture() const
{
    qreal tallest = 0;
    for (const Item &item : items)
        if (item.kind == Item::Kind::Image)
            tallest = std::max(tallest, item.rect.height());
    return tallest;
}

void LaidBand::fitPictures(qreal maxHeight)
{
    if (maxHeight <= 0)
        return;
    for (qsizetype i = 0; i < items.size(); ++i) {
        Item &picture = items[i];
        if (picture.kind != Item::Kind::Image || picture.rect.height() <= maxHeight + 0.01)
            continue;
        const qreal oldBottom = picture.rect.bottom();
        const qreal delta = picture.rect.height() - maxHeight;
        // The top left corner stays, and the width shrinks in the same ratio. A picture 200 tall
        // fitted to 100 halves in width and frees a delta of 100.
        picture.rect.setSize(QSizeF(picture.rect.width() * maxHeight / picture.rect.height(), maxHeight));
        // The pixels are reduced again for the smaller area.
        picture.image = printImage(picture.image, picture.rect.size());
        for (qsizetype j = 0; j < items.size(); ++j) {
            if (j == i)
                continue;
            QRectF &r = items[j].rect;
            // Items starting at or under the picture's old bottom move up whole. Items crossing
            // that bottom lose the delta from their length. Items above stay.
            if (r.top() >= oldBottom - 0.01)
                r.translate(0, -delta);
            else if (r.bottom() >= oldBottom - 0.01)
                r.setBottom(r.bottom() - delta); // a rule or frame beside it
        }
        // The band shrinks once for each picture fitted.
        height -= delta;
    }
}

qreal LaidBand::heightForLines(int lines) const
{
    QList<qreal> bottoms;
    for (const Item &item : items)
        if (item.kind == Item::Kind::Text)
            bottoms.append(item.rect.bottom());
    // Text items are counted one by one here, not merged into lines. Asking for no lines, or for
    // more lines than there are items, gives the whole height.
    if (bottoms.size() <= lines || lines <= 0)
        return height;
    std::sort(bottoms.begin(), bottoms.end());
    return bottoms.at(lines - 1);
}

qreal LaidBand::cutAt(qreal at) const
{
    // Move the cut up until no line of text or picture straddles it.
    qreal cut = at;
    // Repeats because moving the cut up can make another item straddle it. For example, a cut at
    // 15 with items 10 to 20 and 8 to 12 moves to 10, then to 8.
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
    // A cut at 0 means the first line is taller than at.
    if (cut <= 0.01) {
        // Nothing fits above the cut: take the first solid item whole.
        qreal first = height;
        for (const Item &item : std::as_const(items))
            if (item.kind == Item::Kind::Text || item.kind == Item::Kind::Image)
                first = std::min(first, item.rect.bottom());
        // The cut is at least the bottom of the first text or picture (so it is taken whole), or
        // at, but never past the height.
        cut = std::max(first, std::min(at, height));
        // With nothing solid and at not above 0, the cut is at least 1 unit, capped at the height,
        // so each split makes progress.
        if (cut <= 0.01)
            cut = std::min(height, std::max<qreal>(at, 1));
    }
    return cut;
}

LaidBand LaidBand::takeTop(qreal at)
{
    const qreal cut = cutAt(at);
    LaidBand top;
    top.kind = kind;
    top.name = name;
    top.group = group;
    top.seq = seq;
    top.height = cut;
    QList<Item> rest;
    for (Item &item : items) {
        const bool straddles = item.rect.top() < cut - 0.01 && item.rect.bottom() > cut + 0.01;
        // A rule or frame crossing the cut is cut in two: the upper piece ends at the cut, and the
        // lower piece starts at 0 in the rest.
        if ((item.kind == Item::Kind::Box || item.kind == Item::Kind::Line) && straddles) {
            // A frame or rule around the split part is drawn on both pages.
            Item upper = item;
            upper.rect.setBottom(cut);
            top.items.append(upper);
            item.rect.setTop(cut);
            item.rect.translate(0, -cut);
            rest.append(std::move(item));
        } else if (item.rect.top() < cut - 0.01 || (item.kind == Item::Kind::Line && item.rect.top() <= cut)) {
            top.items.append(std::move(item));
        } else {
            item.rect.translate(0, -cut);
            rest.append(std::move(item));
        }
    }
    if (std::none_of(rest.begin(), rest.end(), solid)) {
        // Only room and rules were left: the band ends here. Its bottom rules
        // close the part that stays; stubs of rules and frames go.
        for (Item &item : rest) {
            // The remaining items return to their old positions, clamped to the cut. Horizontal
            // rules below the cut land on it and close the part; pieces left with no height are
            // dropped.
            item.rect.translate(0, cut);
            item.rect.setTop(std::min(item.rect.top(), cut));
            item.rect.setBottom(std::min(item.rect.bottom(), cut));
            const bool horizontal = item.kind == Item::Kind::Line && item.rect.height() <= 0.01
                                    && item.rect.width() > 0.01;
            if (horizontal || item.rect.height() > 0.01)
                top.items.append(std::move(item));
        }
        rest.clear();
        items.clear();
        // A height of 0 with no items means nothing of the band remains.
        height = 0;
        return top;
    }
    items = std::move(rest);
    // The rest starts at 0 and is shorter by the part taken.
    height -= cut;
    return top;
}

} // namespace risks::report
