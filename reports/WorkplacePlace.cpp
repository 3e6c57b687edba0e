/*
 * Reads where each workplace stands. One query joins units, environments and workplaces and sorts
 * them by name the same way on every engine, and each row becomes a WorkplacePlace.
 * readWorkplacePlaces hands over the place together with the raw row, so callers can read their
 * own columns after the seven place columns. readWorkplaceKeys runs the same query and order but
 * keeps only the workplace keys.
 */
#include "reports/WorkplacePlace.h"

#include "data/DerivedTexts.h"

using namespace Qt::StringLiterals;

namespace risks::report {

QString workplacePlaceColumns()
{
    return u"StrVien.StrVienID, StrVien.StrVien, Vide.VideID, Vide.Vide, Vide.Pasakumi, Vieta.VietaID, Vieta.Vieta"_s;
}

// first is the column of StrVienID. For example, with first = 2 the workplace name is read from
// column 8.
WorkplacePlace readWorkplacePlace(const Rows &q, int first)
{
    WorkplacePlace p;
    p.strVienID = q.value(first).toLongLong();
    p.unit = plainText(q.value(first + 1));
    p.videID = q.value(first + 2).toLongLong();
    p.environment = plainText(q.value(first + 3));
    p.environmentMeasures = plainText(q.value(first + 4));
    p.vietaID = q.value(first + 5).toLongLong();
    p.workplace = plainText(q.value(first + 6));
    return p;
}

namespace {

// The workplaces of condition in printing order, with the columns asked for.
QString placesQuery(const Connection &db, const QString &columns, const QString &condition)
{
    // Each name sort is followed by its key, so equal names keep a fixed order. Nulls come first
    // explicitly, and the dialect supplies the Latvian ordering of each name.
    return u"SELECT "_s + columns
           + u" FROM (StrVien INNER JOIN Vide ON StrVien.StrVienID = Vide.StrVienID) "
             "INNER JOIN Vieta ON Vide.VideID = Vieta.VideID "_s
           + (condition.isEmpty() ? QString() : u"WHERE "_s + condition + u' ')
           + u"ORDER BY %1 NULLS FIRST, StrVien.StrVienID, %2 NULLS FIRST, Vide.VideID, %3 NULLS FIRST, "
             "Vieta.VietaID"_s.arg(db.dialect().latvian(u"StrVien.StrVien"_s), db.dialect().latvian(u"Vide.Vide"_s),
                                   db.dialect().latvian(u"Vieta.Vieta"_s));
}

} // namespace

void readWorkplacePlaces(const Connection &db, const QString &more, const QString &condition,
                         const QVariantList &values, const std::function<void(WorkplacePlace, const Rows &)> &row)
{
    // The extra columns are appended after the seven place columns, so the place is read from
    // column 0 and the caller's own columns start at 7.
    readRows(db, placesQuery(db, workplacePlaceColumns() + (more.isEmpty() ? QString() : u", "_s + more), condition),
             values, [&](const Rows &q) { row(readWorkplacePlace(q), q); });
}

QList<qint64> readWorkplaceKeys(const Connection &db, const QString &condition, const QVariantList &values)
{
    QList<qint64> keys;
    readRows(db, placesQuery(db, u"Vieta.VietaID"_s, condition), values,
             [&](const Rows &q) { keys.append(q.value(0).toLongLong()); });
    return keys;
}

} // namespace risks::report
