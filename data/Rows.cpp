#include "data/Rows.h"

#include "data/DbError.h"
#include "data/Texts.h"

#include <QSqlError>

namespace risks {

Rows::Rows(QSqlQuery query, QString statement)
    : m_query(std::move(query)), m_statement(std::move(statement))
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
    const QString reason = error.text().trimmed().isEmpty()
            ? tx(QStringLiteral("savienojums ar datubāzi pārtrūka"), QStringLiteral("the connection to the database was lost"))
            : error.text().trimmed();
    throw DbError(tx(QStringLiteral("Datus neizdevās nolasīt līdz galam (%1). Darbība pārtraukta."),
                     QStringLiteral("The data could not be read to the end (%1). The command was stopped."))
                      .arg(reason),
                  m_statement);
}

} // namespace risks
