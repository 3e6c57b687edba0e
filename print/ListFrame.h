#pragma once

#include "print/ReportShape.h"
#include "print/engine/ReportLayout.h"

namespace risks {
class TDM;
}

namespace risks::report {

// Text styles shared by the list reports.
TextStyle titleStyle();        // the report's title
TextStyle frameStyle();        // organisation name, printout date, page number
TextStyle columnHeadingStyle(); // column headings
TextStyle groupStyle();        // group headings
TextStyle detailStyle();       // detail lines

// The frame shared by the catalogue lists: A4 (portrait unless asked), a title
// band with the printout date at the top left, the organisation's name at the
// top right and the title centred below them, and the page number centred in
// the page footer.
struct ListFrameOptions
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool pageNumber = true;
    bool printDate = true; // off: the date line stays blank
    QString subtitle;      // a second centred line under the title, when given
    QString documentTitle; // the document's name (preview, files) when not the printed title
};
ReportLayout listFrame(const PrintContext &context, const QString &title, const ListFrameOptions &options = {});

// A column-heading band: one heading per column (a heading may hold "\n"),
// with a rule under the headings.
struct Column
{
    qreal x;
    qreal width;
    QString heading;
    Qt::Alignment align = Qt::AlignLeft;
};
Band columnHeadingBand(const QList<Column> &columns, qreal width, BandKind kind = BandKind::ColumnHeader,
                       const QString &name = {});

// One line of a detail band: texts in the given columns, each wrapping in its
// column.
Band rowBand(const QList<Column> &columns, const QStringList &texts, const TextStyle &style = detailStyle(),
             BandKind kind = BandKind::Detail, const QString &name = {});

// A list of one line per row: the query's fields printed in the columns,
// under the column headings.
ReportDocument columnList(TDM &dm, const ReportRun &run, const QString &title, const QList<Column> &columns,
                          const QString &sql, const QStringList &fields);
// A list of one text per row (the query's first field).
ReportDocument lineList(TDM &dm, const ReportRun &run, const QString &title, const QString &sql);

} // namespace risks::report
