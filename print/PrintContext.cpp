/*
 * Creates a print context for now and formats its date, using today when no date is set.
 */
#include "print/PrintContext.h"

#include "data/Texts.h"

namespace risks {

PrintContext PrintContext::today(const QString &organisation)
{
    return {organisation, QDate::currentDate(), isEnglish()};
}

QString PrintContext::printDateText() const
{
    return (printDate.isValid() ? printDate : QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace risks
