#pragma once

// The personnel risk assessment read into plain data, a batch of employees
// at a time.

#include "reports/drpers/DrPersRequest.h"
#include "reports/drvieta/DrVietaData.h"

namespace risks::report {

// One placement of the employee at a workplace, with what the employee has
// there and the workplace's risks.
struct DrPersPlacement
{
    qint64 vpersonalsID = 0, videID = 0, vietaID = 0;
    QString environment, workplace;
    QList<DrInstruction> instructions;
    QList<DrTool> tools;
    QList<DrRisk> risks;
};

struct DrPersEmployee
{
    qint64 personalsID = 0;
    QString surnameName; // UzvVar: surname, blank, first name
    QString unit;        // the employee's own unit
    QString shoeSize, clothingSize; // as printed: empty when not above 0
    QList<DrPersPlacement> placements; // by environment key, then workplace key
};

// Reads the employees of a request in its order; an employee deleted since
// the choice is left out. Each batch takes one query per table.
class DrPersReader
{
public:
    DrPersReader(const Connection &db, const QList<qint64> &employees, int batchSize = 100);

    int employeeCount() const { return int(m_keys.size()); }
    // The next batch, every detail read; nothing after the last.
    std::optional<QList<DrPersEmployee>> next();

private:
    const Connection &m_db;
    QList<qint64> m_keys;
    int m_batchSize;
    int m_done = 0;
};

// The employees to report on, by unit key and surname: every employee of the
// organisation, or of one unit when strVienID is not 0.
QList<qint64> readDrPersEmployees(const Connection &db, int strVienID);

} // namespace risks::report
