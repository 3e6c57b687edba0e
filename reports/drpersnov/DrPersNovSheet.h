#pragma once

// The risk-related parameters report as a workbook: one sheet in the shape
// of the chosen layout, a row per item, place and employee.

#include "reports/drpersnov/DrPersNovRequest.h"
#include "print/sheet/Sheet.h"

namespace risks {
class Connection;
}

namespace risks::report {

// False when the selection holds no row.
bool drPersNovSheet(const Connection &db, const DrPersNovRequest &request, SheetSink &sink);

} // namespace risks::report
