/*
 * Runs the SQL behind the environment assessment: the header, the scales and level of each risk
 * row, and the result stored in Vide. Every write that touches risk rows first locks the
 * environment's row with lockEnvironment. It then recomputes the result with storeResult in the
 * same transaction. storeResult derives the result only from the largest level among the
 * environment's risk rows. Header and scale writes compare against the values the caller read and
 * write nothing when those values have changed.
 */
#include "assess/VideNovertData.h"

#include "data/Connection.h"
#include "data/Dialect.h"
#include "data/EnvironmentScales.h"

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Takes the environment's row for this transaction before anything is read:
// every writer of its result goes through here, so they follow one another.
// False when the environment is gone.
bool lockEnvironment(const Connection &connection, int videID)
{
    // Assigns the column to itself, so no value changes. The statement only takes the row for the
    // transaction, and its affected-row count shows whether the row exists.
    const Rows q =
        connection.exec(u"UPDATE Vide SET NovertMax = NovertMax WHERE VideID = ?"_s, {videID});
    return q.numRowsAffected() > 0;
}

int largestTenths(const Connection &connection, int videID)
{
    Rows q = connection.exec(u"SELECT Limenis FROM VideRisks WHERE VideID = ?"_s, {videID});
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
    // Only the largest level counts, so every change to the risk rows must recompute the result.
    const EnvironmentResult r = environmentResult(largestTenths(connection, videID));
    connection.update(u"Vide"_s, videID,
                      {{u"NovertMax"_s, double(r.novertMax)}, {u"Novertejums"_s, r.novertejums}});
    return r;
}

} // namespace

QStringList environmentHeaderFields()
{
    return {u"Cehs"_s, u"Iekarta"_s, u"DarbSkaits"_s, u"NovertVeic"_s, u"NovertPap"_s};
}

StoredEnvironmentResult readEnvironmentResult(const Connection &connection, int videID)
{
    StoredEnvironmentResult r;
    // When the environment row is missing, found stays false and both values stay null.
    // hasRiskRows is counted all the same.
    Rows q = connection.exec(u"SELECT NovertMax, Novertejums FROM Vide WHERE VideID = ?"_s, {videID});
    if (q.next()) {
        r.found = true;
        r.novertMax = q.value(0);
        r.novertejums = q.value(1);
    }
    r.hasRiskRows = connection.scalar(u"SELECT COUNT(*) FROM VideRisks WHERE VideID = ?"_s, {videID}).toInt() > 0;
    return r;
}

EnvironmentResult recomputeEnvironmentResult(Connection &connection, int videID)
{
    EnvironmentResult r;
    // The lock and the recompute share one transaction, so the result stored matches the rows
    // read.
    connection.transact([&] {
        lockEnvironment(connection, videID);
        r = storeResult(connection, videID);
    });
    return r;
}

std::optional<std::array<int, ScaleCount>> readEnvironmentRiskScales(const Connection &connection, int videRisksID)
{
    QStringList fields;
    for (int i = 0; i < ScaleCount; ++i)
        fields << u"Novert"_s + environmentScale(i).letter + u"_Row"_s;
    const QVariantMap stored = connection.readFields(u"VideRisks"_s, videRisksID, fields);
    // An empty map is taken to mean that the risk row no longer exists.
    if (stored.isEmpty())
        return std::nullopt;
    std::array<int, ScaleCount> rows{};
    for (int i = 0; i < ScaleCount; ++i)
        rows[std::size_t(i)] = storedScaleRow(stored.value(fields.at(i)), i);
    return rows;
}

