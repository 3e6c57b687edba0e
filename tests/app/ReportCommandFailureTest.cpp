// The command line's report: a failed read or a target that is one of the
// program's own files ends it with an error and writes nothing; a target that
// was there before a failed run, or that may not be written, is left as it was.

#include "app/Application.h"
#include "data/Connection.h"
#include "app/ReportCommand.h"
#include "support/DamagedFile.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace risks::test {
namespace {

// Sets only the report name and the output paths. An empty xlsx, the default, requests no
// workbook. Returns runReportCommand's exit code: the tests expect 0 on success, 2 for the hard
// link to the database and 1 for the other refused or failed runs.
int writeReportPdf(const QString &report, const QString &pdf, const QString &xlsx = {})
{
    ReportCommandOptions options;
    options.report = report;
    options.pdf = pdf;
    options.xlsx = xlsx;
    return runReportCommand(options);
}

// Replaces the file's content with the given bytes. The assertion returns from this helper only,
// so the calling test continues after a failure.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns the SHA-256 of the whole file, or an empty array when it cannot be opened, so a missing
// file compares equal to another missing one. Comparing digests before and after a run shows
// whether the run changed a file.
QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

class ReportCommandFailureTest : public ::testing::Test
{
protected:
    // The home folder is switched before the settings are read, so the database and Risks.ini used
    // by the command lie in the temporary directory. The earlier home is kept for TearDown to
    // restore.
    void SetUp() override
    {
        previousHome = homeFolder();
        setHomeFolder(home.path());
        settings = readConnectionSettings(home.path());
    }
    void TearDown() override { setHomeFolder(previousHome); }

    QTemporaryDir home;
    QString previousHome;
    ConnectionSettings settings;
};

TEST_F(ReportCommandFailureTest, DamagedDatabaseEndsTheReportWithAnErrorAndNoFile)
{
    // With the database filled and then damaged, the read fails, and the run must end with a
    // non-zero code and leave no PDF.
    fillAndDamage(settings, 3000);
    const QString pdf = home.filePath(QStringLiteral("personals.pdf"));
    EXPECT_NE(writeReportPdf(QStringLiteral("QRrepPersonals"), pdf), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReportCommandFailureTest, ReportIsNeverWrittenOverAFileOfTheProgram)
{
    {
        Connection c;
        c.open(settings);
        // Commits one Faktors row so the report has data and the count can be checked afterwards;
        // the connection is destroyed at the end of the block, before the command runs.
        c.transact([&] { c.insert(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("Troksnis")}}); });
    }
    QFile(home.filePath(QStringLiteral("Risks.ini"))).open(QIODevice::WriteOnly);
    // The configured database, the same folder's Risks.sqlite spelled with a "./" segment, and the
    // settings file: each must be refused and keep its exact content.
    const QString targets[] = {settings.sqliteFile, home.filePath(QStringLiteral("./Risks.sqlite")),
                               home.filePath(QStringLiteral("Risks.ini"))};
    for (const QString &target : targets) {
        const QByteArray before = digest(target);
        EXPECT_NE(writeReportPdf(QStringLiteral("QRrepFaktors"), target), 0) << target.toStdString();
        EXPECT_EQ(digest(target), before) << target.toStdString();
    }
    // Reopening and counting the one row shows the database is still whole after all three
    // refusals.
    Connection c;
    ASSERT_NO_THROW(c.open(settings));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Faktors")).toInt(), 1);
}

TEST_F(ReportCommandFailureTest, AHardLinkToTheDatabaseIsRefusedAndTheDatabaseKept)
{
    {
        Connection c;
        c.open(settings);
        c.transact([&] { c.insert(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("Troksnis")}}); });
    }
    const QString link = home.filePath(QStringLiteral("report.pdf"));
    // link() gives the database file a second name, report.pdf. The command must see that this
    // path is the database and refuse it with code 2.
    ASSERT_EQ(::link(QFile::encodeName(settings.sqliteFile).constData(), QFile::encodeName(link).constData()), 0);
    const QByteArray before = digest(settings.sqliteFile);
    EXPECT_EQ(writeReportPdf(QStringLiteral("QRrepFaktors"), link), 2);
    EXPECT_EQ(digest(settings.sqliteFile), before);
    Connection c;
    ASSERT_NO_THROW(c.open(settings));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Faktors")).toInt(), 1);
}

TEST_F(ReportCommandFailureTest, AFailedRunLeavesEarlierFilesAsTheyWere)
{
    fillAndDamage(settings, 3000);
    const QString pdf = home.filePath(QStringLiteral("prev.pdf")), xlsx = home.filePath(QStringLiteral("prev.xlsx"));
    writeFile(pdf, "an earlier report");
    writeFile(xlsx, "an earlier workbook");
    // Both targets exist before the failed run. The run returns 1 and leaves each file byte for
    // byte as it was.
    EXPECT_EQ(writeReportPdf(QStringLiteral("QRrepPersonals"), pdf, xlsx), 1);
    EXPECT_EQ(digest(pdf), QCryptographicHash::hash("an earlier report", QCryptographicHash::Sha256));
    EXPECT_EQ(digest(xlsx), QCryptographicHash::hash("an earlier workbook", QCryptographicHash::Sha256));
    // Nothing of the run is left beside them.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ReportCommandFailureTest, AReadOnlyTargetIsRefusedAndLeftAsItWas)
{
    {
        Connection c;
        c.open(settings);
        c.transact([&] { c.insert(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("Troksnis")}}); });
    }
    // One read-only target per format. Each run requests only that output, passing an empty path
    // for the other.
    for (const QString &name : {QStringLiteral("locked.pdf"), QStringLiteral("locked.xlsx")}) {
        const QString target = home.filePath(name);
        writeFile(target, "kept");
        // Only read permission bits are set, so the file cannot be written; the run returns 1 and
        // the content stays "kept".
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const bool pdf = name.endsWith(QStringLiteral(".pdf"));
        EXPECT_EQ(writeReportPdf(QStringLiteral("QRrepFaktors"), pdf ? target : QString(), pdf ? QString() : target), 1)
            << name.toStdString();
        EXPECT_EQ(digest(target), QCryptographicHash::hash("kept", QCryptographicHash::Sha256)) << name.toStdString();
    }
}

TEST_F(ReportCommandFailureTest, ASucceedingRunReplacesAnEarlierFileWhole)
{
    {
        Connection c;
        c.open(settings);
        c.transact([&] { c.insert(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("Troksnis")}}); });
    }
    const QString pdf = home.filePath(QStringLiteral("faktori.pdf"));
    writeFile(pdf, "an earlier report");
    // A succeeding run returns 0 and replaces the whole earlier content: the file now begins with
    // the PDF signature instead of the old text, and no *.part file remains.
    EXPECT_EQ(writeReportPdf(QStringLiteral("QRrepFaktors"), pdf), 0);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
} // namespace risks::test
