/*
 * Checks, on each engine, what the data module's shared queries show and how its datasets behave.
 * SetUp builds a small organisation in one transaction and keeps each added row's key in an Org;
 * rows whose parents are missing test what lookups show when nothing is found. The queryCases
 * table drives one test: it opens each named dataset, sets its parameter from an Org member, and
 * compares one column row by row. The other tests cover empty parameters, the day serial, masters
 * and details, re-reading after a post, and which document commands are enabled; fullAmats is
 * tested on its own.
 */
#include "data/Dialect.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSignalSpy>

namespace risks::test {
namespace {

// A small organisation in which every shared query has something to show,
// including rows whose parents are gone.
struct Org
{
    // Keys of the rows SetUp adds. QueryCase refers to them through member pointers, so the static
    // table can name a parameter before any key exists.
    int s1, s2, a1, a2, p1, p2, p3, f1, f2, r1, r2, r3, r4, m1, m2, k1, k2, g1, g2, i1, i2, tg1, t1, t2;
    int v1, v2, w1, w2, vp1, vp2, vp3, vp4, vr1, vr2, vr3, vr4, vr5;
};

class DataModuleTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // If the base setup was skipped or failed, nothing is added.
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Builds each QString from UTF-8 bytes, because the names contain Latvian letters.
        const auto t = [](const char *s) { return QString::fromUtf8(s); };
        // Every fixture row is added in this single transaction.
        db().transact([&] {
        o.s1 = add(t("StrVien"), {{t("StrVien"), t("Ražošana")}});
        o.s2 = add(t("StrVien"), {{t("StrVien"), t("Administrācija")}});
        o.a1 = add(t("Amats"), {{t("Amats"), t("Metinātājs")}, {t("AmatsKods"), t("7212")}});
        // A code of only spaces counts as no code: qAmats shows plain "Vadītājs", with no
        // "prof.kods" suffix.
        o.a2 = add(t("Amats"), {{t("Amats"), t("Vadītājs")}, {t("AmatsKods"), t("   ")}});
        o.p1 = add(t("Personals"), {{t("StrVienID"), o.s1}, {t("AmatsID"), o.a1}, {t("Uzvards"), t("Ozols")},
                                    {t("Vards"), t("Jānis")}, {t("DatMedParbNak"), QDate(2024, 3, 15)}});
        o.p2 = add(t("Personals"), {{t("StrVienID"), o.s1}, {t("AmatsID"), o.a2}, {t("Uzvards"), t("Bērziņa")},
                                    {t("Vards"), t("Anna")}});
        // AmatsID 777 names no position, so qPersonals shows an empty My_FullAmats for Ābele.
        o.p3 = add(t("Personals"), {{t("StrVienID"), o.s2}, {t("AmatsID"), 777}, {t("Uzvards"), t("Ābele")},
                                    {t("Vards"), t("Ilze")}});
        o.f1 = add(t("Faktors"), {{t("Faktors"), t("Fizikālie")}});
        o.f2 = add(t("Faktors"), {{t("Faktors"), t("Bioloģiskie")}});
        o.r1 = add(t("Risks"), {{t("FaktorsID"), o.f1}, {t("Risks"), t("Troksnis")}});
        o.r2 = add(t("Risks"), {{t("FaktorsID"), o.f1}, {t("Risks"), t("Vibrācija")}});
        o.r3 = add(t("Risks"), {{t("FaktorsID"), o.f2}, {t("Risks"), t("Baktērijas")}});
        // FaktorsID 999 names no factor, so My_Faktors is empty and "Bez grupas" sorts ahead of
        // Baktērijas, Troksnis and Vibrācija in qRisks.
        o.r4 = add(t("Risks"), {{t("FaktorsID"), 999}, {t("Risks"), t("Bez grupas")}});
        o.m1 = add(t("RisksPasak"), {{t("RisksID"), o.r1}, {t("Pasak"), t("Lietot dzirdes aizsargus")}});
        o.m2 = add(t("RisksPasak"), {{t("RisksID"), o.r1}, {t("Pasak"), t("Samazināt troksni")}, {t("Doc"), t("t.doc")}});
        // Inserted in the order Troksnis, Vibrācija, yet qKaitigums and qVideKait list Vibrācija
        // first, so the order comes from the query and not from insertion.
        o.k1 = add(t("Kaitigums"), {{t("Pielikums"), 2}, {t("Kaitigums"), t("Troksnis")}, {t("ParbPeriods"), 3}});
        o.k2 = add(t("Kaitigums"), {{t("Pielikums"), 1}, {t("Kaitigums"), t("Vibrācija")}, {t("ParbPeriods"), 2}});
        o.g1 = add(t("IALidzGrupa"), {{t("IALidzGrupaKods"), t("A1")}, {t("IALidzGrupa"), t("Austiņas")}});
        o.g2 = add(t("IALidzGrupa"), {{t("IALidzGrupaKods"), t("B2")}, {t("IALidzGrupa"), t("Cimdi")}});
        // DDI-02 is added before DDI-01, so the ascending code order that qInstrukcija shows is
        // the query's order, not insertion order.
        o.i1 = add(t("Instrukcija"), {{t("InstrKods"), t("DDI-02")}, {t("Instrukcija"), t("Metināšana")}});
        o.i2 = add(t("Instrukcija"), {{t("InstrKods"), t("DDI-01")}, {t("Instrukcija"), t("Ugunsdrošība")}});
        o.tg1 = add(t("InstrumentsGrupa"), {{t("InstrumentsGrupa"), t("Rokas instrumenti")}});
        o.t1 = add(t("Instruments"), {{t("InstrumentsGrupaID"), o.tg1}, {t("Instruments"), t("Zāģis")}});
        o.t2 = add(t("Instruments"), {{t("InstrumentsGrupaID"), o.tg1}, {t("Instruments"), t("Āmurs")}});
        // An instrument with no group, listed first by qInstruments with an empty
        // My_InstrumentsGrupa.
        add(t("Instruments"), {{t("Instruments"), t("Bez grupas")}});
        o.v1 = add(t("Vide"), {{t("StrVienID"), o.s1}, {t("Vide"), t("Cehs")}});
        o.v2 = add(t("Vide"), {{t("StrVienID"), o.s1}, {t("Vide"), t("Birojs")}});
        o.w1 = add(t("Vieta"), {{t("VideID"), o.v1}, {t("Vieta"), t("Metinātāja vieta")}, {t("Skaits"), 2}});
        o.w2 = add(t("Vieta"), {{t("VideID"), o.v1}, {t("Vieta"), t("Noliktava")}});
        o.vp1 = add(t("VPersonals"), {{t("VietaID"), o.w1}, {t("PersonalsID"), o.p1}});
        o.vp2 = add(t("VPersonals"), {{t("VietaID"), o.w1}, {t("PersonalsID"), o.p2}});
        // PersonalsID 9999 names nobody, so qTreeVietaPers for w1 starts with a row that has an
        // empty surname and position.
        o.vp3 = add(t("VPersonals"), {{t("VietaID"), o.w1}, {t("PersonalsID"), 9999}});
        o.vp4 = add(t("VPersonals"), {{t("VietaID"), o.w2}, {t("PersonalsID"), o.p1}});
        o.vr1 = add(t("VRisks"), {{t("VietaID"), o.w1}, {t("RisksID"), o.r1}, {t("Novertejums"), t("2-3-IV")}});
        o.vr2 = add(t("VRisks"), {{t("VietaID"), o.w1}, {t("RisksID"), o.r2}, {t("Col"), t("0")}, {t("Row"), t("0")}});
        o.vr3 = add(t("VRisks"), {{t("VietaID"), o.w2}, {t("RisksID"), o.r1}});
        // Neither vr4 (a risk with no factor) nor vr5 (RisksID 8888, no risk) appears in
        // qTreeVietaRisks for w1, which lists only Troksnis and Vibrācija.
        o.vr4 = add(t("VRisks"), {{t("VietaID"), o.w1}, {t("RisksID"), o.r4}});
        o.vr5 = add(t("VRisks"), {{t("VietaID"), o.w1}, {t("RisksID"), 8888}});
        // k1 is reached through both vr1 and vr3, which lie under environment v1, yet qVideKait
        // lists it only once.
        for (auto [vr, k] : {std::pair{o.vr1, o.k1}, {o.vr2, o.k2}, {o.vr3, o.k1}})
            add(t("VRisksKaitigums"), {{t("VRisksID"), vr}, {t("KaitigumsID"), k}});
        for (auto [vr, g] : {std::pair{o.vr1, o.g1}, {o.vr3, o.g1}, {o.vr2, o.g2}})
            add(t("VRisksIALidzGrupa"), {{t("VRisksID"), vr}, {t("IALidzGrupaID"), g}});
        // m1 is linked through vr1 and vr3 and appears once in qVidePasak for v1.
        for (auto [vr, m] : {std::pair{o.vr1, o.m1}, {o.vr1, o.m2}, {o.vr3, o.m1}})
            add(t("VRisksPasak"), {{t("VRisksID"), vr}, {t("RisksPasakID"), m}});
        for (auto [vp, i] : {std::pair{o.vp1, o.i1}, {o.vp1, o.i2}, {o.vp4, o.i1}})
            add(t("VPersInstr"), {{t("VPersonalsID"), vp}, {t("InstrukcijaID"), i}});
        for (auto [vp, i] : {std::pair{o.vp1, o.t1}, {o.vp1, o.t2}, {o.vp4, o.t2}})
            add(t("VPersInstrum"), {{t("VPersonalsID"), vp}, {t("InstrumentsID"), i}});
        // r2 is linked before r1, but quRisksK still lists Troksnis before Vibrācija.
        add(t("RisksKaitigums"), {{t("RisksID"), o.r2}, {t("KaitigumsID"), o.k2}});
        add(t("RisksKaitigums"), {{t("RisksID"), o.r1}, {t("KaitigumsID"), o.k1}});
        });
    }

