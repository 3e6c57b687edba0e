// The command line's report: a failed read or a target that is one of the
// program's own files ends it with an error and writes nothing.

#include "app/Application.h"
#include "data/Connection.h"
#include "app/ReportCommand.h"
#include "support/DamagedFile.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace risks::test {
namespace {

int writeReportPdf(const QString &report, const QString &pdf)
{
    ReportCommandOptions options;
    options.report = report;
    options.pdf = pdf;
    return runReportCommand(options);
}

QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

class ReportCommandFailureTest : public ::testing::Test
{
protected:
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
        c.insert(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("Troksnis")}});
    }
    QFile(home.filePath(QStringLiteral("Risks.ini"))).open(QIODevice::WriteOnly);
    const QString targets[] = {settings.sqliteFile, home.filePath(QStringLiteral("./Risks.sqlite")),
                               home.filePath(QStringLiteral("Risks.ini"))};
    for (const QString &target : targets) {
        const QByteArray before = digest(target);
        EXPECT_NE(writeReportPdf(QStringLiteral("QRrepFaktors"), target), 0) << target.toStdString();
        EXPECT_EQ(digest(target), before) << target.toStdString();
    }
    Connection c;
    ASSERT_NO_THROW(c.open(settings));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Faktors")).toInt(), 1);
}

} // namespace
} // namespace risks::test
