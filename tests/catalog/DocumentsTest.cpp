/*
 * Checks how the catalogue windows attach, open and remove the document file of a row, and how the
 * rows' Doc references are checked at start-up. A file the user picks is made in a separate
 * temporary folder and copied into the document folder under its own name, and the row's Doc
 * column then holds that name. openDocumentFile, checkAllDocumentReferences and isPlainFileName
 * are also called directly. Names that leave the folder are treated like absent files, and
 * deleting a row never touches a file outside the folder. row() adds one row per call with fixed
 * values and leaves Doc NULL when no name is given.
 */
#include "DocCatalogFixture.h"

#include "shell/Icons.h"

#include "catalog/IALidzGrupaWindow.h"
#include "catalog/InstrukcijaWindow.h"
#include "catalog/KaitigumsWindow.h"
#include "data/Dati.h"

#include <QPixmap>

using namespace Qt::StringLiterals;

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
        // An empty name becomes NULL, so docOf reads the Doc back as an empty string.
        const QVariant d = doc.isEmpty() ? QVariant() : QVariant(doc);
        if (table == QLatin1String("Kaitigums"))
            return add(table, {{u"Kaitigums"_s, u"Troksnis"_s}, {u"Pielikums"_s, 1}, {u"Doc"_s, d}});
        if (table == QLatin1String("Instrukcija"))
            return add(table, {{u"InstrKods"_s, u"I-1"_s}, {u"Instrukcija"_s, u"Darba drošība"_s}, {u"Doc"_s, d}});
        return add(table, {{u"IALidzGrupaKods"_s, u"G-1"_s}, {u"IALidzGrupa"_s, u"Cimdi"_s}, {u"Doc"_s, d}});
    }
};

