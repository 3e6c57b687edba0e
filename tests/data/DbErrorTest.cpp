// How a driver's error is read: the result codes of SQLite and the SQLSTATEs
// of PostgreSQL, some of which are all digits, are told apart.

#include "data/DbError.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QSqlError>

using namespace Qt::StringLiterals;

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

TEST(DbErrorTest, EveryFormOfALostConnectionIsToldAsOne)
{
    setInterfaceLanguage(0);
    const QSqlError forms[] = {
        QSqlError(u"database not open"_s, QString(), QSqlError::ConnectionError),
        QSqlError(QString(), u"server closed the connection unexpectedly"_s, QSqlError::StatementError),
        QSqlError(QString(), u"terminating connection due to administrator command"_s, QSqlError::StatementError,
                  u"57P01"_s),
        QSqlError(QString(), u"could not receive data from server"_s, QSqlError::StatementError, u"08006"_s),
    };
    for (const QSqlError &e : forms) {
        EXPECT_TRUE(DbError::readFailure(e, u"SELECT 1"_s).message().contains(u"zudis"_s))
            << e.text().toStdString();
        EXPECT_TRUE(DbError(e, u"SELECT 1"_s).message().contains(u"zudis"_s)) << e.text().toStdString();
    }
    const QSqlError other(QString(), u"syntax error"_s, QSqlError::StatementError, u"42601"_s);
    EXPECT_FALSE(DbError(other, u"SELEC 1"_s).message().contains(u"zudis"_s));
}

} // namespace
} // namespace risks::test
