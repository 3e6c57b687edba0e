#pragma once

// The workplace risk assessment as a workbook: the workplaces, their risks
// and their workers, a sheet each, read by the report's own reader.

#include "reports/drvieta/DrVietaRequest.h"
#include "reports/sheet/Sheet.h"

namespace risks {
class Connection;
}

namespace risks::report {

// False when the selection holds no workplace.
bool drVietaSheet(const Connection &db, const DrVietaRequest &request, SheetSink &sink);

} // namespace risks::report
