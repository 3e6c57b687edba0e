/*
 * Describes the program's 26 tables as data and turns that description into the statements that
 * create them on either engine. Small builders fix, for each kind of field, the SQL kind, the type
 * description, type code and width the structure check compares, and whether the column is
 * indexed; buildTables lists every table with its fields in column order. tables() builds that
 * list once and hands out references to it, which table(), Table::field() and isDateTimeField()
 * search by name without regard to case. createStatements() walks the same list and asks
 * columnType() for each column's type in the chosen engine's dialect.
 */
#include "data/Schema.h"

#include <QSet>

namespace risks::schema {

namespace {

// A table's own key. Every table in buildTables starts with one, which Table::key() relies on when
// it returns the first field. Only StrVien passes its own description, plain "AutoNumber"; the
// others take the default.
Field autoKey(const QString &name, const QString &description = QStringLiteral("AutoNumber, LongInteger"))
{
    return {name, FieldKind::AutoNumber, 0, description, 14, 10, false};
}
// A column holding another table's key and named after it, such as StrVienID or VideID. It differs
// from longInt only in being indexed; no foreign key constraint is declared, so the link shows
// only in the name and the index.
Field ref(const QString &name)
{
    return {name, FieldKind::Long, 0, QStringLiteral("Number, LongInteger"), 3, 10, true};
}
Field longInt(const QString &name)
{
    return {name, FieldKind::Long, 0, QStringLiteral("Number, LongInteger"), 3, 10, false};
}
// Width follows the length: text("Cehs", 50) gives the description "Text, 50", type code 24 and
// width 50.
Field text(const QString &name, int length, bool indexed = false)
{
    return {name, FieldKind::Text, length, QStringLiteral("Text, %1").arg(length), 24, length, indexed};
}
// A few text fields are described by the structure check without their width.
Field plainText(const QString &name, int length, bool indexed = false)
{
    return {name, FieldKind::Text, length, QStringLiteral("Text"), 24, length, indexed};
}
// isDateTimeField() collects exactly the fields built here, so a field counts as a date only if
// its table builds it with dateTime().
Field dateTime(const QString &name)
{
    return {name, FieldKind::DateTime, 0, QStringLiteral("Date/Time"), 11, 18, false};
}
Field yesNo(const QString &name)
{
    return {name, FieldKind::YesNo, 0, QStringLiteral("Yes/No"), 5, 5, false};
}
Field single(const QString &name)
{
    return {name, FieldKind::Single, 0, QStringLiteral("Number, Single, 1"), 6, 10, false};
}
Field number(const QString &name)
{
    return {name, FieldKind::Double, 0, QStringLiteral("Number"), 6, 10, false};
}
Field memo(const QString &name)
{
    return {name, FieldKind::Memo, 0, QStringLiteral("Memo"), 16, 10, false};
}
Field blob(const QString &name)
{
    return {name, FieldKind::Blob, 0, QStringLiteral("OLE Object"), 15, 10, false};
}

// The order of tables here is the order they are created in and the order of tables();
// ServerAccess builds a list of lower-case names from tables() and indexes back into it, so the
// two stay aligned. The order of fields is the column order of CREATE TABLE.
std::vector<Table> buildTables()
{
    return {
        {QStringLiteral("Uznemums"),
         {autoKey(QStringLiteral("UznemumsID")), text(QStringLiteral("Adrese"), 100),
          text(QStringLiteral("VadAmats"), 35), text(QStringLiteral("VadUzvards"), 35),
          text(QStringLiteral("PersAmats"), 35), text(QStringLiteral("PersUzvards"), 35),
          text(QStringLiteral("PersAmats1"), 35), text(QStringLiteral("PersUzvards1"), 35),
          text(QStringLiteral("Kontaktpersona"), 35), longInt(QStringLiteral("NovertMetode"))}},
        {QStringLiteral("StrVien"),
         {autoKey(QStringLiteral("StrVienID"), QStringLiteral("AutoNumber")),
          plainText(QStringLiteral("StrVien"), 50, true)}},
        {QStringLiteral("Vide"),
         {autoKey(QStringLiteral("VideID")), ref(QStringLiteral("StrVienID")),
          text(QStringLiteral("Vide"), 250, true), text(QStringLiteral("Pasakumi"), 250),
          text(QStringLiteral("Cehs"), 50), text(QStringLiteral("Iekarta"), 50),
          longInt(QStringLiteral("DarbSkaits")), text(QStringLiteral("NovertVeic"), 50),
          text(QStringLiteral("NovertPap"), 50), single(QStringLiteral("NovertMax")),
          text(QStringLiteral("Novertejums"), 25), blob(QStringLiteral("Bilde"))}},
        {QStringLiteral("Vieta"),
         {autoKey(QStringLiteral("VietaID")), ref(QStringLiteral("VideID")),
          text(QStringLiteral("Vieta"), 250, true), longInt(QStringLiteral("Skaits")),
          memo(QStringLiteral("Apraksts")), blob(QStringLiteral("Bilde"))}},
        {QStringLiteral("Amats"),
         {autoKey(QStringLiteral("AmatsID")), text(QStringLiteral("AmatsKods"), 7),
          text(QStringLiteral("Amats"), 50, true)}},
        {QStringLiteral("Personals"),
         {autoKey(QStringLiteral("PersonalsID")), ref(QStringLiteral("StrVienID")),
          ref(QStringLiteral("AmatsID")), text(QStringLiteral("Numurs"), 6),
          text(QStringLiteral("Vards"), 100), text(QStringLiteral("Uzvards"), 150, true),
          text(QStringLiteral("PersKods"), 12), dateTime(QStringLiteral("PienDat")),
          yesNo(QStringLiteral("MedApsk")), text(QStringLiteral("Adrese1"), 30),
          text(QStringLiteral("Adrese2"), 150), dateTime(QStringLiteral("DatKaitigums")),
          dateTime(QStringLiteral("DatApstakli")), dateTime(QStringLiteral("DatPielikums")),
          dateTime(QStringLiteral("DatMedParbPed")), dateTime(QStringLiteral("DatMedParbNak")),
          single(QStringLiteral("Apavi")), longInt(QStringLiteral("Apgerbs"))}},
        {QStringLiteral("VPersonals"),
         {autoKey(QStringLiteral("VPersonalsID")), ref(QStringLiteral("VietaID")),
          ref(QStringLiteral("PersonalsID"))}},
        {QStringLiteral("VidePersonals"),
         {autoKey(QStringLiteral("VidePersonalsID")), ref(QStringLiteral("VideID")),
          ref(QStringLiteral("PersonalsID"))}},
        {QStringLiteral("Faktors"),
         {autoKey(QStringLiteral("FaktorsID")), text(QStringLiteral("Faktors"), 250, true)}},
        {QStringLiteral("Risks"),
         {autoKey(QStringLiteral("RisksID")), ref(QStringLiteral("FaktorsID")),
          text(QStringLiteral("Risks"), 250, true), text(QStringLiteral("Celonis"), 250),
          text(QStringLiteral("Novertejums"), 250)}},
        {QStringLiteral("RisksPasak"),
         {autoKey(QStringLiteral("RisksPasakID")), ref(QStringLiteral("RisksID")),
          text(QStringLiteral("Pasak"), 250, true), text(QStringLiteral("Doc"), 250)}},
        {QStringLiteral("Kaitigums"),
         {autoKey(QStringLiteral("KaitigumsID")), longInt(QStringLiteral("Pielikums")),
          text(QStringLiteral("Kaitigums"), 250, true), longInt(QStringLiteral("ParbPeriods")),
          text(QStringLiteral("Doc"), 250)}},
        {QStringLiteral("RisksKaitigums"),
         {autoKey(QStringLiteral("RisksKaitigumsID")), ref(QStringLiteral("RisksID")),
          ref(QStringLiteral("KaitigumsID"))}},
        {QStringLiteral("VRisks"),
         {autoKey(QStringLiteral("VRisksID")), ref(QStringLiteral("VietaID")),
          ref(QStringLiteral("RisksID")), plainText(QStringLiteral("Col"), 1),
          plainText(QStringLiteral("Row"), 1), plainText(QStringLiteral("Novertejums"), 7),
          plainText(QStringLiteral("Pask"), 80)}},
        {QStringLiteral("VRisksKaitigums"),
         {autoKey(QStringLiteral("VRisksKaitigumsID")), ref(QStringLiteral("VRisksID")),
          ref(QStringLiteral("KaitigumsID"))}},
        {QStringLiteral("VRisksIALidzGrupa"),
         {autoKey(QStringLiteral("VRisksIALidzGrupaID")), ref(QStringLiteral("VRisksID")),
          ref(QStringLiteral("IALidzGrupaID"))}},
        {QStringLiteral("VRisksPasak"),
         {autoKey(QStringLiteral("VRisksPasakID")), ref(QStringLiteral("VRisksID")),
          ref(QStringLiteral("RisksPasakID"))}},
        {QStringLiteral("Instrukcija"),
         {autoKey(QStringLiteral("InstrukcijaID")), text(QStringLiteral("InstrKods"), 10, true),
          text(QStringLiteral("Instrukcija"), 150), text(QStringLiteral("Doc"), 250)}},
        {QStringLiteral("VPersInstr"),
         {autoKey(QStringLiteral("VPersonalsInstrID")), ref(QStringLiteral("VPersonalsID")),
          ref(QStringLiteral("InstrukcijaID"))}},
        {QStringLiteral("InstrumentsGrupa"),
         {autoKey(QStringLiteral("InstrumentsGrupaID")),
          text(QStringLiteral("InstrumentsGrupa"), 50, true)}},
        {QStringLiteral("Instruments"),
         {autoKey(QStringLiteral("InstrumentsID")), ref(QStringLiteral("InstrumentsGrupaID")),
          text(QStringLiteral("Instruments"), 100, true)}},
        {QStringLiteral("VPersInstrum"),
         {autoKey(QStringLiteral("VPersonalsInstrumID")), ref(QStringLiteral("VPersonalsID")),
          ref(QStringLiteral("InstrumentsID"))}},
        {QStringLiteral("IALidzGrupa"),
         {autoKey(QStringLiteral("IALidzGrupaID")), text(QStringLiteral("IALidzGrupaKods"), 10, true),
          text(QStringLiteral("IALidzGrupa"), 150, true), text(QStringLiteral("Doc"), 250)}},
        {QStringLiteral("IALidz"),
         {autoKey(QStringLiteral("IALidzID")), ref(QStringLiteral("IALidzGrupaID")),
          text(QStringLiteral("IALidz"), 150, true), dateTime(QStringLiteral("IegDat")),
          longInt(QStringLiteral("Skaits")), longInt(QStringLiteral("Periods")),
          dateTime(QStringLiteral("Derigums")), text(QStringLiteral("Augums"), 4),
          longInt(QStringLiteral("Izmers")), text(QStringLiteral("IALidzApraksts"), 250),
          longInt(QStringLiteral("Likvidets")), blob(QStringLiteral("Bilde"))}},
        {QStringLiteral("IALidzPers"),
         {autoKey(QStringLiteral("IALidzPersID")), ref(QStringLiteral("PersonalsID")),
          ref(QStringLiteral("IALidzID")), dateTime(QStringLiteral("IzsnDat")),
          longInt(QStringLiteral("IzsnSkaits")), dateTime(QStringLiteral("Derigums"))}},
        {QStringLiteral("VideRisks"),
         {autoKey(QStringLiteral("VideRisksID")), ref(QStringLiteral("VideID")),
          text(QStringLiteral("Iekarta"), 50), ref(QStringLiteral("RisksID")),
          longInt(QStringLiteral("NovertA_Row")), longInt(QStringLiteral("NovertB_Row")),
          longInt(QStringLiteral("NovertC_Row")), longInt(QStringLiteral("NovertD_Row")),
          number(QStringLiteral("NovertA")), number(QStringLiteral("NovertB")),
          number(QStringLiteral("NovertC")), number(QStringLiteral("NovertD")),
          number(QStringLiteral("Limenis")), text(QStringLiteral("Pasakumi"), 250)}},
    };
}

// One column's type in the engine's dialect. SQLite does not enforce a declared width or integer
// size, so there the limits become CHECK constraints: a Long field Skaits gives INTEGER CHECK
// (Skaits BETWEEN -2147483648 AND 2147483647), and text("Cehs", 50) gives VARCHAR(50) CHECK
// (length(Cehs) <= 50). On PostgreSQL the same text field gives VARCHAR(50) followed by COLLATE
// and the collation name.
QString columnType(const Field &f, Engine engine)
{
    const bool pg = engine == Engine::PostgreSQL;
    // The server's text columns carry the Latvian collation; the embedded
    // file declares none, so that any SQLite tool reads it, and its
    // statements name the collation themselves (Dialect::latvian).
    const QString coll = pg ? QStringLiteral(" COLLATE ") + Dialect::collation() : QString();
    switch (f.kind) {
    case FieldKind::AutoNumber:
        // On PostgreSQL the identity is generated BY DEFAULT, so an insert that names a key value
        // keeps that value; on SQLite AUTOINCREMENT keeps a key from being handed out again after
        // its row is deleted.
        return pg ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                  : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldKind::Long:
        return pg ? QStringLiteral("INTEGER")
                  : QStringLiteral("INTEGER CHECK (%1 BETWEEN -2147483648 AND 2147483647)").arg(f.name);
    case FieldKind::Text:
        return pg ? QStringLiteral("VARCHAR(%1)").arg(f.length) + coll
                  : QStringLiteral("VARCHAR(%1)").arg(f.length)
                        + QStringLiteral(" CHECK (length(%1) <= %2)").arg(f.name).arg(f.length);
    case FieldKind::DateTime:
        return pg ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
    case FieldKind::YesNo:
        return QStringLiteral("BOOLEAN");
    case FieldKind::Single:
        return pg ? QStringLiteral("REAL") : QStringLiteral("FLOAT");
    case FieldKind::Double:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("DOUBLE");
    case FieldKind::Memo:
        // Memo has no width, so only the collation follows TEXT, and on SQLite nothing does.
        return QStringLiteral("TEXT") + coll;
    case FieldKind::Blob:
        return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    }
    // Reached only for a kind outside the enum; the column definition then holds the name alone.
    return {};
}

} // namespace

const Field *Table::field(const QString &fieldName) const
{
    // Linear scan in column order; the first match wins, and a name not found gives nullptr.
    for (const Field &f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const std::vector<Table> &tables()
{
    // Built on the first call only. C++ runs this initialisation once even when several threads
    // call at the same time, and the vector lives until the program ends, so the pointers that
    // table() and Table::field() return stay valid.
    static const std::vector<Table> all = buildTables();
    return all;
}

const Table *table(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool isDateTimeField(const QString &fieldName)
{
    // Collects the lower-cased names of every DateTime field in every table, once. The test is by
    // name alone: Derigums is a date in both IALidz and IALidzPers, so the answer is true
    // whichever table the caller reads.
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const Table &t : tables())
            for (const Field &f : t.fields)
                if (f.kind == FieldKind::DateTime)
                    s.insert(f.name.toLower());
        return s;
    }();
    // Both sides are lowered, so DERIGUMS and derigums both give true.
    return names.contains(fieldName.toLower());
}

QStringList createStatements(Engine engine)
{
    QStringList out;
    // The collation is created before any table whose text columns name it; IF NOT EXISTS lets the
    // statements run on a database that already has it.
    if (engine == Engine::PostgreSQL)
        out << QStringLiteral("CREATE COLLATION IF NOT EXISTS %1 (provider = icu, locale = 'lv-LV')")
                   .arg(Dialect::collation());
    for (const Table &t : tables()) {
        QStringList columns;
        for (const Field &f : t.fields)
            columns << f.name + QLatin1Char(' ') + columnType(f, engine);
        // Column definitions are joined with commas, as in CREATE TABLE Amats (AmatsID INTEGER
        // ..., AmatsKods VARCHAR(7) ..., Amats VARCHAR(50) ...). Names are not quoted, so
        // PostgreSQL stores them in lower case.
        out << QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, columns.join(QStringLiteral(", ")));
        // Each index follows its own table's CREATE TABLE and is named from table and field:
        // ref("StrVienID") in Vide gives CREATE INDEX ix_Vide_StrVienID ON Vide (StrVienID).
        for (const Field &f : t.fields)
            if (f.indexed)
                out << QStringLiteral("CREATE INDEX ix_%1_%2 ON %1 (%2)").arg(t.name, f.name);
    }
    // Appended last, after every table and index statement, so the file is marked with
    // kEmbeddedFormat only at the end of the list.
    if (engine == Engine::SQLite)
        out << QStringLiteral("PRAGMA user_version = %1").arg(kEmbeddedFormat);
    return out;
}

} // namespace risks::schema
