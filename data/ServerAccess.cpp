/*
 * Handles the server side of a PostgreSQL connection. It turns the encryption settings into the
 * driver's option string, turns a refused connection into a message naming the setting to check,
 * reads from the system catalogs what the logged-in role may do, and grants the program's tables
 * to two group roles. readServerAccess runs its three queries in turn on one connection and
 * finishes each result before starting the next statement. grantProgramRoles tries every grant
 * even after one fails and returns the failures.
 */
#include "data/ServerAccess.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/Texts.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// A value of the client library's connection string: quoted, with the
// quote and the backslash escaped.
QString connectValue(QString value)
{
    // Backslashes are doubled before quotes are escaped; in the other order, the backslash just
    // put before each quote would be doubled as well.
    value.replace(u"\\"_s, u"\\\\"_s);
    value.replace(u"'"_s, u"\\'"_s);
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Doubles every double quote and encloses the name in double quotes, so the server takes it
// exactly as written, case included.
QString quotedIdentifier(QString name)
{
    name.replace(u"\""_s, u"\"\""_s);
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString shownPath(const QString &path)
{
    return path.isEmpty() ? tx(u"nav norādīts"_s, u"not set"_s) : QDir::toNativeSeparators(path);
}

// The driver's text, with its native error code in brackets after it when there is one; every
// refused connection carries this as its details.
QString refusedDetails(const QSqlError &error)
{
    QString details = error.text().trimmed();
    if (!error.nativeErrorCode().isEmpty())
        details += u" [%1]"_s.arg(error.nativeErrorCode());
    return details;
}

QString shownMode(const ConnectionSettings &settings)
{
    // An empty setting means the driver's default applies, so the message names kDefaultSslMode
    // instead of an empty mode.
    return settings.sslMode.isEmpty() ? QString::fromLatin1(kDefaultSslMode) : settings.sslMode;
}

} // namespace

QString serverConnectOptions(const ConnectionSettings &settings)
{
    QStringList options;
    // A setting left empty adds nothing, so with no encryption settings the result is an empty
    // string.
    const auto option = [&options](const char *keyword, const QString &value) {
        if (!value.isEmpty())
            options << QString::fromLatin1(keyword) + QLatin1Char('=') + connectValue(value);
    };
    option("sslmode", settings.sslMode);
    option("sslrootcert", settings.sslRootCert);
    option("sslcert", settings.sslCert);
    option("sslkey", settings.sslKey);
    // The options are separated by semicolons, which is why parseConnectionSettings refuses a file
    // name holding one.
    return options.join(QLatin1Char(';'));
}

DbError connectionRefused(const ConnectionSettings &settings, const QSqlError &error)
{
    const QString server = settings.describe();
    const QString text = error.text();
    const QString details = refusedDetails(error);
    // Each test is a case-insensitive substring search of the driver's text. They run in order,
    // and the first match decides the message. A message about the root certificate file also
    // contains "certificate file", so it must be caught before the client certificate test. The
    // specific certificate tests also come before the broad "SSL error" ones.
    const auto has = [&text](const char *part) { return text.contains(QLatin1String(part), Qt::CaseInsensitive); };
    const auto refused = [&details](const QString &message) {
        return DbError(DbErrorKind::Other, message, details);
    };

    if (has("root certificate file")) {
        // Takes the file name the driver quotes in its message; when there is none, the configured
        // SslRootCert is shown instead. The expression is static, so it is compiled once.
        static const QRegularExpression named(u"root certificate file \"([^\"]*)\""_s);
        const QRegularExpressionMatch m = named.match(text);
        const QString file = m.hasMatch() ? m.captured(1) : settings.sslRootCert;
        return refused(tx(u"Sertificēšanas iestādes failu %2 nevar nolasīt, tāpēc servera %1 sertifikātu nevar pārbaudīt "
                           "un savienojums netika izveidots. Pārbaudiet iestatījumu SslRootCert failā Risks.ini."_s,
                          u"The certificate authority file %2 cannot be read, so the certificate of the server %1 cannot "
                           "be verified and no connection was made. Check the setting SslRootCert in Risks.ini."_s)
                           .arg(server, shownPath(file)));
    }
    if (has("does not match host name"))
        return refused(tx(u"Servera %1 sertifikāts nav izdots nosaukumam %2, tāpēc savienojums netika izveidots. "
                           "Pārbaudiet iestatījumu Host failā Risks.ini: tajā jābūt servera nosaukumam, kāds tas ir "
                           "sertifikātā."_s,
                          u"The certificate of the server %1 was not issued for the name %2, so no connection was made. "
                           "Check the setting Host in Risks.ini: it must name the server as its certificate does."_s)
                           .arg(server, settings.host));
    if (has("certificate verify failed"))
        return refused(tx(u"Servera %1 sertifikātu neizdevās pārbaudīt ar uzticamo sertificēšanas iestādi, tāpēc "
                           "savienojums netika izveidots. Pārbaudiet iestatījumu SslRootCert failā Risks.ini (tagad: %2)."_s,
                          u"The certificate of the server %1 could not be verified against the trusted certificate "
                           "authority, so no connection was made. Check the setting SslRootCert in Risks.ini (now: %2)."_s)
                           .arg(server, shownPath(settings.sslRootCert)));
    if (has("does not support SSL"))
        return refused(tx(u"Serveris %1 nepiedāvā šifrētu savienojumu, bet iestatījums SslMode=%2 to prasa, tāpēc "
                           "savienojums netika izveidots. Pārbaudiet servera iestatījumus vai iestatījumu SslMode failā "
                           "Risks.ini."_s,
                          u"The server %1 offers no encrypted connection, but the setting SslMode=%2 demands one, so no "
                           "connection was made. Check the server's settings or the setting SslMode in Risks.ini."_s)
                           .arg(server, shownMode(settings)));
    if (has("no encryption"))
        return refused(tx(u"Serveris %1 pieņem tikai šifrētus savienojumus, bet iestatījums SslMode=%2 šifrēšanu "
                           "neizmanto. Pārbaudiet iestatījumu SslMode failā Risks.ini (ieteicams verify-full)."_s,
                          u"The server %1 takes encrypted connections only, but the setting SslMode=%2 uses no "
                           "encryption. Check the setting SslMode in Risks.ini (verify-full is advised)."_s)
                           .arg(server, shownMode(settings)));
    if (has("certificate file") || has("private key") || has("client certificate")
        || has("certificate authentication failed"))
        return refused(tx(u"Klienta sertifikātu vai tā atslēgu neizdevās izmantot savienojumam ar serveri %1. "
                           "Pārbaudiet iestatījumus SslCert un SslKey failā Risks.ini (sertifikāts: %2, atslēga: %3)."_s,
                          u"The client certificate or its key could not be used for the connection to the server %1. "
                           "Check the settings SslCert and SslKey in Risks.ini (certificate: %2, key: %3)."_s)
                           .arg(server, shownPath(settings.sslCert), shownPath(settings.sslKey)));
    if (has("SSL error") || has("SSL SYSCALL") || has("SSL connection"))
        return refused(tx(u"Šifrētu savienojumu ar serveri %1 neizdevās izveidot. Pārbaudiet iestatījumus SslMode un "
                           "SslRootCert failā Risks.ini."_s,
                          u"No encrypted connection to the server %1 could be made. Check the settings SslMode and "
                           "SslRootCert in Risks.ini."_s)
                           .arg(server));
    // No pattern matched, so the driver's own text goes into the message itself as well as into
    // the details.
    return DbError(DbErrorKind::Other,
                   tx(u"Neizdevās pieslēgties datubāzei %1: %2"_s, u"Could not connect to the database %1: %2"_s)
                       .arg(server, text),
                   details);
}

ServerAccess readServerAccess(const Connection &connection)
{
    ServerAccess access;
    // A schema named in the settings is checked by that name: the server
    // would pass over one it may not use and work in the next of the path.
    const QString named = connection.settings().schema.toLower();
    // One query gives the role, the session's read-only flag and the working schema. An empty
    // schema setting becomes NULL through NULLIF, so the server's current schema is taken, or
    // 'public' when that too is NULL. The setting is lowered because the server folds an unquoted
    // name to lower case.
    Rows session = connection.exec(
        u"SELECT current_user, current_setting('transaction_read_only'), "
        "COALESCE(NULLIF(?, ''), current_schema(), 'public')"_s,
        {named});
    if (!session.next())
        throw DbError(u"The server did not say who is logged in"_s);
    access.role = session.value(0).toString();
    access.sessionReadOnly = session.value(1).toString() == QLatin1String("on");
    const QString schemaName = session.value(2).toString();
    access.schema = schemaName;
    // Releases the rest of the result so the next statement can run on the connection.
    session.finish();

    Rows usable = connection.exec(
        u"SELECT has_schema_privilege(n.oid, 'USAGE') FROM pg_catalog.pg_namespace n WHERE n.nspname = ?"_s,
        {schemaName});
    // A schema with no row in pg_namespace is not counted as refused. The table query below then
    // finds no tables, so nothing is listed as unreadable and mayWrite stays true.
    if (usable.next() && !usable.value(0).toBool()) {
        access.schemaRefused = true;
        return access;
    }
    usable.finish();

    // Lower case, because CREATE TABLE names the tables unquoted and the catalog keeps them
    // folded. An index into this list is also an index into schema::tables().
    QStringList program;
    for (const schema::Table &t : schema::tables())
        program << t.name.toLower();
    // For each ordinary or partitioned table of the schema, the query returns its name, whether it
    // may be read, whether it may be inserted into, updated and deleted from, and whether it may
    // be inserted into alone.
    Rows tables = connection.exec(
        u"SELECT c.relname, has_table_privilege(c.oid, 'SELECT'), has_table_privilege(c.oid, 'INSERT') "
        "AND has_table_privilege(c.oid, 'UPDATE') AND has_table_privilege(c.oid, 'DELETE'), "
        "has_table_privilege(c.oid, 'INSERT') "
        "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = ? AND c.relkind IN ('r', 'p') ORDER BY c.relname"_s,
        {schemaName});
    // Tables the program does not know are skipped, except the change journal, izmainas, which
    // needs only INSERT (column 3). A program table missing from the schema is never reported.
    while (tables.next()) {
        // A writer adds to the change journal with every change.
        if (tables.value(0).toString() == u"izmainas"_s && !tables.value(3).toBool())
            access.mayWrite = false;
        const qsizetype i = program.indexOf(tables.value(0).toString());
        if (i < 0)
            continue;
        if (!tables.value(1).toBool())
            access.unreadable << schema::tables().at(size_t(i)).name;
        // A single program table without all three write rights is enough to clear mayWrite for
        // the whole program.
        if (!tables.value(2).toBool())
            access.mayWrite = false;
    }
    return access;
}

ProgramRoles programRoles(const Connection &connection)
{
    // With database risks and schema Darbs this gives risks_darbs_writer and risks_darbs_reader;
    // with no schema it gives risks_writer and risks_reader.
    QString base = connection.scalar(u"SELECT current_database()"_s).toString();
    if (!connection.settings().schema.isEmpty())
        base += QLatin1Char('_') + connection.settings().schema;
    base = base.toLower();
    return {base + u"_writer"_s, base + u"_reader"_s};
}

QStringList grantProgramRoles(const Connection &connection)
{
    // On SQLite there is nothing to grant, and the empty list reports no failures.
    if (connection.engine() != Engine::PostgreSQL)
        return {};
    const ProgramRoles roles = programRoles(connection);
    // Table names go into the statements unquoted, so they fold to the lower-case names CREATE
    // TABLE made. The schema and the roles are quoted, so they are kept exactly as read.
    const QString schemaName = quotedIdentifier(connection.scalar(u"SELECT current_schema()"_s).toString());
    QStringList tables;
    for (const schema::Table &t : schema::tables())
        tables << t.name;
    const QString all = tables.join(u", "_s);
    const QStringList statements{
        u"GRANT USAGE ON SCHEMA %1 TO %2"_s.arg(schemaName, quotedIdentifier(roles.writer)),
        u"GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2"_s.arg(all, quotedIdentifier(roles.writer)),
        u"GRANT USAGE ON SCHEMA %1 TO %2"_s.arg(schemaName, quotedIdentifier(roles.reader)),
        u"GRANT SELECT ON %1 TO %2"_s.arg(all, quotedIdentifier(roles.reader)),
        // The change journal is kept as written: people add to it and read it.
        u"GRANT SELECT, INSERT ON Izmainas TO %1"_s.arg(quotedIdentifier(roles.writer)),
        u"GRANT SELECT ON Izmainas TO %1"_s.arg(quotedIdentifier(roles.reader)),
    };
    QStringList failed;
    for (const QString &statement : statements) {
        // Each grant runs on its own, so a missing role or a lack of rights stops only that
        // statement. The first line of the server's details follows the failed statement as an SQL
        // comment.
        try {
            connection.exec(statement);
        } catch (const DbError &e) {
            failed << statement + u";  -- "_s + e.details().section(QLatin1Char('\n'), 0, 0);
        }
    }
    return failed;
}

} // namespace risks
