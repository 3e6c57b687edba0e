// The reference counts and deletions behind the harmful-factor, instruction
// and equipment-group catalogue windows, and the document-name writes, on
// both engines; the windows' own flows run on the embedded database.

#include "catalog/DocCatalogData.h"
#include "catalog/DocumentFiles.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace risks::test {

// Tests DocCatalogDataTest's catalogue functions over one small chain of rows: a StrVien, a Vide
// under it, a Vieta under that, a Faktors with one Risks, and a Personals row. The VRisks and
// VPersonals rows tie the Vieta to that risk and that person. Their IDs are kept in vr and vp so
// that tests can hang catalogue links on them.
class DocCatalogDataTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // gtest runs the rest of a derived SetUp even after the base SetUp skips or fails an
        // ASSERT, because both only return from the function they are in. So the check is made
        // here, before any rows are added.
        if (IsSkipped() || HasFatalFailure())
            return;
        const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        const int vide = add(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, u"Cehs"_s}});
        const int vieta = add(u"Vieta"_s, {{u"VideID"_s, vide}, {u"Vieta"_s, u"Metināšana"_s}, {u"Skaits"_s, 1}});
        const int faktors = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
        const int risk = add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, u"Troksnis"_s}});
        const int person = add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Ozols"_s}});
        // vr and vp are the IDs the count test links catalogue rows to. The deletion test also
        // uses vr and expects this VRisks row to outlive the group that was linked to it.
        vr = add(u"VRisks"_s, {{u"VietaID"_s, vieta}, {u"RisksID"_s, risk}, {u"Novertejums"_s, u"B"_s}});
        vp = add(u"VPersonals"_s, {{u"VietaID"_s, vieta}, {u"PersonalsID"_s, person}});
        // The Doc names of Kaitigums and IALidzGrupa match the files that the deletion test
        // creates. That lets the test see each deletion take its own file along.
        kaitigums = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis"_s}, {u"Doc"_s, u"troksnis.doc"_s}});
        instrukcija = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-1"_s}, {u"Instrukcija"_s, u"Darba drošība"_s}});
        grupa = add(u"IALidzGrupa"_s, {{u"IALidzGrupa"_s, u"Dzirdes aizsardzība"_s}, {u"Doc"_s, u"austinas.doc"_s}});
        // docPath is the folder where makeDocument writes its files. It is also the folder passed
        // to the deletion and document-existence calls.
        docPath = database->folder();
    }

    // A document file of that name in the folder.
    void makeDocument(const QString &name)
    {
        // A failed open records a fatal failure, but ASSERT_TRUE only returns from this helper.
        // The calling test then runs on.
        QFile file(QDir(docPath).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes themselves do not matter; only the file's existence is checked later.
        file.write("doc");
    }

    int vr = 0, vp = 0, kaitigums = 0, instrukcija = 0, grupa = 0;
    QString docPath;
};

TEST_P(DocCatalogDataTest, CountsFollowTheLinksOfEachCatalogue)
{
    // Every count starts at zero, so the values 1 and 2 checked below can only come from the link
    // rows added in between.
    EXPECT_EQ(kaitigumsRiskLinks(db(), kaitigums), 0);
    EXPECT_EQ(instrukcijaWorkerLinks(db(), instrukcija), 0);
    EXPECT_EQ(ialidzGrupaItems(db(), grupa), 0);
    EXPECT_EQ(ialidzGrupaRiskLinks(db(), grupa), 0);

    add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vr}, {u"KaitigumsID"_s, kaitigums}});
    add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vp}, {u"InstrukcijaID"_s, instrukcija}});
    // Two IALidz rows in one group show that ialidzGrupaItems counts rows and does not just report
    // that some exist: it must give 2, not 1.
    for (const char *name : {"Austiņas", "Ausu aizbāžņi"})
        add(u"IALidz"_s, {{u"IALidzGrupaID"_s, grupa}, {u"IALidz"_s, QString::fromUtf8(name)}});
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, vr}, {u"IALidzGrupaID"_s, grupa}});

    EXPECT_EQ(kaitigumsRiskLinks(db(), kaitigums), 1);
    EXPECT_EQ(instrukcijaWorkerLinks(db(), instrukcija), 1);
    EXPECT_EQ(ialidzGrupaItems(db(), grupa), 2);
    EXPECT_EQ(ialidzGrupaRiskLinks(db(), grupa), 1);
}

TEST_P(DocCatalogDataTest, DeletionsTakeTheRowTheLinksAndTheDocument)
{
    makeDocument(u"troksnis.doc"_s);
    makeDocument(u"austinas.doc"_s);
    // The group is linked to vr. Deleting the group must therefore remove this VRisksIALidzGrupa
    // row, while the VRisks row itself stays.
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, vr}, {u"IALidzGrupaID"_s, grupa}});
    // A catalogue risk's proposed harm does not keep the harm and goes with it.
    add(u"RisksKaitigums"_s, {{u"RisksID"_s, db().scalar(u"SELECT RisksID FROM VRisks"_s)}, {u"KaitigumsID"_s, kaitigums}});

    // The call receives the table, the row ID, the link list from kaitigumsLinks(), and the folder
    // and name of the document. The row, its RisksKaitigums link and the file are all expected to
    // be gone afterwards.
    EXPECT_TRUE(deleteDocCatalogRow(db(), u"Kaitigums"_s, kaitigums, kaitigumsLinks(), docPath, u"troksnis.doc"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Kaitigums"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RisksKaitigums"_s), 0);
    EXPECT_FALSE(documentExists(docPath, u"troksnis.doc"_s));

    // No result is checked for deleteIALidzGrupa, so its effect is read back from the tables and
    // from the folder.
    deleteIALidzGrupa(db(), grupa, docPath, u"austinas.doc"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IALidzGrupa"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisksIALidzGrupa"_s), 0);
    EXPECT_FALSE(documentExists(docPath, u"austinas.doc"_s));
    // One VRisks row is still there: taking away the group's link leaves the workplace risk it
    // pointed to.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisks"_s), 1);
}

TEST_P(DocCatalogDataTest, DocumentNameIsStoredAndAnEmptyNameClearsIt)
{
    // The fourth argument is the name last read. It is empty here, which matches the fresh
    // Instrukcija row whose Doc has never been set.
    EXPECT_TRUE(storeDocumentName(db(), u"Instrukcija"_s, instrukcija, {}, u"instrukcija.doc"_s));
    EXPECT_EQ(db().scalar(u"SELECT Doc FROM Instrukcija WHERE InstrukcijaID = ?"_s, {instrukcija}).toString(),
              u"instrukcija.doc"_s);
    // Another user's name stays: a name is stored only over the one read.
    EXPECT_FALSE(storeDocumentName(db(), u"Instrukcija"_s, instrukcija, {}, u"cits.doc"_s));
    // The stored name is passed as the one read and the new name is empty. The save succeeds and
    // leaves Doc as NULL, not as an empty string.
    EXPECT_TRUE(storeDocumentName(db(), u"Instrukcija"_s, instrukcija, u"instrukcija.doc"_s, {}));
    EXPECT_TRUE(db().scalar(u"SELECT Doc FROM Instrukcija WHERE InstrukcijaID = ?"_s, {instrukcija}).isNull());
}

// TEST_P cases run only for suites that are instantiated. This line does that for every test in
// the fixture.
RISKS_INSTANTIATE_ENGINE_TESTS(DocCatalogDataTest);

} // namespace risks::test
