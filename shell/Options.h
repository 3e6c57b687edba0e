#pragma once

// The program's own settings in Risks.ini, section [Opcijas]. The section
// [Risks] (the database) is left alone here.

#include <QString>

namespace risks {

struct Options
{
    int Valoda = 0;      // 1 = English interface, anything else Latvian
    int TabParbaude = 0; // 0 = check the table structure at start-up

    bool english() const { return Valoda == 1; }
    bool checkStructure() const { return TabParbaude == 0; }
};

// A value above 1 counts as 0; a negative TabParbaude (skip the check) stays.
Options normalisedOptions(int valoda, int tabParbaude);

// Reads the settings and writes 0 for every key that is missing, creating the
// file when there is none. The values returned are normalised.
Options readAndRepairOptions(const QString &iniFile);
// Reads only the interface language, writing nothing: for texts shown before
// the settings are repaired.
int readInterfaceLanguageSetting(const QString &iniFile);
void writeOptions(const QString &iniFile, int valoda, int tabParbaude);

// How many days ahead the deadlines window and the start-up reminder look
// ([Opcijas] TerminiDienas); 30 when the key is missing or not a number of
// days from 0 to 3650. Nothing is written when reading.
int readDeadlineLeadDays(const QString &iniFile);
void writeDeadlineLeadDays(const QString &iniFile, int days);
inline constexpr int kMaxDeadlineLeadDays = 3650;
// The lead time of the deadlines when the settings name none.
inline constexpr int kDefaultDeadlineLeadDays = 30;

// Whether start-up offers the deadlines window ([Opcijas] TerminiJautat):
// asked unless the key is 0. Nothing is written when reading.
bool readDeadlineQuestionSetting(const QString &iniFile);
void writeDeadlineQuestionSetting(const QString &iniFile, bool ask);

} // namespace risks
