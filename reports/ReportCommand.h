#pragma once

#include <QString>

namespace risks {

// The command line's --report NAME --pdf FILE: opens the database of the
// program folder, lays the report out for the whole database and writes it
// as PDF, without a window. Returns the exit code; problems go to stderr.
int writeReportPdf(const QString &name, const QString &pdfPath);

} // namespace risks
