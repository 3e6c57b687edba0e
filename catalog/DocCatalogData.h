#pragma once

// The reference checks and deletions of the harmful-factor, instruction and
// protective-equipment-group catalogues. No widgets: the windows ask the
// user and then call in here.

#include <QString>
#include <vector>

#include "data/GuardedDelete.h"

namespace risks {

class Connection;

// Workplace risks a harmful factor is linked to.
int kaitigumsRiskLinks(const Connection &connection, int kaitigumsID);
// Workers at workplaces an instruction is given to.
int instrukcijaWorkerLinks(const Connection &connection, int instrukcijaID);
// Equipment items of a group, and workplace risks the group is linked to.
int ialidzGrupaItems(const Connection &connection, int ialidzGrupaID);
int ialidzGrupaRiskLinks(const Connection &connection, int ialidzGrupaID);

// What keeps a harmful factor or an instruction from being deleted.
const std::vector<LinkRule> &kaitigumsLinks();
const std::vector<LinkRule> &instrukcijaLinks();

// Deletes a catalogue row unless a link by the rules appeared since the
// window asked (checked under the row's lock), then its document file (a
// file that cannot be deleted stays; the row is gone either way). False when
// a link refused it.
bool deleteDocCatalogRow(Connection &connection, const QString &table, int key, const std::vector<LinkRule> &links,
                         const QString &docPath, const QString &doc);
// Deletes an equipment group together with its links to workplace risks, in
// one transaction, unless an item was put in the group meanwhile; then its
// document file. False when refused.
bool deleteIALidzGrupa(Connection &connection, int ialidzGrupaID, const QString &docPath, const QString &doc);

} // namespace risks
