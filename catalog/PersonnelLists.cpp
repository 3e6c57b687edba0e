/*
 * Builds the unit, position and personnel lists, each both as a printed report and as a
 * spreadsheet sheet. Each list has a title helper that gives Latvian or English text through the
 * print context. The two simple lists also have an SQL helper that the report and the sheet share,
 * so both sort rows alike. The personnel list reads through readPersonnel instead: it resolves
 * unit and position keys to texts in memory and passes each employee to a callback. The report
 * groups those employees under unit headings, and the sheet writes one row per employee.
 */
#include "data/DerivedTexts.h"
#include "print/ListFrame.h"
#include "catalog/ListReports.h"

#include "data/Dati.h"
#include "print/engine/GroupBreaks.h"
#include "print/sheet/QuerySheet.h"

#include <QHash>
#include <QSqlRecord>

namespace risks::report {

namespace {

QString strVienTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Struktūrvienību saraksts"), QStringLiteral("List of departments"));
}

QString strVienSql(const Dialect &d)
{
    // Units are sorted by the dialect's latvian() expression for the name, with null names first.
    // Both the report and the sheet use this one text, so they list units in the same order.
    return QStringLiteral("SELECT StrVien FROM StrVien ORDER BY %1 NULLS FIRST").arg(d.latvian(QStringLiteral("StrVien")));
}

QString amatsTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Amatu saraksts"), QStringLiteral("List of avocations"));
}

QString amatsSql(const Dialect &d)
{
    // Rows sort by code first, then by name; positions with no code come ahead of the coded ones.
    return QStringLiteral("SELECT AmatsKods, Amats FROM Amats ORDER BY %1 NULLS FIRST, %2 NULLS FIRST")
        .arg(d.latvian(QStringLiteral("AmatsKods")), d.latvian(QStringLiteral("Amats")));
}

QString personalsTitle(const PrintContext &context)
{
    return context.tx(QStringLiteral("Personāla saraksts"), QStringLiteral("List of personnel"));
}

// One employee of the personnel list, by unit key and surname.
struct ListedEmployee
{
    QVariant unitKey; // null: no unit
    QString unit, number, name, position;
    QVariant apavi, apgerbs, pienDat;
};

// The employees with their unit names and full position texts: three
// queries for the whole list.
void readPersonnel(const Connection &db, const std::function<void(const ListedEmployee &)> &row)
{
    // Units and positions are read whole into hashes keyed by ID, so the employee query needs no
    // joins. A key with no matching row gives an empty text through QHash::value.
    QHash<qint64, QString> units;
    readRows(db, QStringLiteral("SELECT StrVienID, StrVien FROM StrVien"), {},
             [&](const auto &q) { units.insert(q.value(0).toLongLong(), plainText(q.value(1))); });
    QHash<qint64, QString> positions;
    readRows(db, QStringLiteral("SELECT AmatsID, AmatsKods, Amats FROM Amats"), {}, [&](const auto &q) {
        // Each position maps to the full text that fullAmats builds from its name and code, so
        // every employee shows the same form.
        positions.insert(q.value(0).toLongLong(), fullAmats(q.value(2), q.value(1)));
    });
    // These are the column positions in the SELECT * result, found once from the first row's
    // record; -1 means not looked up yet.
    int strVienID = -1, amatsID = -1, numurs = -1, vards = -1, uzvards = -1, apavi = -1, apgerbs = -1, pienDat = -1;
    // Namesakes by first name and then as entered, so every engine lists them alike.
    readRows(db,
             QStringLiteral("SELECT * FROM Personals ORDER BY StrVienID NULLS FIRST, %1 NULLS FIRST, "
                            "%2 NULLS FIRST, PersonalsID")
                 .arg(db.dialect().latvian(QStringLiteral("Uzvards")), db.dialect().latvian(QStringLiteral("Vards"))),
             {},
             [&](const auto &q) {
                 // Only the first row pays for the name lookups. Later rows reuse the indexes,
                 // which stay valid within one result set.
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
                 ListedEmployee e;
                 const QVariant unit = q.value(strVienID);
                 // The key becomes a 64-bit integer or stays null, whatever type the driver
                 // returned. Equal units then give equal QVariants, and all employees with no unit
                 // (sorted first) share one null key.
                 e.unitKey = unit.isNull() ? QVariant() : QVariant(unit.toLongLong());
                 e.unit = unit.isNull() ? QString() : units.value(unit.toLongLong());
                 e.number = plainText(q.value(numurs));
                 e.name = employeeName(q.value(uzvards), q.value(vards));
                 const QVariant position = q.value(amatsID);
                 // A null AmatsID leaves the position empty, and so does a key that is missing
                 // from the positions hash.
                 e.position = position.isNull() ? QString() : positions.value(position.toLongLong());
                 e.apavi = q.value(apavi);
                 e.apgerbs = q.value(apgerbs);
                 e.pienDat = q.value(pienDat);
                 row(e);
             });
}

// A size as a number; 0 stands for none, as in the printed list.
QVariant sizeCell(const QVariant &stored)
{
    // Example: a stored 0 gives an empty cell and a stored 42 gives 42. A value that numberCell
    // turns into null also stays empty.
    const QVariant cell = numberCell(stored);
    return cell.isNull() || cell.toDouble() == 0 ? QVariant() : cell;
}

} // namespace

