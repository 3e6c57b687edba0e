#include "app/User.h"
#include "data/Texts.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

namespace risks::test {
namespace {

class UserServiceTest : public EngineTest
{
};

// A failure the command did not expect ends that command only, shown in an
// error box in the interface language; the next command runs as usual.
TEST_P(UserServiceTest, UnexpectedDatabaseErrorEndsOnlyThatCommand)
{
    ScriptedUser user;
    bool finished = false;
    runCommand([&] {
        db().exec(QStringLiteral("SELECT * FROM NavTadasTabulas"));
        finished = true;
    });
    EXPECT_FALSE(finished);
    ASSERT_EQ(user.shown().size(), 1);
    EXPECT_EQ(user.last().kind, MessageKind::Error);
    EXPECT_EQ(user.last().title, QStringLiteral("Kļūda"));
    EXPECT_FALSE(user.last().text.isEmpty());

    setInterfaceLanguage(1);
    runCommand([&] {
        add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QString(51, QLatin1Char('x'))}});
    });
    setInterfaceLanguage(0);
    EXPECT_EQ(user.last().kind, MessageKind::Warning);
    EXPECT_EQ(user.last().title, QStringLiteral("Warning!"));
    EXPECT_EQ(user.last().text,
              QStringLiteral("The text in field \"StrVien\" is too long: 51 characters, at most 50 allowed."));

    runCommand([&] { finished = add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("A")}}) > 0; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(user.shown().size(), 2);
}

RISKS_INSTANTIATE_ENGINE_TESTS(UserServiceTest);

} // namespace
} // namespace risks::test
