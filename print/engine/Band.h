#pragma once

#include "print/engine/TextStyle.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace risks::report {

enum class BandKind {
    Title,        // once, at the top of the first page
    PageHeader,   // at the top of every page
    ColumnHeader, // every page, under the page header (and the title on the first page)
    GroupHeader,  // opens a group; never ends a page alone
    Detail,
    SubDetail,
    Child,        // continues the band before it
    GroupFooter,
    Summary,      // once, after the last detail
    PageFooter,   // at the bottom of every page
};

QString bandKindName(BandKind kind);

// One band of a report as designed: its elements at positions relative to the
// band's top left corner (x from the left margin), all in layout units. Text
// elements wrap inside their width and the band grows with them.
class Band
{
public:
    enum class PictureFit {
        Scaled,   // scaled into the area keeping its proportions, centred
        Stretched, // filling the area
        Unscaled, // one pixel a layout unit from the area's top left, cut at its right and bottom
    };
    struct Element
    {
        enum class Kind { Text, PageNumber, Line, Box, Picture };
        Kind kind = Kind::Text;
        QRectF rect;
        QString text;  // Text: the text; PageNumber: a pattern with %1 for the number
        TextStyle style;
        bool wrap = true;
        bool onBaseline = false; // Text: rect.top() is the baseline of the first line
        bool toBottom = false;   // Line (vertical), Box: runs down to the band's final bottom
        bool atBottom = false;   // Line (horizontal): drawn at the band's final bottom
        qreal pen = 1;
        QRgb fill = 0;
        QImage image;
        PictureFit fit = PictureFit::Scaled;
    };

    explicit Band(BandKind kind = BandKind::Detail, qreal height = 0, const QString &name = {});

    BandKind kind() const { return m_kind; }
    QString name() const { return m_name.isEmpty() ? bandKindName(m_kind) : m_name; }
    qreal height() const { return m_height; }
    Band &setHeight(qreal height);

    // A text in a box of width rect.width(); rect.height() is its least
    // height (0: one line). With wrap off it stays on one line however long.
    Band &text(const QRectF &rect, const QString &text, const TextStyle &style = {}, bool wrap = true);
    Band &text(qreal x, qreal y, qreal width, const QString &text, const TextStyle &style = {}, bool wrap = true);
    // A text whose first line sits on the baseline y: texts of different
    // sizes given the same y line up as one line of print.
    Band &baselineText(qreal x, qreal baseline, qreal width, const QString &text, const TextStyle &style = {},
                       bool wrap = true);
    // The printed page number; pattern holds %1 where the number goes.
    // Only in bands laid out per page (page header, column header, page footer).
    Band &pageNumber(const QRectF &rect, const TextStyle &style = {}, const QString &pattern = QStringLiteral("%1"));
    // A horizontal rule at y from x1 to x2.
    Band &hline(qreal y, qreal x1, qreal x2, qreal pen = 1);
    // A vertical rule at x from y1 to y2.
    Band &vline(qreal x, qreal y1, qreal y2, qreal pen = 1);
    Band &box(const QRectF &rect, qreal pen = 1, QRgb fill = 0);
    // Rules and frames that stretch with the band: they end at the band's
    // bottom once its tallest text is known, so the cells of a table row
    // share one height. hlineAtBottom rules off the band under everything.
    Band &vlineToBottom(qreal x, qreal y, qreal pen = 1);
    Band &boxToBottom(qreal x, qreal y, qreal width, qreal pen = 1);
    Band &hlineAtBottom(qreal x1, qreal x2, qreal pen = 1);
    // A picture in rect: scaled keeping its proportions (keepAspect), or
    // stretched to fill it.
    Band &picture(const QRectF &rect, const QImage &image, bool keepAspect = true);
    Band &picture(const QRectF &rect, const QImage &image, PictureFit fit);

    // Adds the elements of another band, at their own positions.
    Band &append(const Band &other);

    // Room left under the band's lowest content: the band is at least its
    // height, and at least its content plus this.
    Band &setPadding(qreal bottom);
    qreal padding() const { return m_padding; }

    // The band is printed on the same page as the band that follows it.
    Band &setKeepWithNext(bool on = true);
    bool keepWithNext() const { return m_keepWithNext; }
    // A band that does not fit in what is left of a page is split between
    // its lines there (rules and frames closed on both pages) instead of
    // moving whole to the next page, once at least minLines of text fit.
    Band &setSplittable(bool on = true, int minLines = 2);
    bool splittable() const { return m_splittable; }
    int minSplitLines() const { return m_minSplitLines; }

    const QList<Element> &elements() const { return m_elements; }

private:
    BandKind m_kind;
    QString m_name;
    qreal m_height;
    bool m_keepWithNext = false;
    bool m_splittable = false;
    int m_minSplitLines = 2;
    qreal m_padding = 0;
    QList<Element> m_elements;
};

// A band measured for printing: how tall it is with its texts grown, and its
// items positioned from the band's top (x from the sheet's left edge).
struct LaidBand
{
    BandKind kind = BandKind::Detail;
    QString name;
    qreal height = 0;
    bool keepWithNext = false;
    bool splittable = false;
    int minSplitLines = 2;
    int group = 0; // set by the layout: a group header band opens this group
    int seq = 0;   // set by the layout: the order in which bands were added
    struct Item
    {
        enum class Kind { Text, Line, Box, Image } kind;
        QRectF rect;
        QString text;
        TextStyle style;
        qreal pen = 0;
        QRgb fill = 0;
        QImage image;
    };
    QList<Item> items;

    // Splits the band at most at y = at, between lines of text: returns the
    // part that stays and leaves the rest (moved up to start at 0) in this
    // band. A first line taller than at is taken whole, so every split makes
    // progress. When nothing but rules and room would be left over, the
    // band ends at the cut: its rules close there and no rest remains.
    LaidBand takeTop(qreal at);
    // Where takeTop(at) would cut, and how many lines of text lie above and
    // below a cut (cells side by side count as one line).
    qreal cutAt(qreal at) const;
    int textLinesAbove(qreal y) const;
    int textLinesBelow(qreal y) const;
    // Whether any text or picture lies below y.
    bool contentBelow(qreal y) const;
    // Where to cut at most at y so that at least minLines lines stay on
    // either side; 0 when the band has too few lines for that.
    qreal balancedCut(qreal at, int minLines) const;
    // The height down to the bottom of its first lines of text (all of it
    // when it has fewer).
    qreal heightForLines(int lines) const;
    // The tallest picture in the band.
    qreal tallestPicture() const;
    // Scales every picture taller than maxHeight down to it, keeping its
    // proportions; what lies below moves up and the band shrinks by as much.
    void fitPictures(qreal maxHeight);
};

// A picture for an area of that size in layout units: a copy of at most two
// pixels a unit, or the picture itself when it is no larger.
QImage printImage(const QImage &image, const QSizeF &area);

// Measures a band; left is the sheet position of the band's x = 0 and
// pageNumber the number printed by its page-number elements.
LaidBand layoutBand(const Band &band, qreal left, int pageNumber = 0);

} // namespace risks::report
