// The positions window, driven as the user would.

#include "DocCatalogFixture.h"

#include "app/Main.h"
#include "catalog/AmatsWindow.h"
#include "catalog/PersonnelCommands.h"
#include "data/Dati.h"
#include "reports/ReportPreview.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace risks::test {
namespace {

class AmatsTest : public DocCatalogTest
{
protected:
    int position(const char *code, const char *name)
    {
        return add(s("Amats"), {{s("AmatsKods"), s(code)}, {s("Amats"), s(name)}});
    }
    static void go(TfmAmats &w, int key)
    {
        const int row = w.qAmats->findRow(s("AmatsID"), key);
        ASSERT_GE(row, 0);
        w.gridAmats->moveToRow(w.gridAmats->catalogModel()->gridRow(row));
    }
    int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }
};

TEST_P(AmatsTest, HeldPositionIsKeptAndAFreeOneGoesAfterYes)
{
    const int unit = add(s("StrVien"), {{s("StrVien"), s("Cehs")}});
    const int held = position("7212", "Metinātājs");
    const int free = position("9313", "Palīgstrādnieks");
    add(s("Personals"), {{s("StrVienID"), unit}, {s("AmatsID"), held}, {s("Uzvards"), s("Bērziņš")}});
    TfmAmats w(*dm);
    w.show();
    EXPECT_EQ(w.gridAmats->objectName(), s("gridAmats"));
    EXPECT_EQ(w.windowTitle(), s("Amatu saraksts"));

    for (int language : {0, 1}) {
        setInterfaceLanguage(language);
        go(w, held);
        trigger(&w, s("tbDelete"));
        EXPECT_EQ(user.last().text, language ? s("Avocation couldn't be deleted, there are person connected with it!")
                                             : s("Amatu dzēst nevar, jo persona ir piesaistīta amatam!"));
    }
    setInterfaceLanguage(0);
    go(w, free);
    user.answer(false).answer(true);
    trigger(&w, s("tbDelete"));
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(user.last().text, s("Vai tiešām dzēst amatu no saraksta?"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Amats")), 2);
    trigger(&w, s("tbDelete"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Amats WHERE AmatsID = ?"), {free}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Amats WHERE AmatsID = ?"), {held}), 1);
    EXPECT_EQ(w.qAmats->rowCount(), 1);
}

TEST_P(AmatsTest, NewRowIsTrimmedSortedByNameAndOverlongCodeRefused)
{
    position("1", "Virpotājs");
    TfmAmats w(*dm);
    w.show();
    CatalogGrid *grid = w.gridAmats;
    QAbstractItemModel *m = grid->model();

    grid->insertRow();
    m->setData(m->index(0, 0), s("12345678")); // one character too many
    m->setData(m->index(0, 1), s("  Atslēdznieks "));
    trigger(&w, s("tbAlfabets"));
    EXPECT_EQ(user.last().kind, MessageKind::Warning);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Amats")), 1) << "the over-long code is refused";
    EXPECT_TRUE(grid->isInserting()) << "the refused row stays as typed";

    m->setData(m->index(0, 0), s("7233"));
    trigger(&w, s("tbAlfabets"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Amats WHERE Amats = ? AND AmatsKods = ?"), {s("Atslēdznieks"), s("7233")}), 1);
    EXPECT_EQ(grid->cellText(0, 1), s("Atslēdznieks"));
    EXPECT_EQ(grid->cellText(1, 1), s("Virpotājs"));

    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Amats")), 2);
    m->setData(m->index(1, 1), s("Tokarists"));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.qAmats->isOpen());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Amats WHERE Amats = ?"), {s("Tokarists")}), 1);
}

TEST_P(AmatsTest, ListPrintsCodesAndNamesInEnglishTitle)
{
    position("7212", "Metinātājs");
    setInterfaceLanguage(1);
    TfmAmats w(*dm);
    w.show();
    EXPECT_EQ(w.windowTitle(), s("List of avocations"));
    w.setPrintContextSource([] { return PrintContext{QStringLiteral("SIA Tests"), QDate(2024, 5, 6), true}; });
    QStringList texts;
    user.onModal(s("fmPreview"), [&texts](QDialog *preview) {
        texts = static_cast<TfmPreview *>(preview)->document().texts();
        return -1;
    });
    trigger(&w, s("tbPrint"));
    for (const char *text : {"List of avocations", "7212", "Metinātājs", "SIA Tests", "06.05.2024"})
        EXPECT_TRUE(texts.contains(s(text))) << text << " in " << texts.join(QLatin1Char('|')).toStdString();
}

TEST_P(AmatsTest, MenuCommandShowsTheWindowThenRebuildsTheTree)
{
    const int unit = add(s("StrVien"), {{s("StrVien"), s("Cehs")}});
    add(s("Vide"), {{s("StrVienID"), unit}, {s("Vide"), s("Darbnīca")}});
    auto main = std::make_unique<TfmMain>(false);
    main->structureCheck = [](const QString &) { return true; };
    main->FormShow();
    main->cbStrVien->setCurrentIndex(0);
    auto *tree = main->findChild<QTreeWidget *>(s("tvVide"));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    tree->clear();

    user.onModal(s("fmAmats"), [](QDialog *dialog) {
        auto *w = static_cast<TfmAmats *>(dialog);
        EXPECT_EQ(w->qAmats, DM->qAmats);
        w->gridAmats->appendRow();
        w->gridAmats->model()->setData(w->gridAmats->model()->index(0, 1), QStringLiteral("Metinātājs"));
        dialog->reject();
        return -1;
    });
    trigger(main.get(), s("miAmati"));
    EXPECT_EQ(user.modalsRun(), QStringList{s("fmAmats")});
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Amats WHERE Amats = ?"), {s("Metinātājs")}), 1);
    EXPECT_EQ(tree->topLevelItemCount(), 1) << "the unit's tree is built again";
    EXPECT_EQ(&fmAmats(*main), main->findChild<TfmAmats *>());
}

RISKS_INSTANTIATE_ENGINE_TESTS(AmatsTest);

} // namespace
} // namespace risks::test
