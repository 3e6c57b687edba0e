/*
 * Produces the risk factor list and the two risk lists, with and without reduction measures, each
 * as a printed report and as spreadsheet sheets. readRiskList loads every risk joined to its
 * factor in one query and, when asked, every measure grouped by RisksID in a second. riskList lays
 * these out with a heading per factor and a block of chained bands per risk. riskSheets writes a
 * risk sheet and, with measures, a second sheet of measures. The public entry points only pick the
 * flag.
 */
#include "data/DerivedTexts.h"
#include "print/ListFrame.h"
#include "catalog/ListReports.h"

#include "data/Dati.h"
#include "print/engine/GroupBreaks.h"
#include "print/sheet/QuerySheet.h"

namespace risks::report {

namespace {

QString faktorsTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Riska faktoru saraksts"), QStringLiteral("List of risk factors"));
}

QString faktorsSql(const Dialect &d)
{
    // Factors sort by the dialect's Latvian ordering, with nameless factors first; the report and
    // the sheet share this query.
    return QStringLiteral("SELECT Faktors FROM Faktors ORDER BY %1 NULLS FIRST").arg(d.latvian(QStringLiteral("Faktors")));
}

QString risksTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Darba riska faktoru saraksts"), QStringLiteral("List of risks"));
}

} // namespace

ReportDocument QRrepFaktors(TDM &dm, const ReportRun &run)
{
    return lineList(dm, run, faktorsTitle(run.context), faktorsSql(dm.ADOConnection1.dialect()));
}

bool QRrepFaktorsSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    querySheet(dm.ADOConnection1, sink, faktorsTitle(context), faktorsTitle(context), faktorsSql(dm.ADOConnection1.dialect()),
               {{context.tx(QStringLiteral("Riska faktors"), QStringLiteral("Risk factor")), QStringLiteral("Faktors")}});
    return true;
}

namespace {

// key is the RisksID, used to look up the risk's measures.
struct ListedRisk
{
    QString factor, name, cause, criteria;
    qint64 key = 0;
};

// Every risk with its factor, and (when asked) every measure by risk: one
// query each for the whole catalogue.
struct RiskListData
{
    QList<ListedRisk> risks;
    // Measure texts per RisksID, each list in Latvian text order; this stays empty when measures
    // were not asked for.
    RowsByKey<QString> measures;
};

RiskListData readRiskList(const Connection &db, bool withMeasures)
{
    RiskListData data;
    // The inner join leaves out risks whose factor row is missing. Rows come ordered by factor
    // name and then risk name, the order both layouts rely on.
    readRows(db,
             QStringLiteral("SELECT Faktors.Faktors, Risks.Risks, Risks.Celonis, Risks.Novertejums, Risks.RisksID "
                            "FROM Faktors INNER JOIN Risks ON Faktors.FaktorsID = Risks.FaktorsID "
                            "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST")
                 .arg(db.dialect().latvian(QStringLiteral("Faktors.Faktors")),
                      db.dialect().latvian(QStringLiteral("Risks.Risks"))),
             {}, [&](const Rows &q) {
                 data.risks.append({plainText(q.value(0)), plainText(q.value(1)), plainText(q.value(2)),
                                    plainText(q.value(3)), q.value(4).toLongLong()});
             });
    // Ordered by risk key first, so each risk's texts are appended to its list in text order.
    if (withMeasures)
        readRows(db,
                 QStringLiteral("SELECT RisksPasak.RisksID, RisksPasak.Pasak FROM RisksPasak "
                                "ORDER BY RisksPasak.RisksID, %1 NULLS FIRST")
                     .arg(db.dialect().latvian(QStringLiteral("RisksPasak.Pasak"))),
                 {}, [&](const Rows &q) { data.measures[q.value(0).toLongLong()].append(plainText(q.value(1))); });
    return data;
}

// Both risk lists: a heading per factor name, then per risk its name, its
// cause and its criteria; the measures list adds each risk's measures.
ReportDocument riskList(TDM &dm, const ReportRun &run, bool withMeasures)
{
    const PrintContext &context = run.context;
    ListFrameOptions options;
    options.pageNumber = withMeasures; // the plain risk list has no page footer
    ReportLayout layout = listFrame(context, risksTitle(context), options);
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    // Labels start at x 40 in a column 150 wide, which ends at 190. The texts start at 195 and
    // take the rest of the width.
    const qreal labelX = 40, labelWidth = 150, textX = 195;
    const TextStyle labelStyle = TextStyle{}.withSize(9).withItalic();
    const QString causeLabel = context.tx(QStringLiteral("Izraisīšanas cēlonis:"), QStringLiteral("Risk reason:"));
    const QString criteriaLabel =
        context.tx(QStringLiteral("Novērtēšanas kritērijs:"), QStringLiteral("Estimation criteria:"));

    const RiskListData data = readRiskList(dm.ADOConnection1, withMeasures);
    GroupBreaks groups(layout);
    for (const ListedRisk &risk : data.risks) {
        if (layout.stopped())
            break;
        // A new group starts when the factor name changes. Since risks come ordered by factor
        // name, each factor's risks follow its single heading.
        groups.at(0, risk.factor, [&] {
            return QList<Band>{
                Band(BandKind::GroupHeader, 0, QStringLiteral("factor")).text(0, 8, width, risk.factor, groupStyle())};
        });
        // This is empty when the risk has no measures or when measures were not read.
        const QStringList measures = data.measures.value(risk.key);

        // Name, cause and criteria are chained with keep-with-next so a risk's block stays
        // together. The criteria band keeps with what follows only when a measures heading comes
        // next.
        layout.add(Band(BandKind::Detail, 0, QStringLiteral("risk"))
                       .text(20, 4, width - 20, risk.name, TextStyle(detailStyle()).withBold())
                       .setKeepWithNext());
        // Each label sits 1 point lower than its text and uses the smaller italic style.
        layout.add(Band(BandKind::Child, 0, QStringLiteral("cause"))
                       .text(labelX, 1, labelWidth, causeLabel, labelStyle)
                       .text(textX, 0, width - textX, risk.cause, detailStyle())
                       .setKeepWithNext());
        layout.add(Band(BandKind::Child, 0, QStringLiteral("criteria"))
                       .text(labelX, 1, labelWidth, criteriaLabel, labelStyle)
                       .text(textX, 0, width - textX, risk.criteria, detailStyle())
                       .setKeepWithNext(!measures.isEmpty()));
        if (measures.isEmpty())
            continue;
        // The heading is Latvian in both languages.
        layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("measuresHeading"))
                       .text(labelX, 3, width - labelX, QStringLiteral("Riska samazināšanas pasākumi:"),
                             TextStyle(labelStyle).withBold())
                       .setKeepWithNext());
        // The measures carry no keep-with-next, so a page may break between them; only the heading
        // is held to the first measure.
        for (const QString &measure : measures)
            layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("measure"))
                           .text(textX, 0, width - textX, measure, detailStyle()));
    }
    // Closes the last factor's group.
    groups.closeAll();
    return layout.finish();
}

