#pragma once

// The four protective-equipment reports laid out from their data.

#include "reports/ppe/PpeReportData.h"
#include "reports/engine/ReportDocument.h"
#include "reports/sheet/Sheet.h"

#include <optional>

namespace risks {
class TDM;
}

namespace risks::report {

// QRepDrPersIALidz; nothing when the selection holds no employee with a
// linked group.
std::optional<ReportDocument> buildPersIALidz(const Connection &db, const PersIALidzRequest &request,
                                              const ReportRun &run);
// QRepInvIALidz and QRepDrNovecIALidz print their frame when nothing qualifies.
ReportDocument buildInvIALidz(const Connection &db, const InvIALidzRequest &request, const ReportRun &run);
ReportDocument buildNovecIALidz(const Connection &db, const NovecIALidzRequest &request, const ReportRun &run);
// QRepIALAtblstiba, for the whole organisation.
ReportDocument QRepIALAtblstiba(TDM &dm, const ReportRun &run);
// Its rows as a workbook sheet.
bool QRepIALAtblstibaSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

} // namespace risks::report
