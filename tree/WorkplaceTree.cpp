/*
 * Reads the workplace tree of one structural unit and turns it into node records and texts for the
 * tree. readUnitTree runs one statement per level, optionally narrowed to a refresh scope. It
 * orders placements by surname in Latvian order and risks by their catalogue rank. treeNodeSources
 * then groups each level's rows under their parents with counting sorts and emits the nodes in
 * pre-order, each carrying its ancestors' keys. Node texts are made separately by treeNodeText, so
 * a view can make them only when needed; buildTreeNodes does both at once in the interface
 * language.
 */
#include "tree/WorkplaceTree.h"

#include "data/Connection.h"
#include "data/LatvianCollation.h"
#include "data/Texts.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <tuple>

namespace risks {

namespace {

// Workplace counts: the singular only for 1, 21, 31, ... but not 11.
bool workplacePlural(int n)
{
    // Examples: 1, 21 and 111 take the singular; 0, 2, 11 and 12 take the plural.
    return n != 1 && (n == 11 || n % 10 != 1);
}

QString trimmed(const QVariant &v)
{
    // A null value gives an empty string.
    return v.toString().trimmed();
}

// Whether a picture field holds anything, decided by the database so that the
// pictures themselves are never read for the tree.
QString hasPictureExpression(const QString &field)
{
    // QString::arg fills every %1, so the field name appears in both tests; the result is read
    // back as an integer and compared with 0.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 WHEN length(%1) = 0 THEN 0 ELSE 1 END").arg(field);
}

QCollator latvianCollator()
{
    QCollator c(QLocale(QLocale::Latvian, QLocale::Latvia));
    // Case-sensitive, so texts differing only in case get different sort keys.
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
}

// Placements by surname in Latvian order (equal surnames by key), rows
// without an employee (no surname) first. Each distinct surname gets its
// sort key once, so a unit of tens of thousands of employees sorts quickly;
// the database's collation would compare every pair of texts afresh.
void sortPlacements(std::vector<TreePlacementRow> &rows)
{
    // Each surname is mapped to one index. A null surname and an empty one both become the same
    // empty text and share an index.
    QHash<QString, int> distinctIndex;
    QStringList distinct;
    std::vector<int> surnameOf(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString surname = rows[i].Uzvards.toString();
        auto it = distinctIndex.constFind(surname);
        if (it == distinctIndex.cend()) {
            it = distinctIndex.insert(surname, int(distinct.size()));
            distinct << surname;
        }
        surnameOf[i] = it.value();
    }
    // Only the distinct surnames are keyed and sorted, never the rows.
    const QCollator collator = latvianCollator();
    std::vector<std::pair<QCollatorSortKey, int>> keyed;
    keyed.reserve(distinct.size());
    for (int i = 0; i < distinct.size(); ++i)
        keyed.emplace_back(collator.sortKey(distinct.at(i)), i);
    // Texts the collator finds equal are ordered by plain QString comparison, so every distinct
    // surname gets its own rank and the order does not depend on how the hash listed them.
    std::sort(keyed.begin(), keyed.end(), [&distinct](const auto &a, const auto &b) {
        if (const int c = a.first.compare(b.first))
            return c < 0;
        return distinct.at(a.second) < distinct.at(b.second);
    });
    std::vector<int> rank(distinct.size());
    // rank is indexed by distinct-surname index and gives that surname's position in the sorted
    // order.
    for (int r = 0; r < int(keyed.size()); ++r)
        rank[keyed[r].second] = r;

    std::vector<std::tuple<bool, int, int, int>> order; // named, surname rank, key, row
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        order.emplace_back(!rows[i].Uzvards.isNull(), rank[surnameOf[i]], rows[i].VPersonalsID, int(i));
    std::sort(order.begin(), order.end());
    std::vector<TreePlacementRow> sorted;
    sorted.reserve(rows.size());
    // Each row is moved exactly once into the new vector, which then replaces the old one.
    for (const auto &o : order)
        sorted.push_back(std::move(rows[std::get<3>(o)]));
    rows.swap(sorted);
}

// The catalogue risks a unit uses, with their factor groups, and each one's
// place in the order by factor group and risk name.
struct CatalogueRisk
{
    QString risks;
    QString faktors;
    // Position of the risk in the factor-group-then-name order; it is filled in after every risk
    // has been read.
    int rank = 0;
};

// " AND column IN (?, ...)" over the keys, their values added; nothing for a
// list too long to bind, which then reads the whole unit's rows.
constexpr int kMaxScopeKeys = 400;

// values must already hold the statement's earlier parameters, since the marks follow them.
// readUnitTree never passes an empty list here: it skips the levels whose scope list is empty.
QString keyFilter(const QString &column, const QList<int> &keys, QVariantList &values)
{
    // Over the limit nothing is added, neither text nor values, so the statement covers the whole
    // unit at that level.
    if (keys.size() > kMaxScopeKeys)
        return {};
    QStringList marks;
    for (int key : keys) {
        marks << QStringLiteral("?");
        values << key;
    }
    return QStringLiteral(" AND %1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

// Only catalogue risks that some workplace of the unit uses are read, and only those of the given
// workplaces when a list is passed. The IN subquery yields each risk once.
QHash<int, CatalogueRisk> catalogueRisksOf(const Connection &connection, int strVienID, const QList<int> *workplaces)
{
    QHash<int, CatalogueRisk> byKey;
    {
        QVariantList values{strVienID};
        const QString scope = workplaces ? keyFilter(QStringLiteral("VRisks.VietaID"), *workplaces, values) : QString();
        // Inner joins: a risk whose factor group is gone is not among them.
        Rows q = connection.exec(
            QStringLiteral("SELECT Risks.RisksID, Risks.Risks, Faktors.Faktors "
                           "FROM Risks INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID "
                           "WHERE Risks.RisksID IN (SELECT VRisks.RisksID "
                           "FROM (VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                           "INNER JOIN Vide ON Vieta.VideID = Vide.VideID WHERE Vide.StrVienID = ?%1)")
                .arg(scope),
            values);
        while (q.next())
            byKey.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), 0});
    }
    QList<int> order = byKey.keys();
    // Order: factor group, then risk name, both by latvianCompare, then key, so equal names still
    // get distinct ranks.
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

namespace {

QString workplaceText(const QString &vieta, const QVariant &skaits, bool english)
{
    const QString count = trimmed(skaits);
    // A non-numeric count that is not blank converts to 0 and is shown as "0".
    const int n = count.isEmpty() ? 0 : skaits.toInt();
    // Example: "Cehs" with count 3 gives "Cehs - 3 vietas". With an empty count it gives "Cehs -
    // vietas": nothing is written between the two spaces and the plural follows from 0.
    QString text = vieta + QStringLiteral(" - ") + (count.isEmpty() ? QString() : QString::number(n))
        + (english ? QStringLiteral(" place") : QStringLiteral(" vieta"));
    if (workplacePlural(n))
        text += QLatin1Char('s');
    return text;
}

QString employeeText(const QVariant &uzvards, const QVariant &vards, const QVariant &numurs, const QVariant &amatsID,
                     const QVariant &amats, const QVariant &amatsKods, bool english)
{
    const QString surname = trimmed(uzvards);
    const QString number = trimmed(numurs);
    // The position is shown only when the employee names one, and the profession code only when
    // that position has text.
    const QString position = amatsID.isNull() ? QString() : trimmed(amats);
    const QString code = position.isEmpty() ? QString() : trimmed(amatsKods);
    QString text;
    text.reserve(surname.size() + 80);
    // Without a surname the fixed not-found text replaces the name, and the first name is dropped.
    // The number and position are still appended.
    if (surname.isEmpty()) {
        text = english ? QStringLiteral("Employee is not find") : QStringLiteral("Darbinieks nav atrasts");
    } else {
        const QString firstName = trimmed(vards);
        text.append(surname);
        if (!firstName.isEmpty())
            text.append(QLatin1Char(' ')).append(firstName);
    }
    if (!number.isEmpty())
        text.append(QLatin1String(" (darb.nr. - ")).append(number).append(QLatin1Char(')'));
    if (!position.isEmpty()) {
        text.append(QLatin1String(", ")).append(position);
        if (!code.isEmpty())
            text.append(QLatin1String(" (prof.kods - ")).append(code).append(QLatin1Char(')'));
    }
    return text;
}

} // namespace

QString workplaceNodeText(const QString &vieta, const QVariant &skaits)
{
    // Uses the current interface language; treeNodeText takes it as a parameter instead.
    return workplaceText(vieta, skaits, isEnglish());
}

QString employeeNodeText(const QVariant &uzvards, const QVariant &vards, const QVariant &numurs,
                         const QVariant &amatsID, const QVariant &amats, const QVariant &amatsKods)
{
    return employeeText(uzvards, vards, numurs, amatsID, amats, amatsKods, isEnglish());
}

QString riskNodeText(const QVariant &novertejums, const QVariant &risks)
{
    // A null or blank assessment counts as unassessed.
    const QString assessment = trimmed(novertejums);
    const QString name = trimmed(risks);
    QString text;
    text.reserve(9 + name.size());
    if (assessment.isEmpty()) {
        text.append(unassessedRiskPrefix());
    } else {
        // Cut or padded to exactly nine characters.
        text.append(assessment).append(QLatin1Char(','));
        // Example: "12" becomes "12," followed by six spaces. An assessment of nine or more
        // characters is cut to its first nine, and its comma is lost.
        text.resize(9, QLatin1Char(' '));
    }
    return text.append(name);
}

QString riskNameFromNodeText(const QString &text)
{
    // Drops the first eight characters and trims, so the blank ninth character of the prefix and
    // the padding go with it.
    return text.mid(8).trimmed();
}

UnitTreeRows readUnitTree(const Connection &connection, int strVienID, bool withPersonnel, bool withRisks,
                          const TreeReadScope *scope)
{
    UnitTreeRows rows;
    rows.StrVienID = strVienID;
    const QVariantList unit{strVienID};
    // The statements of each level below the environments, narrowed to the scope.
    const auto narrowed = [&](const QString &column, const QList<int> *keys, QVariantList &values) {
        // Each level starts again from the unit parameter alone, so keys from one level never leak
        // into another's statement.
        values = unit;
        return keys ? keyFilter(column, *keys, values) : QString();
    };
    const QList<int> *scopeEnvironments = scope ? &scope->environments : nullptr;
    const QList<int> *scopeWorkplaces = scope ? &scope->workplaces : nullptr;
    // When the scope names no open workplace, no placements or risks are read at all.
    if (scope && scope->workplaces.isEmpty())
        withPersonnel = withRisks = false;

    // Each statement is read to its end and let go before the next one runs:
    // a server connection reads one result at a time.
    {
        // Environments are always read whole, even with a scope. They are ordered by the dialect's
        // Latvian-order expression on the name, then by key.
        Rows q = connection.exec(
            QStringLiteral("SELECT VideID, Vide, %1 AS HasBilde FROM Vide WHERE StrVienID = ? ORDER BY %2, VideID")
                .arg(hasPictureExpression(QStringLiteral("Bilde")), connection.dialect().latvian(QStringLiteral("Vide"))),
            unit);
        while (q.next())
            rows.environments.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0});
    }
    // With a scope naming no environments, the workplace level is skipped and rows.workplaces
    // stays empty.
    if (!scope || !scope->environments.isEmpty()) {
        QVariantList values;
        const QString filter = narrowed(QStringLiteral("Vieta.VideID"), scopeEnvironments, values);
        Rows q = connection.exec(
            QStringLiteral("SELECT Vieta.VietaID, Vieta.VideID, Vieta.Vieta, Vieta.Skaits, %1 AS HasBilde "
                           "FROM Vieta INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                           "WHERE Vide.StrVienID = ?%2 ORDER BY Vieta.VietaID")
                .arg(hasPictureExpression(QStringLiteral("Vieta.Bilde")), filter),
            values);
        while (q.next())
            rows.workplaces.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3),
                                       q.value(4).toInt() != 0});
    }
    if (withPersonnel) {
        // Positions are few: read once, they are looked up by key, so the
        // many placement rows carry no position texts.
        QHash<int, std::pair<QVariant, QVariant>> positions; // AmatsID -> (AmatsKods, Amats)
        {
            // Read in full and not narrowed to the unit.
            Rows q = connection.exec(QStringLiteral("SELECT AmatsID, AmatsKods, Amats FROM Amats"));
            while (q.next())
                positions.insert(q.value(0).toInt(), {q.value(1), q.value(2)});
        }
        // A placement whose employee row is gone still shows (left join).
        QVariantList values;
        const QString filter = narrowed(QStringLiteral("VPersonals.VietaID"), scopeWorkplaces, values);
        Rows q = connection.exec(
            QStringLiteral(
                "SELECT VPersonals.VPersonalsID, VPersonals.VietaID, VPersonals.PersonalsID, Personals.Numurs, "
                "Personals.Uzvards, Personals.Vards, Personals.AmatsID "
                "FROM ((VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
                "INNER JOIN Vide ON Vieta.VideID = Vide.VideID) "
                "LEFT JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID "
                "WHERE Vide.StrVienID = ?%1").arg(filter),
            values);
        while (q.next()) {
            const QVariant amatsID = q.value(6);
            // An AmatsID that is missing from Amats keeps its key but gets null texts, so
            // employeeText shows no position for it.
            const auto position = amatsID.isNull() ? positions.cend() : positions.constFind(amatsID.toInt());
            const bool known = position != positions.cend();
            rows.placements.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3),
                                       q.value(4), q.value(5), amatsID, known ? position->first : QVariant(),
                                       known ? position->second : QVariant()});
        }
        // Frees the result before sorting; the Rows object lives on until the block ends.
        q.finish();
        sortPlacements(rows.placements);
    }
    if (withRisks) {
        // The risk names come from the catalogue, read once; the workplace
        // risks then carry keys only. A workplace risk whose catalogue risk or
        // factor group is gone is not shown.
        const QHash<int, CatalogueRisk> catalogue = catalogueRisksOf(connection, strVienID, scopeWorkplaces);
        std::vector<TreeRiskRow> found;
        std::vector<std::tuple<int, int, int>> order; // catalogue rank, key, row
        {
            QVariantList values;
            const QString filter = narrowed(QStringLiteral("VRisks.VietaID"), scopeWorkplaces, values);
            Rows q = connection.exec(
                QStringLiteral("SELECT VRisks.VRisksID, VRisks.VietaID, VRisks.RisksID, VRisks.Novertejums "
                               "FROM (VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                               "INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                               "WHERE Vide.StrVienID = ?%1").arg(filter),
                values);
            while (q.next()) {
                const auto risk = catalogue.constFind(q.value(2).toInt());
                // Rows whose catalogue risk was not returned are skipped here.
                if (risk == catalogue.cend())
                    continue;
                const int id = q.value(0).toInt();
                // The row index is the last tie-breaker and is unique, so the sort is a total
                // order.
                order.emplace_back(risk->rank, id, int(found.size()));
                found.push_back({id, q.value(1).toInt(), risk.key(), q.value(3), risk->risks, risk->faktors});
            }
        }
        std::sort(order.begin(), order.end());
        rows.risks.reserve(found.size());
        for (const auto &o : order)
            rows.risks.push_back(std::move(found[std::get<2>(o)]));
    }
    return rows;
}

