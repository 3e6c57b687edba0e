/*
 * Reads the personnel risk assessment data. readDrPersEmployees lists employee keys in report
 * order, and DrPersReader turns those keys into full DrPersEmployee records a batch at a time.
 * Each call to next binds one IN list of the batch's keys to the employee, placement, instruction
 * and tool queries, attaches rows to their employees through key hashes, and then reads the
 * workplaces' risks in batches of 500. The batch comes back in the order of its keys.
 */
#include "reports/drpers/DrPersData.h"

#include "data/DerivedTexts.h"

#include <QSet>

namespace risks::report {

namespace {

// A size prints only when it is above 0.
QString printedSize(const QVariant &value, bool shoe)
{
    // Null, zero and negative sizes all print as empty. For example, 42 for a shoe goes through
    // shoeSizeText, while 0 gives an empty text.
    if (value.isNull() || value.toDouble() <= 0)
        return {};
    return shoe ? shoeSizeText(value) : clothingSizeText(value);
}

} // namespace

QList<qint64> readDrPersEmployees(const Connection &db, int strVienID)
{
    QList<qint64> keys;
    QVariantList values;
    QString where;
    // A strVienID of 0 drops the WHERE clause, so every employee is read.
    if (strVienID) {
        where = QStringLiteral("WHERE StrVienID=? ");
        values << strVienID;
    }
    readRows(db,
             QStringLiteral("SELECT PersonalsID FROM Personals ") + where
                 + QStringLiteral("ORDER BY StrVienID NULLS FIRST, %1 NULLS FIRST, PersonalsID")
                       .arg(db.dialect().latvian(QStringLiteral("Uzvards"))),
             values, [&](const auto &q) { keys << q.value(0).toLongLong(); });
    return keys;
}

DrPersReader::DrPersReader(const Connection &db, const QList<qint64> &employees, int batchSize)
    : m_db(db), m_keys(employees), m_batchSize(std::max(1, batchSize))
{
}

std::optional<QList<DrPersEmployee>> DrPersReader::next()
{
    if (m_done >= m_keys.size())
        return std::nullopt;
    // Takes up to m_batchSize keys. For example, 250 keys with a batch size of 100 give batches of
    // 100, 100 and 50, then nullopt.
    const QList<qint64> keys = m_keys.mid(m_done, m_batchSize);
    m_done += int(keys.size());
    // The same IN text and bound values serve every query of this batch, because each query
    // filters on a PersonalsID column.
    const QString in = QStringLiteral(" IN (") + placeholders(keys.size()) + QStringLiteral(") ");
    const QVariantList bound = boundKeys(keys);

    // Keyed by PersonalsID so that rows from the later queries can find their employee. A key with
    // no row, such as a deleted employee, never enters the hash.
    QHash<qint64, DrPersEmployee> byKey;
    readRows(m_db,
             QStringLiteral("SELECT Personals.PersonalsID, Personals.Uzvards, Personals.Vards, Personals.Apavi, "
                            "Personals.Apgerbs, StrVien.StrVien "
                            "FROM Personals LEFT JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID "
                            "WHERE Personals.PersonalsID")
                 + in,
             bound, [&](const auto &q) {
                 DrPersEmployee e;
                 e.personalsID = q.value(0).toLongLong();
                 // A missing part counts as an empty text, as in the joined name.
                 e.surnameName = plainText(q.value(1)) + QLatin1Char(' ') + plainText(q.value(2));
                 e.shoeSize = printedSize(q.value(3), true);
                 e.clothingSize = printedSize(q.value(4), false);
                 e.unit = plainText(q.value(5));
                 byKey.insert(e.personalsID, std::move(e));
             });

    // Placements by environment key, then workplace key: the order in which
    // they were created.
    readRows(m_db,
             QStringLiteral("SELECT VPersonals.PersonalsID, VPersonals.VPersonalsID, Vide.VideID, Vide.Vide, "
                            "Vieta.VietaID, Vieta.Vieta "
                            "FROM (Vide INNER JOIN Vieta ON Vide.VideID = Vieta.VideID) "
                            "INNER JOIN VPersonals ON Vieta.VietaID = VPersonals.VietaID "
                            "WHERE VPersonals.PersonalsID")
                 + in
                 + QStringLiteral("ORDER BY VPersonals.PersonalsID, Vide.VideID, Vieta.VietaID, "
                                  "VPersonals.VPersonalsID"),
             bound, [&](const auto &q) {
                 auto it = byKey.find(q.value(0).toLongLong());
                 if (it == byKey.end())
                     return;
                 DrPersPlacement p;
                 p.vpersonalsID = q.value(1).toLongLong();
                 p.videID = q.value(2).toLongLong();
                 p.environment = plainText(q.value(3));
                 p.vietaID = q.value(4).toLongLong();
                 p.workplace = plainText(q.value(5));
                 it->placements.append(std::move(p));
             });

    // Maps each placement key to its placement inside byKey, so instruction and tool rows are
    // attached directly. No employee or placement is added while these pointers are in use.
    QHash<qint64, DrPersPlacement *> placementByKey;
    QList<qint64> workplaces;
    // Collects each workplace once, in first-seen order, so a workplace shared by several
    // employees has its risks read once.
    QSet<qint64> seen;
    for (DrPersEmployee &e : byKey)
        for (DrPersPlacement &p : e.placements) {
            placementByKey.insert(p.vpersonalsID, &p);
            if (!seen.contains(p.vietaID)) {
                seen.insert(p.vietaID);
                workplaces << p.vietaID;
            }
        }
    // With no placements in the batch, the instruction and tool queries are skipped.
    if (!placementByKey.isEmpty()) {
        // The instructions in the order they were given to the employee.
        readRows(m_db,
                 QStringLiteral("SELECT VPersInstr.VPersonalsID, Instrukcija.Instrukcija, Instrukcija.InstrKods "
                                "FROM (VPersInstr INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = "
                                "Instrukcija.InstrukcijaID) INNER JOIN VPersonals ON VPersInstr.VPersonalsID = "
                                "VPersonals.VPersonalsID WHERE VPersonals.PersonalsID")
                     + in + QStringLiteral("ORDER BY VPersInstr.VPersonalsID, VPersInstr.VPersonalsInstrID"),
                 bound, [&](const auto &q) {
                     if (DrPersPlacement *p = placementByKey.value(q.value(0).toLongLong()))
                         p->instructions.append({plainText(q.value(2)), plainText(q.value(1)), 1});
                 });
        readRows(m_db,
                 QStringLiteral("SELECT VPersInstrum.VPersonalsID, Instruments.Instruments "
                                "FROM (VPersInstrum INNER JOIN Instruments ON VPersInstrum.InstrumentsID = "
                                "Instruments.InstrumentsID) INNER JOIN VPersonals ON VPersInstrum.VPersonalsID = "
                                "VPersonals.VPersonalsID WHERE VPersonals.PersonalsID")
                     + in
                     + QStringLiteral("ORDER BY VPersInstrum.VPersonalsID, %1 NULLS FIRST, "
                                      "VPersInstrum.VPersonalsInstrumID")
                           .arg(m_db.dialect().latvian(QStringLiteral("Instruments.Instruments"))),
                 bound, [&](const auto &q) {
                     if (DrPersPlacement *p = placementByKey.value(q.value(0).toLongLong()))
                         p->tools.append({plainText(q.value(1)), 1});
                 });
    }
    // The risks of every workplace of the batch, in batches of their own.
    const KeyBatches workplaceBatches(workplaces, 500);
    // Each risk batch fills the placements whose workplace it holds, so every placement is scanned
    // once per batch.
    for (int i = 0; i < workplaceBatches.count(); ++i) {
        const RowsByKey<DrRisk> risks = readWorkplaceRisks(m_db, workplaceBatches.batch(i));
        for (DrPersEmployee &e : byKey)
            for (DrPersPlacement &p : e.placements)
                if (risks.contains(p.vietaID))
                    p.risks = risks.value(p.vietaID);
    }

    QList<DrPersEmployee> out;
    // The output is rebuilt in the batch's key order because QHash keeps no order, and keys
    // without an employee row are dropped.
    for (qint64 key : keys)
        if (byKey.contains(key))
            out.append(byKey.value(key));
    return out;
}

} // namespace risks::report
