/*
 * Keeps the program's two fixed tables of reports that can be asked for by name, and the lookups
 * into them. A list report carries a function that builds its pages from the data module and one
 * that writes its data as a workbook. A window report instead names a selection window, the
 * control values to preset in it and the button or action that previews it. Each lookup scans its
 * table in order, ignores case and returns a pointer into the static table or null.
 */
#include "app/ReportCatalog.h"

#include "deadlines/DeadlineList.h"
#include "catalog/ListReports.h"
#include "ppe/PpeReports.h"

namespace risks {

const QList<ReportDefinition> &reportDefinitions()
{
    using namespace report;
    // Built once, on the first call, and never changed afterwards, so the pointers that findReport
    // returns stay valid for the rest of the run. This order is also the order in which the
    // reports are listed and named.
    static const QList<ReportDefinition> all{
        {QStringLiteral("QRrepFaktors"), QRrepFaktors, QRrepFaktorsSheet},
        {QStringLiteral("QRrepRisks"), QRrepRisks, QRrepRisksSheet},
        {QStringLiteral("QRrepRisksPasak"), QRrepRisksPasak, QRrepRisksPasakSheet},
        {QStringLiteral("QRepKait"), QRepKait, QRepKaitSheet},
        {QStringLiteral("QRrepInstr"), QRrepInstr, QRrepInstrSheet},
        {QStringLiteral("QRrepIALGrupas"), QRrepIALGrupas, QRrepIALGrupasSheet},
        {QStringLiteral("QRrepStrVien"), QRrepStrVien, QRrepStrVienSheet},
        {QStringLiteral("QRrepPersonals"), QRrepPersonals, QRrepPersonalsSheet},
        {QStringLiteral("QRrepAmats"), QRrepAmats, QRrepAmatsSheet},
        {QStringLiteral("QRrepInstrGrupa"), QRrepInstrGrupa, QRrepInstrGrupaSheet},
        {QStringLiteral("QRrepInstrum"), QRrepInstrum, QRrepInstrumSheet},
        {QStringLiteral("QRrepIAL"), QRrepIAL, QRrepIALSheet},
        {QStringLiteral("QRepTermini"), QRepTermini, QRepTerminiSheet},
        {QStringLiteral("QRepIALAtblstiba"), QRepIALAtblstiba, QRepIALAtblstibaSheet},
    };
    return all;
}

const ReportDefinition *findReport(const QString &name)
{
    // A linear scan that ignores case, so "qrrepfaktors" finds the entry "QRrepFaktors"; the first
    // match in table order is returned.
    for (const ReportDefinition &d : reportDefinitions())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

const QList<WindowReportDefinition> &windowReportDefinitions()
{
    // Turns two Latin-1 literals into a pair of QStrings. It is used only while the static table
    // is being built.
    const auto p = [](const char *control, const char *value) {
        return std::pair<QString, QString>{QString::fromLatin1(control), QString::fromLatin1(value)};
    };
    // Several entries open the same window and differ only in their presets. QRepDrVieta and
    // QRepDrVieta2 both open fmDrVieta with chRepNew at 0, and differ in chPers (1 against 0).
    // QRepDrVietaNew sets only chRepNew to 1. An entry without a fourth value previews through
    // buSkatit; the others name their own button or action, such as buOk21, buOk22 and buOk23 for
    // the three QRepKartePersona entries.
    static const QList<WindowReportDefinition> all{
        {QStringLiteral("QRepDrVieta"), QStringLiteral("fmDrVieta"), {p("chRepNew", "0"), p("chPers", "1")}},
        {QStringLiteral("QRepDrVieta2"), QStringLiteral("fmDrVieta"), {p("chRepNew", "0"), p("chPers", "0")}},
        {QStringLiteral("QRepDrVietaNew"), QStringLiteral("fmDrVieta"), {p("chRepNew", "1")}},
        {QStringLiteral("QRepDrPersNovRisks"), QStringLiteral("fmDrPersNov"), {p("rbRisks", "1"), p("chPers", "0")}},
        {QStringLiteral("QRepDrPersNovRisks2"), QStringLiteral("fmDrPersNov"), {p("rbRisks", "1"), p("chPers", "1")}},
        {QStringLiteral("QRepDrPersNovKait"), QStringLiteral("fmDrPersNov"), {p("rbKait", "1"), p("chPers", "0")}},
        {QStringLiteral("QRepDrPersNovKait2"), QStringLiteral("fmDrPersNov"), {p("rbKait", "1"), p("chPers", "1")}},
        {QStringLiteral("QRepDrPersNovIAL"), QStringLiteral("fmDrPersNov"), {p("rbIAL", "1"), p("chPers", "0")}},
        {QStringLiteral("QRepDrPersNovIAL2"), QStringLiteral("fmDrPersNov"), {p("rbIAL", "1"), p("chPers", "1")}},
        {QStringLiteral("QRepDrPersNovInstr"), QStringLiteral("fmDrPersNov"), {p("rbInstr", "1"), p("chPers", "0")}},
        {QStringLiteral("QRepDrPersNovInstr2"), QStringLiteral("fmDrPersNov"), {p("rbInstr", "1"), p("chPers", "1")}},
        {QStringLiteral("QRepDrPersNovInstrum"), QStringLiteral("fmDrPersNov"), {p("rbInstrum", "1"), p("chPers", "0")}},
        {QStringLiteral("QRepDrPersNovInstrum2"), QStringLiteral("fmDrPersNov"), {p("rbInstrum", "1"), p("chPers", "1")}},
        {QStringLiteral("QRepDrVideNovRisks"), QStringLiteral("fmDrVideNovRisks"), {}},
        {QStringLiteral("QRepDrPasakums1"), QStringLiteral("fmDrPasakums"), {p("rbIzdruka1", "1")}},
        {QStringLiteral("QRepDrPasakums2"), QStringLiteral("fmDrPasakums"), {p("rbIzdruka2", "1")}},
        {QStringLiteral("QRepDrVietuSaraksts"), QStringLiteral("fmDrVietuSaraksts"), {}},
        {QStringLiteral("QRepDrPers"), QStringLiteral("fmDrPers"), {}},
        {QStringLiteral("QRepDrVietaZurnals"), QStringLiteral("fmDrVietaZurnals"), {}},
        {QStringLiteral("QRepDrVietaZurnalsAmats"), QStringLiteral("fmDrVietaZurnals"), {}, QStringLiteral("buSkatitAmats")},
        {QStringLiteral("QRepDrPersIALidz"), QStringLiteral("fmDrPersIAlidz"), {}},
        {QStringLiteral("QRepInvIALidz"), QStringLiteral("fmDrInvIAlidz"), {}},
        {QStringLiteral("QRepDrNovecIALidz"), QStringLiteral("fmDrNovecIAlidz"), {}},
        {QStringLiteral("QRepKartePersona"), QStringLiteral("fmPersParbNosac"), {}, QStringLiteral("buOk21")},
        {QStringLiteral("QRepKartePersona1"), QStringLiteral("fmPersParbNosac"), {}, QStringLiteral("buOk22")},
        {QStringLiteral("QRepKartePersona2"), QStringLiteral("fmPersParbNosac"), {}, QStringLiteral("buOk23")},
        {QStringLiteral("QRepMedParbSaraksts"), QStringLiteral("fmPersParb"), {}, QStringLiteral("poPrintParbSaraksts")},
        {QStringLiteral("QRepIzmainas"), QStringLiteral("fmIzmainas"), {}},
    };
    return all;
}

const WindowReportDefinition *findWindowReport(const QString &name)
{
    // The same case-insensitive first-match scan as findReport, over the window table.
    // runReportCommand looks here only after findReport has found nothing.
    for (const WindowReportDefinition &d : windowReportDefinitions())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QStringList reportNames()
{
    // Names only the list reports. The command line's list of known names adds the window reports
    // itself.
    QStringList names;
    for (const ReportDefinition &d : reportDefinitions())
        names << d.name;
    return names;
}

} // namespace risks
