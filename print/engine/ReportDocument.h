#pragma once

#include "print/engine/TextStyle.h"
#include "print/engine/Units.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace risks::report {

// One thing drawn on a page, in layout units from the sheet's top left corner.
struct ReportItem
{
    enum class Kind : quint8 { Text, Line, Box, Image };

    Kind kind = Kind::Text;
    bool frame = false; // part of the page's frame (headers, footer, a repeated heading), not of its body
    quint16 band = 0;  // index into ReportDocument::bandNames()
    quint16 style = 0; // Text: index into ReportDocument::styles()
    int image = -1;    // Image: index into ReportDocument::images()
    QRectF rect;       // Text: the line's box; Line: from top left to bottom right; Box, Image: the area
    qreal pen = 0;     // Line, Box: stroke width in layout units (a box with 0 is not outlined)
    QRgb fill = 0;     // Box: fill colour, fully transparent for none
    QString text;      // Text: one line
};

// Where a band went on its page: the layout's record, for checks on band
// heights; nothing is drawn from it.
struct PlacedBand
{
    quint16 band = 0; // index into ReportDocument::bandNames()
    float top = 0;
    float height = 0;
};

struct ReportPage
{
    QList<ReportItem> items;
    QList<PlacedBand> bands;
};

// A report laid out into pages of positioned primitives. Preview, printer and
// PDF all paint this one document; tests read it.
class ReportDocument
{
public:
    ReportDocument() = default;
    ReportDocument(const QString &title, const PageSetup &setup);

    QString title() const { return m_title; }
    const PageSetup &pageSetup() const { return m_setup; }
    QSizeF pageSize() const { return m_setup.pageSize(); }

    // Every page laid out, including those already handed on while the
    // report was streamed; only kept pages can be read.
    int pageCount() const { return m_handedOn + int(m_pages.size()); }
    bool hasPage(int index) const { return index >= m_handedOn && index < pageCount(); }
    const ReportPage &page(int index) const { return m_pages.at(index - m_handedOn); }
    const QList<ReportPage> &pages() const { return m_pages; } // the kept ones
    // Printed page number of the page at index (the first page may start at any number).
    int pageNumber(int index) const { return m_setup.firstPageNumber + index; }

    const QList<TextStyle> &styles() const { return m_styles; }
    const QStringList &bandNames() const { return m_bandNames; }
    const QList<QImage> &images() const { return m_images; }
    QString bandName(const ReportItem &item) const { return m_bandNames.value(item.band); }

    // Building.
    ReportPage &addPage();
    // Forgets the last page laid out, not yet handed on (one that held
    // nothing of the body).
    void removeLastPage();
    // Forgets the kept pages and the pictures they used: they have gone to
    // a printer or a file, and a long report must not grow in memory.
    void handOnPages();
    quint16 styleIndex(const TextStyle &style);
    quint16 bandIndex(const QString &name);
    int imageIndex(const QImage &image);

    // Every text of the report in reading order (page by page, top to
    // bottom, left to right), one per line of text.
    QStringList texts() const;
    // Texts of one band name, in order.
    QStringList texts(const QString &band) const;

    // A readable listing of every item, one per line: page, band, position
    // (rounded to whole units) and text. Reports are checked against it.
    QString dump() const;

private:
    QString m_title;
    PageSetup m_setup;
    QList<ReportPage> m_pages;
    QList<TextStyle> m_styles;
    QStringList m_bandNames;
    QList<QImage> m_images;
    int m_handedOn = 0;
};

// Heights of the bands named band, in printing order (page by page).
QList<qreal> bandHeights(const ReportDocument &doc, const QString &band);

} // namespace risks::report
