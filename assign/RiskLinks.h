#pragma once

// What hangs from one workplace risk factor (a VRisks row) apart from any
// window: its harmful factors, protective-equipment groups and reduction
// measures, each a set of link rows to a catalogue entry. The check lists read
// their catalogues here and write their changes here, each OK in one
// transaction. No widgets.

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

namespace risks {

class Connection;
class Dataset;

namespace links {

// The three link families of a workplace risk factor.
enum class Family {
    Harm,    // VRisksKaitigums -> Kaitigums
    Group,   // VRisksIALidzGrupa -> IALidzGrupa
    Measure, // VRisksPasak -> RisksPasak
};

// A harmful factor as its check list shows it.
struct HarmChoice
{
    int KaitigumsID = 0;
    QString Kaitigums;
    QVariant ParbPeriods; // examination period, may be empty
    QVariant Pielikums;   // annex number, may be empty
};
// Every harmful factor, by annex number and name.
std::vector<HarmChoice> harmCatalogue(const Connection &connection);

struct GroupChoice
{
    int IALidzGrupaID = 0;
    QString IALidzGrupa;
};
// Every protective-equipment group, by name.
std::vector<GroupChoice> groupCatalogue(const Connection &connection);

// The catalogue risk's texts the measures window shows read-only.
struct RiskTexts
{
    QString Faktors;
    QString Risks;
    QString Celonis;
    QString Novertejums; // the catalogue risk's assessment criteria
};
// Empty texts when the risk or its factor group is missing.
RiskTexts riskTexts(const Connection &connection, int risksID);

struct MeasureChoice
{
    int RisksPasakID = 0;
    QString Pasak;
};
// The catalogue measures of one risk, by text.
std::vector<MeasureChoice> riskMeasures(const Connection &connection, int risksID);

// Re-runs a risk factor's grid query (qRisksKait, qRisksIALidzGrupa or
// qRisksPasak) for vrisksID, so the main window's grid shows the present state.
void rerunGridQuery(Dataset &gridQuery, int vrisksID);
// The catalogue keys (keyField: KaitigumsID, IALidzGrupaID or RisksPasakID)
// the risk factor is linked to, read from its grid query after re-running it:
// the list's ticks never come from a stale snapshot.
QSet<int> presentLinks(Dataset &gridQuery, int vrisksID, const QString &keyField);

// One item of a check list whose tick changed: newly ticked (link), or
// unticked while the risk factor has the link (unlink).
struct LinkChange
{
    int id = 0; // the catalogue key
    bool link = false;
};

// Applies the changes to one family, all or nothing. A link the risk factor
// already has is not added twice; unlinking removes only that link row, the
// catalogue entry and other risk factors' links stay.
void applyLinks(Connection &connection, Family family, int vrisksID, const QList<LinkChange> &changes);

// An item of the measures check list as the user left it.
struct MeasureItem
{
    int RisksPasakID = 0; // 0 for a measure entered in this showing
    QString Pasak;        // as the list shows it
    bool ticked = false;
    bool present = false; // linked when the list was built
};

// Saves the measures list of a workplace risk factor, all or nothing. A
// ticked catalogue measure whose text changed gets the new (trimmed) text in
// the catalogue, seen by every workplace that links it, and is linked if it
// was not; a ticked new measure becomes a catalogue measure of the risk and
// is linked; an unticked present one is unlinked (the catalogue measure
// stays). Unticked new measures and edited texts of unticked items are not
// stored. Returns the keys of the catalogue measures created, in list order.
QList<int> saveMeasureList(Connection &connection, int vrisksID, int risksID, const QList<MeasureItem> &items);

} // namespace links
} // namespace risks
