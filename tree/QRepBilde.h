#pragma once

// The printout of an environment's or workplace's picture: one A4 page with
// the printout date, the organisation's name, the name as title and the
// picture below.

#include "print/PrintContext.h"
#include "print/engine/ReportDocument.h"

#include <QImage>
#include <QSize>

namespace risks::report {

// The picture fills an area of at most 674 x 543 layout units (1/96 inch);
// a picture of this many pixels covers it at 300 dots per inch, as much as a
// printer shows.
inline constexpr QSize kQRepBildePicturePixels{2107, 1697};

ReportDocument QRepBilde(const PrintContext &context, const QString &title, const QImage &picture);

} // namespace risks::report
