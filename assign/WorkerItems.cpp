/*
 * Reads the instruction and tool catalogues, a placement's links and a workplace's workers, and
 * writes link changes for one or many placements. The two link families differ only in table and
 * key names, so each query is built from the KindSql that sqlOf picks. Writers run inside
 * connection.transact, lock the placements first through holdPlacements, then re-read what each
 * placement holds, so ticks taken from an older snapshot neither double a link nor trip over one.
 * link checks the catalogue row under a share lock before inserting.
 */
#include "assign/WorkerItems.h"

#include "assign/Placements.h"
#include "data/Connection.h"
#include "data/Texts.h"
#include "data/Dataset.h"

using namespace Qt::StringLiterals;

namespace risks::workeritems {

namespace {

// The link table of a family and its catalogue key. Keys are always bound.
struct KindSql
{
    const char *table;
    // The link row's own key, used by giveItems to delete single link rows.
    const char *rowKey;
    // Both the column in the link table and, without its last two letters, the name of the
    // catalogue table (see link).
    const char *catalogueKey;
};

KindSql sqlOf(Kind kind)
{
    // Any kind other than Tool falls through to the instruction tables.
    if (kind == Kind::Tool)
        return {"VPersInstrum", "VPersonalsInstrumID", "InstrumentsID"};
    return {"VPersInstr", "VPersonalsInstrID", "InstrukcijaID"};
}

QSet<int> heldItems(const Connection &connection, const KindSql &k, int vpersonalsID)
{
    QSet<int> out;
    // Only identifiers from KindSql are spliced into the text; the placement key is bound.
    Rows q = connection.exec(u"SELECT %1 FROM %2 WHERE VPersonalsID = ?"_s.arg(QString::fromUtf8(k.catalogueKey), QString::fromUtf8(k.table)),
                                  {vpersonalsID});
    while (q.next())
        out.insert(q.value(0).toInt());
    return out;
}

void link(const Connection &connection, const KindSql &k, int vpersonalsID, int id)
{
    // An instruction or tool another user deleted from the catalogue
    // meanwhile is not linked (the link would point nowhere), and the user
    // is told so rather than finding the tick gone.
    QString catalogue = QString::fromUtf8(k.catalogueKey);
    // Drops the trailing "ID": InstrukcijaID gives the table Instrukcija, InstrumentsID gives
    // Instruments.
    catalogue.chop(2);
    // The catalogue row is held under a share lock for the rest of the transaction, before the
    // link that points to it is inserted.
    connection.requireRow(catalogue, id, Connection::RowLock::Share,
                          goneMeanwhile(catalogue == u"Instrukcija"_s ? tx(u"atzīmēto instrukciju"_s, u"a ticked instruction"_s)
                                                                       : tx(u"atzīmēto instrumentu"_s, u"a ticked tool"_s)));
    connection.insert(QString::fromUtf8(k.table), {{u"VPersonalsID"_s, vpersonalsID}, {QString::fromUtf8(k.catalogueKey), id}});
}

std::vector<CatalogueItem> read(const Connection &connection, const QString &sql, bool twoColumns)
{
    std::vector<CatalogueItem> out;
    Rows q = connection.exec(sql);
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), twoColumns ? q.value(2).toString() : QString()});
    return out;
}

QString instructionSql(const Dialect &d)
{
    // Rows without a code sort first, and InstrukcijaID breaks ties so equal codes keep a fixed
    // order.
    return u"SELECT InstrukcijaID, InstrKods, Instrukcija FROM Instrukcija ORDER BY %1 NULLS FIRST, InstrukcijaID"_s
        .arg(d.latvian(u"InstrKods"_s));
}

} // namespace

