#include "support/TestDatabase.h"

#include <QThread>
#include <functional>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

class TransactionTest : public EngineTest
{
protected:
    int unit(const char *name) { return add(u"StrVien"_s, {{u"StrVien"_s, QString::fromUtf8(name)}}); }
    int count(Connection &c) { return c.scalar(u"SELECT COUNT(*) FROM StrVien"_s).toInt(); }
    QStringList names(Connection &c)
    {
        QStringList out;
        for (Rows q = c.exec(u"SELECT StrVien FROM StrVien ORDER BY StrVienID"_s); q.next();)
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
        db().transact([&] {
            unit("outer row");
            try {
                db().transact([&] {
                    unit("inner row");
                    db().exec(u"INSERT INTO NoSuchTable (x) VALUES (1)"_s);
                });
            } catch (const DbError &) {
                // handled here: the outer command goes on
            }
        });
        FAIL() << "the outer commit must report the failed inner level";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().contains(u"NoSuchTable"_s));
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(names(db()), QStringList{u"saved before"_s});

    db().transact([&] { unit("next command"); });
    unit("after it");

    Connection reopened;
    reopened.open(database->settings());
    EXPECT_EQ(names(reopened), (QStringList{u"saved before"_s, u"next command"_s, u"after it"_s}));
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
        db().exec(u"SELECT * FROM NoSuchTable"_s);
    }),
                 DbError);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(count(db()), 2);
}

TEST_P(TransactionTest, LockRowTellsWhetherTheRowExistsAndNeedsATransaction)
{
    const int id = unit("a");
    EXPECT_THROW(db().lockRow(u"StrVien"_s, id), DbError);
    db().transact([&] {
        EXPECT_TRUE(db().lockRow(u"StrVien"_s, id));
        EXPECT_FALSE(db().lockRow(u"StrVien"_s, id + 100));
    });
    try {
        db().transact([&] { db().requireRow(u"StrVien"_s, id + 100); });
        FAIL() << "the row is not there";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Gone);
    }
    // An edit of a row deleted meanwhile is not taken for saved.
    try {
        db().transact([&] { db().update(u"StrVien"_s, id + 100, {{u"StrVien"_s, u"b"_s}}); });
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
    struct Release {};
    db().setBusyTimeout(150);
    try {
        other.transact([&] {
            // On SQLite the other's BEGIN IMMEDIATE already holds the file;
            // on the server the row lock is what a writer here waits for.
            other.lockRow(u"StrVien"_s, id);
            try {
                db().transact([&] {
                    db().lockRow(u"StrVien"_s, id);
                    db().update(u"StrVien"_s, id, {{u"StrVien"_s, u"mine"_s}});
                });
                ADD_FAILURE() << "the other program holds the lock";
            } catch (const DbError &e) {
                EXPECT_EQ(e.kind(), DbErrorKind::Busy) << e.details().toStdString();
                EXPECT_EQ(e.message(), u"Datus pašlaik maina cits lietotājs. Mēģiniet vēlreiz."_s);
                EXPECT_FALSE(e.details().isEmpty());
            }
            EXPECT_FALSE(db().inTransaction());
            EXPECT_EQ(db().retries(DbErrorKind::Busy), 1);
            throw Release{};
        });
    } catch (const Release &) {
    }

    db().transact([&] { db().update(u"StrVien"_s, id, {{u"StrVien"_s, u"mine"_s}}); });
    EXPECT_EQ(names(other), QStringList{u"mine"_s});
}

