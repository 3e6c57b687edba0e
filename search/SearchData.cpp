/*
 * Reads the lists that the search combos offer and runs the query that finds workplaces for a
 * chosen employee, employee number, risk or harmful factor. Candidate lists pair display text with
 * a key and are sorted by the dialect's Latvian ordering. findPlaces builds one SELECT from a
 * shared join of unit, environment and workplace, adds a join and condition for each kind, and can
 * narrow it to one unit. It returns flat rows ordered so that each unit, environment and workplace
 * forms one unbroken run.
 */
#include "search/SearchData.h"

#include "data/Connection.h"

#include <QVariant>

namespace risks {

namespace {

// Expects the text in column 0 and the integer key in column 1; an empty result gives an empty
// list.
QList<SearchCandidate> readCandidates(const Connection &connection, const QString &sql)
{
    QList<SearchCandidate> list;
    Rows q = connection.exec(sql);
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toInt()});
    return list;
}

// The typed number as the beginning of a LIKE pattern that matches it
// character for character: '!' escapes the pattern's own characters.
QString prefixPattern(const QString &text)
{
    // For example, 12_3 becomes 12!_3%, so it matches only numbers that start with exactly those
    // four characters.
    QString escaped;
    for (const QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            escaped += u'!';
        escaped += c;
    }
    return escaped + u'%';
}

} // namespace

QList<SearchCandidate> readEmployeeCandidates(const Connection &connection)
{
    QList<SearchCandidate> list;
    Rows q = connection.exec(
        QStringLiteral("SELECT PersonalsID, Uzvards, Vards, Numurs FROM Personals ORDER BY %1, %2")
            .arg(connection.dialect().latvian(QStringLiteral("Uzvards")),
                 connection.dialect().latvian(QStringLiteral("Vards"))));
    while (q.next()) {
        // The outer trim drops the space when either part of the name is empty: surname A with no
        // first name gives A, and with number 7 it becomes A (7).
        QString text = (q.value(1).toString().trimmed() + u' ' + q.value(2).toString().trimmed()).trimmed();
        const QString numurs = q.value(3).toString().trimmed();
        if (!numurs.isEmpty())
            text += QStringLiteral(" (") + numurs + u')';
        list.append({text, q.value(0).toInt()});
    }
    return list;
}

QList<SearchCandidate> readRiskCandidates(const Connection &connection)
{
    return readCandidates(connection, QStringLiteral("SELECT Risks, RisksID FROM Risks ORDER BY %1")
                                          .arg(connection.dialect().latvian(QStringLiteral("Risks"))));
}

QList<SearchCandidate> readHarmCandidates(const Connection &connection)
{
    return readCandidates(connection,
                          QStringLiteral("SELECT Kaitigums, KaitigumsID FROM Kaitigums ORDER BY %1")
                              .arg(connection.dialect().latvian(QStringLiteral("Kaitigums"))));
}

QList<SearchRow> findPlaces(const Connection &connection, SearchKind kind, int key, const QString &number,
                            int strVienID)
{
    const QString places = QStringLiteral(
        "FROM StrVien INNER JOIN Vide ON StrVien.StrVienID = Vide.StrVienID "
        "INNER JOIN Vieta ON Vieta.VideID = Vide.VideID ");
    // Columns 0 to 5 are the key and name of the unit, environment and workplace. Each kind then
    // adds column 6, the item key, and column 7, the risk name for a harmful factor or an empty
    // string otherwise.
    QString select = QStringLiteral("SELECT Vide.StrVienID, StrVien.StrVien, Vide.VideID, Vide.Vide, "
                                    "Vieta.VietaID, Vieta.Vieta, ");
    QString condition;
    QVariantList values;
    switch (kind) {
    case SearchKind::Employee:
        select += QStringLiteral("VPersonals.VPersonalsID, '' ") + places
                  + QStringLiteral("INNER JOIN VPersonals ON VPersonals.VietaID = Vieta.VietaID ");
        condition = QStringLiteral("VPersonals.PersonalsID = ?");
        values << key;
        break;
    case SearchKind::EmployeeNumber:
        select += QStringLiteral("VPersonals.VPersonalsID, '' ") + places
                  + QStringLiteral("INNER JOIN VPersonals ON VPersonals.VietaID = Vieta.VietaID "
                                   "INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID ");
        condition = QStringLiteral("Personals.Numurs LIKE ? ESCAPE '!'");
        values << prefixPattern(number);
        break;
    case SearchKind::Risk:
        select += QStringLiteral("VRisks.VRisksID, '' ") + places
                  + QStringLiteral("INNER JOIN VRisks ON Vieta.VietaID = VRisks.VietaID ");
        condition = QStringLiteral("VRisks.RisksID = ?");
        values << key;
        break;
    case SearchKind::Harm:
        select += QStringLiteral("VRisks.VRisksID, Risks.Risks ") + places
                  + QStringLiteral("INNER JOIN VRisks ON Vieta.VietaID = VRisks.VietaID "
                                   "INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID "
                                   "INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID ");
        condition = QStringLiteral("VRisksKaitigums.KaitigumsID = ?");
        values << key;
        break;
    }
    QString where = QStringLiteral("WHERE ") + condition;
    // Zero means every unit. Otherwise the unit's placeholder comes first in the SQL, so its value
    // is prepended, and the condition is put in parentheses so it stays whole under the AND.
    if (strVienID != 0) {
        where = QStringLiteral("WHERE Vide.StrVienID = ? AND (") + condition + u')';
        values.prepend(strVienID);
    }
    // A harmful factor's risks follow by name. The keys after each name keep the rows of one unit, environment and
    // workplace together when two of them share a name: the result tree is
    // built by watching the keys change.
    // Column 8 is the risk's name of a harmful factor's row.
    const Dialect &d = connection.dialect();
    // The trailing 7 orders by the item key last, so items under one workplace with equal names
    // keep a fixed order.
    const QString order =
        QStringLiteral(" ORDER BY %1, Vide.StrVienID, %2, Vide.VideID, %3, Vieta.VietaID, %4, 7")
            .arg(d.latvian(QStringLiteral("StrVien.StrVien")), d.latvian(QStringLiteral("Vide.Vide")),
                 d.latvian(QStringLiteral("Vieta.Vieta")), d.latvian(QStringLiteral("8")));

    QList<SearchRow> rows;
    Rows q = connection.exec(select + where + order, values);
    // The eight columns are copied in column order into each SearchRow.
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                     q.value(4).toInt(), q.value(5).toString(), q.value(6).toInt(), q.value(7).toString()});
    return rows;
}

} // namespace risks
