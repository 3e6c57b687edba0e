#pragma once

// The catalogue windows of the Dati menu: each created on first use as a
// child of the main window, kept for the run, and printing with the main
// window's organisation name, printout date and language.

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "data/Dati.h"

namespace risks {

template<typename Window>
Window &catalogWindow(Workbench &main, const char *name)
{
    const bool made = main.findChild<Window *>(QLatin1String(name), Qt::FindDirectChildrenOnly) == nullptr;
    Window &window = keptWindow<Window>(main, QLatin1String(name), *DM);
    if (made)
        window.setPrintContextSource([&main] { return main.printContext(); });
    return window;
}

} // namespace risks
