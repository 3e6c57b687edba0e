// Two programs on one database at once: this test's connection and a second
// one on its own thread (SQLite: a second connection on the same file;
// PostgreSQL: a second session), started together on every try of a bounded
// loop. Each case states what must hold however the two interleave; the
// tallies of how they did interleave are printed for the record.

#include "tree/StructureEditing.h"
#include "assign/CopyPaste.h"
#include "assign/Placements.h"
#include "assign/WorkplaceRisks.h"
#include "data/StructureCheck.h"
#include "support/TestDatabase.h"
#include "support/TwoUsers.h"

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

constexpr int Tries = 30;

class TwoUsersTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        const int faktors = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
        for (const char *name : {"Troksnis", "Vibrācija", "Putekļi"})
            risks << add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, QString::fromUtf8(name)}});
        kaitigums = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis"_s}});
        pasak = add(u"RisksPasak"_s, {{u"RisksID"_s, risks[0]}, {u"Pasak"_s, u"Austiņas"_s}});
        grupa = add(u"IALidzGrupa"_s, {{u"IALidzGrupa"_s, u"Dzirdes aizsardzība"_s}});
        instrukcija = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-1"_s}, {u"Instrukcija"_s, u"Darba drošība"_s}});
        personals = add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Jānis"_s}});
    }

    int environment(const QString &name) { return add(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, name}}); }
    int workplace(int videID, const QString &name)
    {
        return add(u"Vieta"_s, {{u"VideID"_s, videID}, {u"Vieta"_s, name}, {u"Skaits"_s, 1}});
    }
    // A workplace risk factor with a harm, a measure and an equipment group.
    int riskFactor(int vietaID, int risksID)
    {
        const int vr = add(u"VRisks"_s, {{u"VietaID"_s, vietaID}, {u"RisksID"_s, risksID}, {u"Novertejums"_s, u"B"_s}});
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vr}, {u"KaitigumsID"_s, kaitigums}});
        add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, vr}, {u"IALidzGrupaID"_s, grupa}});
        if (risksID == risks[0])
            add(u"VRisksPasak"_s, {{u"VRisksID"_s, vr}, {u"RisksPasakID"_s, pasak}});
        return vr;
    }
    // A workplace with two risk factors and an instructed employee.
    int fullWorkplace(int videID, const QString &name)
    {
        const int w = workplace(videID, name);
        riskFactor(w, risks[0]);
        riskFactor(w, risks[1]);
        const int vp = add(u"VPersonals"_s, {{u"VietaID"_s, w}, {u"PersonalsID"_s, personals}});
        add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vp}, {u"InstrukcijaID"_s, instrukcija}});
        return w;
    }

    void race(const std::function<void(int)> &prepare, const std::function<void(Connection &, int)> &mine,
              const std::function<void(Connection &, int)> &theirs, const std::function<void(int)> &check)
    {
        const RaceRetries r = raceTwoUsers(db(), Tries, prepare, mine, theirs, check);
        conflictRetries += r.conflict;
        busyRetries += r.busy;
    }

    // The program's own integrity check finds nothing to repair.
    void expectNoOrphans()
    {
        const IntegrityResult integrity = repairIntegrity(db());
        EXPECT_FALSE(integrity.found) << integrity.lines.join(u"\n"_s).toStdString();
    }

    void record(const char *what, const Tally &mine, const Tally &theirs)
    {
        RecordProperty(what, ("tries " + std::to_string(Tries) + "; this side: " + mine.text() + "other side: "
                              + theirs.text() + "retries after a deadlock or serialization failure "
                              + std::to_string(conflictRetries) + ", after a busy wait " + std::to_string(busyRetries))
                                 .c_str());
        std::printf("[figures] %s %s: tries %d; this side: %sother side: %sconflict retries %d, busy retries %d\n",
                    engineName(GetParam()).toUtf8().constData(), what, Tries, mine.text().c_str(),
                    theirs.text().c_str(), conflictRetries, busyRetries);
    }

    int unit = 0, kaitigums = 0, pasak = 0, grupa = 0, instrukcija = 0, personals = 0;
    QList<int> risks;
    int conflictRetries = 0;
    int busyRetries = 0;
};

