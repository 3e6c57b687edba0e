/*
 * Loads one unit's environments, workplaces, employee placements and workplace risks with a few
 * queries. It then turns them into a flat, depth-first list of tree node specs. readUnitTree fixes
 * the order of each child list: placements are sorted in memory by Latvian surname order, and
 * risks by catalogue factor group and risk name. buildTreeNodes then groups the children under
 * their parent keys without reordering them. The text helpers build the visible labels of the
 * workplace, employee and risk nodes.
 */
#include "app/WorkplaceTree.h"

#include "data/Connection.h"
#include "data/LatvianCollation.h"
#include "data/Texts.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace risks {

namespace {

// Workplace counts: the singular only for 1, 21, 31, ... but not 11.
bool workplacePlural(int n)
{
    // Example: 1 and 21 give false, while 0, 2, 11 and 12 give true. Only 11 itself is excepted,
    // so 111 gives false.
    return n != 1 && (n == 11 || n % 10 != 1);
}

QString trimmed(const QVariant &v)
{
    // A null value yields an empty text, so callers treat null and blank alike.
    return v.toString().trimmed();
}

// Whether a picture field holds anything, decided by the database so that the
// pictures themselves are never read for the tree.
QString hasPictureExpression(const QString &field)
{
    // Every %1 is replaced. For Bilde, the database returns 0 for NULL or zero-length values and 1
    // otherwise.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 WHEN length(%1) = 0 THEN 0 ELSE 1 END").arg(field);
}

QCollator latvianCollator()
{
    QCollator c(QLocale(QLocale::Latvian, QLocale::Latvia));
    // Case-sensitive, so texts that differ only in case get different keys.
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
}

// Placements by surname in Latvian order (equal surnames by key), rows
// without an employee (no surname) first. Each surname's sort key is made
// once, so a unit of tens of thousands of employees sorts quickly; the
// database's collation would compare every pair of texts afresh.
void sortPlacements(std::vector<TreePlacementRow> &rows)
{
    const QCollator collator = latvianCollator();
    struct Key
    {
        bool named;
        QCollatorSortKey key;
        QString text;
        int id;
        int row;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (int i = 0; i < int(rows.size()); ++i) {
        const QString surname = rows[i].Uzvards.toString();
        // named follows NULL only: an empty but present surname counts as named and sorts among
        // the named rows.
        keys.push_back({!rows[i].Uzvards.isNull(), collator.sortKey(surname), surname, rows[i].VPersonalsID, i});
    }
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.named != b.named)
            return !a.named;
        if (const int c = a.key.compare(b.key))
            return c < 0;
        // Texts that the collator ranks equal are split by plain code-unit order and then by
        // VPersonalsID, so the result does not depend on the input order.
        if (a.text != b.text)
            return a.text < b.text;
        return a.id < b.id;
    });
    std::vector<TreePlacementRow> sorted;
    sorted.reserve(rows.size());
    // Each row is moved to its sorted position. The row indexes in keys point into the original
    // vector, which is swapped out afterwards.
    for (const Key &k : keys)
        sorted.push_back(std::move(rows[k.row]));
    rows.swap(sorted);
}

// The catalogue risks a unit uses, with their factor groups, and each one's
// place in the order by factor group and risk name.
struct CatalogueRisk
{
    QString risks;
    QString faktors;
    int rank = 0;
};

QHash<int, CatalogueRisk> catalogueRisksOf(const Connection &connection, int strVienID)
{
    QHash<int, CatalogueRisk> byKey;
    {
        // Inner joins: a risk whose factor group is gone is not among them.
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT Risks.RisksID, Risks.Risks, Faktors.Faktors "
                           "FROM Risks INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID "
                           "WHERE Risks.RisksID IN (SELECT VRisks.RisksID "
                           "FROM (VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                           "INNER JOIN Vide ON Vieta.VideID = Vide.VideID WHERE Vide.StrVienID = ?)"),
            {strVienID});
        // Each RisksID appears once, because the IN list only filters the Risks rows.
        while (q.next())
            byKey.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), 0});
    }
    QList<int> order = byKey.keys();
    // Risks are ordered by factor group, then by risk name, both through latvianCompare, and then
    // by key. rank is the position in that order, for example 0 for the first risk of the first
    // group.
    std::sort(order.begin(), order.end(), [&byKey](int a, int b) {
        const CatalogueRisk &x = byKey[a];
        const CatalogueRisk &y = byKey[b];
        if (const int c = latvianCompare(x.faktors, y.faktors))
            return c < 0;
        if (const int c = latvianCompare(x.risks, y.risks))
            return c < 0;
        return a < b;
    });
    for (int i = 0; i < order.size(); ++i)
        byKey[order.at(i)].rank = i;
    return byKey;
}

} // namespace

