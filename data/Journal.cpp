/*
 * Keeps the change journal, the Izmainas table, and turns raw per-row changes into readable lines.
 * Each connection stages changes in a temporary table: on SQLite through temporary triggers from
 * installCapture, and on PostgreSQL through the trigger function from createStatements, which
 * writes straight into Izmainas when the session has no stage table. writeStaged reads the stage,
 * sums labelled sections into counts, merges the remaining rows per record, names each record and
 * its place in the structure through Lookup and contextOf, and inserts the journal rows in
 * batches. addJournal creates the table once, after a backup copy on SQLite.
 */
#include "data/Journal.h"

#include "data/Connection.h"
#include "data/OnlineBackup.h"
#include "data/Schema.h"
#include "data/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace risks::journal {

namespace {

// The stage table's name, shared by the SQLite triggers, the stage's creation and the reads in
// writeStaged; the PostgreSQL function looks for the same name under pg_temp.
const QString kStage = u"izmainas_stage"_s;

// How a record is named in the journal's line: its noun, the fields that
// name it (or the reference whose record's name it takes) and the reference
// whose record's name follows in brackets.
struct Naming
{
    QString table;
    QString noun;
    QStringList nameFields;
    QString nameRef;
    QString contextRef;
};

// Tables not listed get their raw table name as noun and no name. An entry with nameRef is named
// by the referenced record instead of its own fields, so a VPersonals row takes the Uzvards and
// Vards of its Personals record.
const QList<Naming> &namings()
{
    static const QList<Naming> all{
        {u"Uznemums"_s, u"Organizācija"_s, {}, {}, {}},
        {u"StrVien"_s, u"Struktūrvienība"_s, {u"StrVien"_s}, {}, {}},
        {u"Vide"_s, u"Darba vide"_s, {u"Vide"_s}, {}, u"StrVienID"_s},
        {u"Vieta"_s, u"Darba vieta"_s, {u"Vieta"_s}, {}, u"VideID"_s},
        {u"Amats"_s, u"Amats"_s, {u"Amats"_s}, {}, {}},
        {u"Personals"_s, u"Darbinieks"_s, {u"Uzvards"_s, u"Vards"_s}, {}, {}},
        {u"VPersonals"_s, u"Darbinieks darba vietā"_s, {}, u"PersonalsID"_s, u"VietaID"_s},
        {u"VidePersonals"_s, u"Darbinieks darba vidē"_s, {}, u"PersonalsID"_s, u"VideID"_s},
        {u"Faktors"_s, u"Faktors"_s, {u"Faktors"_s}, {}, {}},
        {u"Risks"_s, u"Risks"_s, {u"Risks"_s}, {}, u"FaktorsID"_s},
        {u"RisksPasak"_s, u"Pasākums"_s, {u"Pasak"_s}, {}, u"RisksID"_s},
        {u"Kaitigums"_s, u"Kaitīgais faktors"_s, {u"Kaitigums"_s}, {}, {}},
        {u"RisksKaitigums"_s, u"Riska kaitīgais faktors"_s, {}, u"KaitigumsID"_s, u"RisksID"_s},
        {u"VRisks"_s, u"Darba vietas risks"_s, {}, u"RisksID"_s, u"VietaID"_s},
        {u"VRisksKaitigums"_s, u"Darba vietas riska kaitīgais faktors"_s, {}, u"KaitigumsID"_s, u"VRisksID"_s},
        {u"VRisksIALidzGrupa"_s, u"Darba vietas riska IA līdzekļu grupa"_s, {}, u"IALidzGrupaID"_s, u"VRisksID"_s},
        {u"VRisksPasak"_s, u"Darba vietas riska pasākums"_s, {}, u"RisksPasakID"_s, u"VRisksID"_s},
        {u"Instrukcija"_s, u"Instrukcija"_s, {u"InstrKods"_s, u"Instrukcija"_s}, {}, {}},
        {u"VPersInstr"_s, u"Darbinieka instrukcija"_s, {}, u"InstrukcijaID"_s, u"VPersonalsID"_s},
        {u"InstrumentsGrupa"_s, u"Instrumentu grupa"_s, {u"InstrumentsGrupa"_s}, {}, {}},
        {u"Instruments"_s, u"Instruments"_s, {u"Instruments"_s}, {}, u"InstrumentsGrupaID"_s},
        {u"VPersInstrum"_s, u"Darbinieka instruments"_s, {}, u"InstrumentsID"_s, u"VPersonalsID"_s},
        {u"IALidzGrupa"_s, u"IA līdzekļu grupa"_s, {u"IALidzGrupaKods"_s, u"IALidzGrupa"_s}, {}, {}},
        {u"IALidz"_s, u"IA līdzeklis"_s, {u"IALidz"_s}, {}, u"IALidzGrupaID"_s},
        {u"IALidzPers"_s, u"Izsniegts IA līdzeklis"_s, {}, u"IALidzID"_s, u"PersonalsID"_s},
        {u"VideRisks"_s, u"Darba vides novērtējums"_s, {}, u"RisksID"_s, u"VideID"_s},
    };
    return all;
}

// A linear search of the list; nullptr for a table that is not listed.
const Naming *namingOf(const QString &table)
{
    for (const Naming &n : namings())
        if (n.table == table)
            return &n;
    return nullptr;
}

// The parent a record hangs from in the structure, by its reference.
QString structureParentRef(const QString &table)
{
    // An empty string for tables outside the map, which ends contextOf's walk; VRisksPasak leads
    // through VRisksID to VRisks, then VietaID to Vieta, then VideID to Vide.
    static const QHash<QString, QString> up{
        {u"Vide"_s, u"StrVienID"_s},        {u"Vieta"_s, u"VideID"_s},
        {u"VRisks"_s, u"VietaID"_s},        {u"VPersonals"_s, u"VietaID"_s},
        {u"VidePersonals"_s, u"VideID"_s},  {u"VideRisks"_s, u"VideID"_s},
        {u"VRisksKaitigums"_s, u"VRisksID"_s}, {u"VRisksIALidzGrupa"_s, u"VRisksID"_s},
        {u"VRisksPasak"_s, u"VRisksID"_s},  {u"VPersInstr"_s, u"VPersonalsID"_s},
        {u"VPersInstrum"_s, u"VPersonalsID"_s},
    };
    return up.value(table);
}

// Fields without a label show under their own name.
QString label(const QString &field)
{
    static const QHash<QString, QString> labels{
        {u"Novertejums"_s, u"Novērtējums"_s}, {u"Pask"_s, u"Paskaidrojums"_s}, {u"Row"_s, u"Rinda"_s},
        {u"Col"_s, u"Kolonna"_s},             {u"Vards"_s, u"Vārds"_s},          {u"Uzvards"_s, u"Uzvārds"_s},
        {u"Bilde"_s, u"Attēls"_s},            {u"Pasakumi"_s, u"Pasākumi"_s},    {u"Pasak"_s, u"Pasākums"_s},
        {u"Kaitigums"_s, u"Kaitīgais faktors"_s}, {u"PienDat"_s, u"Pieņemts"_s},
        {u"DatMedParbPed"_s, u"Pēdējā med. pārbaude"_s}, {u"DatMedParbNak"_s, u"Nākamā med. pārbaude"_s},
        {u"Derigums"_s, u"Derīgums"_s},       {u"IzsnDat"_s, u"Izsniegts"_s},    {u"IzsnSkaits"_s, u"Izsniegts gab."_s},
    };
    return labels.value(field, field);
}

QString tableRef(const QString &refField)
{
    // The last two characters are cut, so "VRisksID" gives "VRisks".
    return refField.chopped(2); // every reference is the referenced table's name and "ID"
}

// A value as the line shows it.
QString shown(const schema::Field &field, const QVariant &value)
{
    if (value.isNull() || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty()))
        return u"—"_s;
    switch (field.kind) {
    case schema::FieldKind::DateTime: {
        const QDateTime t = dateTimeFromDb(value);
        if (!t.isValid())
            return value.toString();
        return t.time() == QTime(0, 0) ? t.toString(u"dd.MM.yyyy"_s) : t.toString(u"dd.MM.yyyy HH:mm"_s);
    }
    case schema::FieldKind::YesNo:
        return value.toBool() ? u"jā"_s : u"nē"_s;
    case schema::FieldKind::Blob:
        return u"attēls, %1 baiti"_s.arg(value.toLongLong());
    case schema::FieldKind::Single:
    case schema::FieldKind::Double:
        return QString::number(value.toDouble(), 'g', 7);
    default: {
        QString text = value.toString().simplified();
        if (text.size() > 80)
            text = text.left(79) + u"…"_s;
        return text;
    }
    }
}

