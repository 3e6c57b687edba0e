/*
 * Reads and writes equipment items (IALidz) and their issue records (IALidzPers), keeping an
 * item's bought pieces at least its issued plus written-off ones. Issued pieces are never stored
 * on the item: they are summed from the issue records, so returning a record frees its pieces and
 * writing one off moves them into Likvidets. saveItem, issuePieces and writeOffIssue run inside
 * connection.transact, lock the item's row with lockItem and read the counts again under that
 * lock. The writing functions report failure as a refusal text or false.
 */
#include "ppe/IALidzData.h"

#include "data/ValueRules.h"

#include "data/Connection.h"
#include "data/GuardedDelete.h"
#include "data/DerivedTexts.h"
#include "data/Texts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

QString goneMessage()
{
    return QStringLiteral("IA līdzeklis vairs nav atrodams: cits lietotājs to ir dzēsis.");
}

qint64 number(const QVariant &v)
{
    // A null column reads as 0, so an unset count or group gives 0.
    return v.isNull() ? 0 : v.toLongLong();
}

// A date with a whole day below 1001 counts as not entered.
QDate enteredDate(const QVariant &stored)
{
    const QDate d = dateFromDb(stored);
    // Both a null column and a stored date whose daySerial is below 1001 come back invalid, which
    // the dialog shows as not entered.
    return d.isValid() && daySerial(d) >= 1001 ? d : QDate();
}

QVariant storedDate(const QDate &d)
{
    // The reverse of enteredDate: an invalid date is stored as null.
    return d.isValid() ? dateToDb(d) : QVariant();
}

// Takes the write lock on the item's row for the rest of the transaction;
// false when the item does not exist. PostgreSQL locks the row; SQLite
// locks the whole database for writing, which a write of the row does
// before anything is read.
bool lockItem(const Connection &connection, int ialidzID)
{
    if (connection.engine() == Engine::PostgreSQL)
        return connection.exec(QStringLiteral("SELECT IALidzID FROM IALidz WHERE IALidzID = ? FOR UPDATE"),
                               {ialidzID})
            .next();
    // The self-assignment changes no value but counts an affected row only when the item exists.
    return connection.exec(QStringLiteral("UPDATE IALidz SET IALidzID = IALidzID WHERE IALidzID = ?"), {ialidzID})
               .numRowsAffected()
        > 0;
}

// The fields the item dialog writes, apart from the written-off count that
// issue records change too.
bool sameItemFields(const IALidzItem &a, const IALidzItem &b)
{
    // Text fields compare trimmed, as saveItem stores them trimmed; Likvidets and the id are left
    // out.
    return a.grupaID == b.grupaID && a.name.trimmed() == b.name.trimmed() && a.iegDat == b.iegDat
        && a.skaits == b.skaits && a.periods == b.periods && a.derigums == b.derigums
        && a.augums.trimmed() == b.augums.trimmed() && a.izmers == b.izmers
        && a.apraksts.trimmed() == b.apraksts.trimmed();
}

qint64 issuedSum(const Connection &connection, int ialidzID)
{
    // SUM over no records is null, which number turns into 0.
    return number(
        connection.scalar(QStringLiteral("SELECT SUM(IzsnSkaits) FROM IALidzPers WHERE IALidzID = ?"), {ialidzID}));
}

} // namespace

QString missingItemName()
{
    // Stored as the name when the user leaves the name blank.
    return QStringLiteral("Nosaukuma ievads ir obligāts!");
}

