#include "support/AppFixture.h"

#include "app/Application.h"
#include "data/Texts.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace risks::test {

QTreeWidgetItem *treeNode(const TfmMain &main, const QString &start)
{
    for (QTreeWidgetItemIterator it(main.tvVide); *it; ++it) {
        if ((*it)->text(0).startsWith(start))
            return *it;
    }
    return nullptr;
}

void AppTest::SetUp()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    setHomeFolder(database->folder());
}

void AppTest::TearDown()
{
    setInterfaceLanguage(0);
    EngineTest::TearDown();
}

std::unique_ptr<TfmMain> AppTest::startMainWindow()
{
    auto window = std::make_unique<TfmMain>(false);
    window->structureCheck = [this](const QString &mode) {
        structureChecks << mode;
        return true;
    };
    window->FormShow();
    return window;
}

Organisation AppTest::addOrganisation()
{
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    Organisation o;
    o.unit = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
    o.otherUnit = add(s("StrVien"), {{s("StrVien"), s("Administrācija")}});
    o.emptyUnit = add(s("StrVien"), {{s("StrVien"), s("Noliktava")}});
    add(s("Vide"), {{s("StrVienID"), o.otherUnit}, {s("Vide"), s("Grāmatvedība")}});

    const QByteArray picture("\xFF\xD8\xFF\xE0 picture bytes", 20);
    o.cehs = add(s("Vide"), {{s("StrVienID"), o.unit}, {s("Vide"), s("Cehs")}, {s("Bilde"), picture},
                            {s("Pasakumi"), s("Vispārējā ventilācija")}, {s("NovertMax"), 12.5},
                            {s("Novertejums"), s("Vidējs risks")}});
    o.birojs = add(s("Vide"), {{s("StrVienID"), o.unit}, {s("Vide"), s("Birojs")}});
    o.araDarbi = add(s("Vide"), {{s("StrVienID"), o.unit}, {s("Vide"), s("Āra darbi")}, {s("Bilde"), QByteArray("")}});

    o.metinasana = add(s("Vieta"), {{s("VideID"), o.cehs}, {s("Vieta"), s("Metināšana")}, {s("Skaits"), 21},
                                   {s("Bilde"), picture}});
    o.krasosana = add(s("Vieta"), {{s("VideID"), o.cehs}, {s("Vieta"), s("Krāsošana")}, {s("Skaits"), 11}});

    const int amats = add(s("Amats"), {{s("Amats"), s("Metinātājs")}, {s("AmatsKods"), s("7212")}});
    const int zarina = add(s("Personals"), {{s("StrVienID"), o.unit}, {s("Uzvards"), s("Zariņa")}, {s("Vards"), s("Anna")}});
    o.berzins = add(s("Personals"), {{s("StrVienID"), o.unit}, {s("Uzvards"), s(" Bērziņš ")}, {s("Vards"), s("Jānis")},
                                    {s("Numurs"), s("0042")}, {s("AmatsID"), amats}});
    o.vpZarina = add(s("VPersonals"), {{s("VietaID"), o.metinasana}, {s("PersonalsID"), zarina}});
    o.vpBerzins = add(s("VPersonals"), {{s("VietaID"), o.metinasana}, {s("PersonalsID"), o.berzins}});
    o.vpMissing = add(s("VPersonals"), {{s("VietaID"), o.metinasana}, {s("PersonalsID"), 9999}});

    const int fizikalie = add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}});
    const int kimiskie = add(s("Faktors"), {{s("Faktors"), s("Ķīmiskie")}});
    const int aerosoli = add(s("Risks"), {{s("FaktorsID"), kimiskie}, {s("Risks"), s("Aerosoli")}});
    const int vibracija = add(s("Risks"), {{s("FaktorsID"), fizikalie}, {s("Risks"), s("Vibrācija")}});
    o.troksnis = add(s("Risks"), {{s("FaktorsID"), fizikalie}, {s("Risks"), s("Troksnis")}});
    // Inserted out of order: the tree sorts by factor group and risk.
    o.vrAerosoli = add(s("VRisks"), {{s("VietaID"), o.metinasana}, {s("RisksID"), aerosoli}});
    o.vrVibracija = add(s("VRisks"), {{s("VietaID"), o.metinasana}, {s("RisksID"), vibracija}});
    o.vrTroksnis = add(s("VRisks"), {{s("VietaID"), o.metinasana}, {s("RisksID"), o.troksnis},
                                     {s("Novertejums"), s("12")}, {s("Pask"), s("Jāveic pasākumi")}});
    // A workplace risk whose catalogue risk was deleted is not shown.
    add(s("VRisks"), {{s("VietaID"), o.metinasana}, {s("RisksID"), 8888}});

    // The harmful factor's document is in the document folder, so the
    // start-up check of attached documents finds nothing missing.
    QDir(home()).mkpath(s("Doc"));
    QFile(QDir(home()).filePath(s("Doc/troksnis.doc"))).open(QIODevice::WriteOnly);
    const int kait = add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("Troksnis virs 85 dB")},
                                         {s("ParbPeriods"), 3}, {s("Doc"), s("troksnis.doc")}});
    add(s("VRisksKaitigums"), {{s("VRisksID"), o.vrTroksnis}, {s("KaitigumsID"), kait}});
    const int pasak = add(s("RisksPasak"), {{s("RisksID"), o.troksnis}, {s("Pasak"), s("Ausu aizsargi")}});
    add(s("VRisksPasak"), {{s("VRisksID"), o.vrTroksnis}, {s("RisksPasakID"), pasak}});
    const int grupa = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("A1")}, {s("IALidzGrupa"), s("Dzirdes aizsardzība")}});
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), o.vrTroksnis}, {s("IALidzGrupaID"), grupa}});
    const int instr = add(s("Instrukcija"), {{s("InstrKods"), s("DA-01")}, {s("Instrukcija"), s("Metinātāja instrukcija")}});
    add(s("VPersInstr"), {{s("VPersonalsID"), o.vpBerzins}, {s("InstrukcijaID"), instr}});
    const int instrGrupa = add(s("InstrumentsGrupa"), {{s("InstrumentsGrupa"), s("Metināšanas iekārtas")}});
    const int instrum = add(s("Instruments"), {{s("InstrumentsGrupaID"), instrGrupa}, {s("Instruments"), s("Invertors")}});
    add(s("VPersInstrum"), {{s("VPersonalsID"), o.vpBerzins}, {s("InstrumentsID"), instrum}});
    return o;
}

} // namespace risks::test
