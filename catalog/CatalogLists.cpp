/*
 * Builds the printed lists of five catalogues (harms, instructions, protective-equipment groups,
 * instrument groups and instruments) and, for each, a workbook sheet of the same query. Each list
 * and its sheet share one title function and one SQL function, so both read the same rows in the
 * same order under the same heading. The SQL takes each sort expression from the connection's
 * dialect through d.latvian, with empty values sorted first. Four lists are flat tables built by
 * columnList or lineList; the instruments list is built band by band, with group headings.
 */
#include "data/DerivedTexts.h"
#include "print/ListFrame.h"
#include "catalog/ListReports.h"

#include "data/Dati.h"
#include "print/engine/GroupBreaks.h"
#include "print/sheet/QuerySheet.h"

#include <QSqlRecord>

namespace risks::report {

namespace {

QString kaitTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Kaitīgumu saraksts"), QStringLiteral("List of harms"));
}

// Every column of the table is read; the list and the sheet each pick out the fields they name.
// NULLS FIRST puts rows without a name at the top.
QString kaitSql(const Dialect &d)
{
    return QStringLiteral("SELECT * FROM Kaitigums ORDER BY %1 NULLS FIRST").arg(d.latvian(QStringLiteral("Kaitigums")));
}

QString instrTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Instrukciju saraksts"), QStringLiteral("List of instructions/certificates"));
}

QString instrSql(const Dialect &d)
{
    return QStringLiteral("SELECT * FROM Instrukcija ORDER BY %1 NULLS FIRST").arg(d.latvian(QStringLiteral("InstrKods")));
}

QString ialGrupasTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Individuālo aizsardzības līdzekļu grupas"),
                      QStringLiteral("List of personnel protection devices"));
}

// Sorted by code, then by name, both with empty values first; only the two printed fields are
// selected.
QString ialGrupasSql(const Dialect &d)
{
    return QStringLiteral("SELECT IALidzGrupaKods, IALidzGrupa FROM IALidzGrupa ORDER BY %1 NULLS FIRST, %2 NULLS FIRST")
        .arg(d.latvian(QStringLiteral("IALidzGrupaKods")), d.latvian(QStringLiteral("IALidzGrupa")));
}

QString instrGrupaTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Instrumentu grupu saraksts"), QStringLiteral("List of instrument groups"));
}

QString instrGrupaSql(const Dialect &d)
{
    return QStringLiteral("SELECT InstrumentsGrupa FROM InstrumentsGrupa ORDER BY %1 NULLS FIRST")
        .arg(d.latvian(QStringLiteral("InstrumentsGrupa")));
}

QString instrumTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Darba instrumentu saraksts"), QStringLiteral("List of instruments"));
}

// A tool whose group is gone comes first, under an empty heading, on both
// engines.
QString instrumSql(const Dialect &d)
{
    return QStringLiteral("SELECT InstrumentsGrupa.InstrumentsGrupa, Instruments.Instruments "
                          "FROM Instruments LEFT JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = "
                          "InstrumentsGrupa.InstrumentsGrupaID "
                          "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST")
        .arg(d.latvian(QStringLiteral("InstrumentsGrupa.InstrumentsGrupa")),
             d.latvian(QStringLiteral("Instruments.Instruments")));
}

