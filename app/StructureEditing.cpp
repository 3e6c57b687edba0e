#include "app/StructureEditing.h"

#include "app/WorkplaceTree.h"
#include "assign/WorkplaceRisks.h"
#include "data/Connection.h"
#include "data/Texts.h"

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

int count(const Connection &connection, const QString &sql, int key)
{
    return connection.scalar(sql, {key}).toInt();
}

QList<int> keys(const Connection &connection, const QString &sql, int key)
{
    QList<int> found;
    Rows q = connection.exec(sql, {key});
    while (q.next())
        found << q.value(0).toInt();
    return found;
}

} // namespace

int addEnvironment(const Connection &connection, int strVienID, const EnvironmentTexts &texts)
{
    return connection.insert(s("Vide"), {{s("StrVienID"), strVienID},
                                         {s("Vide"), texts.Vide.trimmed()},
                                         {s("Pasakumi"), textOrNull(texts.Pasakumi.trimmed())}});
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

void storeEnvironment(const Connection &connection, int videID, const EnvironmentTexts &texts)
{
    connection.update(s("Vide"), videID,
                      {{s("Vide"), texts.Vide.trimmed()}, {s("Pasakumi"), textOrNull(texts.Pasakumi.trimmed())}});
}

void storeEnvironmentMeasures(const Connection &connection, int videID, const QString &pasakumi)
{
    connection.update(s("Vide"), videID, {{s("Pasakumi"), textOrNull(pasakumi.trimmed())}});
}

int addWorkplace(const Connection &connection, int videID, const WorkplaceTexts &texts)
{
    return connection.insert(s("Vieta"), {{s("VideID"), videID},
                                          {s("Vieta"), texts.Vieta.trimmed()},
                                          {s("Apraksts"), textOrNull(texts.Apraksts.trimmed())},
                                          {s("Skaits"), texts.Skaits}});
}

WorkplaceTexts readWorkplace(const Connection &connection, int vietaID)
{
    WorkplaceTexts texts;
    Rows q = connection.exec(s("SELECT Vieta, Apraksts, Skaits FROM Vieta WHERE VietaID = ?"), {vietaID});
    if (q.next()) {
        texts.Vieta = q.value(0).toString().trimmed();
        texts.Apraksts = q.value(1).toString().trimmed();
        texts.Skaits = q.value(2).toInt();
    }
    return texts;
}

void storeWorkplace(const Connection &connection, int vietaID, const WorkplaceTexts &texts)
{
    connection.update(s("Vieta"), vietaID,
                      {{s("Vieta"), texts.Vieta.trimmed()},
                       {s("Apraksts"), textOrNull(texts.Apraksts.trimmed())},
                       {s("Skaits"), texts.Skaits}});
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

void DeleteVieta(Connection &connection, int vietaID)
{
    Transaction t(connection);
    // The risk factors go as the risk commands remove them, attachments first.
    for (const int risksID :
         keys(connection, s("SELECT DISTINCT RisksID FROM VRisks WHERE VietaID = ? AND RisksID IS NOT NULL"), vietaID))
        removeWorkplaceRisk(connection, vietaID, risksID);
    // A risk factor without a catalogue key still takes its attachments along.
    const QString ofRisks = s(" WHERE VRisksID IN (SELECT VRisksID FROM VRisks WHERE VietaID = ?)");
    for (const char *table : {"VRisksKaitigums", "VRisksPasak", "VRisksIALidzGrupa"})
        connection.exec(s("DELETE FROM ") + s(table) + ofRisks, {vietaID});
    const QString ofPlacements = s(" WHERE VPersonalsID IN (SELECT VPersonalsID FROM VPersonals WHERE VietaID = ?)");
    for (const char *table : {"VPersInstr", "VPersInstrum"})
        connection.exec(s("DELETE FROM ") + s(table) + ofPlacements, {vietaID});
    connection.exec(s("DELETE FROM VPersonals WHERE VietaID = ?"), {vietaID});
    connection.exec(s("DELETE FROM VRisks WHERE VietaID = ?"), {vietaID});
    connection.exec(s("DELETE FROM Vieta WHERE VietaID = ?"), {vietaID});
    t.commit();
}

QList<int> deleteEnvironment(Connection &connection, int videID)
{
    Transaction t(connection);
    const QList<int> workplaces = keys(connection, s("SELECT VietaID FROM Vieta WHERE VideID = ?"), videID);
    for (const int vietaID : workplaces)
        DeleteVieta(connection, vietaID);
    for (const char *table : {"Vide", "VideRisks", "VidePersonals"})
        connection.exec(s("DELETE FROM ") + s(table) + s(" WHERE VideID = ?"), {videID});
    t.commit();
    return workplaces;
}

void replaceWorkplaceRisk(Connection &connection, int vrisksID, int risksID)
{
    Transaction t(connection);
    connection.update(s("VRisks"), vrisksID,
                      {{s("RisksID"), risksID},
                       {s("Col"), s("0")},
                       {s("Row"), s("0")},
                       {s("Novertejums"), QVariant()},
                       {s("Pask"), QVariant()}});
    connection.exec(s("DELETE FROM VRisksPasak WHERE VRisksID = ?"), {vrisksID});
    t.commit();
}

QString workplaceRiskAssessment(const Connection &connection, int vrisksID)
{
    return connection.scalar(s("SELECT Novertejums FROM VRisks WHERE VRisksID = ?"), {vrisksID}).toString().trimmed();
}

void changePlacementEmployee(const Connection &connection, int vpersonalsID, int personalsID)
{
    connection.update(s("VPersonals"), vpersonalsID, {{s("PersonalsID"), personalsID}});
}

QString employeeText(const Connection &connection, int personalsID)
{
    Rows q = connection.exec(
        s("SELECT Personals.Uzvards, Personals.Vards, Personals.Numurs, Personals.AmatsID, Amats.Amats, Amats.AmatsKods "
          "FROM Personals LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID WHERE Personals.PersonalsID = ?"),
        {personalsID});
    if (!q.next())
        return employeeNodeText({}, {}, {}, {}, {}, {});
    return employeeNodeText(q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5));
}

} // namespace risks
