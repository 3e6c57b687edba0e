// Several programs on one database at once: this program starts N processes
// of itself on a fresh demo organisation, each doing a random mix of the
// program's own data functions for a fixed time (catalogue deletes and links,
// every editor from a read a moment old, equipment issue and write-off, tree
// edits), mostly on the first rows of each table so that they meet. It counts
// how every call ended, then checks the database: the integrity repair finds
// nothing, the structure is the expected one, no key points to a row that is
// gone, and no equipment item has given out more pieces than it has.
//
//   risks_workload [--engine sqlite|postgresql] [--processes 8] [--seconds 30] [--size 1]
//
// PostgreSQL: the server named by RISKS_TEST_PGHOST and friends, as
// scripts/test-postgres prints them; a schema of its own is made and dropped.
// Exit status 0 when no call failed other than with a plain refusal (on the
// embedded database, "another user is writing" after the wait counts as one)
// and the checks found nothing; 77 when no server is named for PostgreSQL.
// The tests run a short form of it (bench/CMakeLists.txt).

#include "assess/Assessment.h"
#include "assess/VideNovertData.h"
#include "assign/CopyPaste.h"
#include "assign/Placements.h"
#include "assign/RiskLinks.h"
#include "assign/WorkerItems.h"
#include "assign/WorkplaceRisks.h"
#include "catalog/DocCatalogData.h"
#include "catalog/Personnel.h"
#include "catalog/RiskCatalog.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Demo.h"
#include "data/Dialect.h"
#include "data/GuardedDelete.h"
#include "data/Schema.h"
#include "data/StructureCheck.h"
#include "medical/ExamPlan.h"
#include "ppe/IALidzData.h"
#include "support/TestServer.h"
#include "tree/StructureEditing.h"
#include "tree/UznemumsData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;

namespace risks::workload {
namespace {

// A worker sends these values to the controller as plain integers, so both sides rely on this same
// order. NothingToDo is later left out of the calls that worked on a row.
enum class Outcome { Saved, Refused, ChangedMeanwhile, Busy, Failure, NothingToDo };

// Labels for the controller's report; an outcome that is not listed gives an empty string.
QString outcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Saved:
        return u"saved"_s;
    case Outcome::Refused:
        return u"refused (plain message)"_s;
    case Outcome::ChangedMeanwhile:
        return u"changed meanwhile"_s;
    case Outcome::Busy:
        return u"another user writing"_s;
    case Outcome::Failure:
        return u"FAILURE"_s;
    case Outcome::NothingToDo:
        return u"nothing to work on"_s;
    }
    return {};
}

// One worker process: its connection, its dice and its counts.
class Worker
{
public:
    // Each process gets its own seed from the controller, so the dice differ between workers.
    // number goes into every generated name, so names from different processes never clash.
    Worker(Connection &connection, quint32 seed, int number) : c(connection), m_rng(seed), m_number(number) {}

    Connection &c;

