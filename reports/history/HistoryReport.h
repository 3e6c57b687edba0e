#pragma once

// The change history as a document (QRepIzmainas) and as a workbook: the
// journal's rows of a part of the structure, newest first, with the date
// range and user the history window chose.

#include "data/JournalRead.h"
#include "print/ReportShape.h"
#include "print/engine/ReportDocument.h"
#include "print/sheet/Sheet.h"

#include <optional>

namespace risks::report {

struct HistoryRequest
{
    JournalFilter filter;
    QString scopeText; // "Visa organizācija", or the node as the tree shows it
};

QString historyTitle(bool english);
// The scope and every filter set, as the title's second line states them.
QString historyViewText(const HistoryRequest &request, bool english);
// Time, user, kind of change, kind of record, what changed.
SheetFields<JournalEntry> historyFields(bool english);
QString historyCellText(const QVariant &value);

// Read and laid out row by row, so the pages of a PDF go out as they fill
// and memory stays flat however long the history; nothing when the
// selection holds no row.
std::optional<ReportDocument> QRepIzmainas(const Connection &db, const HistoryRequest &request, const ReportRun &run);
// False when the selection holds no row.
bool historySheet(const Connection &db, const HistoryRequest &request, SheetSink &sink, bool english);

} // namespace risks::report
