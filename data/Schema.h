#pragma once

#include "data/Dialect.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace risks::schema {

enum class FieldKind { AutoNumber, Long, Text, DateTime, YesNo, Single, Double, Memo, Blob };

struct Field
{
    QString name;
    FieldKind kind;
    int length = 0;          // characters, for text fields only
    QString typeDescription; // as the structure check prints it ("Text, 50")
    int typeCode = 0;        // value-type class the structure check compares
    int width = 0;           // display width the structure check compares
    bool indexed = false;    // reference fields and sorted names
};

struct Table
{
    QString name;
    std::vector<Field> fields; // in column order

    const Field *field(const QString &name) const; // case-insensitive
    QString key() const { return fields.front().name; }
};

// The 26 tables, each with its fields in column order.
const std::vector<Table> &tables();
const Table *table(const QString &name); // case-insensitive

// True when some table stores a date-time under this field name.
bool isDateTimeField(const QString &fieldName);

// Format of an embedded database file, kept in its user_version: 0 for a
// file whose text columns declare the program's own collation (readable
// only by this program), 1 for a plain SQLite file.
constexpr int kEmbeddedFormat = 1;

// Statements that create the collation, the tables and their indexes on an
// empty database (and, on SQLite, mark the file's format).
QStringList createStatements(Engine engine);

} // namespace risks::schema
