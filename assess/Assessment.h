#pragma once

// Reading and writing the assessment of one workplace risk (the four VRisks
// fields Row, Col, Novertejums and Pask), apart from any window.

#include <QString>

namespace risks {

class Connection;

struct RiskAssessment
{
    QString Row; // "1".."5", empty (or "0" on a new risk) for no row
    QString Col; // "1".."4", empty (or "0") for no column
    QString Novertejums;
    QString Pask;

    bool operator==(const RiskAssessment &) const = default;
};

// Writes the four fields of one VRisks row while they still hold what the
// window read (false, with nothing written, when another user changed them
// meanwhile); empty texts are stored as empty (NULL). The sentence is cut to
// the width of Pask.
bool writeAssessment(Connection &connection, int vrisksID, const RiskAssessment &read,
                     const RiskAssessment &assessment);
// The four fields of one VRisks row; all empty when the row is gone.
RiskAssessment readAssessment(const Connection &connection, int vrisksID);

} // namespace risks
