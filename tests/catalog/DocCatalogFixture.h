/*
 * Sets up each catalogue test on top of EngineTest. SetUp points the program's home folder at a
 * temporary directory, creates its Doc subfolder and resets the interface language to 0. TearDown
 * puts the language back and restores the earlier home folder before the base teardown runs. The
 * helpers build paths inside documentFolder(), write and read files, make files to pick in a
 * second temporary directory, and query row counts and Doc values through scalar SQL. states()
 * reads the four command actions from both the toolbar and the context menu and checks that the
 * two agree.
 */
#pragma once

// A fresh database with an opened data module, a temporary program folder
// with its document folder, and the scripted user.

#include "app/Application.h"
#include "catalog/CatalogGrid.h"
#include "catalog/DocCatalogWindow.h"
#include "catalog/Documents.h"
#include "data/Texts.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace risks::test {

class DocCatalogTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // When the base setup is skipped or fails fatally, the home folder is never changed, so
        // m_previousHome stays null and TearDown skips restoring it.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_previousHome = homeFolder();
        setHomeFolder(home.path());
        QDir(home.path()).mkpath(QStringLiteral("Doc"));
        setInterfaceLanguage(0);
    }

    void TearDown() override
    {
        setInterfaceLanguage(0);
        if (!m_previousHome.isNull())
            setHomeFolder(m_previousHome);
        EngineTest::TearDown();
    }

    QString docPath() const { return documentFolder(); }
    QString inDoc(const QString &name) const { return QDir(docPath()).filePath(name); }
    bool inFolder(const QString &name) const { return QFile::exists(inDoc(name)); }

    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        // If the open fails, the failure is recorded with the path and nothing is written; the
        // assertion returns only from this helper, not from the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(content);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        // A missing or unreadable file reads as an empty array, so a comparison with expected
        // content fails instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A file the user could pick, outside the document folder.
    QString sourceFile(const QString &name, const QByteArray &content = "source")
    {
        const QString path = QDir(sources.path()).filePath(name);
        writeFile(path, content);
        return path;
    }
    void putInDoc(const QString &name, const QByteArray &content = "document") { writeFile(inDoc(name), content); }

    QVariant scalar(const QString &sql, const QVariantList &values = {}) { return db().scalar(sql, values); }
    QString docOf(const QString &table, int key)
    {
        // The table name serves as both the table and the prefix of its key column, e.g. Kaitigums
        // gives SELECT Doc FROM Kaitigums WHERE KaitigumsID = ?. A NULL Doc converts to an empty
        // string.
        return scalar(QStringLiteral("SELECT Doc FROM %1 WHERE %1ID = ?").arg(table), {key}).toString();
    }
    int rows(const QString &table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    // The enabled states of delete, open, attach and remove, toolbar and
    // context menu alike.
    static std::array<bool, 4> states(TDocCatalogWindow &w)
    {
        const std::array<bool, 4> tb{w.tbDelete->isEnabled(), w.tbAtvertDoc->isEnabled(),
                                     w.tbRaditDoc->isEnabled(), w.tbDzestDoc->isEnabled()};
        const std::array<bool, 4> po{w.poDelete->isEnabled(), w.poAtvertDoc->isEnabled(),
                                     w.poRaditDoc->isEnabled(), w.poDzestDoc->isEnabled()};
        EXPECT_EQ(tb, po) << "context menu does not follow the toolbar";
        return tb;
    }

    QTemporaryDir home;
    QTemporaryDir sources;
    ScriptedUser user;

private:
    // Holds the home folder from before SetUp; it is set only once the base setup succeeds.
    QString m_previousHome;
};

} // namespace risks::test
