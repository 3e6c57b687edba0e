#include "data/Rows.h"

#include "data/DbError.h"

#include <QSqlError>

namespace risks {

Rows::Rows(QSqlQuery query, QString statement, Engine engine)
    : m_query(std::move(query)), m_statement(std::move(statement)), m_engine(engine)
{
}

bool Rows::next()
{
    if (m_query.next())
        return true;
    // A statement that ran reads to its end with no error and stays active;
    // anything else is a read that broke off.
    const QSqlError error = m_query.lastError();
    if (error.type() == QSqlError::NoError && m_query.isActive())
        return false;
    throw DbError::readFailure(error, m_engine, m_statement);
}

} // namespace risks