namespace {

// The rows of each parent, in the order the rows came in: a counting sort by
// the parent's place, so a unit of tens of thousands of rows is grouped in a
// few passes over flat arrays.
struct ChildRows
{
    // start has one more entry than there are parents.
    std::vector<int> start; // the rows of parent p are rows[start[p]] to rows[start[p + 1] - 1]
    std::vector<int> rows;

    template <typename F>
    void forEach(int parent, F f) const
    {
        for (int i = start[parent]; i < start[parent + 1]; ++i)
            f(rows[i]);
    }
};

template <typename Row, typename ParentOf>
ChildRows groupByParent(const std::vector<Row> &rows, int parents, ParentOf parentOf)
{
    ChildRows c;
    // The counts go one place to the right, so after the prefix sums start[p] is the first slot of
    // parent p. Example: parents of the rows [1, 0, 1] with 2 parents give counts [0, 1, 2], then
    // start [0, 1, 3], then rows [1, 0, 2]. Parent 0 owns row 1, and parent 1 owns rows 0 and 2 in
    // their incoming order.
    c.start.assign(parents + 1, 0);
    std::vector<int> parentOfRow(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int p = parentOf(rows[i]); // -1: a row of no parent shown
        parentOfRow[i] = p;
        if (p >= 0)
            ++c.start[p + 1];
    }
    for (int p = 0; p < parents; ++p)
        c.start[p + 1] += c.start[p];
    c.rows.resize(c.start.back());
    // next holds the next free slot of each parent. Rows with parent -1 take no slot and are
    // dropped.
    std::vector<int> next(c.start.begin(), c.start.end() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const int p = parentOfRow[i]; p >= 0)
            c.rows[next[p]++] = int(i);
    }
    return c;
}

