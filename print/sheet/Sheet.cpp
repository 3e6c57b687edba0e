/*
 * Converts stored and printed values into the typed cells a SheetSink writes, and gives the column
 * headings several reports share. Each converter turns null, invalid or blank input into a null
 * QVariant, which the sinks write as an empty cell. Whole numbers become qint64 and printed
 * dd.MM.yyyy texts become QDate. Text that parses as neither is handed on unchanged, untrimmed.
 * The headings pick their language through PrintContext::tx.
 */
#include "print/sheet/Sheet.h"

#include "data/Dialect.h"

#include <cmath>

namespace risks::report {

QVariant numberCell(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    bool ok = false;
    const double value = stored.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return stored.toString();
    // Whole values below 1e15 in size become qint64, so 12.0 is written as 12 while 2.5 stays a
    // double; larger whole values stay doubles.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return qint64(value);
    return value;
}

QVariant dateCell(const QVariant &stored, int firstSetDay)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    const QDate date = dateFromDb(stored);
    if (!date.isValid() || daySerial(date) < firstSetDay)
        return {};
    return date;
}

QVariant textCell(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant numberTextCell(const QString &printed)
{
    const QString trimmed = printed.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    // The parse only decides the case; numberCell converts the trimmed text again, so "  25.0"
    // becomes qint64 25, while "n/a" is kept as the original text.
    trimmed.toDouble(&ok);
    return ok ? numberCell(trimmed) : QVariant(printed);
}

QVariant dateTextCell(const QString &printed)
{
    const QString trimmed = printed.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QDate date = QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy"));
    return date.isValid() ? QVariant(date) : QVariant(printed);
}

QVariant linesCell(const QStringList &items)
{
    return textCell(items.join(QLatin1Char('\n')));
}

namespace heading {

QString unit(const PrintContext &c)
{
    return c.tx(QString::fromUtf8("Struktūrvienība"), QStringLiteral("Department"));
}

QString environment(const PrintContext &c)
{
    return c.tx(QStringLiteral("Darba vide"), QStringLiteral("Working area"));
}

QString workplace(const PrintContext &c)
{
    return c.tx(QStringLiteral("Darba vieta"), QStringLiteral("Working place"));
}

QString employee(const PrintContext &c)
{
    return c.tx(QStringLiteral("Darbinieks"), QStringLiteral("Employee"));
}

} // namespace heading

} // namespace risks::report
