// Two programs on one database at once, over the catalogues and the editors:
// a catalogue row deleted while another user links to it, an edit against an
// edit, a write-off against the item dialog, a rename against a delete. Each
// try releases both sides together; what must hold however they interleave is
// checked after every try, and the tallies are printed for the record.

#include "assign/RiskLinks.h"
#include "catalog/DocCatalogData.h"
#include "catalog/Personnel.h"
#include "catalog/RiskCatalog.h"
#include "data/StructureCheck.h"
#include "ppe/IALidzData.h"
#include "support/TestDatabase.h"
#include "support/TwoUsers.h"

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

constexpr int RaceTries = 30;

class TwoUsersCatalogueTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        const int vide = add(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, u"Cehs"_s}});
        const int vieta = add(u"Vieta"_s, {{u"VideID"_s, vide}, {u"Vieta"_s, u"Metinātājs"_s}, {u"Skaits"_s, 1}});
        faktors = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
        const int risks = add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, u"Troksnis"_s}});
        vrisks = add(u"VRisks"_s, {{u"VietaID"_s, vieta}, {u"RisksID"_s, risks}});
        grupa = add(u"IALidzGrupa"_s, {{u"IALidzGrupa"_s, u"Cimdi"_s}});
    }

    void race(const std::function<void(int)> &prepare, const std::function<void(Connection &, int)> &mine,
              const std::function<void(Connection &, int)> &theirs, const std::function<void(int)> &check)
    {
        raceTwoUsers(db(), RaceTries, prepare, mine, theirs, check);
    }

    void expectNoDanglingLinks()
    {
        const IntegrityResult integrity = repairIntegrity(db());
        EXPECT_FALSE(integrity.found) << integrity.lines.join(u"\n"_s).toStdString();
    }

    static void record(const char *what, Engine engine, const Tally &mine, const Tally &theirs)
    {
        std::printf("[figures] %s %s: tries %d; deleting/first side: %sother side: %s\n",
                    engineName(engine).toUtf8().constData(), what, RaceTries, mine.text().c_str(), theirs.text().c_str());
    }

    int unit = 0, faktors = 0, vrisks = 0, grupa = 0;
};

