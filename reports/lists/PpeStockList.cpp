/*
 * Prints the protective-equipment stock as a landscape list. Issued quantities are first summed
 * per item into a lookup table. Items are then streamed, sorted by group code and name and then by
 * IegDat and item name. Each item goes under its group heading, with its issued sum in the row
 * and, when it has a description, an italic line below.
 */
#include "reports/lists/DerivedTexts.h"
#include "reports/lists/ListFrame.h"
#include "reports/lists/ListReports.h"

#include "data/Dati.h"
#include "reports/engine/GroupBreaks.h"
#include "reports/ppe/PpeStock.h"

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
    // Summed once, so each item row finds its issued total without another query. An item that was
    // never issued gets an invalid QVariant from value().
    readRows(db, QStringLiteral("SELECT IALidzID, Sum(IzsnSkaits) AS SumOfIzsnSkaits FROM IALidzPers GROUP BY IALidzID"),
             {}, [&](const QSqlQuery &q) { issued.insert(q.value(0).toLongLong(), q.value(1)); });

    const QList<Column> columns = ppeStockColumns(width);
    layout.addColumnHeader(columnHeadingBand(columns, width));

    GroupBreaks groups(layout);
    readRows(db, QStringLiteral(
        "SELECT IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidz.IALidzID, IALidz.IegDat, IALidz.IALidz, "
        "IALidz.Skaits, IALidz.Periods, IALidz.Derigums, IALidz.Augums, IALidz.Izmers, IALidz.IALidzApraksts, "
        "IALidz.Likvidets "
        "FROM IALidzGrupa INNER JOIN IALidz ON IALidzGrupa.IALidzGrupaID = IALidz.IALidzGrupaID "
        "ORDER BY IALidzGrupa.IALidzGrupaKods NULLS FIRST, IALidzGrupa.IALidzGrupa NULLS FIRST, "
        "IALidz.IegDat NULLS FIRST, IALidz.IALidz NULLS FIRST"), {}, [&](const QSqlQuery &q) {
        if (layout.stopped())
            return;
        const QString code = plainText(q.value(0)), name = plainText(q.value(1));
        // The code and the name are joined with a NUL character so that different pairs cannot
        // form the same key. For example, "A" with "BC" and "AB" with "C" would otherwise both
        // give "ABC".
        groups.at(0, code + QChar(0) + name,
                  [&] { return QList<Band>{ppeStockGroupHeader(columns, width, code, name)}; });
        const QVariant issuedSum = issued.value(q.value(2).toLongLong());
        const QString description = plainText(q.value(10)).trimmed();
        // Nine query columns plus the issued sum make up the row texts.
        Band detail = rowBand(columns, ppeStockTexts({q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
                                                      q.value(8), q.value(9), q.value(10), q.value(11), issuedSum},
                                                     false));
        // When a description follows, the item row is kept with it, so the two are not separated
        // by a page break.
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
