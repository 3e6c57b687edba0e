#pragma once

// The risk factors of one workplace (VRisks rows) apart from any window:
// attaching catalogue risks, and removing them with what hangs from them.

#include "tree/StructureEditing.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace risks {

class Connection;

// A catalogue risk as the check list offers it.
struct RiskChoice
{
    int RisksID = 0;
    QString Faktors; // trimmed
    QString Risks;   // trimmed
};

// Every catalogue risk that has a factor group, by group name and risk name.
std::vector<RiskChoice> riskChecklistCatalogue(const Connection &connection);
// The catalogue risks attached to a workplace.
QSet<int> workplaceRiskIDs(const Connection &connection, int vietaID);
bool workplaceHasRisk(const Connection &connection, int vietaID, int risksID);

// Appends a workplace risk factor that is not assessed yet (Col and Row "0");
// returns its VRisksID. No check: for callers that hold the workplace.
int addWorkplaceRisk(const Connection &connection, int vietaID, int risksID);
// Attaches the catalogue risk unless the workplace has it already (then
// nothing), checked and written in one transaction that holds the workplace,
// so two users attaching the same risk make one row. A workplace deleted
// meanwhile ends the command with a Gone error.
std::optional<int> attachWorkplaceRisk(Connection &connection, int vietaID, int risksID);

// Holds the workplace of a risk factor (so nothing is written under it while
// another user deletes it) and makes sure the risk factor is still there;
// inside a transaction. Throws a Gone error when it is not.
void holdWorkplaceRisk(const Connection &connection, int vrisksID);

// Removes every risk factor of the workplace with this catalogue risk,
// together with its harmful factors, reduction measures and protective-
// equipment groups; returns the VRisksIDs removed. Runs in one transaction.
QList<int> removeWorkplaceRisk(Connection &connection, int vietaID, int risksID);

// What hangs from any risk factor of the workplace.
struct WorkplaceAttachments
{
    bool harms = false;
    bool measures = false;
    bool groups = false;
};
WorkplaceAttachments workplaceAttachments(const Connection &connection, int vietaID);
// What hangs from the workplace's risk factors with this catalogue risk:
// what removeWorkplaceRisk takes with them.
WorkplaceAttachments riskFactorAttachments(const Connection &connection, int vietaID, int risksID);
// The one question asked before risk factors are removed, naming what the
// workplace has attached; in the interface language.
QString riskRemovalQuestion(const WorkplaceAttachments &attached);

// One item of the check list that changed: ticked and new, or unticked and
// present.
struct ChecklistStep
{
    int RisksID = 0;
    bool add = false;
};
struct ChecklistResult
{
    QList<std::pair<int, int>> added; // (RisksID, new VRisksID), in list order
    QList<int> removed;               // VRisksIDs
};
// Applies the steps in order, all or nothing, holding the workplace. A risk
// another user attached since the list was read is not attached twice.
ChecklistResult applyRiskChecklist(Connection &connection, int vietaID, const QList<ChecklistStep> &steps);

// Puts another catalogue risk into a workplace risk factor that still holds
// fromRisksID: its assessment is emptied and its reduction measures, which
// belonged to the old risk, go; harms and equipment groups stay. Checked and
// written in one transaction holding the workplace.
ChangeOutcome replaceWorkplaceRisk(Connection &connection, int vrisksID, int fromRisksID, int toRisksID);
// The trimmed assessment code of a workplace risk factor.
QString workplaceRiskAssessment(const Connection &connection, int vrisksID);

} // namespace risks