    // Returns 0 to n-1. chance(30) is true for the 30 values of below(100) that are under 30.
    int below(int n) { return int(m_rng.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // A name no other process or call uses, short enough for a 10-character code.
    QString name(const char *prefix) { return u"%1%2-%3"_s.arg(QString::fromUtf8(prefix)).arg(m_number).arg(++m_serial); }
    // The moment between what a window read and what the user saves.
    void pause() { QThread::usleep(m_rng.bounded(3000)); }

    // A key of the table, 0 when it has no rows: four times in five one of
    // its first sixteen rows, where the processes meet, else any.
    int pick(const QString &table, const QString &where = {}, const QVariantList &values = {})
    {
        // The key column comes from the schema description, so pick works on any table that it
        // names.
        const QString key = schema::table(table)->key();
        const QString filter = where.isEmpty() ? QString() : u" WHERE "_s + where;
        if (chance(80)) {
            // The first sixteen keys in key order; one of them is drawn uniformly. A table with
            // only five rows gives one of those five, and an empty result gives 0.
            Rows q = c.exec(u"SELECT %1 FROM %2%3 ORDER BY %1 LIMIT 16"_s.arg(key, table, filter), values);
            QList<int> keys;
            while (q.next())
                keys << q.value(0).toInt();
            return keys.isEmpty() ? 0 : keys.at(below(int(keys.size())));
        }
        // Otherwise a random point between the smallest and largest key is chosen, and the first
        // live key at or above it is taken. For example, with low 3, high 10 and from 7 where row
        // 7 is deleted, the pick is 8.
        Rows range = c.exec(u"SELECT MIN(%1), MAX(%1) FROM %2%3"_s.arg(key, table, filter), values);
        // An empty table (or an empty filtered set) yields NULL from MIN, so the pick is 0.
        if (!range.next() || range.isNull(0))
            return 0;
        const int low = range.value(0).toInt(), high = range.value(1).toInt();
        // The range statement is ended before the next query runs on the same connection.
        range.finish();
        const int from = low + below(high - low + 1);
        // from is bound first because its placeholder comes before the where clause's placeholders
        // in the statement.
        Rows q = c.exec(u"SELECT %1 FROM %2 WHERE %1 >= ?%3 ORDER BY %1 LIMIT 1"_s.arg(
                            key, table, where.isEmpty() ? QString() : u" AND "_s + where),
                        QVariantList{from} + values);
        return q.next() ? q.value(0).toInt() : 0;
    }

    // Counts are keyed by operation name and outcome number. Only a non-empty message is kept.
    void count(const QString &op, Outcome outcome, const QString &message = {})
    {
        ++m_counts[{op, int(outcome)}];
        note(outcome, message);
    }
    // Keeps a message for the report (the first forty different ones).
    void note(Outcome outcome, const QString &message)
    {
        // Messages are cut to 200 characters. The set drops repeats, and the cap is checked before
        // inserting, so a full set of forty takes nothing new.
        if (!message.isEmpty() && m_messages[int(outcome)].size() < 40)
            m_messages[int(outcome)].insert(message.left(200));
    }

    // Writes tab-separated lines, count op outcome n and message outcome text, that the controller
    // parses from this process's standard output.
    void print() const
    {
        QTextStream out(stdout);
        for (const auto &[key, n] : m_counts)
            out << "count\t" << key.first << '\t' << key.second << '\t' << n << '\n';
        // Newlines inside a message become spaces, so each message stays on the single line the
        // controller splits on.
        for (const auto &[outcome, messages] : m_messages)
            for (const QString &m : messages)
                out << "message\t" << outcome << '\t' << QString(m).replace(u'\n', u' ') << '\n';
    }

private:
    QRandomGenerator m_rng;
    int m_number;
    int m_serial = 0;
    std::map<std::pair<QString, int>, int> m_counts;
    std::map<int, std::set<QString>> m_messages;
};

// For functions that report success as a bool, false becomes the given outcome.
Outcome savedOr(bool saved, Outcome otherwise)
{
    return saved ? Outcome::Saved : otherwise;
}

// An unchanged save counts as saved. Any value not handled here falls out as Failure.
Outcome ofCatalogSave(const catalog::SaveResult &r)
{
    switch (r.outcome) {
    case catalog::SaveResult::Saved:
    case catalog::SaveResult::Unchanged:
        return Outcome::Saved;
    case catalog::SaveResult::Refused:
        return Outcome::Refused;
    case catalog::SaveResult::ChangedMeanwhile:
        return Outcome::ChangedMeanwhile;
    }
    return Outcome::Failure;
}

using Operation = std::function<Outcome(Worker &)>;
// weight is a share of the total of all weights, which is 90. catalogue link, for example, is
// drawn 14 times in 90.
struct Op
{
    const char *name;
    int weight;
    Operation run;
};

// --- catalogue deletes ------------------------------------------------------

Outcome deleteCatalogueRow(Worker &w)
{
    // below(9) gives 0 to 8, so the default case handles 8. A pick of 0 breaks out to NothingToDo.
    // A false result from a delete counts as a refusal.
    switch (w.below(9)) {
    case 0:
        if (const int id = w.pick(u"Kaitigums"_s))
            return savedOr(deleteDocCatalogRow(w.c, u"Kaitigums"_s, id, kaitigumsLinks(), {}, {}), Outcome::Refused);
        break;
    case 1:
        if (const int id = w.pick(u"Instrukcija"_s))
            return savedOr(deleteDocCatalogRow(w.c, u"Instrukcija"_s, id, instrukcijaLinks(), {}, {}),
                           Outcome::Refused);
        break;
    case 2:
        if (const int id = w.pick(u"IALidzGrupa"_s))
            return savedOr(deleteIALidzGrupa(w.c, id, {}, {}), Outcome::Refused);
        break;
    case 3:
        if (const int id = w.pick(u"Amats"_s))
            return savedOr(deletePosition(w.c, id), Outcome::Refused);
        break;
    case 4:
        if (const int id = w.pick(u"StrVien"_s))
            return savedOr(deleteUnit(w.c, id), Outcome::Refused);
        break;
    case 5:
        if (const int id = w.pick(u"Personals"_s))
            return savedOr(deletePerson(w.c, id), Outcome::Refused);
        break;
    case 6: {
        // The three values 0 to 2 of catalog::Entry each map to one table, so the key is picked
        // from the table that deleteEntry will work on.
        const catalog::Entry entry = catalog::Entry(w.below(3));
        const QString table = entry == catalog::Entry::Factor ? u"Faktors"_s
                              : entry == catalog::Entry::Risk ? u"Risks"_s
                                                              : u"RisksPasak"_s;
        if (const int id = w.pick(table))
            return savedOr(catalog::deleteEntry(w.c, entry, id), Outcome::Refused);
        break;
    }
    case 7:
        // The delete is refused while any Instruments row still names the group.
        if (const int id = w.pick(u"InstrumentsGrupa"_s))
            return savedOr(deleteUnlessLinked(w.c, u"InstrumentsGrupa"_s, id,
                                              {{u"Instruments"_s, u"InstrumentsGrupaID"_s}})
                                   .outcome == Deletion::Deleted,
                           Outcome::Refused);
        break;
    default:
        if (const int id = w.pick(u"IALidz"_s))
            return savedOr(deleteItem(w.c, id, true), Outcome::Refused);
        break;
    }
    return Outcome::NothingToDo;
}

// New catalogue rows, so that the deletes find something for the whole run.
Outcome addCatalogueRow(Worker &w)
{
    // Each plain insert runs in its own transaction and reports Saved. A database error reaches
    // runWorker as an exception and is counted there.
    const auto insert = [&w](const QString &table, const QVariantMap &values) {
        w.c.transact([&] { w.c.insert(table, values); });
        return Outcome::Saved;
    };
    // below(11) gives 0 to 10. Case 10 saves an equipment item and the default case handles 9, a
    // new employee.
    switch (w.below(11)) {
    case 10: {
        const int group = w.pick(u"IALidzGrupa"_s);
        if (!group)
            return Outcome::NothingToDo;
        IALidzItem item;
        item.name = w.name("Cimdi ");
        item.skaits = 20;
        // saveItem returns a problem text that is empty on success; note ignores an empty text.
        const QString problem = saveItem(w.c, {}, item, group);
        w.note(Outcome::Refused, problem);
        return savedOr(problem.isEmpty(), Outcome::Refused);
    }
    case 0:
        return insert(u"Kaitigums"_s, {{u"Kaitigums"_s, w.name("H")}});
    case 1:
        return insert(u"Instrukcija"_s, {{u"InstrKods"_s, w.name("I")}, {u"Instrukcija"_s, w.name("Instr ")}});
    case 2:
        return insert(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, w.name("G")}, {u"IALidzGrupa"_s, w.name("Grupa ")}});
    case 3:
        return insert(u"Amats"_s, {{u"Amats"_s, w.name("Amats ")}});
    case 4:
        return insert(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, w.name("Instr.gr. ")}});
    case 5:
        addUnit(w.c, w.name("Nodaļa "));
        return Outcome::Saved;
    case 6:
        return ofCatalogSave(catalog::saveFactor(w.c, 0, {}, w.name("Faktors ")));
    case 7:
        if (const int faktors = w.pick(u"Faktors"_s))
            return ofCatalogSave(catalog::saveRisk(w.c, faktors, 0, {}, {w.name("Risks "), {}, {}}));
        return Outcome::NothingToDo;
    case 8:
        if (const int risks = w.pick(u"Risks"_s))
            return ofCatalogSave(catalog::saveMeasure(w.c, risks, 0, {}, w.name("Pasākums ")));
        return Outcome::NothingToDo;
    default: {
        const int unit = w.pick(u"StrVien"_s);
        if (!unit)
            return Outcome::NothingToDo;
        QVariantMap values{{u"StrVienID"_s, unit}, {u"Uzvards"_s, w.name("Darbinieks ")}};
        if (const int position = w.pick(u"Amats"_s))
            values.insert(u"AmatsID"_s, position);
        savePerson(w.c, 0, {}, values);
        return Outcome::Saved;
    }
    }
}

