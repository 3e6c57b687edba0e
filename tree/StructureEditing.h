#pragma once

// Environments (Vide) and workplaces (Vieta) apart from any window: adding,
// reading and storing them, the counts the delete questions name, and the
// deletions with everything that hangs below the deleted row.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace risks {

class Connection;

struct EnvironmentTexts
{
    QString Vide;
    QString Pasakumi;
    bool operator==(const EnvironmentTexts &) const = default;
};

struct WorkplaceTexts
{
    QString Vieta;
    QString Apraksts; // empty is stored as null
    int Skaits = 0;
    bool operator==(const WorkplaceTexts &) const = default;
};

// Edits are written only when the row still holds what the window read
// (compared as read: trimmed). Otherwise nothing is written and the values the
// row holds now are returned, for the user to see. A row deleted meanwhile is
// a Gone error. Each check and its write share one transaction that holds
// the row.

// Texts are stored trimmed; returns the new VideID. A unit deleted meanwhile
// is a Gone error.
int addEnvironment(Connection &connection, int strVienID, const EnvironmentTexts &texts);
EnvironmentTexts readEnvironment(const Connection &connection, int videID); // trimmed
std::optional<EnvironmentTexts> storeEnvironment(Connection &connection, int videID, const EnvironmentTexts &read,
                                                 const EnvironmentTexts &typed);
std::optional<QString> storeEnvironmentMeasures(Connection &connection, int videID, const QString &read,
                                                const QString &typed);

// Returns the new VietaID. An environment deleted meanwhile is a Gone error;
// a count below 0 is an input error here and in storeWorkplace.
int addWorkplace(Connection &connection, int videID, const WorkplaceTexts &texts);
WorkplaceTexts readWorkplace(const Connection &connection, int vietaID); // trimmed, an empty count as 0
std::optional<WorkplaceTexts> storeWorkplace(Connection &connection, int vietaID, const WorkplaceTexts &read,
                                             const WorkplaceTexts &typed);

// What the delete questions name.
int environmentWorkplaceCount(const Connection &connection, int videID);
int environmentAssessmentCount(const Connection &connection, int videID);
int workplaceRiskCount(const Connection &connection, int vietaID);
int workplacePlacementCount(const Connection &connection, int vietaID);
QString environmentDeletionQuestion(int workplaces, int assessments);
QString workplaceDeletionQuestion(int risks, int placements);

// Deletes one workplace with its risk factors (and their harms, measures and
// equipment groups) and its placements (with their instructions and tools).
// All or nothing; the workplace is locked first, so nothing can be written
// under it meanwhile.
void DeleteVieta(Connection &connection, int vietaID);
// Deletes an environment with its workplaces (as DeleteVieta), its
// assessments and its assessment staff; returns the workplaces deleted.
// All or nothing; the environment is locked before its workplace list is read,
// so a paste into it either comes first and is deleted too, or finds it gone.
QList<int> deleteEnvironment(Connection &connection, int videID);

enum class ChangeOutcome {
    Done,
    Duplicate,        // the workplace has the new risk or employee already
    ChangedMeanwhile, // another user changed the row since the window read it; nothing written
};

// The employee node text of an employee, read afresh.
QString employeeText(const Connection &connection, int personalsID);

} // namespace risks
