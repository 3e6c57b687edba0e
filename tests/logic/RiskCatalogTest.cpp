// The risk catalogue's reading and writes, without a window.

#include "catalog/RiskCatalog.h"

#include "data/Texts.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

using namespace risks::catalog;

// The helpers insert rows straight through add and bypass saveFactor, saveRisk and saveMeasure.
// Tests can thus build states those functions would refuse, such as duplicate names or rows whose
// parent ID names no row.
class RiskCatalogTest : public EngineTest
{
protected:
    int factor(const char *name) { return add(u"Faktors"_s, {{u"Faktors"_s, QString::fromUtf8(name)}}); }
    // Celonis and Novertejums default to empty strings. A risk made with only a name therefore
    // stores "" in both columns, not NULL.
    int risk(int faktorsID, const char *name, const char *celonis = "", const char *novertejums = "")
    {
        return add(u"Risks"_s, {{u"FaktorsID"_s, faktorsID}, {u"Risks"_s, QString::fromUtf8(name)}, {u"Celonis"_s, QString::fromUtf8(celonis)},
                                {u"Novertejums"_s, QString::fromUtf8(novertejums)}});
    }
    int measure(int risksID, const char *text)
    {
        return add(u"RisksPasak"_s, {{u"RisksID"_s, risksID}, {u"Pasak"_s, QString::fromUtf8(text)}});
    }
    // The table name is pasted into the statement text, so only the literal names written in this
    // file go through it.
    int count(const char *table) { return db().scalar(u"SELECT COUNT(*) FROM %1"_s.arg(QString::fromUtf8(table))).toInt(); }
    // Runs a statement with one bound ID and returns its first value as text.
    QString stored(const char *sql, int id) { return db().scalar(QString::fromUtf8(sql), {id}).toString(); }
};

TEST_P(RiskCatalogTest, ReadsFactorsRisksAndMeasuresInLatvianOrderWithoutOrphans)
{
    const int f1 = factor("Ķīmiskie");
    const int f2 = factor("Bioloģiskie");
    // The padded texts test trimming on read: "  Slīpēšana  " must come back as "Slīpēšana" and "
    // < 4 mg " as "< 4 mg".
    const int r1 = risk(f1, "Putekļi", "  Slīpēšana  ", " < 4 mg ");
    const int r2 = risk(f1, "Aerosoli");
    // FaktorsID 9999 here and RisksID 8888 below name no row. The tree must leave these orphans
    // out: it has two factors, and Aerosoli keeps only its one measure, Čaulas.
    risk(9999, "Bez faktora");
    measure(r1, "Ventilācija");
    measure(r1, "Aizsargmaska");
    measure(8888, "Bez riska");
    measure(r2, "Čaulas");

    const std::vector<FactorEntry> tree = readRiskCatalog(db());
    // Bioloģiskie sorts before Ķīmiskie, so index 0 is f2's empty factor and index 1 is f1.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].Faktors, u"Bioloģiskie"_s);
    EXPECT_TRUE(tree[0].risks.empty());
    EXPECT_EQ(tree[1].FaktorsID, f1);
    ASSERT_EQ(tree[1].risks.size(), 2u);
    // Aerosoli comes before Putekļi and Aizsargmaska before Ventilācija, the reverse of the order
    // both pairs were inserted in.
    EXPECT_EQ(tree[1].risks[0].Risks, u"Aerosoli"_s);
    const RiskEntry &putekli = tree[1].risks[1];
    EXPECT_EQ(putekli.RisksID, r1);
    EXPECT_EQ(putekli.Celonis, u"Slīpēšana"_s);
    EXPECT_EQ(putekli.Novertejums, u"< 4 mg"_s);
    ASSERT_EQ(putekli.measures.size(), 2u);
    EXPECT_EQ(putekli.measures[0].Pasak, u"Aizsargmaska"_s);
    EXPECT_EQ(putekli.measures[1].Pasak, u"Ventilācija"_s);
    EXPECT_EQ(tree[1].risks[0].measures.size(), 1u);
    (void)f2;
}

