#pragma once

// The employees placed at one workplace (VPersonals rows) apart from any
// window: reading the placements, placing employees, and removing them with
// the instructions and tools they were given there.

#include "tree/StructureEditing.h"

#include <QList>
#include <QMap>
#include <QString>

namespace risks {

class Connection;

// PersonalsID -> VPersonalsID of the employees placed at the workplace (the
// highest key when an employee is placed there more than once).
QMap<int, int> workplacePlacements(const Connection &connection, int vietaID);

// Appends a placement; returns its VPersonalsID. No check: for callers that
// hold the workplace.
int addPlacement(const Connection &connection, int vietaID, int personalsID);

// Holds the workplaces of these placements, in the order of their keys, and
// makes sure every placement is still there; inside a transaction. Throws a
// Gone error when one is not.
void holdPlacements(const Connection &connection, const QList<int> &vpersonalsIDs);

// Instructions and tools an employee holds at the workplace.
struct PlacementHoldings
{
    int instructions = 0;
    int tools = 0;
    bool any() const { return instructions > 0 || tools > 0; }
};
PlacementHoldings placementHoldings(const Connection &connection, int vietaID, int personalsID);

// The question asked before an employee who holds instructions or tools at
// the workplace is removed from it. Latvian in both interface languages.
QString placementRemovalQuestion(const QString &employee, const PlacementHoldings &holdings);

// Removes every placement of the employee at the workplace together with the
// instructions and tools given through it; returns the VPersonalsIDs removed.
// Runs in the caller's transaction, or in one of its own.
QList<int> removePlacement(Connection &connection, int vietaID, int personalsID);

// The changes of one editing of a workplace's employees, in list order.
struct PlacementChanges
{
    QList<int> add;    // PersonalsIDs to place
    QList<int> remove; // PersonalsIDs to take away
};
struct PlacementResult
{
    QList<std::pair<int, int>> added; // (PersonalsID, new VPersonalsID)
    QList<int> removed;               // VPersonalsIDs
};
// Applies the changes, all or nothing, holding the workplace: an employee
// another user placed there since the list was read is not placed twice, and
// nothing is written under a workplace deleted meanwhile (a Gone error).
PlacementResult applyPlacementChanges(Connection &connection, int vietaID, const PlacementChanges &changes);

// Puts another employee into a placement that still holds fromPersonalsID;
// it keeps its instructions and tools. Checked and written in one transaction
// holding the placement.
ChangeOutcome changePlacementEmployee(Connection &connection, int vpersonalsID, int fromPersonalsID,
                                      int toPersonalsID);

} // namespace risks