IALidzItem readItem(const Connection &connection, int ialidzID)
{
    const QString sql = QStringLiteral(
        "SELECT IALidzID, IALidzGrupaID, IALidz, IegDat, Skaits, Likvidets, Periods, Derigums, Augums, Izmers, "
        "IALidzApraksts FROM IALidz WHERE IALidzID = ?");
    Rows q = connection.exec(sql, {ialidzID});
    IALidzItem item;
    // A missing row returns the default IALidzItem unchanged.
    if (!q.next()) {
        return item;
    }
    item.id = q.value(0).toInt();
    // A null group reads as 0, which saveItem replaces by the chosen group.
    item.grupaID = int(number(q.value(1)));
    item.name = q.value(2).toString();
    item.iegDat = enteredDate(q.value(3));
    item.skaits = number(q.value(4));
    item.likvidets = number(q.value(5));
    item.periods = number(q.value(6));
    item.derigums = enteredDate(q.value(7));
    item.augums = q.value(8).toString();
    item.izmers = number(q.value(9));
    item.apraksts = q.value(10).toString();
    return item;
}

qint64 Stock::remaining() const
{
    return remainingPieces(bought, issued, writtenOff);
}

bool readStock(const Connection &connection, int ialidzID, Stock &stock)
{
    const QString sql = QStringLiteral("SELECT Skaits, Likvidets FROM IALidz WHERE IALidzID = ?");
    Rows q = connection.exec(sql, {ialidzID});
    if (!q.next()) {
        // False when the item is gone; issued pieces come from a second query over the issue
        // records.
        return false;
    }
    stock.bought = number(q.value(0));
    stock.writtenOff = number(q.value(1));
    stock.issued = issuedSum(connection, ialidzID);
    return true;
}

QString countProblem(qint64 bought, qint64 issued, qint64 writtenOff)
{
    const QString i = QString::number(issued), l = QString::number(writtenOff);
    // Pieces count only when positive, so -1 issued (a new item) or 0 written off drop out.
    // Example: bought 10, issued 4, written off 7 gives 10 < 11 and this text, naming 4 and 7.
    if (issued > 0 && writtenOff > 0 && bought < issued + writtenOff)
        return QStringLiteral("Iegādāto IAL skaits nedrīkst būt mazāks kā izsniegto (") + i
            + QStringLiteral(" gab.) un likvidēto (") + l + QStringLiteral(" gab.) IAL skaits kopā!");
    if (issued <= 0 && writtenOff > 0 && bought < writtenOff)
        return QStringLiteral("Iegādāto IAL skaits nedrīkst būt mazāks kā likvidēto (") + l
            + QStringLiteral(" gab.) IAL skaits!");
    if (issued > 0 && writtenOff <= 0 && bought < issued)
        return QStringLiteral("Iegādāto IAL skaits nedrīkst būt mazāks kā izsniegto (") + i
            + QStringLiteral(" gab.) IAL skaits!");
    // Nothing positive to cover, or enough bought: no refusal.
    return {};
}

