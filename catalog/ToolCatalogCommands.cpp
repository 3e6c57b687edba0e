/*
 * Wires the tool-group and tool menu commands to show their catalogue windows modally. The windows
 * are fetched from catalogWindow by object name.
 */
#include "catalog/ToolCatalogCommands.h"

#include "tree/Workbench.h"
#include "shell/User.h"
#include "catalog/CatalogWindows.h"
#include "catalog/InstrumGrupaWindow.h"
#include "catalog/InstrumentsWindow.h"
#include "data/Dati.h"

namespace risks {

TfmInstrumGrupa &fmInstrumGrupa(Workbench &main)
{
    return catalogWindow<TfmInstrumGrupa>(main, "fmInstrumGrupa");
}

TfmInstruments &fmInstruments(Workbench &main)
{
    return catalogWindow<TfmInstruments>(main, "fmInstruments");
}

void miInstrGrupaClick(Workbench &main)
{
    user().runModal(&fmInstrumGrupa(main));
}

void miInstrumentsClick(Workbench &main)
{
    user().runModal(&fmInstruments(main));
}

void connectToolCatalogCommands(Workbench &main)
{
    // The lambdas capture main by reference, so the Workbench must outlive these command
    // connections.
    main.connectCommand(main.miInstrGrupa, [&main] { miInstrGrupaClick(main); });
    main.connectCommand(main.miInstruments, [&main] { miInstrumentsClick(main); });
}

} // namespace risks
