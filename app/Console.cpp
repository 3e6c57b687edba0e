/*
 * Gives the command-line tasks one text stream each for standard output and standard error,
 * created on first use.
 */
#include "app/Console.h"

#include <QTextStream>

#include <cstdio>

namespace risks {

QTextStream &consoleOut()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &consoleErr()
{
    static QTextStream s(stderr);
    return s;
}

} // namespace risks
