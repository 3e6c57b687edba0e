#pragma once

#include "data/Dialect.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace risks {

// The result of one statement, read a row at a time. It is the only way the
// program reads rows: next() tells a failed read from the end of the data.
// Queries are forward-only, so on a server a dropped connection or results
// discarded by another statement look to the driver like the last row, and a
// damaged page of the embedded file ends a scan the same way; next() asks
// the driver why it stopped and throws DbError when the read failed. A
// command therefore stops with a message instead of working on part of the
// data, and the command line exits with an error and writes nothing.
//
// Deliberately no access to the underlying QSqlQuery: a loop over it would
// skip the check.
class Rows
{
public:
    Rows(QSqlQuery query, QString statement, Engine engine);

    // The next row; false at the end of the data. Throws DbError when the
    // row could not be read.
    bool next();

    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString &field) const { return m_query.value(field); }
    bool isNull(int column) const { return m_query.isNull(column); }
    bool isNull(const QString &field) const { return m_query.isNull(field); }
    QSqlRecord record() const { return m_query.record(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QString statement() const { return m_statement; }
    // Lets go of the rows not read: the engine may then run other statements
    // on the connection.
    void finish() { m_query.finish(); }

private:
    QSqlQuery m_query;
    QString m_statement;
    Engine m_engine;
};

} // namespace risks