TEST_P(RiskCatalogTest, FactorNamesAreStoredTrimmedAndKeptUnique)
{
    // An empty new factor is never stored.
    EXPECT_EQ(saveFactor(db(), 0, {}, u"   "_s).outcome, SaveResult::Unchanged);
    EXPECT_EQ(count("Faktors"), 0);

    // ID 0 with an empty old name means a new factor. The result carries the trimmed text and the
    // new row's ID.
    const SaveResult added = saveFactor(db(), 0, {}, u"  Fizikālie "_s);
    ASSERT_EQ(added.outcome, SaveResult::Saved);
    EXPECT_EQ(added.text, u"Fizikālie"_s);
    EXPECT_EQ(stored("SELECT Faktors FROM Faktors WHERE FaktorsID = ?", added.id), u"Fizikālie"_s);

    // Names are compared after trimming, so "Fizikālie  " collides with the stored "Fizikālie". A
    // new factor gets NewFactorNameTaken, while renaming the existing factor other onto that name
    // gets FactorNameTaken.
    EXPECT_EQ(saveFactor(db(), 0, {}, u"Fizikālie  "_s).refusal, Refusal::NewFactorNameTaken);
    const int other = factor("Ķīmiskie");
    EXPECT_EQ(saveFactor(db(), other, u"Ķīmiskie"_s, u" Fizikālie"_s).refusal, Refusal::FactorNameTaken);
    // Letter case counts.
    EXPECT_EQ(saveFactor(db(), other, u"Ķīmiskie"_s, u"fizikālie"_s).outcome, SaveResult::Saved);
    EXPECT_EQ(stored("SELECT Faktors FROM Faktors WHERE FaktorsID = ?", other), u"fizikālie"_s);
    // Still two rows: neither refused save inserted anything, and the case-only rename changed
    // other in place.
    EXPECT_EQ(count("Faktors"), 2);
}

TEST_P(RiskCatalogTest, RiskNamesAreUniqueWithinTheirFactorOnly)
{
    const int f1 = factor("Fizikālie");
    const int f2 = factor("Ergonomiskie");
    // RiskTexts holds the name, Celonis and Novertejums in that order. Each is stored trimmed and
    // returned trimmed in first.risk.
    const SaveResult first = saveRisk(db(), f1, 0, {}, {u" Troksnis "_s, u" Iekārtas "_s, u"> 80 dB "_s});
    ASSERT_EQ(first.outcome, SaveResult::Saved);
    EXPECT_EQ(first.risk, (RiskTexts{u"Troksnis"_s, u"Iekārtas"_s, u"> 80 dB"_s}));

    const SaveResult again = saveRisk(db(), f1, 0, {}, {u"Troksnis  "_s, {}, {}});
    EXPECT_EQ(again.outcome, SaveResult::Refused);
    EXPECT_EQ(again.refusal, Refusal::NewRiskNameTaken);
    // The same name is accepted under f2, so uniqueness holds per FaktorsID. The count of 2 is
    // f1's Troksnis plus f2's.
    EXPECT_EQ(saveRisk(db(), f2, 0, {}, {u"Troksnis"_s, {}, {}}).outcome, SaveResult::Saved);
    EXPECT_EQ(count("Risks"), 2);
}

TEST_P(RiskCatalogTest, ChangedRiskIsCheckedOnlyWhenItsNameChanged)
{
    const int f = factor("Fizikālie");
    // Two risks of one name, as an older catalogue may hold them.
    const int r1 = risk(f, "Troksnis", "Iekārtas");
    risk(f, "Troksnis");
    const int r3 = risk(f, "Vibrācija");

    const RiskTexts before{u"Troksnis"_s, u"Iekārtas"_s, {}};
    // r1 shares its name with another Troksnis under f. The save still succeeds because the name
    // in before equals the new name, so only Celonis and Novertejums change, both trimmed.
    const SaveResult cause = saveRisk(db(), f, r1, before, {u"Troksnis"_s, u" Kompresors "_s, u"85 dB"_s});
    ASSERT_EQ(cause.outcome, SaveResult::Saved);
    EXPECT_EQ(stored("SELECT Celonis FROM Risks WHERE RisksID = ?", r1), u"Kompresors"_s);
    EXPECT_EQ(stored("SELECT Novertejums FROM Risks WHERE RisksID = ?", r1), u"85 dB"_s);

    // Renaming r3 onto the existing name is refused, and r3 keeps its stored name.
    EXPECT_EQ(saveRisk(db(), f, r3, {u"Vibrācija"_s, {}, {}}, {u"Troksnis"_s, {}, {}}).refusal,
              Refusal::RiskNameTaken);
    EXPECT_EQ(stored("SELECT Risks FROM Risks WHERE RisksID = ?", r3), u"Vibrācija"_s);
    // A new name that trims to the old one is reported as Unchanged, not as Saved or refused.
    EXPECT_EQ(saveRisk(db(), f, r3, {u"Vibrācija"_s, {}, {}}, {u" Vibrācija "_s, {}, {}}).outcome,
              SaveResult::Unchanged);
}

TEST_P(RiskCatalogTest, MeasureTextsAreUniqueWithinTheirRisk)
{
    const int f = factor("Fizikālie");
    const int r1 = risk(f, "Troksnis");
    const int r2 = risk(f, "Vibrācija");
    const int m = measure(r1, "Lietot austiņas");
    // The leading space is trimmed before the duplicate check, so the text collides with m under
    // r1. The same text under r2 is accepted.
    EXPECT_EQ(saveMeasure(db(), r1, 0, {}, u" Lietot austiņas"_s).refusal, Refusal::MeasureTextTaken);
    EXPECT_EQ(saveMeasure(db(), r2, 0, {}, u"Lietot austiņas"_s).outcome, SaveResult::Saved);
    // Editing m passes the text as it was read before the edit. Afterwards the row holds the
    // trimmed new text.
    const SaveResult changed = saveMeasure(db(), r1, m, u"Lietot austiņas"_s, u"Lietot ausu aizbāžņus  "_s);
    ASSERT_EQ(changed.outcome, SaveResult::Saved);
    EXPECT_EQ(stored("SELECT Pasak FROM RisksPasak WHERE RisksPasakID = ?", m), u"Lietot ausu aizbāžņus"_s);
}

