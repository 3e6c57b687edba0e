#pragma once

// The personnel risk assessment: whose reports and which optional parts.

#include "print/PrintContext.h"

#include <QList>

namespace risks::report {

struct DrPersRequest
{
    QList<qint64> employees;     // PersonalsID, one report each, in this order
    bool causes = false;         // chCelonis
    bool acknowledgement = true; // chParaksts
    bool titleDate = true;       // chDat
    PrintContext context;
};

} // namespace risks::report
