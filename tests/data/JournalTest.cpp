// The change journal: every write of the program leaves its rows in
// Izmainas in the same transaction, a rolled-back one none, and the database
// itself refuses to change or delete them.

#include "data/Journal.h"
#include "data/Schema.h"
#include "data/StructureCheck.h"
#include "support/TestDatabase.h"
#include "support/TestRoles.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace risks::test {
namespace {

// Holds one Izmainas row as read by since(). The old and new values are parsed from JSON, and the
// three place keys read as 0 when null.
struct Entry
{
    QString kind, table;
    int key = 0;
    QString line;
    QVariantMap oldValues, newValues;
    QString user;
    int vide = 0, vieta = 0, vRisks = 0;
};

// Text that is null or not a JSON object gives an empty map.
QVariantMap parsed(const QVariant &json)
{
    return QJsonDocument::fromJson(json.toString().toUtf8()).object().toVariantMap();
}

class JournalTest : public EngineTest
{
protected:
    // Builds the chain StrVien, Vide, Vieta with Skaits 12, Faktors, Risks and VRisks. Then mark
    // records the last journal id, so each test sees only its own journal rows.
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        unit = add("StrVien", {{"StrVien", "Ražošanas cehs"}});
        vide = add("Vide", {{"StrVienID", unit}, {"Vide", "Metināšanas iecirknis"}});
        vieta = add("Vieta", {{"VideID", vide}, {"Vieta", "Metinātājs"}, {"Skaits", 12}});
        faktors = add("Faktors", {{"Faktors", "Fizikālie"}});
        risks = add("Risks", {{"FaktorsID", faktors}, {"Risks", "Troksnis"}});
        vRisks = add("VRisks", {{"VietaID", vieta}, {"RisksID", risks}, {"Novertejums", "2B"}});
        mark = lastId();
    }

    // The coalesce makes an empty journal read as 0 instead of null.
    int lastId() { return count("SELECT coalesce(max(IzmainasID), 0) FROM Izmainas"); }

    // The journal rows written since the fixture, oldest first.
    QList<Entry> since(int after)
    {
        QList<Entry> out;
        // The result is ordered by IzmainasID so that it runs oldest first. The column order must
        // match the field order used in the append below.
        Rows q = db().exec("SELECT Veids, Tabula, Ieraksts, Apraksts, Vecas, Jaunas, Lietotajs, VideID, VietaID, "
                           "VRisksID FROM Izmainas WHERE IzmainasID > ? ORDER BY IzmainasID",
                           {after});
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                        parsed(q.value(4)), parsed(q.value(5)), q.value(6).toString(), q.value(7).toInt(),
                        q.value(8).toInt(), q.value(9).toInt()});
        return out;
    }

    int unit = 0, vide = 0, vieta = 0, faktors = 0, risks = 0, vRisks = 0, mark = 0;
};

TEST_P(JournalTest, EachKindOfWriteLeavesItsRowsWithOldAndNewValues)
{
    // The connection's row update.
    db().transact([&] { db().update("Vieta", vieta, {{"Skaits", 13}, {"Vieta", "Metinātājs"}}); });
    // Vieta was set to its current value, so only Skaits appears in the old values, the new values
    // and the line.
    QList<Entry> e = since(mark);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].kind, "mainīts");
    EXPECT_EQ(e[0].table, "Vieta");
    EXPECT_EQ(e[0].key, vieta);
    EXPECT_EQ(e[0].line, "Darba vieta «Metinātājs» (Metināšanas iecirknis): Skaits 12 → 13");
    EXPECT_EQ(e[0].oldValues, (QVariantMap{{"Skaits", 12}}));
    EXPECT_EQ(e[0].newValues, (QVariantMap{{"Skaits", 13}}));
    EXPECT_EQ(e[0].vide, vide);
    EXPECT_EQ(e[0].vieta, vieta);

    // A raw statement over several rows: one row per record it touched.
    const int second = add("VRisks", {{"VietaID", vieta}, {"RisksID", risks}});
    const int harm = add("Kaitigums", {{"Kaitigums", "Troksnis virs 85 dB"}});
    const int link = add("VRisksKaitigums", {{"VRisksID", vRisks}, {"KaitigumsID", harm}});
    mark = lastId();
    // One raw DELETE removes both VRisks rows of the workplace, giving two journal rows ordered by
    // key. The VRisksKaitigums row survives it, which is why it can be deleted on its own below.
    execWrite("DELETE FROM VRisks WHERE VietaID = ?", {vieta});
    e = since(mark);
    ASSERT_EQ(e.size(), 2);
    for (const Entry &d : e) {
        EXPECT_EQ(d.kind, "dzēsts");
        EXPECT_EQ(d.line, "Dzēsts: Darba vietas risks «Troksnis» (Metinātājs)");
        EXPECT_EQ(d.vieta, vieta);
    }
    EXPECT_EQ(e[0].key, vRisks);
    EXPECT_EQ(e[1].key, second);
    EXPECT_EQ(e[0].oldValues.value("Novertejums"), "2B");

    // An added link names both ends, and hangs under its workplace risk even
    // when that risk is gone.
    mark = lastId();
    // The journal row still carries vRisks, although that VRisks row was deleted above.
    execWrite("DELETE FROM VRisksKaitigums WHERE VRisksKaitigumsID = ?", {link});
    e = since(mark);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].vRisks, vRisks);
    EXPECT_EQ(e[0].oldValues.value("KaitigumsID").toInt(), harm);
}

