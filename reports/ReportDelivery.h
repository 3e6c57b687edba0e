#pragma once

#include "reports/ReportOutput.h"

namespace risks {

// Previews or prints a report chosen in a selection window; an empty
// selection says "Dati nav atrasti!" ("Data not found!").
ReportOutcome deliverReport(const ReportBuild &build, const PrintContext &context, bool preview);

} // namespace risks