// --- links to catalogue rows ------------------------------------------------

Outcome linkCatalogueRow(Worker &w)
{
    // tick is the state passed with each key, true three times in four. The same call then mostly
    // adds links and sometimes removes them.
    const bool tick = w.chance(75);
    // Cases 0 and 1 share one branch, so harm and group links are chosen two times in five.
    switch (w.below(5)) {
    case 0:
    case 1: {
        const int vrisks = w.pick(u"VRisks"_s);
        const bool harm = w.chance(50);
        const int id = w.pick(harm ? u"Kaitigums"_s : u"IALidzGrupa"_s);
        if (!vrisks || !id)
            return Outcome::NothingToDo;
        links::applyLinks(w.c, harm ? links::Family::Harm : links::Family::Group, vrisks, {{id, tick}});
        return Outcome::Saved;
    }
    case 2: {
        const int vrisks = w.pick(u"VRisks"_s);
        // Only measures of the risk that this VRisks row names are candidates. When no VRisks row
        // was found, the measure pick is skipped and gives 0.
        const int id = vrisks ? w.pick(u"RisksPasak"_s, u"RisksID = (SELECT RisksID FROM VRisks WHERE VRisksID = ?)"_s, {vrisks}) : 0;
        if (!id)
            return Outcome::NothingToDo;
        links::applyLinks(w.c, links::Family::Measure, vrisks, {{id, tick}});
        return Outcome::Saved;
    }
    case 3: {
        const int vp = w.pick(u"VPersonals"_s);
        const bool instruction = w.chance(50);
        const int id = w.pick(instruction ? u"Instrukcija"_s : u"Instruments"_s);
        if (!vp || !id)
            return Outcome::NothingToDo;
        workeritems::applyPlacementChanges(
            w.c, instruction ? workeritems::Kind::Instruction : workeritems::Kind::Tool, vp, {{id, tick}});
        return Outcome::Saved;
    }
    default: {
        const int vieta = w.pick(u"Vieta"_s);
        const int person = w.pick(u"Personals"_s);
        if (!vieta || !person)
            return Outcome::NothingToDo;
        // The person is added when tick is set and removed otherwise. A call that changed neither
        // list, such as adding someone already placed, counts as refused.
        const PlacementResult r = applyPlacementChanges(w.c, vieta, tick ? PlacementChanges{{person}, {}}
                                                                          : PlacementChanges{{}, {person}});
        return savedOr(!r.added.isEmpty() || !r.removed.isEmpty(), Outcome::Refused);
    }
    }
}

