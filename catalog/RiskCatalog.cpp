/*
 * Reads the risk catalogue into nested vectors and performs its writes: saving a factor, risk or
 * measure, checking and carrying out deletions, and mapping refusals to texts. Each save trims its
 * texts and returns Unchanged, without touching the database, when nothing differs. Otherwise it
 * works inside one Connection::transact. There it locks the parent row or the table, re-reads the
 * stored row to detect a change by another user, checks uniqueness with nameTaken, and then
 * updates or inserts. Outcomes travel back in SaveResult, built by the saved, refused and
 * changedMeanwhile helpers. deleteEntry locks the row and then repeats deletionRefusal inside its
 * own transaction.
 */
#include "catalog/RiskCatalog.h"

#include "data/Connection.h"
#include "data/Texts.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace risks::catalog {

namespace {

// True when the statement, bound to the one id, yields at least one row.
bool hasRows(const Connection &connection, const QString &sql, int id)
{
    Rows q = connection.exec(sql, {id});
    return q.next();
}

// True when a row selected by sql (key, name) other than exceptID has the
// trimmed name; compared here, exactly and case-sensitively, whatever the
// database's collation thinks of letter case.
bool nameTaken(const Connection &connection, const QString &sql, const QVariantList &values,
               const QString &trimmedName, int exceptID)
{
    // Every candidate row is fetched and compared after trimming its stored value. A row whose key
    // equals exceptID is skipped, so an entry never clashes with itself.
    Rows q = connection.exec(sql, values);
    while (q.next()) {
        if (q.value(0).toInt() != exceptID && q.value(1).toString().trimmed() == trimmedName)
            return true;
    }
    return false;
}

SaveResult refused(Refusal refusal)
{
    SaveResult r;
    r.outcome = SaveResult::Refused;
    r.refusal = refusal;
    return r;
}

SaveResult saved(int id, const QString &text)
{
    SaveResult r;
    r.outcome = SaveResult::Saved;
    r.id = id;
    r.text = text;
    return r;
}

} // namespace

std::vector<FactorEntry> readRiskCatalog(const Connection &connection)
{
    std::vector<FactorEntry> factors;
    // Maps a FaktorsID to its index in factors. Indexes are kept rather than pointers because
    // push_back may move the vector's elements.
    QHash<int, qsizetype> factorAt;
    const Dialect &d = connection.dialect();
    Rows f = connection.exec(u"SELECT FaktorsID, Faktors FROM Faktors ORDER BY %1 NULLS FIRST, FaktorsID"_s
                                 .arg(d.latvian(u"Faktors"_s)));
    while (f.next()) {
        factorAt.insert(f.value(0).toInt(), qsizetype(factors.size()));
        factors.push_back({f.value(0).toInt(), f.value(1).toString(), {}});
    }

    // Every risk and measure in one statement each; the sort within one parent
    // is the same as that of a statement per parent.
    struct Where { qsizetype factor, risk; };
    // A RisksID maps to its factor's index and to its own index in that factor's risks, so each
    // measure can find its risk again.
    QHash<int, Where> riskAt;
    Rows r = connection.exec(
        u"SELECT RisksID, FaktorsID, Risks, Celonis, Novertejums FROM Risks ORDER BY %1 NULLS FIRST, RisksID"_s
            .arg(d.latvian(u"Risks"_s)));
    while (r.next()) {
        // A risk whose FaktorsID names no factor that was read is skipped. Its measures are
        // dropped too, since the risk never enters riskAt.
        const auto it = factorAt.constFind(r.value(1).toInt());
        if (it == factorAt.cend())
            continue;
        std::vector<RiskEntry> &risks = factors[size_t(*it)].risks;
        riskAt.insert(r.value(0).toInt(), {*it, qsizetype(risks.size())});
        // Cause and criteria are trimmed here; the risk name stays as stored.
        risks.push_back({r.value(0).toInt(), r.value(2).toString(), r.value(3).toString().trimmed(),
                         r.value(4).toString().trimmed(), {}});
    }

    Rows m = connection.exec(
        u"SELECT RisksPasakID, RisksID, Pasak FROM RisksPasak ORDER BY %1 NULLS FIRST, RisksPasakID"_s
            .arg(d.latvian(u"Pasak"_s)));
    while (m.next()) {
        const auto it = riskAt.constFind(m.value(1).toInt());
        if (it == riskAt.cend())
            continue;
        // Example: a measure of a risk held at {factor 2, risk 0} lands in
        // factors[2].risks[0].measures.
        factors[size_t(it->factor)].risks[size_t(it->risk)].measures.push_back(
            {m.value(0).toInt(), m.value(2).toString()});
    }
    return factors;
}

