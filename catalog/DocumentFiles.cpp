/*
 * Checks document names, builds their paths in the document folder and removes the file of a
 * deleted row. It also writes a row's Doc field, but only while the field still holds the value
 * that was read.
 */
#include "catalog/DocumentFiles.h"

#include "data/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace risks {

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Separators of any platform, a drive or stream mark, control characters.
    for (const QChar c : name) {
        // For example, "a/b.doc", "C:x.doc" and a name containing a tab are refused, while "..doc"
        // passes because it is neither "." nor "..".
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString documentPath(const QString &docPath, const QString &name)
{
    if (!isPlainFileName(name))
        return {};
    return QDir(docPath).filePath(name);
}

bool documentExists(const QString &docPath, const QString &name)
{
    const QString path = documentPath(docPath, name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void deleteDocumentOfRow(const QString &docPath, const QString &name)
{
    // A blank name means there is no document. QFile::remove's result is not checked, so a file
    // that stays does not stop the caller.
    if (!name.trimmed().isEmpty() && documentExists(docPath, name))
        QFile::remove(documentPath(docPath, name));
}

bool storeDocumentName(Connection &connection, const QString &table, int key, const QString &read,
                       const QString &name)
{
    bool stored = false;
    connection.transact([&] {
        // updateIfUnchanged reports true when nothing was written because the value changed, so
        // stored is its negation. An empty name writes NULL.
        stored = !connection.updateIfUnchanged(table, key, {{QStringLiteral("Doc"), read}},
                                               {{QStringLiteral("Doc"), name.isEmpty() ? QVariant() : QVariant(name)}});
    });
    return stored;
}

} // namespace risks
