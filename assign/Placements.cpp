/*
 * Holds the database side of placements: rows of VPersonals that link an employee to a workplace,
 * with the instructions and tools given through them in VPersInstr and VPersInstrum. Reads return
 * plain values. The functions that write run inside connection.transact and lock or require the
 * rows they depend on before changing anything. removePlacement is called on its own and also from
 * applyPlacementChanges.
 */
#include "assign/Placements.h"

#include "data/Connection.h"

#include <set>

using namespace Qt::StringLiterals;

namespace risks {

// Maps PersonalsID to VPersonalsID. Rows come in VPersonalsID order and insert overwrites, so an
// employee with placements 5 and 9 at one workplace maps to 9.
QMap<int, int> workplacePlacements(const Connection &connection, int vietaID)
{
    Rows q = connection.exec(
        u"SELECT VPersonalsID, VietaID, PersonalsID FROM VPersonals WHERE VPersonals.VietaID = ? ORDER BY VPersonalsID"_s,
        {vietaID});
    QMap<int, int> out;
    while (q.next())
        out.insert(q.value(2).toInt(), q.value(0).toInt());
    return out;
}

int addPlacement(const Connection &connection, int vietaID, int personalsID)
{
    // Returns what insert gives back, which applyPlacementChanges pairs with the employee as the
    // new placement's id.
    return connection.insert(u"VPersonals"_s, {{u"VietaID"_s, vietaID}, {u"PersonalsID"_s, personalsID}});
}

void holdPlacements(const Connection &connection, const QList<int> &vpersonalsIDs)
{
    // Workplaces first and in one order, so two users never wait for each
    // other crosswise.
    std::set<int> workplaces;
    // A placement that no longer exists gives a null and adds no workplace.
    for (const int vp : vpersonalsIDs) {
        const QVariant vietaID = connection.scalar(u"SELECT VietaID FROM VPersonals WHERE VPersonalsID = ?"_s, {vp});
        if (!vietaID.isNull())
            workplaces.insert(vietaID.toInt());
    }
    // Each workplace is locked once, even when several of the placements share it.
    for (const int vietaID : workplaces)
        connection.lockRow(u"Vieta"_s, vietaID);
    // Then each placement row must still exist.
    for (const int vp : vpersonalsIDs)
        connection.requireRow(u"VPersonals"_s, vp);
}

PlacementHoldings placementHoldings(const Connection &connection, int vietaID, int personalsID)
{
    PlacementHoldings h;
    // Both counts span every placement of the pair, not a single VPersonalsID.
    h.instructions = connection
                         .scalar(u"SELECT Count(VPersInstr.InstrukcijaID) AS CountOfInstrukcijaID "
                                   "FROM VPersonals INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID "
                                   "WHERE VPersonals.VietaID = ? AND VPersonals.PersonalsID = ?"_s,
                                 {vietaID, personalsID})
                         .toInt();
    h.tools = connection
                  .scalar(u"SELECT Count(VPersInstrum.InstrumentsID) AS CountOfInstrumentsID "
                            "FROM VPersonals INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID "
                            "WHERE VPersonals.VietaID = ? AND VPersonals.PersonalsID = ?"_s,
                          {vietaID, personalsID})
                  .toInt();
    return h;
}

QString placementRemovalQuestion(const QString &employee, const PlacementHoldings &holdings)
{
    QString text = u"Darbinieks: "_s + employee;
    // Lines appear only for nonzero counts; for example, 3 instructions and no tools add the
    // instructions' line alone.
    if (holdings.instructions > 0)
        text += u"\nTiks likvidētas izsniegtās instrukcijas: "_s + QString::number(holdings.instructions);
    if (holdings.tools > 0)
        text += u"\nTiks likvidēti izsniegtie instrumenti: "_s + QString::number(holdings.tools);
    return text + u"\n\nVai turpināt?"_s;
}

QList<int> removePlacement(Connection &connection, int vietaID, int personalsID)
{
    QList<int> removed;
    connection.transact([&] {
        // The list is cleared at the start of the body, so if transact runs the body more than
        // once, only the last run's ids are returned.
        removed.clear();
        // The workplace is locked before its placements are read or deleted.
        connection.lockRow(u"Vieta"_s, vietaID);
        Rows q = connection.exec(
            u"SELECT VPersonalsID FROM VPersonals WHERE VietaID = ? AND PersonalsID = ? ORDER BY VPersonalsID"_s,
            {vietaID, personalsID});
        while (q.next())
            removed << q.value(0).toInt();
        // Every placement of the pair loses what was given through it, so no
        // instruction or tool is left without its placement.
        const QString ofPair =
            u" WHERE VPersonalsID IN (SELECT VPersonalsID FROM VPersonals WHERE VietaID = ? AND PersonalsID = ?)"_s;
        for (const char *table : {"VPersInstr", "VPersInstrum"})
            connection.exec(u"DELETE FROM "_s + QString::fromUtf8(table) + ofPair, {vietaID, personalsID});
        // The placements go last, after the rows that refer to them.
        connection.exec(u"DELETE FROM VPersonals WHERE VietaID = ? AND PersonalsID = ?"_s, {vietaID, personalsID});
    });
    return removed;
}

PlacementResult applyPlacementChanges(Connection &connection, int vietaID, const PlacementChanges &changes)
{
    PlacementResult result;
    connection.transact([&] {
        // Reset for the same reason as in removePlacement, should the body run more than once.
        result = {};
        connection.requireRow(u"Vieta"_s, vietaID);
        const QMap<int, int> present = workplacePlacements(connection, vietaID);
        for (const int personalsID : changes.add) {
            // Employees already placed here are skipped, so a repeated add makes no second row.
            if (present.contains(personalsID))
                continue;
            // The employee's deletion checks that no workplace holds them.
            connection.requireRow(u"Personals"_s, personalsID, Connection::RowLock::Share);
            result.added.append({personalsID, addPlacement(connection, vietaID, personalsID)});
        }
        for (const int personalsID : changes.remove)
            result.removed << removePlacement(connection, vietaID, personalsID);
    });
    return result;
}

ChangeOutcome changePlacementEmployee(Connection &connection, int vpersonalsID, int fromPersonalsID,
                                      int toPersonalsID)
{
    ChangeOutcome outcome = ChangeOutcome::Done;
    connection.transact([&] {
        // The workplace is locked and the placement row required before the row is read.
        holdPlacements(connection, {vpersonalsID});
        Rows q =
            connection.exec(u"SELECT VietaID, PersonalsID FROM VPersonals WHERE VPersonalsID = ?"_s, {vpersonalsID});
        q.next();
        const int vietaID = q.value(0).toInt();
        const int personalsID = q.value(1).toInt();
        // The reader is finished before workplacePlacements runs its own query.
        q.finish();
        // For example, with fromPersonalsID 4: a row now holding 7 gives ChangedMeanwhile; a row
        // holding 4 at a workplace where toPersonalsID is already placed gives Duplicate.
        outcome = personalsID != fromPersonalsID                                  ? ChangeOutcome::ChangedMeanwhile
                : workplacePlacements(connection, vietaID).contains(toPersonalsID) ? ChangeOutcome::Duplicate
                                                                                   : ChangeOutcome::Done;
        // Returning here leaves the transaction with nothing written.
        if (outcome != ChangeOutcome::Done)
            return;
        // The new employee's row gets a share lock, as in applyPlacementChanges.
        connection.requireRow(u"Personals"_s, toPersonalsID, Connection::RowLock::Share);
        connection.update(u"VPersonals"_s, vpersonalsID, {{u"PersonalsID"_s, toPersonalsID}});
    });
    return outcome;
}

} // namespace risks
