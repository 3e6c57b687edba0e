/*
 * Keeps the interface language in one file-level value, set and read through plain functions, and
 * builds counted nouns and message box titles from it.
 */
#include "data/Texts.h"

namespace risks {

namespace {
int g_valoda = 0;
}

void setInterfaceLanguage(int valoda)
{
    g_valoda = valoda;
}

int interfaceLanguage()
{
    return g_valoda;
}

bool isEnglish()
{
    return g_valoda == 1;
}

QString countText(qint64 n, const QString &latvianOne, const QString &latvianMany, const QString &englishOne,
                  const QString &englishMany)
{
    const qint64 last = (n < 0 ? -n : n);
    // The Latvian singular takes 21 and 101 but not 11 or 111, where last % 100 is 11. A count of
    // 0 takes the plural in both languages.
    const bool one = isEnglish() ? last == 1 : last % 10 == 1 && last % 100 != 11;
    return QString::number(n) + QLatin1Char(' ')
        + (isEnglish() ? (one ? englishOne : englishMany) : (one ? latvianOne : latvianMany));
}

QString warningTitle()
{
    return tx(QStringLiteral("Uzmanību!"), QStringLiteral("Warning!"));
}

QString errorTitle()
{
    return tx(QStringLiteral("Kļūda"), QStringLiteral("Error"));
}

} // namespace risks