Outcome workplaceRisk(Worker &w)
{
    const int vieta = w.pick(u"Vieta"_s);
    const int risk = w.pick(u"Risks"_s);
    if (!vieta || !risk)
        return Outcome::NothingToDo;
    // One in three each: attach, remove, or replace the risk of an existing VRisks row.
    switch (w.below(3)) {
    case 0:
        return savedOr(attachWorkplaceRisk(w.c, vieta, risk).has_value(), Outcome::Refused);
    case 1:
        removeWorkplaceRisk(w.c, vieta, risk);
        return Outcome::Saved;
    default: {
        const int vrisks = w.pick(u"VRisks"_s);
        if (!vrisks)
            return Outcome::NothingToDo;
        // The current RisksID is read before the pause and passed as the expected old value, so a
        // change made by another process in the meantime can surface as ChangedMeanwhile.
        const int from = w.c.scalar(u"SELECT RisksID FROM VRisks WHERE VRisksID = ?"_s, {vrisks}).toInt();
        w.pause();
        switch (replaceWorkplaceRisk(w.c, vrisks, from, risk)) {
        case ChangeOutcome::Done:
            return Outcome::Saved;
        case ChangeOutcome::Duplicate:
            return Outcome::Refused;
        case ChangeOutcome::ChangedMeanwhile:
            return Outcome::ChangedMeanwhile;
        }
        return Outcome::Failure;
    }
    }
}

// --- editors from what a window read a moment ago ---------------------------

Outcome editEmployee(Worker &w)
{
    const int id = w.pick(u"Personals"_s);
    if (!id)
        return Outcome::NothingToDo;
    // An empty read means the row was gone before the window could show it.
    const QVariantMap read = readPerson(w.c, id);
    if (read.isEmpty())
        return Outcome::Refused; // gone before the window could show it
    w.pause();
    QVariantMap typed = read;
    typed[u"Vards"_s] = w.name("V");
    if (const int unit = w.chance(30) ? w.pick(u"StrVien"_s) : 0)
        typed[u"StrVienID"_s] = unit;
    if (const int position = w.chance(30) ? w.pick(u"Amats"_s) : 0)
        typed[u"AmatsID"_s] = position;
    // A result whose storedNow is set is counted as changed meanwhile; any other result counts as
    // saved.
    return savedOr(!savePerson(w.c, id, read, typed).storedNow, Outcome::ChangedMeanwhile);
}

Outcome editAssessment(Worker &w)
{
    const int vrisks = w.pick(u"VRisks"_s);
    if (!vrisks)
        return Outcome::NothingToDo;
    const RiskAssessment read = readAssessment(w.c, vrisks);
    w.pause();
    RiskAssessment typed = read;
    typed.Pask = w.name("Pask ");
    return savedOr(writeAssessment(w.c, vrisks, read, typed), Outcome::ChangedMeanwhile);
}

Outcome editEnvironment(Worker &w)
{
    const int vide = w.pick(u"Vide"_s);
    if (!vide)
        return Outcome::NothingToDo;
    switch (w.below(3)) {
    case 0: {
        // Null fields become empty strings, giving the read list in the form that
        // writeEnvironmentHeader compares against.
        const QVariantMap now = w.c.readFields(u"Vide"_s, vide, environmentHeaderFields());
        if (now.isEmpty())
            return Outcome::Refused;
        QStringList read;
        for (const QString &field : environmentHeaderFields())
            read << (now.value(field).isNull() ? QString() : now.value(field).toString());
        w.pause();
        return savedOr(!writeEnvironmentHeader(w.c, vide, read, {{u"Cehs"_s, w.name("Cehs ")}}),
                       Outcome::ChangedMeanwhile);
    }
    case 1: {
        const int row = w.pick(u"VideRisks"_s);
        if (!row)
            return Outcome::NothingToDo;
        // The environment of the VideRisks row is read before its scales, because the write takes
        // both keys.
        const int videID = w.c.scalar(u"SELECT VideID FROM VideRisks WHERE VideRisksID = ?"_s, {row}).toInt();
        const auto read = readEnvironmentRiskScales(w.c, row);
        if (!read)
            return Outcome::Refused;
        w.pause();
        // Every scale gets a random choice of 1, 2 or 3.
        std::array<int, ScaleCount> chosen{};
        for (int &r : chosen)
            r = 1 + w.below(3);
        switch (writeEnvironmentRiskScales(w.c, videID, row, *read, chosen)) {
        case ScaleWrite::Written:
            return Outcome::Saved;
        case ScaleWrite::Gone:
            return Outcome::Refused;
        case ScaleWrite::ChangedMeanwhile:
            return Outcome::ChangedMeanwhile;
        }
        return Outcome::Failure;
    }
    default: {
        const EnvironmentTexts read = readEnvironment(w.c, vide);
        w.pause();
        EnvironmentTexts typed = read;
        typed.Pasakumi = w.name("Pasākumi ");
        if (typed.Vide.isEmpty())
            typed.Vide = w.name("Vide ");
        // A true result from storeEnvironment is counted as changed meanwhile.
        return savedOr(!storeEnvironment(w.c, vide, read, typed), Outcome::ChangedMeanwhile);
    }
    }
}

Outcome editWorkplace(Worker &w)
{
    const int vieta = w.pick(u"Vieta"_s);
    if (!vieta)
        return Outcome::NothingToDo;
    const WorkplaceTexts read = readWorkplace(w.c, vieta);
    w.pause();
    WorkplaceTexts typed = read;
    typed.Apraksts = w.name("Apraksts ");
    if (typed.Vieta.isEmpty())
        typed.Vieta = w.name("Vieta ");
    // A true result from storeWorkplace is counted as changed meanwhile.
    return savedOr(!storeWorkplace(w.c, vieta, read, typed), Outcome::ChangedMeanwhile);
}

