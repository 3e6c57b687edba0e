/*
 * Reads, stores and deletes environments, workplaces and their attached rows, with every change
 * run inside connection.transact. The add functions check the parent row first, then insert
 * trimmed texts. The store and replace functions re-read the row under the same transaction and
 * write only if it still matches what the caller last read. Otherwise they report the stored
 * state, which changedMeanwhileText turns into a message. Deletions remove the deepest rows first:
 * risk attachments, placement attachments, placements, risks, then the workplace or environment
 * itself.
 */
#include "app/StructureEditing.h"

#include "app/WorkplaceTree.h"
#include "assign/Placements.h"
#include "assign/WorkplaceRisks.h"
#include "data/Connection.h"
#include "data/Texts.h"


namespace risks {

namespace {

// Decodes the literal as UTF-8, so table names and the Latvian message texts with diacritics come
// through intact.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// An empty text becomes a null value, so optional columns hold NULL rather than ''. On reading, a
// NULL turns back into an empty string through toString.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The first column of the single result row, as an int, with the one key bound to the statement's
// only placeholder.
int count(const Connection &connection, const QString &sql, int key)
{
    return connection.scalar(sql, {key}).toInt();
}

// Collects the first column of every result row in the order the query returns them.
QList<int> keys(const Connection &connection, const QString &sql, int key)
{
    QList<int> found;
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
        // The parent unit is required under a shared lock inside the same transaction, so the
        // insert only goes ahead while that row exists.
        connection.requireRow(s("StrVien"), strVienID, Connection::RowLock::Share);
        videID = connection.insert(s("Vide"), {{s("StrVienID"), strVienID},
                                               {s("Vide"), texts.Vide.trimmed()},
                                               {s("Pasakumi"), textOrNull(texts.Pasakumi.trimmed())}});
    });
    return videID;
}

EnvironmentTexts readEnvironment(const Connection &connection, int videID)
{
    EnvironmentTexts texts;
    Rows q = connection.exec(s("SELECT Vide, Pasakumi FROM Vide WHERE VideID = ?"), {videID});
    if (q.next()) {
        texts.Vide = q.value(0).toString().trimmed();
        texts.Pasakumi = q.value(1).toString().trimmed();
    }
    return texts;
}

// Optimistic store: read holds the values the editor started from. If the row now differs, nothing
// is written and the current values come back. An empty optional means the typed values were
// stored.
std::optional<EnvironmentTexts> storeEnvironment(Connection &connection, int videID, const EnvironmentTexts &read,
                                                 const EnvironmentTexts &typed)
{
    std::optional<EnvironmentTexts> changed;
    connection.transact([&] {
        // Cleared at the start of each run of the body, so the result reflects only the run that
        // completed.
        changed.reset();
        connection.requireRow(s("Vide"), videID);
        const EnvironmentTexts now = readEnvironment(connection, videID);
        if (now != read) {
            changed = now;
            return;
        }
        connection.update(s("Vide"), videID,
                          {{s("Vide"), typed.Vide.trimmed()}, {s("Pasakumi"), textOrNull(typed.Pasakumi.trimmed())}});
    });
    return changed;
}

// Same check as storeEnvironment, but it compares and writes only the measures column, leaving the
// environment name untouched.
std::optional<QString> storeEnvironmentMeasures(Connection &connection, int videID, const QString &read,
                                                const QString &typed)
{
    std::optional<QString> changed;
    connection.transact([&] {
        changed.reset();
        connection.requireRow(s("Vide"), videID);
        const QString now = readEnvironment(connection, videID).Pasakumi;
        // The stored value arrives trimmed from readEnvironment, so the caller's value is trimmed
        // too. For example, read " A " still matches a stored "A".
        if (now != read.trimmed()) {
            changed = now;
            return;
        }
        connection.update(s("Vide"), videID, {{s("Pasakumi"), textOrNull(typed.trimmed())}});
    });
    return changed;
}

int addWorkplace(Connection &connection, int videID, const WorkplaceTexts &texts)
{
    int vietaID = 0;
    connection.transact([&] {
        // The environment must exist before a workplace is inserted under it.
        connection.requireRow(s("Vide"), videID);
        vietaID = connection.insert(s("Vieta"), {{s("VideID"), videID},
                                                 {s("Vieta"), texts.Vieta.trimmed()},
                                                 {s("Apraksts"), textOrNull(texts.Apraksts.trimmed())},
                                                 {s("Skaits"), texts.Skaits}});
    });
    return vietaID;
}

WorkplaceTexts readWorkplace(const Connection &connection, int vietaID)
{
    WorkplaceTexts texts;
    Rows q = connection.exec(s("SELECT Vieta, Apraksts, Skaits FROM Vieta WHERE VietaID = ?"), {vietaID});
    if (q.next()) {
        texts.Vieta = q.value(0).toString().trimmed();
        texts.Apraksts = q.value(1).toString().trimmed();
        // A NULL or non-numeric count reads as 0.
        texts.Skaits = q.value(2).toInt();
    }
    return texts;
}

