/*
 * Reads the risk-related parameters report from SQL for one PersNovKind. queries() keeps a table
 * of SQL fragments per kind, indexed by the enum value, which readDrPersNov joins into a single
 * statement. The short form selects the item columns followed by the employee, one row per item
 * and employee. The long form selects the place columns, Vieta.Skaits and the item columns.
 * readItem decodes the item columns by kind and itemColumns gives how many there are, so both must
 * agree with each kind's select lists. In the long form, employees then come from batched second
 * queries keyed by workplace, or by person for instructions and tools, and are attached to the
 * rows by key.
 */
#include "reports/drpersnov/DrPersNovData.h"

#include "data/DerivedTexts.h"

#include <QSet>

namespace risks::report {

QString drPersNovLayoutName(PersNovKind kind, bool shortForm)
{
    // Indexed by int(kind) like the table in queries(), so the entries follow the enum's order;
    // for example, the short form of Kait gives "QRepDrPersNovKait2".
    static const char *const names[] = {"QRepDrPersNovRisks", "QRepDrPersNovKait", "QRepDrPersNovIAL",
                                        "QRepDrPersNovInstr", "QRepDrPersNovInstrum"};
    return QString::fromLatin1(names[int(kind)]) + (shortForm ? QStringLiteral("2") : QString());
}

namespace {

// The place of a long-form row: the first eight columns of every long query.
const char *const placeJoins = "(((Vide INNER JOIN StrVien ON Vide.StrVienID = StrVien.StrVienID) "
                               "INNER JOIN Vieta ON Vide.VideID = Vieta.VideID) ";

// How one kind is read: its columns after the place (long form) or before
// the employee (short form), its joins and orders, and how its item is made
// from the row.
struct KindQueries
{
    const char *itemKey;     // the column the item choice restricts
    const char *longSelect;  // after the place columns
    const char *longFrom;    // after placeJoins
    const char *longOrder;   // %1, %2: the text columns of longText
    const char *longText;    // blank-separated, sorted in Latvian order
    bool employeeOfRow;      // the long form's employee is the row's PersonalsID, not all of the workplace
    const char *shortSelect; // before Personals.PersonalsID, Personals.Vards, Personals.Uzvards
    const char *shortFrom;
    const char *shortOrder;
    const char *shortText;
    bool firstNameFirst;     // the short form's employee text
};

const KindQueries &queries(PersNovKind kind)
{
    // One entry per kind in enum order. Each %1 and %2 in an order is filled with the
    // Latvian-collated form of the matching text column. IAL's short order and both long orders of
    // Instr and Instrum have no placeholders, so their text columns are empty.
    static const KindQueries all[] = {
        {"Risks.RisksID",
         "Risks.RisksID, Risks.Risks, Risks.Celonis, Risks.Novertejums, Faktors.FaktorsID, Faktors.Faktors",
         "INNER JOIN VRisks ON Vieta.VietaID = VRisks.VietaID) INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID) "
         "INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID ",
         "%1 NULLS FIRST, Faktors.FaktorsID, Risks.RisksID, Vide.VideID, Vieta.VietaID, VRisks.VRisksID",
         "Faktors.Faktors", false,
         "Risks.RisksID, Risks.Risks, Risks.Celonis, Risks.Novertejums, Faktors.FaktorsID, Faktors.Faktors",
         "(((VRisks INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID) "
         "INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID) "
         "INNER JOIN VPersonals ON VRisks.VietaID = VPersonals.VietaID) ",
         "%1 NULLS FIRST, %2 NULLS FIRST, Risks.RisksID", "Faktors.Faktors Risks.Risks", false},
        {"Kaitigums.KaitigumsID", "Kaitigums.KaitigumsID, Kaitigums.Kaitigums, Kaitigums.Pielikums, Kaitigums.ParbPeriods",
         "INNER JOIN VRisks ON Vieta.VietaID = VRisks.VietaID) "
         "INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
         "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID ",
         "%1 NULLS FIRST, Kaitigums.KaitigumsID, StrVien.StrVienID, Vide.VideID, Vieta.VietaID",
         "Kaitigums.Kaitigums", false,
         "Kaitigums.KaitigumsID, Kaitigums.Kaitigums, Kaitigums.Pielikums, Kaitigums.ParbPeriods",
         "(((VRisks INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
         "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID) "
         "INNER JOIN VPersonals ON VRisks.VietaID = VPersonals.VietaID) ",
         "%1 NULLS FIRST, Kaitigums.KaitigumsID", "Kaitigums.Kaitigums", false},
        {"IALidzGrupa.IALidzGrupaID", "IALidzGrupa.IALidzGrupaID, IALidzGrupa.IALidzGrupa, IALidzGrupa.IALidzGrupaKods",
         "INNER JOIN VRisks ON Vieta.VietaID = VRisks.VietaID) "
         "INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
         "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID ",
         "%1 NULLS FIRST, IALidzGrupa.IALidzGrupaID, StrVien.StrVienID, Vide.VideID, Vieta.VietaID",
         "IALidzGrupa.IALidzGrupa", false, "IALidzGrupa.IALidzGrupaID, IALidzGrupa.IALidzGrupa, IALidzGrupa.IALidzGrupaKods",
         "(((VRisks INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
         "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID) "
         "INNER JOIN VPersonals ON VRisks.VietaID = VPersonals.VietaID) ",
         "IALidzGrupa.IALidzGrupaID", "", false},
        {"Instrukcija.InstrukcijaID",
         "Instrukcija.InstrukcijaID, Instrukcija.Instrukcija, Instrukcija.InstrKods, VPersonals.PersonalsID",
         "INNER JOIN VPersonals ON Vieta.VietaID = VPersonals.VietaID) "
         "INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID) "
         "INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = Instrukcija.InstrukcijaID ",
         "Instrukcija.InstrukcijaID, StrVien.StrVienID, Vide.VideID, Vieta.VietaID, VPersonals.PersonalsID", "", true,
         "Instrukcija.InstrukcijaID, Instrukcija.Instrukcija, Instrukcija.InstrKods",
         "((VPersInstr INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = Instrukcija.InstrukcijaID) "
         "INNER JOIN VPersonals ON VPersInstr.VPersonalsID = VPersonals.VPersonalsID) ",
         "%1 NULLS FIRST, Instrukcija.InstrukcijaID", "Instrukcija.Instrukcija", true},
        {"Instruments.InstrumentsID",
         "Instruments.InstrumentsID, Instruments.Instruments, InstrumentsGrupa.InstrumentsGrupaID, "
         "InstrumentsGrupa.InstrumentsGrupa, VPersonals.PersonalsID",
         "INNER JOIN VPersonals ON Vieta.VietaID = VPersonals.VietaID) "
         "INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID) "
         "INNER JOIN Instruments ON VPersInstrum.InstrumentsID = Instruments.InstrumentsID) "
         "LEFT JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID ",
         "InstrumentsGrupa.InstrumentsGrupaID NULLS FIRST, Instruments.InstrumentsID, Vide.VideID, Vieta.VietaID, "
         "VPersonals.PersonalsID",
         "", true,
         "Instruments.InstrumentsID, Instruments.Instruments, InstrumentsGrupa.InstrumentsGrupaID, "
         "InstrumentsGrupa.InstrumentsGrupa",
         "(((VPersInstrum INNER JOIN Instruments ON VPersInstrum.InstrumentsID = Instruments.InstrumentsID) "
         "INNER JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID) "
         "INNER JOIN VPersonals ON VPersInstrum.VPersonalsID = VPersonals.VPersonalsID) ",
         "%1 NULLS FIRST, InstrumentsGrupa.InstrumentsGrupaID, %2 NULLS FIRST, Instruments.InstrumentsID",
         "InstrumentsGrupa.InstrumentsGrupa Instruments.Instruments", true},
    };
    return all[int(kind)];
}

QString text(const char *sql)
{
    return QString::fromLatin1(sql);
}

// An order of the table above with its text columns in Latvian order.
QString order(const Dialect &d, const char *terms, const char *textColumns)
{
    // QString::arg fills the lowest-numbered placeholder still left, so for "%1 NULLS FIRST, %2
    // NULLS FIRST, Risks.RisksID" with "Faktors.Faktors Risks.Risks", the first pass fills %1 with
    // the collated Faktors and the second fills %2 with the collated Risks; empty text leaves the
    // terms unchanged.
    QString out = text(terms);
    for (const QString &column : text(textColumns).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out = out.arg(d.latvian(column));
    return out;
}

QString numberText(const QVariant &value)
{
    // NULL becomes empty text; any other value is printed as an integer, since toLongLong drops
    // any fraction.
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// The item of a row whose item columns start at first.
template <typename Row>
PersNovItem readItem(PersNovKind kind, const Row &q, int first)
{
    // Every kind starts with the key and the name; the columns that follow depend on the kind, in
    // the order of its select lists.
    PersNovItem item;
    item.key = q.value(first).toLongLong();
    item.name = plainText(q.value(first + 1));
    switch (kind) {
    case PersNovKind::Risks:
        item.cause = plainText(q.value(first + 2));
        item.criteria = plainText(q.value(first + 3));
        // Kept as the raw value here, whereas for tools groupKey is normalised to a qint64 or to
        // NULL.
        item.groupKey = q.value(first + 4);
        item.group = plainText(q.value(first + 5));
        break;
    case PersNovKind::Kait:
        item.annex = numberText(q.value(first + 2));
        item.period = numberText(q.value(first + 3));
        break;
    case PersNovKind::IAL:
    case PersNovKind::Instr:
        item.code = plainText(q.value(first + 2));
        break;
    case PersNovKind::Instrum:
        item.groupKey = q.value(first + 2).isNull() ? QVariant() : QVariant(q.value(first + 2).toLongLong());
        item.group = plainText(q.value(first + 3));
        break;
    }
    return item;
}

// Must equal the item columns of both select lists of each kind, because the employee columns read
// after them start at first plus this count. For Instr, the long-form item columns are 8 to 10 and
// its PersonalsID is at 11.
int itemColumns(PersNovKind kind)
{
    switch (kind) {
    case PersNovKind::Risks:
        return 6;
    case PersNovKind::Kait:
        return 4;
    case PersNovKind::IAL:
    case PersNovKind::Instr:
        return 3;
    case PersNovKind::Instrum:
        return 4;
    }
    return 0;
}

// Surname first, as the joined name of the stored parts (a missing part is
// an empty text).
QString surnameFirst(const QVariant &vards, const QVariant &uzvards)
{
    // The blank is always inserted, so a missing part leaves a blank at one end.
    return plainText(uzvards) + QLatin1Char(' ') + plainText(vards);
}

} // namespace

QString drPersNovCondition(const DrPersNovRequest &request, QVariantList &values)
{
    QStringList parts;
    // The unit only restricts the long form, since the short form's joins have no StrVien table.
    // Values are appended in the same order as the ? marks.
    if (request.unitChosen && !request.shortForm) {
        parts << QStringLiteral("StrVien.StrVienID=?");
        values << request.strVienID;
    }
    // An itemID of 0 adds no item restriction.
    if (request.itemID) {
        parts << text(queries(request.kind).itemKey) + QStringLiteral("=?");
        values << request.itemID;
    }
    // Empty when neither restriction applies, and readDrPersNov then writes no WHERE.
    return parts.join(QStringLiteral(" AND "));
}

QList<PersNovRow> readDrPersNov(const Connection &db, const DrPersNovRequest &request, const ReportRun &run)
{
    const KindQueries &k = queries(request.kind);
    QVariantList values;
    const QString condition = drPersNovCondition(request, values);
    // The trailing blank separates the condition from the ORDER BY that follows.
    const QString where = condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition + QLatin1Char(' ');
    QList<PersNovRow> rows;

    if (request.shortForm) {
        // One row per item and employee.
        const QString sql = QStringLiteral("SELECT DISTINCT ") + text(k.shortSelect)
                            + QStringLiteral(", Personals.PersonalsID, Personals.Vards, Personals.Uzvards FROM ")
                            + text(k.shortFrom)
                            + QStringLiteral("INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID ")
                            + where + QStringLiteral("ORDER BY ") + order(db.dialect(), k.shortOrder, k.shortText)
                            + QStringLiteral(", %1 NULLS FIRST, %2 NULLS FIRST, Personals.PersonalsID")
                                  .arg(db.dialect().latvian(QStringLiteral("Personals.Uzvards")),
                                       db.dialect().latvian(QStringLiteral("Personals.Vards")));
        // PersonalsID sits at column first, Vards at first+1 and Uzvards at first+2.
        const int first = itemColumns(request.kind);
        readRows(db, sql, values, [&](const auto &q) {
            PersNovRow row;
            row.item = readItem(request.kind, q, 0);
            const QVariant vards = q.value(first + 1), uzvards = q.value(first + 2);
            // The instruction and tool kinds print the first name first; the others print the
            // surname first.
            row.employees << (k.firstNameFirst ? plainText(vards) + QLatin1Char(' ') + plainText(uzvards)
                                               : surnameFirst(vards, uzvards));
            rows.append(std::move(row));
        });
        // Progress is reported once, already complete, and its result is not used here.
        run.reading(int(rows.size()), int(rows.size()));
        return rows;
    }

    // Risk rows are kept one per VRisks link, whose key is the last term of the risk order. For
    // the other kinds, DISTINCT collapses the repeats that come from reaching one item through
    // several links at the same workplace.
    const bool distinct = request.kind != PersNovKind::Risks;
    const QString sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString())
                        + workplacePlaceColumns() + QStringLiteral(", Vieta.Skaits, ") + text(k.longSelect) + QStringLiteral(" FROM (")
                        + (request.kind == PersNovKind::Instrum ? QStringLiteral("(") : QString()) + text(placeJoins)
                        + text(k.longFrom) + where + QStringLiteral("ORDER BY ")
                        + order(db.dialect(), k.longOrder, k.longText);
    // Filled only for the kinds whose rows name one employee, and then one entry per row, by
    // index.
    QList<qint64> personKeys; // per row, for the instruction and tool layouts
    readRows(db, sql, values, [&](const auto &q) {
        PersNovRow row;
        static_cast<WorkplacePlace &>(row) = readWorkplacePlace(q);
        row.count = numberText(q.value(7));
        row.item = readItem(request.kind, q, 8);
        if (k.employeeOfRow)
            personKeys << q.value(8 + itemColumns(request.kind)).toLongLong();
        rows.append(std::move(row));
    });

    // The employees: of each workplace, or the one of each row.
    QList<qint64> keys;
    // Collects each workplace or person key once, in first-seen order, for the batched reads.
    QSet<qint64> seen;
    for (int i = 0; i < rows.size(); ++i) {
        const qint64 key = k.employeeOfRow ? personKeys.at(i) : rows.at(i).vietaID;
        if (!seen.contains(key)) {
            seen.insert(key);
            keys << key;
        }
    }
    RowsByKey<QString> employees;
    // Progress assumes 500 keys per batch and is capped at the total, so 1200 keys report 500,
    // 1000 and then 1200 of 1200.
    const KeyBatches batches(keys);
    for (int b = 0; b < batches.count(); ++b) {
        const QList<qint64> batch = batches.batch(b);
        const QString in = QStringLiteral(" IN (") + placeholders(batch.size()) + QStringLiteral(") ");
        const QString detail =
            k.employeeOfRow
                ? QStringLiteral("SELECT PersonalsID, Vards, Uzvards FROM Personals WHERE PersonalsID") + in
                : QStringLiteral("SELECT VPersonals.VietaID, Personals.Vards, Personals.Uzvards FROM VPersonals "
                                 "INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID "
                                 "WHERE VPersonals.VietaID")
                      + in + QStringLiteral("ORDER BY VPersonals.VietaID, VPersonals.VPersonalsID");
        readRows(db, detail, boundKeys(batch), [&](const auto &q) {
            // Names are grouped under the first column, which is a VietaID or a PersonalsID
            // depending on the query.
            employees[q.value(0).toLongLong()].append(surnameFirst(q.value(1), q.value(2)));
        });
        // When reading reports false, no further batches are read, and rows whose keys were not
        // reached get an empty list from value() below.
        if (!run.reading(int(qMin<qsizetype>(keys.size(), (b + 1) * 500)), int(keys.size())))
            break;
    }
    for (int i = 0; i < rows.size(); ++i)
        rows[i].employees = employees.value(k.employeeOfRow ? personKeys.at(i) : rows.at(i).vietaID);
    return rows;
}

} // namespace risks::report
