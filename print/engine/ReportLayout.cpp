#include "print/engine/ReportLayout.h"

namespace risks::report {

namespace {
bool strict = false;
}

void setStrictBands(bool on)
{
    strict = on;
}

bool strictBands()
{
    return strict;
}

ReportLayout::ReportLayout(const QString &title, const PageSetup &setup)
    : m_setup(setup), m_body(setup.bodyRect()), m_doc(title, setup)
{
}

void ReportLayout::addPageHeader(const Band &band)
{
    m_pageHeaders.append(band);
}

void ReportLayout::addColumnHeader(const Band &band)
{
    m_columnHeaders.append(band);
}

void ReportLayout::setPageFooter(const Band &band)
{
    m_pageFooter = band;
    m_footerHeight = measure(band, m_setup.firstPageNumber).height;
}

void ReportLayout::setTitle(const Band &band)
{
    m_title = band;
}

LaidBand ReportLayout::measure(const Band &band, int pageNumber) const
{
    return layoutBand(band, m_body.left(), pageNumber);
}

qreal ReportLayout::printableHeight() const
{
    if (m_printableHeight)
        return *m_printableHeight;
    qreal height = bottomLimit() - m_body.top();
    for (const Band &band : std::as_const(m_pageHeaders))
        height -= measure(band).height;
    for (const Band &band : std::as_const(m_columnHeaders))
        height -= measure(band).height;
    // The frame is set before the body, so this holds from the first band on.
    if (m_page)
        m_printableHeight = height;
    return height;
}

LaidBand ReportLayout::measureBody(const Band &band)
{
    LaidBand laid = measure(band);
    const qreal limit = printableHeight();
    if (laid.tallestPicture() > limit + 0.01 || band.height() > limit + 0.01) {
        if (strict)
            throw BandTooTall(QStringLiteral("%1: band \"%2\" is %3 units tall, the page holds %4")
                                  .arg(m_doc.title(), laid.name)
                                  .arg(std::max(laid.tallestPicture(), band.height()))
                                  .arg(limit)
                                  .toStdString());
        laid.fitPictures(limit);
    }
    return laid;
}

void ReportLayout::ensurePage()
{
    if (!m_page)
        startPage();
}

void ReportLayout::startPage()
{
    m_page = &m_doc.addPage();
    m_pageHasContent = false;
    const int index = m_doc.pageCount() - 1;
    const int number = m_doc.pageNumber(index);
    m_y = m_body.top();
    m_bodyTop = m_y;

    // The frame of the page goes on whole, whatever room it takes.
    for (const Band &band : std::as_const(m_pageHeaders))
        place(measure(band, number), false);
    if (index == 0 && m_title) {
        // The title is the first page's content, though placed with its frame.
        const qsizetype first = m_page->items.size();
        place(measure(*m_title, number), false);
        for (qsizetype i = first; i < m_page->items.size(); ++i)
            m_page->items[i].frame = false;
    }
    for (const Band &band : std::as_const(m_columnHeaders))
        place(measure(band, number), false);
    // Groups that go on from the last page show their headers again.
    for (const Group &group : std::as_const(m_groups))
        if (group.placed && group.repeat)
            for (const Band &band : group.headers)
                place(measure(band, number), false);
    m_bodyTop = m_y;
    for (Frame &frame : m_frames)
        frame.top.reset();
}

void ReportLayout::closeFrame(const Frame &frame)
{
    if (!frame.top || !m_page)
        return;
    ReportItem box;
    box.kind = ReportItem::Kind::Box;
    box.band = m_doc.bandIndex(QStringLiteral("frame"));
    box.rect = QRectF(m_body.left() + frame.x, *frame.top, frame.width, m_y - *frame.top);
    box.pen = frame.pen;
    m_page->items.append(box);
}

void ReportLayout::finishPage()
{
    if (!m_page)
        return;
    for (const Frame &frame : std::as_const(m_frames))
        closeFrame(frame);
    // A frame whose last band is on this page is done.
    m_frames.removeIf([this](const Frame &frame) { return frame.lastSeq <= m_completedSeq; });
    const int index = m_doc.pageCount() - 1;
    if (!m_pageHasContent && index > 0 && m_doc.hasPage(index)) {
        // Nothing of the body reached this page (rules or room left over
        // from the last one): it is not emitted, and the next page takes
        // its number.
        m_doc.removeLastPage();
        m_page = nullptr;
        return;
    }
    if (m_pageFooter) {
        const int number = m_doc.pageNumber(index);
        m_y = bottomLimit();
        place(measure(*m_pageFooter, number), false);
    }
    m_page = nullptr;
    if (m_sink && !m_stopped) {
        if (!m_sink->takePage(m_doc, index)) {
            m_stopped = true;
            m_sinkError = m_sink->error();
        }
        m_doc.handOnPages();
    }
    if (m_progress && !m_stopped && !m_progress->step(RunProgress::Stage::Layout, index + 1, 0))
        m_stopped = true;
}

void ReportLayout::beginFrame(qreal x, qreal width, qreal pen)
{
    // Bands still waiting to be placed stay outside the frame.
    m_frames.append(Frame{x, width, pen, m_seq + 1, INT_MAX, std::nullopt});
}

void ReportLayout::endFrame()
{
    for (qsizetype i = m_frames.size() - 1; i >= 0; --i)
        if (m_frames.at(i).lastSeq == INT_MAX) {
            m_frames[i].lastSeq = m_seq;
            return;
        }
    Q_ASSERT(false);
}

void ReportLayout::place(const LaidBand &band, bool body)
{
    if (body) {
        // Frames whose bands are all placed close above this one.
        for (qsizetype i = 0; i < m_frames.size();) {
            Frame &frame = m_frames[i];
            if (band.seq > frame.lastSeq) {
                closeFrame(frame);
                m_frames.removeAt(i);
                continue;
            }
            if (band.seq >= frame.firstSeq && !frame.top)
                frame.top = m_y;
            ++i;
        }
    }
    const quint16 bandIndex = m_doc.bandIndex(band.name);
    m_page->bands.append(PlacedBand{bandIndex, float(m_y), float(band.height)});
    for (const LaidBand::Item &item : band.items) {
        ReportItem out;
        out.band = bandIndex;
        out.frame = !body;
        if (body && item.kind != LaidBand::Item::Kind::Line && item.kind != LaidBand::Item::Kind::Box)
            m_pageHasContent = true;
        out.rect = item.rect.translated(0, m_y);
        switch (item.kind) {
        case LaidBand::Item::Kind::Text:
            out.kind = ReportItem::Kind::Text;
            out.style = m_doc.styleIndex(item.style);
            out.text = item.text;
            break;
        case LaidBand::Item::Kind::Line:
            out.kind = ReportItem::Kind::Line;
            out.pen = item.pen;
            break;
        case LaidBand::Item::Kind::Box:
            out.kind = ReportItem::Kind::Box;
            out.pen = item.pen;
            out.fill = item.fill;
            break;
        case LaidBand::Item::Kind::Image:
            out.kind = ReportItem::Kind::Image;
            out.image = m_doc.imageIndex(item.image);
            break;
        }
        m_page->items.append(std::move(out));
    }
    m_y += band.height;
    if (band.group)
        for (Group &group : m_groups)
            if (group.id == band.group)
                group.placed = true;
}

void ReportLayout::placeFitting(LaidBand band)
{
    ensurePage();
    while (true) {
        if (band.height <= room() + 0.01) {
            place(band);
            m_completedSeq = std::max(m_completedSeq, band.seq);
            return;
        }
        // A band taller than any page is split anyway: it starts where it is.
        if ((band.splittable || band.height > printableHeight() + 0.01) && pageHasBody() && room() > 0) {
            // Continue overleaf once enough of it fits here and enough is
            // left for there.
            const qreal cut = band.balancedCut(room(), band.minSplitLines);
            if (cut > 0.01 && cut < band.height) {
                const int group = band.group;
                band.group = 0;
                place(band.takeTop(cut));
                band.group = group;
                if (band.items.isEmpty()) {
                    m_completedSeq = std::max(m_completedSeq, band.seq);
                    return;
                }
                finishPage();
                startPage();
                continue;
            }
        }
        if (pageHasBody()) {
            finishPage();
            startPage();
            continue;
        }
        // Taller than a whole page: print what fits and go on overleaf.
        // A picture is never cut: one the room under this page's title or
        // headings cannot hold is made to fit it.
        for (const LaidBand::Item &item : std::as_const(band.items))
            if (item.kind == LaidBand::Item::Kind::Image && item.rect.top() < room()
                && item.rect.bottom() > room() + 0.01) {
                band.fitPictures(room() - item.rect.top());
                break;
            }
        // The group is marked placed only when its header is done.
        const int group = band.group;
        band.group = 0;
        place(band.takeTop(room()));
        band.group = group;
        if (band.items.isEmpty()) {
            m_completedSeq = std::max(m_completedSeq, band.seq);
            return;
        }
        finishPage();
        startPage();
    }
}

void ReportLayout::placeChain(QList<LaidBand> chain)
{
    if (chain.isEmpty())
        return;
    ensurePage();
    qreal total = 0;
    for (const LaidBand &band : std::as_const(chain))
        total += band.height;
    // The last one need only begin here when it will be split anyway.
    if (const LaidBand &last = chain.last(); last.splittable || last.height > printableHeight() + 0.01)
        total -= last.height - last.heightForLines(last.minSplitLines);
    if (total > room() + 0.01 && pageHasBody()) {
        finishPage();
        startPage();
    }
    // Not even a fresh page holds them: the tallest picture among them gives
    // way, so a heading stays on the page of the picture it introduces.
    if (const qreal excess = total - room(); excess > 0.01) {
        LaidBand *pictured = nullptr;
        for (LaidBand &band : chain)
            if (!pictured || band.tallestPicture() > pictured->tallestPicture())
                pictured = &band;
        constexpr qreal smallest = 48;
        if (pictured && pictured->tallestPicture() - excess >= smallest)
            pictured->fitPictures(pictured->tallestPicture() - excess);
    }
    // Together if they fit (now on a fresh page at worst); else one by one.
    for (LaidBand &band : chain)
        placeFitting(std::move(band));
}

void ReportLayout::flushPending()
{
    placeChain(std::exchange(m_pending, {}));
}

void ReportLayout::add(const Band &band)
{
    Q_ASSERT(!m_finished);
    LaidBand laid = measureBody(band);
    laid.seq = ++m_seq;
    if (laid.keepWithNext) {
        m_pending.append(std::move(laid));
        return;
    }
    QList<LaidBand> chain = std::exchange(m_pending, {});
    chain.append(std::move(laid));
    placeChain(std::move(chain));
}

void ReportLayout::beginGroup(const Band &header, const GroupOptions &options)
{
    beginGroup(QList<Band>{header}, options);
}

void ReportLayout::beginGroup(const QList<Band> &headers, const GroupOptions &options)
{
    Q_ASSERT(!m_finished);
    if (options.newPage) {
        flushPending();
        if (m_page && pageHasBody()) {
            finishPage();
            startPage();
        }
    }
    Group group{m_nextGroupId++, headers, options.repeatHeader};
    m_groups.append(group);
    // The header bands wait for the first band of the group: a heading
    // never ends a page alone.
    for (int i = 0; i < headers.size(); ++i) {
        LaidBand laid = measureBody(headers.at(i));
        laid.seq = ++m_seq;
        laid.keepWithNext = true;
        if (i == headers.size() - 1)
            laid.group = group.id;
        m_pending.append(std::move(laid));
    }
}

void ReportLayout::endGroup()
{
    Q_ASSERT(!m_groups.isEmpty());
    if (!m_groups.isEmpty())
        m_groups.removeLast();
}

void ReportLayout::endGroup(const Band &footer)
{
    add(footer);
    endGroup();
}

ReportDocument ReportLayout::finish()
{
    Q_ASSERT(!m_finished);
    // What still waits for a next band has none coming.
    for (LaidBand &band : m_pending)
        band.keepWithNext = false;
    m_groups.clear();
    flushPending();
    ensurePage();
    finishPage();
    m_finished = true;
    return std::move(m_doc);
}

} // namespace risks::report
