#include "reports/WorkplacePlace.h"

#include "data/DerivedTexts.h"

using namespace Qt::StringLiterals;

namespace risks::report {

QString workplacePlaceColumns()
{
    return u"StrVien.StrVienID, StrVien.StrVien, Vide.VideID, Vide.Vide, Vide.Pasakumi, Vieta.VietaID, Vieta.Vieta"_s;
}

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

void readWorkplacePlaces(const Connection &db, const QString &more, const QString &condition,
                         const QVariantList &values, const std::function<void(WorkplacePlace, const Rows &)> &row)
{
    readRows(db,
             u"SELECT "_s + workplacePlaceColumns() + (more.isEmpty() ? QString() : u", "_s + more)
                 + u" FROM (StrVien INNER JOIN Vide ON StrVien.StrVienID = Vide.StrVienID) "
                   "INNER JOIN Vieta ON Vide.VideID = Vieta.VideID "_s
                 + (condition.isEmpty() ? QString() : u"WHERE "_s + condition + u' ')
                 + u"ORDER BY %1 NULLS FIRST, StrVien.StrVienID, %2 NULLS FIRST, Vide.VideID, %3 NULLS FIRST, "
                   "Vieta.VietaID"_s.arg(db.dialect().latvian(u"StrVien.StrVien"_s), db.dialect().latvian(u"Vide.Vide"_s),
                                         db.dialect().latvian(u"Vieta.Vieta"_s)),
             values, [&](const Rows &q) { row(readWorkplacePlace(q), q); });
}

} // namespace risks::report
