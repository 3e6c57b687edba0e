/*
 * Lays out three list reports from the database: the plain list of risk factors, and, through one
 * shared builder, the risk list and the risk list with its reduction measures. Each report starts
 * from listFrame, which gives a ReportLayout for the page body, adds bands in query order and
 * returns layout.finish(). The risk builder reads every risk first, then groups them by factor
 * name with paired beginGroup and endGroup calls. Only the measures variant runs one further query
 * per risk.
 */
#include "reports/lists/DerivedTexts.h"
#include "reports/lists/ListFrame.h"
#include "reports/lists/ListReports.h"

#include "data/Dati.h"

namespace risks::report {

ReportDocument QRrepFaktors(TDM &dm, const PrintContext &context)
{
    ReportLayout layout = listFrame(context, context.tx(QStringLiteral("Riska faktoru saraksts"),
                                                        QStringLiteral("List of risk factors")));
    const qreal width = layout.bodyWidth();
    // Rows come out sorted by name with unnamed factors first, and each becomes one detail band
    // spanning the body width.
    Rows q = dm.ADOConnection1.exec(QStringLiteral("SELECT Faktors FROM Faktors ORDER BY Faktors NULLS FIRST"));
    while (q.next())
        layout.add(Band(BandKind::Detail).text(0, 0, width, plainText(q.value(0)), detailStyle()));
    return layout.finish();
}

namespace {

// Both risk lists: a heading per factor name, then per risk its name, its
// cause and its criteria; the measures list adds each risk's measures.
ReportDocument riskList(TDM &dm, const PrintContext &context, bool withMeasures)
{
    ListFrameOptions options;
    options.pageNumber = withMeasures; // the plain risk list has no page footer
    ReportLayout layout = listFrame(
        context, context.tx(QStringLiteral("Darba riska faktoru saraksts"), QStringLiteral("List of risks")), options);
    const qreal width = layout.bodyWidth();
    // The label column starts at 40 and is 150 wide, so it ends at 190; the value text starts at
    // 195, leaving a 5-unit gap between them.
    const qreal labelX = 40, labelWidth = 150, textX = 195;
    const TextStyle labelStyle = TextStyle{}.withSize(9).withItalic();
    const QString causeLabel = context.tx(QStringLiteral("Izraisīšanas cēlonis:"), QStringLiteral("Risk reason:"));
    const QString criteriaLabel =
        context.tx(QStringLiteral("Novērtēšanas kritērijs:"), QStringLiteral("Estimation criteria:"));

    // The risks are read whole before their measures are asked for: a
    // server connection streams one statement's rows at a time.
    struct Risk
    {
        QString factor, name, cause, criteria;
        QVariant key;
    };
    QList<Risk> risks;
    const Connection &db = dm.ADOConnection1;
    // The inner join leaves out factors with no risks and risks whose FaktorsID matches no factor.
    // Sorting by factor name first is what lets the loop below open a new group only when the name
    // changes.
    for (Rows q = db.exec(QStringLiteral(
             "SELECT Faktors.Faktors, Risks.Risks, Risks.Celonis, Risks.Novertejums, Risks.RisksID "
             "FROM Faktors INNER JOIN Risks ON Faktors.FaktorsID = Risks.FaktorsID "
             "ORDER BY Faktors.Faktors NULLS FIRST, Risks.Risks NULLS FIRST"));
         q.next();)
        risks.append({plainText(q.value(0)), plainText(q.value(1)), plainText(q.value(2)), plainText(q.value(3)),
                      q.value(4)});

    const QString measuresSql = QStringLiteral("SELECT RisksPasak.RisksID, RisksPasak.Pasak FROM RisksPasak "
                                               "WHERE RisksPasak.RisksID=? ORDER BY RisksPasak.Pasak NULLS FIRST");
    // inGroup tells whether a group is open, and factor holds the open group's name. Factors with
    // equal names sort next to each other and so share one group.
    bool inGroup = false;
    QString factor;
    for (const Risk &risk : std::as_const(risks)) {
        // Opens a group at the first risk and whenever the factor name changes, closing the
        // previous group first so begin and end calls stay paired.
        if (!inGroup || risk.factor != factor) {
            if (inGroup)
                layout.endGroup();
            factor = risk.factor;
            inGroup = true;
            layout.beginGroup(Band(BandKind::GroupHeader, 0, QStringLiteral("factor"))
                                  .text(0, 8, width, factor, groupStyle()));
        }
        QStringList measures;
        // Measures are read before the bands are added because the criteria band's keep-with-next
        // flag depends on whether there are any.
        if (withMeasures)
            for (Rows m = db.exec(measuresSql, {risk.key}); m.next();)
                measures << plainText(m.value(1));

        // The name, cause and criteria bands are chained with keep-with-next. The criteria band
        // keeps with the next one only when a measures heading follows it.
        layout.add(Band(BandKind::Detail, 0, QStringLiteral("risk"))
                       .text(20, 4, width - 20, risk.name, TextStyle(detailStyle()).withBold())
                       .setKeepWithNext());
        layout.add(Band(BandKind::Child, 0, QStringLiteral("cause"))
                       .text(labelX, 1, labelWidth, causeLabel, labelStyle)
                       .text(textX, 0, width - textX, risk.cause, detailStyle())
                       .setKeepWithNext());
        layout.add(Band(BandKind::Child, 0, QStringLiteral("criteria"))
                       .text(labelX, 1, labelWidth, criteriaLabel, labelStyle)
                       .text(textX, 0, width - textX, risk.criteria, detailStyle())
                       .setKeepWithNext(!measures.isEmpty()));
        // A risk with no measures ends after its criteria. Every risk in the plain list takes this
        // path.
        if (measures.isEmpty())
            continue;
        // The heading is Latvian in both languages.
        layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("measuresHeading"))
                       .text(labelX, 3, width - labelX, QStringLiteral("Riska samazināšanas pasākumi:"),
                             TextStyle(labelStyle).withBold())
                       .setKeepWithNext());
        for (const QString &measure : std::as_const(measures))
            layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("measure"))
                           .text(textX, 0, width - textX, measure, detailStyle()));
    }
    // Closes the last factor's group. When there are no risks, no group was opened and none is
    // closed.
    if (inGroup)
        layout.endGroup();
    return layout.finish();
}

} // namespace

ReportDocument QRrepRisks(TDM &dm, const PrintContext &context)
{
    return riskList(dm, context, false);
}

ReportDocument QRrepRisksPasak(TDM &dm, const PrintContext &context)
{
    return riskList(dm, context, true);
}

} // namespace risks::report
