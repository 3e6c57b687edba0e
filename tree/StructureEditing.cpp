/*
 * Holds the database side of environments (Vide) and workplaces (Vieta): inserting, reading and
 * updating their texts, the counts that deletion questions cite, the deletions themselves, and an
 * employee node's text. Each write runs inside connection.transact. The update functions read the
 * row again there and write only when it still equals what the editor first read. Otherwise they
 * write nothing and return the row as it now is. Texts are trimmed both when read and when
 * written, so the two sides compare equal when nobody else touched the row.
 */
#include "tree/StructureEditing.h"

#include "tree/WorkplaceTree.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Dialect.h"
#include "data/Texts.h"
#include "data/ValueRules.h"

using namespace Qt::StringLiterals;

namespace risks {

namespace {

int count(const Connection &connection, const QString &sql, int key)
{
    return connection.scalar(sql, {key}).toInt();
}

QList<int> keys(const Connection &connection, const QString &sql, int key)
{
    QList<int> found;
    // Collects the first column of every row, in the order the query returns them.
    Rows q = connection.exec(sql, {key});
    while (q.next())
        found << q.value(0).toInt();
    return found;
}

} // namespace

int addEnvironment(Connection &connection, int strVienID, const EnvironmentTexts &texts)
{
    int videID = 0;
    connection.transact([&] {
        // The unit's row must exist, held with a shared lock, before a Vide row is inserted under
        // it.
        connection.requireRow(u"StrVien"_s, strVienID, Connection::RowLock::Share);
        videID = connection.insert(u"Vide"_s, {{u"StrVienID"_s, strVienID},
                                               {u"Vide"_s, texts.Vide.trimmed()},
                                               {u"Pasakumi"_s, textOrNull(texts.Pasakumi.trimmed())}});
    });
    return videID;
}

EnvironmentTexts readEnvironment(const Connection &connection, int videID)
{
    EnvironmentTexts texts;
    Rows q = connection.exec(u"SELECT Vide, Pasakumi FROM Vide WHERE VideID = ?"_s, {videID});
    // A missing row leaves every text empty.
    if (q.next()) {
        texts.Vide = q.value(0).toString().trimmed();
        texts.Pasakumi = q.value(1).toString().trimmed();
    }
    return texts;
}

std::optional<EnvironmentTexts> storeEnvironment(Connection &connection, int videID, const EnvironmentTexts &read,
                                                 const EnvironmentTexts &typed)
{
    std::optional<EnvironmentTexts> changed;
    connection.transact([&] {
        // Cleared at the start of the lambda, so only the run that finishes decides the result.
        changed.reset();
        connection.requireRow(u"Vide"_s, videID);
        const EnvironmentTexts now = readEnvironment(connection, videID);
        // Any field differing means another user wrote meanwhile: if the dialog read Pasakumi "A"
        // and the row now holds "B", nothing is written and "B" comes back.
        if (now != read) {
            changed = now;
            return;
        }
        connection.update(u"Vide"_s, videID,
                          {{u"Vide"_s, typed.Vide.trimmed()}, {u"Pasakumi"_s, textOrNull(typed.Pasakumi.trimmed())}});
    });
    return changed;
}

std::optional<QString> storeEnvironmentMeasures(Connection &connection, int videID, const QString &read,
                                                const QString &typed)
{
    std::optional<QString> changed;
    connection.transact([&] {
        changed.reset();
        connection.requireRow(u"Vide"_s, videID);
        const QString now = readEnvironment(connection, videID).Pasakumi;
        // The row's text is trimmed by readEnvironment, so the caller's text is trimmed too before
        // comparing.
        if (now != read.trimmed()) {
            changed = now;
            return;
        }
        connection.update(u"Vide"_s, videID, {{u"Pasakumi"_s, textOrNull(typed.trimmed())}});
    });
    return changed;
}

namespace {

// The workplace count is a count: never below 0, whoever calls.
void checkWorkplaceCount(const WorkplaceTexts &texts)
{
    if (const QString refused = negativeCountRefusal(texts.Skaits, tx(u"Darba vietu skaits"_s, u"Quantity"_s));
        !refused.isEmpty())
        throw InputError(refused);
}

} // namespace

int addWorkplace(Connection &connection, int videID, const WorkplaceTexts &texts)
{
    checkWorkplaceCount(texts);
    int vietaID = 0;
    connection.transact([&] {
        connection.requireRow(u"Vide"_s, videID);
        vietaID = connection.insert(u"Vieta"_s, {{u"VideID"_s, videID},
                                                 {u"Vieta"_s, texts.Vieta.trimmed()},
                                                 {u"Apraksts"_s, textOrNull(texts.Apraksts.trimmed())},
                                                 {u"Skaits"_s, texts.Skaits}});
    });
    return vietaID;
}

WorkplaceTexts readWorkplace(const Connection &connection, int vietaID)
{
    WorkplaceTexts texts;
    Rows q = connection.exec(u"SELECT Vieta, Apraksts, Skaits FROM Vieta WHERE VietaID = ?"_s, {vietaID});
    if (q.next()) {
        texts.Vieta = q.value(0).toString().trimmed();
        texts.Apraksts = q.value(1).toString().trimmed();
        texts.Skaits = q.value(2).toInt();
    }
    return texts;
}

std::optional<WorkplaceTexts> storeWorkplace(Connection &connection, int vietaID, const WorkplaceTexts &read,
                                             const WorkplaceTexts &typed)
{
    checkWorkplaceCount(typed);
    std::optional<WorkplaceTexts> changed;
    connection.transact([&] {
        changed.reset();
        connection.requireRow(u"Vieta"_s, vietaID);
        const WorkplaceTexts now = readWorkplace(connection, vietaID);
        // Name, description and count are all compared, so a changed count alone also stops the
        // write.
        if (now != read) {
            changed = now;
            return;
        }
        connection.update(u"Vieta"_s, vietaID,
                          {{u"Vieta"_s, typed.Vieta.trimmed()},
                           {u"Apraksts"_s, textOrNull(typed.Apraksts.trimmed())},
                           {u"Skaits"_s, typed.Skaits}});
    });
    return changed;
}

int environmentWorkplaceCount(const Connection &connection, int videID)
{
    // These counts only feed the deletion questions; the deletions do not read them.
    return count(connection, u"SELECT COUNT(*) FROM Vieta WHERE VideID = ?"_s, videID);
}

int environmentAssessmentCount(const Connection &connection, int videID)
{
    return count(connection, u"SELECT COUNT(*) FROM VideRisks WHERE VideID = ?"_s, videID);
}

int workplaceRiskCount(const Connection &connection, int vietaID)
{
    return count(connection, u"SELECT COUNT(*) FROM VRisks WHERE VietaID = ?"_s, vietaID);
}

int workplacePlacementCount(const Connection &connection, int vietaID)
{
    return count(connection, u"SELECT COUNT(*) FROM VPersonals WHERE VietaID = ?"_s, vietaID);
}

QString environmentDeletionQuestion(int workplaces, int assessments)
{
    QString suffix;
    // Workplaces win over assessments: with 2 workplaces and 5 assessments the English text ends
    // in " and connected places (2)?".
    if (workplaces > 0)
        suffix = tx(u" un piesaistītās vietas (%1)"_s, u" and connected places (%1)"_s).arg(workplaces);
    else if (assessments > 0)
        suffix = tx(u" un piesaistītos riska novērtējumus (%1)"_s, u" and connected risc estimation (%1)"_s)
                     .arg(assessments);
    return tx(u"Vai tiešām dzēst darba vidi"_s, u"Are you sure to delete working area "_s) + suffix + QLatin1Char('?');
}

QString workplaceDeletionQuestion(int risks, int placements)
{
    QString suffix;
    if (risks > 0)
        suffix = tx(u" un piesaistītos riskus (%1)"_s, u" and connected risks (%1)"_s).arg(risks);
    // Both parts can appear, and the second drops "connected" when the first is there: 3 risks and
    // 2 employees give " and connected risks (3) and employees (2)".
    if (placements > 0) {
        const QString part = risks > 0 ? tx(u" un darbiniekus (%1)"_s, u" and employees (%1)"_s)
                                       : tx(u" un piesaistītos darbiniekus (%1)"_s, u" and connected employees (%1)"_s);
        suffix += part.arg(placements);
    }
    return tx(u"Vai tiešām dzēst darba vietu"_s, u"Are you sure to delete working place"_s) + suffix + QLatin1Char('?');
}

void DeleteVieta(Connection &connection, int vietaID)
{
    connection.transact([&] {
        // The workplace row is locked before anything under it goes.
        connection.lockRow(u"Vieta"_s, vietaID);
        // Attachments first, of every risk factor (one without a catalogue
        // key too) and every placement, so none is left without its row.
        const QString ofRisks = u" WHERE VRisksID IN (SELECT VRisksID FROM VRisks WHERE VietaID = ?)"_s;
        // These subqueries find the attachments through VRisks and VPersonals, so those rows must
        // still exist here and are deleted only afterwards.
        for (const char *table : {"VRisksKaitigums", "VRisksPasak", "VRisksIALidzGrupa"})
            connection.exec(u"DELETE FROM "_s + QString::fromUtf8(table) + ofRisks, {vietaID});
        const QString ofPlacements = u" WHERE VPersonalsID IN (SELECT VPersonalsID FROM VPersonals WHERE VietaID = ?)"_s;
        for (const char *table : {"VPersInstr", "VPersInstrum"})
            connection.exec(u"DELETE FROM "_s + QString::fromUtf8(table) + ofPlacements, {vietaID});
        connection.exec(u"DELETE FROM VPersonals WHERE VietaID = ?"_s, {vietaID});
        connection.exec(u"DELETE FROM VRisks WHERE VietaID = ?"_s, {vietaID});
        // The workplace row goes last, after every row that names it.
        connection.exec(u"DELETE FROM Vieta WHERE VietaID = ?"_s, {vietaID});
    });
}

QList<int> deleteEnvironment(Connection &connection, int videID)
{
    QList<int> workplaces;
    connection.transact([&] {
        connection.lockRow(u"Vide"_s, videID);
        // Ordered by key, so the returned list and the deletion order are stable.
        workplaces = keys(connection, u"SELECT VietaID FROM Vieta WHERE VideID = ? ORDER BY VietaID"_s, videID);
        for (const int vietaID : workplaces)
            DeleteVieta(connection, vietaID);
        // With its workplaces gone, the environment row and its own assessment and employee rows
        // are deleted by VideID.
        for (const char *table : {"Vide", "VideRisks", "VidePersonals"})
            connection.exec(u"DELETE FROM "_s + QString::fromUtf8(table) + u" WHERE VideID = ?"_s, {videID});
    });
    // The deleted workplace keys go back so the caller can drop a copy of any of them.
    return workplaces;
}

QString employeeText(const Connection &connection, int personalsID)
{
    Rows q = connection.exec(
        u"SELECT Personals.Uzvards, Personals.Vards, Personals.Numurs, Personals.AmatsID, Amats.Amats, Amats.AmatsKods "
          "FROM Personals LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID WHERE Personals.PersonalsID = ?"_s,
        {personalsID});
    // An unknown employee still gets a node text, built from empty values.
    if (!q.next())
        return employeeNodeText({}, {}, {}, {}, {}, {});
    return employeeNodeText(q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5));
}

} // namespace risks
