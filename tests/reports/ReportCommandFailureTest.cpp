// The command line's report: a failed read ends it with an error and
// writes nothing.

#include "app/Application.h"
#include "data/Connection.h"
#include "reports/ReportCommand.h"
#include "support/DamagedFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace risks::test {
namespace {

class ReportCommandFailureTest : public ::testing::Test
{
protected:
    // Points the home folder at a fresh temporary directory and reads the connection settings from
    // there. TearDown puts the previous home back for later tests.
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
    // The database named by these settings is damaged before the command runs.
    fillAndDamage(settings, 3000);
    const QString pdf = home.filePath(QStringLiteral("personals.pdf"));
    // The report must end with a nonzero code and leave no PDF behind.
    EXPECT_NE(writeReportPdf(QStringLiteral("QRrepPersonals"), pdf), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace risks::test