std::optional<WorkplaceTexts> storeWorkplace(Connection &connection, int vietaID, const WorkplaceTexts &read,
                                             const WorkplaceTexts &typed)
{
    std::optional<WorkplaceTexts> changed;
    connection.transact([&] {
        changed.reset();
        connection.requireRow(s("Vieta"), vietaID);
        const WorkplaceTexts now = readWorkplace(connection, vietaID);
        if (now != read) {
            changed = now;
            return;
        }
        connection.update(s("Vieta"), vietaID,
                          {{s("Vieta"), typed.Vieta.trimmed()},
                           {s("Apraksts"), textOrNull(typed.Apraksts.trimmed())},
                           {s("Skaits"), typed.Skaits}});
    });
    return changed;
}

// With no current values, only the first sentence is returned. Otherwise a heading line and the
// values follow on new lines.
QString changedMeanwhileText(const QString &currentValues)
{
    const QString text = tx(s("Šos datus pa to laiku ir mainījis cits lietotājs, tāpēc jūsu izmaiņas netika saglabātas."),
                            s("Another user has changed this data meanwhile, so your changes were not saved."));
    if (currentValues.isEmpty())
        return text;
    return text + QLatin1Char('\n') + tx(s("Tagad saglabāts:"), s("Stored now:")) + QLatin1Char('\n') + currentValues;
}

int environmentWorkplaceCount(const Connection &connection, int videID)
{
    return count(connection, s("SELECT COUNT(*) FROM Vieta WHERE VideID = ?"), videID);
}

int environmentAssessmentCount(const Connection &connection, int videID)
{
    return count(connection, s("SELECT COUNT(*) FROM VideRisks WHERE VideID = ?"), videID);
}

int workplaceRiskCount(const Connection &connection, int vietaID)
{
    return count(connection, s("SELECT COUNT(*) FROM VRisks WHERE VietaID = ?"), vietaID);
}

int workplacePlacementCount(const Connection &connection, int vietaID)
{
    return count(connection, s("SELECT COUNT(*) FROM VPersonals WHERE VietaID = ?"), vietaID);
}

// Only one suffix is ever named, and workplaces take precedence. With 3 workplaces and 5
// assessments, the question names the 3 places and not the assessments.
QString environmentDeletionQuestion(int workplaces, int assessments)
{
    QString suffix;
    if (workplaces > 0)
        suffix = tx(s(" un piesaistītās vietas (%1)"), s(" and connected places (%1)")).arg(workplaces);
    else if (assessments > 0)
        suffix = tx(s(" un piesaistītos riska novērtējumus (%1)"), s(" and connected risc estimation (%1)"))
                     .arg(assessments);
    return tx(s("Vai tiešām dzēst darba vidi"), s("Are you sure to delete working area ")) + suffix + QLatin1Char('?');
}

// Both parts can appear. The employee part uses the shorter wording when a risk part precedes it.
// With risks 2 and placements 4, both counts appear in one question.
QString workplaceDeletionQuestion(int risks, int placements)
{
    QString suffix;
    if (risks > 0)
        suffix = tx(s(" un piesaistītos riskus (%1)"), s(" and connected risks (%1)")).arg(risks);
    if (placements > 0) {
        const QString part = risks > 0 ? tx(s(" un darbiniekus (%1)"), s(" and employees (%1)"))
                                       : tx(s(" un piesaistītos darbiniekus (%1)"), s(" and connected employees (%1)"));
        suffix += part.arg(placements);
    }
    return tx(s("Vai tiešām dzēst darba vietu"), s("Are you sure to delete working place")) + suffix + QLatin1Char('?');
}

// Runs in one transaction with the workplace row locked first. Child rows go before the rows they
// hang on, so no attachment is left pointing at a deleted parent.
void DeleteVieta(Connection &connection, int vietaID)
{
    connection.transact([&] {
        connection.lockRow(s("Vieta"), vietaID);
        // The risk factors go as the risk commands remove them, attachments first.
        for (const int risksID :
             keys(connection, s("SELECT DISTINCT RisksID FROM VRisks WHERE VietaID = ? AND RisksID IS NOT NULL"), vietaID))
            removeWorkplaceRisk(connection, vietaID, risksID);
        // A risk factor without a catalogue key still takes its attachments along.
        const QString ofRisks = s(" WHERE VRisksID IN (SELECT VRisksID FROM VRisks WHERE VietaID = ?)");
        // Anything removeWorkplaceRisk left, including every attachment of factors whose RisksID
        // is NULL, is cleared here by workplace.
        for (const char *table : {"VRisksKaitigums", "VRisksPasak", "VRisksIALidzGrupa"})
            connection.exec(s("DELETE FROM ") + s(table) + ofRisks, {vietaID});
        const QString ofPlacements = s(" WHERE VPersonalsID IN (SELECT VPersonalsID FROM VPersonals WHERE VietaID = ?)");
        for (const char *table : {"VPersInstr", "VPersInstrum"})
            connection.exec(s("DELETE FROM ") + s(table) + ofPlacements, {vietaID});
        // Placements are deleted only after their instruction and tool rows, then the risk
        // factors, then the workplace row last.
        connection.exec(s("DELETE FROM VPersonals WHERE VietaID = ?"), {vietaID});
        connection.exec(s("DELETE FROM VRisks WHERE VietaID = ?"), {vietaID});
        connection.exec(s("DELETE FROM Vieta WHERE VietaID = ?"), {vietaID});
    });
}