    // One column of an opened dataset, every row, as text.
    QStringList column(Dataset *d, const QString &field)
    {
        // Reads by row index and does not move the current row. A dataset with no rows gives an
        // empty list.
        QStringList out;
        for (int r = 0; r < d->rowCount(); ++r)
            out << d->value(r, field).toString();
        return out;
    }

    // Value-initialised, so every key is zero until SetUp fills it.
    Org o {};
};

struct QueryCase
{
    const char *dataset;
    const char *param;     // empty for none
    // Resolved against the fixture's o in each test. It is null when param is empty.
    int Org::*key;         // the parameter's value
    const char *field;     // column to compare
    QStringList expected;  // rows in order
};

// Expected lists follow each query's own order. For example, qPersonals sorts Ābele after Ozols,
// and its MM and YY come from Ozols's examination date 2024-03-15, giving "3" and "2024".
const QueryCase queryCases[] = {
    {"qStrVien", "", nullptr, "StrVien", {"Administrācija", "Ražošana"}},
    {"qAmats", "", nullptr, "My_FullAmats", {"Metinātājs (prof.kods - 7212)", "Vadītājs"}},
    {"qFaktors", "", nullptr, "Faktors", {"Bioloģiskie", "Fizikālie"}},
    {"qRisks", "", nullptr, "Risks", {"Bez grupas", "Baktērijas", "Troksnis", "Vibrācija"}},
    {"qRisks", "", nullptr, "My_Faktors", {"", "Bioloģiskie", "Fizikālie", "Fizikālie"}},
    {"qKaitigums", "", nullptr, "Kaitigums", {"Vibrācija", "Troksnis"}},
    {"qInstrukcija", "", nullptr, "InstrKods", {"DDI-01", "DDI-02"}},
    {"qInstruments", "", nullptr, "Instruments", {"Bez grupas", "Āmurs", "Zāģis"}}, // no group: first on both engines
    {"qInstruments", "", nullptr, "My_InstrumentsGrupa", {"", "Rokas instrumenti", "Rokas instrumenti"}},
    {"qIALidzGrupa", "", nullptr, "IALidzGrupa", {"Austiņas", "Cimdi"}},
    {"quRisksK", "", nullptr, "My_Kaitigums", {"Troksnis", "Vibrācija"}},
    {"qPersonals", "", nullptr, "UzvVar", {"Bērziņa Anna", "Ozols Jānis", "Ābele Ilze"}},
    {"qPersonals", "", nullptr, "My_FullAmats", {"Vadītājs", "Metinātājs (prof.kods - 7212)", ""}},
    {"qPersonals", "", nullptr, "My_StrVien", {"Ražošana", "Ražošana", "Administrācija"}},
    {"qPersonals", "", nullptr, "MM", {"", "3", ""}},
    {"qPersonals", "", nullptr, "YY", {"", "2024", ""}},
    {"qTreeVide", "StrVienID", &Org::s1, "Vide", {"Birojs", "Cehs"}},
    {"qTreeVietaPers", "VietaID", &Org::w1, "Uzvards", {"", "Bērziņa", "Ozols"}},
    {"qTreeVietaPers", "VietaID", &Org::w1, "Amats", {"", "Vadītājs", "Metinātājs"}},
    {"qTreeVietaRisks", "VietaID", &Org::w1, "Risks", {"Troksnis", "Vibrācija"}},
    {"qTreeVietaRisks", "VietaID", &Org::w1, "Novertejums", {"2-3-IV", ""}},
    {"qVideKait", "VideID", &Org::v1, "Kaitigums", {"Vibrācija", "Troksnis"}},
    {"qVietaKait", "VietaID", &Org::w2, "Kaitigums", {"Troksnis"}},
    {"qRisksKait", "VRisksID", &Org::vr2, "Kaitigums", {"Vibrācija"}},
    {"qVideIALidzGrupa", "VideID", &Org::v1, "IALidzGrupa", {"Austiņas", "Cimdi"}},
    {"qVietaIALidzGrupa", "VietaID", &Org::w2, "IALidzGrupa", {"Austiņas"}},
    {"qRisksIALidzGrupa", "VRisksID", &Org::vr2, "IALidzGrupaKods", {"B2"}},
    {"qVidePasak", "VideID", &Org::v1, "Pasak", {"Lietot dzirdes aizsargus", "Samazināt troksni"}},
    {"qVietaPasak", "VietaID", &Org::w1, "Doc", {"", "t.doc"}},
    {"qRisksPasak", "VRisksID", &Org::vr3, "Pasak", {"Lietot dzirdes aizsargus"}},
    {"qVideInstr", "VideID", &Org::v1, "InstrKods", {"DDI-01", "DDI-02"}},
    {"qVietaInstr", "VietaID", &Org::w2, "Instrukcija", {"Metināšana"}},
    {"qPersInstr", "VPersonalsID", &Org::vp1, "InstrKods", {"DDI-01", "DDI-02"}},
    {"qVideInstrum", "VideID", &Org::v1, "Instruments", {"Āmurs", "Zāģis"}},
    {"qVietaInstrum", "VietaID", &Org::w2, "Instruments", {"Āmurs"}},
    {"qPersInstrum", "VPersonalsID", &Org::vp1, "Instruments", {"Āmurs", "Zāģis"}},
};

