/*
 * Chooses the layout for the request's form and drives the whole report through it. buildDrVieta
 * reports progress after each batch, passes every workplace to the layout, and stops reading once
 * the run declines to go on or the layout has stopped. In every case finish() gives the document
 * of what was added.
 */
#include "reports/drvieta/DrVietaLayouts.h"

namespace risks::report {

std::unique_ptr<DrVietaLayout> makePortraitLayout(const DrVietaRequest &request, const ReportRun &run);
std::unique_ptr<DrVietaLayout> makeTableLayout(const DrVietaRequest &request, const ReportRun &run);

QString drVietaTitle(bool english)
{
    return english ? QStringLiteral("Assessment of working place risk factors")
                   : QStringLiteral("Darba vietas riska faktoru novērtējums");
}

std::unique_ptr<DrVietaLayout> makeDrVietaLayout(const DrVietaRequest &request, const ReportRun &run)
{
    // Any form other than Table, the summed one included, uses the portrait layout.
    if (request.form == DrVietaForm::Table)
        return makeTableLayout(request, run);
    return makePortraitLayout(request, run);
}

std::optional<ReportDocument> buildDrVieta(const Connection &db, const DrVietaRequest &request, const ReportRun &run)
{
    DrVietaReader reader(db, request);
    const int total = reader.workplaceCount();
    if (total == 0)
        return std::nullopt;
    std::unique_ptr<DrVietaLayout> layout = makeDrVietaLayout(request, run);
    int done = 0;
    while (std::optional<QList<DrWorkplace>> batch = reader.next()) {
        done += int(batch->size());
        if (!run.reading(done, total))
            break;
        for (const DrWorkplace &w : std::as_const(*batch)) {
            layout->add(w);
            if (layout->stopped())
                break;
        }
        if (layout->stopped())
            break;
    }
    return layout->finish();
}

} // namespace risks::report
