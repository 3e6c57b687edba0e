/*
 * Holds the database side of the personnel windows. Existence checks run one parameterised SELECT
 * each, and unit and employee writes run inside Connection transactions. Link rules tell
 * deleteUnlessLinked what blocks a delete, trimAllPersonnel removes outer blanks from every
 * employee's texts, and small helpers convert stored dates and compose names. The checks run
 * outside any transaction and only say whether a row exists now, so the delete functions rely on
 * the recheck done within deleteUnlessLinked.
 */
#include "catalog/Personnel.h"

#include "data/Connection.h"
#include "data/Texts.h"
#include "data/Dialect.h"

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The key is bound to the single ? of the query. The result is true as soon as one row comes back.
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

bool personHoldsEquipment(const Connection &db, int personalsId)
{
    return hasRows(db, QStringLiteral("SELECT IALidzPersID FROM IALidzPers WHERE PersonalsID = ?"), personalsId);
}

bool personLinkedToEnvironment(const Connection &db, int personalsId)
{
    return hasRows(db, QStringLiteral("SELECT VidePersonalsID FROM VidePersonals WHERE PersonalsID = ?"),
                   personalsId);
}

int addUnit(Connection &db, const QString &name)
{
    int key = 0;
    // key is set by reference inside the transaction; the name is stored trimmed.
    db.transact([&] { key = db.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), name.trimmed()}}); });
    return key;
}

const QStringList &personFields()
{
    // Built once on first use; readPerson reads exactly these fields.
    static const QStringList fields{
        QStringLiteral("StrVienID"), QStringLiteral("AmatsID"),      QStringLiteral("Numurs"),
        QStringLiteral("Vards"),     QStringLiteral("Uzvards"),      QStringLiteral("PersKods"),
        QStringLiteral("Adrese1"),   QStringLiteral("Adrese2"),      QStringLiteral("Apavi"),
        QStringLiteral("Apgerbs"),   QStringLiteral("PienDat"),      QStringLiteral("DatApstakli"),
        QStringLiteral("DatPielikums"), QStringLiteral("DatKaitigums"), QStringLiteral("DatMedParbPed"),
        QStringLiteral("DatMedParbNak")};
    return fields;
}

QVariantMap readPerson(const Connection &db, int personalsId)
{
    return db.readFields(QStringLiteral("Personals"), personalsId, personFields());
}

PersonSave savePerson(Connection &db, int personalsId, const QVariantMap &read, const QVariantMap &values)
{
    PersonSave result;
    db.transact([&] {
        // Cleared at the start of the transaction's work, so no value from an earlier run of this
        // lambda carries over.
        result = {};
        // The unit and the position are catalogue rows: held first, so that
        // neither is deleted under the employee being written.
        db.requireRow(QStringLiteral("StrVien"), values.value(QStringLiteral("StrVienID")).toInt(),
                      Connection::RowLock::Share,
                      goneMeanwhile(tx(u"izvēlēto struktūrvienību"_s, u"the chosen unit"_s)));
        // A position is optional: a null value or a key of 0 or below means none, and nothing is
        // locked for it. The unit is always required.
        const QVariant amats = values.value(QStringLiteral("AmatsID"));
        if (!amats.isNull() && amats.toInt() > 0)
            db.requireRow(QStringLiteral("Amats"), amats.toInt(), Connection::RowLock::Share,
                          goneMeanwhile(tx(u"izvēlēto amatu"_s, u"the chosen position"_s)));
        // An existing employee is updated only if its stored values still equal those read;
        // otherwise storedNow carries what is stored now. Key 0 inserts a new row and returns its
        // key.
        if (personalsId > 0) {
            result.key = personalsId;
            result.storedNow = db.updateIfUnchanged(QStringLiteral("Personals"), personalsId, read, values);
        } else {
            result.key = db.insert(QStringLiteral("Personals"), values);
        }
    });
    return result;
}

void renameUnit(Connection &db, int strVienId, const QString &name)
{
    db.transact([&] {
        // Checks that the unit row still exists before the update, inside the same transaction.
        db.requireRow(QStringLiteral("StrVien"), strVienId);
        db.update(QStringLiteral("StrVien"), strVienId, {{QStringLiteral("StrVien"), name.trimmed()}});
    });
}

