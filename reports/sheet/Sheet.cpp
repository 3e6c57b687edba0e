/*
 * Converts stored database values into sheet cell values. Null, invalid or out-of-range values
 * become empty cells.
 */
#include "reports/sheet/Sheet.h"

#include "data/Dialect.h"

#include <cmath>

namespace risks::report {

QVariant numberCell(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    bool ok = false;
    const double value = stored.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return stored.toString();
    // Whole values below 1e15 in magnitude become integers: 12.0 gives 12, while 12.5 stays a
    // double. Non-numbers and infinities keep their text.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return qint64(value);
    return value;
}

QVariant dateCell(const QVariant &stored, int firstSetDay)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    const QDate date = dateFromDb(stored);
    // An invalid date, or one whose day serial is below firstSetDay, gives an empty cell.
    if (!date.isValid() || daySerial(date) < firstSetDay)
        return {};
    return date;
}

QVariant textCell(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace risks::report
