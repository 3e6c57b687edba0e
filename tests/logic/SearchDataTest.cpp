// The search windows' queries on both engines: the candidates of the
// drop-down boxes and the places found; the windows' flows run on the
// embedded database.

#include "search/SearchData.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

// Keeps only the display texts, so wording and order are compared here, and keys are checked
// separately.
QStringList texts(const QList<SearchCandidate> &candidates)
{
    QStringList list;
    for (const SearchCandidate &c : candidates)
        list << c.text;
    return list;
}

// "unit/environment/workplace:item risk" per row found.
QStringList places(const QList<SearchRow> &rows)
{
    // A row with an empty Risks gets no trailing space. Employee and risk rows therefore read
    // "path:id", and harm rows read "path:id name".
    QStringList list;
    for (const SearchRow &r : rows)
        list << r.StrVien + u'/' + r.Vide + u'/' + r.Vieta + u':' + QString::number(r.itemID)
                    + (r.Risks.isEmpty() ? QString() : u' ' + r.Risks);
    return list;
}

} // namespace

// There are two StrVien rows, each with one Vide. Cehs holds two workplaces and Kase holds one, so
// filtering by unit has rows to exclude in either direction.
class SearchDataTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // razosana must be set before person() runs below, because person() puts every employee
        // under that StrVien.
        razosana = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        administracija = add(u"StrVien"_s, {{u"StrVien"_s, u"Administrācija"_s}});
        const int cehs = add(u"Vide"_s, {{u"StrVienID"_s, razosana}, {u"Vide"_s, u"Cehs"_s}});
        const int kase = add(u"Vide"_s, {{u"StrVienID"_s, administracija}, {u"Vide"_s, u"Kase"_s}});
        metinasana = workplace(cehs, "Metināšana");
        krasosana = workplace(cehs, "Krāsošana");
        kasieris = workplace(kase, "Kasieris");
        const int faktors = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
        troksnis = add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, u"Troksnis"_s}});
        vibracija = add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, u"Vibrācija"_s}});
        // The numbers serve the number search: one has leading zeros, one is empty, and one
        // contains an underscore that has to be matched literally.
        cirulis = person("Cīrulis", "Jānis", "0042");
        cakste = person("Čakste", "Anna", "");
        dambis = person("Dambis", "Ēriks", "7_1");
    }

    int workplace(int videID, const char *name)
    {
        return add(u"Vieta"_s, {{u"VideID"_s, videID}, {u"Vieta"_s, QString::fromUtf8(name)}, {u"Skaits"_s, 1}});
    }
    int person(const char *uzvards, const char *vards, const char *numurs)
    {
        return add(u"Personals"_s, {{u"StrVienID"_s, razosana}, {u"Uzvards"_s, QString::fromUtf8(uzvards)},
                                    {u"Vards"_s, QString::fromUtf8(vards)}, {u"Numurs"_s, QString::fromUtf8(numurs)}});
    }
    int place(int vietaID, int personalsID)
    {
        return add(u"VPersonals"_s, {{u"VietaID"_s, vietaID}, {u"PersonalsID"_s, personalsID}});
    }
    int risk(int vietaID, int risksID)
    {
        return add(u"VRisks"_s, {{u"VietaID"_s, vietaID}, {u"RisksID"_s, risksID}, {u"Novertejums"_s, u"B"_s}});
    }
    QString row(const char *path, int item, const char *risk = "")
    {
        return QString::fromUtf8(path) + u':' + QString::number(item) + (*risk ? u' ' + QString::fromUtf8(risk) : QString());
    }

    int razosana = 0, administracija = 0, metinasana = 0, krasosana = 0, kasieris = 0;
    int troksnis = 0, vibracija = 0, cirulis = 0, cakste = 0, dambis = 0;
};

TEST_P(SearchDataTest, CandidatesComeInLatvianOrderWithTheirNumbers)
{
    add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Šķidrumi"_s}});
    add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Skaņa"_s}});
    // Candidates read "Uzvards Vards (Numurs)", and the parentheses are dropped when the number is
    // empty, as for Čakste. C, Č, D is the Latvian order.
    EXPECT_EQ(texts(readEmployeeCandidates(db())),
              (QStringList{u"Cīrulis Jānis (0042)"_s, u"Čakste Anna"_s, u"Dambis Ēriks (7_1)"_s}));
    // key is the Personals ID of the candidate shown.
    EXPECT_EQ(readEmployeeCandidates(db()).first().key, cirulis);
    EXPECT_EQ(texts(readRiskCandidates(db())), (QStringList{u"Troksnis"_s, u"Vibrācija"_s}));
    EXPECT_EQ(readRiskCandidates(db()).last().key, vibracija);
    EXPECT_EQ(texts(readHarmCandidates(db())), (QStringList{u"Skaņa"_s, u"Šķidrumi"_s}));
}