// A harm deleted from the catalogue while another user ticks it for a risk:
// either the delete is refused because the link came first, or the link is
// refused with a plain message; never a link to a harm that is gone.
TEST_P(TwoUsersCatalogueTest, ACatalogueDeleteAndALinkToTheSameRowNeverLeaveADanglingLink)
{
    Tally mine, theirs;
    QList<int> harms;
    race([&](int i) { harms << add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis %1"_s.arg(i)}}); },
         [&](Connection &c, int i) {
             mine.run([&] {
                 return deleteDocCatalogRow(c, u"Kaitigums"_s, harms[i], kaitigumsLinks(), QString(), QString())
                     ? "deleted"
                     : "refused, linked";
             });
         },
         [&](Connection &c, int i) {
             theirs.run([&] {
                 links::applyLinks(c, links::Family::Harm, vrisks, {{harms[i], true}});
                 return "linked";
             });
         },
         [&](int i) {
             const int harmRows = count(u"SELECT COUNT(*) FROM Kaitigums WHERE KaitigumsID = ?"_s, {harms[i]});
             const int linkRows = count(u"SELECT COUNT(*) FROM VRisksKaitigums WHERE KaitigumsID = ?"_s, {harms[i]});
             EXPECT_EQ(harmRows, linkRows) << "try " << i; // both there, or both gone
         });
    EXPECT_EQ(mine["deleted"] + mine["refused, linked"], RaceTries);
    EXPECT_EQ(theirs["linked"] + theirs["gone"], RaceTries);
    EXPECT_EQ(mine["deleted"], theirs["gone"]);
    expectNoDanglingLinks();
    record("harm delete vs link", GetParam(), mine, theirs);
}

// A position deleted while another user stores an employee with it.
TEST_P(TwoUsersCatalogueTest, APositionDeletedWhileAnEmployeeTakesItIsNeverLeftDangling)
{
    Tally mine, theirs;
    QList<int> positions;
    race([&](int i) { positions << add(u"Amats"_s, {{u"Amats"_s, u"Amats %1"_s.arg(i)}}); },
         [&](Connection &c, int i) { mine.run([&] { return deletePosition(c, positions[i]) ? "deleted" : "refused, held"; }); },
         [&](Connection &c, int i) {
             theirs.run([&] {
                 savePerson(c, 0, {}, {{u"StrVienID"_s, unit}, {u"AmatsID"_s, positions[i]}, {u"Uzvards"_s, u"Ozols"_s}});
                 return "stored";
             });
         },
         [&](int i) {
             const bool positionThere = count(u"SELECT COUNT(*) FROM Amats WHERE AmatsID = ?"_s, {positions[i]}) == 1;
             const bool employeeThere = count(u"SELECT COUNT(*) FROM Personals WHERE AmatsID = ?"_s, {positions[i]}) == 1;
             EXPECT_EQ(positionThere, employeeThere) << "try " << i;
         });
    EXPECT_EQ(mine["deleted"], theirs["gone"]);
    EXPECT_EQ(mine["refused, held"], theirs["stored"]);
    expectNoDanglingLinks();
    record("position delete vs employee", GetParam(), mine, theirs);
}

// Two users save the same employee from what their windows read: one is
// stored, the other is told and shown it.
TEST_P(TwoUsersCatalogueTest, TwoEditsOfOneEmployeeStoreOneAndTellTheOther)
{
    const int person = add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Ozols"_s}});
    Tally mine, theirs;
    QVariantMap read;
    race([&](int) {
             db().transact([&] { db().update(u"Personals"_s, person, {{u"Vards"_s, QVariant()}}); });
             read = readPerson(db(), person);
         },
         [&](Connection &c, int) {
             QVariantMap typed = read;
             typed[u"Vards"_s] = u"Jānis"_s;
             mine.run([&] { return savePerson(c, person, read, typed).storedNow ? "told" : "stored"; });
         },
         [&](Connection &c, int) {
             QVariantMap typed = read;
             typed[u"Vards"_s] = u"Pēteris"_s;
             theirs.run([&] { return savePerson(c, person, read, typed).storedNow ? "told" : "stored"; });
         },
         [&](int i) { EXPECT_FALSE(readPerson(db(), person).value(u"Vards"_s).toString().isEmpty()) << "try " << i; });
    EXPECT_EQ(mine["stored"] + theirs["stored"], RaceTries);
    EXPECT_EQ(mine["told"] + theirs["told"], RaceTries);
    record("two edits of one employee", GetParam(), mine, theirs);
}

// Pieces written off while another user saves the item from an older read:
// the write-off is never undone.
TEST_P(TwoUsersCatalogueTest, AWriteOffIsKeptWhateverTheItemDialogRead)
{
    const int person = add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Ozols"_s}});
    Tally mine, theirs;
    IALidzItem read;
    int issue = 0;
    race([&](int i) {
             IALidzItem item;
             item.grupaID = grupa;
             item.name = u"Cimdi %1"_s.arg(i);
             item.skaits = 10;
             ASSERT_TRUE(saveItem(db(), {}, item, grupa).isEmpty());
             ASSERT_TRUE(issuePieces(db(), item.id, person, 2, QDate(2026, 1, 5), QDate(2027, 1, 5)).isEmpty());
             issue = db().scalar(u"SELECT MAX(IALidzPersID) FROM IALidzPers"_s).toInt();
             read = readItem(db(), item.id);
         },
         [&](Connection &c, int) { mine.run([&] { return writeOffIssue(c, issue) ? "written off" : "gone"; }); },
         [&](Connection &c, int) {
             IALidzItem typed = read;
             typed.apraksts = u"Labots"_s;
             theirs.run([&] {
                 const QString problem = saveItem(c, read, typed, grupa);
                 return problem.isEmpty() ? "stored" : "refused";
             });
         },
         [&](int i) {
             const IALidzItem now = readItem(db(), read.id);
             EXPECT_EQ(now.likvidets, 2) << "try " << i;
             EXPECT_EQ(now.apraksts, u"Labots"_s) << "try " << i;
         });
    EXPECT_EQ(mine["written off"], RaceTries);
    EXPECT_EQ(theirs["stored"], RaceTries);
    record("write-off vs item edit", GetParam(), mine, theirs);
}

// A factor group renamed while another user deletes it: one wins, the other
// is refused or told, and neither meets a deadlock it cannot get past.
TEST_P(TwoUsersCatalogueTest, RenamingAndDeletingAFactorNeverFailWithAConflict)
{
    Tally mine, theirs;
    QList<int> factors;
    race([&](int i) { factors << add(u"Faktors"_s, {{u"Faktors"_s, u"Grupa %1"_s.arg(i)}}); },
         [&](Connection &c, int i) {
             mine.run([&] { return catalog::deleteEntry(c, catalog::Entry::Factor, factors[i]) ? "deleted" : "gone"; });
         },
         [&](Connection &c, int i) {
             theirs.run([&] {
                 const catalog::SaveResult r = catalog::saveFactor(c, factors[i], u"Grupa %1"_s.arg(i), u"Jauna %1"_s.arg(i));
                 return r.outcome == catalog::SaveResult::Saved ? "renamed" : "refused";
             });
         },
         [&](int) {});
    EXPECT_EQ(mine["deleted"], RaceTries);
    EXPECT_EQ(theirs["renamed"] + theirs["gone"], RaceTries);
    EXPECT_EQ(mine["conflict"] + theirs["conflict"], 0);
    record("factor rename vs delete", GetParam(), mine, theirs);
}

RISKS_INSTANTIATE_ENGINE_TESTS(TwoUsersCatalogueTest);

} // namespace
} // namespace risks::test
