/*
 * Records which tables a transaction wrote and, per table, which row keys, and counts statements
 * against keyed writes. When a table had more statements than keyed writes, any of its rows may
 * have changed. Table names are normalised to the schema's spelling on every entry path, so
 * lookups match regardless of case. payload() and fromPayload() carry the set as compact JSON with
 * version 1, and merge() joins sets gathered close together. The query methods and describe()
 * answer from the same table map and the everything flag.
 */
#include "data/ChangeSet.h"

#include "data/Schema.h"
#include "data/Texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// noteStatement treats this table name as a change to everything.
const QString kEverything = u"*"_s;

// The schema's spelling, so that a statement's "vieta" and a window's "Vieta" meet.
QString canonical(const QString &table)
{
    // A name the schema does not know is kept as given.
    if (const schema::Table *t = schema::table(table))
        return t->name;
    return table;
}

// What the user calls the rows of a table, for the status note.
QString rowsWord(const QString &table)
{
    struct Words
    {
        const char16_t *table, *latvian, *english;
    };
    // Table names here use the schema spelling, as canonical() produces it.
    static const Words words[] = {
        {u"Uznemums", u"organizācija", u"organisation"},
        {u"StrVien", u"struktūrvienības", u"structural units"},
        {u"Vide", u"darba vides", u"work environments"},
        {u"VideRisks", u"vides novērtējums", u"environment assessment"},
        {u"VidePersonals", u"vides novērtētāji", u"environment assessors"},
        {u"Vieta", u"darba vietas", u"workplaces"},
        {u"Amats", u"amati", u"positions"},
        {u"Personals", u"darbinieki", u"employees"},
        {u"VPersonals", u"darbinieki darba vietās", u"employees at workplaces"},
        {u"Faktors", u"faktori", u"factors"},
        {u"Risks", u"riski", u"risks"},
        {u"RisksPasak", u"pasākumi", u"measures"},
        {u"VRisks", u"darba vietu riski", u"workplace risks"},
        {u"Kaitigums", u"kaitīgie faktori", u"harmful factors"},
        {u"RisksKaitigums", u"risku kaitīgumi", u"harms of risks"},
        {u"VRisksKaitigums", u"darba vietu risku kaitīgumi", u"harms of workplace risks"},
        {u"VRisksIALidzGrupa", u"risku IA līdzekļu grupas", u"equipment groups of risks"},
        {u"VRisksPasak", u"risku samazināšanas pasākumi", u"risk reduction measures"},
        {u"Instrukcija", u"instrukcijas", u"instructions"},
        {u"VPersInstr", u"darbinieku instrukcijas", u"instructions of workers"},
        {u"InstrumentsGrupa", u"instrumentu grupas", u"tool groups"},
        {u"Instruments", u"instrumenti", u"tools"},
        {u"VPersInstrum", u"darbinieku instrumenti", u"tools of workers"},
        {u"IALidzGrupa", u"IA līdzekļu grupas", u"equipment groups"},
        {u"IALidz", u"IA līdzekļi", u"protective equipment"},
        {u"IALidzPers", u"izsniegtie IA līdzekļi", u"issued equipment"},
    };
    for (const Words &w : words)
        if (table == QStringView(w.table))
            return tx(QString::fromUtf16(w.latvian), QString::fromUtf16(w.english));
    // A table with no entry is named as it stands.
    return table;
}

} // namespace

ChangeSet ChangeSet::unknown()
{
    ChangeSet c;
    c.m_everything = true;
    return c;
}

void ChangeSet::noteStatement(const QString &table)
{
    if (table == kEverything) {
        m_everything = true;
        return;
    }
    // A statement with no key counts toward statements only, which makes the table count as all
    // rows written unless keyed writes match it.
    m_tables[canonical(table)].statements += 1;
}

void ChangeSet::noteKey(const QString &table, int key)
{
    // Example: a single statement that writes row 7 gives noteStatement then noteKey, so
    // statements is 1 and keyed is 1. allRows is false and only key 7 is reported.
    Table &t = m_tables[canonical(table)];
    t.keyed += 1;
    t.keys.insert(key);
}

void ChangeSet::merge(const ChangeSet &other)
{
    m_everything = m_everything || other.m_everything;
    // Counts add and key sets unite, so merged tables keep the same statements-against-keyed rule.
    for (auto it = other.m_tables.cbegin(); it != other.m_tables.cend(); ++it) {
        Table &t = m_tables[it.key()];
        t.statements += it->statements;
        t.keyed += it->keyed;
        t.keys.unite(it->keys);
    }
    // Roles are joined by ", " without repeats: "a" merged with "b" gives "a, b", and merging "a"
    // again leaves it unchanged.
    if (role.isEmpty())
        role = other.role;
    else if (!other.role.isEmpty() && !role.split(u", "_s).contains(other.role))
        role += u", "_s + other.role;
    // The first non-empty schema wins.
    if (schema.isEmpty())
        schema = other.schema;
}

