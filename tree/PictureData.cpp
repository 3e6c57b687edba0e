#include "tree/PictureData.h"

#include "data/Connection.h"

namespace risks {

namespace {

// Only these fixed statements run: table and key names never come from input.
QString pictureSql(PictureOwner owner, const char *pattern)
{
    const QString table = owner == PictureOwner::Workplace ? QStringLiteral("Vieta")
        : owner == PictureOwner::Equipment                  ? QStringLiteral("IALidz")
                                                            : QStringLiteral("Vide");
    return QString::fromLatin1(pattern).arg(table, table + QStringLiteral("ID"));
}

} // namespace

QByteArray readPicture(const Connection &connection, PictureOwner owner, int key)
{
    return connection.scalar(pictureSql(owner, "SELECT Bilde FROM %1 WHERE %2 = ?"), {key}).toByteArray();
}

QString readPictureOwnerName(const Connection &connection, PictureOwner owner, int key)
{
    // The name field is named as the table.
    return connection.scalar(pictureSql(owner, "SELECT %1 FROM %1 WHERE %2 = ?"), {key}).toString();
}

void writePicture(Connection &connection, PictureOwner owner, int key, const QByteArray &bilde)
{
    connection.transact([&] {
        // A row deleted meanwhile takes nothing, and says so.
        if (connection.exec(pictureSql(owner, "UPDATE %1 SET Bilde = ? WHERE %2 = ?"), {bilde, key}).numRowsAffected() < 1)
            throw DbError(DbErrorKind::Gone, DbError::userMessage(DbErrorKind::Gone));
    });
}

void clearPicture(Connection &connection, PictureOwner owner, int key)
{
    connection.transact([&] { connection.exec(pictureSql(owner, "UPDATE %1 SET Bilde = NULL WHERE %2 = ?"), {key}); });
}

} // namespace risks
