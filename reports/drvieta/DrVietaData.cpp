/*
 * Reads the workplace risk assessment and the employee list of its selection window from the
 * database. DrVietaReader reads the keys of the selected workplaces once. Each call to next() then
 * reads one stretch of those keys with every detail the request's layout needs, using one query
 * per table bound to that stretch's keys; readWorkplaceRisks supplies the risks. Joined rows are
 * attached to their owners through hashes of pointers, built only after the owning lists stop
 * growing. EmployeeChoicePages splits the employee list by unit name, so each page reads one group
 * instead of sorting every employee.
 */
#include "reports/drvieta/DrVietaData.h"

#include "data/DerivedTexts.h"

#include <QSet>

namespace risks::report {

// Values are appended in the order of the placeholders they bind, so a caller can add its own
// after them. For All nothing is appended and every workplace is kept. The returned text has no
// WHERE of its own.
QString drVietaCondition(const DrVietaRequest &request, QVariantList &values)
{
    switch (request.scope) {
    case DrVietaScope::All:
        return {};
    case DrVietaScope::Unit:
        values << request.strVienID;
        return QStringLiteral("(StrVien.StrVienID=?)");
    case DrVietaScope::Environment:
        values << request.strVienID << request.videID;
        return QStringLiteral("(StrVien.StrVienID=?) AND (Vide.VideID=?)");
    case DrVietaScope::Workplace:
        values << request.strVienID << request.videID << request.vietaID;
        return QStringLiteral("(StrVien.StrVienID=?) AND (Vide.VideID=?) AND (Vieta.VietaID=?)");
    }
    // Reached only for a scope value outside the four cases, which then selects every workplace,
    // as All does.
    return {};
}

namespace {

// A condition, when given, must start with WHERE and end with a blank, because it is joined
// straight after the FROM clause and before ORDER BY; the limit goes after the sort. Employees are
// sorted by unit name, surname and first name in Latvian order with nulls first, and by
// PersonalsID last, so equal names always come out in the same order, which paging by LIMIT and
// OFFSET relies on.
void readChoices(const Connection &db, const QString &condition, const QString &limit, const QVariantList &values,
                 const std::function<void(DrEmployeeChoice)> &row)
{
    readRows(db,
             QStringLiteral("SELECT StrVien.StrVien, Personals.Uzvards, Personals.Vards, Amats.Amats, "
                            "Personals.PersonalsID "
                            "FROM (Personals LEFT JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID) "
                            "LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID ")
                 + condition
                 + QStringLiteral("ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, %3 NULLS FIRST, Personals.PersonalsID")
                       .arg(db.dialect().latvian(QStringLiteral("StrVien.StrVien")),
                            db.dialect().latvian(QStringLiteral("Personals.Uzvards")),
                            db.dialect().latvian(QStringLiteral("Personals.Vards")))
                 + limit,
             values, [&](const auto &q) {
                 // Each part is trimmed and then the whole again, so a missing first name leaves
                 // no trailing blank: a surname with no first name gives just the surname.
                 const QString caption =
                     (plainText(q.value(1)).trimmed() + QLatin1Char(' ') + plainText(q.value(2)).trimmed()).trimmed();
                 // Fields in DrEmployeeChoice order: key, caption, position, unit.
                 row({q.value(4).toLongLong(), caption, plainText(q.value(3)), plainText(q.value(0))});
             });
}

} // namespace

void readEmployeeChoices(const Connection &db, const std::function<void(DrEmployeeChoice)> &row)
{
    // No condition and no limit: every employee, since the left joins keep those without a unit or
    // position.
    readChoices(db, {}, {}, {}, row);
}

// An empty key list reads nothing and never calls row, as an empty IN () list is not valid SQL.
void readEmployeeChoices(const Connection &db, const QList<qint64> &keys,
                         const std::function<void(DrEmployeeChoice)> &row)
{
    // One query, so the order is the list's: the keys are the few ticked by hand.
    if (!keys.isEmpty())
        readChoices(db, QStringLiteral("WHERE Personals.PersonalsID IN (") + placeholders(keys.size()) + QStringLiteral(") "),
                    {}, boundKeys(keys), row);
}

qint64 countEmployeeChoices(const Connection &db)
{
    // Counts every Personals row; the list's joins are left joins, so they drop no employee from
    // it.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Personals")).toLongLong();
}

// Group 0 is added first and stays empty; each following group collects the keys of the units that
// share one name. Units come sorted by name, so equal names are adjacent and a new group starts
// only where the name changes. Units with a null name are left to group 0.
EmployeeChoicePages::EmployeeChoicePages(const Connection &db) : m_db(db)
{
    m_groups.append(QList<qint64>());
    QString previous;
    readRows(db,
             QStringLiteral("SELECT StrVienID, StrVien FROM StrVien WHERE StrVien IS NOT NULL ORDER BY %1, StrVienID")
                 .arg(db.dialect().latvian(QStringLiteral("StrVien"))),
             {}, [&](const auto &q) {
                 const QString name = q.value(1).toString();
                 // The size check makes the first named unit open its own group even when its name
                 // is empty, since an empty name compares equal to the initial value of previous.
                 if (m_groups.size() == 1 || name != previous)
                     m_groups.append(QList<qint64>());
                 m_groups.last().append(q.value(0).toLongLong());
                 previous = name;
             });
}

QList<DrEmployeeChoice> EmployeeChoicePages::readGroup(qint64 first, qint64 count) const
{
    // m_group must index an existing group; next() calls this only while it does.
    const QList<qint64> &units = m_groups.at(m_group);
    // Of no unit name: without a unit, of a unit gone, or of one unnamed.
    const QString condition =
        m_group == 0 ? QStringLiteral("WHERE StrVien.StrVien IS NULL ")
                     : QStringLiteral("WHERE Personals.StrVienID IN (") + placeholders(units.size()) + QStringLiteral(") ");
    QVariantList values = m_group == 0 ? QVariantList{} : boundKeys(units);
    // The unit keys come first, then count and first, matching the IN list and the LIMIT ? OFFSET
    // ? placeholders in that order.
    values << count << first;
    QList<DrEmployeeChoice> out;
    readChoices(m_db, condition, QStringLiteral(" LIMIT ? OFFSET ?"), values,
                [&](DrEmployeeChoice e) { out.append(std::move(e)); });
    return out;
}

QList<DrEmployeeChoice> EmployeeChoicePages::next(qint64 count)
{
    QList<DrEmployeeChoice> out;
    // Reads on from the current group and offset, asking each group only for what is still
    // missing; a count of zero or less reads nothing. Example with count 50 and 30 employees left
    // in the group: part has 30, so the group is left and the next one gives the other 20, after
    // which m_inGroup is 20.
    while (out.size() < count && m_group < m_groups.size()) {
        const QList<DrEmployeeChoice> part = readGroup(m_inGroup, count - out.size());
        out += part;
        if (out.size() < count) {
            // This name's employees are all read: on to the next.
            ++m_group;
            m_inGroup = 0;
        } else {
            // The page was filled inside this group, so the next call resumes after the rows just
            // read. A group that held exactly the rest is left on the following call, when it
            // returns no rows.
            m_inGroup += part.size();
        }
    }
    return out;
}

RowsByKey<DrRisk> readWorkplaceRisks(const Connection &db, const QList<qint64> &vietaIDs)
{
    RowsByKey<DrRisk> out;
    // No keys means no queries and an empty result.
    if (vietaIDs.isEmpty())
        return out;
    const QString in = QStringLiteral(" IN (") + placeholders(vietaIDs.size()) + QStringLiteral(") ");
    const QVariantList bound = boundKeys(vietaIDs);
    // The inner joins leave out any assigned risk whose Risks or Faktors row is missing. The rest
    // are appended per workplace in factor, risk name and VRisksID order.
    readRows(db,
             QStringLiteral("SELECT VRisks.VietaID, VRisks.VRisksID, VRisks.Novertejums, Risks.RisksID, Risks.Risks, "
                            "Risks.Celonis, Risks.Novertejums, Faktors.Faktors "
                            "FROM (VRisks INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID) "
                            "INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID WHERE VRisks.VietaID")
                 + in
                 + QStringLiteral("ORDER BY VRisks.VietaID, %1 NULLS FIRST, %2 NULLS FIRST, VRisks.VRisksID")
                       .arg(db.dialect().latvian(QStringLiteral("Faktors.Faktors")),
                            db.dialect().latvian(QStringLiteral("Risks.Risks"))),
             bound, [&](const auto &q) {
                 DrRisk risk;
                 risk.vrisksID = q.value(1).toLongLong();
                 risk.level = plainText(q.value(2));
                 risk.risksID = q.value(3).toLongLong();
                 risk.name = plainText(q.value(4));
                 risk.cause = plainText(q.value(5));
                 risk.criteria = plainText(q.value(6));
                 risk.factor = plainText(q.value(7));
                 out[q.value(0).toLongLong()].append(std::move(risk));
             });
    // Pointers into out are taken only after every risk is in place, because appending can move
    // list elements. From here on out itself is not changed, only the risks it holds.
    QHash<qint64, DrRisk *> riskByKey;
    for (QList<DrRisk> &list : out)
        for (DrRisk &risk : list)
            riskByKey.insert(risk.vrisksID, &risk);
    if (!riskByKey.isEmpty()) {
        // Each detail table is filtered through the VietaID of its VRisks row, so the same bound
        // workplace keys serve all three queries; %1 is the detail table.
        const QString byRisk = QStringLiteral("INNER JOIN VRisks ON %1.VRisksID = VRisks.VRisksID WHERE VRisks.VietaID") + in;
        readRows(db,
                 QStringLiteral("SELECT VRisksKaitigums.VRisksID, Kaitigums.Pielikums, Kaitigums.Kaitigums "
                                "FROM (VRisksKaitigums INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = "
                                "Kaitigums.KaitigumsID) ")
                     + byRisk.arg(QStringLiteral("VRisksKaitigums"))
                     + QStringLiteral("ORDER BY VRisksKaitigums.VRisksID, Kaitigums.Pielikums NULLS FIRST, "
                                      "%1 NULLS FIRST, VRisksKaitigums.VRisksKaitigumsID")
                           .arg(db.dialect().latvian(QStringLiteral("Kaitigums.Kaitigums"))),
                 bound, [&](const auto &q) {
                     // Rows of a risk not read above, for instance one dropped by the inner joins,
                     // are skipped.
                     if (DrRisk *risk = riskByKey.value(q.value(0).toLongLong()))
                         risk->harms.append({plainText(q.value(1)), plainText(q.value(2))});
                 });
        readRows(db,
                 QStringLiteral("SELECT VRisksPasak.VRisksID, RisksPasak.Pasak "
                                "FROM (VRisksPasak INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = "
                                "RisksPasak.RisksPasakID) ")
                     + byRisk.arg(QStringLiteral("VRisksPasak"))
                     + QStringLiteral("ORDER BY VRisksPasak.VRisksID, %1 NULLS FIRST, VRisksPasak.VRisksPasakID")
                           .arg(db.dialect().latvian(QStringLiteral("RisksPasak.Pasak"))),
                 bound, [&](const auto &q) {
                     if (DrRisk *risk = riskByKey.value(q.value(0).toLongLong()))
                         risk->measures.append(plainText(q.value(1)));
                 });
        readRows(db,
                 QStringLiteral("SELECT VRisksIALidzGrupa.VRisksID, IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa "
                                "FROM (VRisksIALidzGrupa INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = "
                                "IALidzGrupa.IALidzGrupaID) ")
                     + byRisk.arg(QStringLiteral("VRisksIALidzGrupa"))
                     + QStringLiteral("ORDER BY VRisksIALidzGrupa.VRisksID, %1 NULLS FIRST, "
                                      "VRisksIALidzGrupa.VRisksIALidzGrupaID")
                           .arg(db.dialect().latvian(QStringLiteral("IALidzGrupa.IALidzGrupa"))),
                 bound, [&](const auto &q) {
                     if (DrRisk *risk = riskByKey.value(q.value(0).toLongLong()))
                         risk->groups.append({plainText(q.value(1)), plainText(q.value(2))});
                 });
    }

    return out;
}

// A batch size below one becomes one; with zero, mid() would return no keys and next() would never
// advance.
DrVietaReader::DrVietaReader(const Connection &db, const DrVietaRequest &request, int batchSize)
    : m_db(db), m_request(request), m_batchSize(std::max(1, batchSize))
{
    // Workplaces by unit, environment and workplace name; equal names keep
    // the order of their keys, the same on every engine. Only the keys are
    // kept: the places and descriptions come with each batch.
    QVariantList values;
    m_keys = readWorkplaceKeys(m_db, drVietaCondition(request, values), values);
}

QList<DrWorkplace> DrVietaReader::readPlaces(const QList<qint64> &keys) const
{
    // The same order as the keys: the batch is a stretch of that order, and
    // the query sorts its part alike. Placed by key all the same, so a name
    // changed by someone else meanwhile does not reorder the document.
    QHash<qint64, qsizetype> position;
    for (qsizetype i = 0; i < keys.size(); ++i)
        position.insert(keys.at(i), i);
    // One slot per key. Rows are stored in their key's slot and rows of keys outside the batch are
    // ignored. A workplace deleted since the keys were read leaves its slot empty and is dropped
    // below.
    QList<std::optional<DrWorkplace>> placed(keys.size());
    readWorkplacePlaces(m_db, QStringLiteral("Vieta.Apraksts"),
                        QStringLiteral("Vieta.VietaID IN (") + placeholders(keys.size()) + QLatin1Char(')'),
                        boundKeys(keys), [&](WorkplacePlace place, const Rows &q) {
                            const auto at = position.constFind(place.vietaID);
                            if (at == position.constEnd())
                                return;
                            DrWorkplace w;
                            // Copies the place fields into the base part of w; the description is
                            // the extra Vieta.Apraksts column, read as column 7.
                            static_cast<WorkplacePlace &>(w) = std::move(place);
                            w.description = plainText(q.value(7));
                            placed[*at] = std::move(w);
                        });
    QList<DrWorkplace> batch;
    batch.reserve(keys.size());
    for (std::optional<DrWorkplace> &w : placed)
        if (w)
            batch.append(std::move(*w));
    return batch;
}

void DrVietaReader::readCatalogue()
{
    // Set before reading, so the catalogue is read at most once per reader and shared by every
    // batch.
    m_catalogueRead = true;
    // The left join keeps risks without a factor; those sort first, and all are ordered by factor,
    // risk name and RisksID.
    readRows(m_db,
             QStringLiteral("SELECT Risks.RisksID, Risks.Risks FROM Risks LEFT JOIN Faktors ON Risks.FaktorsID = "
                            "Faktors.FaktorsID ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, Risks.RisksID")
                 .arg(m_db.dialect().latvian(QStringLiteral("Faktors.Faktors")),
                      m_db.dialect().latvian(QStringLiteral("Risks.Risks"))),
             {}, [this](const auto &q) { m_catalogue.append({q.value(0).toLongLong(), plainText(q.value(1))}); });
}

std::optional<QList<DrWorkplace>> DrVietaReader::next()
{
    QList<DrWorkplace> batch;
    QList<qint64> keys;
    // Stretches are taken in key order until one yields a workplace. With 450 keys and batches of
    // 200, the calls give 200, 200 and 50 workplaces (fewer if some were deleted), and then
    // nullopt.
    while (batch.isEmpty()) {
        if (m_done >= m_keys.size())
            return std::nullopt;
        keys = m_keys.mid(m_done, m_batchSize);
        m_done += int(keys.size());
        batch = readPlaces(keys);
        // A batch whose workplaces were all deleted meanwhile gives way to the next.
    }
    keys.clear(); // those still there
    // byKey points into batch, which is not resized from here on, so the pointers stay valid while
    // the details are attached.
    QHash<qint64, DrWorkplace *> byKey;
    for (DrWorkplace &w : batch) {
        keys << w.vietaID;
        byKey.insert(w.vietaID, &w);
    }
    // Every query below binds only the surviving keys.
    const QString in = QStringLiteral(" IN (") + placeholders(keys.size()) + QStringLiteral(") ");
    const QVariantList bound = boundKeys(keys);
    const DrVietaRequest &r = m_request;

    // The picture is read only when the description part is printed too; a workplace without a
    // stored picture keeps an empty one.
    if (r.picture && r.description)
        readRows(m_db, QStringLiteral("SELECT VietaID, Bilde FROM Vieta WHERE VietaID") + in
                           + QStringLiteral("AND Bilde IS NOT NULL"),
                 bound, [&](const auto &q) {
                     if (DrWorkplace *w = byKey.value(q.value(0).toLongLong()))
                         w->picture = q.value(1).toByteArray();
                 });

    // Risks with what follows from each: one query per table for the batch.
    const RowsByKey<DrRisk> risks = readWorkplaceRisks(m_db, keys);
    // A workplace without risks gets an empty list.
    for (DrWorkplace &w : batch)
        w.risks = risks.value(w.vietaID);

    // Workers, with their own instructions and tools, where the layout prints them.
    const bool workers = r.form == DrVietaForm::Portrait || (r.form == DrVietaForm::Table && r.workers);
    // The summed portrait form reads no workers; it gets per-workplace counts below.
    if (workers) {
        readRows(m_db,
                 QStringLiteral("SELECT VPersonals.VietaID, VPersonals.VPersonalsID, Personals.Vards, Personals.Uzvards, "
                                "Amats.Amats FROM (VPersonals INNER JOIN Personals ON VPersonals.PersonalsID = "
                                "Personals.PersonalsID) LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID "
                                "WHERE VPersonals.VietaID")
                     + in
                     + QStringLiteral("ORDER BY VPersonals.VietaID, %1 NULLS FIRST, VPersonals.VPersonalsID")
                           .arg(m_db.dialect().latvian(QStringLiteral("Personals.Uzvards"))),
                 bound, [&](const auto &q) {
                     DrWorkplace *w = byKey.value(q.value(0).toLongLong());
                     if (!w)
                         return;
                     // A missing part counts as an empty text, as in the joined names.
                     const QString vards = plainText(q.value(2)), uzvards = plainText(q.value(3));
                     DrWorker worker;
                     worker.vpersonalsID = q.value(1).toLongLong();
                     // First name F, surname S and position P give "S F" here and "F S, P" below.
                     worker.surnameName = uzvards + QLatin1Char(' ') + vards;
                     worker.nameSurnamePosition =
                         vards + QLatin1Char(' ') + uzvards + QStringLiteral(", ") + plainText(q.value(4));
                     w->workers.append(std::move(worker));
                 });
        // Built after all workers are appended, for the same reason as byKey.
        QHash<qint64, DrWorker *> workerByKey;
        for (DrWorkplace &w : batch)
            for (DrWorker &worker : w.workers)
                workerByKey.insert(worker.vpersonalsID, &worker);
        if (!workerByKey.isEmpty()) {
            readRows(m_db,
                     QStringLiteral("SELECT VPersInstr.VPersonalsID, Instrukcija.Instrukcija, Instrukcija.InstrKods "
                                    "FROM (VPersInstr INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = "
                                    "Instrukcija.InstrukcijaID) INNER JOIN VPersonals ON VPersInstr.VPersonalsID = "
                                    "VPersonals.VPersonalsID WHERE VPersonals.VietaID")
                         + in
                         + QStringLiteral("ORDER BY VPersInstr.VPersonalsID, %1 NULLS FIRST, "
                                          "VPersInstr.VPersonalsInstrID")
                               .arg(m_db.dialect().latvian(QStringLiteral("Instrukcija.InstrKods"))),
                     bound, [&](const auto &q) {
                         // Each instruction linked to a single worker counts once.
                         if (DrWorker *worker = workerByKey.value(q.value(0).toLongLong()))
                             worker->instructions.append({plainText(q.value(2)), plainText(q.value(1)), 1});
                     });
            // Tools are read per worker only for the plain portrait form.
            if (r.form == DrVietaForm::Portrait)
                readRows(m_db,
                         QStringLiteral("SELECT VPersInstrum.VPersonalsID, Instruments.Instruments "
                                        "FROM (VPersInstrum INNER JOIN Instruments ON VPersInstrum.InstrumentsID = "
                                        "Instruments.InstrumentsID) INNER JOIN VPersonals ON "
                                        "VPersInstrum.VPersonalsID = VPersonals.VPersonalsID WHERE VPersonals.VietaID")
                             + in
                             + QStringLiteral("ORDER BY VPersInstrum.VPersonalsID, %1 NULLS FIRST, "
                                              "VPersInstrum.VPersonalsInstrumID")
                                   .arg(m_db.dialect().latvian(QStringLiteral("Instruments.Instruments"))),
                         bound, [&](const auto &q) {
                             if (DrWorker *worker = workerByKey.value(q.value(0).toLongLong()))
                                 worker->tools.append({plainText(q.value(1)), 1});
                         });
        }
    }

    // The summed form counts the links of all workers of a workplace.
    if (r.form == DrVietaForm::PortraitSummed) {
        // Each workplace gets one row per instruction code and name, counting how many of its
        // worker links point to it: three workers given the same instruction give one entry with
        // count 3.
        readRows(m_db,
                 QStringLiteral("SELECT VPersonals.VietaID, Instrukcija.InstrKods, Instrukcija.Instrukcija, "
                                "Count(Instrukcija.InstrukcijaID) AS CountOfInstrukcijaID "
                                "FROM (VPersonals INNER JOIN VPersInstr ON VPersonals.VPersonalsID = "
                                "VPersInstr.VPersonalsID) INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = "
                                "Instrukcija.InstrukcijaID WHERE VPersonals.VietaID")
                     + in
                     + QStringLiteral("GROUP BY VPersonals.VietaID, Instrukcija.InstrKods, Instrukcija.Instrukcija "
                                      "ORDER BY VPersonals.VietaID, %1 NULLS FIRST, %2 NULLS FIRST")
                           .arg(m_db.dialect().latvian(QStringLiteral("Instrukcija.InstrKods")),
                                m_db.dialect().latvian(QStringLiteral("Instrukcija.Instrukcija"))),
                 bound, [&](const auto &q) {
                     if (DrWorkplace *w = byKey.value(q.value(0).toLongLong()))
                         w->instructionSums.append({plainText(q.value(1)), plainText(q.value(2)), q.value(3).toInt()});
                 });
        // The same for tools, grouped by tool name only.
        readRows(m_db,
                 QStringLiteral("SELECT VPersonals.VietaID, Instruments.Instruments, "
                                "Count(Instruments.InstrumentsID) AS CountOfInstrumentsID "
                                "FROM (VPersonals INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = "
                                "VPersInstrum.VPersonalsID) INNER JOIN Instruments ON VPersInstrum.InstrumentsID = "
                                "Instruments.InstrumentsID WHERE VPersonals.VietaID")
                     + in
                     + QStringLiteral("GROUP BY VPersonals.VietaID, Instruments.Instruments "
                                      "ORDER BY VPersonals.VietaID, %1 NULLS FIRST")
                           .arg(m_db.dialect().latvian(QStringLiteral("Instruments.Instruments"))),
                 bound, [&](const auto &q) {
                     if (DrWorkplace *w = byKey.value(q.value(0).toLongLong()))
                         w->toolSums.append({plainText(q.value(1)), q.value(2).toInt()});
                 });
    }

    // Catalogue risks each workplace lacks, from its own risks.
    if (r.risksNotAssessed) {
        if (!m_catalogueRead)
            readCatalogue();
        // Names stay in catalogue order. A risk assessed several times at a workplace counts once
        // as its own, and a workplace with no risks lacks the whole catalogue.
        for (DrWorkplace &w : batch) {
            QSet<qint64> own;
            for (const DrRisk &risk : std::as_const(w.risks))
                own.insert(risk.risksID);
            for (const auto &[id, name] : std::as_const(m_catalogue))
                if (!own.contains(id))
                    w.risksNotAssessed.append(name);
        }
    }
    // Never empty, since empty stretches were skipped above.
    return batch;
}

} // namespace risks::report
