/*
 * Builds a three-level test structure of units (StrVien), environments (Vide) and workplaces
 * (Vieta), and returns the new keys. Each row goes in through the local add helper in its own
 * transaction. Parents are created before their children, so each child can carry its parent's
 * key. fixtureContext gives the fixed print context for the fixtures.
 */
#include "SmallStructure.h"

#include "data/Connection.h"

using namespace Qt::StringLiterals;

namespace risks::test {

StructureKeys addSmallStructure(Connection &db, const QHash<QString, QVariantMap> &more)
{
    // A row named by its text column, with what more adds to it.
    const auto add = [&](const QString &table, const QString &parentColumn, int parent, const QString &name) {
        // A name missing from more gives an empty map. The parent key and the text column are
        // inserted after it, so they override any same-named entries in more.
        QVariantMap values = more.value(name);
        if (!parentColumn.isEmpty())
            values.insert(parentColumn, parent);
        values.insert(table, name);
        int key = 0;
        db.transact([&] { key = db.insert(table, values); });
        return key;
    };
    StructureKeys k;
    k.production = add(u"StrVien"_s, {}, 0, u"Ražošana"_s);
    k.office = add(u"StrVien"_s, {}, 0, u"Administrācija"_s);
    k.emptyUnit = add(u"StrVien"_s, {}, 0, u"Ēdnīca"_s);
    // Production's key is already set here, which is why units are added before environments and
    // environments before workplaces.
    k.cehs = add(u"Vide"_s, u"StrVienID"_s, k.production, u"Metāla cehs"_s);
    k.noliktava = add(u"Vide"_s, u"StrVienID"_s, k.production, u"Noliktava"_s);
    k.birojs = add(u"Vide"_s, u"StrVienID"_s, k.office, u"Birojs"_s);
    k.metinatajs = add(u"Vieta"_s, u"VideID"_s, k.cehs, u"Metinātājs"_s);
    k.virpotajs = add(u"Vieta"_s, u"VideID"_s, k.cehs, u"Virpotājs"_s);
    k.kravejs = add(u"Vieta"_s, u"VideID"_s, k.noliktava, u"Krāvējs"_s);
    k.gramatvedis = add(u"Vieta"_s, u"VideID"_s, k.birojs, u"Grāmatvedis"_s);
    return k;
}

PrintContext fixtureContext(bool english)
{
    return {u"SIA \"Drošības serviss\""_s, QDate(2024, 3, 15), english};
}

} // namespace risks::test
