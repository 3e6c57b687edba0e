#pragma once

// Windows are made once, on first use, as children of an owner (the main
// window) and kept for the run, so what a window keeps between showings is
// kept. The window is found again by its class and object name.

#include <QString>
#include <QWidget>

#include <utility>

namespace risks {

// The owner's kept window of this class and name; made on first use from
// the arguments, with the owner as its parent.
template<typename Window, typename... Args>
Window &keptWindow(QWidget &owner, const QString &name, Args &&...args)
{
    auto *window = owner.findChild<Window *>(name, Qt::FindDirectChildrenOnly);
    if (!window)
        window = new Window(std::forward<Args>(args)..., &owner);
    return *window;
}

// The top window above a widget: the owner of the kept windows when a kept
// window opens another one.
QWidget &keptWindowsOwner(QWidget &from);

} // namespace risks
