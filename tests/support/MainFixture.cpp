/*
 * Gives tests a main window over a small organisation kept in org and window. SetUp runs the base
 * setup, sets the home folder and fills org. A test then calls startMainWindow, and every helper
 * that reads window must come after that call, because window is empty until then. The node
 * lookups walk tvVide depth first and use nodeData and nodeLevel to match a level and a key.
 * TearDown destroys the window first, then resets the language and runs the base teardown.
 */
#include "support/MainFixture.h"

#include "app/Application.h"
#include "data/Texts.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace risks::test {

void MainWindowFixture::SetUp()
{
    EngineTest::SetUp();
    // The database is used only after the base setup neither skipped the test nor failed fatally.
    if (IsSkipped() || HasFatalFailure())
        return;
    setHomeFolder(database->folder());
    // The rows are in place before any test calls startMainWindow.
    org = addOrganisation();
}

void MainWindowFixture::TearDown()
{
    // The window is released before the language reset and before the base class tears down the
    // database.
    window.reset();
    setInterfaceLanguage(0);
    EngineTest::TearDown();
}

SmallOrganisation MainWindowFixture::addOrganisation()
{
    SmallOrganisation o;
    o.unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
    o.otherUnit = add(u"StrVien"_s, {{u"StrVien"_s, u"Birojs"_s}});
    o.cehs = add(u"Vide"_s, {{u"StrVienID"_s, o.unit}, {u"Vide"_s, u"Cehs"_s}});
    // The Birojs Vide row belongs to otherUnit. Only its Vieta key, birojaVieta, is kept.
    const int birojs = add(u"Vide"_s, {{u"StrVienID"_s, o.otherUnit}, {u"Vide"_s, u"Birojs"_s}});
    o.metinasana = add(u"Vieta"_s, {{u"VideID"_s, o.cehs}, {u"Vieta"_s, u"Metināšana"_s}, {u"Skaits"_s, 2}});
    o.krasosana = add(u"Vieta"_s, {{u"VideID"_s, o.cehs}, {u"Vieta"_s, u"Krāsošana"_s}, {u"Skaits"_s, 1}});
    o.birojaVieta = add(u"Vieta"_s, {{u"VideID"_s, birojs}, {u"Vieta"_s, u"Grāmatvede"_s}, {u"Skaits"_s, 1}});

    o.fizikalie = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
    const int kimiskie = add(u"Faktors"_s, {{u"Faktors"_s, u"Ķīmiskie"_s}});
    o.troksnis = add(u"Risks"_s, {{u"FaktorsID"_s, o.fizikalie}, {u"Risks"_s, u"Troksnis"_s},
                                 {u"Celonis"_s, u"Kompresors"_s}, {u"Novertejums"_s, u"Virs 85 dB"_s}});
    o.vibracija = add(u"Risks"_s, {{u"FaktorsID"_s, o.fizikalie}, {u"Risks"_s, u"Vibrācija"_s},
                                  {u"Celonis"_s, u"Slīpmašīna"_s}, {u"Novertejums"_s, u"Pēc normām"_s}});
    o.putekli = add(u"Risks"_s, {{u"FaktorsID"_s, o.fizikalie}, {u"Risks"_s, u"Putekļi"_s}});
    o.aerosoli = add(u"Risks"_s, {{u"FaktorsID"_s, kimiskie}, {u"Risks"_s, u"Aerosoli"_s}});
    // No Faktors row is added with key 7777.
    o.bezGrupas = add(u"Risks"_s, {{u"FaktorsID"_s, 7777}, {u"Risks"_s, u"Bez grupas"_s}});

    o.vrTroksnis = add(u"VRisks"_s, {{u"VietaID"_s, o.metinasana}, {u"RisksID"_s, o.troksnis}, {u"Row"_s, u"2"_s},
                                     {u"Col"_s, u"3"_s}, {u"Novertejums"_s, u"2-3-IV"_s},
                                     {u"Pask"_s, u"Nozīmīgs risks, iespējamība - maz iespējams, sekas - ļoti bīstamas."_s}});
    // Row and Col are "0" and there is no Novertejums, unlike the three assessed risks.
    o.vrVibracija = add(u"VRisks"_s, {{u"VietaID"_s, o.metinasana}, {u"RisksID"_s, o.vibracija}, {u"Row"_s, u"0"_s},
                                      {u"Col"_s, u"0"_s}});
    o.vrAerosoli = add(u"VRisks"_s, {{u"VietaID"_s, o.krasosana}, {u"RisksID"_s, o.aerosoli}, {u"Row"_s, u"1"_s},
                                     {u"Col"_s, u"1"_s}, {u"Novertejums"_s, u"A-1-1"_s}, {u"Pask"_s, u"Risks"_s}});
    o.vrBirojs = add(u"VRisks"_s, {{u"VietaID"_s, o.birojaVieta}, {u"RisksID"_s, o.putekli}, {u"Row"_s, u"3"_s},
                                   {u"Col"_s, u"3"_s}, {u"Novertejums"_s, u"3-3-V"_s}, {u"Pask"_s, u"Neciešams"_s}});

    const int kait = add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"Troksnis virs 85 dB"_s}});
    add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, o.vrTroksnis}, {u"KaitigumsID"_s, kait}});
    const int pasak = add(u"RisksPasak"_s, {{u"RisksID"_s, o.troksnis}, {u"Pasak"_s, u"Ausu aizsargi"_s}});
    add(u"VRisksPasak"_s, {{u"VRisksID"_s, o.vrTroksnis}, {u"RisksPasakID"_s, pasak}});
    const int grupa = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Dzirdes aizsardzība"_s}});
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, o.vrTroksnis}, {u"IALidzGrupaID"_s, grupa}});
    return o;
}

