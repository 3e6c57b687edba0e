/*
 * Runs parameterised storage tests on the database that EngineTest provides. They cover sorting in
 * the Latvian order, exact equality, text round trips, length, number and date checks before
 * writing, key allocation, rollback of nested transactions, and refusing a second schema. Rows are
 * written with add() and read back through db().scalar() or db().exec(). A value that fails a
 * check raises InputError, and a failure in the database raises DbError.
 */
#include "data/Dialect.h"
#include "data/LatvianCollation.h"
#include "data/Texts.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlRecord>

namespace risks::test {
namespace {

class StorageTest : public EngineTest
{
protected:
    QStringList unitNames()
    {
        // Opens qStrVien and collects its StrVien column in the order the rows come back, so the
        // sort test sees the database's ordering.
        dm->qStrVien->open();
        QStringList out;
        for (int r = 0; r < dm->qStrVien->rowCount(); ++r)
            out << dm->qStrVien->value(r, QStringLiteral("StrVien")).toString();
        return out;
    }
};

TEST_P(StorageTest, NamesSortInLatvianOrder)
{
    for (const char *name : {"Zāģis", "Ābols", "apple", "Čiekurs", "Cukurs", "Šķūnis", "Sēta"})
        add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QString::fromUtf8(name)}});
    // Č follows every C and Š every S. Case does not separate Ābols from apple, so the two are
    // ordered by their second letters.
    const QStringList expected = {"Ābols", "apple", "Cukurs", "Čiekurs", "Sēta", "Šķūnis", "Zāģis"};
    EXPECT_EQ(unitNames(), expected);

    // latvianLess reproduces in memory the order the database gave.
    QStringList inMemory = expected;
    std::sort(inMemory.begin(), inMemory.end(), latvianLess);
    EXPECT_EQ(inMemory, expected);
}

TEST_P(StorageTest, EqualityStaysExactUnderTheLatvianOrder)
{
    add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Cehs")}});
    // Sorting is Latvian, but = still compares exactly: a change in case, a trailing space or a
    // caron each makes the probe miss.
    for (const char *probe : {"cehs", "CEHS", "Cehs ", "Čehs"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM StrVien WHERE StrVien = ?"), {QString::fromUtf8(probe)})
                      .toInt(),
                  0)
            << probe;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM StrVien WHERE StrVien = ?"), {QStringLiteral("Cehs")})
                  .toInt(),
              1);
}

TEST_P(StorageTest, TypedTextIsStoredAsTextWhateverItHolds)
{
    // Quotes, a statement separator and placeholder-like marks (:name, ?, %s) must come back
    // unchanged, and the table must end with exactly one row per input.
    const QStringList inputs = {
        QStringLiteral("O'Brien"),
        QStringLiteral("x'); DROP TABLE StrVien; --"),
        QStringLiteral("\"quoted\" \\ back; slash"),
        QStringLiteral("Ražošana :StrVienID ? %s"),
    };
    for (const QString &text : inputs) {
        const int id = add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), text}});
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT StrVien FROM StrVien WHERE StrVienID = ?"), {id}).toString(), text);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM StrVien")).toInt(), int(inputs.size()));
}

TEST_P(StorageTest, OverlongTextIsRefusedWithAMessageAndNothingIsStored)
{
    // Fifty š take 100 bytes in UTF-8 yet are accepted, so the limit of 50 counts characters. A
    // 51st character is refused with a message giving both counts.
    const QString fifty(50, QChar(0x0161)); // "š": one character, two bytes
    EXPECT_NO_THROW(add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), fifty}}));
    try {
        add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), fifty + QLatin1Char('x')}});
        FAIL() << "a 51-character unit name was accepted";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Teksts laukā \"StrVien\" ir par garu: 51 zīmes, atļautas ne vairāk kā 50."));
    }
    // The database holds the width too, for writes that bypass the checks.
    EXPECT_THROW(execWrite(QStringLiteral("INSERT INTO StrVien (StrVien) VALUES (?)"), {fifty + QLatin1Char('x')}),
                 DbError);
    // Only the 50-character row was stored.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM StrVien")).toInt(), 1);
}

