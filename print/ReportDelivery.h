#pragma once

#include "print/ReportOutput.h"

namespace risks {

// Previews or prints a report chosen in a selection window, with its
// workbook form (see ReportOutput::deliver); an empty selection says
// "Dati nav atrasti!" ("Data not found!").
ReportOutcome deliverReport(const ReportBuild &build, const PrintContext &context, bool preview,
                            const report::SheetBuild &sheet = {});

} // namespace risks
