/*
 * Keeps the process-wide report output and implements the program's window-based one. reportOutput
 * returns an installed output, or else a static WindowReportOutput. WindowReportOutput::deliver
 * runs the build under a progress window. For preview it builds the whole document and opens the
 * preview. For printing it streams pages to the default printer as they are laid out, then checks
 * cancellation, emptiness and stream errors in that order.
 */
#include "print/ReportOutput.h"

#include "shell/User.h"
#include "data/Texts.h"
#include "print/ReportPreview.h"
#include "print/ReportProgress.h"
#include "print/engine/ReportPainter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace risks {

namespace {

ReportOutput *g_output = nullptr;

} // namespace

ReportOutput &reportOutput()
{
    static WindowReportOutput windows;
    return g_output ? *g_output : windows;
}

ReportOutput *setReportOutput(ReportOutput *output)
{
    // The previous pointer is returned so the caller can put it back. Passing null restores the
    // window output.
    return std::exchange(g_output, output);
}

ReportOutcome WindowReportOutput::deliver(const ReportBuild &build, const PrintContext &context,
                                          ReportDestination destination, const report::SheetBuild &sheet)
{
    ProgressWindow progress(context.tx(QStringLiteral("Atskaite"), QStringLiteral("Report")));
    if (destination == ReportDestination::Preview) {
        // The preview keeps every page it may show.
        const std::optional<report::ReportDocument> doc = build(report::ReportRun{context, nullptr, &progress});
        // Cancellation is checked before emptiness, so a stopped build reports Cancelled even when
        // it returned no document.
        if (progress.cancelled())
            return ReportOutcome::Cancelled;
        if (!doc)
            return ReportOutcome::Empty;
        previewReport(*doc, nullptr, sheet, context);
        return ReportOutcome::Done;
    }

    const std::optional<QPrinterInfo> printerInfo = defaultPrinterOrSay();
    if (!printerInfo)
        return ReportOutcome::Failed;
    QPrinter printer(*printerInfo, QPrinter::HighResolution);
    report::PrinterPageStream stream(printer);
    const std::optional<report::ReportDocument> doc = build(report::ReportRun{context, &stream, &progress});
    if (progress.cancelled()) {
        // The printer job is aborted before the stream is closed, so the pages already sent are
        // dropped.
        printer.abort();
        stream.finish();
        return ReportOutcome::Cancelled;
    }
    if (!doc)
        return ReportOutcome::Empty;
    // Printing counts as failed when closing the stream fails or when the stream recorded an error
    // text.
    if (!stream.finish() || !stream.error().isEmpty()) {
        showError(errorTitle(), stream.error());
        return ReportOutcome::Failed;
    }
    return ReportOutcome::Done;
}

} // namespace risks
