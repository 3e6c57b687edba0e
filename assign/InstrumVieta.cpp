/*
 * Configures the shared workplace window for work tools: the Tool kind, which gives the catalogue
 * list a single column, and the tools' captions and messages. lvInstrum names the same widget as
 * list.
 */
#include "assign/InstrumVieta.h"

namespace risks {

TfmInstrumVieta::TfmInstrumVieta(Connection &connection, Dataset &workplaceGrid, QWidget *parent)
    : TWorkplaceItems({workeritems::Kind::Tool, "fmInstrumVieta", "lvInstrum",
                       "Instrumentu piesaistīšana darbiniekiem darba vietā", "Uzvārds, vārds",
                       "Izvēlētie instrumenti tiks piekārtoti visiem iezīmētajiem darbiniekiem darba vietā:",
                       "Dzēst visus instrumentus, kuri darbiniekiem ir piekārtoti agrāk un tagad nav iezīmēti",
                       "Instrumentu saraksts nav aizpildīts!", "Instrumenti nav iezīmēti!"},
                      connection, workplaceGrid, parent)
{
    lvInstrum = list;
}

} // namespace risks