TEST_P(StorageTest, NumbersAndDatesAreCheckedBeforeWriting)
{
    // Language 1 is switched on just to check this message, then set back to 0.
    setInterfaceLanguage(1);
    try {
        add(QStringLiteral("Vieta"), {{QStringLiteral("Skaits"), QStringLiteral("divi")}});
        ADD_FAILURE() << "text accepted as a number";
    } catch (const InputError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field \"Skaits\" must be a whole number."));
    }
    setInterfaceLanguage(0);
    EXPECT_THROW(add(QStringLiteral("Personals"), {{QStringLiteral("Apavi"), QStringLiteral("x")}}), InputError);
    EXPECT_THROW(add(QStringLiteral("Personals"), {{QStringLiteral("PienDat"), QStringLiteral("vakar")}}), InputError);
    // 1 << 40 (1 099 511 627 776) is outside the range Skaits accepts and is refused as input. An
    // unknown field is a DbError, not an InputError.
    EXPECT_THROW(add(QStringLiteral("Vieta"), {{QStringLiteral("Skaits"), qint64(1) << 40}}), InputError);
    EXPECT_THROW(add(QStringLiteral("Vieta"), {{QStringLiteral("NavTada"), 1}}), DbError);

    // Numbers typed as text, with a decimal comma, are numbers.
    const int id = add(QStringLiteral("Personals"), {{QStringLiteral("Apavi"), QStringLiteral(" 42,5 ")},
                                                     {QStringLiteral("Apgerbs"), QStringLiteral("52")}});
    Rows q = db().exec(QStringLiteral("SELECT Apavi, Apgerbs FROM Personals WHERE PersonalsID = ?"), {id});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 42.5);
    EXPECT_EQ(q.value(1).toInt(), 52);
}

TEST_P(StorageTest, DatesKeepTheirDayAndCompareByWholeDay)
{
    const QDate day(2025, 12, 31);
    const int id = add(QStringLiteral("Personals"), {{QStringLiteral("DatMedParbNak"), QDateTime(day, QTime(23, 30))}});
    // dayOf() is the dialect's whole-day expression for a column. It must match daySerial() of the
    // day stored, even for a time late in the evening.
    const QString dayOf = db().dialect().dayOf(QStringLiteral("DatMedParbNak"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 FROM Personals WHERE PersonalsID = ?").arg(dayOf), {id}).toInt(),
              daySerial(day));
    // No row compares before its own day, so the time of day does not leak into comparisons.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Personals WHERE %1 < ?").arg(dayOf), {daySerial(day)})
                  .toInt(),
              0);
    EXPECT_EQ(dateFromDb(db().scalar(QStringLiteral("SELECT DatMedParbNak FROM Personals"))), day);
}

TEST_P(StorageTest, KeysAreNeverReused)
{
    const int a = add(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("A")}});
    const int b = add(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("B")}});
    db().transact([&] { db().remove(QStringLiteral("Faktors"), b); });
    const int c = add(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("C")}});
    EXPECT_LT(a, b);
    // After b is deleted, the next key is still above b, so removed keys are not handed out again.
    EXPECT_GT(c, b);
}

TEST_P(StorageTest, AFailedCommandLeavesNothingHalfDone)
{
    const int f = add(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("A")}});
    try {
        db().transact([&] {
            db().transact([&] { db().remove(QStringLiteral("Faktors"), f); });
            // The 251-character name fails its check inside the outer transaction. The inner
            // removal of f is undone with it, so Faktors still holds one row.
            add(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QString(251, QLatin1Char('x'))}});
        });
    } catch (const InputError &) {
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Faktors")).toInt(), 1);

    // A later transaction commits normally, so the failure left no transaction half open.
    db().transact([&] { add(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("B")}}); });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Faktors")).toInt(), 2);
}

TEST_P(StorageTest, CreatingTheSchemaAgainIsRefused)
{
    EXPECT_FALSE(db().hasNoTables());
    // Asking for the schema on a database that already has tables throws DbError.
    EXPECT_THROW(db().createSchema(), DbError);
}

RISKS_INSTANTIATE_ENGINE_TESTS(StorageTest);

} // namespace
} // namespace risks::test