TEST_P(SearchDataTest, PlacesOfAnEmployeeARiskOrAHarmInOneUnitOrInAll)
{
    const int vpKase = place(kasieris, cirulis);
    const int vpMetin = place(metinasana, cirulis);
    const int vpKras = place(krasosana, cirulis);
    place(krasosana, cakste);
    // Passing 0 as the last argument searches every StrVien. Rows come sorted by path:
    // Administrācija first, then Krāsošana before Metināšana within Cehs. Čakste's place is not
    // listed.
    EXPECT_EQ(places(findPlaces(db(), SearchKind::Employee, cirulis, {}, 0)),
              (QStringList{row("Administrācija/Kase/Kasieris", vpKase), row("Ražošana/Cehs/Krāsošana", vpKras),
                           row("Ražošana/Cehs/Metināšana", vpMetin)}));
    // Limiting the search to razosana drops the Administrācija/Kase row.
    EXPECT_EQ(places(findPlaces(db(), SearchKind::Employee, cirulis, {}, razosana)),
              (QStringList{row("Ražošana/Cehs/Krāsošana", vpKras), row("Ražošana/Cehs/Metināšana", vpMetin)}));

    const int vrKase = risk(kasieris, troksnis);
    const int vrMetin = risk(metinasana, troksnis);
    const int vrVibr = risk(metinasana, vibracija);
    EXPECT_EQ(places(findPlaces(db(), SearchKind::Risk, troksnis, {}, 0)),
              (QStringList{row("Administrācija/Kase/Kasieris", vrKase), row("Ražošana/Cehs/Metināšana", vrMetin)}));
    EXPECT_EQ(places(findPlaces(db(), SearchKind::Risk, troksnis, {}, administracija)),
              (QStringList{row("Administrācija/Kase/Kasieris", vrKase)}));

    // A harmful factor at two risks of one workplace: both rows, by risk name.
    const int harm = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis"_s}});
    // Both VRisks rows of Metināšana are linked to the harm. Rows come ordered by risk name,
    // Troksnis before Vibrācija, even though vrVibr was linked first.
    for (const int vr : {vrVibr, vrMetin})
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vr}, {u"KaitigumsID"_s, harm}});
    EXPECT_EQ(places(findPlaces(db(), SearchKind::Harm, harm, {}, razosana)),
              (QStringList{row("Ražošana/Cehs/Metināšana", vrMetin, "Troksnis"),
                           row("Ražošana/Cehs/Metināšana", vrVibr, "Vibrācija")}));
    // The harm's links all sit under Ražošana, so a search limited to Administrācija finds no
    // rows.
    EXPECT_TRUE(findPlaces(db(), SearchKind::Harm, harm, {}, administracija).isEmpty());
}

TEST_P(SearchDataTest, EmployeeNumberIsTakenLiterallyAsItsBeginning)
{
    // Each call adds an employee with surname X and the given number, places them at Krāsošana,
    // and returns the VPersonals ID that the search reports as itemID.
    const auto placed = [&](const char *numurs) {
        return place(krasosana, person("X", "", numurs));
    };
    const int berzins = place(metinasana, cirulis);
    const int percent = placed("5%1");
    placed("551");
    const int quote = placed("x'1");
    const int underscore = place(krasosana, dambis);
    placed("721");

    struct Case
    {
        const char *typed;
        QList<int> found;
    };
    // "004" matches 0042 from its start, but "42" does not match inside it. "5%" finds 5%1 but not
    // 551, and "7_" finds 7_1 but not 721. "x'" finds only x'1, and "!" and the longer quoted text
    // match nothing, since no number begins with them.
    const Case cases[] = {{"004", {berzins}}, {"42", {}}, {"5%", {percent}}, {"x'", {quote}},
                          {"7_", {underscore}}, {"!", {}}, {"x' OR '1'='1", {}}};
    for (const Case &c : cases) {
        // itemIDs are collected in the order results come back, so each expectation also fixes
        // that order.
        QList<int> found;
        for (const SearchRow &r : findPlaces(db(), SearchKind::EmployeeNumber, 0, QString::fromUtf8(c.typed), 0))
            found << r.itemID;
        EXPECT_EQ(found, c.found) << c.typed;
    }
}

RISKS_INSTANTIATE_ENGINE_TESTS(SearchDataTest);

} // namespace risks::test
