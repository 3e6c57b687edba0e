#pragma once

// The catalogue lists: each lays its report out for the whole database.
// Their queries sort empty values first on both engines (NULLS FIRST), where
// the lists have always printed them.

#include "reports/PrintContext.h"
#include "reports/engine/ReportDocument.h"

namespace risks {
class TDM;
}

namespace risks::report {

// Factors, risks and reduction measures.
ReportDocument QRrepFaktors(TDM &dm, const PrintContext &context);
ReportDocument QRrepRisks(TDM &dm, const PrintContext &context);
ReportDocument QRrepRisksPasak(TDM &dm, const PrintContext &context);

// Harmful factors, instructions, protective-equipment groups.
ReportDocument QRepKait(TDM &dm, const PrintContext &context);
ReportDocument QRrepInstr(TDM &dm, const PrintContext &context);
ReportDocument QRrepIALGrupas(TDM &dm, const PrintContext &context);

// Structural units, personnel, positions.
ReportDocument QRrepStrVien(TDM &dm, const PrintContext &context);
ReportDocument QRrepPersonals(TDM &dm, const PrintContext &context);
ReportDocument QRrepAmats(TDM &dm, const PrintContext &context);

// Tool groups and tools.
ReportDocument QRrepInstrGrupa(TDM &dm, const PrintContext &context);
ReportDocument QRrepInstrum(TDM &dm, const PrintContext &context);

// Protective equipment in stock.
ReportDocument QRrepIAL(TDM &dm, const PrintContext &context);

} // namespace risks::report
