#pragma once

// Documents attached to catalogue rows: one file per row, kept in the
// document folder ("Doc" in the program folder) under the name stored in the
// row's Doc field. Everything here acts on the current row of a catalogue
// dataset; the window writes a row being typed before it calls in.

#include "catalog/DocumentFiles.h"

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

// The start-up check of one catalogue through its shared query: rows that
// refer to a missing file are found; after one question (Yes) every such
// reference is emptied, No leaves them all. The query is closed afterwards.
void CheckDocumentReferences(Dataset &query, const DocumentCatalog &catalog, const QString &docPath);
// The check of the three catalogues in their order.
void checkAllDocumentReferences(TDM &dm, const QString &docPath);

} // namespace risks
