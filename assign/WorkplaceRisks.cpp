/*
 * Reads and writes the links between workplaces (Vieta) and catalogue risks (Risks) held in
 * VRisks, with the rows hanging from each VRisks row. Writers run in connection.transact, take the
 * workplace row first and the VRisks row after, then check again what the caller saw before
 * writing, so the dialogs can work from snapshots. A catalogue risk that is attached or swapped in
 * is share-locked. The attach, check-list and replace paths report what they did (new key, added
 * and removed keys, or an outcome), and the callers mirror that in the tree.
 */
#include "assign/WorkplaceRisks.h"

#include "data/Connection.h"
#include "data/Texts.h"

using namespace Qt::StringLiterals;

namespace risks {

std::vector<RiskChoice> riskChecklistCatalogue(const Connection &connection)
{
    // INNER JOIN leaves out risks without a factor; rows are ordered by factor, then risk, through
    // the dialect's latvian expression.
    Rows q = connection.exec(u"SELECT Faktors.Faktors, Risks.Risks, Risks.RisksID "
                                    "FROM Faktors INNER JOIN Risks ON Faktors.FaktorsID = Risks.FaktorsID "
                             "ORDER BY %1, %2"_s.arg(connection.dialect().latvian(u"Faktors.Faktors"_s),
                                                     connection.dialect().latvian(u"Risks.Risks"_s)));
    std::vector<RiskChoice> out;
    while (q.next())
        out.push_back({q.value(2).toInt(), q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

QSet<int> workplaceRiskIDs(const Connection &connection, int vietaID)
{
    // A set, so a pair stored twice counts once.
    Rows q = connection.exec(u"SELECT RisksID FROM VRisks WHERE VietaID = ?"_s, {vietaID});
    QSet<int> out;
    while (q.next())
        out.insert(q.value(0).toInt());
    return out;
}

bool workplaceHasRisk(const Connection &connection, int vietaID, int risksID)
{
    // Asked of VRisks itself, so a risk without a factor group (which the
    // tree does not show) is not attached twice either.
    return connection.scalar(u"SELECT COUNT(*) FROM VRisks WHERE VietaID = ? AND RisksID = ?"_s, {vietaID, risksID})
               .toInt()
        > 0;
}

int addWorkplaceRisk(const Connection &connection, int vietaID, int risksID)
{
    // The insert's result is the new row's key, which the callers use as VRisksID; the grid
    // position starts at 0, 0.
    return connection.insert(u"VRisks"_s, {{u"VietaID"_s, vietaID},
                                           {u"RisksID"_s, risksID},
                                           {u"Col"_s, u"0"_s},
                                           {u"Row"_s, u"0"_s}});
}

std::optional<int> attachWorkplaceRisk(Connection &connection, int vietaID, int risksID)
{
    std::optional<int> added;
    connection.transact([&] {
        // Cleared on entry, so the value reflects only what this run of the body added.
        added.reset();
        connection.requireRow(u"Vieta"_s, vietaID);
        // The catalogue risk too: its deletion checks that no workplace uses it.
        connection.requireRow(u"Risks"_s, risksID, Connection::RowLock::Share);
        // The check and the insert share the transaction; a pair already present leaves the result
        // empty.
        if (!workplaceHasRisk(connection, vietaID, risksID))
            added = addWorkplaceRisk(connection, vietaID, risksID);
    });
    return added;
}

void holdWorkplaceRisk(const Connection &connection, int vrisksID)
{
    // The workplace first: every writer locks parents before children.
    const QVariant vietaID = connection.scalar(u"SELECT VietaID FROM VRisks WHERE VRisksID = ?"_s, {vrisksID});
    // A VRisks row already gone gives NULL: no workplace lock is taken, and requireRow below meets
    // the missing row.
    if (!vietaID.isNull())
        connection.lockRow(u"Vieta"_s, vietaID.toInt());
    connection.requireRow(u"VRisks"_s, vrisksID);
}

namespace {

QList<int> removeInTransaction(const Connection &connection, int vietaID, int risksID)
{
    QList<int> removed;
    // Keys collected before deleting, so the caller can drop the matching nodes.
    Rows q = connection.exec(u"SELECT VRisksID FROM VRisks WHERE VietaID = ? AND RisksID = ? ORDER BY VRisksID"_s,
                                  {vietaID, risksID});
    while (q.next())
        removed << q.value(0).toInt();
    // Every row of the pair loses its attachments, so none is left without
    // its workplace risk.
    const QString ofPair = u" WHERE VRisksID IN (SELECT VRisksID FROM VRisks WHERE VietaID = ? AND RisksID = ?)"_s;
    // Children go before the VRisks rows they point to; the subquery still finds those rows
    // because VRisks is deleted last.
    for (const char *table : {"VRisksKaitigums", "VRisksPasak", "VRisksIALidzGrupa"})
        connection.exec(u"DELETE FROM "_s + QString::fromUtf8(table) + ofPair, {vietaID, risksID});
    connection.exec(u"DELETE FROM VRisks WHERE VietaID = ? AND RisksID = ?"_s, {vietaID, risksID});
    return removed;
}

} // namespace

QList<int> removeWorkplaceRisk(Connection &connection, int vietaID, int risksID)
{
    QList<int> removed;
    connection.transact([&] {
        // The workplace row is locked before anything under it, in the same parent-first order as
        // the other writers.
        connection.lockRow(u"Vieta"_s, vietaID);
        removed = removeInTransaction(connection, vietaID, risksID);
    });
    return removed;
}

namespace {

// What hangs from the risk factors that pass the condition, by the same
// joins as the detail lists: a link whose catalogue row is gone does not
// count.
WorkplaceAttachments attachmentsOf(const Connection &connection, const QString &where, const QVariantList &keys)
{
    // One COUNT per detail table, each with the caller's condition and keys.
    const auto any = [&](const QString &fromJoins) {
        return connection.scalar(u"SELECT COUNT(*) FROM "_s + fromJoins + u" WHERE "_s + where, keys).toInt() > 0;
    };
    WorkplaceAttachments a;
    a.harms = any(u"(VRisks INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
                    "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID"_s);
    a.measures = any(u"(VRisks INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                       "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID"_s);
    a.groups = any(u"(VRisks INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
                     "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID"_s);
    return a;
}

} // namespace

WorkplaceAttachments workplaceAttachments(const Connection &connection, int vietaID)
{
    return attachmentsOf(connection, u"VRisks.VietaID = ?"_s, {vietaID});
}

WorkplaceAttachments riskFactorAttachments(const Connection &connection, int vietaID, int risksID)
{
    return attachmentsOf(connection, u"VRisks.VietaID = ? AND VRisks.RisksID = ?"_s, {vietaID, risksID});
}

QString riskRemovalQuestion(const WorkplaceAttachments &attached)
{
    QString text = tx(u"Vai tiešām dzēst risku(s)"_s, u"Are you sure to delete risk(s)"_s);
    if (attached.harms)
        text += tx(u" un piesaistītos kaitīgumus"_s, u" and connected harms"_s);
    if (attached.measures)
        text += tx(u" un piesaistītos riska samazināšanas pasākumus"_s, u" and piesaistītos riska samazināšanas pasākumus"_s);
    if (attached.groups)
        text += tx(u" un IAL grupas"_s, u" and connected groups of personnel protection devices"_s);
    return text + QLatin1Char('?');
}

ChecklistResult applyRiskChecklist(Connection &connection, int vietaID, const QList<ChecklistStep> &steps)
{
    ChecklistResult result;
    connection.transact([&] {
        // Cleared on entry, so the result holds only what this run of the body did.
        result = {};
        connection.requireRow(u"Vieta"_s, vietaID);
        // The ticks were read before the window opened; another user may
        // have attached a risk since.
        QSet<int> present = workplaceRiskIDs(connection, vietaID);
        for (const ChecklistStep &step : steps) {
            // Adds only risks not yet present; present follows each write, so a later step for the
            // same risk sees it.
            if (step.add && !present.contains(step.RisksID)) {
                connection.requireRow(u"Risks"_s, step.RisksID, Connection::RowLock::Share);
                result.added.append({step.RisksID, addWorkplaceRisk(connection, vietaID, step.RisksID)});
                present.insert(step.RisksID);
            } else if (!step.add) {
                // Removes every row of the pair; for a risk not present it deletes nothing and
                // adds no keys.
                result.removed << removeInTransaction(connection, vietaID, step.RisksID);
                present.remove(step.RisksID);
            }
        }
    });
    return result;
}

ChangeOutcome replaceWorkplaceRisk(Connection &connection, int vrisksID, int fromRisksID, int toRisksID)
{
    ChangeOutcome outcome = ChangeOutcome::Done;
    connection.transact([&] {
        holdWorkplaceRisk(connection, vrisksID);
        Rows q = connection.exec(u"SELECT VietaID, RisksID FROM VRisks WHERE VRisksID = ?"_s, {vrisksID});
        q.next();
        const int vietaID = q.value(0).toInt();
        const int risksID = q.value(1).toInt();
        q.finish();
        // Example: the node says risk 4 but the row now holds 6, so ChangedMeanwhile; if it holds
        // 4 and the workplace already has the target, Duplicate.
        outcome = risksID != fromRisksID                              ? ChangeOutcome::ChangedMeanwhile
                : workplaceHasRisk(connection, vietaID, toRisksID) ? ChangeOutcome::Duplicate
                                                                   : ChangeOutcome::Done;
        // Returning from the body writes nothing; the outcome goes back to the caller.
        if (outcome != ChangeOutcome::Done)
            return;
        connection.requireRow(u"Risks"_s, toRisksID, Connection::RowLock::Share);
        // The new risk starts unassessed at position 0, 0; measure links are deleted below, while
        // harm and group links stay.
        connection.update(u"VRisks"_s, vrisksID,
                          {{u"RisksID"_s, toRisksID},
                           {u"Col"_s, u"0"_s},
                           {u"Row"_s, u"0"_s},
                           {u"Novertejums"_s, QVariant()},
                           {u"Pask"_s, QVariant()}});
        connection.exec(u"DELETE FROM VRisksPasak WHERE VRisksID = ?"_s, {vrisksID});
    });
    return outcome;
}

QString workplaceRiskAssessment(const Connection &connection, int vrisksID)
{
    // Trimmed, so an assessment of blanks only counts as none; NULL gives an empty string.
    return connection.scalar(u"SELECT Novertejums FROM VRisks WHERE VRisksID = ?"_s, {vrisksID}).toString().trimmed();
}

} // namespace risks
