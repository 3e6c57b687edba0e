#pragma once

// Pasting a copied workplace or risk factor as new rows, apart from any
// window: what the choice windows show of the source, and the writes of one
// paste, each in one transaction so a failure leaves nothing half pasted.
// No widgets.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace risks {

class Connection;

namespace copypaste {

// The copied workplace as the choice window shows it.
struct WorkplaceSource
{
    bool found = false;
    QString Vieta;
    QString Apraksts; // trimmed
    QString Skaits;   // empty when not stored
    bool hasPlacements = false;
    bool hasRisks = false;
};
WorkplaceSource workplaceSource(const Connection &connection, int vietaID);

// What goes along with a pasted risk factor.
struct RiskParts
{
    bool assessment = true; // Row, Col, Novertejums and Pask
    bool harms = true;      // VRisksKaitigums
    bool measures = true;   // VRisksPasak
    bool groups = true;     // VRisksIALidzGrupa
};

// What goes along with a pasted workplace.
struct WorkplaceParts
{
    bool workers = false;      // VPersonals
    bool instructions = false; // VPersInstr of each placement
    bool tools = false;        // VPersInstrum of each placement
    bool risks = false;        // VRisks
    RiskParts riskParts;
};

// The new workplace's fields as the user left them.
struct WorkplaceFields
{
    QString Vieta;
    QString Apraksts;
    QString Skaits;
};

struct PastedPlacement
{
    int VPersonalsID = 0;
    int PersonalsID = 0;
    QString text; // the employee node's text
};
struct PastedRisk
{
    int VRisksID = 0;
    int RisksID = 0;
    QString text; // the risk node's text
};
struct PastedWorkplace
{
    int VietaID = 0;
    QString text; // the workplace node's text
    std::vector<PastedPlacement> placements; // in the order the source's were read
    std::vector<PastedRisk> risks;           // by risk name
};

// The name a workplace gets when the name field is left blank.
QString newWorkplaceName();

// Appends a workplace to the environment as a copy of the source with the
// chosen parts, all or nothing. Placements are copied before risk factors.
// The target environment and the source are held for the whole paste: an
// environment deleted meanwhile is a Gone error, a source deleted meanwhile
// pastes nothing (no value).
std::optional<PastedWorkplace> pasteWorkplace(Connection &connection, int sourceVietaID, int videID,
                                              const WorkplaceFields &fields, const WorkplaceParts &parts);

// The catalogue texts of a copied risk factor: name, cause, criteria.
struct RiskSourceTexts
{
    QString Risks;
    QString Celonis;
    QString Novertejums;
};
RiskSourceTexts riskSourceTexts(const Connection &connection, int risksID);

enum class RiskPasteOutcome {
    Pasted,
    SourceGone, // the copied risk factor was deleted meanwhile
    Duplicate,  // the workplace has that catalogue risk already
};
struct RiskPaste
{
    RiskPasteOutcome outcome = RiskPasteOutcome::SourceGone;
    PastedRisk risk;
};
// Appends a copy of the risk factor to the workplace with the chosen parts,
// all or nothing, unless the source is gone or the workplace has its
// catalogue risk already; checked and written in one transaction that holds
// both workplaces. A target workplace deleted meanwhile is a Gone error.
RiskPaste pasteRisk(Connection &connection, int sourceVRisksID, int vietaID, const RiskParts &parts);

} // namespace copypaste
} // namespace risks
