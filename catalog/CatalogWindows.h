#pragma once

// The catalogue windows of the Dati menu: each created on first use as a
// child of the main window, kept for the run, and printing with the main
// window's organisation name, printout date and language.

#include "app/Main.h"
#include "data/Dati.h"

namespace risks {

template<typename Window>
Window &catalogWindow(TfmMain &main, const char *name)
{
    auto *window = main.findChild<Window *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new Window(*DM, &main);
        window->setPrintContextSource([&main] { return main.printContext(); });
    }
    return *window;
}

} // namespace risks
