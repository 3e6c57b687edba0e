/*
 * Reads and writes the four assessment fields of one VRisks row through a Connection. fieldsOf
 * turns an assessment into a column-to-value map, writeAssessment hands the read map and the new
 * map to updateIfUnchanged inside one transaction, and readAssessment selects the row back by its
 * id.
 */
#include "assess/Assessment.h"

#include "data/RiskMatrix.h"
#include "data/Connection.h"
#include "data/Dialect.h"

namespace risks {


namespace {

QVariantMap fieldsOf(const RiskAssessment &a)
{
    return {{QStringLiteral("Row"), textOrNull(a.Row)},
            {QStringLiteral("Col"), textOrNull(a.Col)},
            {QStringLiteral("Novertejums"), textOrNull(a.Novertejums)},
            {QStringLiteral("Pask"), textOrNull(storedSentence(a.Pask))}};
}

} // namespace

bool writeAssessment(Connection &connection, int vrisksID, const RiskAssessment &read, const RiskAssessment &assessment)
{
    bool written = false;
    connection.transact([&] {
        // written takes the negation of updateIfUnchanged's result, so it stays false if transact
        // never runs this lambda.
        written = !connection.updateIfUnchanged(QStringLiteral("VRisks"), vrisksID, fieldsOf(read), fieldsOf(assessment));
    });
    return written;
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