ScaleWrite writeEnvironmentRiskScales(Connection &connection, int videID, int videRisksID,
                                      const std::array<int, ScaleCount> &read, const std::array<int, ScaleCount> &rows)
{
    ScaleWrite outcome = ScaleWrite::Written;
    connection.transact([&] {
        outcome = ScaleWrite::Written;
        if (!lockEnvironment(connection, videID)) {
            outcome = ScaleWrite::Gone;
            return;
        }
        const auto now = readEnvironmentRiskScales(connection, videRisksID);
        if (!now) {
            outcome = ScaleWrite::Gone; // deleted meanwhile: nothing is written
            return;
        }
        // Compares against the rows the caller read. A difference means another user chose in the
        // meantime, and nothing is written.
        if (*now != read) {
            outcome = ScaleWrite::ChangedMeanwhile;
            return;
        }
        QVariantMap values;
        for (int i = 0; i < ScaleCount; ++i) {
            // Each chosen row passes through storedScaleRow before its row number and its value
            // are stored.
            const int row = storedScaleRow(rows[std::size_t(i)], i);
            const QString letter = environmentScale(i).letter;
            values.insert(u"Novert"_s + letter + u"_Row"_s, row);
            values.insert(u"Novert"_s + letter, double(scaleValue(i, row)));
        }
        values.insert(u"Limenis"_s, double(environmentLevel(rows)));
        QStringList sets;
        QVariantList bound;
        // The SET list and the bound values are built in the same pass, so they stay aligned. The
        // two WHERE values are appended after them to match the final placeholders.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            sets << it.key() + u" = ?"_s;
            bound << it.value();
        }
        bound << videRisksID << videID;
        const Rows q = connection.exec(u"UPDATE VideRisks SET "_s + sets.join(u", "_s)
                                           + u" WHERE VideRisksID = ? AND VideID = ?"_s,
                                       bound);
        // No affected row means the risk row has gone or belongs to another environment.
        if (q.numRowsAffected() <= 0) {
            outcome = ScaleWrite::Gone;
            return;
        }
        storeResult(connection, videID);
    });
    return outcome;
}

void deleteEnvironmentRisk(Connection &connection, int videID, int videRisksID)
{
    connection.transact([&] {
        lockEnvironment(connection, videID);
        connection.exec(u"DELETE FROM VideRisks WHERE VideRisksID = ? AND VideID = ?"_s, {videRisksID, videID});
        storeResult(connection, videID);
    });
}

void deleteEnvironmentPerson(Connection &connection, int videPersonalsID)
{
    // Person rows do not enter the result, so no lock or recompute is done.
    connection.transact([&] { connection.remove(u"VidePersonals"_s, videPersonalsID); });
}

void deleteEnvironmentAssessment(Connection &connection, int videID)
{
    connection.transact([&] {
    lockEnvironment(connection, videID);
    connection.exec(u"DELETE FROM VidePersonals WHERE VideID = ?"_s, {videID});
    connection.exec(u"DELETE FROM VideRisks WHERE VideID = ?"_s, {videID});
    // A null QString, so the text fields become NULL rather than empty. The worker count and
    // NovertMax are set to 0.
    const QVariant noText(QMetaType::fromType<QString>());
    connection.update(u"Vide"_s, videID,
                      {{u"Cehs"_s, noText},
                       {u"Iekarta"_s, noText},
                       {u"NovertVeic"_s, noText},
                       {u"NovertPap"_s, noText},
                       {u"Novertejums"_s, noText},
                       {u"DarbSkaits"_s, 0},
                       {u"NovertMax"_s, 0.0}});
    });
}

std::optional<QStringList> writeEnvironmentHeader(Connection &connection, int videID, const QStringList &read,
                                                  const QVariantMap &changed)
{
    QVariantMap values;
    const QStringList fields = environmentHeaderFields();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        // Names outside the header fields are skipped without an error.
        if (!fields.contains(it.key()))
            continue;
        // Typed text is kept without leading and trailing blanks.
        QVariant v = it.value();
        if (v.metaType().id() == QMetaType::QString) {
            const QString text = v.toString().trimmed();
            // After trimming, textOrNull decides whether an empty text is stored as NULL.
            v = textOrNull(text);
        }
        values.insert(it.key(), v);
    }
    std::optional<QStringList> storedNow;
    // With nothing valid to write, the empty optional is returned, and the caller treats that as
    // written.
    if (values.isEmpty())
        return storedNow;
    QVariantMap asRead;
    // Pairs the read texts with the field names by position, extending no further than the shorter
    // list.
    for (int i = 0; i < fields.size() && i < read.size(); ++i)
        asRead.insert(fields.at(i), read.at(i));
    connection.transact([&] {
        storedNow.reset();
        if (const auto now = connection.updateIfUnchanged(u"Vide"_s, videID, asRead, values)) {
            QStringList texts;
            for (const QString &field : fields)
                texts << (now->value(field).isNull() ? QString() : now->value(field).toString());
            storedNow = texts;
        }
    });
    return storedNow;
}

} // namespace risks
