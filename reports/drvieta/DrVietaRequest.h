#pragma once

// The workplace risk assessment: what its selection window (or the command
// line, or a test) chose.

#include "print/PrintContext.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace risks::report {

enum class DrVietaScope { All, Unit, Environment, Workplace };

enum class DrVietaForm {
    Portrait,       // QRepDrVieta: each worker with the worker's instructions and tools
    PortraitSummed, // QRepDrVieta2: no workers; instructions and tools summed per workplace
    Table,          // QRepDrVietaNew: landscape table form, one page per workplace
};

// One of the four signature blocks (1, 2, 30 and 4 in the window).
struct SignatureBlock
{
    bool print = false;
    QString institution, position, surname;
    QDate date; // invalid: the date picker is unticked, "__.__.____" prints
};

struct DrVietaRequest
{
    // Which workplaces: the scope and the keys it needs.
    DrVietaScope scope = DrVietaScope::All;
    int strVienID = 0;
    int videID = 0;
    int vietaID = 0;

    DrVietaForm form = DrVietaForm::Table;
    bool workers = true;            // chPers (the table form's workers' table)
    bool risksNotAssessed = false;  // chRisks_NAV
    bool causes = false;            // chCelonis
    bool description = false;       // chApraksts
    bool picture = false;           // chAttels
    bool collectiveMeasures = false; // chPasakumi
    bool instructionNames = true;   // chDrukatInstr (table form)
    bool titleDate = true;          // chDat
    int spacing = 0;                // edAtstarpe, 0..9
    int firstPage = 1;              // edlpp, 0..9
    std::array<SignatureBlock, 4> signatures; // blocks 1, 2, 30, 4
    bool participants = false;      // chParaksts3
    QStringList participantNames;   // the ticked items of lvDarb, in list order
    bool secondLogo = false;        // rbDrukatKovra rather than rbDrukatVelmo

    PrintContext context;

    bool anySignature() const
    {
        for (const SignatureBlock &b : signatures)
            if (b.print)
                return true;
        return false;
    }
};

} // namespace risks::report