// Empty or unparsable JSON gives an empty map. Keys the schema does not know are dropped, and
// known ones are stored under the field's name as the schema spells it.
QVariantMap fromJson(const schema::Table &t, const QString &json)
{
    QVariantMap out;
    if (json.isEmpty())
        return out;
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (const schema::Field *f = t.field(it.key()))
            out.insert(f->name, it.value().toVariant());
    return out;
}

QString toJson(const QVariantMap &values)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
}

// Null equals only null. Two non-string values that convert to double compare as numbers, so 5 and
// 5.0 are equal; when either is a string both compare as text, so the string "05" differs from the
// number 5.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.canConvert<double>() && b.canConvert<double>() && a.metaType().id() != QMetaType::QString
        && b.metaType().id() != QMetaType::QString)
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

// One record's net change over the whole stage: before is false when its first staged row was an
// insert, and after follows its last staged row.
struct Merged
{
    QString table;
    int key = 0;
    bool before = false; // the record existed before the transaction
    bool after = false;  // and exists after it
    QVariantMap oldValues;
    QVariantMap newValues;
};

// Values of records the lines name, from what the transaction staged or else
// as stored now.
class Lookup
{
public:
    // m_known caches values under "table#key", empty results included, so a record is read from
    // the database at most once.
    explicit Lookup(const Connection &c) : m_c(c) {}
    void remember(const QString &table, int key, const QVariantMap &values)
    {
        // Empty maps are not remembered, so such a record is still read from the database when
        // named.
        if (!values.isEmpty())
            m_known.insert(id(table, key), values);
    }
    QVariantMap values(const QString &table, int key)
    {
        // A key of 0 or less means no reference.
        if (key <= 0)
            return {};
        const QString k = id(table, key);
        if (auto it = m_known.constFind(k); it != m_known.cend())
            return *it;
        QVariantMap out;
        const schema::Table *t = schema::table(table);
        if (t) {
            QStringList names;
            // Blob columns are left out of the read.
            for (const schema::Field &f : t->fields)
                if (f.kind != schema::FieldKind::Blob)
                    names << f.name;
            Rows q = m_c.exec(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(names.join(u", "_s), t->name, t->key()), {key});
            if (q.next())
                for (int i = 0; i < names.size(); ++i)
                    out.insert(names.at(i), q.value(i));
        }
        // An unknown table or a missing row is cached as an empty map, which later names as an
        // empty string.
        m_known.insert(k, out);
        return out;
    }
    QString name(const QString &table, int key) { return nameOf(table, values(table, key)); }
    // With nameRef the name is the referenced record's, through name() and so through the cache;
    // otherwise it is the non-empty trimmed name fields joined by spaces, such as Uzvards "X" and
    // Vards "Y" giving "X Y".
    QString nameOf(const QString &table, const QVariantMap &v)
    {
        const Naming *n = namingOf(table);
        if (!n || v.isEmpty())
            return {};
        if (!n->nameRef.isEmpty())
            return name(tableRef(n->nameRef), v.value(n->nameRef).toInt());
        QStringList parts;
        for (const QString &f : n->nameFields)
            if (const QString s = v.value(f).toString().trimmed(); !s.isEmpty())
                parts << s;
        return parts.join(u' ');
    }

private:
    // Such as "Vide#12".
    static QString id(const QString &table, int key) { return table + u'#' + QString::number(key); }
    const Connection &m_c;
    QHash<QString, QVariantMap> m_known;
};