QString refusalMessage(Refusal refusal)
{
    // Only the two risk-in-use refusals go through tx and so follow the interface language; the
    // other messages are Latvian only.
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NewFactorNameTaken:
        return u"Faktora nosaukums jau ir ievadīts."_s;
    case Refusal::FactorNameTaken:
        return u"Faktors ar tādu nosaukumu jau ir ievadīts."_s;
    case Refusal::NewRiskNameTaken:
        return u"Riska mosaukums jau ir ievadīts."_s;
    case Refusal::RiskNameTaken:
        return u"Riska nosaukums jau ir ievadīts."_s;
    case Refusal::MeasureTextTaken:
        return u"Riskam samazināšanas pasākums ar tādu nosaukumu jau ir ievadīts."_s;
    case Refusal::FactorHasRisks:
        return u"Nevar dzēst faktoru, jo faktoram piesaistīti riski."_s;
    case Refusal::RiskHasMeasures:
        return u"Nevar dzēst risku, jo riskam piesaistīti samazināšanas pasākumi."_s;
    case Refusal::RiskUsedAtWorkplace:
        return tx(u"Risku dzēst nevar, jo tas ir piesaistīts darba vietai!"_s,
                  u"Risk couldn't be deleted because it is connected to working place!"_s);
    case Refusal::RiskUsedInEnvironment:
        return tx(u"Risku dzēst nevar, jo tas ir piesaistīts darba videi!"_s,
                  u"Risk couldn't be deleted because it is connected to working area!"_s);
    case Refusal::MeasureUsedAtWorkplace:
        return u"Nevar dzēst riska samazināšanas pasākumu, jo tas atrasts darba vietā."_s;
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

QString refusalTitle(Refusal refusal)
{
    const bool hasEnglish = refusal == Refusal::RiskUsedAtWorkplace || refusal == Refusal::RiskUsedInEnvironment;
    return hasEnglish ? errorTitle() : u"Kļūda"_s;
}

namespace {

SaveResult changedMeanwhile(int id, const QString &text)
{
    SaveResult r;
    r.outcome = SaveResult::ChangedMeanwhile;
    r.id = id;
    r.text = text;
    return r;
}

QString storedText(const Connection &connection, const QString &table, const QString &field, int id)
{
    // Reads one field of the row with that key and trims it, so it can be compared with the
    // trimmed text the window started from.
    return connection.readFields(table, id, {field}).value(field).toString().trimmed();
}

} // namespace

SaveResult saveFactor(Connection &connection, int faktorsID, const QString &before, const QString &after)
{
    const QString name = after.trimmed();
    // Changes to whitespace alone count as no change. Example: " Noise " against "Noise" returns
    // the default SaveResult, whose outcome is Unchanged.
    if (name == before.trimmed())
        return {};
    SaveResult result;
    connection.transact([&] {
        // The name is checked against every factor, so no single row can
        // guard it: two users must not both find a new name free. The table
        // lock comes first, as everywhere (see Connection::transact).
        connection.lockTable(u"Faktors"_s);
        // For a rename, the row must still exist and still hold the name the window read.
        // Otherwise the stored name goes back in a ChangedMeanwhile result and nothing is written.
        if (faktorsID) {
            connection.requireRow(u"Faktors"_s, faktorsID);
            if (const QString now = storedText(connection, u"Faktors"_s, u"Faktors"_s, faktorsID);
                now != before.trimmed()) {
                result = changedMeanwhile(faktorsID, now);
                return;
            }
        }
        // An exceptID of 0 matches no factor, so every factor takes part. The renamed factor's own
        // row cannot match: it was just seen to hold the old name, which differs from the new one.
        if (nameTaken(connection, u"SELECT FaktorsID, Faktors FROM Faktors"_s, {}, name, 0)) {
            // The refusal tells a new factor from a renamed one, so each gets its own message.
            result = refused(faktorsID ? Refusal::FactorNameTaken : Refusal::NewFactorNameTaken);
            return;
        }
        const QVariantMap values{{u"Faktors"_s, name}};
        // For a new factor, insert returns the new key, which the caller receives in result.id.
        int id = faktorsID;
        if (faktorsID)
            connection.update(u"Faktors"_s, faktorsID, values);
        else
            id = connection.insert(u"Faktors"_s, values);
        result = saved(id, name);
    });
    return result;
}

// faktorsID is the parent whose row is locked and whose risks are checked for the name; an
// existing risk stays under its factor.
SaveResult saveRisk(Connection &connection, int faktorsID, int risksID, const RiskTexts &before,
                    const RiskTexts &after)
{
    const RiskTexts texts = after.trimmed();
    const RiskTexts old = before.trimmed();
    // All three fields are compared after trimming, so the save goes ahead when any one of them
    // changed.
    if (texts == old)
        return {};
    SaveResult result;
    connection.transact([&] {
        // The factor holds the names of its risks: two users adding the same
        // name to it wait for each other.
        connection.requireRow(u"Faktors"_s, faktorsID);
        if (risksID) {
            connection.requireRow(u"Risks"_s, risksID);
            const QVariantMap now =
                connection.readFields(u"Risks"_s, risksID, {u"Risks"_s, u"Celonis"_s, u"Novertejums"_s});
            const RiskTexts stored = RiskTexts{now.value(u"Risks"_s).toString(), now.value(u"Celonis"_s).toString(),
                                               now.value(u"Novertejums"_s).toString()}
                                         .trimmed();
            // If any of the three stored texts differs from before, someone else changed the risk.
            // The stored name and all three stored texts are returned.
            if (stored != old) {
                result = changedMeanwhile(risksID, stored.Risks);
                result.risk = stored;
                return;
            }
        }
        // A changed risk is checked only when its name changed, against the
        // other risks of its factor; a new one against all of them.
        if (!risksID || texts.Risks != old.Risks) {
            // Passing risksID as exceptID stops a renamed risk from clashing with its own row; for
            // a new risk it is 0. Example: renaming a risk from "Noise" to "Dust" is refused only
            // when another risk of the same factor is stored as "Dust".
            if (nameTaken(connection, u"SELECT RisksID, Risks FROM Risks WHERE FaktorsID = ?"_s, {faktorsID},
                          texts.Risks, risksID)) {
                result = refused(risksID ? Refusal::RiskNameTaken : Refusal::NewRiskNameTaken);
                return;
            }
        }
        QVariantMap values{{u"Risks"_s, texts.Risks}, {u"Celonis"_s, texts.Celonis},
                           {u"Novertejums"_s, texts.Novertejums}};
        int id = risksID;
        if (risksID) {
            connection.update(u"Risks"_s, risksID, values);
        } else {
            // FaktorsID is written only on insert; the update leaves an existing risk's factor as
            // it is.
            values.insert(u"FaktorsID"_s, faktorsID);
            id = connection.insert(u"Risks"_s, values);
        }
        result = saved(id, texts.Risks);
        result.risk = texts;
    });
    return result;
}

SaveResult saveMeasure(Connection &connection, int risksID, int risksPasakID, const QString &before,
                       const QString &after)
{
    const QString text = after.trimmed();
    if (text == before.trimmed())
        return {};
    SaveResult result;
    connection.transact([&] {
        // Locking the parent risk row makes two saves of measures for one risk run one after the
        // other.
        connection.requireRow(u"Risks"_s, risksID);
        if (risksPasakID) {
            connection.requireRow(u"RisksPasak"_s, risksPasakID);
            if (const QString now = storedText(connection, u"RisksPasak"_s, u"Pasak"_s, risksPasakID);
                now != before.trimmed()) {
                result = changedMeanwhile(risksPasakID, now);
                return;
            }
        }
        // Every other measure of the same risk is compared; the edited one is excluded by its key.
        if (nameTaken(connection, u"SELECT RisksPasakID, Pasak FROM RisksPasak WHERE RisksID = ?"_s, {risksID},
                      text, risksPasakID)) {
            result = refused(Refusal::MeasureTextTaken);
            return;
        }
        const QVariantMap values{{u"Pasak"_s, text}};
        int id = risksPasakID;
        if (risksPasakID) {
            connection.update(u"RisksPasak"_s, risksPasakID, values);
        } else {
            // The parent key is added only to the row being inserted.
            QVariantMap row = values;
            row.insert(u"RisksID"_s, risksID);
            id = connection.insert(u"RisksPasak"_s, row);
        }
        result = saved(id, text);
    });
    return result;
}

Refusal deletionRefusal(const Connection &connection, Entry entry, int id)
{
    struct Check
    {
        Entry entry;
        const char *sql;
        Refusal refusal;
    };
    // The order of this table is the order of the checks, and the first match gives the refusal.
    // Example: a risk that has measures and is also used at a workplace reports RiskHasMeasures.
    static const Check checks[] = {
        {Entry::Factor, "SELECT RisksID FROM Risks WHERE FaktorsID = ?", Refusal::FactorHasRisks},
        {Entry::Risk, "SELECT RisksPasakID FROM RisksPasak WHERE RisksID = ?", Refusal::RiskHasMeasures},
        {Entry::Risk, "SELECT VRisksID FROM VRisks WHERE RisksID = ?", Refusal::RiskUsedAtWorkplace},
        {Entry::Risk, "SELECT VideRisksID FROM VideRisks WHERE RisksID = ?", Refusal::RiskUsedInEnvironment},
        {Entry::Measure, "SELECT RisksPasakID FROM VRisksPasak WHERE RisksPasakID = ?",
         Refusal::MeasureUsedAtWorkplace},
    };
    for (const Check &c : checks) {
        // Only checks for the entry's own kind run; each one is a query for any referring row.
        if (c.entry == entry && hasRows(connection, QString::fromUtf8(c.sql), id))
            return c.refusal;
    }
    return Refusal::None;
}

QString deletionQuestion(Entry entry)
{
    switch (entry) {
    case Entry::Factor:
        return tx(u"Vai tiešām dzēst faktoru no saraksta?"_s, u"Are you sure to delete the risk factor from list?"_s);
    case Entry::Risk:
        return tx(u"Vai tiešām dzēst risku no saraksta?"_s, u"Are you sure to delete the risk from list?"_s);
    case Entry::Measure:
        return u"Riska samazināšanas pasākums tiks dzēsts.\n\nVai turpināt?"_s;
    }
    return {};
}

bool deleteEntry(Connection &connection, Entry entry, int id, Refusal *refusal)
{
    // The table follows from the kind: Factor gives Faktors, Risk gives Risks and Measure gives
    // RisksPasak.
    const QString table = QString::fromUtf8(entry == Entry::Factor ? "Faktors" : entry == Entry::Risk ? "Risks" : "RisksPasak");
    bool deleted = false;
    connection.transact([&] {
        // Both outputs are set from scratch in the body. When lockRow below fails, the row counts
        // as gone: the call returns false and the refusal stays None.
        deleted = false;
        if (refusal)
            *refusal = Refusal::None;
        // A factor's name check holds the whole table (saveFactor); taking
        // it here first keeps the two from waiting for each other.
        if (entry == Entry::Factor)
            connection.lockTable(table);
        // Held first: whoever links a workplace to the entry holds it too,
        // so the check below stays true until the row is gone.
        if (!connection.lockRow(table, id))
            return;
        // The check runs only after the locks, so a link added between the window's question and
        // this delete still refuses it.
        const Refusal now = deletionRefusal(connection, entry, id);
        if (refusal)
            *refusal = now;
        if (now != Refusal::None)
            return;
        // Only this row is removed, after the checks found no referring row in the tables they
        // cover.
        connection.remove(table, id);
        deleted = true;
    });
    return deleted;
}

} // namespace risks::catalog
