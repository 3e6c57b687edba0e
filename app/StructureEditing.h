#pragma once

// Environments (Vide) and workplaces (Vieta) apart from any window: adding,
// reading and storing them, the counts the delete questions name, and the
// deletions with everything that hangs below the deleted row.

#include <QList>
#include <QString>
#include <QVariant>

namespace risks {

class Connection;

struct EnvironmentTexts
{
    QString Vide;
    QString Pasakumi;
};

struct WorkplaceTexts
{
    QString Vieta;
    QString Apraksts; // empty is stored as null
    int Skaits = 0;
};

// Texts are stored trimmed; returns the new VideID.
int addEnvironment(const Connection &connection, int strVienID, const EnvironmentTexts &texts);
EnvironmentTexts readEnvironment(const Connection &connection, int videID); // trimmed
void storeEnvironment(const Connection &connection, int videID, const EnvironmentTexts &texts);
void storeEnvironmentMeasures(const Connection &connection, int videID, const QString &pasakumi);

// Returns the new VietaID.
int addWorkplace(const Connection &connection, int videID, const WorkplaceTexts &texts);
WorkplaceTexts readWorkplace(const Connection &connection, int vietaID); // trimmed, an empty count as 0
void storeWorkplace(const Connection &connection, int vietaID, const WorkplaceTexts &texts);

// What the delete questions name.
int environmentWorkplaceCount(const Connection &connection, int videID);
int environmentAssessmentCount(const Connection &connection, int videID);
int workplaceRiskCount(const Connection &connection, int vietaID);
int workplacePlacementCount(const Connection &connection, int vietaID);
QString environmentDeletionQuestion(int workplaces, int assessments);
QString workplaceDeletionQuestion(int risks, int placements);

// Deletes one workplace with its risk factors (and their harms, measures and
// equipment groups) and its placements (with their instructions and tools).
// All or nothing.
void DeleteVieta(Connection &connection, int vietaID);
// Deletes an environment with its workplaces (as DeleteVieta), its
// assessments and its assessment staff; returns the workplaces deleted.
// All or nothing.
QList<int> deleteEnvironment(Connection &connection, int videID);

// Puts another catalogue risk into a workplace risk factor: its assessment is
// emptied and its reduction measures, which belonged to the old risk, go;
// harms and equipment groups stay. All or nothing.
void replaceWorkplaceRisk(Connection &connection, int vrisksID, int risksID);
// The trimmed assessment code of a workplace risk factor.
QString workplaceRiskAssessment(const Connection &connection, int vrisksID);
// Puts another employee into a placement, which keeps its instructions and tools.
void changePlacementEmployee(const Connection &connection, int vpersonalsID, int personalsID);
// The employee node text of an employee, read afresh.
QString employeeText(const Connection &connection, int personalsID);

} // namespace risks
