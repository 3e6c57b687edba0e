#pragma once

// A worker's instructions and work tools at one placement (VPersInstr and
// VPersInstrum rows hanging from a VPersonals row) apart from any window: the
// catalogues the lists show, the workers of a workplace, and the writes of
// one OK, each in one transaction. No widgets.

#include <QList>
#include <QSet>
#include <QString>
#include <vector>

namespace risks {

class Connection;
class Dataset;

namespace workeritems {

// The two link families of a placement.
enum class Kind {
    Instruction, // VPersInstr -> Instrukcija
    Tool,        // VPersInstrum -> Instruments
};

// A catalogue entry as a list shows it: first and second column.
struct CatalogueItem
{
    int id = 0;
    QString first;  // instruction code, or the tool's group (single-placement list) / name
    QString second; // instruction title, or tool name; empty for the workplace tool list
};

// The single-placement list's catalogue: instructions by code; tools by group
// and name, with the group name first.
std::vector<CatalogueItem> placementCatalogue(const Connection &connection, Kind kind);
// The workplace window's catalogue: instructions by code (code, title); tools
// by name (name only).
std::vector<CatalogueItem> workplaceCatalogue(const Connection &connection, Kind kind);

// Re-runs a placement's grid query (qPersInstr or qPersInstrum).
void rerunPlacementGrid(Dataset &gridQuery, int vpersonalsID);
// The catalogue keys the placement holds, read from its grid query after
// re-running it, so a list never starts from a stale snapshot.
QSet<int> presentItems(Dataset &gridQuery, int vpersonalsID, Kind kind);
// Re-runs a workplace's grid query (qVietaInstr or qVietaInstrum).
void rerunWorkplaceGrid(Dataset &gridQuery, int vietaID);

// One changed tick of a single-placement list.
struct ItemChange
{
    int id = 0;
    bool link = false; // newly ticked; false: unticked while held
};
// Applies the changes to one placement, all or nothing. A link the placement
// already has is not doubled; unlinking removes only this placement's link.
void applyPlacementChanges(Connection &connection, Kind kind, int vpersonalsID, const QList<ItemChange> &changes);

// A worker placed at a workplace, as the workplace window lists it.
struct WorkplaceWorker
{
    int VPersonalsID = 0;
    QString UzvVar; // surname, blank, first name, trimmed
    QString Numurs;
    QString Amats;
    QString AmatsKods;
    QString StrVien;
};
// The workplace's placements by unit, surname and first name.
std::vector<WorkplaceWorker> workplaceWorkers(const Connection &connection, int vietaID);

// Gives the items to the placements, all or nothing: each placement gets every
// item it does not hold yet; with removeOthers, the links of these placements
// to items not in the list go first. Other placements are not touched.
void giveItems(Connection &connection, Kind kind, const QList<int> &vpersonalsIDs, const QList<int> &items,
               bool removeOthers);

// Whether a count takes the singular in the questions: 1, 21, 31, 101, ...
// but not 11 to 19.
bool takesSingular(int count);
// The question before giving: workers ticked, items ticked, deleting or not.
// Empty when nothing is to be asked (no workers, or no items without deleting).
QString giveQuestion(Kind kind, int workers, int items, bool removeOthers);

} // namespace workeritems
} // namespace risks
