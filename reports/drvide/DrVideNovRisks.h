#pragma once

// The work-environment risk assessment: for each environment assessed on
// the four scales, its data, the assessed rows and the result, one
// environment per page (landscape).

#include "print/ReportShape.h"
#include "reports/scope/ScopeChoice.h"
#include "print/sheet/Sheet.h"

#include <optional>

namespace risks::report {

struct DrVideRequest
{
    Scope scope;
    bool titleDate = true; // chDat of the selection window
    PrintContext context;
};

struct VideAssessmentRow
{
    QString equipment; // VideRisks.Iekarta (Iekarta_1)
    QString risk;      // My_Risks
    QString a, b, c, d, level, measures; // as printed
    QVariant aValue, bValue, cValue, dValue, levelValue; // as stored, for the workbook
};

struct VideAssessment
{
    qint64 videID = 0;
    QString environment, workshop, equipment, workers; // Vide, Cehs, Iekarta, DarbSkaits
    QString assessedBy, participants;                   // NovertVeic, NovertPap
    QString maximum, verdict;                           // NovertMax as printed, Novertejums
    QVariant maximumValue;                              // NovertMax as stored
    QList<VideAssessmentRow> rows;
    QStringList personnel;                              // My_Personals: cut to 36 characters as printed
    QStringList personnelNames;                         // the same names whole
};

// Environments of the scope with at least one assessed row, by key.
QList<VideAssessment> readVideAssessments(const Connection &db, const Scope &scope, const ReportRun &run = {});

ReportDocument layoutDrVideNovRisks(const DrVideRequest &request, const QList<VideAssessment> &environments,
                                    const ReportRun &run);
std::optional<ReportDocument> buildDrVideNovRisks(const Connection &db, const DrVideRequest &request,
                                                  const ReportRun &run);

// The same environments as a workbook: the environments with their result,
// and their assessed rows; false when there are none.
bool drVideNovRisksSheet(const Connection &db, const DrVideRequest &request, SheetSink &sink);

// The stored numbers as printed: the scales "0.#", the level "0.0", the
// maximum "%6.1f" (a point whatever the locale; nothing for NULL).
QString scaleText(const QVariant &value);
QString levelText(const QVariant &value);
QString maximumText(const QVariant &value);

} // namespace risks::report