// Keys of the structure levels a journal row is filed under; each stays null where the walk found
// none.
struct Context
{
    QVariant strVien, vide, vieta, vRisks, personals;
};

// Walks up structureParentRef from the record itself. For a VRisksPasak row it keeps the VRisks
// key, then the Vieta key, then the Vide key with StrVienID read from the Vide values, and stops
// there.
Context contextOf(Lookup &lookup, const QString &table, int key, const QVariantMap &values)
{
    Context c;
    QString t = table;
    int k = key;
    QVariantMap v = values;
    // The nearest record of each level the walk passes keeps its key.
    const auto keep = [&c](const QString &level, int levelKey) {
        QVariant *slot = level == u"StrVien"_s     ? &c.strVien
                         : level == u"Vide"_s      ? &c.vide
                         : level == u"Vieta"_s     ? &c.vieta
                         : level == u"VRisks"_s    ? &c.vRisks
                         : level == u"Personals"_s ? &c.personals
                                                   : nullptr;
        if (slot && slot->isNull())
            *slot = levelKey;
    };
    // At most six steps; the longest chain in structureParentRef passes four tables.
    for (int guard = 0; guard < 6 && !t.isEmpty(); ++guard) {
        keep(t, k);
        // The nearest record on the path that carries PersonalsID fills the person.
        if (c.personals.isNull() && v.value(u"PersonalsID"_s).toInt() > 0)
            c.personals = v.value(u"PersonalsID"_s).toInt();
        // StrVienID is taken only from a Personals or a Vide record.
        if (c.strVien.isNull() && (t == u"Personals"_s || t == u"Vide"_s) && v.value(u"StrVienID"_s).toInt() > 0)
            c.strVien = v.value(u"StrVienID"_s).toInt();
        // The unit's key is all the journal keeps of it: no need to read it.
        if (t == u"Vide"_s)
            break;
        const QString up = structureParentRef(t);
        if (up.isEmpty())
            break;
        // A zero or missing parent key ends the walk with what was found so far.
        k = v.value(up).toInt();
        t = tableRef(up);
        if (k <= 0)
            break;
        v = lookup.values(t, k);
        if (v.isEmpty()) {
            // The parent is gone and was not touched now: its key is all there is.
            keep(t, k);
            break;
        }
    }
    return c;
}

