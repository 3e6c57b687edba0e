#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace risks {

// A database failure that the running command did not expect. Thrown by the
// data layer and caught at the command boundary, which shows it to the user.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, const QString &statement = {});
    DbError(const QSqlError &error, const QString &statement);

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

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
