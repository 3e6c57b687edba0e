/*
 * Compares the document's dump with name.txt in the RISKS_REPORT_REFERENCES folder through
 * expectReference.
 */
#include "ReferenceDump.h"

#include "support/ReportTestSupport.h"

namespace risks::test {

void expectReferenceDump(const report::ReportDocument &doc, const QString &name, bool update)
{
    expectReference(doc.dump(), QStringLiteral("%1/%2.txt").arg(QStringLiteral(RISKS_REPORT_REFERENCES), name), update);
}

} // namespace risks::test
