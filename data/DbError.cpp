#include "data/DbError.h"

namespace risks {

DbError::DbError(const QString &message, const QString &statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement)
{
}

DbError::DbError(const QSqlError &error, const QString &statement)
    : DbError(error.text().trimmed().isEmpty() ? QStringLiteral("Database error") : error.text().trimmed(),
              statement)
{
}

InputError::InputError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace risks
