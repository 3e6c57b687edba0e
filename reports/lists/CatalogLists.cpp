/*
 * Builds the catalogue lists of harms, instructions, protective-equipment groups, tool groups and
 * tools. Most of these lists pass a title, column geometry, a sorted query and the field names to
 * print to the shared columnList or lineList helpers. The tool list lays out its own pages
 * instead, placing each tool under a heading for its group, which comes from a LEFT JOIN.
 */
#include "reports/lists/DerivedTexts.h"
#include "reports/lists/ListFrame.h"
#include "reports/lists/ListReports.h"

#include "data/Dati.h"
#include "reports/engine/GroupBreaks.h"

#include <QSqlRecord>

namespace risks::report {


ReportDocument QRepKait(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    // Each column is given as x, width, heading and an optional alignment. The three columns go
    // with the three field names passed below.
    const QList<Column> columns{
        {0, 470, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
        {480, 90, context.tx(QStringLiteral("Pārb.\nperiods"), QStringLiteral("Period\nperiods")), Qt::AlignHCenter},
        {580, 100, context.tx(QStringLiteral("Pielikums\nNr."), QStringLiteral("Appendix\nNr.")), Qt::AlignHCenter},
    };
    // SELECT * leaves the columns unordered, so the values to print are named explicitly.
    return columnList(dm, run, context.tx(QStringLiteral("Kaitīgumu saraksts"), QStringLiteral("List of harms")),
                      columns, QStringLiteral("SELECT * FROM Kaitigums ORDER BY Kaitigums NULLS FIRST"),
                      {QStringLiteral("Kaitigums"), QStringLiteral("ParbPeriods"), QStringLiteral("Pielikums")});
}

ReportDocument QRrepInstr(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    // A narrow code column, then a gap of 10 and the name.
    const QList<Column> columns{
        {0, 90, context.tx(QStringLiteral("Instr.nr."), QStringLiteral("Code"))},
        {100, 580, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
    };
    return columnList(dm, run,
                      context.tx(QStringLiteral("Instrukciju saraksts"), QStringLiteral("List of instructions/certificates")),
                      columns, QStringLiteral("SELECT * FROM Instrukcija ORDER BY InstrKods NULLS FIRST"),
                      {QStringLiteral("InstrKods"), QStringLiteral("Instrukcija")});
}

ReportDocument QRrepIALGrupas(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    const QList<Column> columns{
        {0, 90, context.tx(QStringLiteral("Kods"), QStringLiteral("Code"))},
        {100, 580, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
    };
    // The title is built through the context, so it follows the print language.
    return columnList(dm, run,
                      context.tx(QStringLiteral("Individuālo aizsardzības līdzekļu grupas"),
                                 QStringLiteral("List of personnel protection devices")),
                      columns,
                      QStringLiteral("SELECT IALidzGrupaKods, IALidzGrupa FROM IALidzGrupa "
                                     "ORDER BY IALidzGrupaKods NULLS FIRST, IALidzGrupa NULLS FIRST"),
                      {QStringLiteral("IALidzGrupaKods"), QStringLiteral("IALidzGrupa")});
}

ReportDocument QRrepInstrGrupa(TDM &dm, const ReportRun &run)
{
    // The tool-group list has a single column, so the line helper needs only the title and the
    // query.
    return lineList(dm, run,
                    run.context.tx(QStringLiteral("Instrumentu grupu saraksts"), QStringLiteral("List of instrument groups")),
                    QStringLiteral("SELECT InstrumentsGrupa FROM InstrumentsGrupa ORDER BY InstrumentsGrupa NULLS FIRST"));
}

ReportDocument QRrepInstrum(TDM &dm, const ReportRun &run)
{
    // This list builds its own layout and attaches it to the run before any band is added.
    ReportLayout layout = listFrame(run.context, run.context.tx(QStringLiteral("Darba instrumentu saraksts"),
                                                                QStringLiteral("List of instruments")));
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    GroupBreaks groups(layout);
    // A tool whose group is gone comes first, under an empty heading, on
    // both engines.
    readRows(dm.ADOConnection1,
             QStringLiteral("SELECT InstrumentsGrupa.InstrumentsGrupa, Instruments.Instruments "
                            "FROM Instruments LEFT JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = "
                            "InstrumentsGrupa.InstrumentsGrupaID "
                            "ORDER BY InstrumentsGrupa.InstrumentsGrupa NULLS FIRST, Instruments.Instruments NULLS FIRST"),
             {}, [&](const Rows &q) {
                 // After a stop the query still runs to its end, but nothing more is added.
                 if (layout.stopped())
                     return;
                 const QString group = plainText(q.value(0));
                 // A heading opens whenever the group text changes. Rows are sorted by group, so
                 // each group is listed under one heading.
                 groups.at(0, group, [&] {
                     return QList<Band>{Band(BandKind::GroupHeader, 6).text(0, 6, width, group, groupStyle())};
                 });
                 // Tool names are indented 30 under their group heading.
                 layout.add(Band(BandKind::Detail).text(30, 0, width - 30, plainText(q.value(1)), detailStyle()));
             });
    // The last open group is closed before the document is finished.
    groups.closeAll();
    return layout.finish();
}

} // namespace risks::report
