#include "catalog/RiskCatalog.h"

#include "data/Connection.h"
#include "data/Texts.h"

#include <QHash>

namespace risks::catalog {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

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
    QHash<int, qsizetype> factorAt;
    Rows f =
        connection.exec(s("SELECT FaktorsID, Faktors FROM Faktors ORDER BY Faktors NULLS FIRST, FaktorsID"));
    while (f.next()) {
        factorAt.insert(f.value(0).toInt(), qsizetype(factors.size()));
        factors.push_back({f.value(0).toInt(), f.value(1).toString(), {}});
    }

    // Every risk and measure in one statement each; the sort within one parent
    // is the same as that of a statement per parent.
    struct Where { qsizetype factor, risk; };
    QHash<int, Where> riskAt;
    Rows r = connection.exec(
        s("SELECT RisksID, FaktorsID, Risks, Celonis, Novertejums FROM Risks ORDER BY Risks NULLS FIRST, RisksID"));
    while (r.next()) {
        const auto it = factorAt.constFind(r.value(1).toInt());
        if (it == factorAt.cend())
            continue;
        std::vector<RiskEntry> &risks = factors[size_t(*it)].risks;
        riskAt.insert(r.value(0).toInt(), {*it, qsizetype(risks.size())});
        risks.push_back({r.value(0).toInt(), r.value(2).toString(), r.value(3).toString().trimmed(),
                         r.value(4).toString().trimmed(), {}});
    }

    Rows m = connection.exec(
        s("SELECT RisksPasakID, RisksID, Pasak FROM RisksPasak ORDER BY Pasak NULLS FIRST, RisksPasakID"));
    while (m.next()) {
        const auto it = riskAt.constFind(m.value(1).toInt());
        if (it == riskAt.cend())
            continue;
        factors[size_t(it->factor)].risks[size_t(it->risk)].measures.push_back(
            {m.value(0).toInt(), m.value(2).toString()});
    }
    return factors;
}

QString refusalMessage(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NewFactorNameTaken:
        return s("Faktora nosaukums jau ir ievadīts.");
    case Refusal::FactorNameTaken:
        return s("Faktors ar tādu nosaukumu jau ir ievadīts.");
    case Refusal::NewRiskNameTaken:
        return s("Riska mosaukums jau ir ievadīts.");
    case Refusal::RiskNameTaken:
        return s("Riska nosaukums jau ir ievadīts.");
    case Refusal::MeasureTextTaken:
        return s("Riskam samazināšanas pasākums ar tādu nosaukumu jau ir ievadīts.");
    case Refusal::FactorHasRisks:
        return s("Nevar dzēst faktoru, jo faktoram piesaistīti riski.");
    case Refusal::RiskHasMeasures:
        return s("Nevar dzēst risku, jo riskam piesaistīti samazināšanas pasākumi.");
    case Refusal::RiskUsedAtWorkplace:
        return tx(s("Risku dzēst nevar, jo tas ir piesaistīts darba vietai!"),
                  s("Risk couldn't be deleted because it is connected to working place!"));
    case Refusal::RiskUsedInEnvironment:
        return tx(s("Risku dzēst nevar, jo tas ir piesaistīts darba videi!"),
                  s("Risk couldn't be deleted because it is connected to working area!"));
    case Refusal::MeasureUsedAtWorkplace:
        return s("Nevar dzēst riska samazināšanas pasākumu, jo tas atrasts darba vietā.");
    }
    return {};
}

QString refusalTitle(Refusal refusal)
{
    const bool hasEnglish = refusal == Refusal::RiskUsedAtWorkplace || refusal == Refusal::RiskUsedInEnvironment;
    return hasEnglish ? errorTitle() : s("Kļūda");
}

SaveResult saveFactor(Connection &connection, int faktorsID, const QString &before, const QString &after)
{
    const QString name = after.trimmed();
    if (name == before.trimmed())
        return {};
    Transaction tr(connection);
    // The name is checked against every factor, so no single row can guard
    // it: two users must not both find a new name free.
    connection.lockTable(s("Faktors"));
    if (faktorsID)
        connection.requireRow(s("Faktors"), faktorsID);
    if (nameTaken(connection, s("SELECT FaktorsID, Faktors FROM Faktors"), {}, name, 0))
        return refused(faktorsID ? Refusal::FactorNameTaken : Refusal::NewFactorNameTaken);
    const QVariantMap values{{s("Faktors"), name}};
    int id = faktorsID;
    if (faktorsID)
        connection.update(s("Faktors"), faktorsID, values);
    else
        id = connection.insert(s("Faktors"), values);
    tr.commit();
    return saved(id, name);
}

