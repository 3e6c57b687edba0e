#pragma once

// The instruction journal as a workbook: its rows as the journal numbers
// them, read by the journal's own reader.

#include "reports/journal/JournalRequest.h"
#include "print/sheet/Sheet.h"

namespace risks {
class Connection;
}

namespace risks::report {

// False when the selection holds no row, except for chosen employees: as
// their journal, their sheet has the headings alone.
bool journalSheet(const Connection &db, const JournalRequest &request, SheetSink &sink);

} // namespace risks::report