template <typename Row, typename Key>
QHash<int, int> placeByKey(const std::vector<Row> &rows, Key key)
{
    QHash<int, int> place;
    place.reserve(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i)
        place.insert(key(rows[i]), i);
    return place;
}

} // namespace

std::vector<TreeNodeSource> treeNodeSources(const UnitTreeRows &rows, bool withPersonnel, bool withRisks)
{
    const QHash<int, int> environmentPlace = placeByKey(rows.environments, [](const auto &r) { return r.VideID; });
    const QHash<int, int> workplacePlace = placeByKey(rows.workplaces, [](const auto &r) { return r.VietaID; });
    // A key that is not among the rows gives -1, so for example a workplace whose environment was
    // not read has no node.
    const auto placeOf = [](const QHash<int, int> &place, int key) { return place.value(key, -1); };
    const int environments = int(rows.environments.size());
    const int workplaces = int(rows.workplaces.size());
    const ChildRows workplacesOf = groupByParent(rows.workplaces, environments, [&](const TreeWorkplaceRow &r) {
        return placeOf(environmentPlace, r.VideID);
    });
    // Left empty unless asked for; each forEach on it below sits under the same flag.
    ChildRows placementsOf;
    if (withPersonnel) {
        placementsOf = groupByParent(rows.placements, workplaces, [&](const TreePlacementRow &r) {
            return placeOf(workplacePlace, r.VietaID);
        });
    }
    ChildRows risksOf;
    if (withRisks) {
        risksOf = groupByParent(rows.risks, workplaces, [&](const TreeRiskRow &r) {
            return placeOf(workplacePlace, r.VietaID);
        });
    }

    std::vector<TreeNodeSource> nodes;
    nodes.reserve(rows.environments.size() + workplacesOf.rows.size() + placementsOf.rows.size()
                  + risksOf.rows.size());
    for (int e = 0; e < environments; ++e) {
        const TreeEnvironmentRow &env = rows.environments[e];
        TTreeNodeData envData;
        envData.StrVienID = rows.StrVienID;
        envData.VideID = env.VideID;
        nodes.push_back({TreeNodeKind::Environment, e, env.hasPicture ? NodeIcon::Picture : NodeIcon::None, envData});

        workplacesOf.forEach(e, [&](int w) {
            const TreeWorkplaceRow &place = rows.workplaces[w];
            // Each level copies its parent's record, so a node carries the keys of all its
            // ancestors. Employee nodes keep RisksID 0, which isEmployeeNode relies on.
            TTreeNodeData placeData = envData;
            placeData.VietaID = place.VietaID;
            nodes.push_back({TreeNodeKind::Workplace, w, place.hasPicture ? NodeIcon::Picture : NodeIcon::None,
                             placeData});
            if (withPersonnel) {
                placementsOf.forEach(w, [&](int p) {
                    TTreeNodeData d = placeData;
                    d.PersonalsID = rows.placements[p].PersonalsID;
                    d.VPersonalsID = rows.placements[p].VPersonalsID;
                    nodes.push_back({TreeNodeKind::Employee, p, NodeIcon::Employee, d});
                });
            }
            // A workplace's risks come after its employees.
            if (withRisks) {
                risksOf.forEach(w, [&](int k) {
                    TTreeNodeData d = placeData;
                    d.RisksID = rows.risks[k].RisksID;
                    d.VRisksID = rows.risks[k].VRisksID;
                    nodes.push_back({TreeNodeKind::Risk, k, NodeIcon::Risk, d});
                });
            }
        });
    }
    return nodes;
}

