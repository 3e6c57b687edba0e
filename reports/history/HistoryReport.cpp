/*
 * Produces the change history as a landscape list and as a workbook sheet from the same journal
 * entries. historyFields defines the columns once, as headings paired with value getters.
 * QRepIzmainas lays out each entry as a row band, while historySheet writes each entry as a sheet
 * row. historyViewText describes the filter and serves as the subtitle in both. When the filter
 * matches no entries, QRepIzmainas returns no document and historySheet returns false.
 */
#include "reports/history/HistoryReport.h"

#include "data/Journal.h"
#include "print/ListFrame.h"

#include <numeric>

using namespace Qt::StringLiterals;

namespace risks::report {

QString historyTitle(bool english)
{
    return english ? u"Change history"_s : u"Izmaiņu vēsture"_s;
}

QString historyViewText(const HistoryRequest &request, bool english)
{
    const auto pick = [english](const QString &lv, const QString &en) { return english ? en : lv; };
    QStringList parts{request.scopeText};
    const JournalFilter &f = request.filter;
    // A time part appears when either end is set, and a missing end stays blank; with only a
    // start, the part is the start date followed by a dash and nothing after it.
    if (f.from.isValid() || f.to.isValid())
        parts << pick(u"laiks: "_s, u"time: "_s)
                     + (f.from.isValid() ? f.from.toString(u"dd.MM.yyyy"_s) : QString()) + u" – "_s
                     + (f.to.isValid() ? f.to.toString(u"dd.MM.yyyy"_s) : QString());
    if (!f.user.isEmpty())
        parts << pick(u"lietotājs: "_s, u"user: "_s) + f.user;
    if (!f.table.isEmpty())
        parts << pick(u"ieraksti: "_s, u"records: "_s) + recordKindText(f.table);
    return parts.join(u"; "_s);
}

SheetFields<JournalEntry> historyFields(bool english)
{
    const auto pick = [english](const QString &lv, const QString &en) { return english ? en : lv; };
    return {
        {pick(u"Laiks"_s, u"Time"_s), [](const JournalEntry &e) -> QVariant { return e.time; }},
        {pick(u"Lietotājs"_s, u"User"_s), [](const JournalEntry &e) { return textCell(e.user); }},
        {pick(u"Darbība"_s, u"Change"_s), [](const JournalEntry &e) { return textCell(journal::kindText(e.kind)); }},
        {pick(u"Ieraksts"_s, u"Record"_s), [](const JournalEntry &e) { return textCell(recordKindText(e.table)); }},
        {pick(u"Izmaiņas"_s, u"What changed"_s), [](const JournalEntry &e) { return textCell(e.line); }},
    };
}

QString historyCellText(const QVariant &value)
{
    // Date-times print with hours and minutes; other values use QVariant's own text.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(u"dd.MM.yyyy HH:mm"_s);
    return value.toString();
}

std::optional<ReportDocument> QRepIzmainas(const Connection &db, const HistoryRequest &request, const ReportRun &run)
{
    const PrintContext &context = run.context;
    ListFrameOptions options;
    options.orientation = QPageLayout::Landscape;
    options.subtitle = historyViewText(request, context.english);
    options.documentTitle = historyTitle(context.english) + u" — "_s + options.subtitle;
    ReportLayout layout = listFrame(context, historyTitle(context.english), options);
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    const SheetFields<JournalEntry> fields = historyFields(context.english);
    // The last width of 0 marks the column that takes the rest of the page width.
    const QList<qreal> widths{100, 90, 62, 120, 0};
    // fixed adds a 6 gap per column to the widths: 372 + 30 = 402.
    const qreal fixed = std::accumulate(widths.begin(), widths.end(), qreal(0)) + 6 * widths.size();
    QList<Column> columns;
    qreal x = 0;
    for (int i = 0; i < fields.size(); ++i) {
        // The free column gets width - 402 but at least 120; a body width of 760 gives it 358.
        const qreal w = widths.at(i) > 0 ? widths.at(i) : std::max<qreal>(120, width - fixed);
        columns.append({x, w, fields.at(i).heading});
        x += w + 6;
    }
    layout.addColumnHeader(columnHeadingBand(columns, width));
    const TextStyle style = TextStyle{}.withSize(9);
    qint64 rows = 0;
    readJournal(db, request.filter, [&](const JournalEntry &e) {
        // Once the layout is stopped, later entries add no rows.
        if (layout.stopped())
            return;
        QStringList texts;
        for (const SheetField<JournalEntry> &f : fields)
            texts << historyCellText(f.value(e));
        layout.add(rowBand(columns, texts, style));
        ++rows;
    });
    // A filter that matches no entries yields no document.
    if (rows == 0)
        return std::nullopt;
    return layout.finish();
}

bool historySheet(const Connection &db, const HistoryRequest &request, SheetSink &sink, bool english)
{
    const SheetFields<JournalEntry> fields = historyFields(english);
    beginSheet(sink, historyTitle(english), historyTitle(english) + u" — "_s + historyViewText(request, english), fields);
    qint64 rows = 0;
    readJournal(db, request.filter, [&](const JournalEntry &e) {
        addSheetRow(sink, fields, e);
        ++rows;
    });
    return rows > 0;
}

} // namespace risks::report
