#include "catalog/DocCatalogCommands.h"

#include "app/Main.h"
#include "app/User.h"
#include "catalog/IALidzGrupaWindow.h"
#include "catalog/InstrukcijaWindow.h"
#include "catalog/KaitigumsWindow.h"
#include "data/Dati.h"

namespace risks {

namespace {

template<typename Window>
Window &windowOf(TfmMain &main, const char *name)
{
    auto *window = main.findChild<Window *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new Window(*DM, &main);
        // The list prints the organisation's name and the main window's printout date.
        window->setPrintContextSource(
            [&main] { return PrintContext{main.UznNosaukums, main.printoutDate(), main.Valoda == 1}; });
    }
    return *window;
}

void showCatalog(TfmMain &main, QDialog &window)
{
    user().runModal(&window);
    main.cbStrVienChange();
}

} // namespace

TfmKaitigums &fmKaitigums(TfmMain &main)
{
    return windowOf<TfmKaitigums>(main, "fmKaitigums");
}

TfmInstrukcija &fmInstrukcija(TfmMain &main)
{
    return windowOf<TfmInstrukcija>(main, "fmInstrukcija");
}

TfmIALidzGrupa &fmIALidzGrupa(TfmMain &main)
{
    return windowOf<TfmIALidzGrupa>(main, "fmIALidzGrupa");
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
