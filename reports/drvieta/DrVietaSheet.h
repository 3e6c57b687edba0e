#pragma once

// The workplace risk assessment as a workbook: the workplaces, their risks
// and their workers, a sheet each, read by the report's own reader.

#include "reports/drvieta/DrVietaData.h"
#include "reports/drvieta/DrVietaRequest.h"
#include "print/sheet/Sheet.h"

namespace risks {
class Connection;
}

namespace risks::report {

// False when the selection holds no workplace.
bool drVietaSheet(const Connection &db, const DrVietaRequest &request, SheetSink &sink);

// The columns of a workplace risk, shared with the personnel assessment:
// factor, risk, assessment, the cause when asked for, harms, measures and
// protective-equipment groups (one per line).
SheetFields<DrRisk> drRiskFields(const PrintContext &c, bool causes);
// Instructions ("code name", with " (n)" counts when asked) and tools, one
// per line.
QString drInstructionLines(const QList<DrInstruction> &list, bool counts);
QString drToolLines(const QList<DrTool> &list, bool counts);

} // namespace risks::report
