/*
 * Reads the instruction journal in two stages. The constructor runs one query for the employee
 * rows of the request, ordered by unit key, then the collated unit name, surname and first name,
 * then PersonalsID, and keeps them without instructions. Each call to next copies the following
 * batch of rows and fills in their instructions with one IN query keyed by PersonalsID. Callers
 * read rowCount first and then call next until it returns nothing. journalPersonText turns a row
 * into the person cell of the printed journal.
 */
#include "reports/journal/JournalData.h"

#include "data/DerivedTexts.h"

#include <QSet>

namespace risks::report {

// The sample form prints the position alone. The named form joins first name, surname, personal
// code and position, skipping empty parts. For example, "Anna", "Bērziņa", an empty code and
// "Grāmatvede" give "Anna Bērziņa, Grāmatvede".
QString journalPersonText(const JournalRow &row, JournalForm form)
{
    if (form == JournalForm::Sample)
        return row.amats.trimmed();
    QString text = row.vards.trimmed();
    const auto append = [&text](const QString &part, const QString &separator) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            return;
        // A separator goes in only between two parts, so an empty first name leaves the surname
        // with no leading space.
        if (!text.isEmpty())
            text += separator;
        text += trimmed;
    };
    append(row.uzvards, QStringLiteral(" "));
    append(row.persKods, QStringLiteral(", "));
    append(row.amats, QStringLiteral(", "));
    return text;
}

// A batch size below 1 is raised to 1, so every call to next moves m_done forward.
JournalReader::JournalReader(const Connection &db, const JournalRequest &request, int batchSize)
    : m_db(db), m_batchSize(std::max(1, batchSize))
{
    QVariantList values;
    QString where;
    // Unit scope filters in SQL on the bound unit key. All binds nothing. Employees reads every
    // row and filters in the callback.
    if (request.scope == JournalScope::Unit) {
        where = QStringLiteral("WHERE Personals.StrVienID=? ");
        values << request.strVienID;
    }
    // Chosen employees are taken from the whole list, so their number is
    // not bounded by what one statement may bind.
    QSet<qint64> chosen;
    for (qint64 key : request.employees)
        chosen.insert(key);
    const bool onlyChosen = request.scope == JournalScope::Employees;
    // The inner join on VPersonals keeps only employees with at least one placement. DISTINCT
    // folds their several placements into one row, because every selected column is per employee.
    // Amats is a LEFT JOIN, so an employee without a position still appears.
    readRows(m_db,
             QStringLiteral("SELECT DISTINCT StrVien.StrVienID, StrVien.StrVien, Personals.PersonalsID, "
                            "Personals.Uzvards, Personals.Vards, Personals.PersKods, Amats.Amats "
                            "FROM ((StrVien INNER JOIN Personals ON StrVien.StrVienID = Personals.StrVienID) "
                            "INNER JOIN VPersonals ON Personals.PersonalsID = VPersonals.PersonalsID) "
                            "LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID ")
                 + where
                 + QStringLiteral("ORDER BY StrVien.StrVienID, %1 NULLS FIRST, %2 NULLS FIRST, %3 NULLS FIRST, "
                                  "Personals.PersonalsID")
                       .arg(m_db.dialect().latvian(QStringLiteral("StrVien.StrVien")),
                            m_db.dialect().latvian(QStringLiteral("Personals.Uzvards")),
                            m_db.dialect().latvian(QStringLiteral("Personals.Vards"))),
             values, [&](const auto &q) {
                 JournalRow row;
                 row.personalsID = q.value(2).toLongLong();
                 // Unchosen employees are dropped after reading only their key, before the other
                 // columns are read.
                 if (onlyChosen && !chosen.contains(row.personalsID))
                     return;
                 row.strVienID = q.value(0).toLongLong();
                 row.unit = plainText(q.value(1));
                 row.uzvards = plainText(q.value(3));
                 row.vards = plainText(q.value(4));
                 row.persKods = plainText(q.value(5));
                 row.amats = plainText(q.value(6));
                 m_rows.append(std::move(row));
             });
}

// Returns nullopt once every row has been handed out. The returned rows are copies, so m_rows
// itself never receives instructions.
std::optional<QList<JournalRow>> JournalReader::next()
{
    if (m_done >= m_rows.size())
        return std::nullopt;
    QList<JournalRow> batch = m_rows.mid(m_done, m_batchSize);
    m_done += int(batch.size());
    QList<qint64> keys;
    // byKey points into batch so the query callback can fill each row by its key. batch is not
    // resized afterwards, so the pointers stay valid while the query runs.
    QHash<qint64, JournalRow *> byKey;
    for (JournalRow &row : batch) {
        keys << row.personalsID;
        byKey.insert(row.personalsID, &row);
    }
    // Each instruction once, whichever placements it was given at.
    readRows(m_db,
             QStringLiteral("SELECT DISTINCT VPersonals.PersonalsID, VPersInstr.InstrukcijaID, Instrukcija.InstrKods, "
                            "Instrukcija.Instrukcija "
                            "FROM (VPersonals INNER JOIN VPersInstr ON VPersonals.VPersonalsID = "
                            "VPersInstr.VPersonalsID) INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = "
                            "Instrukcija.InstrukcijaID WHERE VPersonals.PersonalsID IN (")
                 + placeholders(keys.size())
                 + QStringLiteral(") ORDER BY VPersonals.PersonalsID, %1 NULLS FIRST, VPersInstr.InstrukcijaID")
                       .arg(m_db.dialect().latvian(QStringLiteral("Instrukcija.InstrKods"))),
             boundKeys(keys), [&](const auto &q) {
                 // Rows arrive ordered by employee and collated code, so each employee's list is
                 // appended in code order. A key that is not in byKey yields null and is skipped.
                 if (JournalRow *row = byKey.value(q.value(0).toLongLong()))
                     row->instructions.append({plainText(q.value(2)), plainText(q.value(3)), 1});
             });
    return batch;
}

} // namespace risks::report
