#pragma once

// The deadlines as a list: its columns (shared by the window's grid, the
// printout and the spreadsheet), the printed list and the sheet.

#include "deadlines/Deadlines.h"
#include "print/ReportShape.h"
#include "print/engine/ReportDocument.h"
#include "print/sheet/Sheet.h"

namespace risks {
class TDM;
}

namespace risks::report {

// Kind, employee, unit, workplaces, protective device, pieces, date, days
// left; typed values (dates, numbers) for the sheet, shown as texts elsewhere.
SheetFields<Deadline> deadlineFields(bool english);
// A cell value as the grid and the printout show it: dates "dd.mm.yyyy".
QString deadlineCellText(const QVariant &value);

// "Termiņi (nokavētie un tuvāko N dienu)"
QString deadlineTitle(bool english, int leadDays);

// The given rows (the ones a window shows) printed and as a sheet.
ReportDocument deadlineList(const QList<Deadline> &rows, int leadDays, const ReportRun &run);
void deadlineSheet(SheetSink &sink, const QList<Deadline> &rows, int leadDays, bool english);

// Every deadline of the database within the lead time of the settings, as of
// the printout date: for the command line.
ReportDocument QRepTermini(TDM &dm, const ReportRun &run);
bool QRepTerminiSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

} // namespace risks::report