// The subject is the noun, the record's «name» and its context in brackets, named from the new
// values while the record exists and from the old ones once deleted. Added and deleted lines stop
// there. Changed lines list each differing field in schema order as "label old → new".
QString lineOf(Lookup &lookup, Kind kind, const Merged &m, const QVariantMap &changedOld, const QVariantMap &changedNew)
{
    const Naming *n = namingOf(m.table);
    const QVariantMap &v = m.after ? m.newValues : m.oldValues;
    QString subject = n ? n->noun : m.table;
    if (const QString name = lookup.nameOf(m.table, v); !name.isEmpty())
        subject += u" «%1»"_s.arg(name);
    if (n && !n->contextRef.isEmpty())
        if (const QString ctx = lookup.name(tableRef(n->contextRef), v.value(n->contextRef).toInt()); !ctx.isEmpty())
            subject += u" (%1)"_s.arg(ctx);
    if (kind == Kind::Added)
        return u"Pievienots: "_s + subject;
    if (kind == Kind::Deleted)
        return u"Dzēsts: "_s + subject;
    const schema::Table *t = schema::table(m.table);
    QStringList parts;
    // t is not checked here; writeStaged builds a Merged only for tables schema::table found.
    for (const schema::Field &f : t->fields)
        if (changedNew.contains(f.name) || changedOld.contains(f.name))
            parts << u"%1 %2 → %3"_s.arg(label(f.name), shown(f, changedOld.value(f.name)), shown(f, changedNew.value(f.name)));
    return subject + u": "_s + parts.join(u"; "_s);
}

// Such as 3 giving "?, ?, ?".
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << u"?"_s;
    return marks.join(u", "_s);
}

struct JournalRow
{
    QString kind;
    QString table;
    QVariant key;
    QString line;
    QVariant oldValues, newValues;
    Context context;
};

// Up to fifty rows go into each INSERT, so one statement binds at most 650 values on SQLite (50 ×
// 13). PostgreSQL fills Laiks and Lietotajs on the server, so there each tuple has 11
// placeholders, and on SQLite 13; the bound list follows the same column order.
void insertRows(const Connection &c, const QList<JournalRow> &rows, const QString &user)
{
    const bool pg = c.engine() == Engine::PostgreSQL;
    constexpr int perStatement = 50;
    for (qsizetype start = 0; start < rows.size(); start += perStatement) {
        QStringList tuples;
        QVariantList bound;
        // One timestamp per batch; only SQLite binds it.
        const QVariant now = dateTimeToDb(QDateTime::currentDateTime());
        for (qsizetype i = start; i < std::min(rows.size(), start + perStatement); ++i) {
            const JournalRow &r = rows.at(i);
            // The server's clock and login on the server; this computer's on SQLite.
            tuples << (pg ? u"(LOCALTIMESTAMP(0), session_user, %1)"_s.arg(placeholders(11))
                          : u"(%1)"_s.arg(placeholders(13)));
            if (!pg)
                bound << now << user;
            bound << r.kind << r.table << r.key << r.line << r.oldValues << r.newValues << r.context.strVien
                  << r.context.vide << r.context.vieta << r.context.vRisks << r.context.personals;
        }
        c.exec(u"INSERT INTO Izmainas (Laiks, Lietotajs, Veids, Tabula, Ieraksts, Apraksts, Vecas, Jaunas, StrVienID, "
               "VideID, VietaID, VRisksID, PersonalsID) VALUES "_s
                   + tuples.join(u", "_s),
               bound);
    }
}

