/*
 * Shapes deadline rows into a printed landscape list and a spreadsheet from one set of fields, so
 * the grid, the printout and the sheet share columns and headings. The fields give typed values,
 * which deadlineCellText turns into printed text. deadlineViewText puts the count date and the
 * filters that are set beneath the title. The two QRep functions read every deadline as of the
 * printout date for the command line.
 */
#include "deadlines/DeadlineList.h"

#include "shell/Options.h"
#include "data/Dati.h"
#include "data/Settings.h"
#include "print/ListFrame.h"

#include <numeric>

namespace risks::report {

namespace {

QString pick(bool english, const char *latvian, const char *englishText)
{
    return english ? QString::fromUtf8(englishText) : QString::fromUtf8(latvian);
}

int leadDaysSetting()
{
    return readDeadlineLeadDays(iniPath(homeFolder()));
}

} // namespace

SheetFields<Deadline> deadlineFields(bool english)
{
    return {
        {pick(english, "Veids", "Kind"), [english](const Deadline &d) -> QVariant { return deadlineKindText(d.kind, english); }},
        {pick(english, "Darbinieks", "Employee"), [](const Deadline &d) { return textCell(d.employee); }},
        {pick(english, "Struktūrvienība", "Department"), [](const Deadline &d) { return textCell(d.unit); }},
        {pick(english, "Darba vieta", "Working place"), [](const Deadline &d) { return textCell(d.workplaces); }},
        {pick(english, "IA līdzeklis", "Protection device"), [](const Deadline &d) { return textCell(d.item); }},
        {pick(english, "Skaits", "Pieces"),
         [](const Deadline &d) {
             // An examination has no pieces: the invalid value shows as an empty cell.
             return d.kind == DeadlineKind::MedicalExamination ? QVariant() : QVariant(d.pieces);
         }},
        {pick(english, "Termiņš", "Date"), [](const Deadline &d) -> QVariant { return d.date; }},
        {pick(english, "Atlikušas dienas", "Days left"), [](const Deadline &d) -> QVariant { return d.daysLeft; }},
    };
}

QString deadlineCellText(const QVariant &value)
{
    // Dates print as dd.MM.yyyy; any other value uses QVariant's own text, so an invalid value
    // gives an empty string.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

QString deadlineTitle(bool english, int leadDays)
{
    return english ? QStringLiteral("Deadlines (overdue and within %1 days)").arg(leadDays)
                   : QStringLiteral("Termiņi (nokavētie un tuvāko %1 dienu)").arg(leadDays);
}

QString deadlineViewText(const DeadlineView &view, bool english)
{
    // The count date always comes first; unit and kind are added only when set (non-empty, or 0
    // and above), joined with «; ».
    QStringList parts{pick(english, "dienas skaitītas no ", "days counted from ")
                      + view.countDate.toString(QStringLiteral("dd.MM.yyyy"))};
    if (!view.unit.isEmpty())
        parts << pick(english, "struktūrvienība: ", "department: ") + view.unit;
    if (view.kind >= 0)
        parts << pick(english, "veids: ", "kind: ") + deadlineKindText(DeadlineKind(view.kind), english);
    return parts.join(QStringLiteral("; "));
}

ReportDocument deadlineList(const QList<Deadline> &rows, const DeadlineView &view, const ReportRun &run)
{
    const PrintContext &context = run.context;
    ListFrameOptions options;
    options.orientation = QPageLayout::Landscape;
    options.subtitle = deadlineViewText(view, context.english);
    // Named as its workbook is headed: the title with the date and filters.
    options.documentTitle = deadlineTitle(context.english, view.leadDays) + QStringLiteral(" — ") + options.subtitle;
    // The page itself is headed with the plain title, and the view text goes in as its subtitle.
    ReportLayout layout = listFrame(context, deadlineTitle(context.english, view.leadDays), options);
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    const SheetFields<Deadline> fields = deadlineFields(context.english);
    // Kind, employee, unit, workplace, device, pieces, date, days left.
    const QList<qreal> widths{140, 160, 120, 0, 170, 44, 72, 84};
    // The fixed widths total 790, plus 6 per column (48), giving 838. A body width of 1000 then
    // leaves 162 for the workplace column, which never gets less than 80.
    const qreal fixed = std::accumulate(widths.begin(), widths.end(), qreal(0)) + 6 * widths.size();
    QList<Column> columns;
    qreal x = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const qreal w = widths.at(i) > 0 ? widths.at(i) : std::max<qreal>(80, width - fixed);
        // Pieces and days left are right-aligned.
        const Qt::Alignment align = i == 5 || i == 7 ? Qt::AlignRight : Qt::AlignLeft;
        columns.append({x, w, fields.at(i).heading, align});
        x += w + 6;
    }
    layout.addColumnHeader(columnHeadingBand(columns, width));
    const TextStyle rowStyle = TextStyle{}.withSize(9);
    for (const Deadline &d : rows) {
        // Once the layout is stopped, no further rows are added.
        if (layout.stopped())
            break;
        QStringList texts;
        for (const SheetField<Deadline> &f : fields)
            texts << deadlineCellText(f.value(d));
        // Overdue rows (days left below 0) are bold.
        layout.add(rowBand(columns, texts, d.daysLeft < 0 ? TextStyle(rowStyle).withBold() : rowStyle));
    }
    return layout.finish();
}

void deadlineSheet(SheetSink &sink, const QList<Deadline> &rows, const DeadlineView &view, bool english)
{
    // The first text is the title alone; the second adds the view text after a dash, as the
    // printout's document title does.
    writeSheet(sink, deadlineTitle(english, view.leadDays),
               deadlineTitle(english, view.leadDays) + QStringLiteral(" — ") + deadlineViewText(view, english),
               deadlineFields(english), rows);
}

ReportDocument QRepTermini(TDM &dm, const ReportRun &run)
{
    // There is no unit or kind filter, so the view's defaults list every deadline.
    const DeadlineView view{run.context.printDate, leadDaysSetting()};
    return deadlineList(readDeadlines(dm.ADOConnection1, view.countDate, view.leadDays), view, run);
}

bool QRepTerminiSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    const DeadlineView view{context.printDate, leadDaysSetting()};
    deadlineSheet(sink, readDeadlines(dm.ADOConnection1, view.countDate, view.leadDays), view, context.english);
    // Always true, with or without rows.
    return true;
}

} // namespace risks::report
