/*
 * Sets up main-window tests on a test database. treeNode searches the window's tvVide tree by the
 * start of each node's text. AppTest builds on EngineTest: SetUp passes the database folder to
 * setHomeFolder, and TearDown puts the interface language back to 0 before the base teardown.
 * startMainWindow replaces the window's structure check with a recorder and may clear its
 * first-start guide, all before FormShow is called. addOrganisation inserts parent rows before the
 * rows that refer to them, reusing each key that add returns as a later row's foreign key, and
 * returns those keys.
 */
#include "support/AppFixture.h"

#include "app/Application.h"
#include "data/Texts.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace risks::test {

QTreeWidgetItem *treeNode(const TfmMain &main, const QString &start)
{
    // QTreeWidgetItemIterator visits every item depth first, including children of collapsed
    // nodes, so the result is the first match in that order.
    for (QTreeWidgetItemIterator it(main.tvVide); *it; ++it) {
        if ((*it)->text(0).startsWith(start))
            return *it;
    }
    // Reached when nothing matches, including an empty tree.
    return nullptr;
}

void AppTest::SetUp()
{
    EngineTest::SetUp();
    // The base setup may have skipped the test or failed fatally, so database->folder() is read
    // only after it succeeded.
    if (IsSkipped() || HasFatalFailure())
        return;
    setHomeFolder(database->folder());
}

void AppTest::TearDown()
{
    // Resetting the language here keeps one test's language switch from reaching the next test.
    setInterfaceLanguage(0);
    EngineTest::TearDown();
}

std::unique_ptr<TfmMain> AppTest::startMainWindow()
{
    auto window = std::make_unique<TfmMain>(false);
    // The lambda holds this, so the returned window must not outlive the fixture. Every mode is
    // recorded and answered true.
    window->structureCheck = [this](const QString &mode) {
        structureChecks << mode;
        return true;
    };
    // withFirstStartGuide defaults to false, so the guide is usually assigned empty.
    if (!withFirstStartGuide)
        window->firstStartGuide = {};
    window->FormShow();
    return window;
}

