#pragma once

// The server side of a connection: how it is encrypted, what a refused
// connection means to the user, what the login may do with the program's
// tables, and the grants of the roles an organisation gives its people.

#include "data/DbError.h"

#include <QSqlError>
#include <QString>
#include <QStringList>

namespace risks {

class Connection;
struct ConnectionSettings;

// The client library's connection options for the encryption settings, each
// value quoted, so a file name is only ever a file name. Settings not given
// are left out: the library's own defaults (and its environment) then hold.
QString serverConnectOptions(const ConnectionSettings &settings);

// A connection the server or the client library refused, in the interface
// language. A certificate that could not be verified, an encryption the
// server does not offer or insists on, and a client certificate that could
// not be used each name the server and the setting to check; the library's
// own text goes to the details only.
DbError connectionRefused(const ConnectionSettings &settings, const QSqlError &error);

// What the login may do, found when the database opens.
struct ServerAccess
{
    QString role;                 // the role the server knows the login by
    QString schema;               // the schema the program's tables are looked for in
    bool schemaRefused = false;   // the working schema exists but may not be used
    QStringList unreadable;       // the program's tables it may not read
    bool mayWrite = true;         // it may insert, change and delete in every table of the program
    bool sessionReadOnly = false; // the server takes no writes in this session (a standby, a read-only role setting)
};
ServerAccess readServerAccess(const Connection &connection);

// The group roles of a database that --init-db grants the tables to:
// <database>_writer and <database>_reader, with _<schema> after the database
// when a schema is set; lower case, as SQL written without quotes names them.
struct ProgramRoles
{
    QString writer;
    QString reader;
};
ProgramRoles programRoles(const Connection &connection);

// Grants the program's tables to its group roles: the writers may read and
// change them, the readers only read. Returns the statements that failed,
// each followed by the server's reason as an SQL comment, ready to be run
// by the owner once the roles exist.
QStringList grantProgramRoles(const Connection &connection);

} // namespace risks
