#include "DocCatalogFixture.h"

#include "app/Icons.h"

#include "catalog/IALidzGrupaWindow.h"
#include "catalog/InstrukcijaWindow.h"
#include "catalog/KaitigumsWindow.h"
#include "data/Dati.h"

#include <QPixmap>

namespace risks::test {
namespace {

class DocumentsTest : public DocCatalogTest
{
protected:
    std::unique_ptr<TDocCatalogWindow> window(const QString &table)
    {
        std::unique_ptr<TDocCatalogWindow> w;
        if (table == QLatin1String("Kaitigums"))
            w = std::make_unique<TfmKaitigums>(*dm);
        else if (table == QLatin1String("Instrukcija"))
            w = std::make_unique<TfmInstrukcija>(*dm);
        else
            w = std::make_unique<TfmIALidzGrupa>(*dm);
        w->show();
        return w;
    }
    // A row of the catalogue without other rows around it.
    int row(const QString &table, const QString &doc = {})
    {
        const QVariant d = doc.isEmpty() ? QVariant() : QVariant(doc);
        if (table == QLatin1String("Kaitigums"))
            return add(table, {{s("Kaitigums"), s("Troksnis")}, {s("Pielikums"), 1}, {s("Doc"), d}});
        if (table == QLatin1String("Instrukcija"))
            return add(table, {{s("InstrKods"), s("I-1")}, {s("Instrukcija"), s("Darba drošība")}, {s("Doc"), d}});
        return add(table, {{s("IALidzGrupaKods"), s("G-1")}, {s("IALidzGrupa"), s("Cimdi")}, {s("Doc"), d}});
    }
};

TEST_P(DocumentsTest, AttachCopiesTheFileAndTurnsTheCommands)
{
    const int k = row(s("Kaitigums"));
    auto w = window(s("Kaitigums"));
    const auto mark = [&w] {
        QAbstractItemModel *m = w->catalogGrid()->model();
        return m->data(m->index(0, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    };
    EXPECT_EQ(mark(), blankMark().toImage());
    user.chooseFile(sourceFile(s("Troksnis ceham.doc"), "contents"));
    trigger(w.get(), s("poRaditDoc"));
    EXPECT_TRUE(user.shown().isEmpty());
    EXPECT_EQ(docOf(s("Kaitigums"), k), s("Troksnis ceham.doc"));
    EXPECT_EQ(readFile(inDoc(s("Troksnis ceham.doc"))), QByteArray("contents"));
    EXPECT_EQ(states(*w), (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(mark(), documentMark().toImage());

    // A cancelled dialog changes nothing.
    const int other = row(s("Instrukcija"));
    auto i = window(s("Instrukcija"));
    user.chooseFile({});
    trigger(i.get(), s("tbRaditDoc"));
    EXPECT_TRUE(docOf(s("Instrukcija"), other).isEmpty());
}

TEST_P(DocumentsTest, NameAlreadyInTheFolderIsRefusedEvenForAnotherFile)
{
    putInDoc(s("instrukcija.doc"), "first");
    const int i = row(s("Instrukcija"));
    auto w = window(s("Instrukcija"));
    user.chooseFile(sourceFile(s("instrukcija.doc"), "second"));
    trigger(w.get(), s("tbRaditDoc"));
    EXPECT_EQ(user.last().text, s("Failu nevar saglabāt, jo fails ar tādu nosaukumu jau eksistē!"));
    EXPECT_TRUE(docOf(s("Instrukcija"), i).isEmpty());
    EXPECT_EQ(readFile(inDoc(s("instrukcija.doc"))), QByteArray("first"));
}

TEST_P(DocumentsTest, LongestFileNameDependsOnTheCatalogue)
{
    struct Case
    {
        const char *table;
        int length;
        const char *refusal; // null: accepted
    };
    const Case cases[] = {
        {"Kaitigums", 250, nullptr},
        {"Kaitigums", 251, "Failu nevar saglabāt, jo faila garums ierobežots līdz 250 simboliem!"},
        {"IALidzGrupa", 50, nullptr},
        {"IALidzGrupa", 51, "Failu nevar saglabāt, jo faila garums ierobežots līdz 50 simboliem!"},
        {"Instrukcija", 51, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.length));
        db().exec(QStringLiteral("DELETE FROM %1").arg(s(c.table)));
        const int key = row(s(c.table));
        auto w = window(s(c.table));
        const QString name = QString(c.length - 4, QLatin1Char('a' + c.length % 26)) + s(".doc");
        user.clear();
        user.chooseFile(sourceFile(name));
        trigger(w.get(), s("tbRaditDoc"));
        if (c.refusal) {
            EXPECT_EQ(user.last().text, s(c.refusal));
            EXPECT_TRUE(docOf(s(c.table), key).isEmpty());
            EXPECT_FALSE(inFolder(name));
        } else {
            EXPECT_TRUE(user.shown().isEmpty());
            EXPECT_EQ(docOf(s(c.table), key), name);
            EXPECT_TRUE(inFolder(name));
        }
        w->reject();
    }
    setInterfaceLanguage(1);
    row(s("IALidzGrupa"));
    auto w = window(s("IALidzGrupa"));
    user.chooseFile(sourceFile(QString(60, QLatin1Char('z')) + s(".doc")));
    trigger(w.get(), s("tbRaditDoc"));
    EXPECT_EQ(user.last().text, s("Can't save attached file, file length limited to 50 signs!"));
}

TEST_P(DocumentsTest, OpenRunsOnlyDocumentsThatAreThere)
{
    putInDoc(s("mazie.doc"));
    putInDoc(s("LIELIE.DoC"));
    putInDoc(s("teksts.txt"));
    writeFile(QDir(home.path()).filePath(s("ārpusē.doc")), "outside");
    struct Case
    {
        const char *doc;
        const char *message; // null: opened without a word
    };
    const Case cases[] = {
        {"mazie.doc", nullptr},
        {"LIELIE.DoC", nullptr},
        {"teksts.txt", "netiek atvērts"},
        {"nav.doc", "nav atrasts!"},
        {"../ārpusē.doc", "nav atrasts!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.doc);
        user.clear();
        const int before = int(user.filesOpened().size());
        openDocumentFile(docPath(), s(c.doc));
        if (!c.message) {
            EXPECT_TRUE(user.shown().isEmpty());
            ASSERT_EQ(user.filesOpened().size(), before + 1);
            EXPECT_EQ(user.filesOpened().last(), inDoc(s(c.doc)));
        } else {
            EXPECT_EQ(user.filesOpened().size(), before);
            EXPECT_TRUE(user.last().text.contains(s(c.message))) << user.last().text.toStdString();
        }
    }
    user.clear();
    openDocumentFile(docPath(), s("nav.doc"));
    EXPECT_EQ(user.last().text, s("Fails ") + QDir::toNativeSeparators(inDoc(s("nav.doc"))) + s(" nav atrasts!"));
    setInterfaceLanguage(1);
    openDocumentFile(docPath(), s("nav.doc"));
    EXPECT_EQ(user.last().text, s("File ") + QDir::toNativeSeparators(inDoc(s("nav.doc"))) + s(" not find!"));
    openDocumentFile(docPath(), s("nav.doc"), true);
    EXPECT_TRUE(user.last().text.endsWith(s(" nav atrasts!")));

    // Through the window's command, on its current row.
    row(s("IALidzGrupa"), s("mazie.doc"));
    auto w = window(s("IALidzGrupa"));
    trigger(w.get(), s("poAtvertDoc"));
    EXPECT_EQ(user.filesOpened().last(), inDoc(s("mazie.doc")));
}

TEST_P(DocumentsTest, RemoveAsksThenDeletesTheFileAndTheReference)
{
    putInDoc(s("k.doc"));
    const int k = row(s("Kaitigums"), s("k.doc"));
    auto w = window(s("Kaitigums"));

    user.answer(false);
    trigger(w.get(), s("tbDzestDoc"));
    EXPECT_EQ(user.last().text, s("Vai tiešām dzēst piesaistīto apraksta failu?"));
    EXPECT_TRUE(inFolder(s("k.doc")));
    EXPECT_EQ(docOf(s("Kaitigums"), k), s("k.doc"));

    user.answer(true);
    trigger(w.get(), s("poDzestDoc"));
    EXPECT_FALSE(inFolder(s("k.doc")));
    EXPECT_TRUE(docOf(s("Kaitigums"), k).isEmpty());
    EXPECT_EQ(states(*w), (std::array<bool, 4>{true, false, true, false}));
}

TEST_P(DocumentsTest, RemovingAVanishedFileDoesNothing)
{
    const int k = row(s("Kaitigums"), s("pazudis.doc"));
    auto w = window(s("Kaitigums"));
    trigger(w.get(), s("tbDzestDoc"));
    EXPECT_TRUE(user.shown().isEmpty());
    EXPECT_EQ(docOf(s("Kaitigums"), k), s("pazudis.doc"));
}

TEST_P(DocumentsTest, DeletingARowNeverReachesOutsideTheFolder)
{
    const QString outside = QDir(home.path()).filePath(s("Risks.ini"));
    writeFile(outside, "[Opcijas]");
    row(s("Instrukcija"), s("../Risks.ini"));
    auto w = window(s("Instrukcija"));
    user.answer(true);
    trigger(w.get(), s("tbDelete"));
    EXPECT_EQ(rows(s("Instrukcija")), 0);
    EXPECT_TRUE(QFile::exists(outside));
}

// Start-up: one question per catalogue with missing files; Yes clears every
// such reference of that catalogue, No clears none of them.
TEST_P(DocumentsTest, StartupCheckAsksOncePerCatalogue)
{
    for (const bool harmsYes : {true, false}) {
        SCOPED_TRACE(harmsYes ? "Yes" : "No");
        for (const char *t : {"Kaitigums", "Instrukcija", "IALidzGrupa"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(s(t)));
        putInDoc(s("ir.doc"));
        const int present = row(s("Kaitigums"), s("ir.doc"));
        const int gone1 = row(s("Kaitigums"), s("nav1.doc"));
        const int none = row(s("Kaitigums"));
        const int gone2 = row(s("Kaitigums"), s("../nav2.doc"));
        const int instr = row(s("Instrukcija"), s("nav3.doc"));
        const int groupPresent = row(s("IALidzGrupa"), s("ir.doc"));
        const int groupPadded = row(s("IALidzGrupa"), s(" ir.doc "));  // its file is there once trimmed

        user.clear();
        user.answer(harmsYes).answer(!harmsYes);
        checkAllDocumentReferences(*dm, docPath());
        EXPECT_EQ(user.texts(),
                  (QStringList{s("Kaitīgumu sarakstā atrasta atsauce uz paskaidrojošo dokumentu, bet dokuments nav "
                                 "atrasts.\nVai dzēst atsauci?"),
                               s("Instrukciju sarakstā atrasta atsauce uz paskaidrojošo dokumentu, bet dokuments nav "
                                 "atrasts.\nVai dzēst atsauci?")}));
        EXPECT_EQ(docOf(s("Kaitigums"), present), s("ir.doc"));
        EXPECT_TRUE(docOf(s("Kaitigums"), none).isEmpty());
        EXPECT_EQ(docOf(s("Kaitigums"), gone1).isEmpty(), harmsYes);
        EXPECT_EQ(docOf(s("Kaitigums"), gone2).isEmpty(), harmsYes);
        EXPECT_EQ(docOf(s("Instrukcija"), instr).isEmpty(), !harmsYes);
        EXPECT_EQ(docOf(s("IALidzGrupa"), groupPresent), s("ir.doc"));
        EXPECT_EQ(docOf(s("IALidzGrupa"), groupPadded), s(" ir.doc "));
        EXPECT_FALSE(dm->qKaitigums->isOpen());
    }
}

TEST(DocumentNames, OnlyPlainFileNamesArePlain)
{
    for (const char *name : {"a.doc", "Instrukcija Nr. 5.doc", "ļoti garš.DOC", ".slēpts.doc"})
        EXPECT_TRUE(isPlainFileName(QString::fromUtf8(name))) << name;
    for (const char *name : {"", ".", "..", "../a.doc", "sub/a.doc", "..\\a.doc", "C:a.doc", "/etc/passwd"})
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(name))) << name;
}

// The document references are read through the shared datasets and written
// by DocumentFiles, run on both engines by DataModuleTest and DocCatalogDataTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(DocumentsTest);

} // namespace
} // namespace risks::test
