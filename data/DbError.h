#pragma once

#include "data/Dialect.h"

#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace risks {

// Why a database statement failed, as far as the user and the retry logic
// care.
enum class DbErrorKind {
    Other,
    Busy,     // another user held the data longer than the wait allows
    Conflict, // deadlock or serialization failure between two users' writes
    Gone,     // a row the command works on was deleted by another user meanwhile
    Refused,  // the login or the file has no right to change the data
};

// A database failure that the running command did not expect. Thrown by the
// data layer and caught at the command boundary, which shows message() in the
// error box and the driver's own text and the statement only as details.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, const QString &statement = {});
    // A driver error of this engine: its code is read as that engine's code.
    DbError(const QSqlError &error, Engine engine, const QString &statement);
    DbError(DbErrorKind kind, const QString &message, const QString &details = {});
    // Rows stopped coming because the read failed, not because they ended.
    static DbError readFailure(const QSqlError &error, Engine engine, const QString &statement);

    DbErrorKind kind() const { return m_kind; }
    // In the interface language: what happened and what to do.
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    // The driver's text and the statement, for the details part of a message.
    QString details() const { return m_details; }
    // Another user's write stood in the way; trying again may succeed.
    bool isTransient() const { return m_kind == DbErrorKind::Busy || m_kind == DbErrorKind::Conflict; }

    // The kind of a driver error: a SQLSTATE on PostgreSQL, a result code
    // (possibly extended) on SQLite. Some SQLSTATEs are all digits (42501)
    // and would read as result codes, so the engine decides, never the code.
    static DbErrorKind classify(const QSqlError &error, Engine engine);
    // The message shown for a kind of failure, in the interface language.
    static QString userMessage(DbErrorKind kind);

private:
    DbErrorKind m_kind = DbErrorKind::Other;
    QString m_message;
    QString m_statement;
    QString m_details;
};

// "<what> pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts.": what
// names the record in the form the sentence needs (Latvian accusative,
// English object), e.g. tx("Izvēlēto amatu", "the chosen position").
QString goneMeanwhile(const QString &what);

// Told when an edit found the row changed by another user: nothing was saved,
// and the row's values now follow (none when currentValues is empty).
QString changedMeanwhileText(const QString &currentValues);

// A value the user typed that the database cannot store as it is (too long,
// not a number). Its message is meant for the user as it stands.
class InputError : public std::runtime_error
{
public:
    explicit InputError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace risks
