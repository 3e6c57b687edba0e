/*
 * Reads the change journal back for windows and documents. readJournal builds a WHERE clause from
 * whichever filter parts are set, binding each value as a parameter, and hands rows to a callback
 * newest first; journalEntries gathers that stream into a list. journalUsers and recordKinds
 * supply the choices a filter can name. riskLevelHistory replays one workplace risk's journal rows
 * oldest first, parsing their stored JSON value lists and turning each assessment code into a
 * matrix level through assessedLevel.
 */
#include "data/JournalRead.h"

#include "data/Connection.h"
#include "data/Journal.h"
#include "data/RiskMatrix.h"
#include "data/Texts.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Columns are read by position, so their order here must match kColumns: id, time, user, kind,
// table, key, description, old values, new values.
JournalEntry entryOf(const Rows &q)
{
    return {q.value(0).toLongLong(), dateTimeFromDb(q.value(1)), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(),   q.value(5).toInt(),          q.value(6).toString(), q.value(7).toString(),
            q.value(8).toString()};
}

const QString kColumns = u"IzmainasID, Laiks, Lietotajs, Veids, Tabula, Ieraksts, Apraksts, Vecas, Jaunas"_s;

// Text that is empty or not a JSON object gives an empty map, so a field that is missing or
// unreadable counts as absent and does not throw.
QVariantMap valuesOf(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
}

} // namespace

void readJournal(const Connection &db, const JournalFilter &filter, const std::function<void(const JournalEntry &)> &row)
{
    QStringList where;
    QVariantList values;
    if (filter.from.isValid()) {
        where << u"Laiks >= ?"_s;
        // The lower bound is midnight at the start of from, so that whole day is included.
        values << dateTimeToDb(filter.from.startOfDay());
    }
    if (filter.to.isValid()) {
        where << u"Laiks < ?"_s;
        // The upper bound is exclusive, at the midnight after to. With from and to on the same
        // day, only rows from that day's midnight up to the next midnight match.
        values << dateTimeToDb(filter.to.addDays(1).startOfDay());
    }
    if (!filter.user.isEmpty()) {
        where << u"Lietotajs = ?"_s;
        values << filter.user;
    }
    if (!filter.table.isEmpty()) {
        where << u"Tabula = ?"_s;
        values << filter.table;
    }
    // The scope's column is named here, never taken from outside.
    const auto scopeColumn = [](JournalFilter::Scope scope) -> QString {
        switch (scope) {
        case JournalFilter::Scope::Everything:
            return {};
        case JournalFilter::Scope::Unit:
            return u"StrVienID"_s;
        case JournalFilter::Scope::Environment:
            return u"VideID"_s;
        case JournalFilter::Scope::Workplace:
            return u"VietaID"_s;
        case JournalFilter::Scope::Risk:
            return u"VRisksID"_s;
        case JournalFilter::Scope::Employee:
            return u"PersonalsID"_s;
        }
        return {};
    };
    // The key is bound only when the scope names a column. With Everything, key is ignored and no
    // column condition is added.
    if (const QString column = scopeColumn(filter.scope); !column.isEmpty()) {
        where << column + u" = ?"_s;
        values << filter.key;
    }
    // Rows with the same Laiks are ordered by IzmainasID, so entries written in the same instant
    // still come out in a fixed, newest-first order.
    const QString sql = u"SELECT %1 FROM Izmainas%2 ORDER BY Laiks DESC, IzmainasID DESC"_s.arg(
        kColumns, where.isEmpty() ? QString() : u" WHERE "_s + where.join(u" AND "_s));
    // Each row goes to the callback as soon as it is read. An exception from exec or from the
    // callback ends the read.
    for (Rows q = db.exec(sql, values); q.next();)
        row(entryOf(q));
}

QList<JournalEntry> journalEntries(const Connection &db, const JournalFilter &filter)
{
    QList<JournalEntry> out;
    readJournal(db, filter, [&](const JournalEntry &e) { out.append(e); });
    return out;
}

QStringList journalUsers(const Connection &db)
{
    QStringList out;
    // Rows with a NULL user are left out. The sort uses the dialect's Latvian ordering expression
    // rather than plain byte order.
    for (Rows q = db.exec(u"SELECT DISTINCT Lietotajs FROM Izmainas WHERE Lietotajs IS NOT NULL ORDER BY %1"_s.arg(
             db.dialect().latvian(u"Lietotajs"_s)));
         q.next();)
        out << q.value(0).toString();
    return out;
}