std::vector<CatalogueItem> placementCatalogue(const Connection &connection, Kind kind)
{
    const Dialect &d = connection.dialect();
    if (kind == Kind::Instruction)
        return read(connection, instructionSql(d), true);
    // LEFT JOIN keeps tools without a group; their group column comes back NULL and sorts first.
    return read(connection,
                u"SELECT Instruments.InstrumentsID, InstrumentsGrupa.InstrumentsGrupa, Instruments.Instruments "
                  "FROM Instruments LEFT JOIN InstrumentsGrupa "
                  "ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
                  "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, Instruments.InstrumentsID"_s
                    .arg(d.latvian(u"InstrumentsGrupa.InstrumentsGrupa"_s), d.latvian(u"Instruments.Instruments"_s)),
                true);
}

std::vector<CatalogueItem> workplaceCatalogue(const Connection &connection, Kind kind)
{
    const Dialect &d = connection.dialect();
    if (kind == Kind::Instruction)
        return read(connection, instructionSql(d), true);
    return read(connection,
                u"SELECT InstrumentsID, Instruments FROM Instruments ORDER BY %1 NULLS FIRST, InstrumentsID"_s
                    .arg(d.latvian(u"Instruments"_s)),
                false);
}

void rerunPlacementGrid(Dataset &gridQuery, int vpersonalsID)
{
    gridQuery.setParam(u"VPersonalsID"_s, vpersonalsID);
    gridQuery.requery();
}

QSet<int> presentItems(Dataset &gridQuery, int vpersonalsID, Kind kind)
{
    // Re-run before reading; rows are read by the catalogue key's column name, and duplicate links
    // collapse in the set.
    rerunPlacementGrid(gridQuery, vpersonalsID);
    const QString key = QString::fromUtf8(sqlOf(kind).catalogueKey);
    QSet<int> out;
    for (int row = 0; row < gridQuery.rowCount(); ++row)
        out.insert(gridQuery.value(row, key).toInt());
    return out;
}

void rerunWorkplaceGrid(Dataset &gridQuery, int vietaID)
{
    gridQuery.setParam(u"VietaID"_s, vietaID);
    gridQuery.requery();
}

void applyPlacementChanges(Connection &connection, Kind kind, int vpersonalsID, const QList<ItemChange> &changes)
{
    // No changes: no transaction is opened and nothing is locked.
    if (changes.isEmpty())
        return;
    const KindSql k = sqlOf(kind);
    connection.transact([&] {
        holdPlacements(connection, {vpersonalsID});
        // The list's present marks come from a snapshot; a link added since is
        // not doubled.
        QSet<int> held = heldItems(connection, k, vpersonalsID);
        for (const ItemChange &change : changes) {
            if (change.link) {
                if (!held.contains(change.id))
                    link(connection, k, vpersonalsID, change.id);
                // Kept in step with the writes, so a second tick for the same id in one list is
                // not linked twice.
                held.insert(change.id);
            } else {
                // Deletes every link of this placement to the item, so duplicate rows go together.
                connection.exec(
                    u"DELETE FROM %1 WHERE VPersonalsID = ? AND %2 = ?"_s.arg(QString::fromUtf8(k.table), QString::fromUtf8(k.catalogueKey)),
                    {vpersonalsID, change.id});
                held.remove(change.id);
            }
        }
    });
}

std::vector<WorkplaceWorker> workplaceWorkers(const Connection &connection, int vietaID)
{
    std::vector<WorkplaceWorker> out;
    Rows q = connection.exec(
        u"SELECT VPersonals.VPersonalsID, Personals.Uzvards, Personals.Vards, Personals.Numurs, Amats.Amats, "
          "Amats.AmatsKods, StrVien.StrVien "
          "FROM ((VPersonals INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID) "
          "LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID) "
          "LEFT JOIN StrVien ON Personals.StrVienID = StrVien.StrVienID "
          "WHERE VPersonals.VietaID = ? "
          "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, %3 NULLS FIRST, VPersonals.VPersonalsID"_s
            .arg(connection.dialect().latvian(u"StrVien.StrVien"_s), connection.dialect().latvian(u"Personals.Uzvards"_s),
                 connection.dialect().latvian(u"Personals.Vards"_s)),
        {vietaID});
    while (q.next()) {
        // With only a surname or only a first name, the leftover blank is trimmed away.
        const QString name = (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()).trimmed();
        out.push_back({q.value(0).toInt(), name, q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                       q.value(6).toString()});
    }
    return out;
}