QString saveItem(Connection &connection, const IALidzItem &read, IALidzItem &item, int chosenGroup)
{
    // Range checks run before any transaction; the first non-empty refusal is returned and nothing
    // is written.
    for (const QString &refused :
         {negativeCountRefusal(item.skaits, tx(u"Iegādātais skaits"_s, u"Bought"_s)),
          negativeCountRefusal(item.likvidets, tx(u"Likvidētais skaits"_s, u"Written off"_s)),
          negativeCountRefusal(item.periods, tx(u"Periods"_s, u"Period"_s)),
          negativeCountRefusal(item.izmers, tx(u"Izmērs"_s, u"Size"_s)),
          dateRangeRefusal(item.iegDat, tx(u"Iegādes datums"_s, u"Purchase date"_s)),
          dateRangeRefusal(item.derigums, tx(u"Derīgs līdz"_s, u"Valid until"_s))})
        if (!refused.isEmpty())
            return refused;
    // An item without a group takes the group chosen in the window.
    if (item.grupaID <= 0)
        item.grupaID = chosenGroup;
    // The caller's item is changed too, so it holds the stored name, including the placeholder for
    // a blank one.
    item.name = item.name.trimmed();
    if (item.name.isEmpty())
        item.name = missingItemName();
    // Built once outside the transaction; each run of the body works on its own copy in row.
    const QVariantMap values{
        {QStringLiteral("IALidzGrupaID"), item.grupaID},
        {QStringLiteral("IALidz"), item.name},
        {QStringLiteral("IegDat"), storedDate(item.iegDat)},
        {QStringLiteral("Skaits"), item.skaits},
        {QStringLiteral("Likvidets"), item.likvidets},
        {QStringLiteral("Periods"), item.periods},
        {QStringLiteral("Derigums"), storedDate(item.derigums)},
        {QStringLiteral("Augums"), item.augums.trimmed()},
        {QStringLiteral("Izmers"), item.izmers},
        {QStringLiteral("IALidzApraksts"), item.apraksts.trimmed()},
    };
    QString problem;
    connection.transact([&] {
        // Each run of the body starts without a refusal left from an earlier run.
        problem.clear();
        // The group is a catalogue row: held before the item (see
        // Connection::transact), so it is not deleted under the item.
        connection.requireRow(QStringLiteral("IALidzGrupa"), item.grupaID, Connection::RowLock::Share,
                              goneMeanwhile(tx(u"aizsardzības līdzekļu grupu"_s, u"the equipment group"_s)));
        QVariantMap row = values;
        if (item.id > 0) {
            // The item was deleted after the dialog read it.
            if (!lockItem(connection, item.id)) {
                problem = goneMessage();
                return;
            }
            const IALidzItem now = readItem(connection, item.id);
            // A field the dialog writes that someone else changed refuses the save rather than
            // overwriting their edit.
            if (!sameItemFields(now, read)) {
                problem = changedMeanwhileText({});
                return;
            }
            // Pieces written off by issue records since the dialog read the
            // item stay written off: what the user changed is added to what
            // is stored now, never the total the dialog read.
            const qint64 writtenOff = now.likvidets + (item.likvidets - read.likvidets);
            // Pieces may have been issued since the dialog was filled.
            problem = countProblem(item.skaits, issuedSum(connection, item.id), writtenOff);
            if (!problem.isEmpty())
                return;
            // Example: the dialog read 2 written off and the user entered 5, while an issue record
            // wrote off 3 more so 5 are stored now: 5 + (5 - 2) = 8 is checked above and saved.
            row.insert(QStringLiteral("Likvidets"), writtenOff);
            connection.update(QStringLiteral("IALidz"), item.id, row);
        } else {
            // A new item has no issue records, so -1 drops the issued check.
            problem = countProblem(item.skaits, -1, item.likvidets);
            if (!problem.isEmpty())
                return;
            // The new id goes back into item, so a later save through it updates this row instead
            // of inserting.
            item.id = connection.insert(QStringLiteral("IALidz"), row);
        }
    });
    // Empty when the row was written.
    return problem;
}

int issueRecordCount(const Connection &connection, int ialidzID)
{
    // Counts records, not pieces.
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM IALidzPers WHERE IALidzID = ?"), {ialidzID}).toInt();
}

bool deleteItem(Connection &connection, int ialidzID, bool issuesConfirmed)
{
    // Issue records found only now (made since the user was asked) refuse
    // the delete, so the user is asked about them; the records the user
    // agreed to lose go with the item.
    const Deletion d = deleteUnlessLinked(
        connection, QStringLiteral("IALidz"), ialidzID,
        issuesConfirmed ? std::vector<LinkRule>{} : std::vector<LinkRule>{{QStringLiteral("IALidzPers"), QStringLiteral("IALidzID")}},
        [&] { connection.exec(QStringLiteral("DELETE FROM IALidzPers WHERE IALidzID = ?"), {ialidzID}); });
    return d.done();
}

