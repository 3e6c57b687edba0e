#pragma once

// The risk-related parameters report: what its selection window (or the
// command line, or a test) chose.

#include "print/PrintContext.h"

namespace risks::report {

// The kind of assigned item the report lists.
enum class PersNovKind { Risks, Kait, IAL, Instr, Instrum };

struct DrPersNovRequest
{
    PersNovKind kind = PersNovKind::Risks;
    bool shortForm = false;  // chPers: each item with its employees only
    qint64 itemID = 0;       // one item of the kind; 0 for every item
    bool unitChosen = false; // chStrVien (long form only)
    int strVienID = 0;
    QString unitName;
    bool titleDate = true;   // chDat
    PrintContext context;
};

// The layout's name, e.g. "QRepDrPersNovKait2".
QString drPersNovLayoutName(PersNovKind kind, bool shortForm);

} // namespace risks::report
