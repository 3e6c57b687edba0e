#pragma once

// The ten layouts of the risk-related parameters report on one frame: each
// kind has a long form (items by unit, environment and workplace with the
// employees there) and a short form (items with their employees).

#include "print/ReportShape.h"
#include "reports/drpersnov/DrPersNovData.h"

#include <optional>

namespace risks::report {

// The layout's title on one line.
QString drPersNovTitle(const DrPersNovRequest &request);

// Lays out rows read for the request.
ReportDocument layoutDrPersNov(const DrPersNovRequest &request, const QList<PersNovRow> &rows, const ReportRun &run);

// Reads and lays out the report; nothing when the selection holds no row.
std::optional<ReportDocument> buildDrPersNov(const Connection &db, const DrPersNovRequest &request,
                                             const ReportRun &run);

} // namespace risks::report
