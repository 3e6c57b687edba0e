/*
 * Checks a database against the expected schema and repairs broken references. compareStructure
 * walks a fixed list of tables and reads each live table's columns through liveFields. liveFields
 * maps each engine's declared types to the type codes and widths that schema::Field uses, and the
 * check writes one report line per mismatch. repairIntegrity counts, journals and then deletes or
 * clears dangling references, all inside one transaction. writeReport turns either report into
 * Baltic code page text and puts it in place through a TargetFile. The structure check used by the
 * rest of the program goes through a hook that the window layer installs.
 */
#include "data/StructureCheck.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/TargetFile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>
#include <functional>
#include <stdexcept>

namespace risks {

namespace {

// The installed check. It stays null until setStructureCheckHook is called, and while it is null
// checkTableStructure reports a match.
StructureCheckHook g_hook = nullptr;

// The order in which the tables are examined and reported.
const QStringList &tableOrder()
{
    // Built once on first use. compareStructure examines and reports exactly these tables in this
    // order, so a database table not named here is never looked at.
    static const QStringList order = {
        QStringLiteral("Amats"), QStringLiteral("Faktors"), QStringLiteral("IALidz"),
        QStringLiteral("IALidzGrupa"), QStringLiteral("IALidzPers"), QStringLiteral("Instrukcija"),
        QStringLiteral("Instruments"), QStringLiteral("InstrumentsGrupa"), QStringLiteral("Kaitigums"),
        QStringLiteral("Personals"), QStringLiteral("Risks"), QStringLiteral("RisksKaitigums"),
        QStringLiteral("RisksPasak"), QStringLiteral("StrVien"), QStringLiteral("Uznemums"),
        QStringLiteral("Vide"), QStringLiteral("VidePersonals"), QStringLiteral("VideRisks"),
        QStringLiteral("Vieta"), QStringLiteral("VPersInstr"), QStringLiteral("VPersInstrum"),
        QStringLiteral("VPersonals"), QStringLiteral("VRisks"), QStringLiteral("VRisksIALidzGrupa"),
        QStringLiteral("VRisksKaitigums"), QStringLiteral("VRisksPasak")};
    return order;
}

// One column as read from the live database, in the same type code and width terms as
// schema::Field so the two compare directly. Every type without a size gets width 10.
struct LiveField
{
    QString name;
    int typeCode = 0;
    int width = 10;
};

// Maps an SQLite declared type to the type code and display width.
LiveField fromSqlite(const QString &name, const QString &declared, bool primaryKey)
{
    // Declared types are matched regardless of case and surrounding blanks, so " varchar(40) " is
    // read as VARCHAR(40).
    const QString t = declared.trimmed().toUpper();
    // Tried before the prefix tests below. A sized text type such as VARCHAR(40) or NVARCHAR (40)
    // yields code 24 with width 40, while an unsized VARCHAR falls through to code 16.
    static const QRegularExpression sized(QStringLiteral("^(?:N?VARCHAR|N?CHAR|CHARACTER VARYING|CHARACTER)\\s*\\(\\s*(\\d+)"));
    const auto m = sized.match(t);
    if (m.hasMatch())
        return {name, 24, m.captured(1).toInt()};
    // Any declared type starting with INT, such as INTEGER, lands here. A column that is part of
    // the primary key gets code 14 instead of 3.
    if (t.startsWith(QLatin1String("INT")) || t.startsWith(QLatin1String("BIGINT"))
        || t.startsWith(QLatin1String("SMALLINT")) || t.startsWith(QLatin1String("LONG")))
        return {name, primaryKey ? 14 : 3, 10};
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")))
        return {name, 11, 18};
    if (t.startsWith(QLatin1String("BOOL")) || t == QLatin1String("BIT"))
        return {name, 5, 5};
    if (t.startsWith(QLatin1String("FLOAT")) || t.startsWith(QLatin1String("REAL"))
        || t.startsWith(QLatin1String("DOUBLE")) || t.startsWith(QLatin1String("NUMERIC"))
        || t.startsWith(QLatin1String("DECIMAL")) || t.startsWith(QLatin1String("SINGLE")))
        return {name, 6, 10};
    if (t.startsWith(QLatin1String("TEXT")) || t.startsWith(QLatin1String("CLOB"))
        || t.startsWith(QLatin1String("MEMO")) || t.startsWith(QLatin1String("VARCHAR"))
        || t.startsWith(QLatin1String("CHAR")))
        return {name, 16, 10};
    // SQLite lets a column be declared with no type at all; such a column is given the same code
    // as a BLOB.
    if (t.isEmpty() || t.startsWith(QLatin1String("BLOB")))
        return {name, 15, 10};
    // Anything unrecognised gets code 0, the same code liveFields gives a column missing from the
    // metadata.
    return {name, 0, 10};
}

// Maps a PostgreSQL column to the type code and display width.
LiveField fromPostgres(const QString &name, const QString &dataType, const QVariant &length, bool identity)
{
    // information_schema reports types in lower-case long form, so these are exact comparisons.
    // The one exception is timestamp, which is matched as a prefix because it comes with or
    // without a time zone.
    const QString t = dataType.toLower();
    // identity plays the part of the SQLite primary key flag here: 14 instead of 3.
    if (t == QLatin1String("integer") || t == QLatin1String("bigint") || t == QLatin1String("smallint"))
        return {name, identity ? 14 : 3, 10};
    // A varchar or char with a declared length becomes a sized field, e.g. varchar(40) gives code
    // 24 and width 40. A varchar without a length is read as text on the next test.
    if ((t == QLatin1String("character varying") || t == QLatin1String("character")) && !length.isNull())
        return {name, 24, length.toInt()};
    if (t == QLatin1String("text") || t == QLatin1String("character varying"))
        return {name, 16, 10};
    if (t.startsWith(QLatin1String("timestamp")) || t == QLatin1String("date"))
        return {name, 11, 18};
    if (t == QLatin1String("boolean"))
        return {name, 5, 5};
    if (t == QLatin1String("real") || t == QLatin1String("double precision") || t == QLatin1String("numeric"))
        return {name, 6, 10};
    if (t == QLatin1String("bytea"))
        return {name, 15, 10};
    return {name, 0, 10};
}

// The live table's fields in column order; nothing when the table cannot be read.
std::optional<std::vector<LiveField>> liveFields(const Connection &db, const QString &table)
{
    // Column names in the order a SELECT returns them. The type metadata below is only looked up
    // by name, so this list fixes the reported order.
    QStringList columnOrder;
    try {
        // WHERE 1 = 0 returns no rows but still a full record of the columns. A failure here, such
        // as a missing table, is the only failure turned into nullopt.
        Rows q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            columnOrder << rec.fieldName(i);
    } catch (const DbError &) {
        return std::nullopt;
    }
    QHash<QString, LiveField> byName;
    // Looks only in the connection's current schema. Table names are compared lower-cased because
    // PostgreSQL stores unquoted names folded to lower case.
    if (db.engine() == Engine::PostgreSQL) {
        Rows q = db.exec(QStringLiteral(
            "SELECT column_name, data_type, character_maximum_length, is_identity, column_default "
            "FROM information_schema.columns WHERE table_schema = current_schema() "
            "AND lower(table_name) = lower(?) ORDER BY ordinal_position"), {table});
        while (q.next()) {
            // A column counts as an identity either when it is declared as an identity column or
            // when its default draws from a sequence, as serial columns do.
            const bool identity = q.value(3).toString() == QLatin1String("YES")
                                  || q.value(4).toString().startsWith(QLatin1String("nextval("));
            const LiveField f = fromPostgres(q.value(0).toString(), q.value(1).toString(), q.value(2), identity);
            // Keyed in lower case so the lookup below matches whatever case the SELECT record
            // used.
            byName.insert(f.name.toLower(), f);
        }
    } else {
        Rows q = db.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (q.next()) {
            const LiveField f = fromSqlite(q.value(1).toString(), q.value(2).toString(), q.value(5).toInt() > 0);
            byName.insert(f.name.toLower(), f);
        }
    }
    std::vector<LiveField> out;
    for (const QString &name : columnOrder)
        out.push_back(byName.value(name.toLower(), LiveField{name, 0, 10}));
    return out;
}

// Indents a field line under its table's heading, with the field name padded by padName.
QString fieldLine(const QString &name, const QString &what)
{
    return QStringLiteral("     Lauks: ") + padName(name) + QLatin1Char(' ') + what;
}

} // namespace

void setStructureCheckHook(StructureCheckHook hook)
{
    g_hook = hook;
}

bool checkTableStructure(const QString &mode)
{
    // Without a hook, every database passes.
    return g_hook ? g_hook(mode) : true;
}

QString padName(const QString &name)
{
    // Example: "Vide" becomes "Vide" followed by a blank and 15 dots, 20 characters in all. A name
    // of 19 or more characters shows no dots, and a longer one is cut.
    return (name + QStringLiteral(" ...................")).left(20);
}

StructureResult compareStructure(const Connection &db)
{
    StructureResult r;
    // This heading is the report's first line, as StructureResult expects.
    r.lines << QStringLiteral("Datu tabulu struktūras pārbaudes rezultāti");
    for (const QString &tableName : tableOrder()) {
        const schema::Table *expected = schema::table(tableName);
        r.lines << QStringLiteral("*** Tabula: ") + padName(tableName) + QStringLiteral(" Pārbaudīts");
        const auto live = liveFields(db, tableName);
        // A table that cannot be read is reported as missing, fails the check, and its fields are
        // skipped.
        if (!live) {
            r.lines << QStringLiteral("            UZMANĪBU, KĻŪDA .... TABULA ") + tableName
                           + QStringLiteral(" NAV ATRASTA!!!!!!!!!!");
            r.passed = false;
            continue;
        }
        // First pass, over the live columns: extra, wrongly typed or wrongly sized fields. Each
        // field gets at most one line, because width is compared only when the type already
        // matches.
        for (const LiveField &f : *live) {
            const schema::Field *want = expected->field(f.name);
            if (!want) {
                // An extra field whose name starts with x or _ gets a milder note. Neither kind of
                // extra field fails the check.
                const bool marked = f.name.startsWith(QLatin1Char('x')) || f.name.startsWith(QLatin1Char('_'));
                r.lines << fieldLine(f.name, marked ? QStringLiteral("Lauks nav vajadzīgs")
                                                    : QStringLiteral("Atrasts nevajadzīgs lauks (lauks tabulā nav paredzēts)"));
            } else if (f.typeCode != want->typeCode) {
                r.lines << fieldLine(want->name, QStringLiteral("Lauka tips nav pareizs, jābūt ") + want->typeDescription);
                r.passed = false;
            } else if (f.width != want->width) {
                r.lines << fieldLine(want->name, QStringLiteral("Lauka izmērs nav pareizs, atrasts %1, vajag %2")
                                                     .arg(f.width).arg(want->width));
                r.passed = false;
            }
        }
        // Second pass, over the expected fields. Each one absent from the live table, compared
        // without regard to case, fails the check.
        for (const schema::Field &want : expected->fields) {
            bool present = false;
            for (const LiveField &f : *live)
                present = present || f.name.compare(want.name, Qt::CaseInsensitive) == 0;
            if (!present) {
                r.lines << fieldLine(want.name, QStringLiteral("Lauks nav atrasts, lauks nepieciešams darbam."));
                r.passed = false;
            }
        }
    }
    return r;
}

QString integrityReportTitle()
{
    return QStringLiteral("Datu integritātes pārbaudes rezultāti");
}

namespace {

// The journal keeps a repair as one row per rule with its count.
QString repairHeading(const QString &line)
{
    // mid(4) drops the leading "*** " of a report line. So "*** Tabula: Vide --- dzēsti 3
    // ieraksti" becomes the heading with "Tabula: Vide --- dzēsti 3 ieraksti" in brackets.
    return QStringLiteral("Datu integritātes pārbaude (") + line.mid(4) + QLatin1Char(')');
}

} // namespace

IntegrityResult repairIntegrity(Connection &db, const std::function<void(const QStringList &)> &record)
{
    // A row is an orphan when its reference names a key its parent table
    // lacks. Written as NOT EXISTS so that both engines plan an anti-join
    // over the parent's key, whatever the size of the tables; a NOT IN over
    // a large key set degrades to a scan per row on the server. A reference
    // left empty is no orphan, as with NOT IN.
    struct Rule
    {
        // suffix is appended to the report line after the count. It is empty for the cleared
        // rules, whose line is built from reference and parent instead.
        QString table, reference, parent, suffix;
        QString where() const
        {
            // For table Vieta, reference VideID and parent Vide this reads: Vieta.VideID IS NOT
            // NULL AND NOT EXISTS (SELECT 1 FROM Vide WHERE Vide.VideID = Vieta.VideID).
            return QStringLiteral("%1.%2 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %3 WHERE %3.%2 = %1.%2)")
                .arg(table, reference, parent);
        }
    };
    const QString records = QStringLiteral(" ieraksti");
    // Links to catalogue rows that are gone: the link goes, as an orphan does.
    const auto catalogue = [](const char *reference, const char *parent) {
        // For PersonalsID and Personals this gives " ieraksti, PersonalsID nav Personals".
        return QStringLiteral(" ieraksti, %1 nav %2").arg(QLatin1String(reference), QLatin1String(parent));
    };
    // Order matters within the single pass, because one delete can orphan rows further down.
    // Removing orphaned Vide rows leaves Vieta rows whose VideID is gone, and the Vieta rule that
    // follows removes them, then VPersonals, then VPersInstr. A rule placed above its parent's
    // would leave such rows behind.
    const std::vector<Rule> rules = {
        {QStringLiteral("Risks"), QStringLiteral("FaktorsID"), QStringLiteral("Faktors"), records},
        {QStringLiteral("RisksKaitigums"), QStringLiteral("RisksID"), QStringLiteral("Risks"), records},
        {QStringLiteral("RisksPasak"), QStringLiteral("RisksID"), QStringLiteral("Risks"), records},
        {QStringLiteral("Vide"), QStringLiteral("StrVienID"), QStringLiteral("StrVien"), records},
        {QStringLiteral("Vieta"), QStringLiteral("VideID"), QStringLiteral("Vide"), records},
        {QStringLiteral("VPersonals"), QStringLiteral("VietaID"), QStringLiteral("Vieta"), records},
        {QStringLiteral("VPersonals"), QStringLiteral("PersonalsID"), QStringLiteral("Personals"), catalogue("PersonalsID", "Personals")},
        {QStringLiteral("VPersInstr"), QStringLiteral("VPersonalsID"), QStringLiteral("VPersonals"), records},
        {QStringLiteral("VPersInstr"), QStringLiteral("InstrukcijaID"), QStringLiteral("Instrukcija"), catalogue("InstrukcijaID", "Instrukcija")},
        {QStringLiteral("VPersInstrum"), QStringLiteral("VPersonalsID"), QStringLiteral("VPersonals"), records},
        {QStringLiteral("VPersInstrum"), QStringLiteral("InstrumentsID"), QStringLiteral("Instruments"), catalogue("InstrumentsID", "Instruments")},
        {QStringLiteral("VRisks"), QStringLiteral("VietaID"), QStringLiteral("Vieta"), records},
        {QStringLiteral("VRisks"), QStringLiteral("RisksID"), QStringLiteral("Risks"), catalogue("RisksID", "Risks")},
        {QStringLiteral("VRisksPasak"), QStringLiteral("VRisksID"), QStringLiteral("VRisks"),
         QStringLiteral(" ieraksti (pasākumi no citiem R), VRisksID nav VRisks")},
        {QStringLiteral("VRisksPasak"), QStringLiteral("RisksPasakID"), QStringLiteral("RisksPasak"),
         QStringLiteral(" ieraksti, RisksPasakID nav RisksPasak")},
        {QStringLiteral("VRisksKaitigums"), QStringLiteral("VRisksID"), QStringLiteral("VRisks"), records},
        {QStringLiteral("VRisksKaitigums"), QStringLiteral("KaitigumsID"), QStringLiteral("Kaitigums"), catalogue("KaitigumsID", "Kaitigums")},
        {QStringLiteral("VRisksIALidzGrupa"), QStringLiteral("VRisksID"), QStringLiteral("VRisks"), records},
        {QStringLiteral("VRisksIALidzGrupa"), QStringLiteral("IALidzGrupaID"), QStringLiteral("IALidzGrupa"), catalogue("IALidzGrupaID", "IALidzGrupa")},
        {QStringLiteral("RisksKaitigums"), QStringLiteral("KaitigumsID"), QStringLiteral("Kaitigums"), catalogue("KaitigumsID", "Kaitigums")},
        {QStringLiteral("VideRisks"), QStringLiteral("RisksID"), QStringLiteral("Risks"), catalogue("RisksID", "Risks")},
        {QStringLiteral("VidePersonals"), QStringLiteral("PersonalsID"), QStringLiteral("Personals"), catalogue("PersonalsID", "Personals")},
        {QStringLiteral("IALidzPers"), QStringLiteral("IALidzID"), QStringLiteral("IALidz"), catalogue("IALidzID", "IALidz")},
        {QStringLiteral("IALidzPers"), QStringLiteral("PersonalsID"), QStringLiteral("Personals"), catalogue("PersonalsID", "Personals")},
    };
    IntegrityResult r;
    // Everything, including the report callback, runs inside the body handed to transact.
    db.transact([&] {
    // Cleared at the start of the body, so r holds only what this run of the body found.
    r = {};
    r.lines << integrityReportTitle();
    for (const Rule &rule : rules) {
        // Counted first so the journal and the report can state how many rows go, and so a rule
        // with nothing to do writes nothing at all.
        const int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(rule.table, rule.where())).toInt();
        if (n < 1)
            continue;
        const QString line = QStringLiteral("*** Tabula: %1 --- dzēsti %2").arg(rule.table).arg(n) + rule.suffix;
        // The journal entry is written before the DELETE it describes, within the same
        // transaction.
        db.summarizeJournal(repairHeading(line));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(rule.table, rule.where()));
        r.lines << line;
        r.found = true;
    }
    // Measures linked to a workplace risk whose risk is not the measure's own.
    const QString wrong = QStringLiteral(
        "SELECT VRisksPasak.VRisksPasakID FROM VRisksPasak "
        "JOIN VRisks ON VRisks.VRisksID = VRisksPasak.VRisksID "
        "JOIN RisksPasak ON RisksPasak.RisksPasakID = VRisksPasak.RisksPasakID "
        "WHERE VRisks.RisksID <> RisksPasak.RisksID");
    // A measure row is wrongly linked when its workplace risk and its measure belong to different
    // risks. The subquery is counted through a derived table and then reused as the key list for
    // the DELETE. It runs after the orphan rules, so its joins see only rows whose references
    // still exist.
    const int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) w").arg(wrong)).toInt();
    if (n > 0) {
        const QString line = QStringLiteral("*** Tabula: VRisksPasak --- dzēsti nepareizi piesaistīti %1 ieraksti").arg(n);
        db.summarizeJournal(repairHeading(line));
        db.exec(QStringLiteral("DELETE FROM VRisksPasak WHERE VRisksPasakID IN (%1)").arg(wrong));
        r.lines << line;
        r.found = true;
    }
    // A record that names a catalogue row that is gone keeps its own data:
    // only the reference is emptied (an employee without a position, an item
    // or a tool without a group).
    const std::vector<Rule> cleared = {
        {QStringLiteral("Personals"), QStringLiteral("StrVienID"), QStringLiteral("StrVien"), {}},
        {QStringLiteral("Personals"), QStringLiteral("AmatsID"), QStringLiteral("Amats"), {}},
        {QStringLiteral("IALidz"), QStringLiteral("IALidzGrupaID"), QStringLiteral("IALidzGrupa"), {}},
        {QStringLiteral("Instruments"), QStringLiteral("InstrumentsGrupaID"), QStringLiteral("InstrumentsGrupa"), {}},
    };
    // Unlike the rules above, these keep the row and set only the reference to NULL. Because
    // where() requires IS NOT NULL, a cleared row is not counted again on a later run.
    for (const Rule &rule : cleared) {
        const int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(rule.table, rule.where())).toInt();
        if (n < 1)
            continue;
        const QString line = QStringLiteral("*** Tabula: %1 --- notīrītas %2 atsauces, %3 nav %4")
                                 .arg(rule.table).arg(n).arg(rule.reference, rule.parent);
        db.summarizeJournal(repairHeading(line));
        db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3").arg(rule.table, rule.reference, rule.where()));
        r.lines << line;
        r.found = true;
    }
    // record gets the full report, title included, after every repair has run. With no callback,
    // the lines are only returned.
    if (record)
        record(r.lines);
    });
    return r;
}

