#pragma once

// Where the command-line tasks write: standard output and standard error.

class QTextStream;

namespace risks {

QTextStream &consoleOut();
QTextStream &consoleErr();

} // namespace risks
