#include "data/ValueRules.h"

#include "data/Texts.h"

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

QString dateRangeRefusal(const QDate &date, const QString &field)
{
    if (!date.isValid() || (date >= kFirstStoredDate && date <= kLastStoredDate))
        return {};
    return tx(u"Lauks «%1»: datumam jābūt no %2 līdz %3 (ievadīts %4); nekas netika saglabāts."_s,
              u"%1: the date must lie from %2 to %3 (%4 given); nothing was saved."_s)
        .arg(field, kFirstStoredDate.toString(u"dd.MM.yyyy"_s), kLastStoredDate.toString(u"dd.MM.yyyy"_s),
             date.toString(u"dd.MM.yyyy"_s));
}

} // namespace risks