QString workplaceNodeText(const QString &vieta, const QVariant &skaits)
{
    const QString count = trimmed(skaits);
    // A count that is not blank but not a number turns into 0 through toInt and is still printed.
    // A blank count prints no number and counts as 0 for the plural.
    const int n = count.isEmpty() ? 0 : skaits.toInt();
    QString text = vieta + QStringLiteral(" - ") + (count.isEmpty() ? QString() : QString::number(n))
        + tx(QStringLiteral(" vieta"), QStringLiteral(" place"));
    // Example: "Office" with 3 gives "Office - 3" plus the text from tx and an "s". With 21 the
    // "s" is left off.
    if (workplacePlural(n))
        text += QLatin1Char('s');
    return text;
}

QString employeeNodeText(const QVariant &uzvards, const QVariant &vards, const QVariant &numurs,
                         const QVariant &amatsID, const QVariant &amats, const QVariant &amatsKods)
{
    const QString surname = trimmed(uzvards);
    // A missing surname, as from a placement whose employee row is gone, shows the not-found text.
    // Otherwise the label is surname and first name, trimmed so that a missing first name leaves
    // no trailing space.
    QString text = surname.isEmpty()
        ? tx(QStringLiteral("Darbinieks nav atrasts"), QStringLiteral("Employee is not find"))
        : (surname + QLatin1Char(' ') + trimmed(vards)).trimmed();
    const QString number = trimmed(numurs);
    if (!number.isEmpty())
        text += QStringLiteral(" (darb.nr. - ") + number + QLatin1Char(')');
    const QString position = trimmed(amats);
    // The position and its code appear only when the employee has an AmatsID and the position text
    // is not blank.
    if (!amatsID.isNull() && !position.isEmpty()) {
        text += QStringLiteral(", ") + position;
        const QString code = trimmed(amatsKods);
        if (!code.isEmpty())
            text += QStringLiteral(" (prof.kods - ") + code + QLatin1Char(')');
    }
    return text;
}

QString riskNodeText(const QVariant &novertejums, const QVariant &risks)
{
    const QString assessment = trimmed(novertejums);
    // Example: "8" becomes "8," padded to nine characters and followed by the risk name; a longer
    // assessment is cut at nine characters.
    const QString prefix = assessment.isEmpty()
        ? unassessedRiskPrefix()
        : (assessment + QLatin1Char(',')).leftJustified(9, QLatin1Char(' '), true);
    return prefix + trimmed(risks);
}

QString riskNameFromNodeText(const QString &text)
{
    // Drops the first eight characters and trims the rest, so "8," followed by seven spaces and
    // "Noise" gives "Noise".
    return text.mid(8).trimmed();
}

UnitTreeRows readUnitTree(const Connection &connection, int strVienID, bool withPersonnel, bool withRisks)
{
    UnitTreeRows rows;
    rows.StrVienID = strVienID;
    // Every statement below binds this one value to its single placeholder.
    const QVariantList unit{strVienID};

    // Each statement is read to its end and let go before the next one runs:
    // a server connection reads one result at a time.
    {
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT VideID, Vide, %1 AS HasBilde FROM Vide WHERE StrVienID = ? ORDER BY Vide, VideID")
                .arg(hasPictureExpression(QStringLiteral("Bilde"))),
            unit);
        // Environments come ordered by name, and by VideID when names are equal.
        while (q.next())
            rows.environments.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0});
    }
    {
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT Vieta.VietaID, Vieta.VideID, Vieta.Vieta, Vieta.Skaits, %1 AS HasBilde "
                           "FROM Vieta INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                           "WHERE Vide.StrVienID = ? ORDER BY Vieta.VietaID")
                .arg(hasPictureExpression(QStringLiteral("Vieta.Bilde"))),
            unit);
        // Skaits stays a QVariant, so workplaceNodeText can tell a blank count from 0.
        while (q.next())
            rows.workplaces.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3),
                                       q.value(4).toInt() != 0});
    }
    if (withPersonnel) {
        // A placement whose employee row is gone still shows (left join).
        QSqlQuery q = connection.exec(
            QStringLiteral(
                "SELECT VPersonals.VPersonalsID, VPersonals.VietaID, VPersonals.PersonalsID, Personals.Numurs, "
                "Personals.Uzvards, Personals.Vards, Personals.AmatsID, Amats.AmatsKods, Amats.Amats "
                "FROM (((VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
                "INNER JOIN Vide ON Vieta.VideID = Vide.VideID) "
                "LEFT JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID) "
                "LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID "
                "WHERE Vide.StrVienID = ?"),
            unit);
        while (q.next())
            rows.placements.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3),
                                       q.value(4), q.value(5), q.value(6), q.value(7), q.value(8)});
        // This frees the result before the in-memory sort rather than at the end of the block.
        q.finish();
        sortPlacements(rows.placements);
    }
    if (withRisks) {
        // The risk names come from the catalogue, read once; the workplace
        // risks then carry keys only. A workplace risk whose catalogue risk or
        // factor group is gone is not shown.
        const QHash<int, CatalogueRisk> catalogue = catalogueRisksOf(connection, strVienID);
        std::vector<std::pair<std::pair<int, int>, TreeRiskRow>> keyed;
        {
            QSqlQuery q = connection.exec(
                QStringLiteral("SELECT VRisks.VRisksID, VRisks.VietaID, VRisks.RisksID, VRisks.Novertejums "
                               "FROM (VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                               "INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                               "WHERE Vide.StrVienID = ?"),
                unit);
            while (q.next()) {
                // Each row is looked up in the catalogue by RisksID, and rows missing from it are
                // skipped. This is how the inner joins of the catalogue query also filter these
                // rows.
                const auto risk = catalogue.constFind(q.value(2).toInt());
                if (risk == catalogue.cend())
                    continue;
                const int id = q.value(0).toInt();
                // The sort key is the pair of catalogue rank and VRisksID, so risks of one
                // catalogue entry stay in id order.
                keyed.push_back({{risk->rank, id}, {id, q.value(1).toInt(), risk.key(), q.value(3), risk->risks, risk->faktors}});
            }
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        rows.risks.reserve(keyed.size());
        for (auto &k : keyed)
            rows.risks.push_back(std::move(k.second));
    }
    return rows;
}