// The risks on one sheet; with the measures, a second sheet holds one row
// per measure under its factor and risk.
void riskSheets(TDM &dm, const PrintContext &context, SheetSink &sink, bool withMeasures)
{
    // The data is read once and serves both sheets.
    const RiskListData data = readRiskList(dm.ADOConnection1, withMeasures);
    const QString factor = context.tx(QStringLiteral("Riska faktors"), QStringLiteral("Risk factor"));
    const QString risk = context.tx(QStringLiteral("Risks"), QStringLiteral("Risk"));
    const SheetFields<ListedRisk> fields{
        {factor, [](const ListedRisk &r) { return textCell(r.factor); }},
        {risk, [](const ListedRisk &r) { return textCell(r.name); }},
        {context.tx(QStringLiteral("Izraisīšanas cēlonis"), QStringLiteral("Risk reason")),
         [](const ListedRisk &r) { return textCell(r.cause); }},
        {context.tx(QStringLiteral("Novērtēšanas kritērijs"), QStringLiteral("Estimation criteria")),
         [](const ListedRisk &r) { return textCell(r.criteria); }},
    };
    // One sheet takes the caption; two are told apart by what they hold.
    writeSheet(sink, withMeasures ? context.tx(QStringLiteral("Riski"), QStringLiteral("Risks")) : risksTitle(context),
               risksTitle(context), fields, data.risks);
    if (!withMeasures)
        return;
    // The second sheet has three plain columns with no cell lambdas, and its measure heading is
    // Latvian in both languages.
    sink.beginSheet(context.tx(QStringLiteral("Pasākumi"), QStringLiteral("Measures")), risksTitle(context),
                    {{factor}, {risk}, {QStringLiteral("Riska samazināšanas pasākums")}});
    // Walks the risks in list order and then each risk's measures, so a risk without measures adds
    // no row.
    for (const ListedRisk &r : data.risks)
        for (const QString &measure : data.measures.value(r.key))
            sink.addRow({textCell(r.factor), textCell(r.name), textCell(measure)});
}

} // namespace

bool QRrepRisksSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    riskSheets(dm, context, sink, false);
    return true;
}

bool QRrepRisksPasakSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    riskSheets(dm, context, sink, true);
    return true;
}

ReportDocument QRrepRisks(TDM &dm, const ReportRun &run)
{
    return riskList(dm, run, false);
}

ReportDocument QRrepRisksPasak(TDM &dm, const ReportRun &run)
{
    return riskList(dm, run, true);
}

} // namespace risks::report