ReportDocument QRrepStrVien(TDM &dm, const ReportRun &run)
{
    // The printed unit list is a one-column list that lineList lays out from the same query the
    // sheet uses.
    return lineList(dm, run, strVienTitle(run.context), strVienSql(dm.ADOConnection1.dialect()));
}

bool QRrepStrVienSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    // The title serves as both the sheet name and its caption. The single column maps its heading
    // to the StrVien field of the query.
    querySheet(dm.ADOConnection1, sink, strVienTitle(context), strVienTitle(context), strVienSql(dm.ADOConnection1.dialect()),
               {{context.tx(QStringLiteral("Struktūrvienība"), QStringLiteral("Department")), QStringLiteral("StrVien")}});
    return true;
}

ReportDocument QRrepAmats(TDM &dm, const ReportRun &run)
{
    ReportLayout layout = listFrame(run.context, amatsTitle(run.context));
    run.attach(layout);
    // The code column starts at x 0 and is 70 wide; the name column starts at 80 and takes the
    // rest of the body width.
    const QList<Column> columns{{0, 70, {}}, {80, layout.bodyWidth() - 80, {}}};
    readRows(dm.ADOConnection1, amatsSql(dm.ADOConnection1.dialect()), {}, [&](const auto &q) {
        // Once the layout reports that it has stopped, no more rows are added, though the query
        // still runs to its end.
        if (!layout.stopped())
            layout.add(rowBand(columns, {plainText(q.value(0)), plainText(q.value(1))}));
    });
    return layout.finish();
}

bool QRrepAmatsSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    querySheet(dm.ADOConnection1, sink, amatsTitle(context), amatsTitle(context), amatsSql(dm.ADOConnection1.dialect()),
               {{context.tx(QStringLiteral("Prof. kods"), QStringLiteral("Profession code")), QStringLiteral("AmatsKods")},
                {QStringLiteral("Amats"), QStringLiteral("Amats")}});
    return true;
}

ReportDocument QRrepPersonals(TDM &dm, const ReportRun &run)
{
    const PrintContext &context = run.context;
    ReportLayout layout = listFrame(context, personalsTitle(context));
    run.attach(layout);
    const qreal width = layout.bodyWidth();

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
    // This line is built once and returned with every unit heading, so the column headings repeat
    // under each unit.
    const Band headingLine = columnHeadingBand(columns, width, BandKind::GroupHeader, QStringLiteral("columnHeadings"));

    GroupBreaks groups(layout);
    readPersonnel(dm.ADOConnection1, [&](const ListedEmployee &e) {
        // After the layout stops, the remaining employees are still read but ignored.
        if (layout.stopped())
            return;
        // Employees arrive ordered by StrVienID, so each unit's rows are contiguous under one key.
        // The heading for a unit is its name band, made 4 points taller than its laid-out text
        // height, followed by the column heading line.
        groups.at(0, e.unitKey, [&] {
            const Band unitBand =
                Band(BandKind::GroupHeader, 0, QStringLiteral("unit")).text(0, 8, width, e.unit, groupStyle());
            return QList<Band>{Band(unitBand).setHeight(layoutBand(unitBand, 0).height + 4), headingLine};
        });
        // The name is cut to 36 characters; the sizes and the date go through the shared text
        // helpers.
        layout.add(rowBand(columns,
                           {e.number, e.name.left(36), e.position, shoeSizeText(e.apavi), clothingSizeText(e.apgerbs),
                            dateText(e.pienDat)},
                           rowStyle));
    });
    // Closes whatever group is still open after the last employee.
    groups.closeAll();
    return layout.finish();
}

bool QRrepPersonalsSheet(TDM &dm, const PrintContext &context, SheetSink &sink)
{
    // Each column pairs a heading with a lambda over ListedEmployee. Unlike the printed list, the
    // sheet repeats the unit name on every row instead of grouping.
    const SheetFields<ListedEmployee> fields{
        {context.tx(QStringLiteral("Struktūrvienība"), QStringLiteral("Department")),
         [](const ListedEmployee &e) { return textCell(e.unit); }},
        {context.tx(QStringLiteral("Numurs"), QStringLiteral("Number")),
         [](const ListedEmployee &e) { return textCell(e.number); }},
        {context.tx(QStringLiteral("Darbinieks"), QStringLiteral("Employee")),
         [](const ListedEmployee &e) { return textCell(e.name); }},
        {QStringLiteral("Amats"), [](const ListedEmployee &e) { return textCell(e.position); }},
        {QStringLiteral("Apavi"), [](const ListedEmployee &e) { return sizeCell(e.apavi); }},
        {QStringLiteral("Apģērbs"), [](const ListedEmployee &e) { return sizeCell(e.apgerbs); }},
        {QStringLiteral("Pieņemts"), [](const ListedEmployee &e) { return dateCell(e.pienDat); }},
    };
    beginSheet(sink, personalsTitle(context), personalsTitle(context), fields);
    // Rows go straight to the sink as readPersonnel yields them, in the same order as the printed
    // list.
    readPersonnel(dm.ADOConnection1, [&](const ListedEmployee &e) { addSheetRow(sink, fields, e); });
    return true;
}

} // namespace risks::report
