#pragma once

// The main window on a small organisation, for the commands that start from
// the workplace tree. Shared by the assessment and the assignment tests.

#include "app/Main.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

#include <memory>

class QTreeWidgetItem;

namespace risks::test {

// Unit "Ražošana" with environment "Cehs" and its workplaces "Metināšana"
// and "Krāsošana"; unit "Birojs" with one workplace. Catalogue: factor
// "Fizikālie" with risks Troksnis, Vibrācija, Putekļi; factor "Ķīmiskie" with
// Aerosoli; risk "Bez grupas" without a factor group.
struct SmallOrganisation
{
    int unit = 0;
    int otherUnit = 0;
    int cehs = 0;
    int metinasana = 0;
    int krasosana = 0;
    int birojaVieta = 0;
    int fizikalie = 0;
    int troksnis = 0, vibracija = 0, putekli = 0, aerosoli = 0, bezGrupas = 0;
    // At Metināšana: Troksnis assessed "2-3-IV" with a harm, a measure and an
    // equipment group; Vibrācija new (Row and Col "0").
    int vrTroksnis = 0;
    int vrVibracija = 0;
    // At Krāsošana: Aerosoli assessed "A-1-1"; at the other unit's workplace
    // Putekļi assessed "3-3-V".
    int vrAerosoli = 0;
    int vrBirojs = 0;
};

class MainWindowFixture : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    SmallOrganisation addOrganisation();
    // Adds the organisation record with this method.
    void setStoredMethod(int method);
    // The main window after its first showing, without splash.
    void startMainWindow();
    void pickUnit(int strVienID);

    QTreeWidgetItem *riskNode(int vrisksID) const; // null when the tree has none
    QTreeWidgetItem *workplaceNode(int vietaID) const;
    void select(QTreeWidgetItem *node);
    // A VRisks field as stored.
    QVariant vrisks(int vrisksID, const QString &field);
    QStringList riskNodeTexts() const; // every risk node of the tree, in order

    ScriptedUser scripted;
    SmallOrganisation org;
    std::unique_ptr<TfmMain> window;
};

} // namespace risks::test
