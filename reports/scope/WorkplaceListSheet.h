#pragma once

// The workplace list and the collective-measures reports as a workbook:
// a row per workplace with the parts the layout prints under it.

#include "reports/scope/WorkplaceListLayout.h"
#include "print/sheet/Sheet.h"

namespace risks::report {

// The workplaces as the form shows them; false when there are none.
bool workplaceListSheet(const WorkplaceListForm &form, const QList<ListedWorkplace> &workplaces, SheetSink &sink);

} // namespace risks::report
