#pragma once

// Where a report goes when its selection window's "Skatīt" or "Drukāt" is
// pressed. The program previews or prints; the command line puts its own
// output in place and writes the pages the preview would show to a PDF.

#include "print/ReportShape.h"
#include "print/sheet/Sheet.h"

#include <functional>
#include <optional>

namespace risks {

enum class ReportDestination { Preview, Printer };

enum class ReportOutcome {
    Done,
    Empty,     // the selection held nothing: the window says "Dati nav atrasti!"
    Cancelled, // the user stopped it
    Failed,    // the output failed; the user has been told
};

// Lays a report out for a run (sink and progress chosen by the output);
// nothing when its selection is empty.
using ReportBuild = std::function<std::optional<report::ReportDocument>(const report::ReportRun &run)>;

class ReportOutput
{
public:
    virtual ~ReportOutput() = default;
    // sheet: the report's data for a workbook (the preview's "Saglabāt kā
    // Excel", the command line's --xlsx); none for a report without one.
    // A window that delivers a report per employee hands each of them the
    // same sheet, the workbook of its whole selection: any of the previews
    // saves it all, the command line writes it once.
    virtual ReportOutcome deliver(const ReportBuild &build, const PrintContext &context,
                                  ReportDestination destination, const report::SheetBuild &sheet = {}) = 0;
};

// The output of this run: preview and printer unless another is installed.
ReportOutput &reportOutput();
// Installs another output and returns the previous one (null for the default).
ReportOutput *setReportOutput(ReportOutput *output);

// The program's own: the modal preview keeps the pages; the printer takes
// them as they are laid out. Both show progress with a way to stop.
class WindowReportOutput : public ReportOutput
{
public:
    ReportOutcome deliver(const ReportBuild &build, const PrintContext &context,
                          ReportDestination destination, const report::SheetBuild &sheet = {}) override;
};

} // namespace risks
