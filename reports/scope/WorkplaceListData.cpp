#include "reports/scope/WorkplaceListData.h"

#include "reports/lists/DerivedTexts.h"

namespace risks::report {

QList<ListedWorkplace> readListedWorkplaces(const Connection &db, const Scope &scope, const WorkplaceListParts &parts,
                                            const ReportRun &run)
{
    QVariantList values;
    const QString condition = scopeCondition(scope, values);
    QList<ListedWorkplace> out;
    // Equal names keep the order of their keys, the same on every engine.
    readRows(db,
             QStringLiteral("SELECT StrVien.StrVienID, StrVien.StrVien, Vide.VideID, Vide.Vide, Vide.Pasakumi, "
                            "Vieta.VietaID, Vieta.Vieta "
                            "FROM (StrVien INNER JOIN Vide ON StrVien.StrVienID = Vide.StrVienID) "
                            "INNER JOIN Vieta ON Vide.VideID = Vieta.VideID ")
                 + (condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition + QLatin1Char(' '))
                 + QStringLiteral("ORDER BY StrVien.StrVien NULLS FIRST, StrVien.StrVienID, Vide.Vide NULLS FIRST, "
                                  "Vide.VideID, Vieta.Vieta NULLS FIRST, Vieta.VietaID"),
             values, [&](const auto &q) {
                 ListedWorkplace w;
                 w.strVienID = q.value(0).toLongLong();
                 w.unit = plainText(q.value(1));
                 w.videID = q.value(2).toLongLong();
                 w.environment = plainText(q.value(3));
                 w.environmentMeasures = plainText(q.value(4));
                 w.vietaID = q.value(5).toLongLong();
                 w.workplace = plainText(q.value(6));
                 out.append(std::move(w));
             });

    QHash<qint64, ListedWorkplace *> byKey;
    QList<qint64> keys;
    for (ListedWorkplace &w : out) {
        byKey.insert(w.vietaID, &w);
        keys << w.vietaID;
    }
    const KeyBatches batches(keys);
    for (int b = 0; b < batches.count(); ++b) {
        const QList<qint64> batch = batches.batch(b);
        const QString in = QStringLiteral(" IN (") + placeholders(batch.size()) + QStringLiteral(") ");
        const QVariantList bound = boundKeys(batch);
        if (parts.workers)
            readRows(db,
                     QStringLiteral("SELECT VPersonals.VietaID, Personals.Vards, Personals.Uzvards FROM VPersonals "
                                    "INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID "
                                    "WHERE VPersonals.VietaID")
                         + in
                         + QStringLiteral("ORDER BY VPersonals.VietaID, Personals.Uzvards NULLS FIRST, "
                                          "VPersonals.VPersonalsID"),
                     bound, [&](const auto &q) {
                         if (ListedWorkplace *w = byKey.value(q.value(0).toLongLong()))
                             w->workers << plainText(q.value(2)) + QLatin1Char(' ') + plainText(q.value(1));
                     });
        if (parts.measures)
            readRows(db,
                     QStringLiteral("SELECT VRisks.VietaID, RisksPasak.Pasak "
                                    "FROM (VRisks INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                                    "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                                    "WHERE VRisks.VietaID")
                         + in
                         + QStringLiteral("ORDER BY VRisks.VietaID, RisksPasak.Pasak NULLS FIRST, "
                                          "VRisksPasak.VRisksPasakID"),
                     bound, [&](const auto &q) {
                         if (ListedWorkplace *w = byKey.value(q.value(0).toLongLong()))
                             w->measures << plainText(q.value(1));
                     });
        if (parts.pictures)
            readRows(db, QStringLiteral("SELECT VietaID, Bilde FROM Vieta WHERE VietaID") + in
                             + QStringLiteral("AND Bilde IS NOT NULL"),
                     bound, [&](const auto &q) {
                         if (ListedWorkplace *w = byKey.value(q.value(0).toLongLong()))
                             w->picture = q.value(1).toByteArray();
                     });
        if (!run.reading(int(qMin<qsizetype>(keys.size(), (b + 1) * 500)), int(keys.size())))
            break;
    }
    return out;
}

} // namespace risks::report
