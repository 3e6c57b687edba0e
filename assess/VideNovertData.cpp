#include "assess/VideNovertData.h"

#include "data/Connection.h"

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Takes the environment's row for this transaction before anything is read:
// every writer of its result goes through here, so they follow one another.
// False when the environment is gone.
bool lockEnvironment(const Connection &connection, int videID)
{
    const Rows q =
        connection.exec(s("UPDATE Vide SET NovertMax = NovertMax WHERE VideID = ?"), {videID});
    return q.numRowsAffected() > 0;
}

int largestTenths(const Connection &connection, int videID)
{
    Rows q = connection.exec(s("SELECT Limenis FROM VideRisks WHERE VideID = ?"), {videID});
    int largest = 0;
    while (q.next()) {
        // The level is a single-precision number, whatever the column keeps.
        const float level = q.isNull(0) ? 0.0f : static_cast<float>(q.value(0).toDouble());
        largest = std::max(largest, levelTenths(level));
    }
    return largest;
}

EnvironmentResult storeResult(const Connection &connection, int videID)
{
    const EnvironmentResult r = environmentResult(largestTenths(connection, videID));
    connection.update(s("Vide"), videID,
                      {{s("NovertMax"), double(r.novertMax)}, {s("Novertejums"), r.novertejums}});
    return r;
}

} // namespace

QStringList environmentHeaderFields()
{
    return {s("Cehs"), s("Iekarta"), s("DarbSkaits"), s("NovertVeic"), s("NovertPap")};
}

StoredEnvironmentResult readEnvironmentResult(const Connection &connection, int videID)
{
    StoredEnvironmentResult r;
    Rows q = connection.exec(s("SELECT NovertMax, Novertejums FROM Vide WHERE VideID = ?"), {videID});
    if (q.next()) {
        r.found = true;
        r.novertMax = q.value(0);
        r.novertejums = q.value(1);
    }
    r.hasRiskRows = connection.scalar(s("SELECT COUNT(*) FROM VideRisks WHERE VideID = ?"), {videID}).toInt() > 0;
    return r;
}

EnvironmentResult recomputeEnvironmentResult(Connection &connection, int videID)
{
    Transaction t(connection);
    lockEnvironment(connection, videID);
    const EnvironmentResult r = storeResult(connection, videID);
    t.commit();
    return r;
}

bool writeEnvironmentRiskScales(Connection &connection, int videID, int videRisksID,
                                const std::array<int, ScaleCount> &rows)
{
    Transaction t(connection);
    if (!lockEnvironment(connection, videID))
        return false;
    QVariantMap values;
    for (int i = 0; i < ScaleCount; ++i) {
        const int row = storedScaleRow(rows[std::size_t(i)], i);
        const QString letter = environmentScale(i).letter;
        values.insert(s("Novert") + letter + s("_Row"), row);
        values.insert(s("Novert") + letter, double(scaleValue(i, row)));
    }
    values.insert(s("Limenis"), double(environmentLevel(rows)));
    QStringList sets;
    QVariantList bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << it.key() + s(" = ?");
        bound << it.value();
    }
    bound << videRisksID << videID;
    const Rows q = connection.exec(s("UPDATE VideRisks SET ") + sets.join(s(", "))
                                            + s(" WHERE VideRisksID = ? AND VideID = ?"),
                                        bound);
    if (q.numRowsAffected() <= 0)
        return false; // deleted meanwhile: the transaction writes nothing
    storeResult(connection, videID);
    t.commit();
    return true;
}

void deleteEnvironmentRisk(Connection &connection, int videID, int videRisksID)
{
    Transaction t(connection);
    lockEnvironment(connection, videID);
    connection.exec(s("DELETE FROM VideRisks WHERE VideRisksID = ? AND VideID = ?"), {videRisksID, videID});
    storeResult(connection, videID);
    t.commit();
}

void deleteEnvironmentPerson(const Connection &connection, int videPersonalsID)
{
    connection.remove(s("VidePersonals"), videPersonalsID);
}

void deleteEnvironmentAssessment(Connection &connection, int videID)
{
    Transaction t(connection);
    lockEnvironment(connection, videID);
    connection.exec(s("DELETE FROM VidePersonals WHERE VideID = ?"), {videID});
    connection.exec(s("DELETE FROM VideRisks WHERE VideID = ?"), {videID});
    const QVariant noText(QMetaType::fromType<QString>());
    connection.update(s("Vide"), videID,
                      {{s("Cehs"), noText},
                       {s("Iekarta"), noText},
                       {s("NovertVeic"), noText},
                       {s("NovertPap"), noText},
                       {s("Novertejums"), noText},
                       {s("DarbSkaits"), 0},
                       {s("NovertMax"), 0.0}});
    t.commit();
}

void writeEnvironmentHeader(const Connection &connection, int videID, const QVariantMap &changed)
{
    QVariantMap values;
    const QStringList fields = environmentHeaderFields();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        if (!fields.contains(it.key()))
            continue;
        // Typed text is kept without leading and trailing blanks.
        QVariant v = it.value();
        if (v.metaType().id() == QMetaType::QString) {
            const QString text = v.toString().trimmed();
            v = text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
        }
        values.insert(it.key(), v);
    }
    if (!values.isEmpty())
        connection.update(s("Vide"), videID, values);
}

} // namespace risks
