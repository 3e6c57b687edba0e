#include "reports/lists/DerivedTexts.h"
#include "reports/lists/ListFrame.h"
#include "reports/lists/ListReports.h"

#include "data/Dati.h"
#include "reports/engine/GroupBreaks.h"

#include <QHash>

namespace risks::report {

ReportDocument QRrepIAL(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    // Latvian in both languages; landscape for its nine columns.
    ListFrameOptions options;
    options.orientation = QPageLayout::Landscape;
    ReportLayout layout = listFrame(context, QStringLiteral("Individuālie aizsardzības līdzekļi"), options);
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    const Connection &db = dm.ADOConnection1;

    QHash<qint64, QVariant> issued;
    readRows(db, QStringLiteral("SELECT IALidzID, Sum(IzsnSkaits) AS SumOfIzsnSkaits FROM IALidzPers GROUP BY IALidzID"),
             {}, [&](const Rows &q) { issued.insert(q.value(0).toLongLong(), q.value(1)); });

    const QList<Column> columns{
        {0, 70, QStringLiteral("Kods")},
        {76, 330, QStringLiteral("Nosaukums")},
        {412, 78, QStringLiteral("Iegādes dat.")},
        {496, 78, QStringLiteral("Derīgums")},
        {580, 110, QStringLiteral("Izmērs")},
        {696, 70, QStringLiteral("Saņemts"), Qt::AlignRight},
        {772, 70, QStringLiteral("Izsniegts"), Qt::AlignRight},
        {848, 76, QStringLiteral("Norakstīts"), Qt::AlignRight},
        {930, width - 930, QStringLiteral("Atlikums"), Qt::AlignRight},
    };
    layout.addColumnHeader(columnHeadingBand(columns, width));

    GroupBreaks groups(layout);
    readRows(db, QStringLiteral(
        "SELECT IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidz.IALidzID, IALidz.IegDat, IALidz.IALidz, "
        "IALidz.Skaits, IALidz.Periods, IALidz.Derigums, IALidz.Augums, IALidz.Izmers, IALidz.IALidzApraksts, "
        "IALidz.Likvidets "
        "FROM IALidzGrupa INNER JOIN IALidz ON IALidzGrupa.IALidzGrupaID = IALidz.IALidzGrupaID "
        "ORDER BY IALidzGrupa.IALidzGrupaKods NULLS FIRST, IALidzGrupa.IALidzGrupa NULLS FIRST, "
        "IALidz.IegDat NULLS FIRST, IALidz.IALidz NULLS FIRST"), {}, [&](const Rows &q) {
        if (layout.stopped())
            return;
        const QString code = plainText(q.value(0)), name = plainText(q.value(1));
        groups.at(0, code + QChar(0) + name, [&] {
            Band header(BandKind::GroupHeader, 0);
            header.text(columns.at(0).x, 6, columns.at(0).width, code, groupStyle())
                .text(columns.at(1).x, 6, width - columns.at(1).x, name, groupStyle());
            return QList<Band>{header.setHeight(layoutBand(header, 0).height + 2)};
        });
        const QVariant issuedSum = issued.value(q.value(2).toLongLong());
        const QVariant bought = q.value(5), writtenOff = q.value(11);
        const QString description = plainText(q.value(10)).trimmed();
        Band detail = rowBand(columns, {QString(), plainText(q.value(4)), dateText(q.value(3)),
                                        validityText(q.value(6), q.value(7)), sizeText(q.value(8), q.value(9)),
                                        QString::number(bought.isNull() ? 0 : bought.toLongLong()),
                                        issuedText(issuedSum),
                                        QString::number(writtenOff.isNull() ? 0 : writtenOff.toLongLong()),
                                        QString::number(remainingPieces(bought, issuedSum, writtenOff))});
        layout.add(detail.setKeepWithNext(!description.isEmpty()));
        if (!description.isEmpty())
            layout.add(Band(BandKind::Child, 0, QStringLiteral("description"))
                           .text(columns.at(1).x + 10, 0, width - columns.at(1).x - 10, description,
                                 TextStyle{}.withSize(9).withItalic()));
    });
    groups.closeAll();
    return layout.finish();
}

} // namespace risks::report
