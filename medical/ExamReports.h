#pragma once

// The examination card's pages and the examination list laid out.

#include "print/engine/ReportDocument.h"
#include "medical/ExamReportData.h"
#include "print/sheet/Sheet.h"

namespace risks::report {

// One page of the card for the request's employee; nothing when the
// employee of a first page is gone.
std::optional<ReportDocument> buildExamCard(const Connection &db, const ExamCardRequest &request,
                                            const ReportRun &run);
// QRepMedParbSaraksts; its title bands alone when nobody qualifies.
ReportDocument buildExamList(const Connection &db, const ExamListRequest &request, const ReportRun &run);

// The cards of the employees (one card each) as one workbook, whichever page
// is printed: the employees' data and their harmful factors with the next
// examinations, the request's options applied; false when none is left.
bool examCardSheet(const Connection &db, const QList<int> &employees, const ExamCardRequest &request,
                   SheetSink &sink);
// The examination list's employees, a row each.
bool examListSheet(const Connection &db, const ExamListRequest &request, SheetSink &sink);

// The report names the card pages go by.
QString examCardReportName(ExamCardPage page);

} // namespace risks::report
