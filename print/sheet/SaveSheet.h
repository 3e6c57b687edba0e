#pragma once

// "Saglabāt kā Excel": asks where, writes the workbook, tells the user what
// went wrong. Shared by the preview, the catalogue grids and the deadlines.

#include "print/PrintContext.h"
#include "print/sheet/Sheet.h"

class QAbstractItemView;
class QAction;
class QToolBar;

#include <functional>

namespace risks::report {

// Asks for a file (suggested from the title) and writes the workbook there.
// True when written; false when cancelled, empty (the user is told "Dati nav
// atrasti!") or failed (the user is told why).
bool saveSheetAs(const SheetBuild &build, const PrintContext &context, const QString &title);

// The rows a grid shows, as one sheet: the visible columns with their
// headings; a cell is a date or a number where the grid's value is one and
// shows as one, otherwise the text the grid shows.
void gridSheet(SheetSink &sink, const QAbstractItemView &view, const QString &title);
// The grid's rows saved as a workbook, asking where.
bool saveGridAs(const QAbstractItemView &view, const PrintContext &context, const QString &title);

// A "Saglabāt kā Excel" button (tbExcel) at the end of a window's toolbar that
// saves the rows the grid shows, titled with the window's caption.
QAction *addGridExport(QToolBar *toolBar, QAbstractItemView *grid, const std::function<PrintContext()> &context);

} // namespace risks::report
