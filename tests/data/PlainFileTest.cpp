// The embedded database is a plain SQLite file that the engine's own tool
// checks and reads; a file of the earlier format, whose text columns declare
// the program's collation, is converted when first opened, and a conversion
// that fails or is cut off leaves the file as it was.

#include "data/Demo.h"
#include "data/FileFormat.h"
#include "data/Journal.h"
#include "data/LatvianCollation.h"
#include "data/Schema.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>

namespace risks::test {
namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out, err;
};

// The engine's command-line tool, as an administrator or a support script
// would run it on the file.
ToolRun sqliteTool(const QString &file, const QString &script)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    if (!p.waitForStarted())
        return {};
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// What the tool says of the file: "ok" from its integrity check, then the row
// count of every table of the program, one "Table|n" line each.
QString toolReport(const QString &file)
{
    QString script = QStringLiteral("PRAGMA integrity_check;\n");
    for (const schema::Table &t : schema::tables())
        script += QStringLiteral("SELECT '%1', count(*) FROM %1;\n").arg(t.name);
    const ToolRun run = sqliteTool(file, script);
    return run.out + run.err + (run.exitCode == 0 ? QString() : QStringLiteral("exit %1").arg(run.exitCode));
}

// A connection of the test's own, with the collation, that converts nothing.
class RawFile
{
public:
    explicit RawFile(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (db.open())
            registerLatvianCollation(db);
    }
    ~RawFile()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool run(const QString &sql) const
    {
        QSqlQuery q(db());
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return ok;
    }
    QVariant scalar(const QString &sql) const
    {
        QSqlQuery q(db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // Every row of every table, keys included, in key order.
    QString dump() const
    {
        QString out;
        for (const schema::Table &t : schema::tables()) {
            QSqlQuery q(db());
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t.name, t.key())));
            while (q.next()) {
                out += t.name;
                for (int i = 0; i < q.record().count(); ++i)
                    out += QLatin1Char('|') + q.value(i).toString();
                out += QLatin1Char('\n');
            }
        }
        return out;
    }

private:
    QString m_name = QStringLiteral("raw-%1").arg(quintptr(this));
};

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PlainFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.engine = Engine::SQLite;
        settings.sqliteFile = dir.filePath(QStringLiteral("Risks.sqlite"));
    }
    void TearDown() override { setFormatUpgradeObserver({}); }

    // A demo organisation in a new file: the file as the program makes it now.
    void makeNewFile(const QString &file)
    {
        ConnectionSettings s = settings;
        s.sqliteFile = file;
        Connection c;
        c.open(s);
        DemoOptions o;
        o.seed = 3;
        o.today = QDate(2024, 5, 5);
        fillDemoOrganisation(c, o);
    }

    // The same organisation as the earlier program wrote it: every text
    // column declares the collation, with an index ordered by it, a field of
    // the user's own and a key sequence past the last row, format 0.
    void makeEarlierFile()
    {
        const QString source = dir.filePath(QStringLiteral("source.sqlite"));
        QFile::remove(source);
        makeNewFile(source);
        RawFile old(settings.sqliteFile);
        static const QRegularExpression text(QStringLiteral("(VARCHAR\\(\\d+\\)|\\bTEXT\\b)"));
        for (QString statement : schema::createStatements(Engine::SQLite)) {
            if (statement.startsWith(QLatin1String("PRAGMA")))
                continue;
            old.run(statement.replace(text, QStringLiteral("\\1 COLLATE lv")));
        }
        old.run(QStringLiteral("ALTER TABLE Amats ADD COLUMN xPiezime VARCHAR(20) COLLATE lv"));
        old.run(QStringLiteral("ATTACH DATABASE '%1' AS src").arg(source));
        for (const schema::Table &t : schema::tables()) {
            QStringList fields;
            for (const schema::Field &f : t.fields)
                fields << f.name;
            old.run(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1")
                        .arg(t.name, fields.join(QStringLiteral(", "))));
        }
        old.run(QStringLiteral("DETACH DATABASE src"));
        old.run(QStringLiteral("UPDATE Amats SET xPiezime = 'mana piezīme'"));
        old.run(QStringLiteral("UPDATE sqlite_sequence SET seq = 5000 WHERE name = 'StrVien'"));
        ASSERT_EQ(old.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 0);
        before = old.dump();
    }

    void expectPlainAndWhole(const QString &file)
    {
        QString expected = QStringLiteral("ok\n");
        RawFile raw(file);
        for (const schema::Table &t : schema::tables())
            expected += QStringLiteral("%1|%2\n").arg(t.name).arg(raw.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.name)).toLongLong());
        EXPECT_EQ(toolReport(file), expected);
    }

    QTemporaryDir dir;
    ConnectionSettings settings;
    QString before;
};

TEST_F(PlainFileTest, NewFileIsCheckedAndReadByTheEnginesOwnTool)
{
    makeNewFile(settings.sqliteFile);
    expectPlainAndWhole(settings.sqliteFile);
    EXPECT_GT(RawFile(settings.sqliteFile).scalar(QStringLiteral("SELECT count(*) FROM Personals")).toInt(), 100);
}