TEST_P(DocumentsTest, AttachCopiesTheFileAndTurnsTheCommands)
{
    const int k = row(u"Kaitigums"_s);
    auto w = window(u"Kaitigums"_s);
    // The mark is the decoration of the first row's first cell. It is compared as an image because
    // QPixmap has no equality operator.
    const auto mark = [&w] {
        QAbstractItemModel *m = w->catalogGrid()->model();
        return m->data(m->index(0, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    };
    EXPECT_EQ(mark(), blankMark().toImage());
    user.chooseFile(sourceFile(u"Troksnis ceham.doc"_s, "contents"));
    trigger(w.get(), u"poRaditDoc"_s);
    EXPECT_TRUE(user.shown().isEmpty());
    EXPECT_EQ(docOf(u"Kaitigums"_s, k), u"Troksnis ceham.doc"_s);
    EXPECT_EQ(readFile(inDoc(u"Troksnis ceham.doc"_s)), QByteArray("contents"));
    // Once attached, the row has a document, so attach turns off and delete, open and remove turn
    // on.
    EXPECT_EQ(states(*w), (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(mark(), documentMark().toImage());

    // A cancelled dialog changes nothing.
    const int other = row(u"Instrukcija"_s);
    auto i = window(u"Instrukcija"_s);
    user.chooseFile({});
    trigger(i.get(), u"tbRaditDoc"_s);
    EXPECT_TRUE(docOf(u"Instrukcija"_s, other).isEmpty());
}

TEST_P(DocumentsTest, NameAlreadyInTheFolderIsRefusedEvenForAnotherFile)
{
    putInDoc(u"instrukcija.doc"_s, "first");
    const int i = row(u"Instrukcija"_s);
    auto w = window(u"Instrukcija"_s);
    user.chooseFile(sourceFile(u"instrukcija.doc"_s, "second"));
    trigger(w.get(), u"tbRaditDoc"_s);
    // The file already in the folder keeps its contents and the row gets no reference, even though
    // the picked file differs.
    EXPECT_EQ(user.last().text, u"Failu nevar saglabāt, jo fails ar tādu nosaukumu jau eksistē!"_s);
    EXPECT_TRUE(docOf(u"Instrukcija"_s, i).isEmpty());
    EXPECT_EQ(readFile(inDoc(u"instrukcija.doc"_s)), QByteArray("first"));
}

TEST_P(DocumentsTest, LongestFileNameDependsOnTheCatalogue)
{
    struct Case
    {
        const char *table;
        int length;
        const char *refusal; // null: accepted
    };
    // Instrukcija accepts 51 characters where IALidzGrupa refuses them, so the limit differs per
    // catalogue.
    const Case cases[] = {
        {"Kaitigums", 250, nullptr},
        {"Kaitigums", 251, "Failu nevar saglabāt, jo faila garums ierobežots līdz 250 simboliem!"},
        {"IALidzGrupa", 50, nullptr},
        {"IALidzGrupa", 51, "Failu nevar saglabāt, jo faila garums ierobežots līdz 50 simboliem!"},
        {"Instrukcija", 51, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.length));
        // Emptying the table first makes the new row the only row, and so the current one.
        db().transact([&] { db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(c.table))); });
        const int key = row(QString::fromUtf8(c.table));
        auto w = window(QString::fromUtf8(c.table));
        // The letter is chosen from the length, and with .doc appended the name is exactly the
        // given length. For example, 251 gives 247 copies of 'r' followed by .doc, and 250 gives
        // 246 copies of 'q'.
        const QString name = QString(c.length - 4, QLatin1Char('a' + c.length % 26)) + u".doc"_s;
        user.clear();
        user.chooseFile(sourceFile(name));
        trigger(w.get(), u"tbRaditDoc"_s);
        if (c.refusal) {
            EXPECT_EQ(user.last().text, QString::fromUtf8(c.refusal));
            EXPECT_TRUE(docOf(QString::fromUtf8(c.table), key).isEmpty());
            EXPECT_FALSE(inFolder(name));
        } else {
            EXPECT_TRUE(user.shown().isEmpty());
            EXPECT_EQ(docOf(QString::fromUtf8(c.table), key), name);
            EXPECT_TRUE(inFolder(name));
        }
        // Rejecting closes the window before the table is emptied for the next case.
        w->reject();
    }
    setInterfaceLanguage(1);
    row(u"IALidzGrupa"_s);
    auto w = window(u"IALidzGrupa"_s);
    // A 64-character name under language 1 gets the English refusal, which still states the
    // group's limit of 50.
    user.chooseFile(sourceFile(QString(60, QLatin1Char('z')) + u".doc"_s));
    trigger(w.get(), u"tbRaditDoc"_s);
    EXPECT_EQ(user.last().text, u"Can't save attached file, file length limited to 50 signs!"_s);
}

TEST_P(DocumentsTest, OpenRunsOnlyDocumentsThatAreThere)
{
    putInDoc(u"mazie.doc"_s);
    putInDoc(u"LIELIE.DoC"_s);
    putInDoc(u"teksts.txt"_s);
    writeFile(QDir(home.path()).filePath(u"ārpusē.doc"_s), "outside");
    struct Case
    {
        const char *doc;
        const char *message; // null: opened without a word
    };
    // Any letter case of the .doc extension opens, other extensions are refused, and a missing
    // name or one with .. is reported as not found.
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
        // The count is taken after clear, so each case checks only the one file it opened.
        const int before = int(user.filesOpened().size());
        openDocumentFile(docPath(), QString::fromUtf8(c.doc));
        if (!c.message) {
            EXPECT_TRUE(user.shown().isEmpty());
            ASSERT_EQ(user.filesOpened().size(), before + 1);
            EXPECT_EQ(user.filesOpened().last(), inDoc(QString::fromUtf8(c.doc)));
        } else {
            EXPECT_EQ(user.filesOpened().size(), before);
            EXPECT_TRUE(user.last().text.contains(QString::fromUtf8(c.message))) << user.last().text.toStdString();
        }
    }
    user.clear();
    openDocumentFile(docPath(), u"nav.doc"_s);
    // The message shows the full path in native separators, built from the folder and the name.
    EXPECT_EQ(user.last().text, u"Fails "_s + QDir::toNativeSeparators(inDoc(u"nav.doc"_s)) + u" nav atrasts!"_s);
    setInterfaceLanguage(1);
    openDocumentFile(docPath(), u"nav.doc"_s);
    EXPECT_EQ(user.last().text, u"File "_s + QDir::toNativeSeparators(inDoc(u"nav.doc"_s)) + u" not find!"_s);
    // With true as the third argument, the message stays Latvian even under language 1.
    openDocumentFile(docPath(), u"nav.doc"_s, true);
    EXPECT_TRUE(user.last().text.endsWith(u" nav atrasts!"_s));

    // Through the window's command, on its current row.
    row(u"IALidzGrupa"_s, u"mazie.doc"_s);
    auto w = window(u"IALidzGrupa"_s);
    trigger(w.get(), u"poAtvertDoc"_s);
    EXPECT_EQ(user.filesOpened().last(), inDoc(u"mazie.doc"_s));
}

TEST_P(DocumentsTest, RemoveAsksThenDeletesTheFileAndTheReference)
{
    putInDoc(u"k.doc"_s);
    const int k = row(u"Kaitigums"_s, u"k.doc"_s);
    auto w = window(u"Kaitigums"_s);

    // No keeps both the file and the reference. The Yes that follows deletes the file, clears Doc
    // and turns attach back on.
    user.answer(false);
    trigger(w.get(), u"tbDzestDoc"_s);
    EXPECT_EQ(user.last().text, u"Vai tiešām dzēst piesaistīto apraksta failu?"_s);
    EXPECT_TRUE(inFolder(u"k.doc"_s));
    EXPECT_EQ(docOf(u"Kaitigums"_s, k), u"k.doc"_s);

    user.answer(true);
    trigger(w.get(), u"poDzestDoc"_s);
    EXPECT_FALSE(inFolder(u"k.doc"_s));
    EXPECT_TRUE(docOf(u"Kaitigums"_s, k).isEmpty());
    EXPECT_EQ(states(*w), (std::array<bool, 4>{true, false, true, false}));
}

