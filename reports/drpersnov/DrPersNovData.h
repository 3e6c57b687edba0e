#pragma once

// The risk-related parameters report read into plain data.

#include "print/ReportShape.h"
#include "reports/WorkplacePlace.h"
#include "reports/drpersnov/DrPersNovRequest.h"

namespace risks::report {

// The item a row belongs to, with the texts its heading prints.
struct PersNovItem
{
    qint64 key = 0;    // RisksID, KaitigumsID, IALidzGrupaID, InstrukcijaID or InstrumentsID
    QVariant groupKey; // tools: InstrumentsGrupaID (NULL for a tool without a group)
    QString group;     // Faktors, or the tool's InstrumentsGrupa
    QString name;      // Risks, Kaitigums, IALidzGrupa, Instrukcija or Instruments
    QString code;      // IALidzGrupaKods or InstrKods
    QString cause, criteria; // risks: Celonis and Novertejums
    QString period, annex;   // harmful factors: ParbPeriods and Pielikums as printed
};

// One row of the report. The long form has one per occurrence of the item
// at a workplace, with the employees printed under it; the short form one
// per item and employee, without the place.
struct PersNovRow : WorkplacePlace
{
    PersNovItem item;
    QString count;
    QStringList employees;
};

// Reads every row of the request's layout: the base rows with one query,
// then the employees with one query per batch of workplaces (or, for the
// instruction and tool layouts, of employees).
QList<PersNovRow> readDrPersNov(const Connection &db, const DrPersNovRequest &request, const ReportRun &run = {});

// The row condition for the unit and the item, with its bound values.
QString drPersNovCondition(const DrPersNovRequest &request, QVariantList &values);

} // namespace risks::report
