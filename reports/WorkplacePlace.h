#pragma once

// Where a workplace stands, as the workplace reports head it: its unit and
// environment (with the environment's collective measures), keys and texts.

#include "print/ReportShape.h"

namespace risks::report {

struct WorkplacePlace
{
    qint64 strVienID = 0, videID = 0, vietaID = 0;
    QString unit, environment, environmentMeasures, workplace;
};

// The seven columns a place is read from, in readWorkplacePlace's order.
QString workplacePlaceColumns();
// The place of a row whose columns from first on are those.
WorkplacePlace readWorkplacePlace(const Rows &q, int first = 0);

// The workplaces whose place meets condition (on StrVien, Vide and Vieta;
// every one when empty) by unit, environment and workplace name, equal names
// in key order, the same on every engine. The columns more follow the place's
// in the row handed over.
void readWorkplacePlaces(const Connection &db, const QString &more, const QString &condition,
                         const QVariantList &values, const std::function<void(WorkplacePlace, const Rows &)> &row);
// The keys alone of the same workplaces in the same order: what a reader
// keeps of a large selection while it reads the rest a batch at a time.
QList<qint64> readWorkplaceKeys(const Connection &db, const QString &condition, const QVariantList &values);

} // namespace risks::report
