/*
 * Reads the workplaces of a scope, then reads in key batches the workers, risk-reduction measures
 * and pictures that WorkplaceListParts asks for. The workplace rows come first, through
 * readWorkplacePlaces with the scope's row condition. The detail queries then attach their rows to
 * those workplaces through a hash from VietaID to the row. After each batch, progress goes to the
 * ReportRun, which can stop the reading; the list is returned anyway, and later workplaces keep
 * empty details.
 */
#include "reports/scope/WorkplaceListData.h"

#include "data/DerivedTexts.h"

namespace risks::report {

QList<ListedWorkplace> readListedWorkplaces(const Connection &db, const Scope &scope, const WorkplaceListParts &parts,
                                            const ReportRun &run)
{
    QVariantList values;
    const QString condition = scopeCondition(scope, values);
    QList<ListedWorkplace> out;
    readWorkplacePlaces(db, {}, condition, values, [&](WorkplacePlace place, const Rows &) {
        ListedWorkplace w;
        // Only the WorkplacePlace part is assigned here. workers, measures and picture start empty
        // and are filled by the batch queries below.
        static_cast<WorkplacePlace &>(w) = std::move(place);
        out.append(std::move(w));
    });

    // byKey holds pointers into out, so out must not be appended to after this point, because a
    // reallocation would leave the pointers dangling.
    QHash<qint64, ListedWorkplace *> byKey;
    QList<qint64> keys;
    for (ListedWorkplace &w : out) {
        // With a duplicate VietaID, insert keeps only the last row in byKey, so the details go to
        // that row alone, while keys lists the ID twice.
        byKey.insert(w.vietaID, &w);
        keys << w.vietaID;
    }
    const KeyBatches batches(keys);
    for (int b = 0; b < batches.count(); ++b) {
        const QList<qint64> batch = batches.batch(b);
        // One IN list and one set of bound values serve all three detail queries of the batch.
        const QString in = QStringLiteral(" IN (") + placeholders(batch.size()) + QStringLiteral(") ");
        const QVariantList bound = boundKeys(batch);
        // Workers come sorted per workplace by surname under the dialect's Latvian ordering, with
        // nulls first and ties broken by VPersonalsID. Each worker is stored as surname, a space,
        // then first name.
        if (parts.workers)
            readRows(db,
                     QStringLiteral("SELECT VPersonals.VietaID, Personals.Vards, Personals.Uzvards FROM VPersonals "
                                    "INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID "
                                    "WHERE VPersonals.VietaID")
                         + in
                         + QStringLiteral("ORDER BY VPersonals.VietaID, %1 NULLS FIRST, VPersonals.VPersonalsID")
                               .arg(db.dialect().latvian(QStringLiteral("Personals.Uzvards"))),
                     bound, [&](const auto &q) {
                         // Rows whose VietaID is not in byKey are skipped.
                         if (ListedWorkplace *w = byKey.value(q.value(0).toLongLong()))
                             w->workers << plainText(q.value(2)) + QLatin1Char(' ') + plainText(q.value(1));
                     });
        // The measures of every risk of the workplace are gathered into one list, ordered by
        // measure text and then by link key.
        if (parts.measures)
            readRows(db,
                     QStringLiteral("SELECT VRisks.VietaID, RisksPasak.Pasak "
                                    "FROM (VRisks INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                                    "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                                    "WHERE VRisks.VietaID")
                         + in
                         + QStringLiteral("ORDER BY VRisks.VietaID, %1 NULLS FIRST, VRisksPasak.VRisksPasakID")
                               .arg(db.dialect().latvian(QStringLiteral("RisksPasak.Pasak"))),
                     bound, [&](const auto &q) {
                         if (ListedWorkplace *w = byKey.value(q.value(0).toLongLong()))
                             w->measures << plainText(q.value(1));
                     });
        // Only workplaces with a stored picture return a row, so picture stays empty for the rest.
        if (parts.pictures)
            readRows(db, QStringLiteral("SELECT VietaID, Bilde FROM Vieta WHERE VietaID") + in
                             + QStringLiteral("AND Bilde IS NOT NULL"),
                     bound, [&](const auto &q) {
                         if (ListedWorkplace *w = byKey.value(q.value(0).toLongLong()))
                             w->picture = q.value(1).toByteArray();
                     });
        // Progress counts workplaces reckoning 500 per batch, capped at the total. For example,
        // with 1200 keys the batches report 500, 1000 and then 1200 of 1200. A false answer stops
        // before the next batch.
        if (!run.reading(int(qMin<qsizetype>(keys.size(), (b + 1) * 500)), int(keys.size())))
            break;
    }
    return out;
}

} // namespace risks::report