TEST_P(RiskCatalogTest, DeletionIsRefusedWhileAnythingRefersToTheEntry)
{
    const int f = factor("Fizikālie");
    const int r = risk(f, "Troksnis");
    const int m = measure(r, "Lietot austiņas");
    const int v = add(u"Vieta"_s, {{u"Vieta"_s, u"Cehs"_s}});
    const int vr = add(u"VRisks"_s, {{u"VietaID"_s, v}, {u"RisksID"_s, r}});
    const int vrp = add(u"VRisksPasak"_s, {{u"VRisksID"_s, vr}, {u"RisksPasakID"_s, m}});
    // The risk is referenced by its measure m, by a VRisks row, by that row's VRisksPasak link to
    // m, and by a VideRisks row.
    const int vide = add(u"VideRisks"_s, {{u"RisksID"_s, r}});

    // Each check in turn, as the references are removed one by one.
    EXPECT_EQ(deletionRefusal(db(), Entry::Factor, f), Refusal::FactorHasRisks);
    EXPECT_EQ(deletionRefusal(db(), Entry::Measure, m), Refusal::MeasureUsedAtWorkplace);
    // RiskHasMeasures is reported while m exists, even though workplace and VideRisks references
    // also exist. After m goes, the workplace refusal comes before the VideRisks one. The checks
    // thus run in a fixed order and report the first that holds.
    EXPECT_EQ(deletionRefusal(db(), Entry::Risk, r), Refusal::RiskHasMeasures);
    db().transact([&] { db().remove(u"VRisksPasak"_s, vrp); });
    EXPECT_EQ(deletionRefusal(db(), Entry::Measure, m), Refusal::None);
    EXPECT_TRUE(deleteEntry(db(), Entry::Measure, m));
    EXPECT_EQ(deletionRefusal(db(), Entry::Risk, r), Refusal::RiskUsedAtWorkplace);
    db().transact([&] { db().remove(u"VRisks"_s, vr); });
    EXPECT_EQ(deletionRefusal(db(), Entry::Risk, r), Refusal::RiskUsedInEnvironment);
    db().transact([&] { db().remove(u"VideRisks"_s, vide); });
    EXPECT_EQ(deletionRefusal(db(), Entry::Risk, r), Refusal::None);
    EXPECT_TRUE(deleteEntry(db(), Entry::Risk, r));
    // A second delete of the same ID returns false once the row has been deleted.
    EXPECT_FALSE(deleteEntry(db(), Entry::Risk, r));
    EXPECT_EQ(deletionRefusal(db(), Entry::Factor, f), Refusal::None);
    EXPECT_TRUE(deleteEntry(db(), Entry::Factor, f));
    // All three catalogue tables end up empty. The Vieta row is left out of the count.
    EXPECT_EQ(count("Faktors") + count("Risks") + count("RisksPasak"), 0);
}

TEST_P(RiskCatalogTest, MessagesWithAnEnglishFormFollowTheInterfaceLanguage)
{
    // Language 1 gives English where a message has an English form. RiskHasMeasures has none, so
    // its message and title stay Latvian.
    setInterfaceLanguage(1);
    EXPECT_EQ(refusalMessage(Refusal::RiskUsedInEnvironment),
              u"Risk couldn't be deleted because it is connected to working area!"_s);
    EXPECT_EQ(refusalTitle(Refusal::RiskUsedInEnvironment), u"Error"_s);
    EXPECT_EQ(refusalMessage(Refusal::RiskHasMeasures),
              u"Nevar dzēst risku, jo riskam piesaistīti samazināšanas pasākumi."_s);
    EXPECT_EQ(refusalTitle(Refusal::RiskHasMeasures), u"Kļūda"_s);
    EXPECT_EQ(deletionQuestion(Entry::Risk), u"Are you sure to delete the risk from list?"_s);
    // The language is set back to 0 before the test ends, and the same refusal then reads in
    // Latvian.
    setInterfaceLanguage(0);
    EXPECT_EQ(refusalMessage(Refusal::RiskUsedInEnvironment), u"Risku dzēst nevar, jo tas ir piesaistīts darba videi!"_s);
}

RISKS_INSTANTIATE_ENGINE_TESTS(RiskCatalogTest);

} // namespace
} // namespace risks::test
