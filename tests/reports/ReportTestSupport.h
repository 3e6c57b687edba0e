#pragma once

#include "reports/engine/ReportDocument.h"

#include <QStringList>
#include <optional>

namespace risks::test {

// Where one text was placed.
struct Placed
{
    int page = -1; // 0-based
    QString band;
    QRectF rect;
};

// The first item whose text is exactly text; nothing when there is none.
std::optional<Placed> find(const report::ReportDocument &doc, const QString &text);

// The texts of the document line by line (items of one page with the same
// top), left to right; only items of band when it is given, only of page
// (0-based) when it is not -1.
QList<QStringList> lines(const report::ReportDocument &doc, const QString &band = {}, int page = -1);

// The texts of one page (0-based) in reading order.
QStringList pageTexts(const report::ReportDocument &doc, int page);

// The text pdftotext reads from a PDF file (layout kept), or nothing when
// poppler's pdftotext is not installed.
std::optional<QString> pdfText(const QString &pdfPath);

} // namespace risks::test
