#pragma once

// The three layouts of the workplace risk assessment. Each takes the
// workplaces in printing order, a batch at a time, and feeds their bands to a
// ReportLayout; finish() adds what follows the last workplace.

#include "print/ReportShape.h"
#include "reports/drvieta/DrVietaData.h"

#include <memory>

namespace risks::report {

class DrVietaLayout
{
public:
    virtual ~DrVietaLayout() = default;
    virtual void add(const DrWorkplace &workplace) = 0;
    virtual ReportDocument finish() = 0;
    virtual bool stopped() const = 0;
};

// The layout the request's form asks for, attached to the run's sink and progress.
std::unique_ptr<DrVietaLayout> makeDrVietaLayout(const DrVietaRequest &request, const ReportRun &run);

// Reads and lays out the whole report: the reader's batches go through the
// layout as they come. Empty when the selection holds no workplace.
std::optional<ReportDocument> buildDrVieta(const Connection &db, const DrVietaRequest &request, const ReportRun &run);

// The report's title, the same for the three layouts.
QString drVietaTitle(bool english);

} // namespace risks::report
