/*
 * Turns failed database calls into DbError exceptions that carry a message for the user and, kept
 * apart from it, the driver's details and the statement. classify maps PostgreSQL SQLSTATE codes
 * and SQLite result codes to a kind, falling back to the error text, and userMessage words each
 * kind. connectionLost separately spots a vanished connection, so an otherwise unclassified error
 * can say so. readFailure builds the error for a read that stopped partway, and the free helpers
 * word the messages for data another user deleted or changed meanwhile.
 */
#include "data/DbError.h"

#include "data/Texts.h"

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The database is no longer reachable: on the server, SQLSTATE class 08 or
// the session ended by the server; either way, the client library or the
// driver found the connection gone. The driver's error type is no guide:
// SQLite reports every failed step, a busy one included, as a connection
// error.
bool connectionLost(const QSqlError &error, Engine engine)
{
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    // The driver closed the connection it found broken while a statement
    // was freed; the next step says so.
    if (text.contains(QLatin1String("database not open"), Qt::CaseInsensitive))
        return true;
    // For SQLite nothing beyond that text counts as lost; the checks below are PostgreSQL codes
    // and server phrases.
    if (engine == Engine::SQLite)
        return false;
    // Codes are tested on the native code and phrases on the joined database and driver text, so a
    // phrase found in either part still matches.
    return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03") || text.contains(QLatin1String("server closed the connection"))
        || text.contains(QLatin1String("no connection to the server"))
        || text.contains(QLatin1String("terminating connection"));
}

QString lostText()
{
    return tx(u"Savienojums ar datubāzi ir zudis. Pārbaudiet tīklu vai serveri un mēģiniet vēlreiz."_s,
              u"The connection to the database was lost. Check the network or the server and try again."_s);
}

QString driverDetails(const QSqlError &error, const QString &statement)
{
    // Example: text "no such table" with native code C and statement S gives "no such table [C]",
    // then S on the next line; each added part is left out when empty.
    QString details = error.text().trimmed();
    if (!error.nativeErrorCode().isEmpty())
        details += u" [%1]"_s.arg(error.nativeErrorCode());
    if (!statement.isEmpty())
        details += QLatin1Char('\n') + statement;
    return details;
}

} // namespace

// m_details takes the statement, so an error built from a message alone still shows what was run.
DbError::DbError(const QString &message, const QString &statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement), m_details(statement)
{
}

// The lost-connection text replaces the generic message only when classify finds no specific kind;
// a Busy or Refused error keeps its own wording even if the connection also looks lost.
// m_statement is set in the body because the delegated constructor takes no statement.
DbError::DbError(const QSqlError &error, Engine engine, const QString &statement)
    : DbError(classify(error, engine),
              classify(error, engine) == DbErrorKind::Other && connectionLost(error, engine)
                  ? lostText()
                  : userMessage(classify(error, engine)),
              driverDetails(error, statement))
{
    m_statement = statement;
}

// what() holds the message and the details on separate lines, while m_message keeps the message
// alone for display.
DbError::DbError(DbErrorKind kind, const QString &message, const QString &details)
    : std::runtime_error((message + QLatin1Char('\n') + details).toStdString()),
      m_kind(kind),
      m_message(message),
      m_details(details)
{
}

DbError DbError::readFailure(const QSqlError &error, Engine engine, const QString &statement)
{
    const DbErrorKind kind = classify(error, engine);
    // A driver that stops without saying why has lost its connection.
    const bool lost = error.text().trimmed().isEmpty() || connectionLost(error, engine);
    // The choice runs in order: a specific kind's message, then the lost-connection text, then a
    // pointer to the details. For example, SQLite code 5 gives the Busy wording even when the
    // driver text is empty.
    QString why;
    if (kind != DbErrorKind::Other)
        why = userMessage(kind);
    else if (lost)
        why = lostText();
    else
        why = tx(u"Sīkāka informācija ir ziņojuma detaļās."_s, u"The details of this message say more."_s);
    // With no driver text, the details say the rows ended without an error and then show the
    // statement.
    const QString details = error.text().trimmed().isEmpty()
            ? tx(u"Dati beidzās bez kļūdas ziņojuma.\n"_s, u"The rows stopped without an error message.\n"_s) + statement
            : driverDetails(error, statement);
    DbError e(kind,
              tx(u"Datus neizdevās nolasīt līdz galam, tāpēc darbība pārtraukta. "_s,
                 u"The data could not be read to the end, so the command was stopped. "_s)
                  + why,
              details);
    e.m_statement = statement;
    return e;
}