Outcome editExamDates(Worker &w)
{
    const int id = w.pick(u"Personals"_s);
    if (!id)
        return Outcome::NothingToDo;
    QStringList fields;
    for (const ExamDateField &f : examDateFields())
        fields << QString::fromLatin1(f.field);
    const QVariantMap stored = w.c.readFields(u"Personals"_s, id, fields);
    if (stored.isEmpty())
        return Outcome::Refused;
    // The dates are filled in the order of examDateFields, the same order in which fields was
    // built, so index i matches fields.at(i).
    ExamDates read{};
    for (int i = 0; i < kExamDateCount; ++i)
        read[std::size_t(i)] = dateFromDb(stored.value(fields.at(i)));
    w.pause();
    ExamDates dates = read;
    // Only the second date changes, to one of 365 days after a fixed start.
    dates[1] = QDate(2026, 1, 1).addDays(w.below(365));
    return savedOr(saveExamDates(w.c, id, read, dates), Outcome::ChangedMeanwhile);
}

Outcome editOrganisation(Worker &w)
{
    const OrganisationRecord read = readOrganisation(w.c);
    w.pause();
    OrganisationRecord typed = read;
    typed.Adrese = w.name("Iela ");
    // A true result from saveOrganisation is counted as changed meanwhile.
    return savedOr(!saveOrganisation(w.c, read, typed, 0, false), Outcome::ChangedMeanwhile);
}

