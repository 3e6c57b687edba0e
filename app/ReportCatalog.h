#pragma once

#include "print/ReportShape.h"
#include "print/engine/ReportDocument.h"
#include "print/sheet/Sheet.h"

#include <functional>

namespace risks {

class TDM;

// The reports built for the whole database without a selection window: by
// name for the command line and the tests.
struct ReportDefinition
{
    QString name; // e.g. "QRrepFaktors"
    std::function<report::ReportDocument(TDM &, const report::ReportRun &)> build;
    // The report's data as a workbook (--xlsx); every report has one.
    std::function<bool(TDM &, const PrintContext &, report::SheetSink &)> sheet;
};

const QList<ReportDefinition> &reportDefinitions();
// The report of that name (case-insensitive), or null.
const ReportDefinition *findReport(const QString &name);
QStringList reportNames();

// The reports made through a selection window: the command line shows the
// window offscreen, sets its controls and presses its preview button. The
// presets are set first, so the named layout is the one chosen.
struct WindowReportDefinition
{
    QString name;   // e.g. "QRepDrVietaNew"
    QString window; // the selection window's object name, e.g. "fmDrVieta"
    QList<std::pair<QString, QString>> presets; // control object name, value
    QString button = QStringLiteral("buSkatit"); // the button or action that previews it
};

const QList<WindowReportDefinition> &windowReportDefinitions();
const WindowReportDefinition *findWindowReport(const QString &name);

} // namespace risks