// Builds one TEMP trigger per table and event: for Vide and UPDATE it is izmainas_Vide_u, staging
// kind 'U', the NEW key and json_object of the OLD and NEW rows. An insert stages no old object, a
// delete stages no new one and takes its key from OLD. IF NOT EXISTS lets installCapture run again
// on the same connection, and a TEMP trigger fires only for the connection that made it.
QString sqliteCaptureTrigger(const schema::Table &t, const QString &event)
{
    const bool ins = event == u"INSERT"_s, del = event == u"DELETE"_s;
    auto object = [&](const QString &row) {
        QStringList args;
        for (const schema::Field &f : t.fields) {
            args << u"'%1'"_s.arg(f.name);
            // Pictures are journaled by their size; JSON holds no bytes.
            args << (f.kind == schema::FieldKind::Blob ? u"length(%1.%2)"_s.arg(row, f.name) : row + u'.' + f.name);
        }
        return u"json_object(%1)"_s.arg(args.join(u", "_s));
    };
    return u"CREATE TEMP TRIGGER IF NOT EXISTS izmainas_%1_%2 AFTER %3 ON main.%1 BEGIN "
           "INSERT INTO %4 (tbl, kind, rowkey, old, new) VALUES ('%1', '%5', %6, %7, %8); END"_s
        .arg(t.name, event.left(1).toLower(), event, kStage, event.left(1), (del ? u"OLD."_s : u"NEW."_s) + t.key(),
             ins ? u"NULL"_s : object(u"OLD"_s), del ? u"NULL"_s : object(u"NEW"_s));
}

// Runs a statement that touches only this connection's temporary objects:
// it writes nothing of the database, so it needs no transaction.
void execTemporary(const Connection &c, const QString &sql)
{
    // Errors carry the statement text into the DbError.
    QSqlQuery q(c.database());
    if (!q.exec(sql))
        throw DbError(q.lastError(), c.engine(), sql);
}

} // namespace

QString tableName()
{
    return u"Izmainas"_s;
}

// The stored words; the PostgreSQL trigger function writes the same Latvian words itself, so the
// two lists have to match.
QString kindWord(Kind kind)
{
    switch (kind) {
    case Kind::Added:
        return u"pievienots"_s;
    case Kind::Changed:
        return u"mainīts"_s;
    case Kind::Deleted:
        return u"dzēsts"_s;
    }
    return {};
}

// Stored words shown in the interface language; an unknown word passes through unchanged.
QString kindText(const QString &storedWord)
{
    if (storedWord == kindWord(Kind::Added))
        return tx(u"pievienots"_s, u"added"_s);
    if (storedWord == kindWord(Kind::Changed))
        return tx(u"mainīts"_s, u"changed"_s);
    if (storedWord == kindWord(Kind::Deleted))
        return tx(u"dzēsts"_s, u"deleted"_s);
    return storedWord;
}

