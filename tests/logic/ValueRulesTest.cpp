// The data functions refuse values no window would let through: a negative
// count or period, a date outside the stored range. Nothing is written.

#include "data/DbError.h"
#include "medical/ExamPlan.h"
#include "ppe/IALidzData.h"
#include "tree/StructureEditing.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

class ValueRulesTest : public EngineTest
{
protected:
    // Adds a new group row on every call.
    int group() { return add(u"IALidzGrupa"_s, {{u"IALidzGrupa"_s, u"Cimdi"_s}}); }
    // An unsaved item with a count of 5 and an id left as the default. saveItem fills the id in,
    // as the later reuse of stored and i shows.
    IALidzItem item(int grupaID)
    {
        IALidzItem i;
        i.grupaID = grupaID;
        i.name = u"Ādas cimdi"_s;
        i.iegDat = QDate(2026, 1, 10);
        i.skaits = 5;
        return i;
    }
    // Joins every value of every row with '|' into one byte string. Equal snapshots before and
    // after show that nothing in the table was written.
    QByteArray table(const char *name)
    {
        QByteArray all;
        Rows q = db().exec(u"SELECT * FROM %1"_s.arg(QString::fromLatin1(name)));
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                all += q.value(c).toString().toUtf8() + '|';
        return all;
    }
};

TEST_P(ValueRulesTest, AnEquipmentItemWithANegativeCountOrADateOutOfRangeIsRefused)
{
    const int g = group();
    IALidzItem stored = item(g);
    // Stored first, so every refusal below is an edit of an existing row against an accurate read.
    ASSERT_TRUE(saveItem(db(), {}, stored, g).isEmpty());
    const QByteArray before = table("IALidz");
    // Copies the stored item and applies one bad change, leaving the other fields valid.
    const auto changed = [&](const std::function<void(IALidzItem &)> &change) {
        IALidzItem i = stored;
        change(i);
        return i;
    };
    const IALidzItem refused[] = {
        changed([](IALidzItem &i) { i.skaits = -5; }),
        changed([](IALidzItem &i) { i.likvidets = -3; }),
        changed([](IALidzItem &i) { i.periods = -2; }),
        changed([](IALidzItem &i) { i.izmers = -1; }),
        changed([](IALidzItem &i) { i.iegDat = QDate(1752, 1, 1); }),
        changed([](IALidzItem &i) { i.derigums = QDate(-1, 6, 1); }),
    };
    // A non-empty result from saveItem is its refusal message.
    for (IALidzItem i : refused)
        EXPECT_FALSE(saveItem(db(), stored, i, g).isEmpty());
    IALidzItem fresh = changed([](IALidzItem &i) { i.skaits = -1; });
    // Id 0 makes the same bad count an insert instead of an update.
    fresh.id = 0;
    EXPECT_FALSE(saveItem(db(), {}, fresh, g).isEmpty());
    EXPECT_EQ(table("IALidz"), before);
}

