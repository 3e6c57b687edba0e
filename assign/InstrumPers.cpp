/*
 * Configures the shared item list for work tools, with the header row hidden, and names its list
 * lvInstrum.
 */
#include "assign/InstrumPers.h"

namespace risks {

TfmInstrumPers::TfmInstrumPers(QWidget *parent)
    : TWorkerItemList({"fmInstrumPers", "lvInstrum", "Darba instrumentu saraksts", "List of instruments", false},
                      parent)
{
    lvInstrum = list;
}

} // namespace risks
