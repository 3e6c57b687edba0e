#pragma once

// The printout of an environment's or workplace's picture: one A4 page with
// the printout date, the organisation's name, the name as title and the
// picture below.

#include "print/PrintContext.h"
#include "print/engine/ReportDocument.h"

#include <QImage>

namespace risks::report {

ReportDocument QRepBilde(const PrintContext &context, const QString &title, const QImage &picture);

} // namespace risks::report
