#include "assign/WorkplaceRisks.h"

#include "data/Connection.h"
#include "data/Texts.h"


namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

std::vector<RiskChoice> riskChecklistCatalogue(const Connection &connection)
{
    Rows q = connection.exec(s("SELECT Faktors.Faktors, Risks.Risks, Risks.RisksID "
                                    "FROM Faktors INNER JOIN Risks ON Faktors.FaktorsID = Risks.FaktorsID "
                                    "ORDER BY Faktors.Faktors, Risks.Risks"));
    std::vector<RiskChoice> out;
    while (q.next())
        out.push_back({q.value(2).toInt(), q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

QSet<int> workplaceRiskIDs(const Connection &connection, int vietaID)
{
    Rows q = connection.exec(s("SELECT RisksID FROM VRisks WHERE VietaID = ?"), {vietaID});
    QSet<int> out;
    while (q.next())
        out.insert(q.value(0).toInt());
    return out;
}

bool workplaceHasRisk(const Connection &connection, int vietaID, int risksID)
{
    // Asked of VRisks itself, so a risk without a factor group (which the
    // tree does not show) is not attached twice either.
    return connection.scalar(s("SELECT COUNT(*) FROM VRisks WHERE VietaID = ? AND RisksID = ?"), {vietaID, risksID})
               .toInt()
        > 0;
}

int addWorkplaceRisk(const Connection &connection, int vietaID, int risksID)
{
    return connection.insert(s("VRisks"), {{s("VietaID"), vietaID},
                                           {s("RisksID"), risksID},
                                           {s("Col"), s("0")},
                                           {s("Row"), s("0")}});
}

std::optional<int> attachWorkplaceRisk(Connection &connection, int vietaID, int risksID)
{
    std::optional<int> added;
    connection.transact([&] {
        added.reset();
        connection.requireRow(s("Vieta"), vietaID);
        // The catalogue risk too: its deletion checks that no workplace uses it.
        connection.requireRow(s("Risks"), risksID, Connection::RowLock::Share);
        if (!workplaceHasRisk(connection, vietaID, risksID))
            added = addWorkplaceRisk(connection, vietaID, risksID);
    });
    return added;
}

void holdWorkplaceRisk(const Connection &connection, int vrisksID)
{
    // The workplace first: every writer locks parents before children.
    const QVariant vietaID = connection.scalar(s("SELECT VietaID FROM VRisks WHERE VRisksID = ?"), {vrisksID});
    if (!vietaID.isNull())
        connection.lockRow(s("Vieta"), vietaID.toInt());
    connection.requireRow(s("VRisks"), vrisksID);
}

namespace {

QList<int> removeInTransaction(const Connection &connection, int vietaID, int risksID)
{
    QList<int> removed;
    Rows q = connection.exec(s("SELECT VRisksID FROM VRisks WHERE VietaID = ? AND RisksID = ? ORDER BY VRisksID"),
                                  {vietaID, risksID});
    while (q.next())
        removed << q.value(0).toInt();
    // Every row of the pair loses its attachments, so none is left without
    // its workplace risk.
    const QString ofPair = s(" WHERE VRisksID IN (SELECT VRisksID FROM VRisks WHERE VietaID = ? AND RisksID = ?)");
    for (const char *table : {"VRisksKaitigums", "VRisksPasak", "VRisksIALidzGrupa"})
        connection.exec(s("DELETE FROM ") + s(table) + ofPair, {vietaID, risksID});
    connection.exec(s("DELETE FROM VRisks WHERE VietaID = ? AND RisksID = ?"), {vietaID, risksID});
    return removed;
}

} // namespace

QList<int> removeWorkplaceRisk(Connection &connection, int vietaID, int risksID)
{
    QList<int> removed;
    connection.transact([&] {
        connection.lockRow(s("Vieta"), vietaID);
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
    const auto any = [&](const QString &fromJoins) {
        return connection.scalar(s("SELECT COUNT(*) FROM ") + fromJoins + s(" WHERE ") + where, keys).toInt() > 0;
    };
    WorkplaceAttachments a;
    a.harms = any(s("(VRisks INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
                    "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID"));
    a.measures = any(s("(VRisks INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                       "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID"));
    a.groups = any(s("(VRisks INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
                     "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID"));
    return a;
}

} // namespace

WorkplaceAttachments workplaceAttachments(const Connection &connection, int vietaID)
{
    return attachmentsOf(connection, s("VRisks.VietaID = ?"), {vietaID});
}

WorkplaceAttachments riskFactorAttachments(const Connection &connection, int vietaID, int risksID)
{
    return attachmentsOf(connection, s("VRisks.VietaID = ? AND VRisks.RisksID = ?"), {vietaID, risksID});
}

QString riskRemovalQuestion(const WorkplaceAttachments &attached)
{
    QString text = tx(s("Vai tiešām dzēst risku(s)"), s("Are you sure to delete risk(s)"));
    if (attached.harms)
        text += tx(s(" un piesaistītos kaitīgumus"), s(" and connected harms"));
    if (attached.measures)
        text += tx(s(" un piesaistītos riska samazināšanas pasākumus"), s(" and piesaistītos riska samazināšanas pasākumus"));
    if (attached.groups)
        text += tx(s(" un IAL grupas"), s(" and connected groups of personnel protection devices"));
    return text + QLatin1Char('?');
}

ChecklistResult applyRiskChecklist(Connection &connection, int vietaID, const QList<ChecklistStep> &steps)
{
    ChecklistResult result;
    connection.transact([&] {
        result = {};
        connection.requireRow(s("Vieta"), vietaID);
        // The ticks were read before the window opened; another user may
        // have attached a risk since.
        QSet<int> present = workplaceRiskIDs(connection, vietaID);
        for (const ChecklistStep &step : steps) {
            if (step.add && !present.contains(step.RisksID)) {
                connection.requireRow(s("Risks"), step.RisksID, Connection::RowLock::Share);
                result.added.append({step.RisksID, addWorkplaceRisk(connection, vietaID, step.RisksID)});
                present.insert(step.RisksID);
            } else if (!step.add) {
                result.removed << removeInTransaction(connection, vietaID, step.RisksID);
                present.remove(step.RisksID);
            }
        }
    });
    return result;
}

} // namespace risks
