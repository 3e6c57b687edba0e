/*
 * Builds the shared data for the protective-equipment report tests. SetUp inserts two units, a
 * workshop with two workplaces, two risks linked to equipment groups, four employees, six items
 * and five issues, and stores each new row's id in a fixture field for the tests to use. `issue`
 * and the local `item` lambda wrap `add`, so every date goes through dateToDb and an invalid QDate
 * becomes a null column. `context` supplies the fixed print context shared by requests and
 * expected titles.
 */
#include "PpeReportsFixture.h"

#include "data/Dialect.h"

using namespace Qt::StringLiterals;

namespace risks::test {

PrintContext PpeReportsTest::context()
{
    return {u"SIA \"Drošības serviss\""_s, QDate(2024, 3, 15), false};
}

int PpeReportsTest::issue(int item, int person, qint64 pieces, const QDate &issued, const QDate &validUntil)
{
    return add(u"IALidzPers"_s, {{u"IALidzID"_s, item},
                                 {u"PersonalsID"_s, person},
                                 {u"IzsnDat"_s, dateToDb(issued)},
                                 {u"IzsnSkaits"_s, pieces},
                                 {u"Derigums"_s, validUntil.isValid() ? dateToDb(validUntil) : QVariant()}});
}

void PpeReportsTest::SetUp()
{
    EngineTest::SetUp();
    // When the base setup skipped or failed, nothing is inserted and every id field stays 0.
    if (IsSkipped() || HasFatalFailure())
        return;
    production = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
    office = add(u"StrVien"_s, {{u"StrVien"_s, u"Birojs"_s}});
    const int cehs = add(u"Vide"_s, {{u"StrVienID"_s, production}, {u"Vide"_s, u"Cehs"_s}});
    metinatajs = add(u"Vieta"_s, {{u"VideID"_s, cehs}, {u"Vieta"_s, u"Metinātājs"_s}});
    krasotajs = add(u"Vieta"_s, {{u"VideID"_s, cehs}, {u"Vieta"_s, u"Krāsotājs"_s}});
    const int factor = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
    const int noise = add(u"Risks"_s, {{u"FaktorsID"_s, factor}, {u"Risks"_s, u"Troksnis"_s}});
    const int dust = add(u"Risks"_s, {{u"FaktorsID"_s, factor}, {u"Risks"_s, u"Putekļi"_s}});
    // Noise is placed at Metinātājs and dust at Krāsotājs. The group links below use these ids, so
    // A1 and B1 attach to Ozols's workplace and only B1 to Liepa's.
    const int vrNoise = add(u"VRisks"_s, {{u"VietaID"_s, metinatajs}, {u"RisksID"_s, noise}});
    const int vrDust = add(u"VRisks"_s, {{u"VietaID"_s, krasotajs}, {u"RisksID"_s, dust}});
    a1 = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Dzirdes aizsardzība"_s}});
    b1 = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"B1"_s}, {u"IALidzGrupa"_s, u"Elpošanas aizsardzība"_s}});
    c1 = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"C1"_s}, {u"IALidzGrupa"_s, u"Roku aizsardzība"_s}});
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, vrNoise}, {u"IALidzGrupaID"_s, a1}});
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, vrNoise}, {u"IALidzGrupaID"_s, b1}});
    // This link's id is kept so that a test can delete it and see Liepa's respirator become a
    // mismatch.
    linkDust = add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, vrDust}, {u"IALidzGrupaID"_s, b1}});

    ozols = add(u"Personals"_s, {{u"StrVienID"_s, production}, {u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Jānis"_s}});
    liepa = add(u"Personals"_s, {{u"StrVienID"_s, production}, {u"Uzvards"_s, u"Liepa"_s}, {u"Vards"_s, u"Anna"_s}});
    kalns = add(u"Personals"_s, {{u"StrVienID"_s, production}, {u"Uzvards"_s, u"Kalns"_s}, {u"Vards"_s, u"Pēteris"_s}});
    berzins = add(u"Personals"_s, {{u"StrVienID"_s, office}, {u"Uzvards"_s, u"Bērziņš"_s}, {u"Vards"_s, u"Māris"_s}});
    // Only Ozols and Liepa get a workplace row; Kalns and Bērziņš work nowhere, which excludes
    // them from the personnel assessment.
    add(u"VPersonals"_s, {{u"VietaID"_s, metinatajs}, {u"PersonalsID"_s, ozols}});
    add(u"VPersonals"_s, {{u"VietaID"_s, krasotajs}, {u"PersonalsID"_s, liepa}});

    const auto item = [&](int group, const char *name, qint64 bought, const QDate &purchased, qint64 periods,
                          const QDate &until) {
        // Likvidets is always 0 here; a missing purchase or validity date is stored as NULL.
        return add(u"IALidz"_s, {{u"IALidzGrupaID"_s, group},
                                 {u"IALidz"_s, QString::fromUtf8(name)},
                                 {u"IegDat"_s, purchased.isValid() ? dateToDb(purchased) : QVariant()},
                                 {u"Skaits"_s, bought},
                                 {u"Likvidets"_s, 0},
                                 {u"Periods"_s, periods},
                                 {u"Derigums"_s, until.isValid() ? dateToDb(until) : QVariant()}});
    };
    austinas = item(a1, "Austiņas", 10, QDate(2024, 2, 10), 12, {});
    aizbaznji = item(a1, "Ausu aizbāžņi", 100, QDate(2024, 1, 1), 0, QDate(2025, 12, 31));
    respirators = item(b1, "Respirators", 5, QDate(2023, 12, 31), 6, {});
    cimdi = item(c1, "Darba cimdi", 20, QDate(2024, 6, 1), 0, {});
    // Zero bought, for the inventory option that lists zero-bought items.
    bezSkaita = item(c1, "Cimdi bez skaita", 0, QDate(2024, 6, 1), 0, {});
    // No purchase date, so no inventory period ever contains it.
    kivere = item(a1, "Ķivere", 4, {}, 24, {});

    // Ozols gets the same item twice, so reports must print both issues instead of merging them.
    issue(austinas, ozols, 1, QDate(2024, 3, 1), QDate(2025, 3, 1));
    issue(austinas, ozols, 1, QDate(2024, 9, 1), QDate(2025, 9, 1));
    issue(austinas, kalns, 2, QDate(2024, 6, 1), QDate(2025, 6, 1));
    issue(respirators, liepa, 1, QDate(2024, 6, 30), QDate(2024, 12, 31));
    issue(cimdi, ozols, 2, QDate(2024, 6, 2), {});
}

} // namespace risks::test
