/*
 * Reads and writes the organisation record, which is the Uznemums row with the lowest key.
 * saveOrganisation locks the table inside one transaction and rereads the record. It writes only
 * when the record still equals the caller's snapshot; otherwise it returns the current record.
 * riskMethodText turns a method number into the status-bar text.
 */
#include "tree/UznemumsData.h"

#include "data/Connection.h"

using namespace Qt::StringLiterals;

namespace risks {

OrganisationRecord readOrganisation(const Connection &connection)
{
    Rows q = connection.exec(u"SELECT Adrese, VadAmats, VadUzvards, PersAmats, PersUzvards, NovertMetode "
                                    "FROM Uznemums ORDER BY UznemumsID"_s);
    OrganisationRecord r;
    // An empty table leaves every text empty and the method 0.
    if (q.next()) {
        r.Adrese = q.value(0).toString();
        r.VadAmats = q.value(1).toString();
        r.VadUzvards = q.value(2).toString();
        r.PersAmats = q.value(3).toString();
        r.PersUzvards = q.value(4).toString();
        r.NovertMetode = q.value(5).toInt();
    }
    return r;
}

std::optional<OrganisationRecord> saveOrganisation(Connection &connection, const OrganisationRecord &read,
                                                   const OrganisationRecord &texts, int newMethod,
                                                   bool clearAssessments)
{
    std::optional<OrganisationRecord> storedNow;
    connection.transact([&] {
        storedNow.reset();
        // The table, not a row: while it is empty no row can keep a second
        // user from adding another first record.
        connection.lockTable(u"Uznemums"_s);
        const QVariant first = connection.scalar(u"SELECT MIN(UznemumsID) FROM Uznemums"_s);
        if (!first.isNull())
            connection.requireRow(u"Uznemums"_s, first.toInt());
        const OrganisationRecord now = readOrganisation(connection);
        // Every field counts, the method included: if another user changed only the address, their
        // record is returned and nothing is written.
        if (!(now == read)) {
            storedNow = now;
            return;
        }
        QVariantMap values{{u"Adrese"_s, texts.Adrese},
                           {u"VadAmats"_s, texts.VadAmats},
                           {u"VadUzvards"_s, texts.VadUzvards},
                           {u"PersAmats"_s, texts.PersAmats},
                           {u"PersUzvards"_s, texts.PersUzvards}};
        // With newMethod 0 the stored method column is left as it is.
        if (newMethod > 0)
            values.insert(u"NovertMetode"_s, newMethod);
        if (first.isNull())
            connection.insert(u"Uznemums"_s, values);
        else
            connection.update(u"Uznemums"_s, first.toInt(), values);
        // Runs in the same transaction as the record write, so the new method and the emptied
        // assessments are written together.
        if (clearAssessments)
            connection.exec(u"UPDATE VRisks SET Col = NULL, Row = NULL, Novertejums = NULL, Pask = NULL"_s);
    });
    return storedNow;
}

QString riskMethodText(int novertMetode)
{
    // The numbers follow the order of the window's method list, where 1 is the first entry; any
    // other number gives an empty text.
    switch (novertMetode) {
    case 1:
        return QStringLiteral(" Riska novērtēšanas metode - Riska matrica (I) (Booth), 1994)");
    case 2:
        return QStringLiteral(" Riska novērtēšanas metode - Riska matrica (III) (Geronimo, 2001)");
    case 3:
        return QStringLiteral(" Riska novērtēšanas metode - Riska matrica (II) (Geronimo, 2001)");
    default:
        return {};
    }
}

} // namespace risks
