/*
 * Builds the page frame and bands shared by simple list reports, and two ready-made lists driven
 * by an SQL query. listFrame makes an A4 layout with a title band and an optional page-number
 * footer. columnHeadingBand and rowBand place texts at each Column's x and width. columnList and
 * lineList call listFrame, attach the run, add the heading, read the query and add one band per
 * row until the layout stops, and then call finish. The text styles differ only in size, weight
 * and alignment.
 */
#include "print/ListFrame.h"

#include "data/Dati.h"
#include "data/DerivedTexts.h"

#include <QSqlRecord>

namespace risks::report {

TextStyle titleStyle()
{
    return TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter);
}

TextStyle frameStyle()
{
    return TextStyle{}.withSize(9);
}

TextStyle columnHeadingStyle()
{
    return TextStyle{}.withSize(9).withBold();
}

TextStyle groupStyle()
{
    return TextStyle{}.withSize(11).withBold();
}

TextStyle detailStyle()
{
    return TextStyle{}.withSize(10);
}

ReportLayout listFrame(const PrintContext &context, const QString &title, const ListFrameOptions &options)
{
    PageSetup setup;
    setup.orientation = options.orientation;
    // An empty documentTitle falls back to the printed title, so preview and file names match the
    // page.
    ReportLayout layout(options.documentTitle.isEmpty() ? title : options.documentTitle, setup);
    const qreal width = layout.bodyWidth();

    // Date and organisation share the top line; a long name wraps in the
    // right half and pushes the title down.
    const qreal half = width / 2;
    Band titleBand(BandKind::Title, 0);
    // The date takes the left half less a 10-unit gap, and the organisation takes the right half,
    // right-aligned. With printDate off an empty text keeps the left slot.
    titleBand.text(0, 0, half - 10, options.printDate ? context.printDateText() : QString(), frameStyle())
        .text(half, 0, half, context.organisation, TextStyle(frameStyle()).aligned(Qt::AlignRight));
    // The first line is measured before the title is added, so the title starts 8 units under
    // whichever of the two texts is taller.
    const qreal top = layoutBand(titleBand, 0).height + 8;
    titleBand.text(0, top, width, title, titleStyle());
    if (!options.subtitle.isEmpty())
        titleBand.text(0, layoutBand(titleBand, 0).height + 4, width, options.subtitle,
                       TextStyle(groupStyle()).aligned(Qt::AlignHCenter));
    // The band's height is its measured content plus 14 units of space before the first body band.
    titleBand.setHeight(layoutBand(titleBand, 0).height + 14);
    layout.setTitle(titleBand);

    if (options.pageNumber) {
        Band footer(BandKind::PageFooter, 0);
        footer.pageNumber(QRectF(0, 8, width, 0), TextStyle(frameStyle()).aligned(Qt::AlignHCenter));
        layout.setPageFooter(footer);
    }
    return layout;
}

Band columnHeadingBand(const QList<Column> &columns, qreal width, BandKind kind, const QString &name)
{
    Band band(kind, 0, name);
    for (const Column &c : columns)
        band.text(c.x, 0, c.width, c.heading, TextStyle(columnHeadingStyle()).aligned(c.align));
    // The rule goes 2 units under the tallest heading, so a heading with "\n" lowers it for every
    // column. The band ends 4 units below the rule.
    const qreal bottom = layoutBand(band, 0).height + 2;
    band.hline(bottom, 0, width, 0.75);
    band.setHeight(bottom + 4);
    return band;
}

Band rowBand(const QList<Column> &columns, const QStringList &texts, const TextStyle &style, BandKind kind,
             const QString &name)
{
    Band band(kind, 0, name);
    // Only as many texts as there are both columns and texts are placed. A shorter texts list
    // leaves the remaining columns blank, and extra texts are dropped.
    for (int i = 0; i < columns.size() && i < texts.size(); ++i)
        band.text(columns.at(i).x, 0, columns.at(i).width, texts.at(i), TextStyle(style).aligned(columns.at(i).align));
    return band;
}

// A list of one line per row: the query's fields printed in the columns, in
// the column-heading band's order.
ReportDocument columnList(TDM &dm, const ReportRun &run, const QString &title, const QList<Column> &columns,
                          const QString &sql, const QStringList &fields)
{
    ReportLayout layout = listFrame(run.context, title);
    run.attach(layout);
    layout.addColumnHeader(columnHeadingBand(columns, layout.bodyWidth()));
    QList<int> at;
    readRows(dm.ADOConnection1, sql, {}, [&](const Rows &q) {
        // The field positions are looked up from the first row's record only and reused for every
        // later row, in the order of fields.
        if (at.isEmpty())
            for (const QString &field : fields)
                at << q.record().indexOf(field);
        // Once the layout reports it has stopped, further rows are skipped without adding bands.
        if (layout.stopped())
            return;
        QStringList texts;
        for (int i : std::as_const(at))
            texts << plainText(q.value(i));
        layout.add(rowBand(columns, texts));
    });
    return layout.finish();
}

// A list of one text per row.
ReportDocument lineList(TDM &dm, const ReportRun &run, const QString &title, const QString &sql)
{
    ReportLayout layout = listFrame(run.context, title);
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    readRows(dm.ADOConnection1, sql, {}, [&](const Rows &q) {
        // Only the query's first field is printed, across the full body width.
        if (!layout.stopped())
            layout.add(Band(BandKind::Detail).text(0, 0, width, plainText(q.value(0)), detailStyle()));
    });
    return layout.finish();
}

} // namespace risks::report
