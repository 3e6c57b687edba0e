#pragma once

// Controls are found by their object names (by the scripted user, the tests
// and the command line), so each one is made and named in one expression.

#include <QLatin1String>

namespace risks {

template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace risks
