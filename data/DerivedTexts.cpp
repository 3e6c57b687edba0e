/*
 * Turns stored column values into the texts that lists and windows print. NULL reads as empty text
 * or zero throughout, and dates go through dateFromDb and daySerial.
 */
#include "data/DerivedTexts.h"

#include "data/Dialect.h"

namespace risks {

QString plainText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Example: 1899-12-30 has serial 0 and prints empty with the default; with firstSetDay 2,
// 1899-12-31 (serial 1) is empty too.
QString dateText(const QVariant &stored, int firstSetDay)
{
    const QDate date = dateFromDb(stored);
    if (!date.isValid() || daySerial(date) < firstSetDay)
        return {};
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString employeeName(const QVariant &uzvards, const QVariant &vards)
{
    return (plainText(uzvards) + QLatin1Char(' ') + plainText(vards)).trimmed();
}

QString shoeSizeText(const QVariant &apavi)
{
    // "##.#": optional digits, so zero prints nothing and a whole number no
    // decimals; a size below one has no leading zero.
    const double size = apavi.isNull() ? 0.0 : apavi.toDouble();
    // Example: 0.5 becomes "0.5" and then ".5"; -0.04 becomes "-0.0", then "-0", and so prints
    // nothing.
    QString text = QString::number(size, 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    if (text == QStringLiteral("0") || text == QStringLiteral("-0"))
        return {};
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

QString clothingSizeText(const QVariant &apgerbs)
{
    const qint64 size = apgerbs.isNull() ? 0 : apgerbs.toLongLong();
    return size == 0 ? QString() : QString::number(size);
}

QString validityText(const QVariant &periods, const QVariant &derigums)
{
    // A period of one month or more wins over the date; zero or a negative period falls back to
    // the date, which must have a serial of at least 2.
    const qint64 months = periods.isNull() ? 0 : periods.toLongLong();
    if (months >= 1)
        return QString::number(months) + QStringLiteral(" mēn.");
    return dateText(derigums, 2);
}

QString sizeText(const QVariant &augums, const QVariant &izmers)
{
    QString text = plainText(augums).trimmed();
    const qint64 cm = izmers.isNull() ? 0 : izmers.toLongLong();
    // Example: "L" and 180 give "L   180 cm."; an empty letter size gives "180 cm." after the
    // final trim.
    if (cm > 0)
        text += QStringLiteral("   ") + QString::number(cm) + QStringLiteral(" cm.");
    return text.trimmed();
}

QString issuedText(const QVariant &issuedSum)
{
    return issuedSum.isNull() ? QString() : QString::number(issuedSum.toLongLong());
}

qint64 remainingPieces(const QVariant &skaits, const QVariant &issuedSum, const QVariant &likvidets)
{
    const auto n = [](const QVariant &v) { return v.isNull() ? qint64(0) : v.toLongLong(); };
    // NULL counts as zero, and the result goes negative when more was issued or written off than
    // bought.
    return n(skaits) - n(issuedSum) - n(likvidets);
}

} // namespace risks
