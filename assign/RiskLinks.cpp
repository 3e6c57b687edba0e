#include "assign/RiskLinks.h"

#include "assign/WorkplaceRisks.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Texts.h"
#include "data/Dataset.h"

using namespace Qt::StringLiterals;

namespace risks::links {

namespace {

// The fixed statements of one family. Keys are always bound, never written
// into the text.
struct FamilySql
{
    const char *table;
    const char *catalogueKey;
};

FamilySql sqlOf(Family family)
{
    switch (family) {
    case Family::Harm: return {"VRisksKaitigums", "KaitigumsID"};
    case Family::Group: return {"VRisksIALidzGrupa", "IALidzGrupaID"};
    case Family::Measure: return {"VRisksPasak", "RisksPasakID"};
    }
    return {"VRisksKaitigums", "KaitigumsID"};
}

bool linked(const Connection &connection, const FamilySql &f, int vrisksID, int id)
{
    return connection
               .scalar(u"SELECT COUNT(*) FROM %1 WHERE VRisksID = ? AND %2 = ?"_s.arg(QString::fromUtf8(f.table), QString::fromUtf8(f.catalogueKey)),
                       {vrisksID, id})
               .toInt()
        > 0;
}

// The measures a window offers are those of the catalogue risk it showed.
// When another user has put another risk in the risk factor's place
// meanwhile, they belong to it no more: nothing is written, and the user is
// told. The risk factor is held already, so its risk stays as checked.
void requireRiskOfFactor(const Connection &connection, int vrisksID, int risksID)
{
    if (connection.scalar(u"SELECT RisksID FROM VRisks WHERE VRisksID = ?"_s, {vrisksID}).toInt() != risksID)
        throw DbError(DbErrorKind::Gone, changedMeanwhileText({}),
                      u"VRisks %1 no longer has the risk %2"_s.arg(vrisksID).arg(risksID));
}

void link(const Connection &connection, const FamilySql &f, int vrisksID, int id)
{
    // The list's present marks come from a snapshot; a link that is already
    // there (added since, or by another user) is not doubled, and none is
    // made to a catalogue row another user deleted meanwhile.
    QString catalogue = QString::fromUtf8(f.catalogueKey);
    catalogue.chop(2);
    if (linked(connection, f, vrisksID, id))
        return;
    // Told plainly, never skipped in silence: the user ticked it.
    connection.requireRow(catalogue, id, Connection::RowLock::Share,
                          goneMeanwhile(catalogue == u"Kaitigums"_s     ? tx(u"atzīmēto kaitīgumu"_s, u"a ticked harm"_s)
                                        : catalogue == u"IALidzGrupa"_s ? tx(u"atzīmēto aizsardzības līdzekļu grupu"_s,
                                                                             u"a ticked equipment group"_s)
                                                                        : tx(u"atzīmēto pasākumu"_s, u"a ticked measure"_s)));
    if (catalogue == u"RisksPasak"_s)
        requireRiskOfFactor(connection, vrisksID,
                            connection.scalar(u"SELECT RisksID FROM RisksPasak WHERE RisksPasakID = ?"_s, {id}).toInt());
    connection.insert(QString::fromUtf8(f.table), {{u"VRisksID"_s, vrisksID}, {QString::fromUtf8(f.catalogueKey), id}});
}

void unlink(const Connection &connection, const FamilySql &f, int vrisksID, int id)
{
    connection.exec(u"DELETE FROM %1 WHERE VRisksID = ? AND %2 = ?"_s.arg(QString::fromUtf8(f.table), QString::fromUtf8(f.catalogueKey)),
                    {vrisksID, id});
}

} // namespace

std::vector<HarmChoice> harmCatalogue(const Connection &connection)
{
    std::vector<HarmChoice> out;
    Rows q = connection.exec(u"SELECT KaitigumsID, Kaitigums, ParbPeriods, Pielikums FROM Kaitigums "
                             "ORDER BY Pielikums NULLS FIRST, %1 NULLS FIRST, KaitigumsID"_s
                                 .arg(connection.dialect().latvian(u"Kaitigums"_s)));
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2), q.value(3)});
    return out;
}