QList<int> deleteEnvironment(Connection &connection, int videID)
{
    QList<int> workplaces;
    connection.transact([&] {
        connection.lockRow(s("Vide"), videID);
        // The workplace keys are read before deletion and returned in ascending VietaID order.
        // Each one is deleted through DeleteVieta.
        workplaces = keys(connection, s("SELECT VietaID FROM Vieta WHERE VideID = ? ORDER BY VietaID"), videID);
        for (const int vietaID : workplaces)
            DeleteVieta(connection, vietaID);
        for (const char *table : {"Vide", "VideRisks", "VidePersonals"})
            connection.exec(s("DELETE FROM ") + s(table) + s(" WHERE VideID = ?"), {videID});
    });
    return workplaces;
}

// Returns ChangedMeanwhile if the factor no longer holds fromRisksID. It returns Duplicate if the
// workplace already has toRisksID. In either case nothing changes, and the first check wins when
// both apply. On Done, the new risk replaces the old one, and the position, assessment, Pask and
// reduction measures are reset.
ChangeOutcome replaceWorkplaceRisk(Connection &connection, int vrisksID, int fromRisksID, int toRisksID)
{
    ChangeOutcome outcome = ChangeOutcome::Done;
    connection.transact([&] {
        holdWorkplaceRisk(connection, vrisksID);
        Rows q = connection.exec(s("SELECT VietaID, RisksID FROM VRisks WHERE VRisksID = ?"), {vrisksID});
        q.next();
        const int vietaID = q.value(0).toInt();
        const int risksID = q.value(1).toInt();
        // Finished before the next statements run on the connection.
        q.finish();
        outcome = risksID != fromRisksID                              ? ChangeOutcome::ChangedMeanwhile
                : workplaceHasRisk(connection, vietaID, toRisksID) ? ChangeOutcome::Duplicate
                                                                   : ChangeOutcome::Done;
        if (outcome != ChangeOutcome::Done)
            return;
        // The target catalogue risk must exist and is held under a shared lock before the factor
        // points at it.
        connection.requireRow(s("Risks"), toRisksID, Connection::RowLock::Share);
        // Col and Row go back to "0" and the assessment columns to NULL, since they were set for
        // the old risk.
        connection.update(s("VRisks"), vrisksID,
                          {{s("RisksID"), toRisksID},
                           {s("Col"), s("0")},
                           {s("Row"), s("0")},
                           {s("Novertejums"), QVariant()},
                           {s("Pask"), QVariant()}});
        connection.exec(s("DELETE FROM VRisksPasak WHERE VRisksID = ?"), {vrisksID});
    });
    return outcome;
}

QString workplaceRiskAssessment(const Connection &connection, int vrisksID)
{
    // A NULL assessment reads as an empty string.
    return connection.scalar(s("SELECT Novertejums FROM VRisks WHERE VRisksID = ?"), {vrisksID}).toString().trimmed();
}

// Same pattern as replaceWorkplaceRisk: stale source gives ChangedMeanwhile, and an employee
// already placed at that workplace gives Duplicate. Only PersonalsID changes, so the placement
// keeps its attached rows.
ChangeOutcome changePlacementEmployee(Connection &connection, int vpersonalsID, int fromPersonalsID,
                                      int toPersonalsID)
{
    ChangeOutcome outcome = ChangeOutcome::Done;
    connection.transact([&] {
        holdPlacements(connection, {vpersonalsID});
        Rows q =
            connection.exec(s("SELECT VietaID, PersonalsID FROM VPersonals WHERE VPersonalsID = ?"), {vpersonalsID});
        q.next();
        const int vietaID = q.value(0).toInt();
        const int personalsID = q.value(1).toInt();
        q.finish();
        outcome = personalsID != fromPersonalsID                                  ? ChangeOutcome::ChangedMeanwhile
                : workplacePlacements(connection, vietaID).contains(toPersonalsID) ? ChangeOutcome::Duplicate
                                                                                   : ChangeOutcome::Done;
        if (outcome != ChangeOutcome::Done)
            return;
        connection.requireRow(s("Personals"), toPersonalsID, Connection::RowLock::Share);
        connection.update(s("VPersonals"), vpersonalsID, {{s("PersonalsID"), toPersonalsID}});
    });
    return outcome;
}

QString employeeText(const Connection &connection, int personalsID)
{
    Rows q = connection.exec(
        s("SELECT Personals.Uzvards, Personals.Vards, Personals.Numurs, Personals.AmatsID, Amats.Amats, Amats.AmatsKods "
          "FROM Personals LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID WHERE Personals.PersonalsID = ?"),
        {personalsID});
    // A missing employee still yields a node text, built from six null values.
    if (!q.next())
        return employeeNodeText({}, {}, {}, {}, {}, {});
    return employeeNodeText(q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5));
}

} // namespace risks
