#pragma once

// The main window's small organisation with protective equipment: group A1
// "Dzirdes aizsardzība" is linked to the noise risk at Metināšana, where
// Ozols works; Kalns works at Krāsošana, whose risk has no group; Liepa
// works nowhere. Items of A1: "Austiņas" (10 bought, 2 written off, 12
// months), "Aizbāžņi" (5 bought, valid until 31.12.2030) and "Bez derīguma"
// (3 bought, no validity).

#include "support/MainFixture.h"

#include "data/Dati.h"
#include "ppe/IALidzData.h"

#include <QDate>

namespace risks::test {

class EquipmentTest : public MainWindowFixture
{
protected:
    void SetUp() override;

    int addItem(const QString &name, qint64 bought, qint64 writtenOff, qint64 periods, const QDate &until = {},
                int group = 0);
    int issue(int item, int person, qint64 pieces);
    qint64 writtenOff(int item) { return db().scalar(QStringLiteral("SELECT Likvidets FROM IALidz WHERE IALidzID = ?"), {item}).toLongLong(); }
    qint64 remaining(int item)
    {
        Stock stock;
        readStock(db(), item, stock);
        return stock.remaining();
    }
    int issueRecords(int item) { return issueRecordCount(db(), item); }

    int grupa = 0, otherGrupa = 0;
    int ozols = 0, kalns = 0, liepa = 0;
    int austinas = 0, aizbaznji = 0, bezDeriguma = 0;
};

} // namespace risks::test