TEST_F(PlainFileTest, EarlierFileIsConvertedOnFirstOpenWithEveryRowKeyAndField)
{
    makeEarlierFile();
    // The complaint: the tool cannot even count the rows.
    EXPECT_TRUE(toolReport(settings.sqliteFile).contains(QStringLiteral("no such collation sequence")));

    QString backup;
    {
        Connection c;
        c.open(settings);
        EXPECT_FALSE(c.formatUpgradeFailure().has_value());
        backup = c.formatBackup();
        // Keys go on after the highest ever given, not the highest left.
        int key = 0;
        c.transact([&] {
            key = c.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Jauna")}});
            c.remove(QStringLiteral("StrVien"), key);
        });
        EXPECT_EQ(key, 5001);
    }
    expectPlainAndWhole(settings.sqliteFile);
    RawFile converted(settings.sqliteFile);
    EXPECT_EQ(converted.dump(), before);
    EXPECT_EQ(converted.scalar(QStringLiteral("SELECT xPiezime FROM Amats LIMIT 1")).toString(), QStringLiteral("mana piezīme"));
    EXPECT_EQ(converted.scalar(QStringLiteral("PRAGMA user_version")).toInt(), schema::kEmbeddedFormat);
    // The journal comes with the first opening for writing, its indexes too.
    const QStringList statements = schema::createStatements(Engine::SQLite) + journal::createStatements(Engine::SQLite);
    EXPECT_EQ(converted.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'ix_%'")).toInt(),
              int(std::count_if(statements.cbegin(), statements.cend(),
                                [](const QString &s) { return s.startsWith(QLatin1String("CREATE INDEX")); })));

    // The copy taken first is the file as it was, in the folder of backups.
    EXPECT_EQ(QFileInfo(backup).absolutePath(), dir.filePath(QStringLiteral("Arhivs")));
    EXPECT_EQ(RawFile(backup).dump(), before);

    // Opened again, it is left alone.
    const QByteArray converted1 = bytesOf(settings.sqliteFile);
    {
        Connection c;
        c.open(settings);
        EXPECT_TRUE(c.formatBackup().isEmpty());
    }
    EXPECT_EQ(bytesOf(settings.sqliteFile), converted1);
}

TEST_F(PlainFileTest, ConversionThatFailsSaysSoAndLeavesTheFileAsItWas)
{
    const struct
    {
        const char *what;
        std::function<void(const QString &)> prepare;
    } cases[] = {
        {"a statement fails half way",
         [](const QString &) {
             setFormatUpgradeObserver([n = 0](const QString &table) mutable {
                 if (++n == 3)
                     throw DbError(QStringLiteral("disk full after ") + table);
             });
         }},
        {"no backup copy can be made",
         [](const QString &folder) {
             QFile blocker(QDir(folder).filePath(QStringLiteral("Arhivs")));
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(settings.sqliteFile);
        QFile::remove(dir.filePath(QStringLiteral("Arhivs")));
        QDir(dir.filePath(QStringLiteral("Arhivs"))).removeRecursively();
        makeEarlierFile();
        const QByteArray original = bytesOf(settings.sqliteFile);
        c.prepare(dir.path());
        {
            TDM dm;
            ASSERT_NO_THROW(dm.DataModuleCreate(settings));
            const std::optional<DbError> &failure = dm.ADOConnection1.formatUpgradeFailure();
            ASSERT_TRUE(failure.has_value());
            EXPECT_TRUE(failure->message().contains(QStringLiteral("neizdevās pārveidot par parastu SQLite failu")));
            EXPECT_TRUE(failure->message().contains(settings.sqliteFile));
            EXPECT_FALSE(failure->details().isEmpty());
            // The program goes on with the file as it is, sorting as before.
            dm.qStrVien->open();
            EXPECT_GT(dm.qStrVien->rowCount(), 0);
        }
        setFormatUpgradeObserver({});
        EXPECT_EQ(bytesOf(settings.sqliteFile), original);
        EXPECT_EQ(RawFile(settings.sqliteFile).dump(), before);
    }
}

TEST_F(PlainFileTest, ConversionCutOffByTheEndOfTheProgramLeavesTheFileAsItWas)
{
    makeEarlierFile();
    const QByteArray original = bytesOf(settings.sqliteFile);
    GTEST_FLAG_SET(death_test_style, "fast"); // the child works on this test's file
    EXPECT_EXIT(
        {
            setFormatUpgradeObserver([n = 0](const QString &) mutable {
                if (++n == 5)
                    std::raise(SIGKILL);
            });
            Connection c;
            c.open(settings);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The next reader rolls the engine's journal back: every byte as before.
    EXPECT_EQ(RawFile(settings.sqliteFile).dump(), before);
    EXPECT_EQ(bytesOf(settings.sqliteFile), original);
    // And the next start converts it.
    {
        Connection c;
        c.open(settings);
        EXPECT_FALSE(c.formatUpgradeFailure().has_value());
    }
    expectPlainAndWhole(settings.sqliteFile);
    EXPECT_EQ(RawFile(settings.sqliteFile).dump(), before);
}

} // namespace
} // namespace risks::test