void giveItems(Connection &connection, Kind kind, const QList<int> &vpersonalsIDs, const QList<int> &items,
               bool removeOthers)
{
    const KindSql k = sqlOf(kind);
    // A set for lookups while scanning; items keeps the order in which links are made.
    const QSet<int> chosen(items.begin(), items.end());
    connection.transact([&] {
        holdPlacements(connection, vpersonalsIDs);
        for (const int vp : vpersonalsIDs) {
            // Each unwanted link is removed by its own key: no placeholder value
            // is written into the catalogue key, so no other row can be caught.
            if (removeOthers) {
                QList<int> unwanted;
                // Row keys are collected in full before any delete is issued.
                Rows q = connection.exec(
                    u"SELECT %1, %2 FROM %3 WHERE VPersonalsID = ?"_s.arg(QString::fromUtf8(k.rowKey), QString::fromUtf8(k.catalogueKey), QString::fromUtf8(k.table)),
                    {vp});
                while (q.next()) {
                    // Example: chosen {3, 5}, placement linked to 3 and 7: only the row linking 7
                    // is deleted, then 5 is linked and 3 stays.
                    if (!chosen.contains(q.value(1).toInt()))
                        unwanted << q.value(0).toInt();
                }
                for (const int row : unwanted)
                    connection.exec(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(QString::fromUtf8(k.table), QString::fromUtf8(k.rowKey)), {row});
            }
            // Read after the deletes, so it reflects this placement's links as they now stand.
            QSet<int> held = heldItems(connection, k, vp);
            for (const int id : items) {
                if (!held.contains(id)) {
                    link(connection, k, vp, id);
                    held.insert(id);
                }
            }
        }
    });
}

bool takesSingular(int count)
{
    // 1 gives true; 11 gives false (not over 20); 21 gives true (21 % 10 == 1); 25 gives false.
    return count == 1 || (count > 20 && count % 10 == 1);
}

QString giveQuestion(Kind kind, int workers, int items, bool removeOthers)
{
    // No workers, or no items with nothing to delete: empty, which means no question is asked.
    if (workers <= 0 || (items <= 0 && !removeOthers))
        return {};
    // The ending appended to the worker noun, chosen by the number of workers.
    const QString e = takesSingular(workers) ? u"am"_s : u"iem"_s;
    const bool tools = kind == Kind::Tool;
    if (items <= 0) {
        if (tools)
            return u"Instrumenti nav iezīmētas.\nTiks dzēsti VISI darbiniek"_s + e
                 + u" piesaistītie instrumenti.\n\nVai turpināt?"_s;
        return u"Instrukcijas nav iezīmētas.\nTiks dzēstas VISAS darbiniek"_s + e
             + u" piesaistītās instrukcijas.\n\nVai turpināt?"_s;
    }
    if (removeOthers) {
        if (tools)
            return u"Tiks dzēsti darbiniek"_s + e
                 + u" piesaistītie instrumenti, ja tie nav iezīmēto instrumentu sarakstā.\n\nVai turpināt?"_s;
        return u"Tiks dzēstas darbiniek"_s + e
             + u" piesaistītas instrukcijas, ja tās nav iezīmēto instrukciju sarakstā.\n\nVai turpināt?"_s;
    }
    const bool one = takesSingular(items);
    // Example: tools, 3 workers, 1 item: e is the plural ending, one is true, so n is "s" for both
    // the participle and the noun.
    const QString n = tools ? (one ? u"s"_s : u"i"_s) : (one ? u"a"_s : u"as"_s);
    const QString noun = tools ? u" instrument"_s : u" instrukcij"_s;
    return QString::number(workers) + u" darbiniek"_s + e + u" tiks piesaistīt"_s + n + QLatin1Char(' ')
         + QString::number(items) + noun + n + u".\n\nVai turpināt?"_s;
}

} // namespace risks::workeritems
