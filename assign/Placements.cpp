#include "assign/Placements.h"

#include "data/Connection.h"

#include <set>

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

QMap<int, int> workplacePlacements(const Connection &connection, int vietaID)
{
    Rows q = connection.exec(
        s("SELECT VPersonalsID, VietaID, PersonalsID FROM VPersonals WHERE VPersonals.VietaID = ? ORDER BY VPersonalsID"),
        {vietaID});
    QMap<int, int> out;
    while (q.next())
        out.insert(q.value(2).toInt(), q.value(0).toInt());
    return out;
}

int addPlacement(const Connection &connection, int vietaID, int personalsID)
{
    return connection.insert(s("VPersonals"), {{s("VietaID"), vietaID}, {s("PersonalsID"), personalsID}});
}

void holdPlacements(const Connection &connection, const QList<int> &vpersonalsIDs)
{
    // Workplaces first and in one order, so two users never wait for each
    // other crosswise.
    std::set<int> workplaces;
    for (const int vp : vpersonalsIDs) {
        const QVariant vietaID = connection.scalar(s("SELECT VietaID FROM VPersonals WHERE VPersonalsID = ?"), {vp});
        if (!vietaID.isNull())
            workplaces.insert(vietaID.toInt());
    }
    for (const int vietaID : workplaces)
        connection.lockRow(s("Vieta"), vietaID);
    for (const int vp : vpersonalsIDs)
        connection.requireRow(s("VPersonals"), vp);
}

PlacementHoldings placementHoldings(const Connection &connection, int vietaID, int personalsID)
{
    PlacementHoldings h;
    h.instructions = connection
                         .scalar(s("SELECT Count(VPersInstr.InstrukcijaID) AS CountOfInstrukcijaID "
                                   "FROM VPersonals INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID "
                                   "WHERE VPersonals.VietaID = ? AND VPersonals.PersonalsID = ?"),
                                 {vietaID, personalsID})
                         .toInt();
    h.tools = connection
                  .scalar(s("SELECT Count(VPersInstrum.InstrumentsID) AS CountOfInstrumentsID "
                            "FROM VPersonals INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID "
                            "WHERE VPersonals.VietaID = ? AND VPersonals.PersonalsID = ?"),
                          {vietaID, personalsID})
                  .toInt();
    return h;
}

QString placementRemovalQuestion(const QString &employee, const PlacementHoldings &holdings)
{
    QString text = s("Darbinieks: ") + employee;
    if (holdings.instructions > 0)
        text += s("\nTiks likvidētas izsniegtās instrukcijas: ") + QString::number(holdings.instructions);
    if (holdings.tools > 0)
        text += s("\nTiks likvidēti izsniegtie instrumenti: ") + QString::number(holdings.tools);
    return text + s("\n\nVai turpināt?");
}

QList<int> removePlacement(Connection &connection, int vietaID, int personalsID)
{
    QList<int> removed;
    connection.transact([&] {
        removed.clear();
        connection.lockRow(s("Vieta"), vietaID);
        Rows q = connection.exec(
            s("SELECT VPersonalsID FROM VPersonals WHERE VietaID = ? AND PersonalsID = ? ORDER BY VPersonalsID"),
            {vietaID, personalsID});
        while (q.next())
            removed << q.value(0).toInt();
        // Every placement of the pair loses what was given through it, so no
        // instruction or tool is left without its placement.
        const QString ofPair =
            s(" WHERE VPersonalsID IN (SELECT VPersonalsID FROM VPersonals WHERE VietaID = ? AND PersonalsID = ?)");
        for (const char *table : {"VPersInstr", "VPersInstrum"})
            connection.exec(s("DELETE FROM ") + s(table) + ofPair, {vietaID, personalsID});
        connection.exec(s("DELETE FROM VPersonals WHERE VietaID = ? AND PersonalsID = ?"), {vietaID, personalsID});
    });
    return removed;
}

PlacementResult applyPlacementChanges(Connection &connection, int vietaID, const PlacementChanges &changes)
{
    PlacementResult result;
    connection.transact([&] {
        result = {};
        connection.requireRow(s("Vieta"), vietaID);
        const QMap<int, int> present = workplacePlacements(connection, vietaID);
        for (const int personalsID : changes.add) {
            if (present.contains(personalsID))
                continue;
            // The employee's deletion checks that no workplace holds them.
            connection.requireRow(s("Personals"), personalsID, Connection::RowLock::Share);
            result.added.append({personalsID, addPlacement(connection, vietaID, personalsID)});
        }
        for (const int personalsID : changes.remove)
            result.removed << removePlacement(connection, vietaID, personalsID);
    });
    return result;
}

} // namespace risks
