/*
 * Handles the document files attached to catalogue rows through their Doc field: attaching a
 * chosen file, opening it, removing it, and clearing references to files that are gone. Each
 * catalogue is described by a DocumentCatalog, which gives its table, the longest allowed file
 * name and the question asked about a missing file; the key column comes from the schema. A change
 * to Doc is written only if the field still holds the value read, and the dataset is read again
 * afterwards. A refused change undoes its file work where it can.
 */
#include "catalog/Documents.h"

#include "catalog/DocumentFiles.h"

#include "data/Settings.h"
#include "shell/User.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/Dati.h"
#include "data/Schema.h"
#include "data/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace risks {

namespace {

const QString docField = QStringLiteral("Doc");

QString keyOf(const QString &table)
{
    const schema::Table *t = schema::table(table);
    // An unknown table gives an empty key name.
    return t ? t->key() : QString();
}

// The path as the user reads it in a message.
QString shownPath(const QString &docPath, const QString &name)
{
    // Used when the name is not a plain file name and so has no path; the message still shows what
    // was asked for.
    return QDir::toNativeSeparators(docPath + QLatin1Char('/') + name);
}

void refuse(const QString &latvian, const QString &english)
{
    showWarning(warningTitle(), tx(latvian, english));
}

} // namespace

const DocumentCatalog &kaitigumsDocuments()
{
    // The table, the longest file name (250 here, 50 for equipment groups) and the question asked
    // when a reference points at no file.
    static const DocumentCatalog c{QStringLiteral("Kaitigums"), 250,
                                   QStringLiteral("Kaitīgumu sarakstā atrasta atsauce uz paskaidrojošo dokumentu, "
                                                  "bet dokuments nav atrasts.")};
    return c;
}

const DocumentCatalog &instrukcijaDocuments()
{
    static const DocumentCatalog c{QStringLiteral("Instrukcija"), 250,
                                   QStringLiteral("Instrukciju sarakstā atrasta atsauce uz paskaidrojošo "
                                                  "dokumentu, bet dokuments nav atrasts.")};
    return c;
}

const DocumentCatalog &ialidzGrupaDocuments()
{
    static const DocumentCatalog c{QStringLiteral("IALidzGrupa"), 50,
                                   QStringLiteral("Individuālo aizsardzības līdzekļu sarakstā atrasta atsauce uz "
                                                  "paskaidrojošo dokumentu, bet dokuments nav atrasts.")};
    return c;
}

QString documentFolder()
{
    return QDir(homeFolder()).filePath(QStringLiteral("Doc"));
}

bool AttachDocument(Dataset &dataset, const DocumentCatalog &catalog, const QString &docPath)
{
    // Only a current row that is already written and has no document yet can take one; attaching
    // never replaces a document.
    if (dataset.currentRow() < 0 || dataset.isInserting())
        return false;
    if (!dataset.value(docField).toString().trimmed().isEmpty())
        return false;
    const QString chosen = user().openFile(tx(QStringLiteral("Piesaistīt failu"), QStringLiteral("Add file")), {},
                                           QStringLiteral("Word Documents (*.doc)|*.doc"));
    if (chosen.isEmpty())
        return false;

    // Only the file name is kept, and the file is copied into the document folder under it.
    const QString name = QFileInfo(chosen).fileName();
    if (!isPlainFileName(name)) {
        refuse(QStringLiteral("Failu nevar saglabāt, jo faila nosaukums nav derīgs!"),
               QStringLiteral("Can't save attached file, file name is not valid!"));
        return false;
    }
    const QString target = documentPath(docPath, name);
    // The checks run in this order: plain name, free target, length. For an equipment group, a
    // free 60-character name is still refused, because its limit is 50.
    if (QFileInfo::exists(target)) {
        refuse(QStringLiteral("Failu nevar saglabāt, jo fails ar tādu nosaukumu jau eksistē!"),
               QStringLiteral("Can't save attached file, file already exist!"));
        return false;
    }
    if (name.size() > catalog.maxNameLength) {
        const QString n = QString::number(catalog.maxNameLength);
        refuse(QStringLiteral("Failu nevar saglabāt, jo faila garums ierobežots līdz %1 simboliem!").arg(n),
               QStringLiteral("Can't save attached file, file length limited to %1 signs!").arg(n));
        return false;
    }
    // QFile::copy never overwrites: a file that appeared meanwhile stays.
    if (!QFile::copy(chosen, target)) {
        refuse(QStringLiteral("Failu nevar saglabāt - lietotājam nav tiesības veidot failus!"),
               QStringLiteral("Can't save attached file, user have not rights to create file!"));
        return false;
    }
    const int key = dataset.value(keyOf(catalog.table)).toInt();
    bool stored = false;
    // From here on the copy exists, and every way out that does not store the name removes it
    // again.
    try {
        stored = storeDocumentName(dataset.connection(), catalog.table, key, dataset.value(docField).toString(), name);
    } catch (...) {
        // The row did not take the name: the folder is left as it was.
        QFile::remove(target);
        throw;
    }
    if (!stored) {
        QFile::remove(target);
        showChangedMeanwhile({});
        // The dataset is read again so the window shows the Doc value the other user wrote.
        dataset.requery();
        return false;
    }
    dataset.requery();
    return true;
}

