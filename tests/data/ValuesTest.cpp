// Values reach the database as they were typed or are refused with a
// message: nothing is cut, replaced or turned into NULL on the way.

#include "support/TestDatabase.h"

namespace risks::test {
namespace {

class ValuesTest : public EngineTest
{
protected:
    // Inserts a unit through add and reads the column back by the new id, so a case passes only on
    // what the database returns, not on what was sent.
    QVariant storedUnit(const QVariant &name)
    {
        const int id = add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), name}});
        return db().scalar(QStringLiteral("SELECT StrVien FROM StrVien WHERE StrVienID = ?"), {id});
    }
    int units() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM StrVien")).toInt(); }
};

// Builds a string of times copies of one code point; a code point outside the basic plane becomes
// two UTF-16 units, so repeated(U'\U0001F600', 50) holds 50 characters but has length() 100.
QString repeated(const char32_t character, int times)
{
    return QString::fromUcs4(std::u32string(size_t(times), character).data(), times);
}

TEST_P(ValuesTest, TextIsStoredExactlyOrRefused)
{
    // The 50 and 51 emoji cases bracket the length limit as the test expects it counted, in
    // characters rather than UTF-16 units; the other refused cases are control characters and
    // unpaired surrogates.
    const struct
    {
        const char *what;
        QString text;
        bool stored;
    } cases[] = {
        {"tab and line breaks", QStringLiteral("Cehs\t1\r\notrā rinda\n"), true},
        {"50 letters outside the basic plane count as 50", repeated(U'\U0001F600', 50), true},
        {"Latvian letters", QStringLiteral("Ēdnīca Ķekava"), true},
        {"51 characters", repeated(U'\U0001F600', 51), false},
        {"NUL", QStringLiteral("Ce") + QChar(0) + QStringLiteral("hs"), false},
        {"bell", QStringLiteral("Cehs") + QChar(7), false},
        {"C1 control", QStringLiteral("Cehs") + QChar(0x85), false},
        {"lone high surrogate", QStringLiteral("Cehs") + QChar(0xD83D), false},
        {"lone low surrogate", QChar(0xDE00) + QStringLiteral("Cehs"), false},
    };
    for (const auto &c : cases) {
        // Counting rows before each case shows that a refused text leaves no row behind, where
        // storedUnit would otherwise have inserted one.
        const int before = units();
        if (c.stored) {
            EXPECT_EQ(storedUnit(c.text).toString(), c.text) << c.what;
        } else {
            EXPECT_THROW(storedUnit(c.text), InputError) << c.what;
            EXPECT_EQ(units(), before) << c.what;
        }
    }
}

TEST_P(ValuesTest, TextBoundToAnyStatementIsCheckedToo)
{
    EXPECT_THROW(execWrite(QStringLiteral("INSERT INTO StrVien (StrVien) VALUES (?)"),
                           {QStringLiteral("a") + QChar(0) + QStringLiteral("b")}),
                 InputError);
    // Bound text is checked even on a read, so a lone surrogate in a SELECT parameter is refused
    // as well.
    EXPECT_THROW(db().scalar(QStringLiteral("SELECT COUNT(*) FROM StrVien WHERE StrVien = ?"), {QString(QChar(0xD800))}),
                 InputError);
    // Zero rows means the refused insert above wrote nothing.
    EXPECT_EQ(units(), 0);
}

TEST_P(ValuesTest, NumbersThatAreNotFiniteAreRefused)
{
    const int person = add(QStringLiteral("Personals"), {{QStringLiteral("Uzvards"), QStringLiteral("Kalniņš")}});
    // Each value is expected to be refused whether it arrives as text or as a double, and the
    // row's Apavi stays NULL afterwards.
    const QVariant refused[] = {QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("-Inf"),
                                std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                QStringLiteral("1e39")};
    for (const QVariant &v : refused)
        EXPECT_THROW(db().transact([&] { db().update(QStringLiteral("Personals"), person, {{QStringLiteral("Apavi"), v}}); }),
                     InputError)
            << v.toString().toStdString();
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Apavi FROM Personals WHERE PersonalsID = ?"), {person}).isNull());
    EXPECT_THROW(execWrite(QStringLiteral("UPDATE Personals SET Apavi = ?"), {std::numeric_limits<double>::quiet_NaN()}),
                 InputError);

    // A decimal comma in text is accepted and read back as the number 42.5.
    db().transact([&] { db().update(QStringLiteral("Personals"), person, {{QStringLiteral("Apavi"), QStringLiteral("42,5")}}); });
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT Apavi FROM Personals WHERE PersonalsID = ?"), {person}).toDouble(),
                     42.5);
}

RISKS_INSTANTIATE_ENGINE_TESTS(ValuesTest);

} // namespace
} // namespace risks::test
