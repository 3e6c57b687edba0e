/*
 * Paints a laid-out report page by page onto a QPainter and sends the result to a PDF file or a
 * printer. paintPage draws one page's items in layout units scaled by a factor k, building fonts
 * with paintFont so text keeps its point size on any device resolution. PdfPageStream and
 * PrinterPageStream take pages one by one: the first takePage sets up the device and begins the
 * painter, each later one starts a new sheet, and finish ends the painter. writePdf and
 * printDocument are one-call wrappers over the same painting. Every device gets an A4 layout with
 * zero margins, because item positions already include the margins.
 */
#include "print/engine/ReportPainter.h"

#include "data/TargetFile.h"
#include "data/Texts.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace risks::report {

namespace {

// Scales position and size alike, so a rect at (10, 20) sized 30x40 with k = 12.5 becomes (125,
// 250) sized 375x500 device pixels.
QRectF scaled(const QRectF &r, qreal k)
{
    return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
}

QPageLayout pageLayoutOf(const ReportDocument &doc)
{
    // Our positions include the margins: the device prints the whole sheet.
    return QPageLayout(QPageSize(QPageSize::A4), doc.pageSetup().orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Paints pages first..last onto a device that has begun: one page per sheet.
template <typename NewPage>
void paintPages(QPainter &painter, const ReportDocument &doc, int first, int last, qreal unitToDevice,
                NewPage newPage)
{
    // The first page goes on the sheet the device opened with begin(), so newPage is called only
    // between pages.
    for (int i = first; i <= last; ++i) {
        if (i > first)
            newPage();
        paintPage(painter, doc, i, unitToDevice);
    }
}

} // namespace

void paintPage(QPainter &painter, const ReportDocument &doc, int pageIndex, qreal k)
{
    // An index outside the document paints nothing and leaves the painter untouched.
    if (!doc.hasPage(pageIndex))
        return;
    // paintFont needs the device's logical resolution to turn the wanted pixel height into points;
    // with no device the layout resolution of 96 makes the font size equal the style size times k.
    const qreal dpi = painter.device() ? painter.device()->logicalDpiY() : unitsPerInch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Fonts are made once per style and page, not once per item.
    QList<QFont> fonts;
    // Each text item's style is an index into doc.styles(), so the font list must keep that order;
    // fonts.at() below expects item.style to be in range.
    fonts.reserve(doc.styles().size());
    for (const TextStyle &style : doc.styles())
        fonts.append(paintFont(style, k, dpi));
    // Starts at -1, which no style index matches, so the first text item always sets its font.
    int currentFont = -1;

    painter.setPen(Qt::black);
    for (const ReportItem &item : doc.page(pageIndex).items) {
        switch (item.kind) {
        case ReportItem::Kind::Text:
            // Changing fonts only when the style differs from the previous text item saves work
            // when many items share a style.
            if (currentFont != item.style) {
                currentFont = item.style;
                painter.setFont(fonts.at(item.style));
            }
            painter.drawText(scaled(item.rect, k), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                             item.text);
            break;
        case ReportItem::Kind::Line:
            // The line width is kept at 0.5 device pixels or more, so a thin rule scaled down at
            // low resolution still shows.
            painter.setPen(QPen(Qt::black, std::max<qreal>(item.pen * k, 0.5), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(item.rect.left() * k, item.rect.top() * k),
                             QPointF(item.rect.right() * k, item.rect.bottom() * k));
            // Each non-text case puts the pen back to plain black, because text items rely on it
            // and never set it themselves.
            painter.setPen(Qt::black);
            break;
        case ReportItem::Kind::Box:
            // A pen of 0 or less draws no outline; a fill whose alpha is zero draws no fill, so a
            // box can be an outline, a filled area or both.
            painter.setPen(item.pen > 0 ? QPen(Qt::black, item.pen * k) : QPen(Qt::NoPen));
            painter.setBrush(qAlpha(item.fill) ? QBrush(QColor::fromRgba(item.fill)) : QBrush(Qt::NoBrush));
            painter.drawRect(scaled(item.rect, k));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(Qt::black);
            break;
        case ReportItem::Kind::Image:
            // An image index outside doc.images() draws nothing rather than failing.
            if (item.image >= 0 && item.image < doc.images().size())
                painter.drawImage(scaled(item.rect, k), doc.images().at(item.image));
            break;
        }
    }
    painter.restore();
}

QString writePdf(const ReportDocument &doc, const QString &path)
{
    PdfPageStream stream(path);
    // Stops at the first page the stream refuses and returns that error; finish is not reached, so
    // the target file is never committed.
    for (int i = 0; i < doc.pageCount(); ++i)
        if (!stream.takePage(doc, i))
            return stream.error();
    // finish also handles a document without pages: the stream starts there and writes one empty
    // sheet.
    stream.finish(doc);
    return stream.error();
}

namespace {

// With 96 layout units per inch this gives k = 1200 / 96 = 12.5 device pixels per unit.
constexpr int pdfResolution = 1200;

QString cannotWrite(const QString &path)
{
    return tx(QStringLiteral("Neizdevās ierakstīt failu %1."), QStringLiteral("Could not write the file %1."))
        .arg(QFileInfo(path).absoluteFilePath());
}

} // namespace

struct PdfPageStream::Device
{
    explicit Device(const QString &path) : writer(path) {}
    QPdfWriter writer;
    QPainter painter;
};

PdfPageStream::PdfPageStream(const QString &path)
    : m_ownTarget(std::make_unique<TargetFile>(path)), m_target(*m_ownTarget)
{
}

PdfPageStream::PdfPageStream(TargetFile &target) : m_target(target)
{
}

PdfPageStream::~PdfPageStream()
{
    // Ends a painter still open after an error or a missing finish, so the device is not destroyed
    // while painted on; the owned target is not committed then.
    if (m_device && m_device->painter.isActive())
        m_device->painter.end();
}

bool PdfPageStream::start(const ReportDocument &doc)
{
    // A target that refuses the write is reported before any file is opened.
    if (const QString refused = m_target.refusal(); !refused.isEmpty()) {
        m_error = refused;
        return false;
    }
    // The PDF goes to the target's part file; the real path changes only when the target is
    // committed.
    m_device = std::make_unique<Device>(m_target.partPath());
    QPdfWriter &writer = m_device->writer;
    writer.setResolution(pdfResolution);
    writer.setPageLayout(pageLayoutOf(doc));
    writer.setTitle(doc.title());
    writer.setCreator(QStringLiteral("Risks"));
    if (!m_device->painter.begin(&writer)) {
        m_error = cannotWrite(m_target.target());
        return false;
    }
    return true;
}

bool PdfPageStream::takePage(const ReportDocument &doc, int index)
{
    // Once an error is set, every later takePage and finish returns false without drawing.
    if (!m_error.isEmpty())
        return false;
    if (!m_device && !start(doc))
        return false;
    // Counts the pages taken; only the second and later pages open a new sheet.
    if (m_pages++ > 0)
        m_device->writer.newPage();
    paintPage(m_device->painter, doc, index, pdfResolution / unitsPerInch);
    return true;
}

bool PdfPageStream::finish(const ReportDocument &doc)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_device && !start(doc))
        return false;
    if (!m_device->painter.end()) {
        m_error = cannotWrite(m_target.target());
        return false;
    }
    // Only a stream that owns its target commits it; a borrowed target is left for the caller to
    // commit.
    if (m_ownTarget && !m_ownTarget->commit()) {
        m_error = m_ownTarget->error();
        return false;
    }
    return true;
}

struct PrinterPageStream::Device
{
    QPainter painter;
};

PrinterPageStream::PrinterPageStream(QPrinter &printer) : m_printer(printer)
{
}

PrinterPageStream::~PrinterPageStream()
{
    if (m_device && m_device->painter.isActive())
        m_device->painter.end();
}

bool PrinterPageStream::takePage(const ReportDocument &doc, int index)
{
    if (!m_error.isEmpty())
        return false;
    // The printer is set up and the painter begun on the first page, so a stream that is never
    // given a page touches nothing.
    if (!m_device) {
        m_printer.setFullPage(true);
        m_printer.setPageLayout(pageLayoutOf(doc));
        m_printer.setDocName(doc.title());
        m_device = std::make_unique<Device>();
        if (!m_device->painter.begin(&m_printer)) {
            m_error = tx(QStringLiteral("Neizdevās sākt drukāšanu."), QStringLiteral("Could not start printing."));
            return false;
        }
    }
    if (m_pages++ > 0)
        m_printer.newPage();
    // k follows the printer's logical resolution, e.g. 600 dpi gives 600 / 96 = 6.25 device pixels
    // per unit.
    paintPage(m_device->painter, doc, index, m_printer.logicalDpiX() / unitsPerInch);
    return true;
}

bool PrinterPageStream::finish()
{
    if (m_device && m_device->painter.isActive())
        m_device->painter.end();
    // Reports only the error recorded while starting; a stream with no pages ends with success.
    return m_error.isEmpty();
}

QString printDocument(const ReportDocument &doc, QPrinter &printer, int fromPage, int toPage)
{
    // 1-based positions are clamped to the page count and made 0-based, e.g. fromPage 3, toPage 0
    // on 5 pages gives pages 2 to 4.
    const int first = fromPage > 0 ? std::min(fromPage, doc.pageCount()) - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, doc.pageCount()) - 1 : doc.pageCount() - 1;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    printer.setDocName(doc.title());
    QPainter painter;
    if (!painter.begin(&printer))
        return tx(QStringLiteral("Neizdevās sākt drukāšanu."), QStringLiteral("Could not start printing."));
    const qreal k = printer.logicalDpiX() / unitsPerInch;
    // The painter was begun on the printer's first sheet, so newPage is requested only between
    // pages.
    paintPages(painter, doc, first, last, k, [&] { printer.newPage(); });
    painter.end();
    return {};
}

} // namespace risks::report