const QList<RecordKind> &recordKinds()
{
    // Built once on the first call and shared by every later caller.
    static const QList<RecordKind> all{
        {u"StrVien"_s, u"Struktūrvienība"_s, u"Department"_s},
        {u"Vide"_s, u"Darba vide"_s, u"Working area"_s},
        {u"Vieta"_s, u"Darba vieta"_s, u"Working place"_s},
        {u"VRisks"_s, u"Darba vietas risks"_s, u"Working place risk"_s},
        {u"VRisksKaitigums"_s, u"Riska kaitīgais faktors"_s, u"Harm of a risk"_s},
        {u"VRisksIALidzGrupa"_s, u"Riska IA līdzekļu grupa"_s, u"PPE group of a risk"_s},
        {u"VRisksPasak"_s, u"Riska pasākums"_s, u"Measure of a risk"_s},
        {u"VPersonals"_s, u"Darbinieks darba vietā"_s, u"Employee at working place"_s},
        {u"VidePersonals"_s, u"Darbinieks darba vidē"_s, u"Employee in working area"_s},
        {u"VPersInstr"_s, u"Darbinieka instrukcija"_s, u"Employee's instruction"_s},
        {u"VPersInstrum"_s, u"Darbinieka instruments"_s, u"Employee's tool"_s},
        {u"VideRisks"_s, u"Darba vides novērtējums"_s, u"Working area assessment"_s},
        {u"Personals"_s, u"Darbinieks"_s, u"Employee"_s},
        {u"IALidzPers"_s, u"Izsniegts IA līdzeklis"_s, u"Issued protection device"_s},
        {u"IALidz"_s, u"IA līdzeklis"_s, u"Protection device"_s},
        {u"IALidzGrupa"_s, u"IA līdzekļu grupa"_s, u"PPE group"_s},
        {u"Faktors"_s, u"Faktors"_s, u"Factor"_s},
        {u"Risks"_s, u"Risks"_s, u"Risk"_s},
        {u"RisksPasak"_s, u"Pasākums"_s, u"Measure"_s},
        {u"RisksKaitigums"_s, u"Riska kaitīgums (katalogā)"_s, u"Harm of a catalogue risk"_s},
        {u"Kaitigums"_s, u"Kaitīgais faktors"_s, u"Harmful factor"_s},
        {u"Instrukcija"_s, u"Instrukcija"_s, u"Instruction"_s},
        {u"InstrumentsGrupa"_s, u"Instrumentu grupa"_s, u"Tool group"_s},
        {u"Instruments"_s, u"Instruments"_s, u"Tool"_s},
        {u"Amats"_s, u"Amats"_s, u"Position"_s},
        {u"Uznemums"_s, u"Organizācija"_s, u"Company"_s},
    };
    return all;
}

QString recordKindText(const QString &table)
{
    for (const RecordKind &k : recordKinds())
        if (k.table == table)
            return tx(k.latvian, k.english);
    // A table missing from the list is returned under its own name, so journal rows for it can
    // still be shown.
    return table;
}

int assessedLevel(int method, const QString &code)
{
    if (code.trimmed().isEmpty())
        return 0;
    // Every cell of the method's matrix is checked until one has exactly the trimmed code. Method
    // 1 returns that cell's level, and any other method returns its index. An empty or unmatched
    // code gives 0.
    for (int r = 1; r <= matrixRowCount(method); ++r)
        for (int c = 1; c <= matrixColumnCount(method); ++c)
            if (const MatrixCell *cell = matrixCell(method, r, c); cell && cell->code == code.trimmed())
                return method == 1 ? cell->level : cell->index;
    return 0;
}

QList<LevelPoint> riskLevelHistory(const Connection &db, int vRisksID, int method)
{
    QList<LevelPoint> points;
    const QString field = u"Novertejums"_s;
    for (Rows q = db.exec(u"SELECT Laiks, Veids, Vecas, Jaunas FROM Izmainas WHERE Tabula = 'VRisks' AND Ieraksts = ? "
                          "ORDER BY Laiks, IzmainasID"_s,
                          {vRisksID});
         q.next();) {
        const QDateTime time = dateTimeFromDb(q.value(0));
        const QString kind = q.value(1).toString();
        const QVariantMap oldValues = valuesOf(q.value(2).toString()), newValues = valuesOf(q.value(3).toString());
        if (kind == journal::kindWord(journal::Kind::Deleted)) {
            // A deletion adds a point with an empty code and level 0, and nothing else for that
            // row.
            points.append({time, QString(), 0});
            continue;
        }
        // A change that touched Novertejums in neither Vecas nor Jaunas adds no point. An addition
        // always adds one, even when the field is absent.
        if (kind == journal::kindWord(journal::Kind::Changed) && !newValues.contains(field) && !oldValues.contains(field))
            continue;
        // Before the first change the journal knows, the risk had its old value.
        if (points.isEmpty() && kind == journal::kindWord(journal::Kind::Changed)) {
            const QString before = oldValues.value(field).toString();
            points.append({time, before, assessedLevel(method, before)});
        }
        // If a change lists the field only in Vecas, this code is empty and the point's level is
        // 0.
        const QString code = newValues.value(field).toString();
        points.append({time, code, assessedLevel(method, code)});
    }
    return points;
}

} // namespace risks