void ChangeSet::clear()
{
    *this = ChangeSet();
}

bool ChangeSet::touches(const QString &table) const
{
    // Absent tables do not touch unless the set stands for everything.
    return m_everything || m_tables.contains(canonical(table));
}

bool ChangeSet::touchesAny(const QStringList &tables) const
{
    return std::any_of(tables.cbegin(), tables.cend(), [this](const QString &t) { return touches(t); });
}

bool ChangeSet::mayTouchRow(const QString &table, int key) const
{
    // Order matters: everything, then an unknown table as not touched, then all rows or the key
    // itself.
    if (m_everything)
        return true;
    const auto it = m_tables.constFind(canonical(table));
    if (it == m_tables.cend())
        return false;
    return it->allRows() || it->keys.contains(key);
}

QStringList ChangeSet::tables() const
{
    QStringList names = m_tables.keys();
    names.sort();
    return names;
}

std::optional<QSet<int>> ChangeSet::keys(const QString &table) const
{
    const auto it = m_tables.constFind(canonical(table));
    // Nothing is returned when the set stands for everything, when the table was not written, or
    // when some write of it named no row; callers cannot tell these cases apart.
    if (m_everything || it == m_tables.cend() || it->allRows())
        return std::nullopt;
    return it->keys;
}

QByteArray ChangeSet::payload(int maxBytes) const
{
    const auto encode = [this](bool withKeys) {
        QJsonObject tables;
        for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
            // Without keys every table is written as JSON null, which fromPayload reads back as a
            // whole-table statement.
            if (!withKeys || it->allRows()) {
                tables.insert(it.key(), QJsonValue::Null);
                continue;
            }
            QList<int> sorted = it->keys.values();
            std::sort(sorted.begin(), sorted.end());
            QJsonArray keys;
            for (int k : sorted)
                keys.append(k);
            tables.insert(it.key(), keys);
        }
        QJsonObject o{{u"v"_s, 1}, {u"role"_s, role}, {u"schema"_s, schema}, {u"tables"_s, tables}};
        if (m_everything)
            o.insert(u"all"_s, true);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    };
    QByteArray text = encode(true);
    // The short form is a second full encoding, tried only when the keyed form is over maxBytes.
    if (text.size() > maxBytes)
        text = encode(false);
    return text;
}

std::optional<ChangeSet> ChangeSet::fromPayload(const QByteArray &payload)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
    // Text that is not a JSON object, has a version other than 1, or lacks a tables object is
    // rejected.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    if (o.value(u"v"_s).toInt() != 1 || !o.value(u"tables"_s).isObject())
        return std::nullopt;
    ChangeSet c;
    c.role = o.value(u"role"_s).toString();
    c.schema = o.value(u"schema"_s).toString();
    c.m_everything = o.value(u"all"_s).toBool();
    const QJsonObject tables = o.value(u"tables"_s).toObject();
    for (auto it = tables.constBegin(); it != tables.constEnd(); ++it) {
        const QString table = canonical(it.key());
        if (it->isArray()) {
            const QJsonArray keys = it->toArray();
            Table &t = c.m_tables[table];
            for (const QJsonValue &k : keys) {
                t.keys.insert(k.toInt());
                // Each key adds one statement and one keyed write, so a listed table stays keyed
                // and allRows is false.
                t.statements += 1;
                t.keyed += 1;
            }
            if (keys.isEmpty())
                t.statements += 1; // a table named without rows counts as wholly written
        } else {
            // Null or any other non-array value means the whole table; a "*" name sets the
            // everything flag.
            c.noteStatement(table);
        }
    }
    return c;
}

QString ChangeSet::describe() const
{
    QStringList what;
    // Under the everything flag no table words are listed, so the generic sentence is used.
    if (!m_everything)
        for (const QString &table : tables())
            if (const QString word = rowsWord(table); !what.contains(word))
                what << word;
    // Example in Latvian: tables Risks and Vieta, sorted, give "riski, darba vietas".
    QString text = what.isEmpty() ? tx(u"cits lietotājs mainīja datus"_s, u"another user changed the data"_s)
                                  : what.join(u", "_s);
    // The role follows after a semicolon when known.
    if (!role.isEmpty())
        text += tx(u"; lietotājs %1"_s, u"; user %1"_s).arg(role);
    return text;
}

} // namespace risks
