#pragma once

// The instruction journal: whose rows, which layout and what each row says
// besides the employee.

#include "print/PrintContext.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace risks::report {

enum class JournalForm {
    Names,  // QRepDrVietaZurnals: name, personal code and position
    Sample, // QRepDrVietaZurnalsAmats: "Paraugs", the position alone
};

enum class JournalScope { All, Unit, Employees };

struct JournalRequest
{
    JournalForm form = JournalForm::Names;
    JournalScope scope = JournalScope::All;
    int strVienID = 0;            // Unit
    QList<qint64> employees;      // Employees: PersonalsID
    QString instructionKind;      // the caption of the ticked kind option
    QStringList instructors;      // the instructors column, one line each
    bool titleDate = true;        // chDat
    int spacing = 0;              // edAtstarpe, 0..9
    bool secondLogo = false;      // rbDrukatKovra rather than rbDrukatVelmo
    QDate rowDate;                // the date of every row: today
    PrintContext context;
};

} // namespace risks::report
