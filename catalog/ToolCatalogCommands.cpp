#include "catalog/ToolCatalogCommands.h"

#include "app/Main.h"
#include "app/User.h"
#include "catalog/CatalogWindows.h"
#include "catalog/InstrumGrupaWindow.h"
#include "catalog/InstrumentsWindow.h"
#include "data/Dati.h"

namespace risks {

TfmInstrumGrupa &fmInstrumGrupa(TfmMain &main)
{
    return catalogWindow<TfmInstrumGrupa>(main, "fmInstrumGrupa");
}

TfmInstruments &fmInstruments(TfmMain &main)
{
    return catalogWindow<TfmInstruments>(main, "fmInstruments");
}

void miInstrGrupaClick(TfmMain &main)
{
    user().runModal(&fmInstrumGrupa(main));
}

void miInstrumentsClick(TfmMain &main)
{
    user().runModal(&fmInstruments(main));
}

void connectToolCatalogCommands(TfmMain &main)
{
    main.connectCommand(main.miInstrGrupa, [&main] { miInstrGrupaClick(main); });
    main.connectCommand(main.miInstruments, [&main] { miInstrumentsClick(main); });
}

} // namespace risks
