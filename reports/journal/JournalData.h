#pragma once

// The instruction journal read into plain data: one row per employee placed
// at a workplace, with the instructions of all the employee's placements.

#include "reports/drvieta/DrVietaData.h"
#include "reports/journal/JournalRequest.h"

namespace risks::report {

struct JournalRow
{
    qint64 strVienID = 0, personalsID = 0;
    QString unit;
    QString vards, uzvards, persKods, amats;
    QList<DrInstruction> instructions; // distinct, by code
};

// VUzvPKAm: the person as the layout prints it.
QString journalPersonText(const JournalRow &row, JournalForm form);

// Reads the rows of a request by unit key, surname and first name; the
// instructions a batch of rows at a time, one query per batch.
class JournalReader
{
public:
    JournalReader(const Connection &db, const JournalRequest &request, int batchSize = 500);

    int rowCount() const { return int(m_rows.size()); }
    std::optional<QList<JournalRow>> next();

private:
    const Connection &m_db;
    int m_batchSize;
    int m_done = 0;
    QList<JournalRow> m_rows; // without instructions
};

} // namespace risks::report
