/*
 * Opens the harms, instructions and protective-equipment-group catalogue windows from the main
 * window's menu commands. Each window is fetched or created through catalogWindow and run modally.
 * Afterwards the main window's unit choice runs again, so it shows any texts the user changed.
 */
#include "catalog/DocCatalogCommands.h"

#include "tree/Workbench.h"
#include "shell/User.h"
#include "catalog/CatalogWindows.h"
#include "catalog/IALidzGrupaWindow.h"
#include "catalog/InstrukcijaWindow.h"
#include "catalog/KaitigumsWindow.h"
#include "data/Dati.h"

namespace risks {

namespace {

void showCatalog(Workbench &main, QDialog &window)
{
    // Returns only after the window closes, so the refresh below sees the edits.
    user().runModal(&window);
    main.cbStrVienChange();
}

} // namespace

TfmKaitigums &fmKaitigums(Workbench &main)
{
    return catalogWindow<TfmKaitigums>(main, "fmKaitigums");
}

TfmInstrukcija &fmInstrukcija(Workbench &main)
{
    return catalogWindow<TfmInstrukcija>(main, "fmInstrukcija");
}

TfmIALidzGrupa &fmIALidzGrupa(Workbench &main)
{
    return catalogWindow<TfmIALidzGrupa>(main, "fmIALidzGrupa");
}

void miKaitigumsClick(Workbench &main)
{
    showCatalog(main, fmKaitigums(main));
}

void miInstrukcijaClick(Workbench &main)
{
    showCatalog(main, fmInstrukcija(main));
}

void miIALidzGrupaClick(Workbench &main)
{
    showCatalog(main, fmIALidzGrupa(main));
}

void connectDocCatalogCommands(Workbench &main)
{
    main.connectCommand(main.miKaitigums, [&main] { miKaitigumsClick(main); });
    main.connectCommand(main.miInstrukcija, [&main] { miInstrukcijaClick(main); });
    main.connectCommand(main.miIALidzGrupa, [&main] { miIALidzGrupaClick(main); });
}

} // namespace risks
