#pragma once

// The workplace risk assessment read into plain data, batch by batch.

#include "print/ReportShape.h"
#include "reports/WorkplacePlace.h"
#include "reports/drvieta/DrVietaRequest.h"

#include <QByteArray>
#include <optional>

namespace risks::report {

struct DrHarm
{
    QString annex; // Kaitigums.Pielikums as printed
    QString text;
};

struct DrGroup
{
    QString code, name;
};

struct DrRisk
{
    qint64 vrisksID = 0;
    qint64 risksID = 0;
    QString factor;   // Faktors
    QString name;     // Risks
    QString cause;    // Risks.Celonis
    QString criteria; // Risks.Novertejums (Novertejums_1)
    QString level;    // VRisks.Novertejums
    QList<DrHarm> harms;
    QStringList measures;
    QList<DrGroup> groups;
};

struct DrInstruction
{
    QString code, name;
    int count = 0; // summed form: links of all workers of the workplace
};

struct DrTool
{
    QString name;
    int count = 0; // summed form
};

struct DrWorker
{
    qint64 vpersonalsID = 0;
    QString surnameName;         // UzvVar: surname, blank, first name
    QString nameSurnamePosition; // VarUzvAmats: first name, blank, surname, ", ", position
    QList<DrInstruction> instructions;
    QList<DrTool> tools;
};

struct DrWorkplace : WorkplacePlace
{
    QString description;
    QByteArray picture; // Bilde as stored; empty when none or not asked for
    QList<DrRisk> risks;
    QList<DrWorker> workers;
    QList<DrInstruction> instructionSums;
    QList<DrTool> toolSums;
    QStringList risksNotAssessed; // catalogue risks the workplace lacks, names only
};

// Reads the selection of a request: the keys of its workplaces first, then
// the workplaces with their details a batch at a time, each table with one
// query per batch; only the batch is held.
class DrVietaReader
{
public:
    DrVietaReader(const Connection &db, const DrVietaRequest &request, int batchSize = 200);

    // The workplaces of the selection, in printing order.
    int workplaceCount() const { return int(m_keys.size()); }
    // The next batch with every detail the request's layout prints;
    // nothing after the last.
    std::optional<QList<DrWorkplace>> next();

private:
    void readCatalogue();
    QList<DrWorkplace> readPlaces(const QList<qint64> &keys) const;

    const Connection &m_db;
    DrVietaRequest m_request;
    int m_batchSize;
    int m_done = 0;
    QList<qint64> m_keys; // the selection in printing order
    QList<std::pair<qint64, QString>> m_catalogue; // every risk, for the risks not assessed
    bool m_catalogueRead = false;
};

// The risks of the given workplaces by VietaID, each in printing order
// (factor group, risk name) with its harms, measures and protective-equipment
// groups: four queries for all the keys.
RowsByKey<DrRisk> readWorkplaceRisks(const Connection &db, const QList<qint64> &vietaIDs);

// An item of the selection window's employee list.
struct DrEmployeeChoice
{
    qint64 personalsID = 0;
    QString caption; // surname, blank, first name, trimmed
    QString position, unit;
};
// Every employee of the organisation by unit name, surname and first name,
// one at a time.
void readEmployeeChoices(const Connection &db, const std::function<void(DrEmployeeChoice)> &row);
// Those of keys alone, in the same order.
void readEmployeeChoices(const Connection &db, const QList<qint64> &keys,
                         const std::function<void(DrEmployeeChoice)> &row);
qint64 countEmployeeChoices(const Connection &db);

// The same list read a page at a time without sorting every employee for
// each page: the units (few) in order first, then the employees of one unit
// name at a time, which the index on the unit finds.
class EmployeeChoicePages
{
public:
    explicit EmployeeChoicePages(const Connection &db);
    // The next count rows of the list; fewer (or none) at its end.
    QList<DrEmployeeChoice> next(qint64 count);

private:
    QList<DrEmployeeChoice> readGroup(qint64 first, qint64 count) const;

    const Connection &m_db;
    // Keys of the units of each unit name in list order; the first group,
    // empty, stands for employees of no unit name.
    QList<QList<qint64>> m_groups;
    qsizetype m_group = 0;
    qint64 m_inGroup = 0;
};

// The row condition of the base query for the request's scope, with its
// bound values: "StrVienID=?" and so on, empty for every workplace.
QString drVietaCondition(const DrVietaRequest &request, QVariantList &values);

} // namespace risks::report
