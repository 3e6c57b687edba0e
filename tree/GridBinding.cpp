/*
 * Points each of the five detail grids' data sources at the query that matches the selected tree
 * node's level. Family groups one source with its environment, workplace and item queries. For
 * every family the chosen query gets its key and is opened, the source is switched to it, and the
 * family's other two queries are closed. closeDetailGrids closes all fifteen queries.
 */
#include "tree/GridBinding.h"

#include "data/Dati.h"

namespace risks {

namespace {

struct Family
{
    DataSource *source;
    Dataset *environment; // by VideID
    Dataset *workplace;   // by VietaID
    Dataset *item;        // by VRisksID or VPersonalsID
    bool ofRisk;          // item query is of a workplace risk, else of a placement
};

// The first three item queries are keyed by VRisksID, the last two by VPersonalsID.
QList<Family> families(TDM &dm)
{
    return {
        {dm.dsKait, dm.qVideKait, dm.qVietaKait, dm.qRisksKait, true},
        {dm.dsPasak, dm.qVidePasak, dm.qVietaPasak, dm.qRisksPasak, true},
        {dm.dsIALidzeklis, dm.qVideIALidzGrupa, dm.qVietaIALidzGrupa, dm.qRisksIALidzGrupa, true},
        {dm.dsInstr, dm.qVideInstr, dm.qVietaInstr, dm.qPersInstr, false},
        {dm.dsInstrum, dm.qVideInstrum, dm.qVietaInstrum, dm.qPersInstrum, false},
    };
}

} // namespace

void bindDetailGrids(TDM &dm, int level, const TTreeNodeData &node)
{
    const bool risk = isRiskNode(level, node);
    const bool employee = isEmployeeNode(level, node);
    for (const Family &f : families(dm)) {
        Dataset *chosen = nullptr;
        // At environment level every family uses its environment query, whatever the node's other
        // keys.
        if (level == EnvironmentLevel) {
            chosen = f.environment;
            chosen->setParam(QStringLiteral("VideID"), node.VideID);
        } else if ((f.ofRisk && risk) || (!f.ofRisk && employee)) {
            chosen = f.item;
            if (f.ofRisk)
                chosen->setParam(QStringLiteral("VRisksID"), node.VRisksID);
            else
                chosen->setParam(QStringLiteral("VPersonalsID"), node.VPersonalsID);
        } else {
            chosen = f.workplace;
            chosen->setParam(QStringLiteral("VietaID"), node.VietaID);
        }
        chosen->open();
        f.source->setDataSet(chosen);
        // Only one query of each family stays open after every call.
        for (Dataset *other : {f.environment, f.workplace, f.item}) {
            if (other != chosen)
                other->close();
        }
    }
}

void closeDetailGrids(TDM &dm)
{
    for (const Family &f : families(dm)) {
        for (Dataset *d : {f.environment, f.workplace, f.item})
            d->close();
    }
}

} // namespace risks
