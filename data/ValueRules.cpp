/*
 * Builds the refusal texts the data functions check before writing: counts below zero, numbers
 * outside a per-field rule looked up by table and field name, and dates outside the stored range.
 * Each returns an empty string when the value holds, so a caller writes only on empty.
 */
#include "data/ValueRules.h"

#include "data/Texts.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace risks {

QString negativeCountRefusal(qint64 value, const QString &field)
{
    if (value >= 0)
        return {};
    return tx(u"Lauks «%1»: vērtība nevar būt mazāka par 0 (ievadīts %2); nekas netika saglabāts."_s,
              u"%1: the value cannot be below 0 (%2 given); nothing was saved."_s)
        .arg(field)
        .arg(value);
}

namespace {

// One stored number field: its table and field as the database names them, its names in both
// languages, and its upper limit.
struct NumberRule
{
    const char *table;
    const char *field;
    const char *latvian;
    const char *english;
    double maximum; // 0: none
};

const NumberRule numberRules[] = {
    {"Vide", "DarbSkaits", "Kopējais darbinieku sk.", "Total number of employees", 0},
    {"Vieta", "Skaits", "Darba vietu skaits", "Quantity", 0},
    {"Kaitigums", "ParbPeriods", "Pārb.periods", "Period", 0},
    {"IALidz", "Skaits", "Iegādātais skaits", "Bought", 0},
    {"IALidz", "Likvidets", "Likvidētais skaits", "Written off", 0},
    {"IALidz", "Periods", "Periods", "Period", 0},
    {"IALidz", "Izmers", "Izmērs", "Size", 0},
    {"IALidzPers", "IzsnSkaits", "Izsniegtais skaits", "Issued", 0},
    {"Personals", "Apavi", "Apavu izmērs", "Shoe size", 99},
    {"Personals", "Apgerbs", "Apģērba izmērs", "Clothing size", 99},
};

} // namespace

QString numberFieldRefusal(const QString &table, const QString &field, double value)
{
    // Names match case-insensitively, and the first matching rule decides; a field with no rule is
    // never refused.
    for (const NumberRule &rule : numberRules) {
        if (table.compare(QLatin1String(rule.table), Qt::CaseInsensitive) != 0
            || field.compare(QLatin1String(rule.field), Qt::CaseInsensitive) != 0)
            continue;
        const QString name = tx(QString::fromUtf8(rule.latvian), QString::fromUtf8(rule.english));
        // Both ends are inclusive: a shoe size of 99 holds, while 100 gives «from 0 to 99 (100
        // given)».
        if (value >= 0 && (rule.maximum == 0 || value <= rule.maximum))
            return {};
        // Without an upper limit, only a value below 0 gets here. The C locale writes numbers with
        // a dot and no group separators, whatever the system locale.
        if (rule.maximum == 0)
            return tx(u"Lauks «%1»: vērtība nevar būt mazāka par 0 (ievadīts %2); nekas netika saglabāts."_s,
                      u"%1: the value cannot be below 0 (%2 given); nothing was saved."_s)
                .arg(name, QLocale::c().toString(value));
        return tx(u"Lauks «%1»: vērtībai jābūt no 0 līdz %2 (ievadīts %3); nekas netika saglabāts."_s,
                  u"%1: the value must be from 0 to %2 (%3 given); nothing was saved."_s)
            .arg(name, QLocale::c().toString(rule.maximum), QLocale::c().toString(value));
    }
    return {};
}

QString dateRangeRefusal(const QDate &date, const QString &field)
{
    // An invalid (not entered) date passes, and both bounds are inclusive.
    if (!date.isValid() || (date >= kFirstStoredDate && date <= kLastStoredDate))
        return {};
    return tx(u"Lauks «%1»: datumam jābūt no %2 līdz %3 (ievadīts %4); nekas netika saglabāts."_s,
              u"%1: the date must lie from %2 to %3 (%4 given); nothing was saved."_s)
        .arg(field, kFirstStoredDate.toString(u"dd.MM.yyyy"_s), kLastStoredDate.toString(u"dd.MM.yyyy"_s),
             date.toString(u"dd.MM.yyyy"_s));
}

} // namespace risks
