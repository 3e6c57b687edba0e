#pragma once

// The personnel risk assessment as one workbook for all the chosen
// employees (the printout has a report each): their workplaces and the
// workplaces' risks, a sheet each, read by the report's own reader.

#include "reports/drpers/DrPersRequest.h"
#include "print/sheet/Sheet.h"

namespace risks {
class Connection;
}

namespace risks::report {

// False when none of the chosen employees is left.
bool drPersSheet(const Connection &db, const DrPersRequest &request, SheetSink &sink);

} // namespace risks::report