const std::vector<LinkRule> &unitLinks()
{
    static const std::vector<LinkRule> rules{{QStringLiteral("Personals"), QStringLiteral("StrVienID")},
                                             {QStringLiteral("Vide"), QStringLiteral("StrVienID")}};
    return rules;
}

const std::vector<LinkRule> &personLinks()
{
    // The order matches the order of the refusal checks in the personnel list window's deleteRow.
    static const std::vector<LinkRule> rules{{QStringLiteral("VPersonals"), QStringLiteral("PersonalsID")},
                                             {QStringLiteral("VidePersonals"), QStringLiteral("PersonalsID")},
                                             {QStringLiteral("IALidzPers"), QStringLiteral("PersonalsID")}};
    return rules;
}

const std::vector<LinkRule> &positionLinks()
{
    static const std::vector<LinkRule> rules{{QStringLiteral("Personals"), QStringLiteral("AmatsID")}};
    return rules;
}

bool deleteUnit(Connection &db, int strVienId)
{
    // done() reports whether the row was actually deleted.
    return deleteUnlessLinked(db, QStringLiteral("StrVien"), strVienId, unitLinks()).done();
}

bool deletePerson(Connection &db, int personalsId)
{
    return deleteUnlessLinked(db, QStringLiteral("Personals"), personalsId, personLinks()).done();
}

bool deletePosition(Connection &db, int amatsId)
{
    return deleteUnlessLinked(db, QStringLiteral("Amats"), amatsId, positionLinks()).done();
}

void trimAllPersonnel(Connection &db)
{
    // These match SELECT columns 1 to 6 in order, which is why the value index is i + 1.
    static const QStringList fields{QStringLiteral("Numurs"),  QStringLiteral("Uzvards"), QStringLiteral("Vards"),
                                    QStringLiteral("PersKods"), QStringLiteral("Adrese1"), QStringLiteral("Adrese2")};
    db.transact([&] {
        Rows q = db.exec(
            QStringLiteral("SELECT PersonalsID, Numurs, Uzvards, Vards, PersKods, Adrese1, Adrese2 FROM Personals"));
        QList<std::tuple<int, QVariantMap, QVariantMap>> changes; // key, texts read, trimmed
        while (q.next()) {
            QVariantMap read, values;
            // Null values are skipped. Only fields with outer blanks are kept: read holds the
            // stored text and values the trimmed one, for example "  Ozola " and "Ozola".
            for (int i = 0; i < fields.size(); ++i) {
                const QVariant v = q.value(i + 1);
                if (v.isNull())
                    continue;
                const QString text = v.toString();
                if (text.trimmed() != text) {
                    read.insert(fields[i], text);
                    values.insert(fields[i], text.trimmed());
                }
            }
            // Rows with nothing to trim are left out. All rows are read before any is updated.
            if (!values.isEmpty())
                changes.append({q.value(0).toInt(), read, values});
        }
        // Only blanks go: a text another user changed since it was read is
        // left as that user stored it, and a row deleted meanwhile is skipped.
        for (const auto &[key, read, values] : changes) {
            if (db.lockRow(QStringLiteral("Personals"), key))
                db.updateIfUnchanged(QStringLiteral("Personals"), key, read, values);
        }
    });
}

QDate setDate(const QVariant &stored)
{
    // A null or unreadable value gives an invalid date, which reads as not set, the same as a day
    // serial of 0 or below.
    const QDate d = dateFromDb(stored);
    if (!d.isValid() || daySerial(d) <= 0)
        return {};
    return d;
}

QVariant dateValue(bool set, const QDate &date)
{
    // A null QVariant is stored when the date is switched off, invalid, or at day zero or before.
    if (!set || !date.isValid() || daySerial(date) <= 0)
        return QVariant();
    return dateToDb(date);
}

QString personName(const QVariant &vards, const QVariant &uzvards)
{
    // Last name comes first. The trim also drops the joining space when one part is empty, so
    // "Anna" with no last name gives "Anna".
    return (uzvards.toString() + QLatin1Char(' ') + vards.toString()).trimmed();
}

} // namespace risks
