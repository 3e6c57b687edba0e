/*
 * Reads and writes the [Opcijas] keys of an INI file through QSettings. Each function opens its
 * own QSettings on the file, so the calls share no state. The language and structure-check values
 * pass through normalisedOptions; the deadline lead days are range-checked when read and clamped
 * when written.
 */
#include "shell/Options.h"

#include <QSettings>

#include <algorithm>

namespace risks {

namespace {
const QString valodaKey = QStringLiteral("Opcijas/Valoda");
const QString tabParbaudeKey = QStringLiteral("Opcijas/TabParbaude");
const QString leadDaysKey = QStringLiteral("Opcijas/TerminiDienas");
const QString askDeadlinesKey = QStringLiteral("Opcijas/TerminiJautat");
} // namespace

Options normalisedOptions(int valoda, int tabParbaude)
{
    Options o;
    // Example: 2 becomes 0, while -1 stays -1, because only values above 1 are reset.
    o.Valoda = valoda > 1 ? 0 : valoda;
    o.TabParbaude = tabParbaude > 1 ? 0 : tabParbaude;
    return o;
}

Options readAndRepairOptions(const QString &iniFile)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    // Missing keys get 0 written to them, and sync writes the file at once, creating it when it is
    // not there.
    for (const QString &key : {tabParbaudeKey, valodaKey}) {
        if (!ini.contains(key))
            ini.setValue(key, 0);
    }
    ini.sync();
    // A value that is not a number reads as 0.
    return normalisedOptions(ini.value(valodaKey).toInt(), ini.value(tabParbaudeKey).toInt());
}

int readInterfaceLanguageSetting(const QString &iniFile)
{
    const QSettings ini(iniFile, QSettings::IniFormat);
    return normalisedOptions(ini.value(valodaKey, 0).toInt(), 0).Valoda;
}

void writeOptions(const QString &iniFile, int valoda, int tabParbaude)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.setValue(valodaKey, valoda);
    ini.setValue(tabParbaudeKey, tabParbaude);
    ini.sync();
}

int readDeadlineLeadDays(const QString &iniFile)
{
    const QSettings ini(iniFile, QSettings::IniFormat);
    bool ok = false;
    // Trimming lets " 45 " read as 45; "abc", -1 or 4000 all fall back to the default of 30.
    const int days = ini.value(leadDaysKey).toString().trimmed().toInt(&ok);
    return ok && days >= 0 && days <= kMaxDeadlineLeadDays ? days : kDefaultDeadlineLeadDays;
}

void writeDeadlineLeadDays(const QString &iniFile, int days)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    // Example: -5 is stored as 0 and 5000 as 3650, so what is written always reads back unchanged.
    ini.setValue(leadDaysKey, std::clamp(days, 0, kMaxDeadlineLeadDays));
    ini.sync();
}

bool readDeadlineQuestionSetting(const QString &iniFile)
{
    const QSettings ini(iniFile, QSettings::IniFormat);
    // Only an explicit 0 turns the question off.
    return ini.value(askDeadlinesKey).toString().trimmed() != QStringLiteral("0");
}

void writeDeadlineQuestionSetting(const QString &iniFile, bool ask)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    // This writes 1 or 0; the reader treats anything other than "0", a missing key included, as
    // on.
    ini.setValue(askDeadlinesKey, ask ? 1 : 0);
    ini.sync();
}

} // namespace risks