Outcome editCatalogueTexts(Worker &w)
{
    switch (w.below(3)) {
    case 0: {
        const int id = w.pick(u"Faktors"_s);
        if (!id)
            return Outcome::NothingToDo;
        // The old text is passed with the new one so saveFactor can detect a change made in the
        // meantime.
        const QString before = w.c.scalar(u"SELECT Faktors FROM Faktors WHERE FaktorsID = ?"_s, {id}).toString();
        w.pause();
        return ofCatalogSave(catalog::saveFactor(w.c, id, before, w.name("Faktors ")));
    }
    case 1: {
        const int id = w.pick(u"Risks"_s);
        if (!id)
            return Outcome::NothingToDo;
        Rows q = w.c.exec(u"SELECT FaktorsID, Risks, Celonis, Novertejums FROM Risks WHERE RisksID = ?"_s, {id});
        if (!q.next())
            return Outcome::Refused;
        const catalog::RiskTexts before{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        const int faktors = q.value(0).toInt();
        // An open statement of the embedded file would keep its read lock
        // while this process waits to write: ended before the save.
        q.finish();
        w.pause();
        catalog::RiskTexts after = before;
        after.Celonis = w.name("Cēlonis ");
        return ofCatalogSave(catalog::saveRisk(w.c, faktors, id, before, after));
    }
    default: {
        const int id = w.pick(u"RisksPasak"_s);
        if (!id)
            return Outcome::NothingToDo;
        Rows q = w.c.exec(u"SELECT RisksID, Pasak FROM RisksPasak WHERE RisksPasakID = ?"_s, {id});
        if (!q.next())
            return Outcome::Refused;
        const int risks = q.value(0).toInt();
        const QString before = q.value(1).toString();
        // Ended before the pause, as in the risk case above.
        q.finish();
        w.pause();
        return ofCatalogSave(catalog::saveMeasure(w.c, risks, id, before, w.name("Pasākums ")));
    }
    }
}

// --- protective equipment ---------------------------------------------------

Outcome equipment(Worker &w)
{
    switch (w.below(5)) {
    case 0: {
        const int id = w.pick(u"IALidz"_s);
        if (!id)
            return Outcome::NothingToDo;
        const IALidzItem read = readItem(w.c, id);
        // An id of 0 in what readItem returned is treated as the item being gone.
        if (read.id == 0)
            return Outcome::Refused;
        w.pause();
        IALidzItem typed = read;
        typed.apraksts = w.name("Apraksts ");
        if (w.chance(30))
            typed.skaits += 5;
        const QString problem = saveItem(w.c, read, typed, read.grupaID);
        // The save's problem text is compared with the standard changed-meanwhile text. Any other
        // non-empty text counts as a refusal and is kept for the report.
        if (problem == changedMeanwhileText({}))
            return Outcome::ChangedMeanwhile;
        w.note(Outcome::Refused, problem);
        return savedOr(problem.isEmpty(), Outcome::Refused);
    }
    case 1:
    case 2: {
        const int item = w.pick(u"IALidz"_s);
        const int person = w.pick(u"Personals"_s);
        if (!item || !person)
            return Outcome::NothingToDo;
        // Every issue uses one fixed day, is due a year later, and hands out one or two pieces.
        const QDate day(2026, 5, 4);
        const QString problem = issuePieces(w.c, item, person, 1 + w.below(2), day, day.addYears(1));
        if (!problem.isEmpty())
            w.note(Outcome::Refused, problem);
        return savedOr(problem.isEmpty(), Outcome::Refused);
    }
    case 3:
        if (const int issue = w.pick(u"IALidzPers"_s))
            return savedOr(writeOffIssue(w.c, issue), Outcome::Refused);
        return Outcome::NothingToDo;
    default:
        if (const int issue = w.pick(u"IALidzPers"_s))
            return savedOr(returnIssue(w.c, issue), Outcome::Refused);
        return Outcome::NothingToDo;
    }
}

// --- the workplace tree -----------------------------------------------------

Outcome treeEdit(Worker &w)
{
    // Six cases: a new environment with one workplace, a new workplace (two chances in six), a
    // workplace delete, a rare environment delete, and a paste.
    switch (w.below(6)) {
    case 0: {
        const int unit = w.pick(u"StrVien"_s);
        if (!unit)
            return Outcome::NothingToDo;
        const int vide = addEnvironment(w.c, unit, {w.name("Vide "), {}});
        addWorkplace(w.c, vide, {w.name("Vieta "), {}, 1});
        return Outcome::Saved;
    }
    case 1:
    case 2:
        if (const int vide = w.pick(u"Vide"_s)) {
            addWorkplace(w.c, vide, {w.name("Vieta "), {}, 1});
            return Outcome::Saved;
        }
        return Outcome::NothingToDo;
    case 3:
        if (const int vieta = w.pick(u"Vieta"_s)) {
            DeleteVieta(w.c, vieta);
            return Outcome::Saved;
        }
        return Outcome::NothingToDo;
    case 4: {
        // Whole environments go seldom: they take their workplaces along.
        if (!w.chance(20))
            return Outcome::NothingToDo;
        if (const int vide = w.pick(u"Vide"_s)) {
            deleteEnvironment(w.c, vide);
            return Outcome::Saved;
        }
        return Outcome::NothingToDo;
    }
    default: {
        const int source = w.pick(u"Vieta"_s);
        const int target = w.pick(u"Vide"_s);
        if (!source || !target)
            return Outcome::NothingToDo;
        copypaste::WorkplaceParts everything;
        // The paste copies workers, instructions, tools and risks of the source workplace.
        everything.workers = everything.instructions = everything.tools = everything.risks = true;
        return savedOr(copypaste::pasteWorkplace(w.c, source, target, {w.name("Kopija "), {}, u"1"_s}, everything)
                           .has_value(),
                       Outcome::Refused);
    }
    }
}

// A function-local static built once per process, so every loop pass walks the same table.
const std::vector<Op> &operations()
{
    static const std::vector<Op> ops{
        {"catalogue delete", 10, deleteCatalogueRow}, {"catalogue add", 8, addCatalogueRow},
        {"catalogue link", 14, linkCatalogueRow},     {"workplace risk", 6, workplaceRisk},
        {"employee editor", 6, editEmployee},         {"assessment editor", 6, editAssessment},
        {"environment editors", 6, editEnvironment},  {"workplace editor", 4, editWorkplace},
        {"examination dates", 4, editExamDates},      {"organisation record", 2, editOrganisation},
        {"catalogue texts", 6, editCatalogueTexts},   {"equipment", 10, equipment},
        {"tree edit", 8, treeEdit},
    };
    return ops;
}

int runWorker(const ConnectionSettings &settings, int number, quint32 seed, qint64 startMs, int seconds)
{
    Connection c;
    c.open(settings);
    Worker w(c, seed, number);
    int totalWeight = 0;
    for (const Op &op : operations())
        totalWeight += op.weight;
    // Every process sleeps until the shared start moment, so all of them begin their mix together.
    while (QDateTime::currentMSecsSinceEpoch() < startMs)
        QThread::msleep(5);
    const qint64 end = startMs + qint64(seconds) * 1000;
    while (QDateTime::currentMSecsSinceEpoch() < end) {
        // roll runs from 0 to 89 and each weight is subtracted in table order. roll 20 passes
        // catalogue delete (20 → 10) and catalogue add (10 → 2), then lands on catalogue link
        // since 2 < 14.
        int roll = w.below(totalWeight);
        const Op *op = &operations().front();
        for (const Op &candidate : operations()) {
            if (roll < candidate.weight) {
                op = &candidate;
                break;
            }
            roll -= candidate.weight;
        }
        const QString name = QString::fromLatin1(op->name);
        try {
            // InputError and a DbError of kind Gone count as plain refusals and Busy as busy. Any
            // other DbError counts as a failure with its details and statement, as does any other
            // std::exception.
            w.count(name, op->run(w));
        } catch (const InputError &e) {
            w.count(name, Outcome::Refused, e.message());
        } catch (const DbError &e) {
            switch (e.kind()) {
            case DbErrorKind::Gone:
                w.count(name, Outcome::Refused, e.message());
                break;
            case DbErrorKind::Busy:
                w.count(name, Outcome::Busy, e.message());
                break;
            default:
                w.count(name, Outcome::Failure, e.message() + u" | "_s + e.details() + u" | "_s + e.statement());
                break;
            }
        } catch (const std::exception &e) {
            w.count(name, Outcome::Failure, QString::fromUtf8(e.what()));
        }
    }
    w.print();
    // The process always ends with 0; its failures travel in the printed counts.
    return 0;
}

// --- the checks at the end --------------------------------------------------

// Keys that point to a row that is not there: every field named after
// another table's key (StrVienID, RisksID, ...) that is not its own table's.
QStringList danglingKeys(const Connection &c)
{
    QStringList found;
    for (const schema::Table &t : schema::tables()) {
        for (const schema::Field &f : t.fields) {
            // A table's own key and fields not ending in ID are not references.
            if (f.name == t.key() || !f.name.endsWith(u"ID"_s))
                continue;
            // The target is the table named by the field without ID, e.g. StrVienID → StrVien. The
            // field is skipped unless that table's key is exactly this field.
            const schema::Table *target = schema::table(f.name.chopped(2));
            if (!target || target->key() != f.name)
                continue;
            // NULL and 0 both mean that no row is referenced, so neither counts as dangling.
            const int n = c.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND %2 <> 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM %3 WHERE %3.%4 = %1.%2)"_s
                                       .arg(t.name, f.name, target->name, target->key()))
                              .toInt();
            if (n > 0)
                found << u"%1.%2: %3 rows point to a missing %4"_s.arg(t.name, f.name).arg(n).arg(target->name);
        }
    }
    return found;
}

