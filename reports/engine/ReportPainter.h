#pragma once

#include "reports/engine/ReportDocument.h"

class QPainter;
class QPrinter;

namespace risks::report {

// Paints one page of the document with its top left corner at the painter's
// origin, at unitToDevice device pixels per layout unit. The painter's device
// resolution is taken into account for the text sizes.
void paintPage(QPainter &painter, const ReportDocument &doc, int pageIndex, qreal unitToDevice);

// Writes the whole document to a PDF file; the error text is empty on success.
QString writePdf(const ReportDocument &doc, const QString &path);

// Prints pages fromPage..toPage (1-based positions in the document, 0 for
// all) on a printer that is set up already; the error text is empty on success.
QString printDocument(const ReportDocument &doc, QPrinter &printer, int fromPage = 0, int toPage = 0);

} // namespace risks::report
