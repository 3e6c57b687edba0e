// The positions window, driven as the user would.

#include "DocCatalogFixture.h"

#include "app/Main.h"
#include "catalog/AmatsWindow.h"
#include "catalog/PersonnelCommands.h"
#include "data/Dati.h"
#include "print/ReportPreview.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Opens the positions window over its own rows and checks deleting, inserting, printing and the
// menu command.
class AmatsTest : public DocCatalogTest
{
protected:
    // Adds an Amats row with the given code and name, and returns its key for later lookups.
    int position(const char *code, const char *name)
    {
        return add(u"Amats"_s, {{u"AmatsKods"_s, QString::fromUtf8(code)}, {u"Amats"_s, QString::fromUtf8(name)}});
    }
    // The dataset row is found by key and converted to the grid's row before moving. ASSERT_GE
    // returns only from this helper, so a missing key fails the test while the caller carries on.
    static void go(TfmAmats &w, int key)
    {
        const int row = w.qAmats->findRow(u"AmatsID"_s, key);
        ASSERT_GE(row, 0);
        w.gridAmats->moveToRow(w.gridAmats->catalogModel()->gridRow(row));
    }
    // Reads the first value of the query as an int, for COUNT queries.
    int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }
};

// A position held by a person cannot be deleted in either language. A free position asks first:
// the first answer, No, keeps it, and the second, Yes, deletes it, leaving the dataset with one
// row.
TEST_P(AmatsTest, HeldPositionIsKeptAndAFreeOneGoesAfterYes)
{
    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Cehs"_s}});
    const int held = position("7212", "Metinātājs");
    const int free = position("9313", "Palīgstrādnieks");
    add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"AmatsID"_s, held}, {u"Uzvards"_s, u"Bērziņš"_s}});
    TfmAmats w(*dm);
    w.show();
    EXPECT_EQ(w.gridAmats->objectName(), u"gridAmats"_s);
    EXPECT_EQ(w.windowTitle(), u"Amatu saraksts"_s);

    for (int language : {0, 1}) {
        setInterfaceLanguage(language);
        go(w, held);
        trigger(&w, u"tbDelete"_s);
        EXPECT_EQ(user.last().text, language ? u"Avocation couldn't be deleted, there are person connected with it!"_s
                                             : u"Amatu dzēst nevar, jo persona ir piesaistīta amatam!"_s);
    }
    setInterfaceLanguage(0);
    go(w, free);
    // Answers are queued in order: the first delete receives No and the second receives Yes.
    user.answer(false).answer(true);
    trigger(&w, u"tbDelete"_s);
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(user.last().text, u"Vai tiešām dzēst amatu no saraksta?"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Amats"_s), 2);
    trigger(&w, u"tbDelete"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Amats WHERE AmatsID = ?"_s, {free}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Amats WHERE AmatsID = ?"_s, {held}), 1);
    EXPECT_EQ(w.qAmats->rowCount(), 1);
}

TEST_P(AmatsTest, NewRowIsTrimmedSortedByNameAndOverlongCodeRefused)
{
    position("1", "Virpotājs");
    TfmAmats w(*dm);
    w.show();
    CatalogGrid *grid = w.gridAmats;
    QAbstractItemModel *m = grid->model();

    // The new row is inserted at row 0, the current row, so the edits below go into it.
    grid->insertRow();
    m->setData(m->index(0, 0), u"12345678"_s); // one character too many
    m->setData(m->index(0, 1), u"  Atslēdznieks "_s);
    // Sorting posts the new row first. The over-long code makes that post fail with a warning, and
    // nothing is written.
    trigger(&w, u"tbAlfabets"_s);
    EXPECT_EQ(user.last().kind, MessageKind::Warning);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Amats"_s), 1) << "the over-long code is refused";
    EXPECT_TRUE(grid->isInserting()) << "the refused row stays as typed";

    m->setData(m->index(0, 0), u"7233"_s);
    trigger(&w, u"tbAlfabets"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Amats WHERE Amats = ? AND AmatsKods = ?"_s, {u"Atslēdznieks"_s, u"7233"_s}), 1);
    // The stored name is trimmed, and sorting by name puts Atslēdznieks before Virpotājs.
    EXPECT_EQ(grid->cellText(0, 1), u"Atslēdznieks"_s);
    EXPECT_EQ(grid->cellText(1, 1), u"Virpotājs"_s);

    // Ctrl+Delete deletes nothing; both positions remain.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Amats"_s), 2);
    m->setData(m->index(1, 1), u"Tokarists"_s);
    // Escape closes the window and closes the dataset. The pending edit on row 1 is written first,
    // so Tokarists is found afterwards.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.qAmats->isOpen());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Amats WHERE Amats = ?"_s, {u"Tokarists"_s}), 1);
}

TEST_P(AmatsTest, ListPrintsCodesAndNamesInEnglishTitle)
{
    position("7212", "Metinātājs");
    setInterfaceLanguage(1);
    TfmAmats w(*dm);
    w.show();
    EXPECT_EQ(w.windowTitle(), u"List of avocations"_s);
    // The printed page takes its firm name and date from this context; the date is expected in
    // day.month.year form.
    w.setPrintContextSource([] { return PrintContext{QStringLiteral("SIA Tests"), QDate(2024, 5, 6), true}; });
    QStringList texts;
    user.onModal(u"fmPreview"_s, [&texts](QDialog *preview) {
        texts = static_cast<TfmPreview *>(preview)->document().texts();
        return -1;
    });
    trigger(&w, u"tbPrint"_s);
    for (const char *text : {"List of avocations", "7212", "Metinātājs", "SIA Tests", "06.05.2024"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join(QLatin1Char('|')).toStdString();
}

// The menu command opens the positions window modally over the shared qAmats dataset. Once it
// closes, the unit's tree is rebuilt; it was cleared at the start to prove this.
TEST_P(AmatsTest, MenuCommandShowsTheWindowThenRebuildsTheTree)
{
    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Cehs"_s}});
    add(u"Vide"_s, {{u"StrVienID"_s, unit}, {u"Vide"_s, u"Darbnīca"_s}});
    auto main = std::make_unique<TfmMain>(false);
    main->structureCheck = [](const QString &) { return true; };
    main->firstStartGuide = {}; // the organisation window of a first start is tested on its own
    main->FormShow();
    main->cbStrVien->setCurrentIndex(0);
    auto *tree = main->findChild<QTreeWidget *>(u"tvVide"_s);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    // Clearing the tree here means a count of 1 afterwards can only come from the rebuild.
    tree->clear();

    user.onModal(u"fmAmats"_s, [](QDialog *dialog) {
        auto *w = static_cast<TfmAmats *>(dialog);
        EXPECT_EQ(w->qAmats, DM->qAmats);
        w->gridAmats->appendRow();
        w->gridAmats->model()->setData(w->gridAmats->model()->index(0, 1), QStringLiteral("Metinātājs"));
        dialog->reject();
        return -1;
    });
    trigger(main.get(), u"miAmati"_s);
    EXPECT_EQ(user.modalsRun(), QStringList{u"fmAmats"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Amats WHERE Amats = ?"_s, {u"Metinātājs"_s}), 1);
    EXPECT_EQ(tree->topLevelItemCount(), 1) << "the unit's tree is built again";
    // fmAmats returns the window that the main window owns as its child, the same one the command
    // showed.
    EXPECT_EQ(&fmAmats(*main), main->findChild<TfmAmats *>());
}

RISKS_INSTANTIATE_ENGINE_TESTS(AmatsTest);

} // namespace
} // namespace risks::test
