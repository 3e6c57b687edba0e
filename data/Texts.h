#pragma once

#include <QString>

namespace risks {

// Interface language: 1 = English, anything else Latvian. Set once at
// start-up from the settings; every text with two forms is chosen by it at
// the moment the text is shown.
void setInterfaceLanguage(int valoda);
int interfaceLanguage();
bool isEnglish();

// The Latvian or the English form of a text, by the interface language.
inline QString tx(const QString &latvian, const QString &english)
{
    return isEnglish() ? english : latvian;
}

// A count with its noun in the interface language: "1 lapa", "21 lapa",
// "11 lapas", "2 lapas"; "1 page", "2 pages". In Latvian a count ending in 1
// takes the singular, but not one ending in 11.
QString countText(qint64 n, const QString &latvianOne, const QString &latvianMany, const QString &englishOne,
                  const QString &englishMany);

// Message box titles used throughout.
QString warningTitle(); // "Uzmanību!" / "Warning!"
QString errorTitle();   // "Kļūda" / "Error"

} // namespace risks