// The printed heading on one line, for a sheet.
QString sheetHeading(const QString &printed)
{
    // A print heading may span two lines, but a sheet heading gets a space instead, e.g.
    // "Appendix\nNr." becomes "Appendix Nr.". The replace works on a copy, so the argument is
    // unchanged.
    return QString(printed).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

ReportDocument QRepKait(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    // Each entry gives the left edge, the width and the heading, with an optional alignment. The
    // edges leave a gap of 10 between columns (0–470, 480–570, 580–680), so the last column ends
    // at 680, as in the other lists.
    const QList<Column> columns{
        {0, 470, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
        {480, 90, context.tx(QStringLiteral("Pārb.\nperiods"), QStringLiteral("Period\nperiods")), Qt::AlignHCenter},
        {580, 100, context.tx(QStringLiteral("Pielikums\nNr."), QStringLiteral("Appendix\nNr.")), Qt::AlignHCenter},
    };
    // The field names follow the order of the columns: Kaitigums prints in the first, ParbPeriods
    // in the second and Pielikums in the third.
    return columnList(dm, run, kaitTitle(context), columns, kaitSql(dm.ADOConnection1.dialect()),
                      {QStringLiteral("Kaitigums"), QStringLiteral("ParbPeriods"), QStringLiteral("Pielikums")});
}

bool QRepKaitSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    // The title goes into both of querySheet's first two text arguments. The headings are the
    // print's headings on one line; the period and appendix fields are written as numbers and the
    // name as text.
    querySheet(dm.ADOConnection1, sink, kaitTitle(context), kaitTitle(context), kaitSql(dm.ADOConnection1.dialect()),
               {{context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name")), QStringLiteral("Kaitigums")},
                {sheetHeading(context.tx(QStringLiteral("Pārb.\nperiods"), QStringLiteral("Period\nperiods"))),
                 QStringLiteral("ParbPeriods"), CellKind::Number},
                {sheetHeading(context.tx(QStringLiteral("Pielikums\nNr."), QStringLiteral("Appendix\nNr."))),
                 QStringLiteral("Pielikums"), CellKind::Number}});
    return true;
}

ReportDocument QRrepInstr(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    // A code column at 0–90 and a name column at 100–680, with the same right edge as the harms
    // list.
    const QList<Column> columns{
        {0, 90, context.tx(QStringLiteral("Instr.nr."), QStringLiteral("Code"))},
        {100, 580, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
    };
    return columnList(dm, run, instrTitle(context), columns, instrSql(dm.ADOConnection1.dialect()),
                      {QStringLiteral("InstrKods"), QStringLiteral("Instrukcija")});
}

bool QRrepInstrSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    querySheet(dm.ADOConnection1, sink, instrTitle(context), instrTitle(context), instrSql(dm.ADOConnection1.dialect()),
               {{context.tx(QStringLiteral("Instr.nr."), QStringLiteral("Code")), QStringLiteral("InstrKods")},
                {context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name")), QStringLiteral("Instrukcija")}});
    return true;
}

ReportDocument QRrepIALGrupas(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    const QList<Column> columns{
        {0, 90, context.tx(QStringLiteral("Kods"), QStringLiteral("Code"))},
        {100, 580, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
    };
    return columnList(dm, run, ialGrupasTitle(context), columns, ialGrupasSql(dm.ADOConnection1.dialect()),
                      {QStringLiteral("IALidzGrupaKods"), QStringLiteral("IALidzGrupa")});
}

bool QRrepIALGrupasSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    querySheet(dm.ADOConnection1, sink, ialGrupasTitle(context), ialGrupasTitle(context), ialGrupasSql(dm.ADOConnection1.dialect()),
               {{context.tx(QStringLiteral("Kods"), QStringLiteral("Code")), QStringLiteral("IALidzGrupaKods")},
                {context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name")), QStringLiteral("IALidzGrupa")}});
    return true;
}

ReportDocument QRrepInstrGrupa(TDM &dm, const ReportRun &run)
{
    // Only the SQL is given, with no column layout, since each row has a single field.
    return lineList(dm, run, instrGrupaTitle(run.context), instrGrupaSql(dm.ADOConnection1.dialect()));
}

bool QRrepInstrGrupaSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    querySheet(dm.ADOConnection1, sink, instrGrupaTitle(context), instrGrupaTitle(context), instrGrupaSql(dm.ADOConnection1.dialect()),
               {{context.tx(QStringLiteral("Instrumentu grupa"), QStringLiteral("Instrument group")),
                 QStringLiteral("InstrumentsGrupa")}});
    return true;
}

ReportDocument QRrepInstrum(TDM &dm, const ReportRun &run)
{
    // The instruments list has no fixed columns: listFrame gives the titled frame, and the group
    // headings and tool names are laid out by hand across the body width.
    ReportLayout layout = listFrame(run.context, instrumTitle(run.context));
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    // The rows arrive sorted by group, so each group's rows follow one another and its heading can
    // come before them.
    GroupBreaks groups(layout);
    readRows(dm.ADOConnection1, instrumSql(dm.ADOConnection1.dialect()), {}, [&](const Rows &q) {
                 // Once the layout reports that it has stopped, the remaining rows add no bands.
                 if (layout.stopped())
                     return;
                 const QString group = plainText(q.value(0));
                 // The heading band is built inside a function handed to GroupBreaks, so it is
                 // made only when groups.at calls for it.
                 groups.at(0, group, [&] {
                     return QList<Band>{Band(BandKind::GroupHeader, 6).text(0, 6, width, group, groupStyle())};
                 });
                 // Each tool is a detail band indented 30 from the left edge and narrowed by the
                 // same 30, so it ends at the body's right edge like the heading.
                 layout.add(Band(BandKind::Detail).text(30, 0, width - 30, plainText(q.value(1)), detailStyle()));
             });
    // Run after the last row, so the final group is closed before finish() builds the document.
    groups.closeAll();
    return layout.finish();
}

bool QRrepInstrumSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    // Same SQL as the print, so a tool without a group becomes a row at the top with an empty
    // group cell.
    querySheet(dm.ADOConnection1, sink, instrumTitle(context), instrumTitle(context), instrumSql(dm.ADOConnection1.dialect()),
               {{context.tx(QStringLiteral("Instrumentu grupa"), QStringLiteral("Instrument group")),
                 QStringLiteral("InstrumentsGrupa")},
                {context.tx(QStringLiteral("Instruments"), QStringLiteral("Instrument")),
                 QStringLiteral("Instruments")}});
    return true;
}

} // namespace risks::report
