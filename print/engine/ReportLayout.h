#pragma once

#include "print/engine/Band.h"
#include "print/engine/PageSink.h"
#include "print/engine/ReportDocument.h"

#include <climits>
#include <stdexcept>
#include <optional>

namespace risks::report {

// A band that cannot be laid out on any page: taller than the printable
// height with nothing it could be split at (a picture, a fixed height).
class BandTooTall : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// With strict bands on (the tests), a band taller than the printable height
// that cannot be split is an error (BandTooTall); off (a run), its pictures
// are scaled down to the printable height and the rest is split between
// lines.
void setStrictBands(bool on);
bool strictBands();

struct GroupOptions
{
    bool newPage = false;      // start the group on a new page
    bool repeatHeader = true;  // print the group's header bands again on a continuation page
};

// Lays bands out into pages. A report feeds it its bands in printing order:
// the frame (page header and footer, column header, title) first, then the
// body band by band, opening and closing groups around their details.
//
// Pages break where the next band does not fit. A band taller than a whole
// page, or a splittable one, is split between lines, never leaving a single
// line on either side of a splittable band's break. Bands that keep with
// the next one, and group headers always, move to the next page together
// with the band after them. A page that would end up holding nothing of the
// body (only its frame and rules) is not emitted.
//
// With a page sink every finished page is handed to it and forgotten, so the
// document that finish() returns keeps no pages; without one it keeps them
// all (the preview). A progress hears of every page and may stop the run.
class ReportLayout
{
public:
    explicit ReportLayout(const QString &title, const PageSetup &setup = {});

    void setPageSink(PageSink *sink) { m_sink = sink; }
    void setProgress(RunProgress *progress) { m_progress = progress; }
    // The user stopped the run or the sink failed: the report loops stop
    // adding bands, and the document is not to be used.
    bool stopped() const { return m_stopped; }
    QString sinkError() const { return m_sinkError; }

    const PageSetup &pageSetup() const { return m_setup; }
    // Width between the margins: the x range of every band.
    qreal bodyWidth() const { return m_body.width(); }
    // Height a body band has on a page below the page headers and column
    // headers and above the footer (set the frame first): the most any
    // band, or a picture in it, can take.
    qreal printableHeight() const;

    // The frame; set before the first body band.
    void addPageHeader(const Band &band);
    void addColumnHeader(const Band &band);
    void setPageFooter(const Band &band);
    void setTitle(const Band &band);

    // The body.
    void add(const Band &band);
    void beginGroup(const Band &header, const GroupOptions &options = {});
    void beginGroup(const QList<Band> &headers, const GroupOptions &options = {});
    void endGroup();
    void endGroup(const Band &footer);

    // A frame around all bands from here to endFrame(), x and width as in a
    // band; at a page break it is closed at the page's last band and opened
    // again above the first band of the next page.
    void beginFrame(qreal x, qreal width, qreal pen = 1);
    void endFrame();

    // Places what is still waiting, closes the last page and hands over the
    // document. An empty report is one page with its frame.
    ReportDocument finish();

private:
    struct Group
    {
        int id;
        QList<Band> headers;
        bool repeat;
        bool placed = false;
    };

    struct Frame
    {
        qreal x, width, pen;
        int firstSeq;             // the bands added between beginFrame and endFrame
        int lastSeq = INT_MAX;
        std::optional<qreal> top; // on the current page, once a band of it is placed
    };

    void startPage();
    void finishPage();
    void closeFrame(const Frame &frame);
    void ensurePage();
    qreal bottomLimit() const { return m_body.bottom() - m_footerHeight; }
    qreal room() const { return bottomLimit() - m_y; }
    bool pageHasBody() const { return m_y > m_bodyTop + 0.01; }
    void place(const LaidBand &band, bool body = true);
    void placeFitting(LaidBand band);
    void placeChain(QList<LaidBand> chain);
    void flushPending();
    LaidBand measure(const Band &band, int pageNumber = 0) const;
    // Measures a body band and makes sure it can go on a page.
    LaidBand measureBody(const Band &band);

    PageSetup m_setup;
    QRectF m_body;
    ReportDocument m_doc;

    QList<Band> m_pageHeaders;
    QList<Band> m_columnHeaders;
    std::optional<Band> m_pageFooter;
    std::optional<Band> m_title;
    qreal m_footerHeight = 0;

    ReportPage *m_page = nullptr;
    qreal m_y = 0;      // where the next band goes
    qreal m_bodyTop = 0; // below the headers of the current page
    bool m_pageHasContent = false; // a text or picture of the body is on the current page
    mutable std::optional<qreal> m_printableHeight;
    QList<LaidBand> m_pending;
    QList<Group> m_groups;
    int m_nextGroupId = 1;
    QList<Frame> m_frames;
    int m_seq = 0;
    int m_completedSeq = 0; // the last band placed whole (or its last piece)
    PageSink *m_sink = nullptr;
    RunProgress *m_progress = nullptr;
    bool m_stopped = false;
    QString m_sinkError;
    bool m_finished = false;
};

} // namespace risks::report