Organisation AppTest::addOrganisation()
{
    Organisation o;
    // Three StrVien rows are added, and emptyUnit never gets a Vide row.
    o.unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
    o.otherUnit = add(u"StrVien"_s, {{u"StrVien"_s, u"Administrācija"_s}});
    o.emptyUnit = add(u"StrVien"_s, {{u"StrVien"_s, u"Noliktava"_s}});
    // otherUnit's only Vide row; its key is not kept.
    add(u"Vide"_s, {{u"StrVienID"_s, o.otherUnit}, {u"Vide"_s, u"Grāmatvedība"_s}});

    const QByteArray picture("\xFF\xD8\xFF\xE0 picture bytes", 20);
    o.cehs = add(u"Vide"_s, {{u"StrVienID"_s, o.unit}, {u"Vide"_s, u"Cehs"_s}, {u"Bilde"_s, picture},
                            {u"Pasakumi"_s, u"Vispārējā ventilācija"_s}, {u"NovertMax"_s, 12.5},
                            {u"Novertejums"_s, u"Vidējs risks"_s}});
    o.birojs = add(u"Vide"_s, {{u"StrVienID"_s, o.unit}, {u"Vide"_s, u"Birojs"_s}});
    // Āra darbi gets a Bilde value that is present but empty, while Birojs gets no Bilde at all.
    o.araDarbi = add(u"Vide"_s, {{u"StrVienID"_s, o.unit}, {u"Vide"_s, u"Āra darbi"_s}, {u"Bilde"_s, QByteArray("")}});

    o.metinasana = add(u"Vieta"_s, {{u"VideID"_s, o.cehs}, {u"Vieta"_s, u"Metināšana"_s}, {u"Skaits"_s, 21},
                                   {u"Bilde"_s, picture}});
    o.krasosana = add(u"Vieta"_s, {{u"VideID"_s, o.cehs}, {u"Vieta"_s, u"Krāsošana"_s}, {u"Skaits"_s, 11}});

    const int amats = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
    const int zarina = add(u"Personals"_s, {{u"StrVienID"_s, o.unit}, {u"Uzvards"_s, u"Zariņa"_s}, {u"Vards"_s, u"Anna"_s}});
    // The surname is stored with a space on each side. The number is text, so its leading zeros
    // are kept.
    o.berzins = add(u"Personals"_s, {{u"StrVienID"_s, o.unit}, {u"Uzvards"_s, u" Bērziņš "_s}, {u"Vards"_s, u"Jānis"_s},
                                    {u"Numurs"_s, u"0042"_s}, {u"AmatsID"_s, amats}});
    o.vpZarina = add(u"VPersonals"_s, {{u"VietaID"_s, o.metinasana}, {u"PersonalsID"_s, zarina}});
    o.vpBerzins = add(u"VPersonals"_s, {{u"VietaID"_s, o.metinasana}, {u"PersonalsID"_s, o.berzins}});
    // As the header notes, no Personals row is added for this PersonalsID.
    o.vpMissing = add(u"VPersonals"_s, {{u"VietaID"_s, o.metinasana}, {u"PersonalsID"_s, 9999}});

    const int fizikalie = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
    const int kimiskie = add(u"Faktors"_s, {{u"Faktors"_s, u"Ķīmiskie"_s}});
    const int aerosoli = add(u"Risks"_s, {{u"FaktorsID"_s, kimiskie}, {u"Risks"_s, u"Aerosoli"_s}});
    const int vibracija = add(u"Risks"_s, {{u"FaktorsID"_s, fizikalie}, {u"Risks"_s, u"Vibrācija"_s}});
    o.troksnis = add(u"Risks"_s, {{u"FaktorsID"_s, fizikalie}, {u"Risks"_s, u"Troksnis"_s}});
    // Inserted out of order: the tree sorts by factor group and risk.
    o.vrAerosoli = add(u"VRisks"_s, {{u"VietaID"_s, o.metinasana}, {u"RisksID"_s, aerosoli}});
    o.vrVibracija = add(u"VRisks"_s, {{u"VietaID"_s, o.metinasana}, {u"RisksID"_s, vibracija}});
    o.vrTroksnis = add(u"VRisks"_s, {{u"VietaID"_s, o.metinasana}, {u"RisksID"_s, o.troksnis},
                                     {u"Novertejums"_s, u"12"_s}, {u"Pask"_s, u"Jāveic pasākumi"_s}});
    // A workplace risk whose catalogue risk was deleted is not shown.
    add(u"VRisks"_s, {{u"VietaID"_s, o.metinasana}, {u"RisksID"_s, 8888}});

    // The harmful factor's document is in the document folder, so the
    // start-up check of attached documents finds nothing missing.
    QDir(home()).mkpath(u"Doc"_s);
    // mkpath must come first because opening a file does not create its folder. The temporary
    // QFile creates an empty file and closes it at the end of the statement.
    QFile(QDir(home()).filePath(u"Doc/troksnis.doc"_s)).open(QIODevice::WriteOnly);
    // Doc names the file created just above, relative to the Doc folder.
    const int kait = add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"Troksnis virs 85 dB"_s},
                                         {u"ParbPeriods"_s, 3}, {u"Doc"_s, u"troksnis.doc"_s}});
    add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, o.vrTroksnis}, {u"KaitigumsID"_s, kait}});
    // The RisksPasak row belongs to the catalogue risk troksnis, and VRisksPasak attaches it to
    // the workplace risk vrTroksnis.
    const int pasak = add(u"RisksPasak"_s, {{u"RisksID"_s, o.troksnis}, {u"Pasak"_s, u"Ausu aizsargi"_s}});
    add(u"VRisksPasak"_s, {{u"VRisksID"_s, o.vrTroksnis}, {u"RisksPasakID"_s, pasak}});
    const int grupa = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Dzirdes aizsardzība"_s}});
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, o.vrTroksnis}, {u"IALidzGrupaID"_s, grupa}});
    const int instr = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"DA-01"_s}, {u"Instrukcija"_s, u"Metinātāja instrukcija"_s}});
    // The instruction and the tool are both linked to Bērziņš's VPersonals placement only.
    add(u"VPersInstr"_s, {{u"VPersonalsID"_s, o.vpBerzins}, {u"InstrukcijaID"_s, instr}});
    const int instrGrupa = add(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, u"Metināšanas iekārtas"_s}});
    const int instrum = add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, instrGrupa}, {u"Instruments"_s, u"Invertors"_s}});
    add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, o.vpBerzins}, {u"InstrumentsID"_s, instrum}});
    return o;
}

} // namespace risks::test
