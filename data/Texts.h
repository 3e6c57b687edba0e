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

// Message box titles used throughout.
QString warningTitle(); // "Uzmanību!" / "Warning!"
QString errorTitle();   // "Kļūda" / "Error"

} // namespace risks
