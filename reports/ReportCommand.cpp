/*
 * Runs one catalogue report from the command line: it looks the name up, connects to the database
 * with the home folder's settings, builds the document and writes it as PDF, reporting on stdout
 * or stderr.
 */
#include "reports/ReportCommand.h"

#include "app/Application.h"
#include "data/Dati.h"
#include "data/Settings.h"
#include "reports/ReportCatalog.h"
#include "reports/engine/ReportPainter.h"

#include <QTextStream>

namespace risks {

int writeReportPdf(const QString &name, const QString &pdfPath)
{
    QTextStream err(stderr);
    const ReportDefinition *report = findReport(name);
    // Usage problems return 2 and are checked in this order, so an unknown name is reported even
    // when --pdf is missing too.
    if (!report) {
        err << "Unknown report: " << name << "\nKnown reports: " << reportNames().join(QStringLiteral(", ")) << "\n";
        return 2;
    }
    if (pdfPath.isEmpty()) {
        err << "--report needs --pdf FILE\n";
        return 2;
    }
    try {
        TDM dm;
        dm.DataModuleCreate(readConnectionSettings(homeFolder()));
        const report::ReportDocument doc =
            report->build(dm, PrintContext::today(readOrganisationName(homeFolder())));
        const QString problem = report::writePdf(doc, pdfPath);
        if (!problem.isEmpty()) {
            err << problem << "\n";
            return 1;
        }
        QTextStream(stdout) << report->name << ": " << doc.pageCount() << " pages written to " << pdfPath << "\n";
        return 0;
    } catch (const DbError &e) {
        err << e.message() << "\n";
        if (!e.details().isEmpty())
            err << e.details() << "\n";
        return 1;
    }
}

} // namespace risks