TEST_P(DataModuleTest, EverySharedQueryGivesItsRowsInOrder)
{
    // Lookup sources must be open for the lookup columns to show values.
    for (Dataset *d : {dm->qStrVien, dm->qAmats, dm->qFaktors, dm->qKaitigums, dm->qRisks, dm->qInstrumentsGrupa})
        d->open();
    for (const QueryCase &c : queryCases) {
        Dataset *d = dm->dataset(QString::fromUtf8(c.dataset));
        ASSERT_NE(d, nullptr) << c.dataset;
        // Only datasets this loop opens are closed again. Datasets the module already had open
        // stay open for later cases and tests.
        const bool wasOpen = d->isOpen();
        // An empty param string means the dataset takes no parameter.
        if (*c.param)
            d->setParam(QString::fromUtf8(c.param), o.*(c.key));
        // Opened after setParam, so the query runs with the Org key.
        d->open();
        EXPECT_EQ(column(d, QString::fromUtf8(c.field)), c.expected) << c.dataset << "." << c.field;
        if (!wasOpen)
            d->close();
    }
}

TEST_P(DataModuleTest, ItemVariantsCarryTheLinkKeyAndUnsetParametersSelectNothing)
{
    // vr1 has two measures, m1 and m2, so two rows are expected.
    dm->qRisksPasak->setParam(QStringLiteral("VRisksID"), o.vr1);
    dm->qRisksPasak->open();
    ASSERT_EQ(dm->qRisksPasak->rowCount(), 2);
    // Each row carries the key of its link row, not only the measure's own columns.
    EXPECT_GT(dm->qRisksPasak->value(0, QStringLiteral("VRisksPasakID")).toInt(), 0);

    // Opened by the data module at creation, with no workplace chosen yet.
    EXPECT_TRUE(dm->qTreeVietaPers->isOpen());
    // No VietaID has been set, and a query with an unset parameter returns no rows rather than all
    // of them.
    EXPECT_EQ(dm->qTreeVietaPers->rowCount(), 0);
}