DbErrorKind DbError::classify(const QSqlError &error, Engine engine)
{
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText();
    if (engine == Engine::PostgreSQL) {
        if (code == QLatin1String("40P01") || code == QLatin1String("40001"))
            return DbErrorKind::Conflict;
        if (code == QLatin1String("55P03"))
            return DbErrorKind::Busy;
        // insufficient_privilege, and a write in a session the server keeps
        // for reading only (a standby, or a role set to read-only).
        if (code == QLatin1String("42501") || code == QLatin1String("25006"))
            return DbErrorKind::Refused;
        // Some driver paths (a failed COMMIT) keep only the text.
        if (text.contains(QLatin1String("deadlock detected"))
            || text.contains(QLatin1String("could not serialize access")))
            return DbErrorKind::Conflict;
        // The permission text counts only when no code came back; with any other non-empty code it
        // is ignored.
        if (code.isEmpty() && text.contains(QLatin1String("permission denied")))
            return DbErrorKind::Refused;
        return DbErrorKind::Other;
    }
    // The result code, possibly extended: the primary code is its low byte.
    bool numeric = false;
    // Example: code "261" gives 261 & 0xff = 5, which is Busy. A non-numeric or empty code skips
    // straight to the text checks.
    const int result = code.toInt(&numeric);
    if (numeric) {
        switch (result & 0xff) {
        case 5: // SQLITE_BUSY
        case 6: // SQLITE_LOCKED
            return DbErrorKind::Busy;
        case 3: // SQLITE_PERM
        case 8: // SQLITE_READONLY
            return DbErrorKind::Refused;
        default:
            break;
        }
    }
    if (text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database table is locked")))
        return DbErrorKind::Busy;
    if (text.contains(QLatin1String("readonly database")))
        return DbErrorKind::Refused;
    return DbErrorKind::Other;
}

QString DbError::userMessage(DbErrorKind kind)
{
    // classify never returns Gone, so that wording is reached only when a caller passes the kind
    // itself.
    switch (kind) {
    case DbErrorKind::Busy:
        return tx(u"Datus pašlaik maina cits lietotājs. Mēģiniet vēlreiz."_s,
                  u"Another user is changing the data right now. Please try again."_s);
    case DbErrorKind::Conflict:
        return tx(u"Datus vienlaikus mainīja cits lietotājs, tāpēc nekas netika saglabāts. Mēģiniet vēlreiz."_s,
                  u"Another user changed the same data at the same time, so nothing was saved. Please try again."_s);
    case DbErrorKind::Gone:
        return tx(u"Ierakstu, ar kuru strādājāt, pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."_s,
                  u"Another user has deleted the record you were working on; nothing was saved."_s);
    case DbErrorKind::Refused:
        return tx(u"Jums nav tiesību mainīt šos datus, tāpēc nekas netika saglabāts. Ja tās vajadzīgas, vērsieties pie "
                  "datubāzes administratora."_s,
                  u"You have no right to change this data, so nothing was saved. If you need it, ask the database "
                  "administrator."_s);
    case DbErrorKind::Other:
        break;
    }
    // Other, and any value not listed above, gets the generic text.
    return tx(u"Darbību ar datubāzi neizdevās pabeigt. Sīkāka informācija ir ziņojuma detaļās."_s,
              u"The database could not complete the action. The details of this message say more."_s);
}

QString goneMeanwhile(const QString &what)
{
    QString text = tx(u"%1 pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."_s,
                      u"Another user has deleted %1 meanwhile; nothing was saved."_s)
                       .arg(what);
    // In the Latvian template %1 opens the sentence, so its first letter is raised, e.g.
    // "workplace ..." becomes "Workplace ...". The template is never empty, so text[0] always
    // exists.
    text[0] = text[0].toUpper();
    return text;
}

QString changedMeanwhileText(const QString &currentValues)
{
    const QString text = tx(u"Šos datus pa to laiku ir mainījis cits lietotājs, tāpēc jūsu izmaiņas netika saglabātas."_s,
                            u"Another user has changed this data meanwhile, so your changes were not saved."_s);
    // With no current values only the sentence is returned; otherwise a "Stored now:" heading and
    // the values follow, each on its own line.
    if (currentValues.isEmpty())
        return text;
    return text + QLatin1Char('\n') + tx(u"Tagad saglabāts:"_s, u"Stored now:"_s) + QLatin1Char('\n') + currentValues;
}

// Holds the message both for what() and for display, with no kind or details.
InputError::InputError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace risks
