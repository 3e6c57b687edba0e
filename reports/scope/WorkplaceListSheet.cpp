/*
 * Writes the same form and workplaces as one workbook sheet with a row per workplace. The place
 * columns come from placeFields, and further columns are added as the form's measure and worker
 * flags ask.
 */
#include "reports/scope/WorkplaceListSheet.h"

namespace risks::report {

bool workplaceListSheet(const WorkplaceListForm &form, const QList<ListedWorkplace> &workplaces, SheetSink &sink)
{
    // With no workplaces nothing is written, and false tells the caller so.
    if (workplaces.isEmpty())
        return false;
    const PrintContext &c = form.context;
    using W = ListedWorkplace;
    SheetFields<W> fields = placeFields<W>(
        c, [](const W &w) { return w.unit; }, [](const W &w) { return w.environment; },
        [](const W &w) { return w.workplace; });
    // Inserted at index 2, the collective measures column comes after the first two columns that
    // placeFields gives.
    if (!form.measuresLabel.isEmpty())
        fields.insert(2, {c.tx(QStringLiteral("Kolektīvie aizsardzības pasākumi"), QStringLiteral("Safety measures")),
                          [](const W &w) { return textCell(w.environmentMeasures); }});
    if (form.numberedMeasures)
        fields.append({c.tx(QStringLiteral("Riska samazināšanas pasākumi"), QStringLiteral("Risk safety measures")),
                       [](const W &w) {
                           QStringList lines;
                           // numberedMeasures keeps the numbering the printed layout uses. Here
                           // the text is also trimmed, which the layout does not do, and each
                           // measure becomes one line of the cell.
                           for (const auto &[number, text] : numberedMeasures(w.measures))
                               lines << number + QLatin1Char(' ') + text.trimmed();
                           return linesCell(lines);
                       }});
    if (form.workers)
        fields.append({c.tx(QStringLiteral("Darbinieki"), QStringLiteral("Employees")),
                       [](const W &w) { return linesCell(w.workers); }});
    writeSheet(sink, form.title, form.title, fields, workplaces);
    return true;
}

} // namespace risks::report