// Two users add the same catalogue risk, tick it in the risk list, or place
// the same employee, at one workplace at the same moment: one link, and the
// other user is told or finds it there.
TEST_P(TwoUsersTest, TheSameRiskOrEmployeeAddedAtOnceGivesOneLink)
{
    struct Case
    {
        const char *name;
        std::function<std::string(Connection &, int vietaID)> add;
        const char *links;
    };
    const int risk = risks[2];
    const int employee = personals;
    const std::vector<Case> cases = {
        {"one risk",
         [risk](Connection &c, int w) { return attachWorkplaceRisk(c, w, risk) ? "added" : "told it is there"; },
         "SELECT COUNT(*) FROM VRisks WHERE VietaID = ?"},
        {"risk list",
         [risk](Connection &c, int w) {
             return applyRiskChecklist(c, w, {{risk, true}}).added.isEmpty() ? "found it there" : "added";
         },
         "SELECT COUNT(*) FROM VRisks WHERE VietaID = ?"},
        {"employee list",
         [employee](Connection &c, int w) {
             return applyPlacementChanges(c, w, {{employee}, {}}).added.isEmpty() ? "found it there" : "added";
         },
         "SELECT COUNT(*) FROM VPersonals WHERE VietaID = ?"},
    };
    const int videID = environment(u"Cehs"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tally mine, theirs;
        QList<int> workplaces;
        race([&](int i) { workplaces << workplace(videID, u"Vieta %1"_s.arg(i)); },
             [&](Connection &db, int i) { mine.run([&] { return c.add(db, workplaces[i]); }); },
             [&](Connection &db, int i) { theirs.run([&] { return c.add(db, workplaces[i]); }); },
             [&](int i) { EXPECT_EQ(count(QString::fromUtf8(c.links), {workplaces[i]}), 1) << "try " << i; });
        EXPECT_EQ(mine["added"] + theirs["added"], Tries);
        EXPECT_EQ(mine.errors() + theirs.errors(), 0);
        record(c.name, mine, theirs);
    }
}

// One user deletes an environment while another pastes a workplace into it:
// the paste either comes first and is deleted with the environment, or is
// told the environment is gone; nothing is left under a deleted environment.
TEST_P(TwoUsersTest, DeletingAnEnvironmentWhilePastingIntoItLeavesNoOrphans)
{
    const int source = fullWorkplace(environment(u"Avots"_s), u"Paraugs"_s);
    copypaste::WorkplaceParts everything;
    everything.workers = everything.instructions = everything.tools = everything.risks = true;
    Tally mine, theirs;
    QList<int> environments;
    race([&](int i) {
             environments << environment(u"Vide %1"_s.arg(i));
             fullWorkplace(environments.last(), u"Esošā %1"_s.arg(i));
         },
         [&](Connection &db, int i) {
             mine.run([&] {
                 deleteEnvironment(db, environments[i]);
                 return "deleted";
             });
         },
         [&](Connection &db, int i) {
             theirs.run([&] {
                 return copypaste::pasteWorkplace(db, source, environments[i], {u"Kopija"_s, {}, u"1"_s}, everything)
                     ? "pasted"
                     : "source gone";
             });
         },
         [&](int i) {
             EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vieta WHERE VideID = ?"_s, {environments[i]}), 0) << "try " << i;
         });
    EXPECT_EQ(mine["deleted"], Tries);
    EXPECT_EQ(theirs["pasted"] + theirs["gone"], Tries);
    EXPECT_EQ(mine.errors() + theirs.errors(), 0);
    expectNoOrphans();
    record("delete environment vs paste", mine, theirs);
}

