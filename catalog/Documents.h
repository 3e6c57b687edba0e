#pragma once

// Documents attached to catalogue rows: one file per row, kept in the
// document folder ("Doc" in the program folder) under the name stored in the
// row's Doc field. Everything here acts on the current row of a catalogue
// dataset; the window writes a row being typed before it calls in.

#include <QString>

namespace risks {

class Connection;
class Dataset;
class TDM;

// One catalogue that attaches documents.
struct DocumentCatalog
{
    QString table;            // "Kaitigums", "Instrukcija", "IALidzGrupa"
    int maxNameLength;        // longest file name accepted on attach
    QString missingQuestion;  // first line of the start-up question (Latvian only)
};
const DocumentCatalog &kaitigumsDocuments();
const DocumentCatalog &instrukcijaDocuments();
const DocumentCatalog &ialidzGrupaDocuments();

// The document folder of this run.
QString documentFolder();

// A document name is a plain file name. Anything that could lead out of the
// document folder (a folder part, "." or "..") is not one.
bool isPlainFileName(const QString &name);
// The document's path in the folder; empty when the name is not a plain
// file name.
QString documentPath(const QString &docPath, const QString &name);
// Whether the document exists as a file in the folder.
bool documentExists(const QString &docPath, const QString &name);

// Asks for a file and copies it into the folder as the current row's
// document. Returns true when the row got its document.
bool AttachDocument(Dataset &dataset, const DocumentCatalog &catalog, const QString &docPath);
// Opens the current row's document with the system's application.
void OpenAttachedDocument(Dataset &dataset, const QString &docPath);
// Opens a document by name; latvianOnly keeps the not-found message Latvian
// in both interface languages.
void openDocumentFile(const QString &docPath, const QString &name, bool latvianOnly = false);
// After a question, deletes the current row's document file and empties
// the row's reference. Returns true when it was removed.
bool RemoveAttachedDocument(Dataset &dataset, const DocumentCatalog &catalog, const QString &docPath);

// A catalogue row is being deleted: its document goes with it. A file that
// cannot be deleted stays; the deletion of the row goes on.
void deleteDocumentOfRow(const QString &docPath, const QString &name);

// The start-up check of one catalogue through its shared query: rows that
// refer to a missing file are found; after one question (Yes) every such
// reference is emptied, No leaves them all. The query is closed afterwards.
void CheckDocumentReferences(Dataset &query, const DocumentCatalog &catalog, const QString &docPath);
// The check of the three catalogues in their order.
void checkAllDocumentReferences(TDM &dm, const QString &docPath);

// Plain writes of the Doc field.
void storeDocumentName(const Connection &connection, const QString &table, int key, const QString &name);

} // namespace risks
