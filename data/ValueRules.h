#pragma once

// The values the data functions store, checked where they are written, one
// rule per kind of field, so that every caller (the windows, the command
// line, any later import) gets the same refusal and nothing is written. The
// windows keep their own checks for the immediate message.

#include <QDate>
#include <QString>

namespace risks {

// The dates both engines store as written: 1 January 1900 to 31 December
// 9999. A date not entered (invalid) is always allowed.
inline const QDate kFirstStoredDate(1900, 1, 1);
inline const QDate kLastStoredDate(9999, 12, 31);

// The refusal of a count or period below 0, naming the field; empty when it
// holds.
QString negativeCountRefusal(qint64 value, const QString &field);
// The refusal of a date outside the stored range, naming the field; empty
// when it holds.
QString dateRangeRefusal(const QDate &date, const QString &field);

// The rule of a stored number field, for every row written through the
// connection (catalogue grids and the data functions alike): counts, periods
// and sizes are never below 0, shoe and clothing sizes at most 99. The
// refusal names the field as the windows do; empty when the value holds or
// the field has no such rule.
QString numberFieldRefusal(const QString &table, const QString &field, double value);

} // namespace risks
