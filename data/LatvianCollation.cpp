/*
 * Orders text in Latvian alphabetical order, both for C++ code and for SQLite, using one QCollator
 * per thread. When the collator finds two texts equal, an exact comparison breaks the tie, so
 * texts that differ never compare as equal. registerLatvianCollation takes the raw SQLite handle
 * from the Qt driver and registers the byte-level comparer on it, under the dialect's collation
 * name.
 */
#include "data/LatvianCollation.h"

#include "data/DbError.h"
#include "data/Dialect.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDriver>
#include <sqlite3.h>
#include <cstring>

namespace risks {

namespace {

QCollator makeCollator()
{
    QCollator c(QLocale(QLocale::Latvian, QLocale::Latvia));
    c.setCaseSensitivity(Qt::CaseSensitive);
    c.setNumericMode(false);
    return c;
}

QCollator &collator()
{
    // Each thread builds its own collator on first use, so SQLite connections and callers on
    // different threads never share one QCollator object.
    thread_local QCollator c = makeCollator();
    return c;
}

// SQLite passes UTF-8 bytes with explicit lengths and no terminator. When the collator sees a tie,
// memcmp over the shorter length decides. If the bytes still match, the length difference decides.
int sqliteLatvianCompare(void *, int len1, const void *s1, int len2, const void *s2)
{
    const QString a = QString::fromUtf8(static_cast<const char *>(s1), len1);
    const QString b = QString::fromUtf8(static_cast<const char *>(s2), len2);
    const int c = collator().compare(a, b);
    if (c != 0)
        return c;
    const int common = std::min(len1, len2);
    const int bytes = std::memcmp(s1, s2, size_t(common));
    if (bytes != 0)
        return bytes;
    return len1 - len2;
}

} // namespace

int latvianCompare(const QString &a, const QString &b)
{
    const int c = collator().compare(a, b);
    if (c != 0)
        return c;
    return QString::compare(a, b, Qt::CaseSensitive);
}

void registerLatvianCollation(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // The handle is cast to sqlite3* only after its type name confirms that it holds one.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The embedded database handle is not available"));
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.data());
    const QByteArray name = Dialect::collation().toUtf8();
    if (sqlite3_create_collation_v2(raw, name.constData(), SQLITE_UTF8, nullptr, &sqliteLatvianCompare, nullptr)
        != SQLITE_OK)
        throw DbError(QStringLiteral("Could not register the Latvian collation"));
}

} // namespace risks
