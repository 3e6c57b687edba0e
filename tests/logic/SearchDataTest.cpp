// The search windows' queries on both engines: the candidates of the
// drop-down boxes and the places found; the windows' flows run on the
// embedded database.

#include "search/SearchData.h"
#include "support/TestDatabase.h"

namespace risks::test {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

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
    QStringList list;
    for (const SearchRow &r : rows)
        list << r.StrVien + u'/' + r.Vide + u'/' + r.Vieta + u':' + QString::number(r.itemID)
                    + (r.Risks.isEmpty() ? QString() : u' ' + r.Risks);
    return list;
}

} // namespace

class SearchDataTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        razosana = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
        administracija = add(s("StrVien"), {{s("StrVien"), s("Administrācija")}});
        const int cehs = add(s("Vide"), {{s("StrVienID"), razosana}, {s("Vide"), s("Cehs")}});
        const int kase = add(s("Vide"), {{s("StrVienID"), administracija}, {s("Vide"), s("Kase")}});
        metinasana = workplace(cehs, "Metināšana");
        krasosana = workplace(cehs, "Krāsošana");
        kasieris = workplace(kase, "Kasieris");
        const int faktors = add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}});
        troksnis = add(s("Risks"), {{s("FaktorsID"), faktors}, {s("Risks"), s("Troksnis")}});
        vibracija = add(s("Risks"), {{s("FaktorsID"), faktors}, {s("Risks"), s("Vibrācija")}});
        cirulis = person("Cīrulis", "Jānis", "0042");
        cakste = person("Čakste", "Anna", "");
        dambis = person("Dambis", "Ēriks", "7_1");
    }

    int workplace(int videID, const char *name)
    {
        return add(s("Vieta"), {{s("VideID"), videID}, {s("Vieta"), s(name)}, {s("Skaits"), 1}});
    }
    int person(const char *uzvards, const char *vards, const char *numurs)
    {
        return add(s("Personals"), {{s("StrVienID"), razosana}, {s("Uzvards"), s(uzvards)},
                                    {s("Vards"), s(vards)}, {s("Numurs"), s(numurs)}});
    }
    int place(int vietaID, int personalsID)
    {
        return add(s("VPersonals"), {{s("VietaID"), vietaID}, {s("PersonalsID"), personalsID}});
    }
    int risk(int vietaID, int risksID)
    {
        return add(s("VRisks"), {{s("VietaID"), vietaID}, {s("RisksID"), risksID}, {s("Novertejums"), s("B")}});
    }
    QString row(const char *path, int item, const char *risk = "")
    {
        return s(path) + u':' + QString::number(item) + (*risk ? u' ' + s(risk) : QString());
    }

    int razosana = 0, administracija = 0, metinasana = 0, krasosana = 0, kasieris = 0;
    int troksnis = 0, vibracija = 0, cirulis = 0, cakste = 0, dambis = 0;
};

TEST_P(SearchDataTest, CandidatesComeInLatvianOrderWithTheirNumbers)
{
    add(s("Kaitigums"), {{s("Kaitigums"), s("Šķidrumi")}});
    add(s("Kaitigums"), {{s("Kaitigums"), s("Skaņa")}});
    EXPECT_EQ(texts(readEmployeeCandidates(db())),
              (QStringList{s("Cīrulis Jānis (0042)"), s("Čakste Anna"), s("Dambis Ēriks (7_1)")}));
    EXPECT_EQ(readEmployeeCandidates(db()).first().key, cirulis);
    EXPECT_EQ(texts(readRiskCandidates(db())), (QStringList{s("Troksnis"), s("Vibrācija")}));
    EXPECT_EQ(readRiskCandidates(db()).last().key, vibracija);
    EXPECT_EQ(texts(readHarmCandidates(db())), (QStringList{s("Skaņa"), s("Šķidrumi")}));
}

TEST_P(SearchDataTest, PlacesOfAnEmployeeARiskOrAHarmInOneUnitOrInAll)
{
    const int vpKase = place(kasieris, cirulis);
    const int vpMetin = place(metinasana, cirulis);
    const int vpKras = place(krasosana, cirulis);
    place(krasosana, cakste);
    EXPECT_EQ(places(findPlaces(db(), SearchKind::Employee, cirulis, {}, 0)),
              (QStringList{row("Administrācija/Kase/Kasieris", vpKase), row("Ražošana/Cehs/Krāsošana", vpKras),
                           row("Ražošana/Cehs/Metināšana", vpMetin)}));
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
    const int harm = add(s("Kaitigums"), {{s("Kaitigums"), s("Troksnis")}});
    for (const int vr : {vrVibr, vrMetin})
        add(s("VRisksKaitigums"), {{s("VRisksID"), vr}, {s("KaitigumsID"), harm}});
    EXPECT_EQ(places(findPlaces(db(), SearchKind::Harm, harm, {}, razosana)),
              (QStringList{row("Ražošana/Cehs/Metināšana", vrMetin, "Troksnis"),
                           row("Ražošana/Cehs/Metināšana", vrVibr, "Vibrācija")}));
    EXPECT_TRUE(findPlaces(db(), SearchKind::Harm, harm, {}, administracija).isEmpty());
}

TEST_P(SearchDataTest, EmployeeNumberIsTakenLiterallyAsItsBeginning)
{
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
    const Case cases[] = {{"004", {berzins}}, {"42", {}}, {"5%", {percent}}, {"x'", {quote}},
                          {"7_", {underscore}}, {"!", {}}, {"x' OR '1'='1", {}}};
    for (const Case &c : cases) {
        QList<int> found;
        for (const SearchRow &r : findPlaces(db(), SearchKind::EmployeeNumber, 0, s(c.typed), 0))
            found << r.itemID;
        EXPECT_EQ(found, c.found) << c.typed;
    }
}

RISKS_INSTANTIATE_ENGINE_TESTS(SearchDataTest);

} // namespace risks::test