TEST_P(JournalTest, AddedRecordShowsItsValuesAndOneTransactionIsMergedPerRecord)
{
    int key = 0;
    // Within one transaction, an insert and a later update of the same record merge into a single
    // "pievienots" row carrying Skaits 2. An update to the same value writes nothing, and an
    // inserted-then-removed record leaves no trace. So exactly one entry and one committed change
    // remain.
    db().transact([&] {
        key = db().insert("Vieta", {{"VideID", vide}, {"Vieta", "Slīpētājs"}});
        db().update("Vieta", key, {{"Skaits", 2}});
        db().update("Vieta", vieta, {{"Skaits", 12}}); // the same value: nothing changed
        const int gone = db().insert("Vieta", {{"VideID", vide}, {"Vieta", "Uz brīdi"}});
        db().remove("Vieta", gone);
    });
    const QList<Entry> e = since(mark);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].kind, "pievienots");
    EXPECT_EQ(e[0].key, key);
    EXPECT_EQ(e[0].line, "Pievienots: Darba vieta «Slīpētājs» (Metināšanas iecirknis)");
    EXPECT_EQ(e[0].newValues.value("Skaits").toInt(), 2);
    EXPECT_EQ(e[0].newValues.value("VideID").toInt(), vide);
    EXPECT_TRUE(e[0].oldValues.isEmpty());
    ASSERT_EQ(db().committedChanges().size(), 1);
    EXPECT_EQ(db().committedChanges()[0].table, "Vieta");
    EXPECT_EQ(db().committedChanges()[0].kind, journal::Kind::Added);
}

TEST_P(JournalTest, FailedOrRolledBackCommandWritesNone)
{
    // A throw inside transact rolls the work back and is thrown again to the caller.
    EXPECT_THROW(db().transact([&] {
        db().update("Vieta", vieta, {{"Skaits", 99}});
        throw DbError("the command failed");
    }),
                 DbError);
    // A nested failure whose error was handled below dooms the whole.
    EXPECT_THROW(db().transact([&] {
        db().update("Vieta", vieta, {{"Skaits", 98}});
        try {
            db().transact([&] { throw DbError("inner"); });
        } catch (const DbError &) {
        }
    }),
                 DbError);
    // A 300-character name fails as an InputError, and like the two failures above it leaves no
    // journal row.
    EXPECT_THROW(db().transact([&] { db().update("Vieta", vieta, {{"Vieta", QString(300, 'x')}}); }), InputError);
    EXPECT_TRUE(since(mark).isEmpty());
    // The next command journals only its own change.
    db().transact([&] { db().update("Vieta", vieta, {{"Skaits", 14}}); });
    ASSERT_EQ(since(mark).size(), 1);
    EXPECT_EQ(since(mark)[0].newValues.value("Skaits").toInt(), 14);
}

TEST_P(JournalTest, RepairWritesOneRowPerRuleWithItsCount)
{
    // VietaID 9999 is never created by the fixture, so both rows are orphans for repairIntegrity.
    // It deletes them and writes one row with key 0 and the count 2 in its line.
    execWrite("INSERT INTO VRisks (VietaID, RisksID) VALUES (9999, ?), (9999, ?)", {risks, risks});
    mark = lastId();
    repairIntegrity(db());
    const QList<Entry> e = since(mark);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].kind, "dzēsts");
    EXPECT_EQ(e[0].key, 0);
    EXPECT_EQ(e[0].line, "Datu integritātes pārbaude (Tabula: VRisks --- dzēsti 2 ieraksti): VRisks, dzēsts 2 ieraksti");
}

TEST_P(JournalTest, JournalRowsCannotBeChangedOrDeletedByTheProgram)
{
    ASSERT_GT(lastId(), 0);
    // The program's own connection gets a DbError for both statements, and lastId stays at mark.
    EXPECT_THROW(execWrite("UPDATE Izmainas SET Apraksts = 'x'"), DbError);
    EXPECT_THROW(execWrite("DELETE FROM Izmainas"), DbError);
    EXPECT_EQ(count("SELECT count(*) FROM Izmainas WHERE Apraksts = 'x'"), 0);
    EXPECT_EQ(lastId(), mark);
}

