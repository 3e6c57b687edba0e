#pragma once

// The structure both report fixtures stand on: the units production and
// office, created in that order, and an empty one; the environments Metāla
// cehs and Noliktava of production and Birojs of the office; the workplaces
// Metinātājs and Virpotājs in the workshop, Krāvējs in the store and
// Grāmatvedis in the office.

#include "print/PrintContext.h"

#include <QHash>
#include <QVariantMap>

namespace risks {
class Connection;
}

namespace risks::test {

struct StructureKeys
{
    int production = 0, office = 0, emptyUnit = 0;
    int cehs = 0, noliktava = 0, birojs = 0;
    int metinatajs = 0, virpotajs = 0, kravejs = 0, gramatvedis = 0;
};

// Adds the structure; more holds further columns of a row, by its name
// ("Metāla cehs", "Metinātājs", ...).
StructureKeys addSmallStructure(Connection &db, const QHash<QString, QVariantMap> &more = {});

// The printout context of the fixtures: their organisation, 15.03.2024.
PrintContext fixtureContext(bool english);

} // namespace risks::test
