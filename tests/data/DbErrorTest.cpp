// How a driver's error is read: the result codes of SQLite and the SQLSTATEs
// of PostgreSQL, some of which are all digits, are told apart.

#include "data/DbError.h"

#include <gtest/gtest.h>

#include <QSqlError>

namespace risks::test {
namespace {

TEST(DbErrorTest, ResultCodesAndSqlStatesAreClassifiedApart)
{
    const struct
    {
        const char *code;
        DbErrorKind kind;
    } cases[] = {
        {"5", DbErrorKind::Busy},       // SQLITE_BUSY
        {"517", DbErrorKind::Busy},     // SQLITE_BUSY_SNAPSHOT
        {"6", DbErrorKind::Busy},       // SQLITE_LOCKED
        {"262", DbErrorKind::Busy},     // SQLITE_LOCKED_SHAREDCACHE
        {"19", DbErrorKind::Other},     // SQLITE_CONSTRAINT
        {"55P03", DbErrorKind::Busy},   // lock_not_available
        {"40P01", DbErrorKind::Conflict},
        {"40001", DbErrorKind::Conflict},
        {"42501", DbErrorKind::Other},  // insufficient_privilege: low byte 5 as a number
        {"22021", DbErrorKind::Other},  // character_not_in_repertoire
        {"22022", DbErrorKind::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DbError::classify(QSqlError(QString(), QStringLiteral("error"), QSqlError::StatementError,
                                              QString::fromLatin1(c.code))),
                  c.kind)
            << c.code;
}

} // namespace
} // namespace risks::test
