#include "assess/Assessment.h"

#include "data/RiskMatrix.h"
#include "data/Connection.h"
#include "data/Dialect.h"

namespace risks {


void writeAssessment(const Connection &connection, int vrisksID, const RiskAssessment &assessment)
{
    connection.update(QStringLiteral("VRisks"), vrisksID,
                      {{QStringLiteral("Row"), textOrNull(assessment.Row)},
                       {QStringLiteral("Col"), textOrNull(assessment.Col)},
                       {QStringLiteral("Novertejums"), textOrNull(assessment.Novertejums)},
                       {QStringLiteral("Pask"), textOrNull(storedSentence(assessment.Pask))}});
}

RiskAssessment readAssessment(const Connection &connection, int vrisksID)
{
    Rows q = connection.exec(
        QStringLiteral("SELECT Row, Col, Novertejums, Pask FROM VRisks WHERE VRisksID = ?"), {vrisksID});
    RiskAssessment a;
    if (q.next()) {
        a.Row = q.value(0).toString();
        a.Col = q.value(1).toString();
        a.Novertejums = q.value(2).toString();
        a.Pask = q.value(3).toString();
    }
    return a;
}

} // namespace risks
