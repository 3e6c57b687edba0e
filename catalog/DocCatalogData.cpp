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

// The file goes after the row: if the row cannot be deleted, its document
// is still there.
void deleteDocCatalogRow(Connection &connection, const QString &table, int key, const QString &docPath,
                         const QString &doc)
{
    connection.remove(table, key);
    deleteDocumentOfRow(docPath, doc);
}

void deleteIALidzGrupa(Connection &connection, int ialidzGrupaID, const QString &docPath, const QString &doc)
{
    Transaction transaction(connection);
    // Held first, so no link to it is made while its links go.
    connection.lockRow(QStringLiteral("IALidzGrupa"), ialidzGrupaID);
    connection.exec(QStringLiteral("DELETE FROM VRisksIALidzGrupa WHERE IALidzGrupaID = ?"), {ialidzGrupaID});
    connection.remove(QStringLiteral("IALidzGrupa"), ialidzGrupaID);
    transaction.commit();
    deleteDocumentOfRow(docPath, doc);
}

} // namespace risks
