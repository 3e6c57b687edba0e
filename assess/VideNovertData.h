#pragma once

// Reading and writing the scored assessment of a work environment, apart from
// any window: the scales of one VideRisks row, the environment's result kept
// in Vide, the deletions, and the header fields. Every write that changes the
// result recomputes it in the same transaction, with the environment's row
// locked first, so two people assessing one environment at once cannot leave
// a result that no longer matches its rows.

#include "data/EnvironmentScales.h"

#include <QVariantMap>
#include <optional>

namespace risks {

class Connection;

// The header fields the assessment window edits, by field name: Cehs,
// Iekarta, DarbSkaits, NovertVeic, NovertPap.
QStringList environmentHeaderFields();

// What the assessment window shows of an environment's result.
struct StoredEnvironmentResult
{
    bool found = false; // the environment's row exists
    bool hasRiskRows = false;
    QVariant novertMax;
    QVariant novertejums;
};
StoredEnvironmentResult readEnvironmentResult(const Connection &connection, int videID);

// Recomputes NovertMax and Novertejums of an environment over all its risk
// rows and stores them.
EnvironmentResult recomputeEnvironmentResult(Connection &connection, int videID);

// The four chosen rows of one risk row as stored (row 0: no choice); none
// when the row is gone.
std::optional<std::array<int, ScaleCount>> readEnvironmentRiskScales(const Connection &connection, int videRisksID);

// Stores the four chosen rows of one risk row (row 0: no choice), their values
// and the level, then the environment's result, while the row still holds the
// rows read. Nothing is written when the row or its environment is no longer
// there (Gone) or another user chose other rows meanwhile (ChangedMeanwhile).
enum class ScaleWrite { Written, Gone, ChangedMeanwhile };
ScaleWrite writeEnvironmentRiskScales(Connection &connection, int videID, int videRisksID,
                                      const std::array<int, ScaleCount> &read, const std::array<int, ScaleCount> &rows);

// Deletes one risk row and stores the result of the rows that are left.
void deleteEnvironmentRisk(Connection &connection, int videID, int videRisksID);
// Deletes one person taking part.
void deleteEnvironmentPerson(Connection &connection, int videPersonalsID);
// Deletes every risk row and person of the environment and empties its header
// fields and result: the environment is not assessed any more.
void deleteEnvironmentAssessment(Connection &connection, int videID);

// Writes changed header fields (field name -> typed value) of an
// environment while its header fields still hold the texts read (in the
// order of environmentHeaderFields); otherwise writes nothing and returns the
// texts stored now. Refused input throws InputError.
std::optional<QStringList> writeEnvironmentHeader(Connection &connection, int videID, const QStringList &read,
                                                  const QVariantMap &changed);

} // namespace risks
