#include "search/SearchCommands.h"

#include "tree/Workbench.h"
#include "search/MekletKait.h"
#include "search/MekletPers.h"
#include "search/MekletRisks.h"

namespace risks {

namespace {

// Each window is made on first use and kept; showing it again starts a new search.
template <class Window>
void showSearchWindow(Workbench &main)
{
    auto *window = main.findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new Window(main);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void connectSearchCommands(Workbench &main)
{
    main.connectCommand(main.miFindPers, [&main] { showSearchWindow<TfmMekletPers>(main); });
    main.connectCommand(main.miFindRisks, [&main] { showSearchWindow<TfmMekletRisks>(main); });
    main.connectCommand(main.miFindKait, [&main] { showSearchWindow<TfmMekletKait>(main); });
}

} // namespace risks
