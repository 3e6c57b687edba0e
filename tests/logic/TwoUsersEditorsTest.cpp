// Two users save one record from the same read, in every editor that writes
// back what it showed: one edit is stored, the other user is told it changed
// meanwhile; never both told "saved", never an edit lost unseen.

#include "assess/Assessment.h"
#include "assess/VideNovertData.h"
#include "catalog/RiskCatalog.h"
#include "data/Dialect.h"
#include "medical/ExamPlan.h"
#include "support/TestDatabase.h"
#include "support/TwoUsers.h"
#include "tree/UznemumsData.h"

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Tries per case. In each try exactly one side should save and the other be told, so over 30 tries
// the "saved" tallies of both sides add up to 30, and so do the "told" tallies.
constexpr int EditTries = 30;

// Turns a true-on-stored result into the labels the per-try check compares. Editors that return
// true when the other user changed the row are negated before they reach it.
std::string savedOrTold(bool saved)
{
    return saved ? "saved" : "told";
}

// Saved counts as "saved" and ChangedMeanwhile as "told". Any other outcome becomes "refused N"
// with the refusal number, which matches neither label, so the per-try check fails on it.
std::string outcomeOf(const catalog::SaveResult &r)
{
    return r.outcome == catalog::SaveResult::Saved              ? "saved"
           : r.outcome == catalog::SaveResult::ChangedMeanwhile ? "told"
                                                                : "refused " + std::to_string(int(r.refusal));
}

class TwoUsersEditorsTest : public EngineTest
{
protected:
    // Builds one row of every kind the cases edit: a unit, an environment and a workplace, a
    // factor with a risk and a measure, a workplace risk, an environment risk and an employee.
    void SetUp() override
    {
        EngineTest::SetUp();
        // Returns before adding rows when the engine is skipped or the base setup failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        vide = add(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, u"Cehs"_s}});
        const int vieta = add(u"Vieta"_s, {{u"VideID"_s, vide}, {u"Vieta"_s, u"Metinātājs"_s}, {u"Skaits"_s, 1}});
        faktors = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
        risks = add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, u"Troksnis"_s}});
        pasak = add(u"RisksPasak"_s, {{u"RisksID"_s, risks}, {u"Pasak"_s, u"Austiņas"_s}});
        vrisks = add(u"VRisks"_s, {{u"VietaID"_s, vieta}, {u"RisksID"_s, risks}});
        videRisks = add(u"VideRisks"_s, {{u"VideID"_s, vide}, {u"RisksID"_s, risks}});
        personals = add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Ozols"_s}});
    }

    // Reads one column of one row as text; a NULL column reads as an empty string.
    QString stored(const QString &sql, int key) { return db().scalar(sql, {key}).toString(); }

    int vide = 0, faktors = 0, risks = 0, pasak = 0, vrisks = 0, videRisks = 0, personals = 0;
};

