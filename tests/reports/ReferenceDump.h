#pragma once

#include "print/engine/ReportDocument.h"

#include <QString>

namespace risks::test {

// Compares a report's dump with its reference file name.txt beside the
// tests; with RISKS_UPDATE_REFERENCES=1 and update set the file is
// rewritten instead. A difference leaves name.actual.txt for diff.
void expectReferenceDump(const report::ReportDocument &doc, const QString &name, bool update);

} // namespace risks::test