// On PostgreSQL the text columns Lietotajs and Apraksts declare the program's collation and the
// key is an identity column; SQLite gets plain types and AUTOINCREMENT, so a key is never used
// twice. On both engines triggers refuse changes to journal rows.
QStringList createStatements(Engine engine)
{
    const bool pg = engine == Engine::PostgreSQL;
    const QString text = pg ? u" COLLATE "_s + Dialect::collation() : QString();
    QStringList out;
    out << u"CREATE TABLE Izmainas (IzmainasID %1, Laiks %2 NOT NULL, Lietotajs VARCHAR(100)%3, "
           "Veids VARCHAR(12) NOT NULL, Tabula VARCHAR(30) NOT NULL, Ieraksts INTEGER, Apraksts TEXT%3, "
           "Vecas TEXT, Jaunas TEXT, StrVienID INTEGER, VideID INTEGER, VietaID INTEGER, VRisksID INTEGER, "
           "PersonalsID INTEGER)"_s
               .arg(pg ? u"INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"_s : u"INTEGER PRIMARY KEY AUTOINCREMENT"_s,
                    pg ? u"TIMESTAMP"_s : u"DATETIME"_s, text);
    // One index per column, named ix_Izmainas_<column>.
    for (const QString &f : {u"Laiks"_s, u"VideID"_s, u"VietaID"_s, u"VRisksID"_s, u"PersonalsID"_s})
        out << u"CREATE INDEX ix_Izmainas_%1 ON Izmainas (%1)"_s.arg(f);
    if (!pg) {
        // Plain SQL, so that any SQLite tool opens and checks the file.
        out << u"CREATE TRIGGER Izmainas_nemainit BEFORE UPDATE ON Izmainas BEGIN "
               "SELECT RAISE(ABORT, 'Izmaiņu žurnāla ierakstus mainīt nedrīkst'); END"_s;
        out << u"CREATE TRIGGER Izmainas_nedzest BEFORE DELETE ON Izmainas BEGIN "
               "SELECT RAISE(ABORT, 'Izmaiņu žurnāla ierakstus dzēst nedrīkst'); END"_s;
        return out;
    }
    // One refusal function serves both the update-or-delete trigger and the truncate trigger,
    // raised as insufficient_privilege.
    out << u"CREATE FUNCTION izmainas_atteikt() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
           "RAISE EXCEPTION 'Izmaiņu žurnāla ierakstus mainīt vai dzēst nedrīkst' USING ERRCODE = 'insufficient_privilege'; "
           "END $$"_s;
    out << u"CREATE TRIGGER izmainas_nemainit BEFORE UPDATE OR DELETE ON Izmainas FOR EACH ROW "
           "EXECUTE FUNCTION izmainas_atteikt()"_s;
    out << u"CREATE TRIGGER izmainas_neiztukšot BEFORE TRUNCATE ON Izmainas FOR EACH STATEMENT "
           "EXECUTE FUNCTION izmainas_atteikt()"_s;
    // The program's sessions stage the raw values for the connection to
    // journal before it commits; a write from any other client (psql, a
    // script) is journaled at once by table and key, so it is not lost.
    out << uR"SQL(CREATE FUNCTION izmainas_pieraksts() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE o jsonb; n jsonb; k integer; f text;
BEGIN
  IF TG_OP <> 'INSERT' THEN o := to_jsonb(OLD); END IF;
  IF TG_OP <> 'DELETE' THEN n := to_jsonb(NEW); END IF;
  IF TG_NARGS > 2 THEN
    f := TG_ARGV[2];
    IF o ->> f IS NOT NULL THEN o := jsonb_set(o, ARRAY[f], to_jsonb((length(o ->> f) - 2) / 2)); END IF;
    IF n ->> f IS NOT NULL THEN n := jsonb_set(n, ARRAY[f], to_jsonb((length(n ->> f) - 2) / 2)); END IF;
  END IF;
  k := (coalesce(n, o) ->> TG_ARGV[1])::integer;
  IF to_regclass('pg_temp.izmainas_stage') IS NOT NULL THEN
    INSERT INTO pg_temp.izmainas_stage (tbl, kind, rowkey, old, new) VALUES (TG_ARGV[0], left(TG_OP, 1), k, o::text, n::text);
  ELSE
    INSERT INTO Izmainas (Laiks, Lietotajs, Veids, Tabula, Ieraksts, Apraksts, Vecas, Jaunas)
    VALUES (LOCALTIMESTAMP(0), session_user,
            CASE TG_OP WHEN 'INSERT' THEN 'pievienots' WHEN 'UPDATE' THEN 'mainīts' ELSE 'dzēsts' END,
            TG_ARGV[0], k, 'Tabula ' || TG_ARGV[0] || ', ieraksts ' || k || ' (ārpus programmas)', o::text, n::text);
  END IF;
  RETURN NULL;
END $$)SQL"_s;
    // Trigger arguments: TG_ARGV[0] is the table name, TG_ARGV[1] the key column in lower case as
    // the keys of to_jsonb appear for unquoted names, and TG_ARGV[2] a blob column. The function
    // replaces that blob with its byte count: to_jsonb gives bytea as "\x" plus two hex digits a
    // byte, so "\x0a0b0c" has 8 characters and (8 - 2) / 2 gives 3.
    for (const schema::Table &t : schema::tables()) {
        QString args = u"'%1', '%2'"_s.arg(t.name, t.key().toLower());
        for (const schema::Field &f : t.fields)
            if (f.kind == schema::FieldKind::Blob)
                args += u", '%1'"_s.arg(f.name.toLower());
        out << u"CREATE TRIGGER izmainas_%1 AFTER INSERT OR UPDATE OR DELETE ON %2 FOR EACH ROW "
               "EXECUTE FUNCTION izmainas_pieraksts(%3)"_s
                   .arg(t.name.toLower(), t.name, args);
    }
    return out;
}

bool hasJournalTable(const Connection &c)
{
    // lower(name) finds the table whatever its spelling; on PostgreSQL only the current schema is
    // searched.
    const QString sql = c.engine() == Engine::SQLite
            ? u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = 'izmainas'"_s
            : u"SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() "
              "AND lower(table_name) = 'izmainas'"_s;
    return c.scalar(sql).toInt() > 0;
}

