// Another program's committed change reaches this one: on a server as a
// notification sent in the writing transaction, naming what it wrote; on an
// embedded file as a moved change counter. A rolled-back transaction and the
// program's own commits tell nothing.

#include "data/ChangeNotices.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

TEST(ChangeSetTest, PayloadCarriesTablesKeysAndRoleAndFallsBackToWholeTables)
{
    ChangeSet written;
    written.noteStatement(u"vieta"_s); // an insert through the connection names its row
    written.noteKey(u"Vieta"_s, 12);
    written.noteStatement(u"VRisks"_s); // a statement over many rows names none
    written.role = u"anna"_s;
    const std::optional<ChangeSet> read = ChangeSet::fromPayload(written.payload());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tables(), (QStringList{u"VRisks"_s, u"Vieta"_s}));
    EXPECT_EQ(read->keys(u"Vieta"_s), QSet<int>{12});
    EXPECT_FALSE(read->keys(u"VRisks"_s));
    EXPECT_TRUE(read->mayTouchRow(u"VRisks"_s, 5));
    EXPECT_FALSE(read->mayTouchRow(u"Vieta"_s, 13));
    EXPECT_FALSE(read->touches(u"Vide"_s));
    EXPECT_EQ(read->role, u"anna"_s);

    // Too many keys for a notification: the tables are named without them.
    ChangeSet many;
    for (int key = 1; key <= 3000; ++key) {
        many.noteStatement(u"VPersInstr"_s);
        many.noteKey(u"VPersInstr"_s, key);
    }
    const QByteArray text = many.payload();
    EXPECT_LE(text.size(), 7900);
    const std::optional<ChangeSet> cut = ChangeSet::fromPayload(text);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->touches(u"VPersInstr"_s));
    EXPECT_FALSE(cut->keys(u"VPersInstr"_s));

    EXPECT_FALSE(ChangeSet::fromPayload("not the program's"));
    EXPECT_TRUE(ChangeSet::unknown().touchesEverything());
}

class ChangeNoticesTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        other.open(database->settings());
        QObject::connect(dm->changeNotices, &ChangeNotices::changed, [this](const ChangeSet &c) { seen << c; });
        dm->changeNotices->start();
    }

    // Until something was told, within the time a user may wait for it.
    bool waitForNotice()
    {
        QDeadlineTimer deadline(GetParam() == Engine::SQLite ? 2000 : 1000);
        while (seen.isEmpty() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return !seen.isEmpty();
    }

    Connection other;
    QList<ChangeSet> seen;
};

TEST_P(ChangeNoticesTest, AnotherProgramsCommitIsToldWithWhatItWrote)
{
    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Cehs"_s}});
    int vide = 0;
    other.transact([&] {
        vide = other.insert(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, u"Noliktava"_s}});
        other.exec(u"UPDATE StrVien SET StrVien = ? WHERE StrVienID = ?"_s, {u"Ceha nodaļa"_s, unit});
    });
    ASSERT_TRUE(waitForNotice());
    ASSERT_EQ(seen.size(), 1);
    const ChangeSet &c = seen.first();
    if (GetParam() == Engine::SQLite) {
        // The file says only that it changed.
        EXPECT_TRUE(c.touchesEverything());
        return;
    }
    EXPECT_EQ(c.tables(), (QStringList{u"StrVien"_s, u"Vide"_s}));
    EXPECT_EQ(c.keys(u"Vide"_s), QSet<int>{vide});
    EXPECT_FALSE(c.keys(u"StrVien"_s));
    EXPECT_EQ(c.role, database->settings().user);
}

TEST_P(ChangeNoticesTest, RolledBackAndOwnCommitsTellNothing)
{
    // Another program's command that fails after writing.
    EXPECT_THROW(other.transact([&] {
        other.insert(u"Faktors"_s, {{u"Faktors"_s, u"Atcelts"_s}});
        throw DbError(u"the command failed"_s);
    }), DbError);
    // This program's own command: it patched its own windows already.
    add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}});
    if (GetParam() == Engine::SQLite) {
        dm->changeNotices->checkNow();
        dm->changeNotices->flush();
        EXPECT_TRUE(seen.isEmpty());
    }
    // A change after them is the first and only one told.
    other.transact([&] { other.insert(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis"_s}}); });
    ASSERT_TRUE(waitForNotice());
    ASSERT_EQ(seen.size(), 1);
    if (GetParam() == Engine::PostgreSQL)
        EXPECT_EQ(seen.first().tables(), QStringList{u"Kaitigums"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Faktors"_s), 0);
}

TEST_P(ChangeNoticesTest, NotPolledOnTheServerAndStoppedWithTheConnection)
{
    EXPECT_EQ(dm->changeNotices->isPolling(), GetParam() == Engine::SQLite);
    EXPECT_EQ(dm->changeNotices->isListening(), GetParam() == Engine::PostgreSQL);
    dm->DataModuleDestroy();
    EXPECT_FALSE(dm->changeNotices->isPolling());
    EXPECT_FALSE(dm->changeNotices->isListening());
}

RISKS_INSTANTIATE_ENGINE_TESTS(ChangeNoticesTest);

} // namespace
} // namespace risks::test
