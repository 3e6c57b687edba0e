#include "catalog/Personnel.h"

#include "data/Connection.h"
#include "data/Dialect.h"

namespace risks {

namespace {

bool hasRows(const Connection &db, const QString &sql, int key)
{
    Rows q = db.exec(sql, {key});
    return q.next();
}

} // namespace

bool positionHasPersonnel(const Connection &db, int amatsId)
{
    return hasRows(db, QStringLiteral("SELECT PersonalsID FROM Personals WHERE AmatsID = ?"), amatsId);
}

bool unitHasPersonnel(const Connection &db, int strVienId)
{
    return hasRows(db, QStringLiteral("SELECT PersonalsID FROM Personals WHERE StrVienID = ?"), strVienId);
}

bool unitHasEnvironments(const Connection &db, int strVienId)
{
    return hasRows(db, QStringLiteral("SELECT VideID FROM Vide WHERE StrVienID = ?"), strVienId);
}

bool personPlacedAtWorkplace(const Connection &db, int personalsId)
{
    return hasRows(db, QStringLiteral("SELECT VPersonalsID FROM VPersonals WHERE PersonalsID = ?"), personalsId);
}

bool personLinkedToEnvironment(const Connection &db, int personalsId)
{
    return hasRows(db, QStringLiteral("SELECT VidePersonalsID FROM VidePersonals WHERE PersonalsID = ?"),
                   personalsId);
}

int addUnit(const Connection &db, const QString &name)
{
    return db.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), name.trimmed()}});
}

int savePerson(const Connection &db, int personalsId, const QVariantMap &values)
{
    if (personalsId > 0) {
        db.update(QStringLiteral("Personals"), personalsId, values);
        return personalsId;
    }
    return db.insert(QStringLiteral("Personals"), values);
}

void renameUnit(const Connection &db, int strVienId, const QString &name)
{
    db.update(QStringLiteral("StrVien"), strVienId, {{QStringLiteral("StrVien"), name.trimmed()}});
}

bool deleteUnit(Connection &db, int strVienId)
{
    bool deleted = false;
    db.transact([&] {
        db.lockRow(QStringLiteral("StrVien"), strVienId);
        deleted = !unitHasPersonnel(db, strVienId) && !unitHasEnvironments(db, strVienId);
        if (deleted)
            db.exec(QStringLiteral("DELETE FROM StrVien WHERE StrVienID = ?"), {strVienId});
    });
    return deleted;
}

bool deletePerson(Connection &db, int personalsId)
{
    bool deleted = false;
    db.transact([&] {
        db.lockRow(QStringLiteral("Personals"), personalsId);
        deleted = !personPlacedAtWorkplace(db, personalsId) && !personLinkedToEnvironment(db, personalsId);
        if (deleted)
            db.exec(QStringLiteral("DELETE FROM Personals WHERE PersonalsID = ?"), {personalsId});
    });
    return deleted;
}

void trimAllPersonnel(Connection &db)
{
    static const QStringList fields{QStringLiteral("Numurs"),  QStringLiteral("Uzvards"), QStringLiteral("Vards"),
                                    QStringLiteral("PersKods"), QStringLiteral("Adrese1"), QStringLiteral("Adrese2")};
    Transaction t(db);
    Rows q = db.exec(
        QStringLiteral("SELECT PersonalsID, Numurs, Uzvards, Vards, PersKods, Adrese1, Adrese2 FROM Personals"));
    QList<std::pair<int, QVariantMap>> changes;
    while (q.next()) {
        QVariantMap values;
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = q.value(i + 1);
            if (v.isNull())
                continue;
            const QString text = v.toString();
            if (text.trimmed() != text)
                values.insert(fields[i], text.trimmed());
        }
        if (!values.isEmpty())
            changes.append({q.value(0).toInt(), values});
    }
    for (const auto &[key, values] : changes)
        db.update(QStringLiteral("Personals"), key, values);
    t.commit();
}

QDate setDate(const QVariant &stored)
{
    const QDate d = dateFromDb(stored);
    if (!d.isValid() || daySerial(d) <= 0)
        return {};
    return d;
}

QVariant dateValue(bool set, const QDate &date)
{
    if (!set || !date.isValid() || daySerial(date) <= 0)
        return QVariant();
    return dateToDb(date);
}

QString personName(const QVariant &vards, const QVariant &uzvards)
{
    return (uzvards.toString() + QLatin1Char(' ') + vards.toString()).trimmed();
}

} // namespace risks