// A writer that waits for another's short write goes on once it is done.
TEST_P(TransactionTest, AWriterWaitsForAnotherWriterAndThenSucceeds)
{
    const int id = unit("a");
    std::atomic<bool> holding = false;
    std::thread otherProgram([&] {
        Connection other;
        other.open(database->settings());
        other.transact([&] {
            other.lockRow(u"StrVien"_s, id);
            other.update(u"StrVien"_s, id, {{u"StrVien"_s, u"theirs"_s}});
            holding = true;
            QThread::msleep(300);
        });
    });
    while (!holding)
        QThread::msleep(5);
    db().transact([&] {
        db().lockRow(u"StrVien"_s, id);
        const QString seen = db().scalar(u"SELECT StrVien FROM StrVien WHERE StrVienID = ?"_s, {id}).toString();
        db().update(u"StrVien"_s, id, {{u"StrVien"_s, seen + u" and mine"_s}});
    });
    otherProgram.join();
    EXPECT_EQ(names(db()), QStringList{u"theirs and mine"_s});
}

// Every write goes through transact: a statement that writes outside it is
// refused before it reaches the database, whatever its form.
TEST_P(TransactionTest, AWriteOutsideTransactIsRefused)
{
    const int id = unit("a");
    const std::vector<std::function<void()>> writes{
        [&] { db().exec(u"UPDATE StrVien SET StrVien = 'x'"_s); },
        [&] { db().exec(u"  delete from StrVien WHERE StrVienID = ?"_s, {id}); },
        [&] { db().execNamed(u"INSERT INTO StrVien (StrVien) VALUES (:n)"_s, {{u"n"_s, u"y"_s}}); },
        [&] { db().insert(u"StrVien"_s, {{u"StrVien"_s, u"z"_s}}); },
        [&] { db().update(u"StrVien"_s, id, {{u"StrVien"_s, u"z"_s}}); },
        [&] { db().remove(u"StrVien"_s, id); },
    };
    for (const auto &write : writes) {
        EXPECT_THROW(write(), DbError);
    }
    EXPECT_EQ(names(db()), QStringList{u"a"_s});
    // Reads are not writes, whatever their case or locking clause.
    EXPECT_NO_THROW(db().exec(u"select StrVien from StrVien"_s));
}

// An edit writes only while the row holds what the editor read; otherwise
// it returns what is stored now and writes nothing.
TEST_P(TransactionTest, UpdateIfUnchangedComparesWhatWasRead)
{
    const int id = add(u"Personals"_s, {{u"StrVienID"_s, unit("a")}, {u"Uzvards"_s, u"Ozols"_s}, {u"Apavi"_s, 42.5},
                                        {u"PienDat"_s, u"2020-01-02"_s}});
    const QStringList fields{u"Uzvards"_s, u"Vards"_s, u"Apavi"_s, u"PienDat"_s};
    const QVariantMap read = db().readFields(u"Personals"_s, id, fields);
    std::optional<QVariantMap> now;
    db().transact([&] { now = db().updateIfUnchanged(u"Personals"_s, id, read, {{u"Vards"_s, u"Jānis"_s}}); });
    EXPECT_FALSE(now) << "an unchanged row takes the edit";
    // The first edit changed Vards: an editor that read before it is refused.
    db().transact([&] { now = db().updateIfUnchanged(u"Personals"_s, id, read, {{u"Vards"_s, u"Pēteris"_s}}); });
    ASSERT_TRUE(now);
    EXPECT_EQ(now->value(u"Vards"_s).toString(), u"Jānis"_s);
    EXPECT_EQ(db().scalar(u"SELECT Vards FROM Personals WHERE PersonalsID = ?"_s, {id}).toString(), u"Jānis"_s);
    // Values typed in another form than the stored one still compare equal.
    EXPECT_TRUE(Connection::sameStoredValue(u"Personals"_s, u"Apavi"_s, u"42,5"_s, 42.5));
    EXPECT_TRUE(Connection::sameStoredValue(u"Personals"_s, u"Vards"_s, QVariant(), u""_s));
    EXPECT_FALSE(Connection::sameStoredValue(u"Personals"_s, u"Apavi"_s, QVariant(), 0.0));
    EXPECT_THROW(db().updateIfUnchanged(u"Personals"_s, id, read, {}), DbError) << "outside transact";
}

RISKS_INSTANTIATE_ENGINE_TESTS(TransactionTest);

} // namespace
} // namespace risks::test