QByteArray toWindows1257(const QString &text)
{
    // Built once on first use. It maps UTF-16 code units to single bytes in the Baltic code page.
    static const QHash<ushort, char> table = [] {
        QHash<ushort, char> t;
        const std::pair<ushort, unsigned char> pairs[] = {
            {0x0100, 0xC2}, {0x0101, 0xE2}, {0x010C, 0xC8}, {0x010D, 0xE8}, {0x0112, 0xC7}, {0x0113, 0xE7},
            {0x0122, 0xCC}, {0x0123, 0xEC}, {0x012A, 0xCE}, {0x012B, 0xEE}, {0x0136, 0xCD}, {0x0137, 0xED},
            {0x013B, 0xCF}, {0x013C, 0xEF}, {0x0145, 0xD2}, {0x0146, 0xF2}, {0x0160, 0xD0}, {0x0161, 0xF0},
            {0x016A, 0xDB}, {0x016B, 0xFB}, {0x017D, 0xDE}, {0x017E, 0xFE}, {0x014C, 0xD4}, {0x014D, 0xF4},
            {0x0156, 0xAA}, {0x0157, 0xBA}, {0x00D6, 0xD6}, {0x00F6, 0xF6}, {0x00DC, 0xDC}, {0x00FC, 0xFC},
            {0x00C4, 0xC4}, {0x00E4, 0xE4}, {0x00D5, 0xD5}, {0x00F5, 0xF5}, {0x00A0, 0xA0}};
        for (const auto &[unicode, byte] : pairs)
            t.insert(unicode, char(byte));
        return t;
    }();
    QByteArray out;
    out.reserve(text.size());
    // Works per UTF-16 unit. ASCII passes through unchanged and each unit without an entry becomes
    // '?', so a character outside the Basic Multilingual Plane turns into two '?'.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out.append(char(c.unicode()));
        else
            out.append(table.value(c.unicode(), '?'));
    }
    return out;
}

void writeReport(const QString &path, const QStringList &lines)
{
    // Written beside the file and put in its place whole: a failed write
    // leaves the last results as they were.
    TargetFile target(path);
    // Checked before any byte is written. A folder, a read-only file, or a missing or unwritable
    // folder throws with the refusal text and leaves nothing behind.
    if (const QString refused = target.refusal(); !refused.isEmpty())
        throw std::runtime_error(refused.toStdString());
    // Writes to the temporary part file in the target's folder, never to the target itself.
    QFile file(target.partPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += toWindows1257(line) + "\r\n";
    // A short write or a failed flush throws. The target's destructor then removes the part file,
    // since it was never committed.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    // Closed before commit so the rename moves a complete, closed file.
    file.close();
    // commit removes the part file itself when the rename fails and leaves its message in error().
    if (!target.commit())
        throw std::runtime_error(target.error().toStdString());
}

} // namespace risks