std::vector<TreeNodeSpec> buildTreeNodes(const UnitTreeRows &rows, bool withPersonnel, bool withRisks)
{
    // Children grouped by parent, keeping the order the rows came in.
    QHash<int, QList<int>> workplacesOf;
    QHash<int, QList<int>> placementsOf;
    QHash<int, QList<int>> risksOf;
    // The reservation is sized by the number of environments, which are the only parents that
    // workplaces have here.
    workplacesOf.reserve(int(rows.environments.size()));
    for (int i = 0; i < int(rows.workplaces.size()); ++i)
        workplacesOf[rows.workplaces[i].VideID].append(i);
    if (withPersonnel) {
        placementsOf.reserve(int(rows.workplaces.size()));
        for (int i = 0; i < int(rows.placements.size()); ++i)
            placementsOf[rows.placements[i].VietaID].append(i);
    }
    if (withRisks) {
        risksOf.reserve(int(rows.workplaces.size()));
        for (int i = 0; i < int(rows.risks.size()); ++i)
            risksOf[rows.risks[i].VietaID].append(i);
    }

    std::vector<TreeNodeSpec> nodes;
    // This is an upper bound of the node count: one per environment and workplace, plus placements
    // and risks when they are included.
    nodes.reserve(rows.environments.size() + rows.workplaces.size() + (withPersonnel ? rows.placements.size() : 0)
                  + (withRisks ? rows.risks.size() : 0));
    for (const TreeEnvironmentRow &env : rows.environments) {
        TTreeNodeData envData;
        envData.StrVienID = rows.StrVienID;
        envData.VideID = env.VideID;
        // The environment node's data holds the unit and environment keys. Each level below copies
        // its parent's data and adds its own keys.
        nodes.push_back({EnvironmentLevel, env.Vide, env.hasPicture ? NodeIcon::Picture : NodeIcon::None, envData});

        // value() gives an empty list for an environment without workplaces. A workplace whose
        // VideID matches no environment is never emitted.
        for (int w : workplacesOf.value(env.VideID)) {
            const TreeWorkplaceRow &place = rows.workplaces[w];
            TTreeNodeData placeData = envData;
            placeData.VietaID = place.VietaID;
            nodes.push_back({WorkplaceLevel, workplaceNodeText(place.Vieta, place.Skaits),
                             place.hasPicture ? NodeIcon::Picture : NodeIcon::None, placeData});

            // Under each workplace, placements come before risks. Both are ItemLevel nodes, told
            // apart by their icon and keys.
            if (withPersonnel) {
                for (int p : placementsOf.value(place.VietaID)) {
                    const TreePlacementRow &r = rows.placements[p];
                    TTreeNodeData d = placeData;
                    d.PersonalsID = r.PersonalsID;
                    d.VPersonalsID = r.VPersonalsID;
                    nodes.push_back({ItemLevel,
                                     employeeNodeText(r.Uzvards, r.Vards, r.Numurs, r.AmatsID, r.Amats, r.AmatsKods),
                                     NodeIcon::Employee, d});
                }
            }
            if (withRisks) {
                for (int k : risksOf.value(place.VietaID)) {
                    const TreeRiskRow &r = rows.risks[k];
                    TTreeNodeData d = placeData;
                    d.RisksID = r.RisksID;
                    d.VRisksID = r.VRisksID;
                    nodes.push_back({ItemLevel, riskNodeText(r.Novertejums, r.Risks), NodeIcon::Risk, d});
                }
            }
        }
    }
    return nodes;
}

} // namespace risks
