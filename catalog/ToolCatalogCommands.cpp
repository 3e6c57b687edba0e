#include "catalog/ToolCatalogCommands.h"

#include "app/Main.h"
#include "app/User.h"
#include "catalog/InstrumGrupaWindow.h"
#include "catalog/InstrumentsWindow.h"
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

} // namespace

TfmInstrumGrupa &fmInstrumGrupa(TfmMain &main)
{
    return windowOf<TfmInstrumGrupa>(main, "fmInstrumGrupa");
}

TfmInstruments &fmInstruments(TfmMain &main)
{
    return windowOf<TfmInstruments>(main, "fmInstruments");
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
