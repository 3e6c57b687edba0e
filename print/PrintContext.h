#pragma once

#include <QDate>
#include <QString>

namespace risks {

// What every printout takes from the main window: the organisation's name for
// the header, the printout date and the interface language.
struct PrintContext
{
    QString organisation; // UznNosaukums
    QDate printDate;      // dpDatumsDruka when ticked, otherwise today
    bool english = false; // Valoda = 1

    // The context of a printout made now, in the current interface language.
    static PrintContext today(const QString &organisation);

    // "dd.mm.yyyy"
    QString printDateText() const;
    QString tx(const QString &latvian, const QString &english) const { return this->english ? english : latvian; }
    // The same printout for a document whose texts are Latvian in both
    // interface languages.
    PrintContext latvian() const
    {
        PrintContext c = *this;
        c.english = false;
        return c;
    }
};

} // namespace risks
