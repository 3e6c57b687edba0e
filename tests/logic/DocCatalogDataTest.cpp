// The reference counts and deletions behind the harmful-factor, instruction
// and equipment-group catalogue windows, and the document-name writes, on
// both engines; the windows' own flows run on the embedded database.

#include "catalog/DocCatalogData.h"
#include "catalog/DocumentFiles.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

namespace risks::test {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class DocCatalogDataTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const int unit = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
        const int vide = add(s("Vide"), {{s("StrVienID"), unit}, {s("Vide"), s("Cehs")}});
        const int vieta = add(s("Vieta"), {{s("VideID"), vide}, {s("Vieta"), s("Metināšana")}, {s("Skaits"), 1}});
        const int faktors = add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}});
        const int risk = add(s("Risks"), {{s("FaktorsID"), faktors}, {s("Risks"), s("Troksnis")}});
        const int person = add(s("Personals"), {{s("StrVienID"), unit}, {s("Uzvards"), s("Ozols")}});
        vr = add(s("VRisks"), {{s("VietaID"), vieta}, {s("RisksID"), risk}, {s("Novertejums"), s("B")}});
        vp = add(s("VPersonals"), {{s("VietaID"), vieta}, {s("PersonalsID"), person}});
        kaitigums = add(s("Kaitigums"), {{s("Kaitigums"), s("Troksnis")}, {s("Doc"), s("troksnis.doc")}});
        instrukcija = add(s("Instrukcija"), {{s("InstrKods"), s("I-1")}, {s("Instrukcija"), s("Darba drošība")}});
        grupa = add(s("IALidzGrupa"), {{s("IALidzGrupa"), s("Dzirdes aizsardzība")}, {s("Doc"), s("austinas.doc")}});
        docPath = database->folder();
    }

    // A document file of that name in the folder.
    void makeDocument(const QString &name)
    {
        QFile file(QDir(docPath).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("doc");
    }

    int vr = 0, vp = 0, kaitigums = 0, instrukcija = 0, grupa = 0;
    QString docPath;
};

TEST_P(DocCatalogDataTest, CountsFollowTheLinksOfEachCatalogue)
{
    EXPECT_EQ(kaitigumsRiskLinks(db(), kaitigums), 0);
    EXPECT_EQ(instrukcijaWorkerLinks(db(), instrukcija), 0);
    EXPECT_EQ(ialidzGrupaItems(db(), grupa), 0);
    EXPECT_EQ(ialidzGrupaRiskLinks(db(), grupa), 0);

    add(s("VRisksKaitigums"), {{s("VRisksID"), vr}, {s("KaitigumsID"), kaitigums}});
    add(s("VPersInstr"), {{s("VPersonalsID"), vp}, {s("InstrukcijaID"), instrukcija}});
    for (const char *name : {"Austiņas", "Ausu aizbāžņi"})
        add(s("IALidz"), {{s("IALidzGrupaID"), grupa}, {s("IALidz"), s(name)}});
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), vr}, {s("IALidzGrupaID"), grupa}});

    EXPECT_EQ(kaitigumsRiskLinks(db(), kaitigums), 1);
    EXPECT_EQ(instrukcijaWorkerLinks(db(), instrukcija), 1);
    EXPECT_EQ(ialidzGrupaItems(db(), grupa), 2);
    EXPECT_EQ(ialidzGrupaRiskLinks(db(), grupa), 1);
}

TEST_P(DocCatalogDataTest, DeletionsTakeTheRowTheLinksAndTheDocument)
{
    makeDocument(s("troksnis.doc"));
    makeDocument(s("austinas.doc"));
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), vr}, {s("IALidzGrupaID"), grupa}});

    deleteDocCatalogRow(db(), s("Kaitigums"), kaitigums, docPath, s("troksnis.doc"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Kaitigums")), 0);
    EXPECT_FALSE(documentExists(docPath, s("troksnis.doc")));

    deleteIALidzGrupa(db(), grupa, docPath, s("austinas.doc"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM IALidzGrupa")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisksIALidzGrupa")), 0);
    EXPECT_FALSE(documentExists(docPath, s("austinas.doc")));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisks")), 1);
}

TEST_P(DocCatalogDataTest, DocumentNameIsStoredAndAnEmptyNameClearsIt)
{
    storeDocumentName(db(), s("Instrukcija"), instrukcija, s("instrukcija.doc"));
    EXPECT_EQ(db().scalar(s("SELECT Doc FROM Instrukcija WHERE InstrukcijaID = ?"), {instrukcija}).toString(),
              s("instrukcija.doc"));
    storeDocumentName(db(), s("Instrukcija"), instrukcija, {});
    EXPECT_TRUE(db().scalar(s("SELECT Doc FROM Instrukcija WHERE InstrukcijaID = ?"), {instrukcija}).isNull());
}

RISKS_INSTANTIATE_ENGINE_TESTS(DocCatalogDataTest);

} // namespace risks::test
