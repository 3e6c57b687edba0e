#pragma once

// Protective equipment issued in a small organisation, for the equipment
// reports. Unit "Ražošana": Ozols Jānis works at Metinātājs (noise: groups
// A1 and B1), Liepa Anna at Krāsotājs (dust: group B1), Kalns Pēteris
// nowhere. Unit "Birojs": Bērziņš Māris with no workplace. Group C1 is
// linked to no risk.
//
// Items: A1 "Austiņas" (10 bought 10.02.2024, 12 months), A1 "Ausu
// aizbāžņi" (100 bought 01.01.2024, valid until 31.12.2025), B1
// "Respirators" (5 bought 31.12.2023), C1 "Darba cimdi" (20 bought
// 01.06.2024), C1 "Cimdi bez skaita" (0 bought 01.06.2024), A1 "Ķivere" (no
// purchase date).
//
// Issues: Austiņas to Ozols twice (valid until 01.03.2025 and 01.09.2025)
// and to Kalns (01.06.2025); Respirators to Liepa (31.12.2024); Darba
// cimdi to Ozols (no valid-until date).

#include "print/PrintContext.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace risks::test {

class PpeReportsTest : public EngineTest
{
public:
    static PrintContext context();

protected:
    void SetUp() override;

    int issue(int item, int person, qint64 pieces, const QDate &issued, const QDate &validUntil);

    int production = 0, office = 0;
    int metinatajs = 0, krasotajs = 0;
    int a1 = 0, b1 = 0, c1 = 0;
    int ozols = 0, liepa = 0, kalns = 0, berzins = 0;
    int austinas = 0, aizbaznji = 0, respirators = 0, cimdi = 0, bezSkaita = 0, kivere = 0;
    int linkDust = 0; // B1 at Liepa's workplace
};

} // namespace risks::test
