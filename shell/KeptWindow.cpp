/*
 * Walks up parent widgets to the topmost one, the kept windows' owner.
 */
#include "shell/KeptWindow.h"

namespace risks {

QWidget &keptWindowsOwner(QWidget &from)
{
    QWidget *w = &from;
    while (w->parentWidget())
        w = w->parentWidget();
    return *w;
}

} // namespace risks
