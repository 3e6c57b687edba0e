/*
 * Reads and writes the organisation record, which is the lowest-numbered row of Uznemums on the
 * given connection.
 */
#include "app/UznemumsData.h"

#include "data/Connection.h"


namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

OrganisationRecord readOrganisation(const Connection &connection)
{
    Rows q = connection.exec(s("SELECT Adrese, VadAmats, VadUzvards, PersAmats, PersUzvards, NovertMetode "
                                    "FROM Uznemums ORDER BY UznemumsID"));
    OrganisationRecord r;
    // An empty table leaves the record as default-constructed.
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

void saveOrganisation(Connection &connection, const OrganisationRecord &texts, int newMethod, bool clearAssessments)
{
    Transaction t(connection);
    QVariantMap values{{s("Adrese"), texts.Adrese},
                       {s("VadAmats"), texts.VadAmats},
                       {s("VadUzvards"), texts.VadUzvards},
                       {s("PersAmats"), texts.PersAmats},
                       {s("PersUzvards"), texts.PersUzvards}};
    // A newMethod of 0 keeps the stored method untouched.
    if (newMethod > 0)
        values.insert(s("NovertMetode"), newMethod);
    const QVariant first = connection.scalar(s("SELECT MIN(UznemumsID) FROM Uznemums"));
    // MIN over an empty table gives NULL, so the first save inserts the row and later saves update
    // it.
    if (first.isNull())
        connection.insert(s("Uznemums"), values);
    else
        connection.update(s("Uznemums"), first.toInt(), values);
    // This clears the assessment of every workplace risk in all units, inside the same transaction
    // as the record change.
    if (clearAssessments)
        connection.exec(s("UPDATE VRisks SET Col = NULL, Row = NULL, Novertejums = NULL, Pask = NULL"));
    // This is reached only when no earlier step threw.
    t.commit();
}

} // namespace risks