QDate addMonthsClamped(const QDate &issueDate, int months)
{
    int year = issueDate.year();
    int month = issueDate.month();
    // Within the same year only the month moves.
    if (month + months <= 12) {
        month += months;
    } else {
        // Example: November plus 14 months adds one year, and month 11 + 2 = 13 rolls to January
        // of the year after that.
        year += months / 12;
        month += months % 12;
        if (month > 12) {
            ++year;
            month -= 12;
        }
    }
    // The day is cut to the target month's length: 31 January plus one month gives 28 February, or
    // 29 in a leap year.
    const int day = std::min(issueDate.day(), QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

QString issuePieces(Connection &connection, int ialidzID, int personalsID, qint64 pieces, const QDate &issued,
                    const QDate &validUntil)
{
    // Checked before the transaction; nothing is written on a refusal.
    for (const QString &refused : {negativeCountRefusal(pieces, tx(u"Izsniegtais skaits"_s, u"Issued"_s)),
                                   dateRangeRefusal(issued, tx(u"Izsniegšanas datums"_s, u"Issue date"_s)),
                                   dateRangeRefusal(validUntil, tx(u"Derīgs līdz"_s, u"Valid until"_s))})
        if (!refused.isEmpty())
            return refused;
    QString problem;
    connection.transact([&] {
        problem.clear();
        // Catalogue rows first: the employee, then the item.
        connection.requireRow(QStringLiteral("Personals"), personalsID, Connection::RowLock::Share,
                              goneMeanwhile(tx(u"darbinieku"_s, u"the employee"_s)));
        Stock stock;
        // The stock is read after the item's lock, so it includes issues others committed before
        // it.
        if (!lockItem(connection, ialidzID) || !readStock(connection, ialidzID, stock)) {
            problem = goneMessage();
            return;
        }
        if (pieces > stock.remaining()) {
            // The remaining count shown is never below 0.
            problem = QStringLiteral("Nevar izsniegt vairāk kā ir iegādāts!\nPašlaik atlikumā ir ")
                + QString::number(std::max<qint64>(stock.remaining(), 0))
                + QStringLiteral(" gab.: pa to laiku tos izsniedza cits lietotājs.");
            return;
        }
        // Dates pass through storedDate, so an invalid valid-until date is stored as null.
        connection.insert(QStringLiteral("IALidzPers"), {{QStringLiteral("IALidzID"), ialidzID},
                                                         {QStringLiteral("PersonalsID"), personalsID},
                                                         {QStringLiteral("IzsnDat"), storedDate(issued)},
                                                         {QStringLiteral("IzsnSkaits"), pieces},
                                                         {QStringLiteral("Derigums"), storedDate(validUntil)}});
    });
    return problem;
}

bool returnIssue(Connection &connection, int ialidzPersID)
{
    bool gone = false;
    connection.transact([&] {
        // No item lock: deleting the record lowers the issued sum and frees its pieces; false when
        // it was already gone.
        gone = connection.exec(QStringLiteral("DELETE FROM IALidzPers WHERE IALidzPersID = ?"), {ialidzPersID})
                   .numRowsAffected()
            > 0;
    });
    return gone;
}

bool writeOffIssue(Connection &connection, int ialidzPersID)
{
    bool done = false;
    connection.transact([&] {
        done = false;
        // The record is looked up first only to find its item, whose lock is then taken before the
        // record is read again.
        const QVariant item = connection.scalar(QStringLiteral("SELECT IALidzID FROM IALidzPers WHERE IALidzPersID = ?"),
                                                {ialidzPersID});
        if (item.isNull())
            return;
        // The item first, then the record: the same order as an issue takes them.
        lockItem(connection, item.toInt());
        const QString sql = QStringLiteral("SELECT IzsnSkaits FROM IALidzPers WHERE IALidzPersID = ?");
        Rows q = connection.exec(sql, {ialidzPersID});
        if (!q.next())
            return; // returned or written off meanwhile
        const qint64 pieces = number(q.value(0));
        // The query is closed before the delete and update run on the same connection.
        q.finish();
        connection.exec(QStringLiteral("DELETE FROM IALidzPers WHERE IALidzPersID = ?"), {ialidzPersID});
        // COALESCE counts a null Likvidets as 0; the pieces leave the issued sum and join the
        // written-off count, so bought minus issued minus written off stays the same.
        connection.exec(QStringLiteral("UPDATE IALidz SET Likvidets = COALESCE(Likvidets, 0) + ? WHERE IALidzID = ?"),
                        {pieces, item.toInt()});
        done = true;
    });
    return done;
}

} // namespace risks
