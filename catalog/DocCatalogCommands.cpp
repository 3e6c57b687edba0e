#include "catalog/DocCatalogCommands.h"

#include "app/Main.h"
#include "app/User.h"
#include "catalog/CatalogWindows.h"
#include "catalog/IALidzGrupaWindow.h"
#include "catalog/InstrukcijaWindow.h"
#include "catalog/KaitigumsWindow.h"
#include "data/Dati.h"

namespace risks {

namespace {

void showCatalog(TfmMain &main, QDialog &window)
{
    user().runModal(&window);
    main.cbStrVienChange();
}

} // namespace

TfmKaitigums &fmKaitigums(TfmMain &main)
{
    return catalogWindow<TfmKaitigums>(main, "fmKaitigums");
}

TfmInstrukcija &fmInstrukcija(TfmMain &main)
{
    return catalogWindow<TfmInstrukcija>(main, "fmInstrukcija");
}

TfmIALidzGrupa &fmIALidzGrupa(TfmMain &main)
{
    return catalogWindow<TfmIALidzGrupa>(main, "fmIALidzGrupa");
}

void miKaitigumsClick(TfmMain &main)
{
    showCatalog(main, fmKaitigums(main));
}

void miInstrukcijaClick(TfmMain &main)
{
    showCatalog(main, fmInstrukcija(main));
}

void miIALidzGrupaClick(TfmMain &main)
{
    showCatalog(main, fmIALidzGrupa(main));
}

void connectDocCatalogCommands(TfmMain &main)
{
    main.connectCommand(main.miKaitigums, [&main] { miKaitigumsClick(main); });
    main.connectCommand(main.miInstrukcija, [&main] { miInstrukcijaClick(main); });
    main.connectCommand(main.miIALidzGrupa, [&main] { miIALidzGrupaClick(main); });
}

} // namespace risks