// Two users edit the same workplace from what their windows read: one edit is
// stored, the other is told and shown it, and nothing is overwritten unseen.
TEST_P(TwoUsersTest, TwoEditsOfOneWorkplaceTellTheSecond)
{
    const int w = workplace(environment(u"Cehs"_s), u"Metināšana"_s);
    const WorkplaceTexts read{u"Metināšana"_s, QString(), 1};
    Tally mine, theirs;
    std::optional<WorkplaceTexts> mineSaw, theirsSaw;
    const WorkplaceTexts myEdit{u"Metināšana A"_s, u"pirmais"_s, 2};
    const WorkplaceTexts theirEdit{u"Metināšana B"_s, u"otrais"_s, 3};
    race([&](int) {
        db().transact([&] { db().update(u"Vieta"_s, w, {{u"Vieta"_s, read.Vieta}, {u"Apraksts"_s, QVariant()}, {u"Skaits"_s, 1}}); });
    },
         [&](Connection &db, int) {
             mine.run([&] {
                 mineSaw = storeWorkplace(db, w, read, myEdit);
                 return mineSaw ? "told" : "stored";
             });
         },
         [&](Connection &db, int) {
             theirs.run([&] {
                 theirsSaw = storeWorkplace(db, w, read, theirEdit);
                 return theirsSaw ? "told" : "stored";
             });
         },
         [&](int i) {
             const WorkplaceTexts now = readWorkplace(db(), w);
             // Exactly one stored; the other was shown what it stored.
             ASSERT_NE(bool(mineSaw), bool(theirsSaw)) << "try " << i;
             EXPECT_EQ(now, mineSaw ? theirEdit : myEdit) << "try " << i;
             EXPECT_EQ(mineSaw ? *mineSaw : *theirsSaw, now) << "try " << i;
         });
    EXPECT_EQ(mine["stored"] + theirs["stored"], Tries);
    EXPECT_EQ(mine["told"] + theirs["told"], Tries);
    record("two edits of one workplace", mine, theirs);
}

// One user deletes a workplace while another changes the catalogue risk of one
// of its risk factors: they lock in the same order, so neither sees a deadlock;
// the change either comes first or is told the risk factor is gone.
TEST_P(TwoUsersTest, DeleteRacingARiskChangeNeverDeadlocks)
{
    const int videID = environment(u"Cehs"_s);
    Tally mine, theirs;
    QList<int> workplaces, factors;
    race([&](int i) {
             workplaces << fullWorkplace(videID, u"Vieta %1"_s.arg(i));
             factors << db().scalar(u"SELECT VRisksID FROM VRisks WHERE VietaID = ? AND RisksID = ?"_s,
                                    {workplaces.last(), risks[0]})
                            .toInt();
         },
         [&](Connection &db, int i) {
             mine.run([&] {
                 DeleteVieta(db, workplaces[i]);
                 return "deleted";
             });
         },
         [&](Connection &db, int i) {
             theirs.run([&] {
                 return replaceWorkplaceRisk(db, factors[i], risks[0], risks[2]) == ChangeOutcome::Done ? "changed"
                                                                                                      : "refused";
             });
         },
         [&](int i) { EXPECT_EQ(count(u"SELECT COUNT(*) FROM VRisks WHERE VietaID = ?"_s, {workplaces[i]}), 0); });
    EXPECT_EQ(mine["deleted"], Tries);
    EXPECT_EQ(theirs["changed"] + theirs["gone"], Tries);
    EXPECT_EQ(mine["conflict"] + theirs["conflict"], 0);
    EXPECT_EQ(mine.errors() + theirs.errors(), 0);
    expectNoOrphans();
    record("delete workplace vs risk change", mine, theirs);
}

RISKS_INSTANTIATE_ENGINE_TESTS(TwoUsersTest);

} // namespace
} // namespace risks::test
