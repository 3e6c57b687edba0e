/*
 * Writes an invented change history into Izmainas for every third assessed workplace risk.
 * writeDemoHistory first collects the distinct cell codes of the method's matrix. It then reads
 * each assessed workplace risk with its workplace, environment and unit, and derives dates, times,
 * users and a possible first code from a hash of the risk's key. Each risk gets an added row and a
 * first assessment; some also get a later change to the stored code. insert then writes the
 * collected rows in batches of multi-row INSERT statements.
 */
#include "data/DemoHistory.h"

#include "data/Connection.h"
#include "data/Journal.h"
#include "data/RiskMatrix.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// One Izmainas record before binding; key is bound both as Ieraksts and as VRisksID, and strVien,
// vide and vieta hold the unit, environment and workplace ids.
struct Row
{
    QDateTime time;
    QString user, kind;
    int key = 0;
    QString line, oldValues, newValues;
    int strVien = 0, vide = 0, vieta = 0;
};

// Compact JSON text for the Vecas and Jaunas columns; a null QVariant in the map becomes JSON
// null.
QString json(const QVariantMap &values)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
}

// An empty text binds a typed NULL, so an added row's missing old values store NULL.
QVariant textOrNullValue(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

void insert(const Connection &c, const QList<Row> &rows)
{
    // Each tuple binds eleven values, so one statement binds at most 550.
    constexpr int perStatement = 50;
    for (qsizetype start = 0; start < rows.size(); start += perStatement) {
        QStringList tuples;
        QVariantList bound;
        for (qsizetype i = start; i < std::min(rows.size(), start + perStatement); ++i) {
            const Row &r = rows.at(i);
            // Tabula is written as the literal 'VRisks' rather than bound.
            tuples << u"(?, ?, ?, 'VRisks', ?, ?, ?, ?, ?, ?, ?, ?)"_s;
            bound << dateTimeToDb(r.time) << r.user << r.kind << r.key << r.line << textOrNullValue(r.oldValues)
                  << textOrNullValue(r.newValues) << r.strVien << r.vide << r.vieta << r.key;
        }
        c.exec(u"INSERT INTO Izmainas (Laiks, Lietotajs, Veids, Tabula, Ieraksts, Apraksts, Vecas, Jaunas, StrVienID, "
               "VideID, VietaID, VRisksID) VALUES "_s
                   + tuples.join(u", "_s),
               bound);
    }
}

} // namespace

void writeDemoHistory(const Connection &c, const QDate &today, int method)
{
    static const QStringList users{u"anna.liepa"_s, u"janis.ozols"_s, u"ilze.kalnina"_s};
    // Distinct codes in row-then-column order; positions where matrixCell returns null are
    // skipped.
    QStringList codes;
    for (int r = 1; r <= matrixRowCount(method); ++r)
        for (int col = 1; col <= matrixColumnCount(method); ++col)
            if (const MatrixCell *cell = matrixCell(method, r, col); cell && !codes.contains(cell->code))
                codes << cell->code;
    // A method whose matrix yields no codes gets no history at all.
    if (codes.isEmpty())
        return;
    QList<Row> rows;
    // Only assessed risks whose key is divisible by 3 get a history, read in key order.
    Rows q = c.exec(u"SELECT VRisks.VRisksID, VRisks.VietaID, Vieta.VideID, Vide.StrVienID, Risks.Risks, Vieta.Vieta, "
                    "VRisks.RisksID, VRisks.Novertejums FROM ((VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                    "INNER JOIN Vide ON Vieta.VideID = Vide.VideID) INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID "
                    "WHERE VRisks.Novertejums IS NOT NULL AND VRisks.VRisksID % 3 = 0 ORDER BY VRisks.VRisksID"_s);
    while (q.next()) {
        const int key = q.value(0).toInt();
        const QString subject = u"Darba vietas risks «%1» (%2)"_s.arg(q.value(4).toString(), q.value(5).toString());
        const QString finalCode = q.value(7).toString();
        // Spread by the key alone, so the same organisation gets the same history.
        const quint32 h = quint32(key) * 2654435761u;
        // Example: key 3 gives h = 0xDAA66D13; h % 240 = 227, so the risk is added 503 days before
        // today. Added dates therefore fall 491 to 730 days back.
        const QDate added = today.addDays(-730 + int(h % 240));
        // Assessed 3 to 52 days after being added; for key 3, (h >> 8) % 50 = 3, so six days
        // after.
        const QDate assessed = added.addDays(3 + int((h >> 8) % 50));
        // Bit 16 of h decides; for key 3 it is 0, so that risk may be assessed again.
        const bool again = (h >> 16) % 2 == 0;
        // 90 to 389 days after the assessment, which may lie on or after today.
        const QDate reassessed = assessed.addDays(90 + int((h >> 4) % 300));
        // Hour 8 to 16 and minute 0 to 59, taken from bits of h at an offset; the different salts
        // give the three rows different times.
        const auto at = [&](const QDate &d, int salt) {
            return QDateTime(d, QTime(8 + int((h >> salt) % 9), int((h >> (salt + 3)) % 60)));
        };
        // Columns 3, 2 and 1 are the unit, environment and workplace ids.
        Row base{{}, {}, {}, key, {}, {}, {}, q.value(3).toInt(), q.value(2).toInt(), q.value(1).toInt()};
        Row add = base;
        add.time = at(added, 1);
        add.user = users.at(int(h % 2)); // the specialists add risks
        add.kind = journal::kindWord(journal::Kind::Added);
        add.line = u"Pievienots: "_s + subject;
        // Col and Row are stored as the texts "0".
        add.newValues = json({{u"VietaID"_s, q.value(1).toInt()}, {u"RisksID"_s, q.value(6).toInt()}, {u"Col"_s, u"0"_s},
                              {u"Row"_s, u"0"_s}});
        rows << add;
        // When again, a code picked from the matrix codes by bits 12 and up; it may equal the
        // stored code.
        const QString first = again ? codes.at(int((h >> 12) % quint32(codes.size()))) : finalCode;
        Row assess = base;
        assess.time = at(assessed, 2);
        assess.user = users.at(int((h >> 3) % 3));
        assess.kind = journal::kindWord(journal::Kind::Changed);
        assess.line = subject + u": Novērtējums — → "_s + first;
        // The old value is null, so the journal shows the field as empty before the first
        // assessment.
        assess.oldValues = json({{u"Novertejums"_s, QVariant()}});
        assess.newValues = json({{u"Novertejums"_s, first}});
        rows << assess;
        // A third row only when the picked code differs from the stored one and its date is before
        // today.
        if (again && first != finalCode && reassessed < today) {
            Row change = base;
            change.time = at(reassessed, 5);
            change.user = users.at(int((h >> 7) % 3));
            change.kind = journal::kindWord(journal::Kind::Changed);
            change.line = subject + u": Novērtējums "_s + first + u" → "_s + finalCode;
            change.oldValues = json({{u"Novertejums"_s, first}});
            change.newValues = json({{u"Novertejums"_s, finalCode}});
            rows << change;
        }
    }
    // Every row is written after the loop, in key order.
    insert(c, rows);
}

} // namespace risks