TEST_P(DataModuleTest, DayNumberOfTheNextExaminationIsTheDaySerial)
{
    dm->qPersonals->open();
    // Found by key rather than position, because the rows are ordered by name.
    const int row = dm->qPersonals->findRow(QStringLiteral("PersonalsID"), o.p1);
    EXPECT_EQ(dm->qPersonals->value(row, QStringLiteral("SK")).toInt(), daySerial(QDate(2024, 3, 15)));
    EXPECT_EQ(daySerial(QDate(2024, 3, 15)), 45366);
    // dateFromDb turns the stored value back into the same date that SetUp wrote.
    EXPECT_EQ(dateFromDb(dm->qPersonals->value(row, QStringLiteral("DatMedParbNak"))), QDate(2024, 3, 15));
}

TEST_P(DataModuleTest, DetailFollowsItsMaster)
{
    dm->qTreeVide->setParam(QStringLiteral("StrVienID"), o.s1);
    // The detail is opened before its master, then follows each move of the master.
    dm->qTreeVieta->open();
    // Birojs sorts before Cehs, so the master opens on a place with no workplaces and the detail
    // is empty.
    dm->qTreeVide->open(); // first row: Birojs, which has no workplaces
    EXPECT_EQ(dm->qTreeVieta->rowCount(), 0);
    ASSERT_TRUE(dm->qTreeVide->locate(QStringLiteral("VideID"), o.v1));
    EXPECT_EQ(column(dm->qTreeVieta, QStringLiteral("Vieta")), QStringList({"Metinātāja vieta", "Noliktava"}));

    // The only risk for v2, added after the fixture, so v1 has none.
    add(QStringLiteral("VideRisks"), {{QStringLiteral("VideID"), o.v2}, {QStringLiteral("RisksID"), o.r3}});
    // qRisks must be open for My_Risks to show the risk name.
    dm->qRisks->open();
    dm->taVideRisks->open();
    dm->taVide->open();
    ASSERT_TRUE(dm->taVide->locate(QStringLiteral("VideID"), o.v2));
    EXPECT_EQ(column(dm->taVideRisks, QStringLiteral("My_Risks")), QStringList({"Baktērijas"}));
    ASSERT_TRUE(dm->taVide->locate(QStringLiteral("VideID"), o.v1));
    EXPECT_EQ(dm->taVideRisks->rowCount(), 0);
}

