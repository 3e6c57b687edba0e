#include "support/MainFixture.h"

#include "app/Application.h"
#include "data/Texts.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace risks::test {

void MainWindowFixture::SetUp()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    setHomeFolder(database->folder());
    org = addOrganisation();
}

void MainWindowFixture::TearDown()
{
    window.reset();
    setInterfaceLanguage(0);
    EngineTest::TearDown();
}

SmallOrganisation MainWindowFixture::addOrganisation()
{
    SmallOrganisation o;
    o.unit = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
    o.otherUnit = add(s("StrVien"), {{s("StrVien"), s("Birojs")}});
    o.cehs = add(s("Vide"), {{s("StrVienID"), o.unit}, {s("Vide"), s("Cehs")}});
    const int birojs = add(s("Vide"), {{s("StrVienID"), o.otherUnit}, {s("Vide"), s("Birojs")}});
    o.metinasana = add(s("Vieta"), {{s("VideID"), o.cehs}, {s("Vieta"), s("Metināšana")}, {s("Skaits"), 2}});
    o.krasosana = add(s("Vieta"), {{s("VideID"), o.cehs}, {s("Vieta"), s("Krāsošana")}, {s("Skaits"), 1}});
    o.birojaVieta = add(s("Vieta"), {{s("VideID"), birojs}, {s("Vieta"), s("Grāmatvede")}, {s("Skaits"), 1}});

    o.fizikalie = add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}});
    const int kimiskie = add(s("Faktors"), {{s("Faktors"), s("Ķīmiskie")}});
    o.troksnis = add(s("Risks"), {{s("FaktorsID"), o.fizikalie}, {s("Risks"), s("Troksnis")},
                                 {s("Celonis"), s("Kompresors")}, {s("Novertejums"), s("Virs 85 dB")}});
    o.vibracija = add(s("Risks"), {{s("FaktorsID"), o.fizikalie}, {s("Risks"), s("Vibrācija")},
                                  {s("Celonis"), s("Slīpmašīna")}, {s("Novertejums"), s("Pēc normām")}});
    o.putekli = add(s("Risks"), {{s("FaktorsID"), o.fizikalie}, {s("Risks"), s("Putekļi")}});
    o.aerosoli = add(s("Risks"), {{s("FaktorsID"), kimiskie}, {s("Risks"), s("Aerosoli")}});
    o.bezGrupas = add(s("Risks"), {{s("FaktorsID"), 7777}, {s("Risks"), s("Bez grupas")}});

    o.vrTroksnis = add(s("VRisks"), {{s("VietaID"), o.metinasana}, {s("RisksID"), o.troksnis}, {s("Row"), s("2")},
                                     {s("Col"), s("3")}, {s("Novertejums"), s("2-3-IV")},
                                     {s("Pask"), s("Nozīmīgs risks, iespējamība - maz iespējams, sekas - ļoti bīstamas.")}});
    o.vrVibracija = add(s("VRisks"), {{s("VietaID"), o.metinasana}, {s("RisksID"), o.vibracija}, {s("Row"), s("0")},
                                      {s("Col"), s("0")}});
    o.vrAerosoli = add(s("VRisks"), {{s("VietaID"), o.krasosana}, {s("RisksID"), o.aerosoli}, {s("Row"), s("1")},
                                     {s("Col"), s("1")}, {s("Novertejums"), s("A-1-1")}, {s("Pask"), s("Risks")}});
    o.vrBirojs = add(s("VRisks"), {{s("VietaID"), o.birojaVieta}, {s("RisksID"), o.putekli}, {s("Row"), s("3")},
                                   {s("Col"), s("3")}, {s("Novertejums"), s("3-3-V")}, {s("Pask"), s("Neciešams")}});

    const int kait = add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("Troksnis virs 85 dB")}});
    add(s("VRisksKaitigums"), {{s("VRisksID"), o.vrTroksnis}, {s("KaitigumsID"), kait}});
    const int pasak = add(s("RisksPasak"), {{s("RisksID"), o.troksnis}, {s("Pasak"), s("Ausu aizsargi")}});
    add(s("VRisksPasak"), {{s("VRisksID"), o.vrTroksnis}, {s("RisksPasakID"), pasak}});
    const int grupa = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("A1")}, {s("IALidzGrupa"), s("Dzirdes aizsardzība")}});
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), o.vrTroksnis}, {s("IALidzGrupaID"), grupa}});
    return o;
}

void MainWindowFixture::setStoredMethod(int method)
{
    add(s("Uznemums"), {{s("Adrese"), s("Rīga")}, {s("NovertMetode"), method}});
}

void MainWindowFixture::startMainWindow()
{
    window = std::make_unique<TfmMain>(false);
    window->structureCheck = [](const QString &) { return true; };
    window->FormShow();
}

void MainWindowFixture::pickUnit(int strVienID)
{
    window->cbStrVien->setCurrentIndex(int(window->StrVienIDs.indexOf(QString::number(strVienID))));
}

QTreeWidgetItem *MainWindowFixture::riskNode(int vrisksID) const
{
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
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
    ASSERT_NE(node, nullptr);
    window->tvVide->setCurrentItem(node);
}

QVariant MainWindowFixture::vrisks(int vrisksID, const QString &field)
{
    return db().scalar(QStringLiteral("SELECT %1 FROM VRisks WHERE VRisksID = ?").arg(field), {vrisksID});
}

QStringList MainWindowFixture::riskNodeTexts() const
{
    QStringList out;
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
        const TTreeNodeData *d = nodeData(*it);
        if (d && isRiskNode(nodeLevel(*it), *d))
            out << (*it)->text(0);
    }
    return out;
}

} // namespace risks::test
