#include "reports/ReportCatalog.h"

#include "reports/lists/ListReports.h"

namespace risks {

const QList<ReportDefinition> &reportDefinitions()
{
    using namespace report;
    static const QList<ReportDefinition> all{
        {QStringLiteral("QRrepFaktors"), QRrepFaktors},
        {QStringLiteral("QRrepRisks"), QRrepRisks},
        {QStringLiteral("QRrepRisksPasak"), QRrepRisksPasak},
        {QStringLiteral("QRepKait"), QRepKait},
        {QStringLiteral("QRrepInstr"), QRrepInstr},
        {QStringLiteral("QRrepIALGrupas"), QRrepIALGrupas},
        {QStringLiteral("QRrepStrVien"), QRrepStrVien},
        {QStringLiteral("QRrepPersonals"), QRrepPersonals},
        {QStringLiteral("QRrepAmats"), QRrepAmats},
        {QStringLiteral("QRrepInstrGrupa"), QRrepInstrGrupa},
        {QStringLiteral("QRrepInstrum"), QRrepInstrum},
        {QStringLiteral("QRrepIAL"), QRrepIAL},
    };
    return all;
}

const ReportDefinition *findReport(const QString &name)
{
    for (const ReportDefinition &d : reportDefinitions())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QStringList reportNames()
{
    QStringList names;
    for (const ReportDefinition &d : reportDefinitions())
        names << d.name;
    return names;
}

} // namespace risks
