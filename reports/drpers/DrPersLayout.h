#pragma once

// The layout of the personnel risk assessment QRepDrPers: one report per
// employee, each its own document.

#include "print/ReportShape.h"
#include "reports/drpers/DrPersData.h"

namespace risks::report {

// The report of one employee.
ReportDocument layoutDrPers(const DrPersEmployee &employee, const DrPersRequest &request, const ReportRun &run);

// Reads the request's employees batch by batch and hands each employee's
// report to deliver, in the request's order; deliver returns false to stop.
void runDrPers(const Connection &db, const DrPersRequest &request,
               const std::function<bool(const DrPersEmployee &)> &deliver);

QString drPersTitle(bool english);

} // namespace risks::report