TEST_P(DocumentsTest, RemovingAVanishedFileDoesNothing)
{
    // With the file already gone, the remove command shows nothing and leaves the reference as it
    // is.
    const int k = row(u"Kaitigums"_s, u"pazudis.doc"_s);
    auto w = window(u"Kaitigums"_s);
    trigger(w.get(), u"tbDzestDoc"_s);
    EXPECT_TRUE(user.shown().isEmpty());
    EXPECT_EQ(docOf(u"Kaitigums"_s, k), u"pazudis.doc"_s);
}

TEST_P(DocumentsTest, DeletingARowNeverReachesOutsideTheFolder)
{
    const QString outside = QDir(home.path()).filePath(u"Risks.ini"_s);
    writeFile(outside, "[Opcijas]");
    // The reference leads out of the document folder to a file in home. Deleting the row removes
    // the row but leaves that file.
    row(u"Instrukcija"_s, u"../Risks.ini"_s);
    auto w = window(u"Instrukcija"_s);
    user.answer(true);
    trigger(w.get(), u"tbDelete"_s);
    EXPECT_EQ(rows(u"Instrukcija"_s), 0);
    EXPECT_TRUE(QFile::exists(outside));
}

// Start-up: one question per catalogue with missing files; Yes clears every
// such reference of that catalogue, No clears none of them.
TEST_P(DocumentsTest, StartupCheckAsksOncePerCatalogue)
{
    // Each pass empties all three tables and rebuilds the rows. The harm question is answered with
    // harmsYes and the instruction question with the opposite.
    for (const bool harmsYes : {true, false}) {
        SCOPED_TRACE(harmsYes ? "Yes" : "No");
        for (const char *t : {"Kaitigums", "Instrukcija", "IALidzGrupa"})
            db().transact([&] { db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t))); });
        putInDoc(u"ir.doc"_s);
        const int present = row(u"Kaitigums"_s, u"ir.doc"_s);
        const int gone1 = row(u"Kaitigums"_s, u"nav1.doc"_s);
        const int none = row(u"Kaitigums"_s);
        const int gone2 = row(u"Kaitigums"_s, u"../nav2.doc"_s);
        const int instr = row(u"Instrukcija"_s, u"nav3.doc"_s);
        const int groupPresent = row(u"IALidzGrupa"_s, u"ir.doc"_s);
        const int groupPadded = row(u"IALidzGrupa"_s, u" ir.doc "_s);  // its file is there once trimmed

        user.clear();
        user.answer(harmsYes).answer(!harmsYes);
        checkAllDocumentReferences(*dm, docPath());
        // Only the two catalogues with missing files ask. Both group references are found, so no
        // third question appears.
        EXPECT_EQ(user.texts(),
                  (QStringList{u"Kaitīgumu sarakstā atrasta atsauce uz paskaidrojošo dokumentu, bet dokuments nav "
                                 "atrasts.\nVai dzēst atsauci?"_s,
                               u"Instrukciju sarakstā atrasta atsauce uz paskaidrojošo dokumentu, bet dokuments nav "
                                 "atrasts.\nVai dzēst atsauci?"_s}));
        EXPECT_EQ(docOf(u"Kaitigums"_s, present), u"ir.doc"_s);
        EXPECT_TRUE(docOf(u"Kaitigums"_s, none).isEmpty());
        EXPECT_EQ(docOf(u"Kaitigums"_s, gone1).isEmpty(), harmsYes);
        // ../nav2.doc counts as missing, like nav1.doc, and is cleared or kept along with it.
        EXPECT_EQ(docOf(u"Kaitigums"_s, gone2).isEmpty(), harmsYes);
        EXPECT_EQ(docOf(u"Instrukcija"_s, instr).isEmpty(), !harmsYes);
        EXPECT_EQ(docOf(u"IALidzGrupa"_s, groupPresent), u"ir.doc"_s);
        // The padded reference is left as stored, with its spaces.
        EXPECT_EQ(docOf(u"IALidzGrupa"_s, groupPadded), u" ir.doc "_s);
        // After the check, qKaitigums is left closed.
        EXPECT_FALSE(dm->qKaitigums->isOpen());
    }
}

TEST(DocumentNames, OnlyPlainFileNamesArePlain)
{
    // A leading dot and any letter case still count as plain. Empty and dot-only names, either
    // separator, a drive prefix and an absolute path do not.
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