// PostgreSQL needs only the stage table, since the permanent trigger function finds it by name,
// and ON COMMIT DELETE ROWS empties it at each commit. SQLite needs the stage plus three temporary
// triggers per table, and writeStaged empties it.
void installCapture(const Connection &c)
{
    if (c.engine() == Engine::PostgreSQL) {
        execTemporary(c, u"CREATE TEMP TABLE IF NOT EXISTS %1 (seq BIGSERIAL PRIMARY KEY, tbl TEXT, kind TEXT, "
                          "rowkey INTEGER, old TEXT, new TEXT) ON COMMIT DELETE ROWS"_s.arg(kStage));
        return;
    }
    execTemporary(c, u"CREATE TEMP TABLE IF NOT EXISTS %1 (seq INTEGER PRIMARY KEY, tbl TEXT, kind TEXT, "
                      "rowkey INTEGER, old TEXT, new TEXT)"_s.arg(kStage));
    for (const schema::Table &t : schema::tables())
        for (const QString &event : {u"INSERT"_s, u"UPDATE"_s, u"DELETE"_s})
            execTemporary(c, sqliteCaptureTrigger(t, event));
}

void addJournal(Connection &connection, const QString &backupFolder)
{
    // Only an embedded file gets a backup copy first; a failure there throws before the
    // transaction, so nothing is changed.
    if (connection.engine() == Engine::SQLite) {
        const QFileInfo file(connection.settings().sqliteFile);
        QString error;
        const QString backup = QDir(backupFolder).filePath(
            u"%1_pirms_izmainu_zurnala_%2.sqlite"_s.arg(file.completeBaseName(),
                                                         QDateTime::currentDateTime().toString(u"yyyy-MM-dd_HHmmss"_s)));
        if (!QDir().mkpath(backupFolder) || !backupEmbeddedDatabase(file.absoluteFilePath(), backup, &error))
            throw DbError(DbErrorKind::Other,
                          tx(u"Datubāzei neizdevās pievienot izmaiņu žurnālu, jo nevarēja izveidot rezerves kopiju."_s,
                             u"The change journal could not be added to the database: the backup copy failed."_s),
                          error);
    }
    connection.transact([&] {
        // Another copy of the program may have added it meanwhile.
        if (hasJournalTable(connection))
            return;
        for (const QString &statement : createStatements(connection.engine()))
            connection.exec(statement);
        // Checked again after the statements, so a table that did not appear raises an error
        // inside the transaction.
        if (!hasJournalTable(connection))
            throw DbError(u"The journal table was not created"_s);
    });
}

// 0 on an empty stage; sections take rows with seq greater than this, so the value can bound a new
// section.
qint64 lastStaged(const Connection &c)
{
    return c.scalar(u"SELECT coalesce(max(seq), 0) FROM %1"_s.arg(kStage)).toLongLong();
}

