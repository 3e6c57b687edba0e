/*
 * Holds two name tables for reports and the lookups over them. reportDefinitions pairs each name
 * with a function that builds a ReportDocument from a TDM and a PrintContext.
 * windowReportDefinitions pairs further names with a window's object name, a list of name-value
 * pairs and, for four entries, one more name. Both tables are function-local statics made on the
 * first call and kept for the program's run, so the pointers the find functions return stay valid.
 */
#include "reports/ReportCatalog.h"

#include "reports/lists/ListReports.h"
#include "reports/ppe/PpeReports.h"

namespace risks {

const QList<ReportDefinition> &reportDefinitions()
{
    using namespace report;
    // Built once, on the first call; C++ makes that first initialisation thread-safe.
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
        {QStringLiteral("QRepIALAtblstiba"), QRepIALAtblstiba},
    };
    return all;
}

const ReportDefinition *findReport(const QString &name)
{
    // The search is linear and case-insensitive, so "qrreprisks" finds QRrepRisks; the first match
    // in table order wins.
    for (const ReportDefinition &d : reportDefinitions())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

const QList<WindowReportDefinition> &windowReportDefinitions()
{
    // p turns two Latin-1 literals into a pair of QStrings for the table's value lists.
    const auto p = [](const char *control, const char *value) {
        return std::pair<QString, QString>{QString::fromLatin1(control), QString::fromLatin1(value)};
    };
    static const QList<WindowReportDefinition> all{
        {QStringLiteral("QRepDrVieta"), QStringLiteral("fmDrVieta"), {p("chRepNew", "0"), p("chPers", "1")}},
        {QStringLiteral("QRepDrVieta2"), QStringLiteral("fmDrVieta"), {p("chRepNew", "0"), p("chPers", "0")}},
        {QStringLiteral("QRepDrVietaNew"), QStringLiteral("fmDrVieta"), {p("chRepNew", "1")}},
        {QStringLiteral("QRepDrPersIALidz"), QStringLiteral("fmDrPersIAlidz"), {}},
        {QStringLiteral("QRepInvIALidz"), QStringLiteral("fmDrInvIAlidz"), {}},
        {QStringLiteral("QRepDrNovecIALidz"), QStringLiteral("fmDrNovecIAlidz"), {}},
        {QStringLiteral("QRepKartePersona"), QStringLiteral("fmPersParbNosac"), {}, QStringLiteral("buOk21")},
        {QStringLiteral("QRepKartePersona1"), QStringLiteral("fmPersParbNosac"), {}, QStringLiteral("buOk22")},
        {QStringLiteral("QRepKartePersona2"), QStringLiteral("fmPersParbNosac"), {}, QStringLiteral("buOk23")},
        {QStringLiteral("QRepMedParbSaraksts"), QStringLiteral("fmPersParb"), {}, QStringLiteral("poPrintParbSaraksts")},
    };
    return all;
}

const WindowReportDefinition *findWindowReport(const QString &name)
{
    for (const WindowReportDefinition &d : windowReportDefinitions())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QStringList reportNames()
{
    QStringList names;
    // Names come in table order, which is the order the unknown-report message lists them in.
    for (const ReportDefinition &d : reportDefinitions())
        names << d.name;
    return names;
}

} // namespace risks
