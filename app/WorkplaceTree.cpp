#include "app/WorkplaceTree.h"

#include "data/Connection.h"
#include "data/Texts.h"

#include <QHash>

namespace risks {

namespace {

// Workplace counts: the singular only for 1, 21, 31, ... but not 11.
bool workplacePlural(int n)
{
    return n != 1 && (n == 11 || n % 10 != 1);
}

QString trimmed(const QVariant &v)
{
    return v.toString().trimmed();
}

// Whether a picture field holds anything, decided by the database so that the
// pictures themselves are never read for the tree.
QString hasPictureExpression(const QString &field)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 WHEN length(%1) = 0 THEN 0 ELSE 1 END").arg(field);
}

} // namespace

QString workplaceNodeText(const QString &vieta, const QVariant &skaits)
{
    const QString count = trimmed(skaits);
    const int n = count.isEmpty() ? 0 : skaits.toInt();
    QString text = vieta + QStringLiteral(" - ") + (count.isEmpty() ? QString() : QString::number(n))
        + tx(QStringLiteral(" vieta"), QStringLiteral(" place"));
    if (workplacePlural(n))
        text += QLatin1Char('s');
    return text;
}

QString employeeNodeText(const QVariant &uzvards, const QVariant &vards, const QVariant &numurs,
                         const QVariant &amatsID, const QVariant &amats, const QVariant &amatsKods)
{
    const QString surname = trimmed(uzvards);
    QString text = surname.isEmpty()
        ? tx(QStringLiteral("Darbinieks nav atrasts"), QStringLiteral("Employee is not find"))
        : (surname + QLatin1Char(' ') + trimmed(vards)).trimmed();
    const QString number = trimmed(numurs);
    if (!number.isEmpty())
        text += QStringLiteral(" (darb.nr. - ") + number + QLatin1Char(')');
    const QString position = trimmed(amats);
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
    const QString prefix = assessment.isEmpty()
        ? unassessedRiskPrefix()
        : (assessment + QLatin1Char(',')).leftJustified(9, QLatin1Char(' '), true);
    return prefix + trimmed(risks);
}

QString riskNameFromNodeText(const QString &text)
{
    return text.mid(8).trimmed();
}

UnitTreeRows readUnitTree(const Connection &connection, int strVienID, bool withPersonnel, bool withRisks)
{
    UnitTreeRows rows;
    rows.StrVienID = strVienID;
    const QVariantList unit{strVienID};

    // Each statement is read to its end and let go before the next one runs:
    // a server connection reads one result at a time.
    {
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT VideID, Vide, %1 AS HasBilde FROM Vide WHERE StrVienID = ? ORDER BY Vide, VideID")
                .arg(hasPictureExpression(QStringLiteral("Bilde"))),
            unit);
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
        while (q.next())
            rows.workplaces.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3),
                                       q.value(4).toInt() != 0});
    }
    if (withPersonnel) {
        // A placement whose employee row is gone still shows (left join);
        // such rows, without a surname, come first on both engines.
        QSqlQuery q = connection.exec(
            QStringLiteral(
                "SELECT VPersonals.VPersonalsID, VPersonals.VietaID, VPersonals.PersonalsID, Personals.Numurs, "
                "Personals.Uzvards, Personals.Vards, Personals.AmatsID, Amats.AmatsKods, Amats.Amats "
                "FROM (((VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
                "INNER JOIN Vide ON Vieta.VideID = Vide.VideID) "
                "LEFT JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID) "
                "LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID "
                "WHERE Vide.StrVienID = ? "
                "ORDER BY (Personals.Uzvards IS NULL) DESC, Personals.Uzvards, VPersonals.VPersonalsID"),
            unit);
        while (q.next())
            rows.placements.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3),
                                       q.value(4), q.value(5), q.value(6), q.value(7), q.value(8)});
    }
    if (withRisks) {
        // A workplace risk whose catalogue risk or factor group is gone is not
        // shown (inner joins).
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT VRisks.VRisksID, VRisks.VietaID, VRisks.RisksID, VRisks.Novertejums, Risks.Risks "
                           "FROM (((VRisks INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID) "
                           "INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID) "
                           "INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                           "INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                           "WHERE Vide.StrVienID = ? "
                           "ORDER BY Faktors.Faktors, Risks.Risks, VRisks.VRisksID"),
            unit);
        while (q.next())
            rows.risks.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3), q.value(4)});
    }
    return rows;
}

std::vector<TreeNodeSpec> buildTreeNodes(const UnitTreeRows &rows, bool withPersonnel, bool withRisks)
{
    // Children grouped by parent, keeping the order the rows came in.
    QHash<int, QList<int>> workplacesOf;
    QHash<int, QList<int>> placementsOf;
    QHash<int, QList<int>> risksOf;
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
    nodes.reserve(rows.environments.size() + rows.workplaces.size() + (withPersonnel ? rows.placements.size() : 0)
                  + (withRisks ? rows.risks.size() : 0));
    for (const TreeEnvironmentRow &env : rows.environments) {
        TTreeNodeData envData;
        envData.StrVienID = rows.StrVienID;
        envData.VideID = env.VideID;
        nodes.push_back({EnvironmentLevel, env.Vide, env.hasPicture ? NodeIcon::Picture : NodeIcon::None, envData});

        for (int w : workplacesOf.value(env.VideID)) {
            const TreeWorkplaceRow &place = rows.workplaces[w];
            TTreeNodeData placeData = envData;
            placeData.VietaID = place.VietaID;
            nodes.push_back({WorkplaceLevel, workplaceNodeText(place.Vieta, place.Skaits),
                             place.hasPicture ? NodeIcon::Picture : NodeIcon::None, placeData});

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
