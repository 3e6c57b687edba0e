#pragma once

// The workplaces of a scope with what the collective-measures and
// workplace-list reports print under them, read into plain data.

#include "print/ReportShape.h"
#include "reports/WorkplacePlace.h"
#include "reports/scope/ScopeChoice.h"

#include <QByteArray>

namespace risks::report {

struct ListedWorkplace : WorkplacePlace
{
    QByteArray picture;  // Bilde as stored, when asked for
    QStringList workers; // UzvVar, by surname, when asked for
    QStringList measures; // the risk-reduction measures of every risk, by text, when asked for
};

struct WorkplaceListParts
{
    bool workers = false;
    bool measures = false;
    bool pictures = false;
};

// The workplaces of the scope by unit, environment and workplace name; each
// detail table is read once per batch of workplaces.
QList<ListedWorkplace> readListedWorkplaces(const Connection &db, const Scope &scope, const WorkplaceListParts &parts,
                                            const ReportRun &run = {});

} // namespace risks::report
