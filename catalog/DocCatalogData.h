#pragma once

// The reference checks and deletions of the harmful-factor, instruction and
// protective-equipment-group catalogues. No widgets: the windows ask the
// user and then call in here.

#include <QString>

namespace risks {

class Connection;

// Workplace risks a harmful factor is linked to.
int kaitigumsRiskLinks(const Connection &connection, int kaitigumsID);
// Workers at workplaces an instruction is given to.
int instrukcijaWorkerLinks(const Connection &connection, int instrukcijaID);
// Equipment items of a group, and workplace risks the group is linked to.
int ialidzGrupaItems(const Connection &connection, int ialidzGrupaID);
int ialidzGrupaRiskLinks(const Connection &connection, int ialidzGrupaID);

// Deletes a catalogue row, then its document file (a file that cannot be
// deleted stays; the row is gone either way).
void deleteDocCatalogRow(Connection &connection, const QString &table, int key, const QString &docPath,
                         const QString &doc);
// Deletes an equipment group together with its links to workplace risks, in
// one transaction, then its document file.
void deleteIALidzGrupa(Connection &connection, int ialidzGrupaID, const QString &docPath, const QString &doc);

} // namespace risks