TEST_P(DataModuleTest, SnapshotSeesChangesOnlyAfterRequeryAndKeepsItsRow)
{
    Dataset *d = dm->qStrVien;
    d->open();
    ASSERT_TRUE(d->locate(QStringLiteral("StrVienID"), o.s1));
    // Added after the dataset was opened, so its snapshot still holds two rows.
    const int s3 = add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Birojs")}});
    EXPECT_EQ(d->rowCount(), 2);
    QSignalSpy resets(d, &QAbstractItemModel::modelReset);
    QSignalSpy moves(d, &Dataset::afterScroll);
    // One reset and one afterScroll. The current row stays on s1, which is now third after the new
    // "Birojs".
    d->afterPost(); // a catalogue re-reads itself after a post
    EXPECT_EQ(resets.count(), 1); // views bound to it see the new rows
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(column(d, QStringLiteral("StrVien")), QStringList({"Administrācija", "Birojs", "Ražošana"}));
    EXPECT_EQ(d->value(QStringLiteral("StrVienID")).toInt(), o.s1);
    // Keys grow, so the new row gets a key above the fixture's.
    EXPECT_GT(s3, o.s2);

    dm->taVieta->open();
    add(QStringLiteral("Vieta"), {{QStringLiteral("Vieta"), QStringLiteral("Jauna")}});
    // taVieta keeps its two rows; the new workplace appears only after an explicit requery.
    dm->taVieta->afterPost(); // a working table is not re-read by itself
    EXPECT_EQ(dm->taVieta->rowCount(), 2);
}

