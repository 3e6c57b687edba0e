/*
 * Writes the workplace risk assessment as a workbook of up to three sheets: workplaces, their
 * risks, and their workers. Each sheet is filled by its own DrVietaReader pass, which reads the
 * selection in batches, so rows are written as they arrive. A column is a heading paired with a
 * function of the row, and At pairs a risk or a worker with its workplace so the place columns can
 * be read. Nothing is written when the selection holds no workplace. The risk columns and the
 * instruction and tool lines are shared with other reports.
 */
#include "reports/drvieta/DrVietaSheet.h"

#include "reports/drvieta/DrVietaData.h"
#include "reports/drvieta/DrVietaLayouts.h"

namespace risks::report {

namespace {

// A risk or a worker with the workplace it belongs to.
template <typename Item>
struct At
{
    // These point into the current batch and stay valid only while that batch's write callback
    // runs, so an At must not be kept after addSheetRow.
    const DrWorkplace *workplace;
    const Item *item;
};

template <typename Item>
SheetFields<At<Item>> placeColumns(const PrintContext &c)
{
    // These are the unit, environment and workplace columns, each read through the At's workplace.
    return placeFields<At<Item>>(
        c, [](const At<Item> &a) { return a.workplace->unit; }, [](const At<Item> &a) { return a.workplace->environment; },
        [](const At<Item> &a) { return a.workplace->workplace; });
}

} // namespace

QString drInstructionLines(const QList<DrInstruction> &list, bool counts)
{
    QStringList out;
    for (const DrInstruction &i : list) {
        // Trimming the joined text means an empty code leaves just the name. Code "A1", name
        // "Fire" and count 2 with counts on give "A1 Fire (2)".
        QString text = (i.code + QLatin1Char(' ') + i.name).trimmed();
        // A count of 0 or less never prints, even when counts are asked for.
        if (counts && i.count > 0)
            text += QStringLiteral(" (%1)").arg(i.count);
        out << text;
    }
    return out.join(QLatin1Char('\n'));
}

QString drToolLines(const QList<DrTool> &list, bool counts)
{
    QStringList out;
    for (const DrTool &t : list)
        out << (counts && t.count > 0 ? QStringLiteral("%1 (%2)").arg(t.name).arg(t.count) : t.name);
    return out.join(QLatin1Char('\n'));
}

SheetFields<DrRisk> drRiskFields(const PrintContext &c, bool causes)
{
    // The assessment level is trimmed before it is written.
    SheetFields<DrRisk> fields{
        {c.tx(QStringLiteral("Riska faktors"), QStringLiteral("Risk factor")),
         [](const DrRisk &r) { return textCell(r.factor); }},
        {c.tx(QStringLiteral("Risks"), QStringLiteral("Risk")), [](const DrRisk &r) { return textCell(r.name); }},
        {c.tx(QStringLiteral("Novērtējums"), QStringLiteral("Assessment")),
         [](const DrRisk &r) { return textCell(r.level.trimmed()); }},
    };
    // The cause column goes after the assessment and before the harms, and only when causes are
    // asked for.
    if (causes)
        fields.append({c.tx(QStringLiteral("Izraisīšanas cēlonis"), QStringLiteral("Risk reason")),
                       [](const DrRisk &r) { return textCell(r.cause); }});
    fields += SheetFields<DrRisk>{
        {c.tx(QStringLiteral("Kaitīgumi"), QStringLiteral("Harms")),
         [](const DrRisk &r) {
             QStringList out;
             for (const DrHarm &h : r.harms)
                 out << (h.annex + QLatin1Char(' ') + h.text).trimmed();
             return linesCell(out);
         }},
        {c.tx(QStringLiteral("Riska samazināšanas pasākumi"), QStringLiteral("Risk safety measures")),
         [](const DrRisk &r) { return linesCell(r.measures); }},
        {c.tx(QStringLiteral("IA līdzekļu grupas"), QStringLiteral("Groups of protection devices")),
         [](const DrRisk &r) {
             QStringList out;
             for (const DrGroup &g : r.groups)
                 out << (g.code + QLatin1Char(' ') + g.name).trimmed();
             return linesCell(out);
         }},
    };
    return fields;
}

bool drVietaSheet(const Connection &db, const DrVietaRequest &request, SheetSink &sink)
{
    DrVietaRequest read = request;
    // Every reader below is built from this copy or from copies of it, so none of them reads
    // pictures.
    read.picture = false; // a workbook carries no pictures
    // Each sheet is written whole before the next begins, so the selection is
    // read once per sheet, a batch at a time, and never held whole.
    const auto eachBatch = [&](const DrVietaRequest &r, const std::function<void(const QList<DrWorkplace> &)> &write) {
        // Each call builds a new reader and writes each batch until next returns nothing. That
        // gives one full pass over the selection per sheet.
        DrVietaReader reader(db, r);
        while (std::optional<QList<DrWorkplace>> batch = reader.next())
            write(*batch);
    };
    // A separate reader counts the workplaces before any sheet begins, so an empty selection
    // returns false and writes no sheet.
    if (DrVietaReader(db, read).workplaceCount() == 0)
        return false;

    // The table form's texts are Latvian in both languages; so are its headings.
    const PrintContext c = request.form == DrVietaForm::Table ? request.context.latvian() : request.context;
    const QString title = drVietaTitle(c.english);
    const bool summed = request.form == DrVietaForm::PortraitSummed;
    // Workers are read where the layout prints them.
    const bool withWorkers =
        request.form == DrVietaForm::Portrait || (request.form == DrVietaForm::Table && request.workers);

    // The workplaces.
    SheetFields<DrWorkplace> places = placeFields<DrWorkplace>(
        c, [](const DrWorkplace &w) { return w.unit; }, [](const DrWorkplace &w) { return w.environment; },
        [](const DrWorkplace &w) { return w.workplace; });
    places += SheetFields<DrWorkplace>{
        {c.tx(QStringLiteral("Riski"), QStringLiteral("Risks")),
         [](const DrWorkplace &w) -> QVariant { return qint64(w.risks.size()); }},
    };
    if (withWorkers)
        places.append({c.tx(QStringLiteral("Darbinieki"), QStringLiteral("Employees")),
                       [](const DrWorkplace &w) -> QVariant { return qint64(w.workers.size()); }});
    if (request.description)
        places.append({c.tx(QStringLiteral("Apraksts"), QStringLiteral("Description")),
                       [](const DrWorkplace &w) { return textCell(w.description); }});
    if (request.collectiveMeasures)
        places.append({c.tx(QStringLiteral("Kolektīvie aizsardzības pasākumi"), QStringLiteral("Safety measures")),
                       [](const DrWorkplace &w) { return textCell(w.environmentMeasures); }});
    // The summed form counts each instruction and tool over the workplace's workers.
    if (summed) {
        places.append({c.tx(QStringLiteral("Instrukcijas"), QStringLiteral("Instructions")),
                       [](const DrWorkplace &w) { return textCell(drInstructionLines(w.instructionSums, true)); }});
        places.append({c.tx(QStringLiteral("Darba instrumenti"), QStringLiteral("Working tools")),
                       [](const DrWorkplace &w) { return textCell(drToolLines(w.toolSums, true)); }});
    }
    if (request.risksNotAssessed)
        places.append({c.tx(QStringLiteral("Nenovērtētie riski"), QStringLiteral("Risks not assessed")),
                       [](const DrWorkplace &w) { return linesCell(w.risksNotAssessed); }});
    beginSheet(sink, c.tx(QStringLiteral("Darba vietas"), QStringLiteral("Working places")), title, places);
    eachBatch(read, [&](const QList<DrWorkplace> &batch) {
        for (const DrWorkplace &w : batch)
            addSheetRow(sink, places, w);
    });
    // The other sheets print no comparison with the catalogue.
    DrVietaRequest details = read;
    // This copy stops the two detail passes from reading the risks that were not assessed.
    details.risksNotAssessed = false;

    // The risks of each workplace.
    SheetFields<At<DrRisk>> risks = placeColumns<DrRisk>(c);
    // fieldsOf adapts the DrRisk columns to At<DrRisk> rows through the accessor that dereferences
    // the item.
    risks += fieldsOf<At<DrRisk>>(drRiskFields(c, request.causes), [](const At<DrRisk> &a) -> const DrRisk & {
        return *a.item;
    });
    beginSheet(sink, c.tx(QStringLiteral("Riski"), QStringLiteral("Risks")), title, risks);
    DrVietaRequest risksOnly = details;
    if (risksOnly.form == DrVietaForm::Table)
        risksOnly.workers = false; // the table form reads workers only when asked
    eachBatch(risksOnly, [&](const QList<DrWorkplace> &batch) {
        for (const DrWorkplace &w : batch)
            for (const DrRisk &r : w.risks)
                addSheetRow(sink, risks, At<DrRisk>{&w, &r});
    });

    // The workers, with what each was given.
    if (!withWorkers)
        return true;
    SheetFields<At<DrWorker>> workers = placeColumns<DrWorker>(c);
    workers += SheetFields<At<DrWorker>>{
        {heading::employee(c), [](const At<DrWorker> &a) { return textCell(a.item->surnameName); }},
        {c.tx(QStringLiteral("Instrukcijas"), QStringLiteral("Instructions")),
         [](const At<DrWorker> &a) { return textCell(drInstructionLines(a.item->instructions, false)); }},
        {c.tx(QStringLiteral("Darba instrumenti"), QStringLiteral("Working tools")),
         [](const At<DrWorker> &a) { return textCell(drToolLines(a.item->tools, false)); }},
    };
    beginSheet(sink, c.tx(QStringLiteral("Darbinieki"), QStringLiteral("Employees")), title, workers);
    // This pass keeps the request's own workers setting, so it reads the workers that the third
    // sheet lists.
    eachBatch(details, [&](const QList<DrWorkplace> &batch) {
        for (const DrWorkplace &w : batch)
            for (const DrWorker &p : w.workers)
                addSheetRow(sink, workers, At<DrWorker>{&w, &p});
    });
    return true;
}

} // namespace risks::report