// Items that have given out or written off more pieces than were bought.
QStringList overdrawnItems(const Connection &c)
{
    QStringList found;
    QList<int> items;
    Rows q = c.exec(u"SELECT IALidzID FROM IALidz"_s);
    while (q.next())
        items << q.value(0).toInt();
    q.finish(); // the server connection reads one statement at a time
    for (const int item : items) {
        Stock s;
        // Items whose stock cannot be read are skipped; only a negative remainder is reported.
        if (readStock(c, item, s) && s.remaining() < 0)
            found << u"IALidz %1: bought %2, issued %3, written off %4"_s.arg(item)
                         .arg(s.bought)
                         .arg(s.issued)
                         .arg(s.writtenOff);
    }
    return found;
}

// Owns what the run made: the temporary folder that holds the SQLite file, or a server connection
// that drops the schema when the object goes.
struct Database
{
    ConnectionSettings settings;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<Connection> admin; // PostgreSQL: drops the schema at the end

    ~Database()
    {
        // Only the server case has admin, so on SQLite the destructor leaves removal to the
        // folder.
        if (admin)
            admin->transact([&] { admin->exec(u"DROP SCHEMA %1 CASCADE"_s.arg(settings.schema)); });
    }
};

void makeDatabase(Database &db, Engine engine, int size)
{
    DemoOptions options;
    options.size = size;
    // Fixed seed and day make the demo organisation the same in every run.
    options.seed = 7;
    options.today = QDate(2026, 5, 4);
    if (engine == Engine::SQLite) {
        db.folder = std::make_unique<QTemporaryDir>();
        db.settings.engine = Engine::SQLite;
        db.settings.sqliteFile = db.folder->filePath(u"Risks.sqlite"_s);
    } else {
        db.settings = test::testServerSettings();
        // The schema name carries the process id, so runs at the same time on one server use
        // separate schemas.
        db.settings.schema = u"workload_%1"_s.arg(QCoreApplication::applicationPid());
        db.admin = std::make_unique<Connection>();
        db.admin->open(test::testServerSettings());
        db.admin->exec(u"SET client_min_messages = warning"_s);
        db.admin->transact([&] { db.admin->exec(u"CREATE SCHEMA %1"_s.arg(db.settings.schema)); });
    }
    Connection c;
    c.open(db.settings);
    // Only the fresh server schema gets its tables created here before the demo fill.
    if (engine == Engine::PostgreSQL)
        c.createSchema();
    const DemoSummary s = fillDemoOrganisation(c, options);
    std::printf("demo organisation: %d units, %d environments, %d workplaces, %d employees, %d workplace risks\n",
                s.units, s.environments, s.workplaces, s.employees, s.workplaceRisks);
}

