/*
 * Runs fillDemoOrganisation on each engine through the EngineTest fixture, always with size 1, a
 * fixed day and a chosen seed. The first test checks that every schema table gets rows and that
 * every link in kLinks finds its parent row. It also checks the cross-table rules: a measure
 * matches its catalogue risk, people stay within their own unit, and stock is never overdrawn.
 * Further tests decode the stored pictures as JPEG and refuse a database that already holds rows.
 * DemoSeed shows that the seed alone decides the content.
 */
#include "support/TestDatabase.h"

#include "data/Demo.h"
#include "data/Jpeg.h"
#include "data/Schema.h"

#include <QSqlRecord>

namespace risks::test {
namespace {

// A fixed "today" makes overdue checks and expiry dates fall on the same side of the day on every
// run.
const QDate kDay(2025, 6, 2);

// The default seed 7 serves the engine tests; DemoSeed passes 3 and 4 to compare two
// organisations.
DemoOptions sizeOne(quint32 seed = 7)
{
    DemoOptions o;
    o.size = 1;
    o.seed = seed;
    o.today = kDay;
    return o;
}

// Every link between tables: child table and field, parent table and key.
struct Link
{
    const char *child, *field, *parent, *key;
};

// The pairs must name real columns, because each row is spliced straight into the orphan query
// below.
const Link kLinks[] = {
    {"Vide", "StrVienID", "StrVien", "StrVienID"},
    {"Vieta", "VideID", "Vide", "VideID"},
    {"Personals", "StrVienID", "StrVien", "StrVienID"},
    {"Personals", "AmatsID", "Amats", "AmatsID"},
    {"VPersonals", "VietaID", "Vieta", "VietaID"},
    {"VPersonals", "PersonalsID", "Personals", "PersonalsID"},
    {"VidePersonals", "VideID", "Vide", "VideID"},
    {"VidePersonals", "PersonalsID", "Personals", "PersonalsID"},
    {"Risks", "FaktorsID", "Faktors", "FaktorsID"},
    {"RisksPasak", "RisksID", "Risks", "RisksID"},
    {"RisksKaitigums", "RisksID", "Risks", "RisksID"},
    {"RisksKaitigums", "KaitigumsID", "Kaitigums", "KaitigumsID"},
    {"VRisks", "VietaID", "Vieta", "VietaID"},
    {"VRisks", "RisksID", "Risks", "RisksID"},
    {"VRisksKaitigums", "VRisksID", "VRisks", "VRisksID"},
    {"VRisksKaitigums", "KaitigumsID", "Kaitigums", "KaitigumsID"},
    {"VRisksIALidzGrupa", "VRisksID", "VRisks", "VRisksID"},
    {"VRisksIALidzGrupa", "IALidzGrupaID", "IALidzGrupa", "IALidzGrupaID"},
    {"VRisksPasak", "VRisksID", "VRisks", "VRisksID"},
    {"VRisksPasak", "RisksPasakID", "RisksPasak", "RisksPasakID"},
    {"VPersInstr", "VPersonalsID", "VPersonals", "VPersonalsID"},
    {"VPersInstr", "InstrukcijaID", "Instrukcija", "InstrukcijaID"},
    {"VPersInstrum", "VPersonalsID", "VPersonals", "VPersonalsID"},
    {"VPersInstrum", "InstrumentsID", "Instruments", "InstrumentsID"},
    {"Instruments", "InstrumentsGrupaID", "InstrumentsGrupa", "InstrumentsGrupaID"},
    {"IALidz", "IALidzGrupaID", "IALidzGrupa", "IALidzGrupaID"},
    {"IALidzPers", "PersonalsID", "Personals", "PersonalsID"},
    {"IALidzPers", "IALidzID", "IALidz", "IALidzID"},
    {"VideRisks", "VideID", "Vide", "VideID"},
    {"VideRisks", "RisksID", "Risks", "RisksID"},
};

// An empty subclass gives the parameterised tests their own suite name; the engines are attached
// by RISKS_INSTANTIATE_ENGINE_TESTS further down.
class DemoTest : public EngineTest
{
};

TEST_P(DemoTest, FillsEveryTableWithAConsistentOrganisation)
{
    // Only the unit count is exact. The other counts allow for random spread, so for example 294
    // to 306 workplaces are not all accepted: the tolerance for workplaces is 95 to 105.
    const DemoSummary s = fillDemoOrganisation(db(), sizeOne());
    EXPECT_EQ(s.units, 5);
    EXPECT_NEAR(s.environments, 20, 6);
    EXPECT_NEAR(s.workplaces, 100, 5);
    EXPECT_NEAR(s.employees, 300, 45);
    // One unit much larger than the others.
    EXPECT_GT(s.bigUnitNodes, (s.environments + s.workplaces + s.placements + s.workplaceRisks) * 2 / 5);

    // Every table returned by schema::tables() must hold at least one row.
    for (const schema::Table &t : schema::tables())
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.name)), 0) << t.name.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Uznemums")), 1);
    // Here count() serves to read the single Uznemums row's NovertMetode value, which must be 2.
    EXPECT_EQ(count(QStringLiteral("SELECT NovertMetode FROM Uznemums")), 2);

    // For {"Vieta","VideID","Vide","VideID"} the query reads "SELECT COUNT(*) FROM Vieta LEFT JOIN
    // Vide ON Vieta.VideID = Vide.VideID WHERE Vide.VideID IS NULL". It counts the children whose
    // parent key is missing, and the count must be 0.
    for (const Link &l : kLinks)
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 LEFT JOIN %3 ON %1.%2 = %3.%4 WHERE %3.%4 IS NULL")
                                  .arg(QString::fromUtf8(l.child), QString::fromUtf8(l.field),
                                       QString::fromUtf8(l.parent), QString::fromUtf8(l.key))),
                  0)
            << l.child << "." << l.field;

    // A measure of a workplace risk belongs to the same catalogue risk.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM (VRisksPasak INNER JOIN VRisks ON VRisksPasak.VRisksID = VRisks.VRisksID) "
                  "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                  "WHERE RisksPasak.RisksID <> VRisks.RisksID")),
              0);
    // People work, and take part in assessments, within their own unit.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM ((VPersonals INNER JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID) "
                  "INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                  "WHERE Personals.StrVienID <> Vide.StrVienID")),
              0);
    // The same within-unit rule holds for VidePersonals, where people are linked to an environment
    // directly instead of through a workplace.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM (VidePersonals INNER JOIN Personals ON VidePersonals.PersonalsID = Personals.PersonalsID) "
                  "INNER JOIN Vide ON VidePersonals.VideID = Vide.VideID WHERE Personals.StrVienID <> Vide.StrVienID")),
              0);
    // No item is issued or written off beyond what was bought.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM IALidz WHERE Skaits < Likvidets + COALESCE("
                  "(SELECT SUM(IzsnSkaits) FROM IALidzPers WHERE IALidzPers.IALidzID = IALidz.IALidzID), 0)")),
              0);

    // What the program reminds of and shows specially is there to see.
    const QVariant day = dateToDb(kDay);
    // Dates are compared in stored form through dateToDb. At least one employee's next medical
    // check must fall before kDay.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Personals WHERE DatMedParbNak < ?"), {day}), 0);
    // At least one issued item must be past its Derigums date on kDay.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM IALidzPers WHERE Derigums < ?"), {day}), 0);
    // There must be unassessed VRisks rows, with Col and Row '0' and no Novertejums, as well as
    // assessed ones.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM VRisks WHERE Col = '0' AND Row = '0' AND Novertejums IS NULL")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM VRisks WHERE Novertejums IS NOT NULL")), 0);
    // Row and Col are compared as text. Every assessed row needs Pask, a Row from '1' to '5' and a
    // Col from '1' to '4'.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VRisks WHERE Novertejums IS NOT NULL "
                                         "AND (Pask IS NULL OR Row NOT BETWEEN '1' AND '5' OR Col NOT BETWEEN '1' AND '4')")),
              0);

    // Rows the program adds afterwards get fresh keys.
    EXPECT_EQ(add(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Jauna nodaļa")}}), s.units + 1);
}

// Bilde blobs in three tables are searched for a JPEG start, and the bytes from there on must
// decode to a positive width. At least six pictures are needed, and at least one of them must
// carry bytes before its JPEG start.
TEST_P(DemoTest, StoredPicturesDecode)
{
    fillDemoOrganisation(db(), sizeOne());
    int pictures = 0;
    bool withHeader = false;
    for (const char *table : {"Vide", "Vieta", "IALidz"}) {
        Rows q = db().exec(QStringLiteral("SELECT Bilde FROM %1 WHERE Bilde IS NOT NULL").arg(QString::fromUtf8(table)));
        while (q.next()) {
            const QByteArray bilde = q.value(0).toByteArray();
            const int start = FindJpegStart(bilde);
            // A negative start means no JPEG marker was found, so the assertion ends the test
            // there instead of decoding.
            ASSERT_GE(start, 0) << table;
            JpegImage image;
            JpegProblem problem;
            EXPECT_TRUE(decodeJpeg(bilde.mid(start), image, &problem)) << table << ": " << problem.reason.toStdString();
            EXPECT_GT(image.width, 0);
            // The flag becomes true once any picture has bytes before its JPEG data.
            withHeader |= start > 0;
            ++pictures;
        }
    }
    EXPECT_GE(pictures, 6);
    EXPECT_TRUE(withHeader);
}

TEST_P(DemoTest, RefusesADatabaseThatHoldsRows)
{
    // A single Amats row is enough to make the database count as holding rows.
    add(QStringLiteral("Amats"), {{QStringLiteral("Amats"), QStringLiteral("Metinātājs")},
                                  {QStringLiteral("AmatsKods"), QStringLiteral("7212")}});
    // Besides throwing, the fill must leave nothing behind: Amats keeps its one row and StrVien
    // stays empty.
    EXPECT_THROW(fillDemoOrganisation(db(), sizeOne()), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Amats")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StrVien")), 0);
}

RISKS_INSTANTIATE_ENGINE_TESTS(DemoTest);

// The same seed gives the same organisation, another seed another one.
TEST(DemoSeed, DecidesTheOrganisation)
{
    // Each call builds a fresh SQLite database and fills it with the given seed. It then flattens
    // four tables, ordered by key, into '|'-joined lines, so two dumps compare field by field.
    const auto dump = [](quint32 seed) {
        TestDatabase database(Engine::SQLite);
        Connection c;
        c.open(database.settings());
        fillDemoOrganisation(c, sizeOne(seed));
        QStringList rows;
        for (const char *sql : {"SELECT * FROM Personals ORDER BY PersonalsID", "SELECT * FROM VRisks ORDER BY VRisksID",
                                "SELECT * FROM IALidzPers ORDER BY IALidzPersID", "SELECT * FROM Vide ORDER BY VideID"}) {
            Rows q = c.exec(QString::fromUtf8(sql));
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << q.value(i).toString();
                rows << fields.join(QLatin1Char('|'));
            }
        }
        return rows;
    };
    const QStringList first = dump(3);
    EXPECT_EQ(first, dump(3));
    EXPECT_NE(first, dump(4));
}

} // namespace
} // namespace risks::test
