#include "catalog/PersonnelCommands.h"

#include "app/Main.h"
#include "app/User.h"
#include "catalog/AmatsWindow.h"
#include "data/Dati.h"

namespace risks {

namespace {

template<typename Window>
Window &windowOf(TfmMain &main, const char *name)
{
    auto *window = main.findChild<Window *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new Window(*DM, &main);
        // The lists print the organisation's name and the main window's printout date.
        window->setPrintContextSource(
            [&main] { return PrintContext{main.UznNosaukums, main.printoutDate(), main.Valoda == 1}; });
    }
    return *window;
}

} // namespace

TfmAmats &fmAmats(TfmMain &main)
{
    return windowOf<TfmAmats>(main, "fmAmats");
}

void miAmatiClick(TfmMain &main)
{
    user().runModal(&fmAmats(main));
    main.cbStrVienChange();
}

void connectPersonnelCommands(TfmMain &main)
{
    main.connectCommand(main.miAmati, [&main] { miAmatiClick(main); });
}

} // namespace risks