void MainWindowFixture::setStoredMethod(int method)
{
    // Each call adds one more Uznemums row, so calling it twice leaves two rows.
    add(u"Uznemums"_s, {{u"Adrese"_s, u"Rīga"_s}, {u"NovertMetode"_s, method}});
}

void MainWindowFixture::startMainWindow()
{
    window = std::make_unique<TfmMain>(false);
    // Unlike AppTest, the check is neither recorded nor optional, and the guide is always cleared.
    window->structureCheck = [](const QString &) { return true; };
    window->firstStartGuide = {}; // tested on its own
    window->FormShow();
}

void MainWindowFixture::pickUnit(int strVienID)
{
    // The key is looked up as a string in StrVienIDs and its position is used as the combo index.
    // An absent key gives -1, which leaves the combo with no current item.
    window->cbStrVien->setCurrentIndex(int(window->StrVienIDs.indexOf(QString::number(strVienID))));
}

QTreeWidgetItem *MainWindowFixture::riskNode(int vrisksID) const
{
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
        // nodeData can be null for a node, so such nodes are skipped before the level and key are
        // compared.
        const TTreeNodeData *d = nodeData(*it);
        if (d && nodeLevel(*it) == ItemLevel && d->VRisksID == vrisksID)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *MainWindowFixture::workplaceNode(int vietaID) const
{
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
        const TTreeNodeData *d = nodeData(*it);
        if (d && nodeLevel(*it) == WorkplaceLevel && d->VietaID == vietaID)
            return *it;
    }
    return nullptr;
}

void MainWindowFixture::select(QTreeWidgetItem *node)
{
    // A failed fatal assertion returns only from select. The calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_NE(node, nullptr);
    window->tvVide->setCurrentItem(node);
}

QVariant MainWindowFixture::vrisks(int vrisksID, const QString &field)
{
    // field is pasted into the SQL text and only the key is bound, so field must be a column name
    // of VRisks.
    return db().scalar(QStringLiteral("SELECT %1 FROM VRisks WHERE VRisksID = ?").arg(field), {vrisksID});
}

QStringList MainWindowFixture::riskNodeTexts() const
{
    QStringList out;
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
        const TTreeNodeData *d = nodeData(*it);
        // isRiskNode decides from the node's level and data. Texts come from column 0, in
        // depth-first order.
        if (d && isRiskNode(nodeLevel(*it), *d))
            out << (*it)->text(0);
    }
    return out;
}

} // namespace risks::test
