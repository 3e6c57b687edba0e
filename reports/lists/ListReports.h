#pragma once

// The catalogue lists: each lays its report out for the whole database, with
// one query per table (their requests are empty: the whole catalogue). With
// the print context alone the pages are kept; a run may stream them.
// Their queries sort empty values first on both engines (NULLS FIRST), where
// the lists have always printed them.

#include "reports/ReportShape.h"
#include "reports/engine/ReportDocument.h"

namespace risks {
class TDM;
}

namespace risks::report {

// Factors, risks and reduction measures.
ReportDocument QRrepFaktors(TDM &dm, const ReportRun &run);
ReportDocument QRrepRisks(TDM &dm, const ReportRun &run);
ReportDocument QRrepRisksPasak(TDM &dm, const ReportRun &run);

// Harmful factors, instructions, protective-equipment groups.
ReportDocument QRepKait(TDM &dm, const ReportRun &run);
ReportDocument QRrepInstr(TDM &dm, const ReportRun &run);
ReportDocument QRrepIALGrupas(TDM &dm, const ReportRun &run);

// Structural units, personnel, positions.
ReportDocument QRrepStrVien(TDM &dm, const ReportRun &run);
ReportDocument QRrepPersonals(TDM &dm, const ReportRun &run);
ReportDocument QRrepAmats(TDM &dm, const ReportRun &run);

// Tool groups and tools.
ReportDocument QRrepInstrGrupa(TDM &dm, const ReportRun &run);
ReportDocument QRrepInstrum(TDM &dm, const ReportRun &run);

// Protective equipment in stock.
ReportDocument QRrepIAL(TDM &dm, const ReportRun &run);

} // namespace risks::report
