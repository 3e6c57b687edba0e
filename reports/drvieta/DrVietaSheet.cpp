#include "reports/drvieta/DrVietaSheet.h"

#include "reports/drvieta/DrVietaData.h"
#include "reports/drvieta/DrVietaLayouts.h"

namespace risks::report {

namespace {

// A risk or a worker with the workplace it belongs to.
template <typename Item>
struct At
{
    const DrWorkplace *workplace;
    const Item *item;
};

QString lines(const QStringList &items)
{
    return items.join(QLatin1Char('\n'));
}

QString instructionLines(const QList<DrInstruction> &list, bool counts)
{
    QStringList out;
    for (const DrInstruction &i : list) {
        QString text = (i.code + QLatin1Char(' ') + i.name).trimmed();
        if (counts && i.count > 0)
            text += QStringLiteral(" (%1)").arg(i.count);
        out << text;
    }
    return lines(out);
}

QString toolLines(const QList<DrTool> &list, bool counts)
{
    QStringList out;
    for (const DrTool &t : list)
        out << (counts && t.count > 0 ? QStringLiteral("%1 (%2)").arg(t.name).arg(t.count) : t.name);
    return lines(out);
}

template <typename Item>
SheetFields<At<Item>> placeFields(const PrintContext &c)
{
    return {
        {c.tx(QStringLiteral("Struktūrvienība"), QStringLiteral("Department")),
         [](const At<Item> &a) { return textCell(a.workplace->unit); }},
        {c.tx(QStringLiteral("Darba vide"), QStringLiteral("Working area")),
         [](const At<Item> &a) { return textCell(a.workplace->environment); }},
        {c.tx(QStringLiteral("Darba vieta"), QStringLiteral("Working place")),
         [](const At<Item> &a) { return textCell(a.workplace->workplace); }},
    };
}

} // namespace

bool drVietaSheet(const Connection &db, const DrVietaRequest &request, SheetSink &sink)
{
    DrVietaRequest read = request;
    read.picture = false; // a workbook carries no pictures
    DrVietaReader reader(db, read);
    if (reader.workplaceCount() == 0)
        return false;
    QList<DrWorkplace> all;
    while (std::optional<QList<DrWorkplace>> batch = reader.next())
        all += *batch;

    const PrintContext &c = request.context;
    const QString title = drVietaTitle(c.english);
    const bool summed = request.form == DrVietaForm::PortraitSummed;
    // Workers are read where the layout prints them.
    const bool withWorkers =
        request.form == DrVietaForm::Portrait || (request.form == DrVietaForm::Table && request.workers);

    // The workplaces.
    SheetFields<DrWorkplace> places{
        {c.tx(QStringLiteral("Struktūrvienība"), QStringLiteral("Department")),
         [](const DrWorkplace &w) { return textCell(w.unit); }},
        {c.tx(QStringLiteral("Darba vide"), QStringLiteral("Working area")),
         [](const DrWorkplace &w) { return textCell(w.environment); }},
        {c.tx(QStringLiteral("Darba vieta"), QStringLiteral("Working place")),
         [](const DrWorkplace &w) { return textCell(w.workplace); }},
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
                       [](const DrWorkplace &w) { return textCell(instructionLines(w.instructionSums, true)); }});
        places.append({c.tx(QStringLiteral("Darba instrumenti"), QStringLiteral("Working tools")),
                       [](const DrWorkplace &w) { return textCell(toolLines(w.toolSums, true)); }});
    }
    if (request.risksNotAssessed)
        places.append({c.tx(QStringLiteral("Nenovērtētie riski"), QStringLiteral("Risks not assessed")),
                       [](const DrWorkplace &w) { return textCell(lines(w.risksNotAssessed)); }});
    writeSheet(sink, c.tx(QStringLiteral("Darba vietas"), QStringLiteral("Working places")), title, places, all);

    // The risks of each workplace.
    SheetFields<At<DrRisk>> risks = placeFields<DrRisk>(c);
    risks += SheetFields<At<DrRisk>>{
        {c.tx(QStringLiteral("Riska faktors"), QStringLiteral("Risk factor")),
         [](const At<DrRisk> &a) { return textCell(a.item->factor); }},
        {c.tx(QStringLiteral("Risks"), QStringLiteral("Risk")), [](const At<DrRisk> &a) { return textCell(a.item->name); }},
        {c.tx(QStringLiteral("Novērtējums"), QStringLiteral("Assessment")),
         [](const At<DrRisk> &a) { return textCell(a.item->level.trimmed()); }},
    };
    if (request.causes)
        risks.append({c.tx(QStringLiteral("Izraisīšanas cēlonis"), QStringLiteral("Risk reason")),
                      [](const At<DrRisk> &a) { return textCell(a.item->cause); }});
    risks += SheetFields<At<DrRisk>>{
        {c.tx(QStringLiteral("Kaitīgumi"), QStringLiteral("Harms")),
         [](const At<DrRisk> &a) {
             QStringList out;
             for (const DrHarm &h : a.item->harms)
                 out << (h.annex + QLatin1Char(' ') + h.text).trimmed();
             return textCell(lines(out));
         }},
        {c.tx(QStringLiteral("Riska samazināšanas pasākumi"), QStringLiteral("Risk safety measures")),
         [](const At<DrRisk> &a) { return textCell(lines(a.item->measures)); }},
        {c.tx(QStringLiteral("IA līdzekļu grupas"), QStringLiteral("Groups of protection devices")),
         [](const At<DrRisk> &a) {
             QStringList out;
             for (const DrGroup &g : a.item->groups)
                 out << (g.code + QLatin1Char(' ') + g.name).trimmed();
             return textCell(lines(out));
         }},
    };
    beginSheet(sink, c.tx(QStringLiteral("Riski"), QStringLiteral("Risks")), title, risks);
    for (const DrWorkplace &w : all)
        for (const DrRisk &r : w.risks)
            addSheetRow(sink, risks, At<DrRisk>{&w, &r});

    // The workers, with what each was given.
    if (!withWorkers)
        return true;
    SheetFields<At<DrWorker>> workers = placeFields<DrWorker>(c);
    workers += SheetFields<At<DrWorker>>{
        {c.tx(QStringLiteral("Darbinieks"), QStringLiteral("Employee")),
         [](const At<DrWorker> &a) { return textCell(a.item->surnameName); }},
        {c.tx(QStringLiteral("Instrukcijas"), QStringLiteral("Instructions")),
         [](const At<DrWorker> &a) { return textCell(instructionLines(a.item->instructions, false)); }},
        {c.tx(QStringLiteral("Darba instrumenti"), QStringLiteral("Working tools")),
         [](const At<DrWorker> &a) { return textCell(toolLines(a.item->tools, false)); }},
    };
    beginSheet(sink, c.tx(QStringLiteral("Darbinieki"), QStringLiteral("Employees")), title, workers);
    for (const DrWorkplace &w : all)
        for (const DrWorker &p : w.workers)
            addSheetRow(sink, workers, At<DrWorker>{&w, &p});
    return true;
}

} // namespace risks::report
