/*
 * Prints the full protective-equipment stock list and writes it as a workbook sheet, both fed by
 * readStock. readStock runs two queries: the first sums the issued pieces of each item into a hash
 * keyed by item ID; the second reads every item joined to its group, builds a StockItem and hands
 * it to the callback as it is read, so nothing is collected in between. QRrepIAL groups the items
 * under a heading per group code and name and prints any description as a child band under its
 * item; QRrepIALSheet writes one row per item through the shared stock fields.
 */
#include "data/DerivedTexts.h"
#include "print/ListFrame.h"
#include "catalog/ListReports.h"

#include "data/Dati.h"
#include "print/engine/GroupBreaks.h"
#include "ppe/PpeStock.h"

#include <QHash>

namespace risks::report {

namespace {

// One item in stock with its group and the pieces issued of it.
struct StockItem
{
    // The description is stored trimmed, so one made only of blanks counts as empty and prints no
    // child band.
    QString groupCode, groupName, name, description;
    QVariant purchased, periods, validUntil, augums, izmers, bought, writtenOff, issued;
};

// The items by group code, group name, purchase date and name: two queries
// for the whole list.
void readStock(const Connection &db, const std::function<void(const StockItem &)> &row)
{
    // Items never issued have no entry, so issued.value returns a null QVariant, which the shared
    // texts and fields count as 0.
    QHash<qint64, QVariant> issued;
    readRows(db, QStringLiteral("SELECT IALidzID, Sum(IzsnSkaits) AS SumOfIzsnSkaits FROM IALidzPers GROUP BY IALidzID"),
             {}, [&](const auto &q) { issued.insert(q.value(0).toLongLong(), q.value(1)); });
    // The text columns sort through the dialect's Latvian wrapper, and every sort key puts NULLs
    // first, so items without a purchase date come before dated ones in a group.
    readRows(db, QStringLiteral(
        "SELECT IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidz.IALidzID, IALidz.IegDat, IALidz.IALidz, "
        "IALidz.Skaits, IALidz.Periods, IALidz.Derigums, IALidz.Augums, IALidz.Izmers, IALidz.IALidzApraksts, "
        "IALidz.Likvidets "
        "FROM IALidzGrupa INNER JOIN IALidz ON IALidzGrupa.IALidzGrupaID = IALidz.IALidzGrupaID "
        "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, IALidz.IegDat NULLS FIRST, %3 NULLS FIRST")
        .arg(db.dialect().latvian(QStringLiteral("IALidzGrupa.IALidzGrupaKods")),
             db.dialect().latvian(QStringLiteral("IALidzGrupa.IALidzGrupa")),
             db.dialect().latvian(QStringLiteral("IALidz.IALidz"))), {}, [&](const auto &q) {
        StockItem item;
        item.groupCode = plainText(q.value(0));
        item.groupName = plainText(q.value(1));
        item.issued = issued.value(q.value(2).toLongLong());
        item.purchased = q.value(3);
        item.name = plainText(q.value(4));
        item.bought = q.value(5);
        item.periods = q.value(6);
        item.validUntil = q.value(7);
        item.augums = q.value(8);
        item.izmers = q.value(9);
        item.description = plainText(q.value(10)).trimmed();
        // The written-off count is read from the Likvidets column.
        item.writtenOff = q.value(11);
        row(item);
    });
}

// The values must follow PpeStockItem's declaration order: augums goes to letterSize and izmers to
// size.
PpeStockRow stockRow(const StockItem &i)
{
    return {i.groupCode, i.groupName,
            {i.purchased, i.name, i.bought, i.periods, i.validUntil, i.augums, i.izmers, i.description, i.writtenOff,
             i.issued}};
}

// Used as both the printout's title and the sheet's two titles.
const QString stockTitle = QStringLiteral("Individuālie aizsardzības līdzekļi");

} // namespace

ReportDocument QRrepIAL(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    // Latvian in both languages; landscape for its nine columns.
    ListFrameOptions options;
    options.orientation = QPageLayout::Landscape;
    ReportLayout layout = listFrame(context, stockTitle, options);
    run.attach(layout);
    const qreal width = layout.bodyWidth();

    const QList<Column> columns = ppeStockColumns(width);
    layout.addColumnHeader(columnHeadingBand(columns, width));

    GroupBreaks groups(layout);
    // After a stop the callback returns at once, but readStock still reads the remaining rows.
    readStock(dm.ADOConnection1, [&](const StockItem &item) {
        if (layout.stopped())
            return;
        // Code and name joined with a NUL character, as in the inventory list, so different pairs
        // never give the same key.
        groups.at(0, item.groupCode + QChar(0) + item.groupName,
                  [&] { return QList<Band>{ppeStockGroupHeader(columns, width, item.groupCode, item.groupName)}; });
        Band detail = rowBand(columns, ppeStockTexts(stockRow(item).item, false));
        // Keep-with-next is asked for only when a description band follows, to keep the item line
        // with its description.
        layout.add(detail.setKeepWithNext(!item.description.isEmpty()));
        if (!item.description.isEmpty())
            layout.add(Band(BandKind::Child, 0, QStringLiteral("description"))
                           .text(columns.at(1).x + 10, 0, width - columns.at(1).x - 10, item.description,
                                 TextStyle{}.withSize(9).withItalic()));
    });
    groups.closeAll();
    return layout.finish();
}

bool QRrepIALSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    const SheetFields<PpeStockRow> fields = ppeStockSheetFields(context);
    beginSheet(sink, stockTitle, stockTitle, fields);
    // Every item read becomes a sheet row, with no stop check and no description filter.
    readStock(dm.ADOConnection1, [&](const StockItem &item) { addSheetRow(sink, fields, stockRow(item)); });
    return true;
}

} // namespace risks::report