// The database itself refuses, whatever client writes: the engines' own tools.
TEST_P(JournalTest, JournalRowsAreRefusedToTheEnginesOwnTools)
{
    ASSERT_GT(lastId(), 0);
    const int rows = count("SELECT count(*) FROM Izmainas");
    const QString statements[] = {"UPDATE Izmainas SET Lietotajs = 'cits';", "DELETE FROM Izmainas;"};
    for (const QString &sql : statements) {
        QProcess p;
        // sqlite3 with -bail stops at the first error. psql with -X skips the user's startup file,
        // and ON_ERROR_STOP=1 turns a failed statement into a non-zero exit.
        if (GetParam() == Engine::SQLite) {
            p.start("sqlite3", {"-batch", "-bail", database->settings().sqliteFile, sql});
        } else {
            // psql reads its connection from the PG environment variables. PGOPTIONS sets
            // search_path so that the unqualified Izmainas resolves to the test schema.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            const ConnectionSettings &s = database->settings();
            env.insert("PGHOST", s.host);
            env.insert("PGPORT", QString::number(s.port));
            env.insert("PGUSER", s.user);
            env.insert("PGDATABASE", s.database);
            env.insert("PGOPTIONS", "-c search_path=" + s.schema);
            p.setProcessEnvironment(env);
            p.start("psql", {"-X", "-v", "ON_ERROR_STOP=1", "-c", sql});
        }
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_NE(p.exitCode(), 0) << sql.toStdString();
        // Seeing "nedrīkst" on standard error shows that the refusal comes from the database
        // itself and not from the client.
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("nedrīkst")) << sql.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM Izmainas"), rows);
    EXPECT_EQ(count("SELECT count(*) FROM Izmainas WHERE Lietotajs = 'cits'"), 0);
}

TEST_P(JournalTest, TwoUsersChangesAreBothRecordedWithTheirNames)
{
    std::unique_ptr<TestRoles> roles;
    ConnectionSettings first = database->settings(), second = database->settings();
    PasswordPrompt password;
    QString firstName, secondName;
    const QByteArray savedUser = qgetenv("USER");
    // On PostgreSQL the two names are real roles: a writer role granted by TestRoles, and the test
    // database's own user. On SQLite the name is taken from USER, so USER is set before each open
    // and restored afterwards.
    if (GetParam() == Engine::PostgreSQL) {
        roles = std::make_unique<TestRoles>(*database);
        roles->grant();
        first = roles->writer();
        second = database->settings();
        password = roles->password();
        firstName = first.user;
        secondName = second.user;
    } else {
        firstName = "anna";
        secondName = "janis";
    }
    Connection a, b;
    qputenv("USER", firstName.toUtf8());
    a.open(first, password);
    qputenv("USER", secondName.toUtf8());
    b.open(second, password);
    qputenv("USER", savedUser);
    ASSERT_TRUE(a.journaling());
    a.transact([&] { a.update("Vieta", vieta, {{"Skaits", 20}}); });
    b.transact([&] { b.update("Vieta", vieta, {{"Skaits", 21}}); });
    const QList<Entry> e = since(mark);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].user, firstName);
    // The second line starts from 20, so connection b sees what a committed.
    EXPECT_EQ(e[0].line, "Darba vieta «Metinātājs» (Metināšanas iecirknis): Skaits 12 → 20");
    EXPECT_EQ(e[1].user, secondName);
    EXPECT_EQ(e[1].line, "Darba vieta «Metinātājs» (Metināšanas iecirknis): Skaits 20 → 21");
}

// Every JournalTest case runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, JournalTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), engineParamName);

// A file made before the journal existed gets it, after a backup copy, the
// first time it is opened for writing.
TEST(JournalUpgrade, EarlierFileGetsTheJournalAfterABackupCopy)
{
    // Builds the schema through the raw QSQLITE driver, adds one StrVien row and closes the file.
    // This leaves Connection to perform the upgrade on its first open.
    QTemporaryDir dir;
    const QString file = dir.filePath("Risks.sqlite");
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "journal-upgrade");
        raw.setDatabaseName(file);
        ASSERT_TRUE(raw.open());
        for (const QString &sql : schema::createStatements(Engine::SQLite))
            ASSERT_TRUE(QSqlQuery(raw).exec(sql)) << sql.toStdString();
        QSqlQuery(raw).exec("INSERT INTO StrVien (StrVien) VALUES ('Noliktava')");
        raw.close();
    }
    // The QSqlDatabase handle went out of scope with the block above, so the named connection can
    // be removed without still being in use.
    QSqlDatabase::removeDatabase("journal-upgrade");
    ConnectionSettings s;
    s.engine = Engine::SQLite;
    s.sqliteFile = file;
    Connection c;
    c.open(s);
    EXPECT_TRUE(journal::hasJournalTable(c));
    EXPECT_TRUE(c.journaling());
    EXPECT_FALSE(c.isReadOnly());
    // The backup copy is placed under Arhivs, and exactly one file must match the pattern.
    EXPECT_EQ(QDir(dir.filePath("Arhivs")).entryList({"Risks_pirms_izmainu_zurnala_*.sqlite"}).size(), 1);
    // Even an UPDATE run through exec is journalled once the file has been upgraded, and its line
    // names the old and new StrVien.
    c.transact([&] { c.exec("UPDATE StrVien SET StrVien = 'Noliktava 2'"); });
    EXPECT_EQ(c.scalar("SELECT Apraksts FROM Izmainas").toString(),
              "Struktūrvienība «Noliktava 2»: StrVien Noliktava → Noliktava 2");
}

} // namespace
} // namespace risks::test