QString treeNodeText(const UnitTreeRows &rows, TreeNodeKind kind, int row, bool english)
{
    // row must be a valid index into the vector of that kind, as the sources from treeNodeSources
    // give.
    switch (kind) {
    case TreeNodeKind::Environment:
        return rows.environments[row].Vide;
    case TreeNodeKind::Workplace: {
        const TreeWorkplaceRow &r = rows.workplaces[row];
        return workplaceText(r.Vieta, r.Skaits, english);
    }
    case TreeNodeKind::Employee: {
        const TreePlacementRow &r = rows.placements[row];
        return employeeText(r.Uzvards, r.Vards, r.Numurs, r.AmatsID, r.Amats, r.AmatsKods, english);
    }
    case TreeNodeKind::Risk:
        return riskNodeText(rows.risks[row].Novertejums, rows.risks[row].Risks);
    }
    // Reached only for a value outside the four kinds.
    return QString();
}

std::vector<TreeNodeSpec> buildTreeNodes(const UnitTreeRows &rows, bool withPersonnel, bool withRisks)
{
    // The language is read once for all the nodes.
    const bool english = isEnglish();
    std::vector<TreeNodeSpec> nodes;
    const std::vector<TreeNodeSource> sources = treeNodeSources(rows, withPersonnel, withRisks);
    nodes.reserve(sources.size());
    for (const TreeNodeSource &n : sources)
        nodes.push_back({n.level(), treeNodeText(rows, n.kind, n.row, english), n.icon, n.data});
    return nodes;
}

} // namespace risks
