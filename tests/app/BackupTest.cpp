/*
 * Tests the backup command started through the window's miKopija action, with a scripted user
 * answering in place of a person. SetUp adds an organisation, starts the main window, picks the
 * organisation's unit in cbStrVien and selects a node of tvVide whose text starts with "12,". On
 * SQLite, answering No leaves no file, and answering Yes writes a full copy into home's Arhivs
 * folder under today's backupFileName, replacing any file already there, while the window keeps
 * its node. A missing database file ends in an error with the connection open again. On PostgreSQL
 * only an information message is shown, and every suite runs once per engine.
 */
#include "support/AppFixture.h"

#include "app/Backup.h"
#include "shell/DetailGrid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

// Replaces path's content with bytes; the assertion returns from this helper only, recording a
// fatal failure in the calling test.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The name is the day padded to two digits, the month abbreviation and the year; for example 5 May
// 2024 gives "Risks_Dati_05_Mai_2024.sqlite".
TEST(BackupName, DayTwoDigitsMonthAbbreviationYear)
{
    const struct
    {
        QDate date;
        const char *name;
    } cases[] = {
        {QDate(2025, 10, 1), "Risks_Dati_01_Okt_2025.sqlite"},
        {QDate(2024, 5, 5), "Risks_Dati_05_Mai_2024.sqlite"},
        {QDate(2023, 1, 31), "Risks_Dati_31_Jan_2023.sqlite"},
        {QDate(2026, 12, 10), "Risks_Dati_10_Dec_2026.sqlite"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(backupFileName(c.date), QString::fromUtf8(c.name)) << c.name;
}

class BackupTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Stops here when the base set-up skipped the engine or failed, so no organisation or
        // window is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        window = startMainWindow();
        // The combo index is the position of the organisation's unit id in StrVienIDs, so the tree
        // shows that unit.
        fill(window.get(), u"cbStrVien"_s, int(window->StrVienIDs.indexOf(QString::number(org.unit))));
        // Goes through every item of tvVide and selects the ones whose first column starts with
        // "12,".
        for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
            if ((*it)->text(0).startsWith(u"12,"_s))
                window->selectNode(*it);
        }
        ASSERT_TRUE(window->selectedNode());
    }
    void TearDown() override
    {
        // The window goes before the base tear-down runs.
        window.reset();
        AppTest::TearDown();
    }

    QString target() const
    {
        // The expected copy, in native separators as the program's messages write it.
        return QDir::toNativeSeparators(home() + u"/Arhivs/"_s + backupFileName(QDate::currentDate()));
    }
    QString question() const { return u"Tiks izveidots rezerves datu fails\n"_s + target() + u"\n\nVai turpināt?"_s; }
    // The selected node's grids and labels, to compare before and after.
    QStringList shownNode() const
    {
        // The first cell of gridKait, the row counts of gridKait and gridInstr, and the text of
        // lbRisks.
        return {window->gridKait->cellText(0, 0), QString::number(window->gridKait->model()->rowCount()),
                QString::number(window->gridInstr->model()->rowCount()), window->lbRisks->text()};
    }

    Organisation org;
    std::unique_ptr<TfmMain> window;
};

class SQLiteBackupTest : public BackupTest
{
protected:
    void SetUp() override
    {
        // The skip comes before BackupTest::SetUp, so no window is started for a server database.
        if (GetParam() != Engine::SQLite)
            GTEST_SKIP() << "a server database has no file to copy";
        BackupTest::SetUp();
    }
};

TEST_P(SQLiteBackupTest, NoChangesNothingAndLeavesTheConnectionOpen)
{
    // With No, only the question is shown, no file appears, and the organisation's row is still
    // readable.
    scripted.answer(false);
    trigger(window.get(), u"miKopija"_s);
    EXPECT_EQ(scripted.texts(), QStringList{question()});
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Vide WHERE VideID = ?"_s, {org.cehs}).toInt(), 1);
}

TEST_P(SQLiteBackupTest, CopyIsTheWholeDatabaseReplacesTodaysCopyAndTheWindowKeepsWorking)
{
    const QStringList before = shownNode();
    ASSERT_EQ(before.at(1), u"1"_s);
    // A file with today's name that is not a database, so the readable copy below proves it was
    // replaced.
    QDir(home()).mkdir(u"Arhivs"_s);
    write(target(), QByteArray("an earlier copy of today"));

    scripted.answer(true);
    trigger(window.get(), u"miKopija"_s);
    // Two messages: the question, then the confirmation naming the file.
    ASSERT_EQ(scripted.shown().size(), 2);
    EXPECT_EQ(scripted.shown().at(0).text, question());
    EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
    EXPECT_EQ(scripted.last().text, u"Datu kopija "_s + target() + u" izveidota."_s);

    {
        // A separate named connection; the block ends copy and query before removeDatabase drops
        // that name.
        QSqlDatabase copy = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"backupCopy"_s);
        copy.setDatabaseName(target());
        ASSERT_TRUE(copy.open());
        QSqlQuery query(copy);
        ASSERT_TRUE(query.exec(u"SELECT Vide FROM Vide WHERE VideID = %1"_s.arg(org.cehs)));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), u"Cehs"_s);
        ASSERT_TRUE(query.exec(u"SELECT COUNT(*) FROM VRisks"_s));
        ASSERT_TRUE(query.next());
        // The copy holds as many VRisks rows as the live database.
        EXPECT_EQ(query.value(0).toInt(), db().scalar(u"SELECT COUNT(*) FROM VRisks"_s).toInt());
    }
    QSqlDatabase::removeDatabase(u"backupCopy"_s);

    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Vide WHERE VideID = ?"_s, {org.cehs}).toInt(), 1);
    ASSERT_TRUE(window->selectedNode());
    EXPECT_TRUE(window->selectedNode()->text(0).startsWith(u"12,"_s));
    EXPECT_EQ(shownNode(), before);
}

TEST_P(SQLiteBackupTest, MissingDatabaseFileIsAnErrorAndTheConnectionOpensAgain)
{
    const QString file = database->settings().sqliteFile;
    // With the file renamed away the copy has no source; the error text must name the file.
    ASSERT_TRUE(QFile::rename(file, file + u".away"_s));
    scripted.answer(true);
    trigger(window.get(), u"miKopija"_s);
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_EQ(scripted.last().title, u"Kļūda!"_s);
    EXPECT_TRUE(scripted.last().text.contains(QDir::toNativeSeparators(file))) << scripted.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_TRUE(db().isOpen());
    EXPECT_NO_THROW(db().scalar(u"SELECT COUNT(*) FROM Vide"_s));
}

TEST_P(BackupTest, ServerDatabaseIsLeftToTheServersOwnBackup)
{
    // On SQLite this case is left to the suite above.
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "only a server database";
    trigger(window.get(), u"miKopija"_s);
    // A single message and no question; no Arhivs folder is made.
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.last().kind, MessageKind::Information);
    EXPECT_TRUE(scripted.last().text.contains(u"servera"_s));
    EXPECT_FALSE(QDir(home()).exists(u"Arhivs"_s));
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(shownNode().at(1), u"1"_s);
}

RISKS_INSTANTIATE_ENGINE_TESTS(BackupTest);
RISKS_INSTANTIATE_ENGINE_TESTS(SQLiteBackupTest);

} // namespace

} // namespace risks::test
