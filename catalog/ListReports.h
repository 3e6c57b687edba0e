#pragma once

// The catalogue lists: each lays its report out for the whole database, with
// one query per table (their requests are empty: the whole catalogue). With
// the print context alone the pages are kept; a run may stream them. Each
// list's ...Sheet writes the same rows from the same reader as a workbook.
// Their queries sort empty values first on both engines (NULLS FIRST), where
// the lists have always printed them.

#include "print/ReportShape.h"
#include "print/engine/ReportDocument.h"
#include "print/sheet/Sheet.h"

namespace risks {
class TDM;
}

namespace risks::report {

// Factors, risks and reduction measures.
ReportDocument QRrepFaktors(TDM &dm, const ReportRun &run);
bool QRrepFaktorsSheet(TDM &dm, const PrintContext &context, SheetSink &sink);
ReportDocument QRrepRisks(TDM &dm, const ReportRun &run);
bool QRrepRisksSheet(TDM &dm, const PrintContext &context, SheetSink &sink);
ReportDocument QRrepRisksPasak(TDM &dm, const ReportRun &run);
bool QRrepRisksPasakSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

// Harmful factors, instructions, protective-equipment groups.
ReportDocument QRepKait(TDM &dm, const ReportRun &run);
bool QRepKaitSheet(TDM &dm, const PrintContext &context, SheetSink &sink);
ReportDocument QRrepInstr(TDM &dm, const ReportRun &run);
bool QRrepInstrSheet(TDM &dm, const PrintContext &context, SheetSink &sink);
ReportDocument QRrepIALGrupas(TDM &dm, const ReportRun &run);
bool QRrepIALGrupasSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

// Structural units, personnel, positions.
ReportDocument QRrepStrVien(TDM &dm, const ReportRun &run);
bool QRrepStrVienSheet(TDM &dm, const PrintContext &context, SheetSink &sink);
ReportDocument QRrepPersonals(TDM &dm, const ReportRun &run);
bool QRrepPersonalsSheet(TDM &dm, const PrintContext &context, SheetSink &sink);
ReportDocument QRrepAmats(TDM &dm, const ReportRun &run);
bool QRrepAmatsSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

// Tool groups and tools.
ReportDocument QRrepInstrGrupa(TDM &dm, const ReportRun &run);
bool QRrepInstrGrupaSheet(TDM &dm, const PrintContext &context, SheetSink &sink);
ReportDocument QRrepInstrum(TDM &dm, const ReportRun &run);
bool QRrepInstrumSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

// Protective equipment in stock.
ReportDocument QRrepIAL(TDM &dm, const ReportRun &run);
bool QRrepIALSheet(TDM &dm, const PrintContext &context, SheetSink &sink);

} // namespace risks::report
