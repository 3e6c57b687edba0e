#include "support/TestDatabase.h"

#include <QThread>
#include <thread>

namespace risks::test {
namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class TransactionTest : public EngineTest
{
protected:
    int unit(const char *name) { return add(s("StrVien"), {{s("StrVien"), s(name)}}); }
    int count(Connection &c) { return c.scalar(s("SELECT COUNT(*) FROM StrVien")).toInt(); }
    QStringList names(Connection &c)
    {
        QStringList out;
        for (Rows q = c.exec(s("SELECT StrVien FROM StrVien ORDER BY StrVienID")); q.next();)
            out << q.value(0).toString();
        return out;
    }
};

// An inner level fails and its caller carries on; the outer commit must then
// roll everything back, report it, and leave the connection ready for the next
// command, whose row survives a reopening with every row saved before.
TEST_P(TransactionTest, InnerFailureThenOuterCommitThenNextCommand)
{
    unit("saved before");
    try {
        Transaction outer(db());
        unit("outer row");
        try {
            Transaction inner(db());
            unit("inner row");
            db().exec(s("INSERT INTO NoSuchTable (x) VALUES (1)"));
            inner.commit();
        } catch (const DbError &) {
            // handled here: the outer command goes on
        }
        outer.commit();
        FAIL() << "the outer commit must report the failed inner level";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().contains(s("NoSuchTable")));
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(names(db()), QStringList{s("saved before")});

    {
        Transaction next(db());
        unit("next command");
        next.commit();
    }
    unit("after it");

    Connection reopened;
    reopened.open(database->settings());
    EXPECT_EQ(names(reopened), (QStringList{s("saved before"), s("next command"), s("after it")}));
}

TEST_P(TransactionTest, TransactRunsWorkOnceAndNestsInAnOuterTransaction)
{
    int runs = 0;
    db().transact([&] {
        ++runs;
        unit("a");
        db().transact([&] { unit("b"); });
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(count(db()), 2);
    EXPECT_FALSE(db().inTransaction());

    // A failure that is not another user's is not tried again.
    runs = 0;
    EXPECT_THROW(db().transact([&] {
        ++runs;
        unit("c");
        db().exec(s("SELECT * FROM NoSuchTable"));
    }),
                 DbError);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(count(db()), 2);
}

TEST_P(TransactionTest, LockRowTellsWhetherTheRowExistsAndNeedsATransaction)
{
    const int id = unit("a");
    EXPECT_THROW(db().lockRow(s("StrVien"), id), DbError);
    db().transact([&] {
        EXPECT_TRUE(db().lockRow(s("StrVien"), id));
        EXPECT_FALSE(db().lockRow(s("StrVien"), id + 100));
    });
    try {
        db().transact([&] { db().requireRow(s("StrVien"), id + 100); });
        FAIL() << "the row is not there";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Gone);
    }
    // An edit of a row deleted meanwhile is not taken for saved.
    try {
        db().update(s("StrVien"), id + 100, {{s("StrVien"), s("b")}});
        FAIL() << "the row is not there";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Gone);
    }
}

// While another program holds a write transaction, BEGIN waits; when the wait
// runs out the error says plainly that another user is writing, no level is
// counted, and the next transaction works.
TEST_P(TransactionTest, BeginThatCannotGetTheLockCountsNoLevel)
{
    const int id = unit("a");
    Connection other;
    other.open(database->settings());
    other.begin();
    // On SQLite the other's BEGIN IMMEDIATE already holds the file; on the
    // server the row lock is what a writer here waits for.
    other.lockRow(s("StrVien"), id);

    db().setBusyTimeout(150);
    try {
        db().transact([&] {
            db().lockRow(s("StrVien"), id);
            db().update(s("StrVien"), id, {{s("StrVien"), s("mine")}});
        });
        FAIL() << "the other program holds the lock";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Busy) << e.details().toStdString();
        EXPECT_EQ(e.message(), s("Datus pašlaik maina cits lietotājs. Mēģiniet vēlreiz."));
        EXPECT_FALSE(e.details().isEmpty());
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().retries(DbErrorKind::Busy), 1);
    other.rollback();

    db().transact([&] { db().update(s("StrVien"), id, {{s("StrVien"), s("mine")}}); });
    EXPECT_EQ(names(other), QStringList{s("mine")});
}

// A writer that waits for another's short write goes on once it is done.
TEST_P(TransactionTest, AWriterWaitsForAnotherWriterAndThenSucceeds)
{
    const int id = unit("a");
    std::atomic<bool> holding = false;
    std::thread otherProgram([&] {
        Connection other;
        other.open(database->settings());
        other.begin();
        other.lockRow(s("StrVien"), id);
        other.update(s("StrVien"), id, {{s("StrVien"), s("theirs")}});
        holding = true;
        QThread::msleep(300);
        other.commit();
    });
    while (!holding)
        QThread::msleep(5);
    db().transact([&] {
        db().lockRow(s("StrVien"), id);
        const QString seen = db().scalar(s("SELECT StrVien FROM StrVien WHERE StrVienID = ?"), {id}).toString();
        db().update(s("StrVien"), id, {{s("StrVien"), seen + s(" and mine")}});
    });
    otherProgram.join();
    EXPECT_EQ(names(db()), QStringList{s("theirs and mine")});
}

RISKS_INSTANTIATE_ENGINE_TESTS(TransactionTest);

} // namespace
} // namespace risks::test
