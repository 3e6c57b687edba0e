/*
 * Sends a report to preview or printer through the current output and, when the selection held
 * nothing, shows "data not found" in the context's language.
 */
#include "print/ReportDelivery.h"

#include "shell/User.h"

namespace risks {

ReportOutcome deliverReport(const ReportBuild &build, const PrintContext &context, bool preview,
                            const report::SheetBuild &sheet)
{
    const ReportOutcome outcome = reportOutput().deliver(
        build, context, preview ? ReportDestination::Preview : ReportDestination::Printer, sheet);
    if (outcome == ReportOutcome::Empty)
        showError(context.tx(QStringLiteral("Kļūda"), QStringLiteral("Error")),
                  context.tx(QStringLiteral("Dati nav atrasti!"), QStringLiteral("Data not found!")));
    return outcome;
}

} // namespace risks
