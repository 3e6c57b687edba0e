#pragma once

// Two programs on one database at once: this test's connection and a second
// one on its own thread (SQLite: a second connection on the same file;
// PostgreSQL: a second session), released together on every try of a bounded
// loop. Header only, for the tests of the plain functions and of the grids.

#include "data/Connection.h"

#include <QRandomGenerator>
#include <QThread>
#include <barrier>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace risks::test {

// How the tries of one side ended.
class Tally
{
public:
    // Runs one side's work and counts how it ended; a database error is
    // counted by its kind, never let through. Returns the outcome counted.
    std::string run(const std::function<std::string()> &work)
    {
        std::string outcome;
        try {
            outcome = work();
        } catch (const DbError &e) {
            outcome = e.kind() == DbErrorKind::Gone       ? "gone"
                      : e.kind() == DbErrorKind::Busy     ? "busy"
                      : e.kind() == DbErrorKind::Conflict ? "conflict"
                                                          : "error: " + e.details().toStdString();
        }
        const std::lock_guard lock(m_mutex);
        ++m_counts[outcome];
        return outcome;
    }
    int operator[](const std::string &outcome) const
    {
        const auto it = m_counts.find(outcome);
        return it == m_counts.end() ? 0 : it->second;
    }
    std::string text() const
    {
        std::string out;
        for (const auto &[outcome, n] : m_counts)
            out += outcome + " " + std::to_string(n) + "; ";
        return out;
    }
    int errors() const
    {
        int n = 0;
        for (const auto &[outcome, count] : m_counts)
            if (outcome.rfind("error", 0) == 0)
                n += count;
        return n;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_counts;
};

// The automatic repeats of transact both sides needed.
struct RaceRetries
{
    int conflict = 0;
    int busy = 0;
};

// Every try: prepare(i) on this thread, then mine(own, i) here and
// theirs(other, i) on a second connection to the same database, released at
// the same moment; check(i) once both are done. One side or the other starts a
// little later now and then, so the interleavings vary.
inline RaceRetries raceTwoUsers(Connection &own, int tries, const std::function<void(int)> &prepare,
                                const std::function<void(Connection &, int)> &mine,
                                const std::function<void(Connection &, int)> &theirs,
                                const std::function<void(int)> &check)
{
    RaceRetries retries;
    std::barrier sync(2);
    const int conflictBefore = own.retries(DbErrorKind::Conflict);
    const int busyBefore = own.retries(DbErrorKind::Busy);
    std::thread other([&] {
        Connection connection;
        connection.open(own.settings());
        for (int i = 0; i < tries; ++i) {
            sync.arrive_and_wait();
            if (i % 3 == 1)
                QThread::usleep(QRandomGenerator::global()->bounded(2000));
            theirs(connection, i);
            sync.arrive_and_wait();
        }
        retries.conflict += connection.retries(DbErrorKind::Conflict);
        retries.busy += connection.retries(DbErrorKind::Busy);
    });
    for (int i = 0; i < tries; ++i) {
        prepare(i);
        sync.arrive_and_wait();
        if (i % 3 == 2)
            QThread::usleep(QRandomGenerator::global()->bounded(2000));
        mine(own, i);
        sync.arrive_and_wait();
        check(i);
    }
    other.join();
    retries.conflict += own.retries(DbErrorKind::Conflict) - conflictBefore;
    retries.busy += own.retries(DbErrorKind::Busy) - busyBefore;
    return retries;
}

} // namespace risks::test