void openDocumentFile(const QString &docPath, const QString &name, bool latvianOnly)
{
    const QString path = documentPath(docPath, name);
    // A name that is not plain has no path, so the message shows the folder and the name as given.
    const QString shown = path.isEmpty() ? shownPath(docPath, name) : QDir::toNativeSeparators(path);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        const QString latvian = QStringLiteral("Fails ") + shown + QStringLiteral(" nav atrasts!");
        showWarning(latvianOnly ? QStringLiteral("Uzmanību!") : warningTitle(),
                    latvianOnly ? latvian : tx(latvian, QStringLiteral("File ") + shown + QStringLiteral(" not find!")));
        return;
    }
    // Only word-processor documents are opened; the check is on the last
    // three letters of the path in upper case.
    if (path.right(3).toUpper() != QLatin1String("DOC")) {
        refuse(QStringLiteral("Fails ") + shown + QStringLiteral(" netiek atvērts: atvērt var tikai Word "
                                                                 "dokumentus (*.doc)!"),
               QStringLiteral("File ") + shown + QStringLiteral(" is not opened: only Word documents (*.doc) "
                                                                "can be opened!"));
        return;
    }
    // Opening is left to user().openExternally; when it reports failure, an error message names
    // the file.
    if (!user().openExternally(path))
        showError(errorTitle(), tx(QStringLiteral("Failu ") + shown + QStringLiteral(" nevar atvērt!"),
                                   QStringLiteral("Can't open file ") + shown + QLatin1Char('!')));
}

void OpenAttachedDocument(Dataset &dataset, const QString &docPath)
{
    if (dataset.currentRow() < 0 || dataset.isInserting())
        return;
    // Nothing happens without a current row or while a row is being inserted.
    openDocumentFile(docPath, dataset.value(docField).toString());
}

bool RemoveAttachedDocument(Dataset &dataset, const DocumentCatalog &catalog, const QString &docPath)
{
    if (dataset.currentRow() < 0 || dataset.isInserting())
        return false;
    const QString name = dataset.value(docField).toString();
    // Nothing is asked when the row has no document or its file is already gone;
    // CheckDocumentReferences clears references of the second kind.
    if (name.trimmed().isEmpty() || !documentExists(docPath, name))
        return false;
    if (!ask(warningTitle(), tx(QStringLiteral("Vai tiešām dzēst piesaistīto apraksta failu?"),
                                QStringLiteral("Are you sure to delete attached file?"))))
        return false;
    // The reference is emptied first and kept only if the file cannot go,
    // so the row never points at a file that was deleted.
    Connection &connection = dataset.connection();
    const int key = dataset.value(keyOf(catalog.table)).toInt();
    // Each run of the transaction body starts from Removed and records the outcome it reached.
    enum { Removed, ChangedMeanwhile, FileStays } outcome = Removed;
    struct KeepReference {};
    try {
        connection.transact([&] {
            outcome = Removed;
            if (connection.updateIfUnchanged(catalog.table, key, {{docField, name}}, {{docField, QVariant()}})) {
                outcome = ChangedMeanwhile;
                return;
            }
            if (!QFile::remove(documentPath(docPath, name))) {
                outcome = FileStays;
                // Throwing out of the transaction is what keeps the reference, as the comment
                // above says. Only KeepReference is caught below; any other exception reaches the
                // caller.
                throw KeepReference{};
            }
        });
    } catch (const KeepReference &) {
    }
    if (outcome == FileStays) {
        refuse(QStringLiteral("Failu nevar dzēst - lietotājam nav tiesības dzēst failu vai fails ir atvērts!"),
               QStringLiteral("Can't attached delete file, user have not rights to delete file or file is open!"));
        return false;
    }
    if (outcome == ChangedMeanwhile)
        showChangedMeanwhile({});
    dataset.requery();
    // True only when both the reference and the file are gone. A row changed meanwhile is reported
    // and read again, with its file untouched.
    return outcome == Removed;
}

void CheckDocumentReferences(Dataset &query, const DocumentCatalog &catalog, const QString &docPath)
{
    query.open();
    const QString key = keyOf(catalog.table);
    bool asked = false;
    bool clearing = false;
    QList<std::pair<int, QString>> missing;
    // The user is asked once, at the first missing file: yes clears every missing reference found,
    // while no stops the scan and nothing is written. E.g. rows "a.doc" (present), blank, "b.doc"
    // and "c.doc" (both gone) give one question, and then b and c are cleared.
    for (int row = 0; row < query.rowCount(); ++row) {
        const QString name = query.value(row, docField).toString();
        // Existence is checked on the trimmed name, but the untrimmed name is kept, because that
        // is what the row holds when the update compares it.
        if (name.trimmed().isEmpty() || documentExists(docPath, name.trimmed()))
            continue;
        if (!asked) {
            clearing = ask(QStringLiteral("Uzmanību!"),
                           catalog.missingQuestion + QLatin1Char('\n') + QStringLiteral("Vai dzēst atsauci?"));
            asked = true;
        }
        if (!clearing)
            break;
        missing.append({query.value(row, key).toInt(), name});
    }
    // A reference another user set right meanwhile is left as it is now.
    if (!missing.isEmpty()) {
        Connection &connection = query.connection();
        connection.transact([&] {
            // Rows that cannot be locked are left out of the clearing.
            for (const auto &[k, name] : std::as_const(missing))
                if (connection.lockRow(catalog.table, k))
                    connection.updateIfUnchanged(catalog.table, k, {{docField, name}}, {{docField, QVariant()}});
        });
    }
    // Closed after being opened above, whatever the user chose.
    query.close();
}

void checkAllDocumentReferences(TDM &dm, const QString &docPath)
{
    // The three catalogues are checked in turn, each with its own question, so the user may be
    // asked up to three times.
    CheckDocumentReferences(*dm.qKaitigums, kaitigumsDocuments(), docPath);
    CheckDocumentReferences(*dm.qInstrukcija, instrukcijaDocuments(), docPath);
    CheckDocumentReferences(*dm.qIALidzGrupa, ialidzGrupaDocuments(), docPath);
}

} // namespace risks
