/*
 * Builds the SQL fragments that differ between SQLite and PostgreSQL, and converts dates between
 * Qt types and the stored text form. Day serials count from 30 December 1899 on both sides:
 * daySerial in C++ and dayOf in SQL. Dates are bound as text "yyyy-MM-dd HH:mm:ss", and reading
 * accepts native Qt date types or ISO-like text.
 */
#include "data/Dialect.h"

#include <QDateTime>

namespace risks {

namespace {
// Serial 0.
const QDate serialEpoch(1899, 12, 30);
}

QString engineName(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

QString Dialect::dayOf(const QString &expr) const
{
    // julianday of 1899-12-30 at midnight is 2415018.5, so 1899-12-31 gives 1; date() drops the
    // time first, and NULL stays NULL.
    if (m_engine == Engine::SQLite)
        return QStringLiteral("CAST(julianday(date(%1)) - 2415018.5 AS INTEGER)").arg(expr);
    // Subtracting two PostgreSQL dates gives whole days as an integer.
    return QStringLiteral("(CAST(%1 AS DATE) - DATE '1899-12-30')").arg(expr);
}

QString Dialect::monthOf(const QString &expr) const
{
    if (m_engine == Engine::SQLite)
        return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::yearOf(const QString &expr) const
{
    if (m_engine == Engine::SQLite)
        return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::concat(const QStringList &expressions) const
{
    QStringList parts;
    for (const QString &e : expressions)
        parts << QStringLiteral("COALESCE(%1, '')").arg(e);
    // Example: {"a", "b"} becomes "(COALESCE(a, '') || COALESCE(b, ''))".
    return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

QString Dialect::latvian(const QString &textExpr) const
{
    // On the server an explicit collation would only repeat the column's,
    // and it would make an ORDER BY of a SELECT DISTINCT differ from the
    // selected column, which the server refuses.
    if (m_engine == Engine::PostgreSQL)
        return textExpr;
    // On SQLite the collation is named in the statement, as "expr COLLATE lv".
    return textExpr + QStringLiteral(" COLLATE ") + collation();
}

int daySerial(const QDate &date)
{
    // Example: 1900-01-01 gives 2.
    return int(serialEpoch.daysTo(date));
}

QDate dateFromSerial(int serial)
{
    return serialEpoch.addDays(serial);
}

QVariant dateToDb(const QDate &date)
{
    // An invalid date binds a NULL typed as text.
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // The time is always midnight, so whole dates sit in the same text form as stored date-times.
    return date.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

QVariant dateTimeToDb(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant toBindable(const QVariant &v)
{
    // Only QDate and QDateTime are converted; every other type passes through unchanged.
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return dateToDb(v.toDate());
    case QMetaType::QDateTime:
        return dateTimeToDb(v.toDateTime());
    default:
        return v;
    }
}

QDateTime dateTimeFromDb(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    // Text such as "yyyy-MM-dd HH:mm:ss" gets its blank replaced by T to become ISO. It is tried
    // with milliseconds, then as plain ISO, and last as a bare date from its first ten characters.
    // Anything else yields an invalid QDateTime.
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

QDate dateFromDb(const QVariant &value)
{
    // An unreadable or NULL value gives an invalid QDate.
    return dateTimeFromDb(value).date();
}

} // namespace risks
