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

// What a list of deadlines shows: the day the days left are counted from,
// the lead time, and the filters that narrow it (none by default).
struct DeadlineView
{
    QDate countDate;
    int leadDays = 0;
    QString unit;     // the unit's name; empty: every unit
    int kind = -1;    // a DeadlineKind; -1: every kind
};
// "dienas skaitītas no dd.mm.yyyy; struktūrvienība: …; veids: …", naming
// only the filters that are set.
QString deadlineViewText(const DeadlineView &view, bool english);

// The given rows (the ones a window shows) printed and as a sheet; both say
// the view's date and filters under the title.
ReportDocument deadlineList(const QList<Deadline> &rows, const DeadlineView &view, const ReportRun &run);
void deadlineSheet(SheetSink &sink, const QList<Deadline> &rows, const DeadlineView &view, bool english);

// Every deadline of the database within the lead time of the settings, as of
// the printout date: for the command line.
ReportDocument QRepTermini(TDM &dm, const ReportRun &run);
bool QRepTerminiSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

} // namespace risks::report
