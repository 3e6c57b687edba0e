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

QString warningTitle()
{
    return tx(QStringLiteral("Uzmanību!"), QStringLiteral("Warning!"));
}

QString errorTitle()
{
    return tx(QStringLiteral("Kļūda"), QStringLiteral("Error"));
}

} // namespace risks
