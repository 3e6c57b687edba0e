#pragma once

// The four protective-equipment reports laid out from their data.

#include "ppe/PpeReportData.h"
#include "print/engine/ReportDocument.h"
#include "print/sheet/Sheet.h"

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
// Their data as workbooks, from the same readers: a row per employee and
// linked group; the items as the stock list has them; a row per issue.
// The inventory and validity sheets, as their printouts, are written when
// nothing qualifies; the personnel one is not (false).
bool persIALidzSheet(const Connection &db, const PersIALidzRequest &request, SheetSink &sink);
bool invIALidzSheet(const Connection &db, const InvIALidzRequest &request, SheetSink &sink);
bool novecIALidzSheet(const Connection &db, const NovecIALidzRequest &request, SheetSink &sink);
// QRepIALAtblstiba, for the whole organisation.
ReportDocument QRepIALAtblstiba(TDM &dm, const ReportRun &run);
// Its rows as a workbook sheet.
bool QRepIALAtblstibaSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

} // namespace risks::report
