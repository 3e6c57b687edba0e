#include "catalog/DocCatalogData.h"

#include "catalog/DocumentFiles.h"
#include "data/Connection.h"

namespace risks {

namespace {

int count(const Connection &connection, const QString &sql, int key)
{
    return connection.scalar(sql, {key}).toInt();
}

} // namespace

int kaitigumsRiskLinks(const Connection &connection, int kaitigumsID)
{
    return count(connection, QStringLiteral("SELECT COUNT(*) FROM VRisksKaitigums WHERE KaitigumsID = ?"),
                 kaitigumsID);
}

int instrukcijaWorkerLinks(const Connection &connection, int instrukcijaID)
{
    return count(connection, QStringLiteral("SELECT COUNT(*) FROM VPersInstr WHERE InstrukcijaID = ?"),
                 instrukcijaID);
}

int ialidzGrupaItems(const Connection &connection, int ialidzGrupaID)
{
    return count(connection, QStringLiteral("SELECT COUNT(IALidzID) FROM IALidz WHERE IALidzGrupaID = ?"),
                 ialidzGrupaID);
}

int ialidzGrupaRiskLinks(const Connection &connection, int ialidzGrupaID)
{
    return count(connection,
                 QStringLiteral("SELECT COUNT(VRisksIALidzGrupaID) FROM VRisksIALidzGrupa WHERE IALidzGrupaID = ?"),
                 ialidzGrupaID);
}

const std::vector<LinkRule> &kaitigumsLinks()
{
    static const std::vector<LinkRule> rules{{QStringLiteral("VRisksKaitigums"), QStringLiteral("KaitigumsID")}};
    return rules;
}

const std::vector<LinkRule> &instrukcijaLinks()
{
    static const std::vector<LinkRule> rules{{QStringLiteral("VPersInstr"), QStringLiteral("InstrukcijaID")}};
    return rules;
}

// The file goes after the row: if the row cannot be deleted, its document
// is still there.
bool deleteDocCatalogRow(Connection &connection, const QString &table, int key, const std::vector<LinkRule> &links,
                         const QString &docPath, const QString &doc)
{
    // A harm proposed for catalogue risks stops being proposed with it:
    // nothing in the program edits those proposals, so they cannot keep a
    // harm, and left behind they would point to a row that is gone.
    std::function<void()> alongside;
    if (table == QStringLiteral("Kaitigums"))
        alongside = [&] { connection.exec(QStringLiteral("DELETE FROM RisksKaitigums WHERE KaitigumsID = ?"), {key}); };
    if (!deleteUnlessLinked(connection, table, key, links, alongside).done())
        return false;
    deleteDocumentOfRow(docPath, doc);
    return true;
}

bool deleteIALidzGrupa(Connection &connection, int ialidzGrupaID, const QString &docPath, const QString &doc)
{
    // Its links to workplace risks go with it, as the user agreed; items
    // put in the group meanwhile keep it.
    const Deletion d = deleteUnlessLinked(
        connection, QStringLiteral("IALidzGrupa"), ialidzGrupaID,
        {{QStringLiteral("IALidz"), QStringLiteral("IALidzGrupaID")}}, [&] {
            connection.exec(QStringLiteral("DELETE FROM VRisksIALidzGrupa WHERE IALidzGrupaID = ?"), {ialidzGrupaID});
        });
    if (!d.done())
        return false;
    deleteDocumentOfRow(docPath, doc);
    return true;
}

} // namespace risks
