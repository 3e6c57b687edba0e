#pragma once

// The examination card's pages and the examination list laid out.

#include "reports/engine/ReportDocument.h"
#include "reports/medical/ExamReportData.h"

namespace risks::report {

// One page of the card for the request's employee; nothing when the
// employee of a first page is gone.
std::optional<ReportDocument> buildExamCard(const Connection &db, const ExamCardRequest &request,
                                            const ReportRun &run);
// QRepMedParbSaraksts; its title bands alone when nobody qualifies.
ReportDocument buildExamList(const Connection &db, const ExamListRequest &request, const ReportRun &run);

// The report names the card pages go by.
QString examCardReportName(ExamCardPage page);

} // namespace risks::report
