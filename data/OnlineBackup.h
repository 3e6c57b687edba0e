#pragma once

#include <QString>

namespace risks {

// Copies an embedded database file to target through the engine's online
// backup: the copy is one consistent state of the database, taken while
// other connections (this program's own or another program's) go on
// reading and writing, and it includes committed rows still held in the
// write-ahead log. The copy is written beside target under another name,
// checked with the engine's integrity check and only then put in place, so
// a failure leaves an earlier file of that name as it was. On failure returns
// false with the reason, naming the file, in error.
bool backupEmbeddedDatabase(const QString &source, const QString &target, QString *error);

} // namespace risks
