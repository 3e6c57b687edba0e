/*
 * Builds the structural-unit, position and personnel lists. The unit list has one column, and the
 * position list prints a code and a name per row. The personnel list first reads unit names and
 * position texts into lookup tables. It then streams employees sorted by unit key and surname, and
 * prints the unit heading and the column headings whenever the unit changes.
 */
#include "reports/lists/DerivedTexts.h"
#include "reports/lists/ListFrame.h"
#include "reports/lists/ListReports.h"

#include "data/Dati.h"
#include "reports/engine/GroupBreaks.h"

#include <QHash>
#include <QSqlRecord>

namespace risks::report {

ReportDocument QRrepStrVien(TDM &dm, const ReportRun &run)
{
    return lineList(dm, run,
                    run.context.tx(QStringLiteral("Struktūrvienību saraksts"), QStringLiteral("List of departments")),
                    QStringLiteral("SELECT StrVien FROM StrVien ORDER BY StrVien NULLS FIRST"));
}

ReportDocument QRrepAmats(TDM &dm, const ReportRun &run)
{
    ReportLayout layout =
        listFrame(run.context, run.context.tx(QStringLiteral("Amatu saraksts"), QStringLiteral("List of avocations")));
    run.attach(layout);
    // The code column is 70 wide; after a gap of 10, the name column fills the rest of the body
    // width.
    const QList<Column> columns{{0, 70, {}}, {80, layout.bodyWidth() - 80, {}}};
    readRows(dm.ADOConnection1,
             QStringLiteral("SELECT AmatsKods, Amats FROM Amats ORDER BY AmatsKods NULLS FIRST, Amats NULLS FIRST"), {},
             [&](const Rows &q) {
                 // After a stop, the remaining rows are read but not added.
                 if (!layout.stopped())
                     layout.add(rowBand(columns, {plainText(q.value(0)), plainText(q.value(1))}));
             });
    return layout.finish();
}

ReportDocument QRrepPersonals(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    ReportLayout layout =
        listFrame(context, context.tx(QStringLiteral("Personāla saraksts"), QStringLiteral("List of personnel")));
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    const Connection &db = dm.ADOConnection1;

    // The unit names and the full position texts, looked up by key.
    QHash<qint64, QString> units;
    // The lookups are read before the employee query, so each row and heading resolves its keys
    // from memory without another query.
    readRows(db, QStringLiteral("SELECT StrVienID, StrVien FROM StrVien"), {},
             [&](const Rows &q) { units.insert(q.value(0).toLongLong(), plainText(q.value(1))); });
    QHash<qint64, QString> positions;
    readRows(db, QStringLiteral("SELECT AmatsID, AmatsKods, Amats FROM Amats"), {}, [&](const Rows &q) {
        // Each position text is built from the name and the code together.
        positions.insert(q.value(0).toLongLong(), fullAmats(q.value(2), q.value(1)));
    });

    // Number, name, position, shoe and clothing size, engagement date; the
    // column headings stay Latvian.
    const QList<Column> columns{
        {0, 46, {}},
        {50, 208, {}},
        {262, 246, QStringLiteral("Amats")},
        {510, 38, QStringLiteral("Apavi"), Qt::AlignRight},
        {552, 52, QStringLiteral("Apģērbs"), Qt::AlignRight},
        {612, width - 612, QStringLiteral("Pieņemts")},
    };
    // A smaller face than the other lists: a 36-character name and a
    // position with its code fit their columns.
    const TextStyle rowStyle = TextStyle{}.withSize(9);
    // Built once and reused by every unit group, so each unit restarts the column headings.
    const Band headingLine = columnHeadingBand(columns, width, BandKind::GroupHeader, QStringLiteral("columnHeadings"));

    GroupBreaks groups(layout);
    // Column indexes are looked up by name on the first row, since SELECT * gives no fixed order.
    // -1 means not yet looked up.
    int strVienID = -1, amatsID = -1, numurs = -1, vards = -1, uzvards = -1, apavi = -1, apgerbs = -1, pienDat = -1;
    readRows(db, QStringLiteral("SELECT * FROM Personals ORDER BY StrVienID NULLS FIRST, Uzvards NULLS FIRST"), {},
             [&](const Rows &q) {
                 if (strVienID < 0) {
                     const QSqlRecord rec = q.record();
                     strVienID = rec.indexOf(QStringLiteral("StrVienID"));
                     amatsID = rec.indexOf(QStringLiteral("AmatsID"));
                     numurs = rec.indexOf(QStringLiteral("Numurs"));
                     vards = rec.indexOf(QStringLiteral("Vards"));
                     uzvards = rec.indexOf(QStringLiteral("Uzvards"));
                     apavi = rec.indexOf(QStringLiteral("Apavi"));
                     apgerbs = rec.indexOf(QStringLiteral("Apgerbs"));
                     pienDat = rec.indexOf(QStringLiteral("PienDat"));
                 }
                 if (layout.stopped())
                     return;
                 const QVariant rowUnit = q.value(strVienID);
                 // Null unit keys become an invalid QVariant, so all employees without a unit form
                 // one group with an empty heading. NULLS FIRST puts that group first.
                 groups.at(0, rowUnit.isNull() ? QVariant() : QVariant(rowUnit.toLongLong()), [&] {
                     const Band unitBand =
                         Band(BandKind::GroupHeader, 0, QStringLiteral("unit"))
                             .text(0, 8, width, rowUnit.isNull() ? QString() : units.value(rowUnit.toLongLong()),
                                   groupStyle());
                     // The unit band's height is set to its laid-out text height plus 4, and the
                     // shared column heading line follows it.
                     return QList<Band>{Band(unitBand).setHeight(layoutBand(unitBand, 0).height + 4), headingLine};
                 });
                 // A null position, or a key missing from positions, prints as an empty string.
                 const QVariant position = q.value(amatsID);
                 layout.add(rowBand(columns,
                                    {plainText(q.value(numurs)), employeeName(q.value(uzvards), q.value(vards)).left(36),
                                     position.isNull() ? QString() : positions.value(position.toLongLong()),
                                     shoeSizeText(q.value(apavi)), clothingSizeText(q.value(apgerbs)),
                                     dateText(q.value(pienDat))},
                                    rowStyle));
             });
    groups.closeAll();
    return layout.finish();
}

} // namespace risks::report
