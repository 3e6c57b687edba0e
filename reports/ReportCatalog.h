#pragma once

#include "reports/PrintContext.h"
#include "reports/engine/ReportDocument.h"

#include <functional>

namespace risks {

class TDM;

// The reports that can be built for the whole database without a selection
// window: by name for the command line and the tests.
struct ReportDefinition
{
    QString name; // e.g. "QRrepFaktors"
    std::function<report::ReportDocument(TDM &, const PrintContext &)> build;
};

const QList<ReportDefinition> &reportDefinitions();
// The report of that name (case-insensitive), or null.
const ReportDefinition *findReport(const QString &name);
QStringList reportNames();

} // namespace risks