TEST_P(DataModuleTest, DocumentCommandsFollowTheCurrentRow)
{
    Dataset *d = dm->qInstrukcija;
    EXPECT_FALSE(docCommandStates(*d).deleteRow); // closed: nothing to act on
    d->open();
    // Row 0 is DDI-01, that is i2, because of the ordering by code.
    d->setCurrentRow(0);
    DocCommandStates s = docCommandStates(*d);
    EXPECT_TRUE(s.deleteRow && s.attachDocument);
    EXPECT_FALSE(s.openDocument || s.removeDocument);

    // Attaches a document to i2, which sits on row 0.
    db().transact([&] { db().update(QStringLiteral("Instrukcija"), o.i2, {{QStringLiteral("Doc"), QStringLiteral("a.doc")}}); });
    // Needed because the snapshot does not see the update until it is re-read.
    d->requery();
    d->setCurrentRow(0);
    s = docCommandStates(*d);
    EXPECT_TRUE(s.deleteRow && s.openDocument && s.removeDocument);
    EXPECT_FALSE(s.attachDocument);

    d->setInserting(true); // a new row being typed: none of the four
    s = docCommandStates(*d);
    EXPECT_FALSE(s.deleteRow || s.openDocument || s.removeDocument || s.attachDocument);
    // deleteCommandEnabled agrees with deleteRow while a row is being inserted.
    EXPECT_FALSE(deleteCommandEnabled(*d));
}

RISKS_INSTANTIATE_ENGINE_TESTS(DataModuleTest);

// The full position text is a field of 60 characters: a 50-character name
// with its code is cut there; a shorter one is whole.
TEST(FullAmats, IsCutToSixtyCharacters)
{
    const QString name(50, QLatin1Char('a'));
    // 50 letters plus the 19 characters of " (prof.kods - 7212)" make 69, cut to 60.
    EXPECT_EQ(fullAmats(name, QStringLiteral("7212")),
              (name + QStringLiteral(" (prof.kods - 7212)")).left(60));
    EXPECT_EQ(fullAmats(name, QStringLiteral("7212")).size(), 60);
    EXPECT_EQ(fullAmats(QStringLiteral("Metinātājs"), QStringLiteral("7212")), QStringLiteral("Metinātājs (prof.kods - 7212)"));
    // A code of only spaces leaves the name with no suffix.
    EXPECT_EQ(fullAmats(name, QStringLiteral("  ")), name);
}

} // namespace
} // namespace risks::test
