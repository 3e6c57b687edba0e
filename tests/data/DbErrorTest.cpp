// How a driver's error is read: each engine's codes by that engine's rules,
// so an all-digit SQLSTATE of PostgreSQL is never taken for a result code of
// SQLite.

#include "data/DbError.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QSqlError>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

TEST(DbErrorTest, EachEngineReadsItsOwnCodes)
{
    const Engine S = Engine::SQLite, P = Engine::PostgreSQL;
    const struct
    {
        Engine engine;
        const char *code;
        DbErrorKind kind;
    } cases[] = {
        {S, "5", DbErrorKind::Busy},       // SQLITE_BUSY
        {S, "517", DbErrorKind::Busy},     // SQLITE_BUSY_SNAPSHOT
        {S, "6", DbErrorKind::Busy},       // SQLITE_LOCKED
        {S, "262", DbErrorKind::Busy},     // SQLITE_LOCKED_SHAREDCACHE
        {S, "8", DbErrorKind::Refused},    // SQLITE_READONLY
        {S, "19", DbErrorKind::Other},     // SQLITE_CONSTRAINT
        {P, "55P03", DbErrorKind::Busy},   // lock_not_available
        {P, "40P01", DbErrorKind::Conflict},
        {P, "40001", DbErrorKind::Conflict},
        {P, "42501", DbErrorKind::Refused}, // insufficient_privilege: low byte 5 read as a result code
        {P, "25006", DbErrorKind::Refused}, // read_only_sql_transaction
        {P, "22021", DbErrorKind::Other},   // character_not_in_repertoire: low byte 5
        {P, "22022", DbErrorKind::Other},   // low byte 6
        {P, "22024", DbErrorKind::Other},   // low byte 8
        {P, "5", DbErrorKind::Other},       // no SQLSTATE at all
    };
    for (const auto &c : cases)
        EXPECT_EQ(DbError::classify(QSqlError(QString(), QStringLiteral("error"), QSqlError::StatementError,
                                              QString::fromLatin1(c.code)),
                                    c.engine),
                  c.kind)
            << engineName(c.engine).toStdString() << " " << c.code;
}

TEST(DbErrorTest, ARefusedPrivilegeIsToldPlainlyAndNotTriedAgain)
{
    setInterfaceLanguage(0);
    const QSqlError refused(QString(), u"permission denied for table vide"_s, QSqlError::StatementError, u"42501"_s);
    const DbError e(refused, Engine::PostgreSQL, u"INSERT INTO Vide DEFAULT VALUES"_s);
    EXPECT_EQ(e.kind(), DbErrorKind::Refused);
    EXPECT_FALSE(e.isTransient());
    EXPECT_EQ(e.message(), DbError::userMessage(DbErrorKind::Refused));
    EXPECT_TRUE(e.message().contains(u"nav tiesību"_s)) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(u"permission denied"_s));
    EXPECT_TRUE(e.details().contains(u"permission denied"_s));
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
        EXPECT_TRUE(DbError::readFailure(e, Engine::PostgreSQL, u"SELECT 1"_s).message().contains(u"zudis"_s))
            << e.text().toStdString();
        EXPECT_TRUE(DbError(e, Engine::PostgreSQL, u"SELECT 1"_s).message().contains(u"zudis"_s))
            << e.text().toStdString();
    }
    EXPECT_TRUE(DbError(forms[0], Engine::SQLite, u"SELECT 1"_s).message().contains(u"zudis"_s));
    const QSqlError other(QString(), u"syntax error"_s, QSqlError::StatementError, u"42601"_s);
    EXPECT_FALSE(DbError(other, Engine::PostgreSQL, u"SELEC 1"_s).message().contains(u"zudis"_s));
}

} // namespace
} // namespace risks::test
