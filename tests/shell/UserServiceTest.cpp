#include "shell/User.h"
#include "data/Texts.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

#include <gtest/gtest-spi.h>

#include <QDialog>
#include <QMessageBox>
#include <memory>

#include <optional>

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

// Records the details part too, which the plain scripted user leaves aside.
class DetailRecordingUser : public ScriptedUser
{
public:
    void detailedMessage(MessageKind kind, const QString &title, const QString &text, const QString &details) override
    {
        details_ << details;
        message(kind, title, text);
    }
    QStringList details_;
};

// Whatever the database says, the user reads what happened and what to do in
// the interface language; the driver's own words are only in the details.
TEST_P(UserServiceTest, DatabaseMessagesSpeakTheInterfaceLanguageWithTheDriverTextAsDetails)
{
    const int id = add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("A")}});
    Connection other;
    other.open(database->settings());
    struct Case
    {
        const char *name;
        std::function<void()> command;
        MessageKind kind;
        QString text;
        CommandOutcome outcome;
        const char *inDetails;
    };
    const std::vector<Case> cases = {
        {"unexpected failure", [&] { db().exec(QStringLiteral("SELECT * FROM NavTadasTabulas")); }, MessageKind::Error,
         QStringLiteral("Darbību ar datubāzi neizdevās pabeigt. Sīkāka informācija ir ziņojuma detaļās."),
         CommandOutcome::Failed, "NavTadasTabulas"},
        {"another user is writing",
         [&] {
             // The other program holds the row while this one tries to write.
             std::optional<DbError> failure;
             struct Release {};
             try {
                 other.transact([&] {
                     other.lockRow(QStringLiteral("StrVien"), id);
                     db().setBusyTimeout(100);
                     try {
                         db().transact([&] {
                             db().lockRow(QStringLiteral("StrVien"), id);
                             db().update(QStringLiteral("StrVien"), id,
                                         {{QStringLiteral("StrVien"), QStringLiteral("B")}});
                         });
                     } catch (const DbError &e) {
                         failure = e;
                     }
                     throw Release{};
                 });
             } catch (const Release &) {
             }
             if (failure)
                 throw *failure;
         },
         MessageKind::Warning, QStringLiteral("Datus pašlaik maina cits lietotājs. Mēģiniet vēlreiz."),
         CommandOutcome::Failed, ""},
        {"deleted meanwhile", [&] { db().transact([&] { db().requireRow(QStringLiteral("Vieta"), 999); }); },
         MessageKind::Warning,
         QStringLiteral("Ierakstu, ar kuru strādājāt, pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."),
         CommandOutcome::Stale, "Vieta 999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DetailRecordingUser user;
        EXPECT_EQ(runCommand(c.command), c.outcome);
        ASSERT_EQ(user.shown().size(), 1);
        EXPECT_EQ(user.last().kind, c.kind);
        EXPECT_EQ(user.last().text, c.text);
        ASSERT_EQ(user.details_.size(), 1);
        EXPECT_FALSE(user.details_.first().isEmpty());
        EXPECT_TRUE(user.details_.first().contains(QString::fromUtf8(c.inDetails)));
        EXPECT_FALSE(db().inTransaction());
    }

    // The real box keeps the two apart as well.
    std::unique_ptr<QMessageBox> box(makeMessageBox(MessageKind::Error, QStringLiteral("Kļūda"),
                                                    QStringLiteral("Teksts"), QStringLiteral("no such table: X")));
    EXPECT_EQ(box->text(), QStringLiteral("Teksts"));
    EXPECT_EQ(box->detailedText(), QStringLiteral("no such table: X"));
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