int runController(Engine engine, int processes, int seconds, int size)
{
    if (engine == Engine::PostgreSQL && !test::testServerNamed()) {
        std::fprintf(stderr, "no server named: start one with scripts/test-postgres and export what it prints\n");
        // Without a named server the run ends with 77, or with 1 when RISKS_TEST_PG_REQUIRED is 1.
        return qEnvironmentVariableIntValue("RISKS_TEST_PG_REQUIRED") == 1 ? 1 : 77;
    }
    Database db;
    makeDatabase(db, engine, size);

    // The start lies one second ahead so that every worker has launched and opened its connection
    // before the mix begins.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1000;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < processes; ++i) {
        auto p = std::make_unique<QProcess>();
        // Error output goes straight to this terminal, while standard output stays captured for
        // the count and message lines.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{u"--worker"_s, QString::number(i + 1), u"--start"_s, QString::number(start),
                         u"--seconds"_s, QString::number(seconds), u"--seed"_s,
                         QString::number(QRandomGenerator::global()->generate())};
        args << (engine == Engine::SQLite ? QStringList{u"--sqlite"_s, db.settings.sqliteFile}
                                          : QStringList{u"--schema"_s, db.settings.schema});
        // Each worker is this same program started with --worker, its own number and a fresh seed.
        p->start(QCoreApplication::applicationFilePath(), args);
        workers.push_back(std::move(p));
    }

    std::map<QString, std::map<int, qint64>> byOp;
    std::map<int, qint64> total;
    std::map<int, std::set<QString>> messages;
    int crashed = 0;
    for (auto &p : workers) {
        // Workers are awaited one by one with no time limit. Their output is read only after they
        // end, so it is buffered whole until then.
        p->waitForFinished(-1);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            ++crashed;
        const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const QStringList parts = line.split(u'\t');
            // Lines of any other shape are ignored.
            if (parts.value(0) == u"count"_s && parts.size() == 4) {
                byOp[parts[1]][parts[2].toInt()] += parts[3].toLongLong();
                total[parts[2].toInt()] += parts[3].toLongLong();
            } else if (parts.value(0) == u"message"_s && parts.size() == 3) {
                messages[parts[1].toInt()].insert(parts[2]);
            }
        }
    }

    QTextStream out(stdout);
    out << "\n" << engineName(engine) << ": " << processes << " processes, " << seconds << " s\n";
    const QList<Outcome> kinds{Outcome::Saved, Outcome::Refused, Outcome::ChangedMeanwhile, Outcome::Busy,
                               Outcome::Failure, Outcome::NothingToDo};
    // std::map keeps the operations in name order. Only outcomes that occurred are printed per
    // operation.
    for (const auto &[op, counts] : byOp) {
        out << "  " << op.leftJustified(24);
        for (Outcome k : kinds)
            if (counts.count(int(k)))
                out << outcomeName(k) << " " << counts.at(int(k)) << "; ";
        out << "\n";
    }
    qint64 calls = 0;
    out << "  all calls:";
    for (Outcome k : kinds) {
        out << " " << outcomeName(k) << " " << total[int(k)] << ";";
        // Calls that found nothing to work on are left out of the total of calls that worked on a
        // row.
        if (k != Outcome::NothingToDo)
            calls += total[int(k)];
    }
    out << "\n  calls that worked on a row: " << calls << "\n";
    // At most 25 distinct messages are shown for each of these kinds.
    for (Outcome k : {Outcome::Refused, Outcome::Busy, Outcome::Failure}) {
        if (messages[int(k)].empty())
            continue;
        out << "  messages (" << outcomeName(k) << "):\n";
        int shown = 0;
        for (const QString &m : messages[int(k)])
            if (shown++ < 25)
                out << "    " << m << "\n";
    }

    Connection c;
    c.open(db.settings);
    QStringList problems;
    // The repair runs on the final database, and anything it finds is listed as a problem.
    const IntegrityResult integrity = repairIntegrity(c);
    if (integrity.found)
        problems << u"integrity repair found:"_s << integrity.lines;
    const StructureResult structure = compareStructure(c);
    if (!structure.passed)
        problems << u"structure check:"_s << structure.lines;
    problems << danglingKeys(c) << overdrawnItems(c);
    if (crashed)
        problems << u"%1 worker processes did not end normally"_s.arg(crashed);
    out << "  checks at the end: " << (problems.isEmpty() ? u"nothing found"_s : problems.join(u"\n    "_s)) << "\n";
    out.flush();

    // Busy is accepted only on SQLite. On the server, any busy call fails the run like a failure
    // or a check finding.
    const bool busyAllowed = engine == Engine::SQLite;
    const bool failed = total[int(Outcome::Failure)] > 0 || (!busyAllowed && total[int(Outcome::Busy)] > 0)
                        || !problems.isEmpty();
    return failed ? 1 : 0;
}

} // namespace
} // namespace risks::workload

int main(int argc, char **argv)
{
    using namespace risks;
    // One program serves both roles: --worker selects the worker loop, and anything else runs the
    // controller.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Several processes on one database at once, then its checks."_s);
    parser.addHelpOption();
    const QCommandLineOption engine(u"engine"_s, u"sqlite or postgresql"_s, u"engine"_s, u"sqlite"_s);
    const QCommandLineOption processes(u"processes"_s, u"worker processes"_s, u"n"_s, u"8"_s);
    const QCommandLineOption seconds(u"seconds"_s, u"how long they work"_s, u"s"_s, u"30"_s);
    const QCommandLineOption size(u"size"_s, u"demo organisation size"_s, u"n"_s, u"1"_s);
    // Given by the controller to its workers.
    const QCommandLineOption worker(u"worker"_s, u"(internal) worker number"_s, u"n"_s);
    const QCommandLineOption start(u"start"_s, u"(internal) start time"_s, u"ms"_s);
    const QCommandLineOption seed(u"seed"_s, u"(internal) random seed"_s, u"n"_s);
    const QCommandLineOption sqlite(u"sqlite"_s, u"(internal) database file"_s, u"file"_s);
    const QCommandLineOption schema(u"schema"_s, u"(internal) server schema"_s, u"name"_s);
    parser.addOptions({engine, processes, seconds, size, worker, start, seed, sqlite, schema});
    parser.process(app);

    try {
        if (parser.isSet(worker)) {
            ConnectionSettings settings;
            if (parser.isSet(sqlite)) {
                settings.engine = Engine::SQLite;
                settings.sqliteFile = parser.value(sqlite);
            } else {
                // A worker on the server reuses the test server settings with the schema that the
                // controller made.
                settings = test::testServerSettings();
                settings.schema = parser.value(schema);
            }
            return workload::runWorker(settings, parser.value(worker).toInt(), parser.value(seed).toUInt(),
                                       parser.value(start).toLongLong(), parser.value(seconds).toInt());
        }
        const QString e = parser.value(engine).toLower();
        // An unknown engine ends with status 2 before any database is made.
        if (e != u"sqlite"_s && e != u"postgresql"_s) {
            std::fprintf(stderr, "--engine is sqlite or postgresql\n");
            return 2;
        }
        return workload::runController(e == u"sqlite"_s ? Engine::SQLite : Engine::PostgreSQL,
                                       parser.value(processes).toInt(), parser.value(seconds).toInt(),
                                       parser.value(size).toInt());
    } catch (const DbError &e) {
        // A database error that escapes either role prints its message and details and ends with
        // 1.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), qPrintable(e.details()));
        return 1;
    }
}
