#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace risks {

enum class Engine { SQLite, PostgreSQL };

QString engineName(Engine engine);

// The few SQL forms that differ between the two engines. Everything else is
// written once, in the subset both accept.
class Dialect
{
public:
    explicit Dialect(Engine engine = Engine::SQLite) : m_engine(engine) {}

    Engine engine() const { return m_engine; }

    // Whole-day number of a date-time expression: days since 30 December 1899
    // (the day serial of the stored dates), NULL for NULL.
    QString dayOf(const QString &expr) const;
    // Month 1..12 and four-digit year of a date-time expression, NULL for NULL.
    QString monthOf(const QString &expr) const;
    QString yearOf(const QString &expr) const;
    // Concatenation of SQL expressions in which NULL counts as an empty text.
    QString concat(const QStringList &expressions) const;
    // A text expression that sorts and compares in Latvian alphabetical
    // order. Every ORDER BY term and every ordering comparison of text goes
    // through here: the embedded file declares no collation of its own (so
    // any SQLite tool can read it), and the program's connection supplies
    // the order in the statement; a server column carries it already.
    QString latvian(const QString &textExpr) const;
    // Name of the Latvian collation: registered on the program's embedded
    // connections, declared on the server's text columns.
    static QString collation() { return QStringLiteral("lv"); }

private:
    Engine m_engine;
};

// Day serial of a date (days since 30 December 1899), as the whole-day
// comparisons of the program use it.
int daySerial(const QDate &date);
QDate dateFromSerial(int serial);

// Dates are bound in one text form both engines understand and compare
// correctly; never formatted into SQL.
QVariant dateToDb(const QDate &date);
QVariant dateTimeToDb(const QDateTime &dateTime);
// A value ready to bind: dates in their stored text form, everything else as is.
QVariant toBindable(const QVariant &value);
// Text to store: a typed NULL for an empty text, so a cleared field stays NULL
// on both engines instead of becoming an empty string.
QVariant textOrNull(const QString &text);
// Reads a stored date-time in any of the forms the engines hand back.
QDate dateFromDb(const QVariant &value);
QDateTime dateTimeFromDb(const QVariant &value);

} // namespace risks
