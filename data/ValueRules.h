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

} // namespace risks
