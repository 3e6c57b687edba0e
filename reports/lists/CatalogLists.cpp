#include "reports/lists/DerivedTexts.h"
#include "reports/lists/ListFrame.h"
#include "reports/lists/ListReports.h"

#include "data/Dati.h"

#include <QSqlRecord>

namespace risks::report {

namespace {

// A list of one line per row: the query's fields printed in the columns, in
// the column-heading band's order.
ReportDocument columnList(TDM &dm, const PrintContext &context, const QString &title, const QList<Column> &columns,
                          const QString &sql, const QStringList &fields)
{
    ReportLayout layout = listFrame(context, title);
    layout.addColumnHeader(columnHeadingBand(columns, layout.bodyWidth()));
    Rows q = dm.ADOConnection1.exec(sql);
    QList<int> at;
    for (const QString &field : fields)
        at << q.record().indexOf(field);
    while (q.next()) {
        QStringList texts;
        for (int i : std::as_const(at))
            texts << plainText(q.value(i));
        layout.add(rowBand(columns, texts));
    }
    return layout.finish();
}

} // namespace

ReportDocument QRepKait(TDM &dm, const PrintContext &context)
{
    const QList<Column> columns{
        {0, 470, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
        {480, 90, context.tx(QStringLiteral("Pārb.\nperiods"), QStringLiteral("Period\nperiods")), Qt::AlignHCenter},
        {580, 100, context.tx(QStringLiteral("Pielikums\nNr."), QStringLiteral("Appendix\nNr.")), Qt::AlignHCenter},
    };
    return columnList(dm, context, context.tx(QStringLiteral("Kaitīgumu saraksts"), QStringLiteral("List of harms")),
                      columns, QStringLiteral("SELECT * FROM Kaitigums ORDER BY Kaitigums NULLS FIRST"),
                      {QStringLiteral("Kaitigums"), QStringLiteral("ParbPeriods"), QStringLiteral("Pielikums")});
}

ReportDocument QRrepInstr(TDM &dm, const PrintContext &context)
{
    const QList<Column> columns{
        {0, 90, context.tx(QStringLiteral("Instr.nr."), QStringLiteral("Code"))},
        {100, 580, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
    };
    return columnList(dm, context,
                      context.tx(QStringLiteral("Instrukciju saraksts"), QStringLiteral("List of instructions/certificates")),
                      columns, QStringLiteral("SELECT * FROM Instrukcija ORDER BY InstrKods NULLS FIRST"),
                      {QStringLiteral("InstrKods"), QStringLiteral("Instrukcija")});
}

ReportDocument QRrepIALGrupas(TDM &dm, const PrintContext &context)
{
    const QList<Column> columns{
        {0, 90, context.tx(QStringLiteral("Kods"), QStringLiteral("Code"))},
        {100, 580, context.tx(QStringLiteral("Nosaukums"), QStringLiteral("Name"))},
    };
    return columnList(dm, context,
                      context.tx(QStringLiteral("Individuālo aizsardzības līdzekļu grupas"),
                                 QStringLiteral("List of personnel protection devices")),
                      columns,
                      QStringLiteral("SELECT IALidzGrupaKods, IALidzGrupa FROM IALidzGrupa "
                                     "ORDER BY IALidzGrupaKods NULLS FIRST, IALidzGrupa NULLS FIRST"),
                      {QStringLiteral("IALidzGrupaKods"), QStringLiteral("IALidzGrupa")});
}

ReportDocument QRrepInstrGrupa(TDM &dm, const PrintContext &context)
{
    ReportLayout layout = listFrame(context, context.tx(QStringLiteral("Instrumentu grupu saraksts"),
                                                        QStringLiteral("List of instrument groups")));
    const qreal width = layout.bodyWidth();
    Rows q = dm.ADOConnection1.exec(
        QStringLiteral("SELECT InstrumentsGrupa FROM InstrumentsGrupa ORDER BY InstrumentsGrupa NULLS FIRST"));
    while (q.next())
        layout.add(Band(BandKind::Detail).text(0, 0, width, plainText(q.value(0)), detailStyle()));
    return layout.finish();
}

ReportDocument QRrepInstrum(TDM &dm, const PrintContext &context)
{
    ReportLayout layout = listFrame(context, context.tx(QStringLiteral("Darba instrumentu saraksts"),
                                                        QStringLiteral("List of instruments")));
    const qreal width = layout.bodyWidth();
    // A tool whose group is gone comes first, under an empty heading, on
    // both engines.
    Rows q = dm.ADOConnection1.exec(QStringLiteral(
        "SELECT InstrumentsGrupa.InstrumentsGrupa, Instruments.Instruments "
        "FROM Instruments LEFT JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
        "ORDER BY InstrumentsGrupa.InstrumentsGrupa NULLS FIRST, Instruments.Instruments NULLS FIRST"));
    bool inGroup = false;
    QString group;
    while (q.next()) {
        const QString rowGroup = plainText(q.value(0));
        if (!inGroup || rowGroup != group) {
            if (inGroup)
                layout.endGroup();
            group = rowGroup;
            inGroup = true;
            layout.beginGroup(Band(BandKind::GroupHeader, 6).text(0, 6, width, group, groupStyle()));
        }
        layout.add(Band(BandKind::Detail).text(30, 0, width - 30, plainText(q.value(1)), detailStyle()));
    }
    if (inGroup)
        layout.endGroup();
    return layout.finish();
}

} // namespace risks::report