TEST_P(TwoUsersEditorsTest, TwoSavesFromOneReadStoreOneAndTellTheOther)
{
    struct Case
    {
        const char *name;
        // Runs before every try, putting the row back into the state both users' windows read.
        std::function<void(int try_)> reset;                // the row as both users read it
        std::function<std::string(Connection &, int side)> save; // "saved" or "told"
        std::function<QString()> stored;                      // what the edit changes, as stored now
        // edits[0] is what side 0 writes and edits[1] what side 1 writes; after each try the
        // stored value must equal the winner's entry.
        std::array<QString, 2> edits;                         // stored() after each side's save
    };

    // Matches what the risk-assessment reset writes (Row 1, Col 1, 'Z', no measure), so both sides
    // start from an accurate read.
    const RiskAssessment assessmentRead{u"1"_s, u"1"_s, u"Z"_s, QString()};
    const std::array<int, ScaleCount> scalesRead{1, 1, 1, 1};
    // Refilled by its case's reset on every try and read by both sides, so both save against the
    // same snapshot.
    QStringList headerRead;
    OrganisationRecord organisationRead;
    // A different date per side, so the stored date shows which side won.
    const QDate examDay[2] = {QDate(2026, 3, 2), QDate(2026, 4, 6)};

    const std::vector<Case> cases = {
        {"risk assessment",
         [&](int) {
             // Puts back the exact values that assessmentRead holds.
             execWrite(u"UPDATE VRisks SET Row = '1', Col = '1', Novertejums = 'Z', Pask = NULL WHERE VRisksID = ?"_s,
                       {vrisks});
         },
         [&](Connection &c, int side) {
             const RiskAssessment mine = side ? RiskAssessment{u"3"_s, u"3"_s, u"B"_s, u"Aizsargi"_s}
                                              : RiskAssessment{u"2"_s, u"2"_s, u"V"_s, u"Austiņas"_s};
             return savedOrTold(writeAssessment(c, vrisks, assessmentRead, mine));
         },
         [&] { return stored(u"SELECT Pask FROM VRisks WHERE VRisksID = ?"_s, vrisks); },
         {u"Austiņas"_s, u"Aizsargi"_s}},
        {"factor name",
         [&](int) { execWrite(u"UPDATE Faktors SET Faktors = 'Fizikālie' WHERE FaktorsID = ?"_s, {faktors}); },
         [&](Connection &c, int side) {
             // Both sides pass the name the reset writes as the one they read; only the new name
             // differs.
             return outcomeOf(catalog::saveFactor(c, faktors, u"Fizikālie"_s, side ? u"Fizikālie B"_s : u"Fizikālie A"_s));
         },
         [&] { return stored(u"SELECT Faktors FROM Faktors WHERE FaktorsID = ?"_s, faktors); },
         {u"Fizikālie A"_s, u"Fizikālie B"_s}},
        {"risk texts",
         [&](int) {
             execWrite(u"UPDATE Risks SET Risks = 'Troksnis', Celonis = 'Iekārtas', Novertejums = NULL "
                       "WHERE RisksID = ?"_s,
                       {risks});
         },
         [&](Connection &c, int side) {
             // The read texts repeat the reset's values, with a NULL Novertejums read as an empty
             // string.
             const catalog::RiskTexts read{u"Troksnis"_s, u"Iekārtas"_s, QString()};
             catalog::RiskTexts typed = read;
             typed.Celonis = side ? u"Kompresors"_s : u"Ventilācija"_s;
             return outcomeOf(catalog::saveRisk(c, faktors, risks, read, typed));
         },
         [&] { return stored(u"SELECT Celonis FROM Risks WHERE RisksID = ?"_s, risks); },
         {u"Ventilācija"_s, u"Kompresors"_s}},
        {"measure text",
         [&](int) { execWrite(u"UPDATE RisksPasak SET Pasak = 'Austiņas' WHERE RisksPasakID = ?"_s, {pasak}); },
         [&](Connection &c, int side) {
             return outcomeOf(
                 catalog::saveMeasure(c, risks, pasak, u"Austiņas"_s, side ? u"Ausu aizbāžņi"_s : u"Austiņas ar radio"_s));
         },
         [&] { return stored(u"SELECT Pasak FROM RisksPasak WHERE RisksPasakID = ?"_s, pasak); },
         {u"Austiņas ar radio"_s, u"Ausu aizbāžņi"_s}},
        {"environment header",
         [&](int) {
             execWrite(u"UPDATE Vide SET Cehs = 'Cehs 1', Iekarta = NULL, DarbSkaits = 4, NovertVeic = NULL, "
                       "NovertPap = NULL WHERE VideID = ?"_s,
                       {vide});
             // Cleared and refilled in the order environmentHeaderFields gives, the same order the
             // save compares in.
             headerRead.clear();
             const QVariantMap now = db().readFields(u"Vide"_s, vide, environmentHeaderFields());
             for (const QString &field : environmentHeaderFields())
                 headerRead << now.value(field).toString();
         },
         [&](Connection &c, int side) {
             const QVariantMap typed{{u"Cehs"_s, side ? u"Cehs B"_s : u"Cehs A"_s}};
             // Negated, so a true result from writeEnvironmentHeader counts as told.
             return savedOrTold(!writeEnvironmentHeader(c, vide, headerRead, typed));
         },
         [&] { return stored(u"SELECT Cehs FROM Vide WHERE VideID = ?"_s, vide); },
         {u"Cehs A"_s, u"Cehs B"_s}},
        {"environment scales",
         [&](int) {
             execWrite(u"UPDATE VideRisks SET NovertA_Row = 1, NovertB_Row = 1, NovertC_Row = 1, NovertD_Row = 1 "
                       "WHERE VideRisksID = ?"_s,
                       {videRisks});
         },
         [&](Connection &c, int side) {
             const std::array<int, ScaleCount> chosen = side ? std::array{3, 3, 3, 3} : std::array{2, 2, 2, 2};
             const ScaleWrite w = writeEnvironmentRiskScales(c, vide, videRisks, scalesRead, chosen);
             // A third outcome is tallied as "gone", which the per-try check does not accept for
             // either side.
             return w == ScaleWrite::Written ? "saved" : w == ScaleWrite::ChangedMeanwhile ? "told" : "gone";
         },
         [&] { return stored(u"SELECT NovertA_Row FROM VideRisks WHERE VideRisksID = ?"_s, videRisks); },
         {u"2"_s, u"3"_s}},
        {"examination dates",
         [&](int) {
             execWrite(u"UPDATE Personals SET PienDat = NULL, DatMedParbPed = NULL, DatMedParbNak = NULL, "
                       "DatKaitigums = NULL, DatApstakli = NULL, DatPielikums = NULL WHERE PersonalsID = ?"_s,
                       {personals});
         },
         [&](Connection &c, int side) {
             // Only slot 1 is set; the check reads the result back from DatMedParbPed.
             ExamDates dates{};
             dates[1] = examDay[side];
             // An all-empty read matches the reset, which nulls all six date columns.
             return savedOrTold(saveExamDates(c, personals, ExamDates{}, dates));
         },
         [&] {
             // Compared as ISO text, so a NULL column gives an empty string and never equals
             // either side's date.
             return dateFromDb(db().scalar(u"SELECT DatMedParbPed FROM Personals WHERE PersonalsID = ?"_s, {personals}))
                 .toString(Qt::ISODate);
         },
         {examDay[0].toString(Qt::ISODate), examDay[1].toString(Qt::ISODate)}},
        {"organisation record",
         [&](int i) {
             // Every other try starts from no record, so both users create the
             // first one at once.
             execWrite(u"DELETE FROM Uznemums"_s);
             // Odd tries start with one record; even tries (0, 2, …) start with none, so both
             // users create the first record at the same time.
             if (i % 2)
                 add(u"Uznemums"_s, {{u"Adrese"_s, u"Rīga"_s}, {u"NovertMetode"_s, 1}});
             organisationRead = readOrganisation(db());
         },
         [&](Connection &c, int side) {
             OrganisationRecord typed = organisationRead;
             typed.Adrese = side ? u"Liepāja"_s : u"Ventspils"_s;
             // Negated like the header case: true from saveOrganisation means told.
             return savedOrTold(!saveOrganisation(c, organisationRead, typed, 0, false));
         },
         [&] {
             // Even when both sides created the record at once, only one row may exist afterwards.
             EXPECT_EQ(count(u"SELECT COUNT(*) FROM Uznemums"_s), 1);
             return readOrganisation(db()).Adrese;
         },
         {u"Ventspils"_s, u"Liepāja"_s}},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tally mine, theirs;
        // Holds the label each side's last run returned, for the check of that same try.
        std::string last[2];
        raceTwoUsers(
            db(), EditTries, c.reset,
            [&](Connection &own, int) { last[0] = mine.run([&] { return c.save(own, 0); }); },
            [&](Connection &other, int) { last[1] = theirs.run([&] { return c.save(other, 1); }); },
            [&](int i) {
                const bool firstSaved = last[0] == "saved";
                const bool secondSaved = last[1] == "saved";
                // Exactly one side saved; if both or neither did, the rest of this try's check is
                // skipped.
                ASSERT_NE(firstSaved, secondSaved) << "try " << i << ": " << last[0] << " / " << last[1];
                // Example: side 1 saved, so firstSaved is false and side 0 must have been told.
                EXPECT_EQ(last[firstSaved ? 1 : 0], "told") << "try " << i;
                // The stored value is the winner's edit: with side 1 winning, edits[1].
                EXPECT_EQ(c.stored(), c.edits[firstSaved ? 0 : 1]) << "try " << i;
            });
        EXPECT_EQ(mine["saved"] + theirs["saved"], EditTries);
        EXPECT_EQ(mine["told"] + theirs["told"], EditTries);
        // Prints each case's tallies per engine for the record.
        std::printf("[figures] %s %s: tries %d; this side: %sother side: %s\n", engineName(GetParam()).toUtf8().constData(),
                    c.name, EditTries, mine.text().c_str(), theirs.text().c_str());
    }
}

RISKS_INSTANTIATE_ENGINE_TESTS(TwoUsersEditorsTest);

} // namespace
} // namespace risks::test
