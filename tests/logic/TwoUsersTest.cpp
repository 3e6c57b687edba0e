// Two programs on one database at once: this test's connection and a second
// one on its own thread (SQLite: a second connection on the same file;
// PostgreSQL: a second session), started together on every try of a bounded
// loop. Each case states what must hold however the two interleave; the
// tallies of how they did interleave are printed for the record.

#include "app/StructureEditing.h"
#include "assign/CopyPaste.h"
#include "assign/Placements.h"
#include "assign/WorkplaceRisks.h"
#include "data/StructureCheck.h"
#include "support/TestDatabase.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <barrier>
#include <map>
#include <mutex>
#include <thread>

namespace risks::test {
namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

constexpr int Tries = 30;

// How the tries of one side ended.
class Tally
{
public:
    void count(const std::string &outcome)
    {
        const std::lock_guard lock(m_mutex);
        ++m_counts[outcome];
    }
    // Runs one side's work and counts how it ended; a database error is
    // counted by its kind, never let through.
    void run(const std::function<std::string()> &work)
    {
        try {
            count(work());
        } catch (const DbError &e) {
            count(e.kind() == DbErrorKind::Gone       ? "gone"
                  : e.kind() == DbErrorKind::Busy     ? "busy"
                  : e.kind() == DbErrorKind::Conflict ? "conflict"
                                                      : "error: " + e.details().toStdString());
        }
    }
    int operator[](const std::string &outcome) const
    {
        const auto it = m_counts.find(outcome);
        return it == m_counts.end() ? 0 : it->second;
    }
    std::string text() const
    {
        std::string out;
        for (const auto &[outcome, n] : m_counts)
            out += outcome + " " + std::to_string(n) + "; ";
        return out;
    }
    int errors() const
    {
        int n = 0;
        for (const auto &[outcome, count] : m_counts)
            if (outcome.rfind("error", 0) == 0)
                n += count;
        return n;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_counts;
};

class TwoUsersTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        unit = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
        const int faktors = add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}});
        for (const char *name : {"Troksnis", "Vibrācija", "Putekļi"})
            risks << add(s("Risks"), {{s("FaktorsID"), faktors}, {s("Risks"), s(name)}});
        kaitigums = add(s("Kaitigums"), {{s("Kaitigums"), s("Troksnis")}});
        pasak = add(s("RisksPasak"), {{s("RisksID"), risks[0]}, {s("Pasak"), s("Austiņas")}});
        grupa = add(s("IALidzGrupa"), {{s("IALidzGrupa"), s("Dzirdes aizsardzība")}});
        instrukcija = add(s("Instrukcija"), {{s("InstrKods"), s("I-1")}, {s("Instrukcija"), s("Darba drošība")}});
        personals = add(s("Personals"), {{s("StrVienID"), unit}, {s("Uzvards"), s("Ozols")}, {s("Vards"), s("Jānis")}});
    }

    int environment(const QString &name) { return add(s("Vide"), {{s("StrVienID"), unit}, {s("Vide"), name}}); }
    int workplace(int videID, const QString &name)
    {
        return add(s("Vieta"), {{s("VideID"), videID}, {s("Vieta"), name}, {s("Skaits"), 1}});
    }
    // A workplace risk factor with a harm, a measure and an equipment group.
    int riskFactor(int vietaID, int risksID)
    {
        const int vr = add(s("VRisks"), {{s("VietaID"), vietaID}, {s("RisksID"), risksID}, {s("Novertejums"), s("B")}});
        add(s("VRisksKaitigums"), {{s("VRisksID"), vr}, {s("KaitigumsID"), kaitigums}});
        add(s("VRisksIALidzGrupa"), {{s("VRisksID"), vr}, {s("IALidzGrupaID"), grupa}});
        if (risksID == risks[0])
            add(s("VRisksPasak"), {{s("VRisksID"), vr}, {s("RisksPasakID"), pasak}});
        return vr;
    }
    // A workplace with two risk factors and an instructed employee.
    int fullWorkplace(int videID, const QString &name)
    {
        const int w = workplace(videID, name);
        riskFactor(w, risks[0]);
        riskFactor(w, risks[1]);
        const int vp = add(s("VPersonals"), {{s("VietaID"), w}, {s("PersonalsID"), personals}});
        add(s("VPersInstr"), {{s("VPersonalsID"), vp}, {s("InstrukcijaID"), instrukcija}});
        return w;
    }

    // Every try: prepare(i) here, then mine(i) here and theirs(other, i) on the
    // second connection, released at the same moment; check(i) once both are
    // done. One side or the other starts a little later now and then, so the
    // interleavings vary.
    void race(const std::function<void(int)> &prepare, const std::function<void(Connection &, int)> &mine,
              const std::function<void(Connection &, int)> &theirs, const std::function<void(int)> &check)
    {
        std::barrier sync(2);
        std::thread other([&] {
            Connection connection;
            connection.open(database->settings());
            for (int i = 0; i < Tries; ++i) {
                sync.arrive_and_wait();
                if (i % 3 == 1)
                    QThread::usleep(QRandomGenerator::global()->bounded(2000));
                theirs(connection, i);
                sync.arrive_and_wait();
            }
            conflictRetries += connection.retries(DbErrorKind::Conflict);
            busyRetries += connection.retries(DbErrorKind::Busy);
        });
        for (int i = 0; i < Tries; ++i) {
            prepare(i);
            sync.arrive_and_wait();
            if (i % 3 == 2)
                QThread::usleep(QRandomGenerator::global()->bounded(2000));
            mine(db(), i);
            sync.arrive_and_wait();
            check(i);
        }
        other.join();
        conflictRetries += db().retries(DbErrorKind::Conflict);
        busyRetries += db().retries(DbErrorKind::Busy);
    }

    // The program's own integrity check finds nothing to repair.
    void expectNoOrphans()
    {
        const IntegrityResult integrity = repairIntegrity(db());
        EXPECT_FALSE(integrity.found) << integrity.lines.join(s("\n")).toStdString();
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
    const int videID = environment(s("Cehs"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tally mine, theirs;
        QList<int> workplaces;
        race([&](int i) { workplaces << workplace(videID, s("Vieta %1").arg(i)); },
             [&](Connection &db, int i) { mine.run([&] { return c.add(db, workplaces[i]); }); },
             [&](Connection &db, int i) { theirs.run([&] { return c.add(db, workplaces[i]); }); },
             [&](int i) { EXPECT_EQ(count(s(c.links), {workplaces[i]}), 1) << "try " << i; });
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
    const int source = fullWorkplace(environment(s("Avots")), s("Paraugs"));
    copypaste::WorkplaceParts everything;
    everything.workers = everything.instructions = everything.tools = everything.risks = true;
    Tally mine, theirs;
    QList<int> environments;
    race([&](int i) {
             environments << environment(s("Vide %1").arg(i));
             fullWorkplace(environments.last(), s("Esošā %1").arg(i));
         },
         [&](Connection &db, int i) {
             mine.run([&] {
                 deleteEnvironment(db, environments[i]);
                 return "deleted";
             });
         },
         [&](Connection &db, int i) {
             theirs.run([&] {
                 return copypaste::pasteWorkplace(db, source, environments[i], {s("Kopija"), {}, s("1")}, everything)
                     ? "pasted"
                     : "source gone";
             });
         },
         [&](int i) {
             EXPECT_EQ(count(s("SELECT COUNT(*) FROM Vieta WHERE VideID = ?"), {environments[i]}), 0) << "try " << i;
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
    const int w = workplace(environment(s("Cehs")), s("Metināšana"));
    const WorkplaceTexts read{s("Metināšana"), QString(), 1};
    Tally mine, theirs;
    std::optional<WorkplaceTexts> mineSaw, theirsSaw;
    const WorkplaceTexts myEdit{s("Metināšana A"), s("pirmais"), 2};
    const WorkplaceTexts theirEdit{s("Metināšana B"), s("otrais"), 3};
    race([&](int) { db().update(s("Vieta"), w, {{s("Vieta"), read.Vieta}, {s("Apraksts"), QVariant()}, {s("Skaits"), 1}}); },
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
    const int videID = environment(s("Cehs"));
    Tally mine, theirs;
    QList<int> workplaces, factors;
    race([&](int i) {
             workplaces << fullWorkplace(videID, s("Vieta %1").arg(i));
             factors << db().scalar(s("SELECT VRisksID FROM VRisks WHERE VietaID = ? AND RisksID = ?"),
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
         [&](int i) { EXPECT_EQ(count(s("SELECT COUNT(*) FROM VRisks WHERE VietaID = ?"), {workplaces[i]}), 0); });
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
