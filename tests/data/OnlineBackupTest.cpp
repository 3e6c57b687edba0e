/*
 * Checks backupEmbeddedDatabase under both the rollback journal and write-ahead logging, chosen by
 * the suite parameter. SetUp fills a fresh file with 300 environment and workplace pairs, and each
 * test copies that file and opens the copy through inspect to compare its integrity and row
 * counts. One test copies while a second thread keeps committing pairs, one copies while committed
 * rows sit unmerged in the log, and one checks that a failed copy keeps the earlier copy and
 * leaves no ".part" file.
 */
#include "data/OnlineBackup.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

namespace risks::test {
namespace {

// What a copy holds, read through the program's own connection.
struct CopyState
{
    QString integrity;
    int environments = 0;
    int workplaces = 0;
};

// Opens its own connection on the copy, so nothing is shared with the connections that wrote it;
// SQLite's integrity_check answers "ok" when it finds no problem.
CopyState inspect(const QString &file)
{
    Connection c;
    ConnectionSettings s;
    s.sqliteFile = file;
    c.open(s);
    return {c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM Vide")).toInt(),
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM Vieta")).toInt()};
}

class OnlineBackupTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        settings.sqliteFile = dir.filePath(QStringLiteral("Risks.sqlite"));
        Connection c;
        c.open(settings);
        // The parameter is "DELETE" or "WAL" and is set before any rows go in; SQLite keeps WAL
        // mode in the file itself, so later connections write through the log too.
        c.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(GetParam())));
        // All 300 pairs go in one transaction, and the tests count from this baseline: at least
        // 300 while writing, 300 + 50 = 350 after the writer, 300 after a failed copy.
        c.transact([&] {
            const int unit = c.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Nodaļa")}});
            for (int i = 0; i < 300; ++i)
                addPair(c, unit);
        });
    }

    // Every environment comes with exactly one workplace, in one transaction:
    // a copy of one consistent state holds as many of each.
    static void addPair(Connection &c, int unit)
    {
        const int vide = c.insert(QStringLiteral("Vide"), {{QStringLiteral("StrVienID"), unit},
                                                           {QStringLiteral("Vide"), QString(200, QLatin1Char('v'))}});
        c.insert(QStringLiteral("Vieta"), {{QStringLiteral("VideID"), vide},
                                           {QStringLiteral("Apraksts"), QString(1000, QLatin1Char('a'))}});
    }

    QTemporaryDir dir;
    ConnectionSettings settings;
};

TEST_P(OnlineBackupTest, CopiesTakenWhileAnotherConnectionWritesAreWholeAndConsistent)
{
    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    std::thread writer([&] {
        Connection c;
        c.open(settings);
        // Lets the writer wait up to 2000 ms for a lock held by the copy before its transaction
        // throws.
        c.exec(QStringLiteral("PRAGMA busy_timeout = 2000"));
        const int unit = c.scalar(QStringLiteral("SELECT MIN(StrVienID) FROM StrVien")).toInt();
        while (!stop) {
            try {
                // Five pairs per transaction, so any committed state holds equal counts; a copy
                // torn between states would show more environments than workplaces.
                c.transact([&] {
                    for (int i = 0; i < 5; ++i)
                        addPair(c, unit);
                });
                // Counted only after a commit, so the check below proves that writes really
                // overlapped the copies.
                ++written;
            } catch (const DbError &) {
                // a lock held by the copy; the next round tries again
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    QStringList failures;
    for (int i = 0; i < 10; ++i) {
        const QString copy = dir.filePath(QStringLiteral("copy%1.sqlite").arg(i));
        QString error;
        if (!backupEmbeddedDatabase(settings.sqliteFile, copy, &error)) {
            failures << error;
            continue;
        }
        const CopyState state = inspect(copy);
        // A copy fails if it is not "ok", if its counts differ, or if it has lost rows from SetUp.
        if (state.integrity != QLatin1String("ok") || state.environments != state.workplaces || state.environments < 300)
            failures << QStringLiteral("copy %1: %2, %3 environments, %4 workplaces")
                            .arg(i)
                            .arg(state.integrity)
                            .arg(state.environments)
                            .arg(state.workplaces);
    }
    // Must come before join, or the writer never leaves its loop and join waits forever.
    stop = true;
    writer.join();
    EXPECT_GT(written, 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST_P(OnlineBackupTest, CopyHoldsEveryCommittedRowAndIsOneFile)
{
    // The writer stays open: in write-ahead mode its rows are still in the log.
    Connection writer;
    writer.open(settings);
    // With automatic checkpoints off, in WAL mode the 50 new pairs stay in the "-wal" file, so the
    // copy must read them from the log.
    writer.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    const int unit = writer.scalar(QStringLiteral("SELECT MIN(StrVienID) FROM StrVien")).toInt();
    for (int i = 0; i < 50; ++i)
        writer.transact([&] { addPair(writer, unit); });

    const QString copy = dir.filePath(QStringLiteral("Arhivs.sqlite"));
    QString error;
    ASSERT_TRUE(backupEmbeddedDatabase(settings.sqliteFile, copy, &error)) << error.toStdString();
    // The copy stands alone, with no log file beside it.
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-wal")));
    const CopyState state = inspect(copy);
    EXPECT_EQ(state.integrity, QStringLiteral("ok"));
    EXPECT_EQ(state.environments, 350);
    EXPECT_EQ(state.workplaces, 350);
}

TEST_P(OnlineBackupTest, FailureKeepsAnEarlierCopyAndLeavesNoPartialFile)
{
    const QString copy = dir.filePath(QStringLiteral("Arhivs.sqlite"));
    QString error;
    ASSERT_TRUE(backupEmbeddedDatabase(settings.sqliteFile, copy, &error)) << error.toStdString();
    const QString missing = dir.filePath(QStringLiteral("missing.sqlite"));
    // The source does not exist, so this copy must fail and leave the copy made just above as it
    // was.
    EXPECT_FALSE(backupEmbeddedDatabase(missing, copy, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(missing))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing)) << "a missing database is not created";
    EXPECT_EQ(inspect(copy).environments, 300);
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".part")));
}

// Names each instance after its mode, so a test reads, for example, ".../WAL".
INSTANTIATE_TEST_SUITE_P(JournalModes, OnlineBackupTest, ::testing::Values("DELETE", "WAL"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
} // namespace risks::test
