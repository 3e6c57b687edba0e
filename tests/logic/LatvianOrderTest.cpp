// Lists sort in Latvian order on both engines, whether the statement is the
// data module's, a catalogue's, a search's or a check list's: the embedded
// file declares no collation, so each statement has to name it.

#include "assign/RiskLinks.h"
#include "assign/WorkerItems.h"
#include "catalog/RiskCatalog.h"
#include "search/SearchData.h"
#include "support/TestDatabase.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// In byte order these would come out as Cukurs, Zāģis, apple, Ābols, Čiekurs.
const QStringList latvianOrder = {u"Ābols"_s, u"apple"_s, u"Cukurs"_s, u"Čiekurs"_s, u"Zāģis"_s};
// The rows go in neither Latvian nor byte order. A list that kept insertion order, or sorted by
// bytes, would therefore fail the comparison.
const QStringList stored = {u"Zāģis"_s, u"Čiekurs"_s, u"apple"_s, u"Cukurs"_s, u"Ābols"_s};

class LatvianOrderTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A single Faktors, StrVien and InstrumentsGrupa act as parents for every stored name.
        // Each list therefore holds all five names, and the risk catalogue's front() factor
        // carries all five risks.
        const int faktors = add(u"Faktors"_s, {{u"Faktors"_s, u"F"_s}});
        const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"U"_s}});
        const int group = add(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, u"G"_s}});
        for (const QString &name : stored) {
            add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, name}});
            add(u"Kaitigums"_s, {{u"Kaitigums"_s, name}, {u"Pielikums"_s, 1}});
            add(u"IALidzGrupa"_s, {{u"IALidzGrupa"_s, name}});
            // The instruction names go into InstrKods because that is the column the qInstrukcija
            // check reads.
            add(u"Instrukcija"_s, {{u"InstrKods"_s, name}});
            add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, group}, {u"Instruments"_s, name}});
            add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, name}});
            add(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, name}});
        }
    }

    // Before opening, this sets StrVienID to the only StrVien row. It then reads one field row by
    // row, in the order the dataset returns, and that order is what the test compares.
    QStringList column(Dataset *d, const QString &field)
    {
        d->setParam(u"StrVienID"_s, db().scalar(u"SELECT StrVienID FROM StrVien"_s));
        d->open();
        QStringList out;
        for (int r = 0; r < d->rowCount(); ++r)
            out << d->value(r, field).toString();
        return out;
    }
};

// Turns any list into its texts through the given accessor. Lists of different item types can then
// all be compared with the same QStringList.
template<typename List, typename Text>
QStringList texts(const List &list, Text text)
{
    QStringList out;
    for (const auto &item : list)
        out << text(item);
    return out;
}

TEST_P(LatvianOrderTest, EveryKindOfListSortsInLatvianOrder)
{
    const Connection &c = db();
    // Each entry pairs a label, printed on failure, with a call that builds the list fresh. The
    // lambdas capture by reference and run only inside the loop below, while the fixture and c are
    // still alive.
    const std::pair<const char *, std::function<QStringList()>> lists[] = {
        {"qRisks", [&] { return column(dm->qRisks, u"Risks"_s); }},
        {"qKaitigums", [&] { return column(dm->qKaitigums, u"Kaitigums"_s); }},
        {"qIALidzGrupa", [&] { return column(dm->qIALidzGrupa, u"IALidzGrupa"_s); }},
        {"qInstrukcija", [&] { return column(dm->qInstrukcija, u"InstrKods"_s); }},
        {"qInstruments", [&] { return column(dm->qInstruments, u"Instruments"_s); }},
        {"qPersonals", [&] { return column(dm->qPersonals, u"Uzvards"_s); }},
        {"qTreeVide", [&] { return column(dm->qTreeVide, u"Vide"_s); }},
        {"risk catalogue", [&] { return texts(catalog::readRiskCatalog(c).front().risks, [](const auto &r) { return r.Risks; }); }},
        {"harm check list", [&] { return texts(links::harmCatalogue(c), [](const auto &h) { return h.Kaitigums; }); }},
        {"group check list", [&] { return texts(links::groupCatalogue(c), [](const auto &g) { return g.IALidzGrupa; }); }},
        {"instruction list",
         [&] {
             // The instruction list yields pairs, and their first member is the text compared.
             return texts(workeritems::workplaceCatalogue(c, workeritems::Kind::Instruction),
                          [](const auto &i) { return i.first; });
         }},
        {"risk search", [&] { return texts(readRiskCandidates(c), [](const auto &s) { return s.text; }); }},
        {"harm search", [&] { return texts(readHarmCandidates(c), [](const auto &s) { return s.text; }); }},
        {"employee search", [&] { return texts(readEmployeeCandidates(c), [](const auto &s) { return s.text; }); }},
    };
    // EXPECT is used instead of ASSERT, so one run reports every list that is out of order, each
    // tagged with its label.
    for (const auto &[name, list] : lists)
        EXPECT_EQ(list(), latvianOrder) << name;
}

RISKS_INSTANTIATE_ENGINE_TESTS(LatvianOrderTest);

} // namespace
} // namespace risks::test
