#pragma once

#include "app/Main.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

#include <memory>

class QTreeWidgetItem;

namespace risks::test {

// Keys of the small organisation most window tests work on.
struct Organisation
{
    int unit = 0;       // "Ražošana": the unit with the tree
    int otherUnit = 0;  // "Administrācija": one environment of its own
    int emptyUnit = 0;  // "Noliktava": no environments
    int araDarbi = 0;   // environments of the unit: "Āra darbi" (empty picture field),
    int birojs = 0;     // "Birojs" (no workplaces),
    int cehs = 0;       // "Cehs" (a picture, collective measures, an assessment 12.5)
    int metinasana = 0; // workplaces of Cehs: "Metināšana" (21 places, a picture),
    int krasosana = 0;  // "Krāsošana" (11 places)
    int berzins = 0;    // employee Bērziņš Jānis, number 0042, Metinātājs 7212
    int vpBerzins = 0;  // his placement at Metināšana (an instruction and a tool)
    int vpMissing = 0;  // a placement at Metināšana whose employee row is gone
    int vpZarina = 0;   // Zariņa Anna at Metināšana, no number, no position
    int vrTroksnis = 0; // assessed "12" at Metināšana: a harm, a measure, an equipment group
    int vrVibracija = 0; // not assessed
    int vrAerosoli = 0;  // factor group "Ķīmiskie"
    int troksnis = 0;    // catalogue risk of vrTroksnis
};

// The first node of the main window's tree whose text starts with this;
// null when there is none.
QTreeWidgetItem *treeNode(const TfmMain &main, const QString &start);

// A database per engine with the program folder in its temporary folder and
// a scripted user standing in for the user.
class AppTest : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Organisation addOrganisation();
    // The main window after its first showing, without splash; the structure
    // check is recorded instead of run, and the first start's organisation
    // window is left out unless withFirstStartGuide is set.
    std::unique_ptr<TfmMain> startMainWindow();
    QString home() const { return database->folder(); }

    ScriptedUser scripted;
    QStringList structureChecks;
    bool withFirstStartGuide = false;
};

} // namespace risks::test
