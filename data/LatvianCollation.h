#pragma once

#include <QSqlDatabase>
#include <QString>

namespace risks {

// Latvian alphabetical order (Č after C, Š after S, long vowels beside their
// short ones); texts equal in that order fall back to byte order, so equality
// stays exact.
int latvianCompare(const QString &a, const QString &b);
inline bool latvianLess(const QString &a, const QString &b) { return latvianCompare(a, b) < 0; }

// Registers the collation "lv" that the text columns of an embedded database
// are declared with. Must run on every SQLite connection before any sorted
// query or write.
void registerLatvianCollation(QSqlDatabase &db);

} // namespace risks
