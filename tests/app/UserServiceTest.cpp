#include "app/User.h"
#include "data/Texts.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

#include <gtest/gtest-spi.h>

#include <QDialog>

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

// A scripted answer, file, input or window handler that the program never
// asked for fails the test: an expected question that never comes is a fault.
TEST(ScriptedUserTest, EverythingQueuedMustBeUsed)
{
    EXPECT_NONFATAL_FAILURE({ ScriptedUser u; u.answer(true); }, "answer never used: Yes");
    EXPECT_NONFATAL_FAILURE({ ScriptedUser u; u.chooseFile(QStringLiteral("/tmp/a.jpg")); },
                            "file choice never used: /tmp/a.jpg");
    EXPECT_NONFATAL_FAILURE({ ScriptedUser u; u.cancelInput(); }, "input never used: (cancel)");
    EXPECT_NONFATAL_FAILURE({ ScriptedUser u; u.onModal(QStringLiteral("fmVieta"), [](QDialog *) { return -1; }); },
                            "modal window never shown: fmVieta");

    // Used up, nothing is left to complain about.
    ScriptedUser u;
    u.answer(false).type(QStringLiteral("x")).chooseFile(QString());
    EXPECT_FALSE(ask(QStringLiteral("Uzmanību!"), QStringLiteral("?")));
    EXPECT_EQ(user().inputBox(QString(), QString(), QString()), QStringLiteral("x"));
    EXPECT_TRUE(user().openFile(QString(), QString(), QString()).isEmpty());
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("fmVieta"));
    u.onModal(QStringLiteral("fmVieta"), [](QDialog *) { return int(QDialog::Accepted); });
    EXPECT_EQ(user().runModal(&dialog), QDialog::Accepted);
}

} // namespace
} // namespace risks::test
