#include "PpeReportsFixture.h"

#include "data/Dialect.h"

namespace risks::test {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

PrintContext PpeReportsTest::context()
{
    return {s("SIA \"Drošības serviss\""), QDate(2024, 3, 15), false};
}

int PpeReportsTest::issue(int item, int person, qint64 pieces, const QDate &issued, const QDate &validUntil)
{
    return add(s("IALidzPers"), {{s("IALidzID"), item},
                                 {s("PersonalsID"), person},
                                 {s("IzsnDat"), dateToDb(issued)},
                                 {s("IzsnSkaits"), pieces},
                                 {s("Derigums"), validUntil.isValid() ? dateToDb(validUntil) : QVariant()}});
}

void PpeReportsTest::SetUp()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    production = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
    office = add(s("StrVien"), {{s("StrVien"), s("Birojs")}});
    const int cehs = add(s("Vide"), {{s("StrVienID"), production}, {s("Vide"), s("Cehs")}});
    metinatajs = add(s("Vieta"), {{s("VideID"), cehs}, {s("Vieta"), s("Metinātājs")}});
    krasotajs = add(s("Vieta"), {{s("VideID"), cehs}, {s("Vieta"), s("Krāsotājs")}});
    const int factor = add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}});
    const int noise = add(s("Risks"), {{s("FaktorsID"), factor}, {s("Risks"), s("Troksnis")}});
    const int dust = add(s("Risks"), {{s("FaktorsID"), factor}, {s("Risks"), s("Putekļi")}});
    const int vrNoise = add(s("VRisks"), {{s("VietaID"), metinatajs}, {s("RisksID"), noise}});
    const int vrDust = add(s("VRisks"), {{s("VietaID"), krasotajs}, {s("RisksID"), dust}});
    a1 = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("A1")}, {s("IALidzGrupa"), s("Dzirdes aizsardzība")}});
    b1 = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("B1")}, {s("IALidzGrupa"), s("Elpošanas aizsardzība")}});
    c1 = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("C1")}, {s("IALidzGrupa"), s("Roku aizsardzība")}});
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), vrNoise}, {s("IALidzGrupaID"), a1}});
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), vrNoise}, {s("IALidzGrupaID"), b1}});
    linkDust = add(s("VRisksIALidzGrupa"), {{s("VRisksID"), vrDust}, {s("IALidzGrupaID"), b1}});

    ozols = add(s("Personals"), {{s("StrVienID"), production}, {s("Uzvards"), s("Ozols")}, {s("Vards"), s("Jānis")}});
    liepa = add(s("Personals"), {{s("StrVienID"), production}, {s("Uzvards"), s("Liepa")}, {s("Vards"), s("Anna")}});
    kalns = add(s("Personals"), {{s("StrVienID"), production}, {s("Uzvards"), s("Kalns")}, {s("Vards"), s("Pēteris")}});
    berzins = add(s("Personals"), {{s("StrVienID"), office}, {s("Uzvards"), s("Bērziņš")}, {s("Vards"), s("Māris")}});
    add(s("VPersonals"), {{s("VietaID"), metinatajs}, {s("PersonalsID"), ozols}});
    add(s("VPersonals"), {{s("VietaID"), krasotajs}, {s("PersonalsID"), liepa}});

    const auto item = [&](int group, const char *name, qint64 bought, const QDate &purchased, qint64 periods,
                          const QDate &until) {
        return add(s("IALidz"), {{s("IALidzGrupaID"), group},
                                 {s("IALidz"), s(name)},
                                 {s("IegDat"), purchased.isValid() ? dateToDb(purchased) : QVariant()},
                                 {s("Skaits"), bought},
                                 {s("Likvidets"), 0},
                                 {s("Periods"), periods},
                                 {s("Derigums"), until.isValid() ? dateToDb(until) : QVariant()}});
    };
    austinas = item(a1, "Austiņas", 10, QDate(2024, 2, 10), 12, {});
    aizbaznji = item(a1, "Ausu aizbāžņi", 100, QDate(2024, 1, 1), 0, QDate(2025, 12, 31));
    respirators = item(b1, "Respirators", 5, QDate(2023, 12, 31), 6, {});
    cimdi = item(c1, "Darba cimdi", 20, QDate(2024, 6, 1), 0, {});
    bezSkaita = item(c1, "Cimdi bez skaita", 0, QDate(2024, 6, 1), 0, {});
    kivere = item(a1, "Ķivere", 4, {}, 24, {});

    issue(austinas, ozols, 1, QDate(2024, 3, 1), QDate(2025, 3, 1));
    issue(austinas, ozols, 1, QDate(2024, 9, 1), QDate(2025, 9, 1));
    issue(austinas, kalns, 2, QDate(2024, 6, 1), QDate(2025, 6, 1));
    issue(respirators, liepa, 1, QDate(2024, 6, 30), QDate(2024, 12, 31));
    issue(cimdi, ozols, 2, QDate(2024, 6, 2), {});
}

} // namespace risks::test
