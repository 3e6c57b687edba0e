/*
 * Writes a pasted workplace or risk factor as new database rows, and reads what the choice windows
 * show of the source. A workplace paste inserts the Vieta row first. It then adds placements with
 * their instruction and tool links, and after those the risk factors, each through copyRisk, which
 * copies the chosen link families onto the new VRisks row. Each paste runs inside one connection
 * transaction and takes its row locks before reading the source. The results carry the new keys
 * and node texts, so the caller can add tree nodes without reading the rows again.
 */
#include "assign/CopyPaste.h"

#include "tree/StructureEditing.h"
#include "tree/WorkplaceTree.h"
#include "assign/WorkplaceRisks.h"
#include "data/Connection.h"

using namespace Qt::StringLiterals;

namespace risks::copypaste {

namespace {

// Every row of a one-key query, read to the end before anything is written,
// so no cursor stays open across the inserts.
QList<QVariant> column(const Connection &db, const QString &sql, int key, int field)
{
    QList<QVariant> out;
    Rows q = db.exec(sql, {key});
    while (q.next())
        out << q.value(field);
    return out;
}

// The link rows of one family, re-pointed at the new owner; the catalogue key stays.
void copyLinks(const Connection &db, const char *select, const char *table, const char *ownerField,
               const char *keyField, int sourceOwner, int newOwner)
{
    // Column 1 of each select is the catalogue key; column 0, the source link's own key, is not
    // copied.
    for (const QVariant &key : column(db, QString::fromUtf8(select), sourceOwner, 1))
        db.insert(QString::fromUtf8(table), {{QString::fromUtf8(ownerField), newOwner}, {QString::fromUtf8(keyField), key}});
}

struct RiskRow
{
    int VRisksID = 0;
    int RisksID = 0;
    // Assessment fields stay QVariant so that NULLs are copied as NULL.
    QVariant Col, Row, Novertejums, Pask, Risks;
};

const char *const riskSelect =
    "SELECT VRisks.VRisksID, VRisks.RisksID, VRisks.Col, VRisks.Row, VRisks.Novertejums, VRisks.Pask, Risks.Risks "
    "FROM VRisks INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID ";

std::vector<RiskRow> riskRows(const Connection &db, const QString &where, int key)
{
    std::vector<RiskRow> out;
    // where is appended to the shared select, so it must start with WHERE and may add ORDER BY.
    Rows q = db.exec(QString::fromUtf8(riskSelect) + where, {key});
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2), q.value(3), q.value(4), q.value(5),
                       q.value(6)});
    return out;
}

PastedRisk copyRisk(const Connection &db, const RiskRow &source, int vietaID, const RiskParts &parts)
{
    // Without the assessment part, the new row gets only its workplace and catalogue risk, and the
    // node text is built with an empty assessment.
    QVariantMap row{{u"VietaID"_s, vietaID}, {u"RisksID"_s, source.RisksID}};
    if (parts.assessment) {
        row.insert(u"Col"_s, source.Col);
        row.insert(u"Row"_s, source.Row);
        row.insert(u"Novertejums"_s, source.Novertejums);
        row.insert(u"Pask"_s, source.Pask);
    }
    // The new VRisks key is needed first, because every copied link row points at it.
    const int vrisksID = db.insert(u"VRisks"_s, row);
    if (parts.harms)
        copyLinks(db, "SELECT VRisksKaitigumsID, KaitigumsID FROM VRisksKaitigums WHERE VRisksID=?",
                  "VRisksKaitigums", "VRisksID", "KaitigumsID", source.VRisksID, vrisksID);
    if (parts.measures)
        copyLinks(db, "SELECT VRisksPasakID, RisksPasakID FROM VRisksPasak WHERE VRisksID=?", "VRisksPasak",
                  "VRisksID", "RisksPasakID", source.VRisksID, vrisksID);
    if (parts.groups)
        copyLinks(db, "SELECT VRisksIALidzGrupaID, IALidzGrupaID FROM VRisksIALidzGrupa WHERE VRisksID=?",
                  "VRisksIALidzGrupa", "VRisksID", "IALidzGrupaID", source.VRisksID, vrisksID);
    return {vrisksID, source.RisksID,
            riskNodeText(parts.assessment ? source.Novertejums : QVariant(), source.Risks)};
}

} // namespace

WorkplaceSource workplaceSource(const Connection &connection, int vietaID)
{
    WorkplaceSource out;
    Rows q = connection.exec(u"SELECT Vieta, Apraksts, Skaits FROM Vieta WHERE VietaID=?"_s, {vietaID});
    // An unknown key returns found = false with every other field at its default.
    if (!q.next())
        return out;
    out.found = true;
    out.Vieta = q.value(0).toString();
    out.Apraksts = q.value(1).toString().trimmed();
    // A NULL count stays an empty string instead of "0", so the window can tell "not stored" from
    // zero.
    out.Skaits = q.value(2).isNull() ? QString() : q.value(2).toString();
    // Both flags only let the window tell whether the source has placements or risks.
    out.hasPlacements = connection.scalar(u"SELECT COUNT(*) FROM VPersonals WHERE VietaID=?"_s, {vietaID}).toInt() > 0;
    out.hasRisks = connection.scalar(u"SELECT COUNT(*) FROM VRisks WHERE VietaID=?"_s, {vietaID}).toInt() > 0;
    return out;
}

