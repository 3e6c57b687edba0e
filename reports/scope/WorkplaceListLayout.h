#pragma once

// The frame shared by the collective-measures layouts and the workplace
// list: a title, then per unit, environment and workplace their headings,
// with the parts each layout prints under a workplace. Each layout is a
// short WorkplaceListForm.

#include "print/ReportShape.h"
#include "reports/scope/WorkplaceListData.h"

#include <array>

namespace risks::report {

struct ListSignature
{
    bool print = false;
    QString position, surname;
};

struct WorkplaceListForm
{
    QString name;  // the layout's name
    QString title;
    QString environmentLabel, workplaceLabel;
    QString measuresLabel;          // non-empty: the environment's collective measures under its heading
    bool environmentRules = false;  // the environment heading between two rules
    bool workplaceRules = false;    // the workplace line between two rules
    bool underlinedWorkplace = false;
    bool numberedMeasures = false;  // the workplace's risk-reduction measures, numbered per workplace
    bool pictures = false;
    bool workers = false;
    bool emptyLineWithoutWorkers = false;
    std::array<ListSignature, 2> signatures;
    bool titleDate = true;
    PrintContext context;
};

ReportDocument layoutWorkplaceList(const WorkplaceListForm &form, const QList<ListedWorkplace> &workplaces,
                                   const ReportRun &run);

// The measures as numbered: a measure whose text is empty (trimmed) is left
// out and not counted.
QList<std::pair<QString, QString>> numberedMeasures(const QStringList &measures);

} // namespace risks::report
