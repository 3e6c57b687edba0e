#pragma once

// The two layouts of the instruction journal: with names
// (QRepDrVietaZurnals) and the sample by position (QRepDrVietaZurnalsAmats).

#include "print/ReportShape.h"
#include "reports/journal/JournalData.h"

#include <memory>

namespace risks::report {

class JournalLayout
{
public:
    JournalLayout(const JournalRequest &request, const ReportRun &run);
    ~JournalLayout();

    void add(const JournalRow &row);
    ReportDocument finish();
    bool stopped() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Reads and lays out one journal. Empty when the selection holds no row,
// except for chosen employees: they get a journal without rows.
std::optional<ReportDocument> buildJournal(const Connection &db, const JournalRequest &request, const ReportRun &run);

// Every row of the request, instructions read, for laying out journals of
// single employees from one reading.
QList<JournalRow> readJournalRows(const Connection &db, const JournalRequest &request);

QString journalTitle();

} // namespace risks::report