QString newWorkplaceName()
{
    return u"Jauna darba vieta"_s;
}

std::optional<PastedWorkplace> pasteWorkplace(Connection &connection, int sourceVietaID, int videID,
                                              const WorkplaceFields &fields, const WorkplaceParts &parts)
{
    std::optional<PastedWorkplace> pasted;
    connection.transact([&] {
        // Clears the result at the start, so a value is left only by a run that reaches its end.
        pasted.reset();
        // The environment before the workplace, as every writer locks them.
        connection.requireRow(u"Vide"_s, videID);
        // A failed lock means the source is gone, and the lambda returns with no value.
        if (!connection.lockRow(u"Vieta"_s, sourceVietaID))
            return;
        PastedWorkplace out;
        // A blank or all-space name becomes "Jauna darba vieta".
        const QString name = fields.Vieta.trimmed().isEmpty() ? newWorkplaceName() : fields.Vieta.trimmed();
        const QString description = fields.Apraksts.trimmed();
        // Text that is not a number, such as "abc", is also stored as 0.
        const int count = fields.Skaits.trimmed().toInt(); // empty counts as 0
        out.VietaID = connection.insert(
            u"Vieta"_s, {{u"Vieta"_s, name},
                         {u"Apraksts"_s, description.isEmpty() ? QVariant() : QVariant(description)},
                         {u"Skaits"_s, count},
                         {u"VideID"_s, videID}});
        out.text = workplaceNodeText(name, count);

        if (parts.workers) {
            // Placements are read in full before any insert, so the query is finished before the
            // writes start.
            std::vector<std::pair<int, int>> placements;
            {
                Rows q = connection.exec(
                    u"SELECT VPersonalsID, PersonalsID FROM VPersonals WHERE VPersonals.VietaID=?"_s, {sourceVietaID});
                while (q.next())
                    placements.emplace_back(q.value(0).toInt(), q.value(1).toInt());
            }
            for (const auto &[sourceID, personalsID] : placements) {
                const int vpersonalsID = connection.insert(
                    u"VPersonals"_s, {{u"VietaID"_s, out.VietaID}, {u"PersonalsID"_s, personalsID}});
                // Each new placement also gets copies of the source placement's instruction and
                // tool links, when those parts are chosen.
                out.placements.push_back({vpersonalsID, personalsID, employeeText(connection, personalsID)});
                if (parts.instructions)
                    copyLinks(connection,
                              "SELECT VPersonalsInstrID, InstrukcijaID FROM VPersInstr WHERE VPersonalsID=?",
                              "VPersInstr", "VPersonalsID", "InstrukcijaID", sourceID, vpersonalsID);
                if (parts.tools)
                    copyLinks(connection,
                              "SELECT VPersonalsInstrumID, InstrumentsID FROM VPersInstrum WHERE VPersonalsID=?",
                              "VPersInstrum", "VPersonalsID", "InstrumentsID", sourceID, vpersonalsID);
            }
        }
        if (parts.risks) {
            for (const RiskRow &row :
                 riskRows(connection,
                          u"WHERE VRisks.VietaID=? ORDER BY %1"_s.arg(connection.dialect().latvian(u"Risks.Risks"_s)),
                          sourceVietaID))
                out.risks.push_back(copyRisk(connection, row, out.VietaID, parts.riskParts));
        }
        pasted = std::move(out);
    });
    return pasted;
}

RiskSourceTexts riskSourceTexts(const Connection &connection, int risksID)
{
    Rows q = connection.exec(u"SELECT Risks, Celonis, Novertejums FROM Risks WHERE RisksID=?"_s, {risksID});
    if (!q.next())
        return {};
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
}

RiskPaste pasteRisk(Connection &connection, int sourceVRisksID, int vietaID, const RiskParts &parts)
{
    RiskPaste result;
    connection.transact([&] {
        // Starts from SourceGone, which remains the outcome when the source row is missing.
        result = {};
        // Both workplaces are held, the lower key first, so two users pasting
        // crosswise between the same two workplaces do not wait for each other.
        const QVariant sourceVietaID =
            connection.scalar(u"SELECT VietaID FROM VRisks WHERE VRisksID=?"_s, {sourceVRisksID});
        // A NULL VietaID means the source row is gone. other then equals vietaID and no second
        // lock is taken.
        const int other = sourceVietaID.isNull() ? vietaID : sourceVietaID.toInt();
        if (other < vietaID)
            connection.lockRow(u"Vieta"_s, other);
        // When source and target are the same workplace, this call is the only lock.
        connection.requireRow(u"Vieta"_s, vietaID);
        if (other > vietaID)
            connection.lockRow(u"Vieta"_s, other);

        const std::vector<RiskRow> rows = riskRows(connection, u"WHERE VRisks.VRisksID=?"_s, sourceVRisksID);
        if (rows.empty())
            return;
        // The duplicate check runs again under the locks, because another user may have attached
        // the risk since the caller checked.
        if (workplaceHasRisk(connection, vietaID, rows.front().RisksID)) {
            result.outcome = RiskPasteOutcome::Duplicate;
            return;
        }
        result.risk = copyRisk(connection, rows.front(), vietaID, parts);
        result.outcome = RiskPasteOutcome::Pasted;
    });
    return result;
}

} // namespace risks::copypaste