SaveResult saveRisk(Connection &connection, int faktorsID, int risksID, const RiskTexts &before,
                    const RiskTexts &after)
{
    const RiskTexts texts = after.trimmed();
    const RiskTexts old = before.trimmed();
    if (texts == old)
        return {};
    Transaction tr(connection);
    // The factor holds the names of its risks: two users adding the same
    // name to it wait for each other.
    connection.requireRow(s("Faktors"), faktorsID);
    if (risksID)
        connection.requireRow(s("Risks"), risksID);
    // A changed risk is checked only when its name changed, against the other
    // risks of its factor; a new one against all of them.
    if (!risksID || texts.Risks != old.Risks) {
        if (nameTaken(connection, s("SELECT RisksID, Risks FROM Risks WHERE FaktorsID = ?"), {faktorsID},
                      texts.Risks, risksID))
            return refused(risksID ? Refusal::RiskNameTaken : Refusal::NewRiskNameTaken);
    }
    QVariantMap values{{s("Risks"), texts.Risks}, {s("Celonis"), texts.Celonis},
                       {s("Novertejums"), texts.Novertejums}};
    int id = risksID;
    if (risksID) {
        connection.update(s("Risks"), risksID, values);
    } else {
        values.insert(s("FaktorsID"), faktorsID);
        id = connection.insert(s("Risks"), values);
    }
    tr.commit();
    SaveResult r = saved(id, texts.Risks);
    r.risk = texts;
    return r;
}

SaveResult saveMeasure(Connection &connection, int risksID, int risksPasakID, const QString &before,
                       const QString &after)
{
    const QString text = after.trimmed();
    if (text == before.trimmed())
        return {};
    Transaction tr(connection);
    connection.requireRow(s("Risks"), risksID);
    if (risksPasakID)
        connection.requireRow(s("RisksPasak"), risksPasakID);
    if (nameTaken(connection, s("SELECT RisksPasakID, Pasak FROM RisksPasak WHERE RisksID = ?"), {risksID}, text,
                  risksPasakID))
        return refused(Refusal::MeasureTextTaken);
    const QVariantMap values{{s("Pasak"), text}};
    int id = risksPasakID;
    if (risksPasakID) {
        connection.update(s("RisksPasak"), risksPasakID, values);
    } else {
        QVariantMap row = values;
        row.insert(s("RisksID"), risksID);
        id = connection.insert(s("RisksPasak"), row);
    }
    tr.commit();
    return saved(id, text);
}

Refusal deletionRefusal(const Connection &connection, Entry entry, int id)
{
    struct Check
    {
        Entry entry;
        const char *sql;
        Refusal refusal;
    };
    static const Check checks[] = {
        {Entry::Factor, "SELECT RisksID FROM Risks WHERE FaktorsID = ?", Refusal::FactorHasRisks},
        {Entry::Risk, "SELECT RisksPasakID FROM RisksPasak WHERE RisksID = ?", Refusal::RiskHasMeasures},
        {Entry::Risk, "SELECT VRisksID FROM VRisks WHERE RisksID = ?", Refusal::RiskUsedAtWorkplace},
        {Entry::Risk, "SELECT VideRisksID FROM VideRisks WHERE RisksID = ?", Refusal::RiskUsedInEnvironment},
        {Entry::Measure, "SELECT RisksPasakID FROM VRisksPasak WHERE RisksPasakID = ?",
         Refusal::MeasureUsedAtWorkplace},
    };
    for (const Check &c : checks) {
        if (c.entry == entry && hasRows(connection, s(c.sql), id))
            return c.refusal;
    }
    return Refusal::None;
}

QString deletionQuestion(Entry entry)
{
    switch (entry) {
    case Entry::Factor:
        return tx(s("Vai tiešām dzēst faktoru no saraksta?"), s("Are you sure to delete the risk factor from list?"));
    case Entry::Risk:
        return tx(s("Vai tiešām dzēst risku no saraksta?"), s("Are you sure to delete the risk from list?"));
    case Entry::Measure:
        return s("Riska samazināšanas pasākums tiks dzēsts.\n\nVai turpināt?");
    }
    return {};
}

bool deleteEntry(Connection &connection, Entry entry, int id, Refusal *refusal)
{
    const QString table = s(entry == Entry::Factor ? "Faktors" : entry == Entry::Risk ? "Risks" : "RisksPasak");
    bool deleted = false;
    connection.transact([&] {
        deleted = false;
        if (refusal)
            *refusal = Refusal::None;
        // Held first: whoever links a workplace to the entry holds it too,
        // so the check below stays true until the row is gone.
        if (!connection.lockRow(table, id))
            return;
        const Refusal now = deletionRefusal(connection, entry, id);
        if (refusal)
            *refusal = now;
        if (now != Refusal::None)
            return;
        connection.remove(table, id);
        deleted = true;
    });
    return deleted;
}

} // namespace risks::catalog
