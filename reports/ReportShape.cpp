/*
 * Query helpers: readRows hands each row of a statement to a callback, and placeholders with
 * boundKeys build an IN list and its bound values from a list of keys.
 */
#include "reports/ReportShape.h"

#include <QSqlError>

namespace risks::report {

void readRows(const Connection &db, const QString &sql, const QVariantList &values,
              const std::function<void(const QSqlQuery &)> &row)
{
    QSqlQuery q = db.exec(sql, values);
    while (q.next())
        row(q);
    // The error is checked only after the loop, so rows read before a failure have already been
    // handed to the callback.
    if (q.lastError().isValid())
        throw DbError(q.lastError(), sql);
}

QString placeholders(qsizetype n)
{
    QString out;
    out.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i)
        out += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return out;
}

QVariantList boundKeys(const QList<qint64> &keys)
{
    QVariantList out;
    out.reserve(keys.size());
    for (qint64 key : keys)
        out.append(key);
    return out;
}

} // namespace risks::report