TEST_P(ValueRulesTest, ANegativeIssueDoesNotRaiseTheStock)
{
    const int g = group();
    IALidzItem i = item(g);
    ASSERT_TRUE(saveItem(db(), {}, i, g).isEmpty());
    const int person = add(u"Personals"_s, {{u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Jānis"_s}});
    // A negative number of pieces would raise the stock instead of lowering it.
    EXPECT_FALSE(issuePieces(db(), i.id, person, -5, QDate(2026, 2, 1), QDate()).isEmpty());
    EXPECT_FALSE(issuePieces(db(), i.id, person, 1, QDate(1800, 2, 1), QDate()).isEmpty());
    Stock stock;
    // The remaining stock must still be the item's 5 pieces.
    ASSERT_TRUE(readStock(db(), i.id, stock));
    EXPECT_EQ(stock.remaining(), 5);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IALidzPers"_s), 0);
    // A valid issue is accepted, so the refusals above came from the values, not from the item or
    // person.
    EXPECT_TRUE(issuePieces(db(), i.id, person, 2, QDate(2026, 2, 1), QDate()).isEmpty());
}

TEST_P(ValueRulesTest, ExaminationDatesOutOfRangeAreRefusedWithTheRuleNotTheDriversMessage)
{
    const int person = add(u"Personals"_s, {{u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Jānis"_s}});
    const QByteArray before = table("Personals");
    // Year -1, the day before 1900, and year 10000.
    for (const QDate &date : {QDate(-1, 1, 1), QDate(1899, 12, 31), QDate(10000, 1, 1)}) {
        ExamDates dates{};
        dates[0] = date;
        try {
            saveExamDates(db(), person, {}, dates);
            ADD_FAILURE() << "stored " << date.toString().toStdString();
        } catch (const InputError &e) {
            // The message must name the 1900 lower bound, not an error text passed on from the
            // database.
            EXPECT_TRUE(e.message().contains(u"1900"_s)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(table("Personals"), before);
    ExamDates dates{};
    dates[0] = QDate(2026, 3, 1);
    // After this save, the call below still passes an all-empty read, which is now stale, so it
    // must return false.
    EXPECT_TRUE(saveExamDates(db(), person, {}, dates));
    // A window that read the dates before that save keeps its hands off them.
    EXPECT_FALSE(saveExamDates(db(), person, {}, ExamDates{}));
}

TEST_P(ValueRulesTest, AWorkplaceCountBelowZeroIsRefused)
{
    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
    const int videID = add(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, u"Cehs"_s}});
    // Refused with InputError before any workplace row is written.
    EXPECT_THROW(addWorkplace(db(), videID, {u"Metinātājs"_s, QString(), -1}), InputError);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vieta"_s), 0);
    const WorkplaceTexts stored{u"Metinātājs"_s, QString(), 2};
    const int vietaID = addWorkplace(db(), videID, stored);
    // The edit uses an accurate read, so only the count of -3 causes the refusal.
    EXPECT_THROW(storeWorkplace(db(), vietaID, stored, {u"Metinātājs"_s, QString(), -3}), InputError);
    EXPECT_EQ(readWorkplace(db(), vietaID), stored);
}

// The catalogue grids write their rows through the connection, which holds
// the same rules for every number field that is a count, a period or a size.
TEST_P(ValueRulesTest, RowsWrittenThroughTheConnectionKeepCountsPeriodsAndSizesInRange)
{
    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
    const int harm = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis"_s}, {u"ParbPeriods"_s, 2}});
    const int person = add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Liepa"_s}});
    // stored says whether the write must go through; the others must throw and leave the column as
    // it was.
    const struct
    {
        const char *table, *field;
        int key;
        QVariant value;
        bool stored;
    } cases[] = {
        {"Kaitigums", "ParbPeriods", harm, -1, false},
        {"Kaitigums", "ParbPeriods", harm, u"-3"_s, false}, // typed into the grid
        {"Kaitigums", "ParbPeriods", harm, 0, true},
        {"Kaitigums", "Pielikums", harm, 3, true},
        {"Personals", "Apavi", person, 99.5, false},
        {"Personals", "Apavi", person, -0.5, false},
        {"Personals", "Apavi", person, 42.5, true},
        {"Personals", "Apgerbs", person, 100, false},
        {"Personals", "Apgerbs", person, 99, true},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.table), field = QString::fromLatin1(c.field);
        // The value before the write, for comparison after a refusal.
        const QVariant before = db().scalar(u"SELECT %1 FROM %2 WHERE %2ID = ?"_s.arg(field, table), {c.key});
        if (c.stored) {
            EXPECT_NO_THROW(db().transact([&] { db().update(table, c.key, {{field, c.value}}); }))
                << c.field << " " << c.value.toString().toStdString();
            continue;
        }
        try {
            db().transact([&] { db().update(table, c.key, {{field, c.value}}); });
            ADD_FAILURE() << c.field << " " << c.value.toString().toStdString() << " was stored";
        } catch (const InputError &e) {
            // A refusal says that nothing was saved.
            EXPECT_TRUE(e.message().contains(u"nekas netika saglabāts"_s)) << e.message().toStdString();
        }
        // The column keeps its earlier value after the refusal.
        EXPECT_EQ(db().scalar(u"SELECT %1 FROM %2 WHERE %2ID = ?"_s.arg(field, table), {c.key}), before) << c.field;
    }
    // A new row too.
    EXPECT_THROW(add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Vibrācija"_s}, {u"ParbPeriods"_s, -2}}), InputError);
    // Only the harm added at the start of the test remains.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Kaitigums"_s), 1);
}

RISKS_INSTANTIATE_ENGINE_TESTS(ValueRulesTest);

} // namespace
} // namespace risks::test
