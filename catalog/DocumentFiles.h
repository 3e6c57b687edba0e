#pragma once

// The files of attached documents and the rows' references to them: plain
// work on names, paths and the Doc field, without asking the user anything.

#include <QString>

namespace risks {

class Connection;

// A document name is a plain file name. Anything that could lead out of the
// document folder (a folder part, "." or "..") is not one.
bool isPlainFileName(const QString &name);
// The document's path in the folder; empty when the name is not a plain
// file name.
QString documentPath(const QString &docPath, const QString &name);
// Whether the document exists as a file in the folder.
bool documentExists(const QString &docPath, const QString &name);

// A catalogue row is being deleted: its document goes with it. A file that
// cannot be deleted stays; the deletion of the row goes on.
void deleteDocumentOfRow(const QString &docPath, const QString &name);

// Writes the Doc field of a row while it still holds the name read (empty:
// none); false when another user changed it meanwhile and nothing was written.
bool storeDocumentName(Connection &connection, const QString &table, int key, const QString &read,
                       const QString &name);

} // namespace risks