QList<RecordChange> writeStaged(const Connection &c, const QList<Section> &sections, const QString &user)
{
    QList<JournalRow> rows;
    QList<RecordChange> touched;
    // Runs kept as counts; the rest row by row.
    QStringList detail;
    QVariantList detailBound;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const Section &s = sections.at(i);
        const bool last = i + 1 == sections.size();
        // Each section covers seq from after (exclusive) to the next section's after, the last one
        // to the end of the stage.
        const qint64 until = last ? std::numeric_limits<qint64>::max() : sections.at(i + 1).after;
        if (s.label.isEmpty())
            continue;
        // Labelled sections are left out of the row-by-row read and summed here instead.
        detail << u"NOT (seq > ? AND seq <= ?)"_s;
        detailBound << s.after << until;
        Rows q = c.exec(u"SELECT tbl, kind, count(*) FROM %1 WHERE seq > ? AND seq <= ? GROUP BY tbl, kind ORDER BY tbl, kind"_s
                            .arg(kStage),
                        {s.after, until});
        while (q.next()) {
            const QString kind = q.value(1).toString();
            const Kind k = kind == u"I"_s ? Kind::Added : kind == u"D"_s ? Kind::Deleted : Kind::Changed;
            const QString table = q.value(0).toString();
            const qint64 n = q.value(2).toLongLong();
            // One line per table and kind, such as "Label: Vieta, pievienots 21 ieraksts": the
            // singular is used when n ends in 1 but not 11, so 11 and 12 give "ieraksti". The key
            // is a typed null int, old and new are typed null strings, and the context is empty.
            rows.append({kindWord(k), table, QVariant(QMetaType::fromType<int>()),
                         u"%1: %2, %3 %4"_s.arg(s.label, table, kindWord(k),
                                                (n % 10 == 1 && n % 100 != 11) ? u"%1 ieraksts"_s.arg(n)
                                                                               : u"%1 ieraksti"_s.arg(n)),
                         QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QString>()), {}});
        }
    }
    QList<Merged> merged;
    QHash<QString, qsizetype> index;
    {
        // Without labelled sections every staged row is read.
        const QString where = detail.isEmpty() ? QString() : u" WHERE "_s + detail.join(u" AND "_s);
        Rows q = c.exec(u"SELECT tbl, kind, rowkey, old, new FROM %1%2 ORDER BY seq"_s.arg(kStage, where), detailBound);
        while (q.next()) {
            const schema::Table *t = schema::table(q.value(0).toString());
            if (!t)
                continue;
            const QString kind = q.value(1).toString();
            const int key = q.value(2).toInt();
            const QString id = t->name + u'#' + QString::number(key);
            // The first staged row of a record sets before (false for an insert) and its old
            // values; later rows change only after and the new values. Insert then update gives an
            // Added record with the final values; insert then delete is skipped below.
            qsizetype at = index.value(id, -1);
            if (at < 0) {
                at = merged.size();
                index.insert(id, at);
                merged.append({t->name, key, kind != u"I"_s, false, fromJson(*t, q.value(3).toString()), {}});
            }
            Merged &m = merged[at];
            m.after = kind != u"D"_s;
            m.newValues = m.after ? fromJson(*t, q.value(4).toString()) : QVariantMap();
        }
    }
    // Every merged record is remembered first, so records created or deleted in this transaction
    // are named from the stage instead of the database.
    Lookup lookup(c);
    for (const Merged &m : std::as_const(merged))
        lookup.remember(m.table, m.key, m.after ? m.newValues : m.oldValues);
    for (const Merged &m : std::as_const(merged)) {
        if (!m.before && !m.after)
            continue;
        const Kind kind = !m.before ? Kind::Added : !m.after ? Kind::Deleted : Kind::Changed;
        QVariantMap oldValues, newValues;
        // Added and deleted lines keep only the non-null values.
        auto nonNull = [](const QVariantMap &v) {
            QVariantMap out;
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                if (!it.value().isNull())
                    out.insert(it.key(), it.value());
            return out;
        };
        if (kind == Kind::Added) {
            newValues = nonNull(m.newValues);
        } else if (kind == Kind::Deleted) {
            oldValues = nonNull(m.oldValues);
        } else {
            // Only fields of the new values that differ by sameValue are kept; an update that
            // wrote the same values gives no line.
            for (auto it = m.newValues.cbegin(); it != m.newValues.cend(); ++it)
                if (!sameValue(m.oldValues.value(it.key()), it.value())) {
                    oldValues.insert(it.key(), m.oldValues.value(it.key()));
                    newValues.insert(it.key(), it.value());
                }
            if (newValues.isEmpty())
                continue;
        }
        const QVariantMap &values = m.after ? m.newValues : m.oldValues;
        rows.append({kindWord(kind), m.table, m.key, lineOf(lookup, kind, m, oldValues, newValues),
                     oldValues.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(toJson(oldValues)),
                     newValues.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(toJson(newValues)),
                     contextOf(lookup, m.table, m.key, values)});
        touched.append({m.table, m.key, kind});
    }
    if (!rows.isEmpty())
        insertRows(c, rows, user);
    // The PostgreSQL stage empties itself at commit; SQLite's is cleared here.
    if (c.engine() == Engine::SQLite)
        c.exec(u"DELETE FROM temp.%1"_s.arg(kStage));
    return touched;
}

// The first non-empty of USER, USERNAME and LOGNAME, else the home folder's name, cut to 100
// characters to fit Lietotajs.
QString osLogin()
{
    for (const char *name : {"USER", "USERNAME", "LOGNAME"})
        if (const QString v = qEnvironmentVariable(name).trimmed(); !v.isEmpty())
            return v.left(100);
    return QDir::home().dirName().left(100);
}

// Empty JSON gives empty text; each key shows under its label, as in "Vārds: Y; Uzvārds: X".
QString valuesText(const QString &json)
{
    if (json.isEmpty())
        return {};
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    QStringList parts;
    for (auto it = o.begin(); it != o.end(); ++it)
        parts << u"%1: %2"_s.arg(label(it.key()), it.value().toVariant().toString());
    return parts.join(u"; "_s);
}

} // namespace risks::journal