std::vector<GroupChoice> groupCatalogue(const Connection &connection)
{
    std::vector<GroupChoice> out;
    Rows q = connection.exec(
        u"SELECT IALidzGrupaID, IALidzGrupa FROM IALidzGrupa ORDER BY %1 NULLS FIRST, IALidzGrupaID"_s
            .arg(connection.dialect().latvian(u"IALidzGrupa"_s)));
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

RiskTexts riskTexts(const Connection &connection, int risksID)
{
    Rows q = connection.exec(u"SELECT Faktors.Faktors, Risks.Risks, Risks.Celonis, Risks.Novertejums "
                                    "FROM Faktors INNER JOIN Risks ON Faktors.FaktorsID = Risks.FaktorsID "
                                    "WHERE Risks.RisksID = ?"_s,
                                  {risksID});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

std::vector<MeasureChoice> riskMeasures(const Connection &connection, int risksID)
{
    std::vector<MeasureChoice> out;
    Rows q = connection.exec(u"SELECT RisksPasakID, Pasak FROM RisksPasak WHERE RisksID = ? "
                             "ORDER BY %1 NULLS FIRST, RisksPasakID"_s.arg(connection.dialect().latvian(u"Pasak"_s)),
                             {risksID});
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

void rerunGridQuery(Dataset &gridQuery, int vrisksID)
{
    gridQuery.setParam(u"VRisksID"_s, vrisksID);
    gridQuery.requery();
}

QSet<int> presentLinks(Dataset &gridQuery, int vrisksID, const QString &keyField)
{
    rerunGridQuery(gridQuery, vrisksID);
    QSet<int> out;
    for (int row = 0; row < gridQuery.rowCount(); ++row)
        out.insert(gridQuery.value(row, keyField).toInt());
    return out;
}

void applyLinks(Connection &connection, Family family, int vrisksID, const QList<LinkChange> &changes)
{
    if (changes.isEmpty())
        return;
    const FamilySql f = sqlOf(family);
    connection.transact([&] {
        holdWorkplaceRisk(connection, vrisksID);
        for (const LinkChange &change : changes) {
            if (change.link)
                link(connection, f, vrisksID, change.id);
            else
                unlink(connection, f, vrisksID, change.id);
        }
    });
}

QList<int> saveMeasureList(Connection &connection, int vrisksID, int risksID, const QList<MeasureItem> &items)
{
    const FamilySql f = sqlOf(Family::Measure);
    QList<int> created;
    connection.transact([&] {
        created.clear();
        holdWorkplaceRisk(connection, vrisksID);
        requireRiskOfFactor(connection, vrisksID, risksID);
        for (const MeasureItem &item : items) {
            if (!item.ticked)
                continue;
            const QString text = item.Pasak.trimmed();
            if (item.RisksPasakID == 0) {
                const int id = connection.insert(u"RisksPasak"_s, {{u"RisksID"_s, risksID}, {u"Pasak"_s, text}});
                connection.insert(QString::fromUtf8(f.table), {{u"VRisksID"_s, vrisksID}, {QString::fromUtf8(f.catalogueKey), id}});
                created << id;
                continue;
            }
            // A measure deleted from the catalogue meanwhile is neither renamed
            // nor linked, and the user who ticked it is told: nothing of the
            // list is saved. Held, so it is not deleted before this link is in.
            connection.requireRow(u"RisksPasak"_s, item.RisksPasakID, Connection::RowLock::Update,
                                  goneMeanwhile(tx(u"atzīmēto pasākumu"_s, u"a ticked measure"_s)));
            Rows q = connection.exec(u"SELECT Pasak FROM RisksPasak WHERE RisksPasakID = ?"_s, {item.RisksPasakID});
            q.next();
            // Compared trimmed, so a stored text with stray blanks is not
            // rewritten when the user did not change it.
            if (q.value(0).toString().trimmed() != text)
                connection.update(u"RisksPasak"_s, item.RisksPasakID, {{u"Pasak"_s, text}});
            if (!item.present)
                link(connection, f, vrisksID, item.RisksPasakID);
        }
        for (const MeasureItem &item : items) {
            if (!item.ticked && item.present && item.RisksPasakID != 0)
                unlink(connection, f, vrisksID, item.RisksPasakID);
        }
    });
    return created;
}

} // namespace risks::links
