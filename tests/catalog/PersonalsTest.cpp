// The older flat personnel list, driven as the user would.

#include "DocCatalogFixture.h"

#include "app/Main.h"
#include "catalog/PersonalsWindow.h"
#include "catalog/PersonnelCommands.h"
#include "data/Dati.h"
#include "data/Dialect.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace risks::test {
namespace {

class PersonalsTest : public DocCatalogTest
{
protected:
    int unit(const char *name) { return add(s("StrVien"), {{s("StrVien"), s(name)}}); }
    int person(int unitId, const char *last, const QVariantMap &more = {})
    {
        QVariantMap v = more;
        v.insert(s("StrVienID"), unitId);
        v.insert(s("Uzvards"), s(last));
        return add(s("Personals"), v);
    }
    static void go(TfmPersonals &w, int key)
    {
        const int row = w.qPersonals->findRow(s("PersonalsID"), key);
        ASSERT_GE(row, 0);
        w.gridPersonals->moveToRow(w.gridPersonals->catalogModel()->gridRow(row));
    }
    QString text(const char *field, int key)
    {
        return scalar(s("SELECT %1 FROM Personals WHERE PersonalsID = ?").arg(s(field)), {key}).toString();
    }
    int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }
};

TEST_P(PersonalsTest, LinkedEmployeesAreKeptWithTheirMessagesAndAFreeOneGoesAfterYes)
{
    const int u = unit("Cehs");
    const int placed = person(u, "Ābele");
    const int linked = person(u, "Bērziņš");
    const int free = person(u, "Celms");
    const int vide = add(s("Vide"), {{s("StrVienID"), u}, {s("Vide"), s("Telpa")}});
    const int vieta = add(s("Vieta"), {{s("VideID"), vide}, {s("Vieta"), s("Galds")}});
    add(s("VPersonals"), {{s("VietaID"), vieta}, {s("PersonalsID"), placed}});
    add(s("VidePersonals"), {{s("VideID"), vide}, {s("PersonalsID"), linked}});
    TfmPersonals w(*dm);
    w.show();
    EXPECT_TRUE(w.tbIALidz->isEnabled()) << "on an employee";

    struct Case
    {
        int key;
        int language;
        const char *message;
    } cases[] = {
        {placed, 0, "Personu dzēst nevar, jo tas ir piesaistīts darba vietai!"},
        {placed, 1, "Person couldn't be deleted, there are working places connected with it!"},
        {linked, 0, "Personu dzēst nevar, jo tas ir piesaistīts darba vietai!"},
        {linked, 1, "Person couldn't be deleted, there are working area connected to it!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        setInterfaceLanguage(c.language);
        go(w, c.key);
        trigger(&w, s("tbDelete"));
        EXPECT_EQ(user.last().text, s(c.message));
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals")), 3);

    setInterfaceLanguage(0);
    go(w, free);
    user.answer(false).answer(true);
    trigger(&w, s("tbDelete"));
    EXPECT_EQ(user.last().text, s("Vai tiešām dzēst personu no saraksta?"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals")), 3);
    trigger(&w, s("tbDelete"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"), {free}), 0);
}

TEST_P(PersonalsTest, GridShowsLookupsEditsTheAddressAndClosingTrimsEveryEmployee)
{
    const int cehs = unit("Cehs");
    const int birojs = unit("Birojs");
    const int amats = add(s("Amats"), {{s("AmatsKods"), s("7212")}, {s("Amats"), s("Metinātājs")}});
    add(s("Amats"), {{s("Amats"), s("Sētnieks")}});
    const int untouched = person(birojs, " Ozols ", {{s("Vards"), s("  Jānis")}, {s("Numurs"), s(" 7 ")},
                                                     {s("PersKods"), s("010101-1 ")}, {s("Adrese1"), s(" Rīga")},
                                                     {s("Adrese2"), s("Iela 1 ")}, {s("Apavi"), 0},
                                                     {s("Apgerbs"), 48}});
    const int edited = person(cehs, "Kalns", {{s("AmatsID"), amats}, {s("Adrese1"), s("Valmiera")},
                                              {s("PienDat"), dateToDb(QDate(2023, 3, 14))}, {s("Apavi"), 42.5},
                                              {s("Apgerbs"), 0}});
    // A date at day zero counts as not set.
    db().exec(s("UPDATE Personals SET PienDat = ? WHERE PersonalsID = ?"), {dateToDb(QDate(1899, 12, 30)), untouched});
    auto main = std::make_unique<TfmMain>(false);
    main->structureCheck = [](const QString &) { return true; };
    main->FormShow();

    user.onModal(s("fmPersonals"), [&](QDialog *d) {
        auto *w = static_cast<TfmPersonals *>(d);
        d->show();
        EXPECT_EQ(d->size(), QSize(1001, 780));
        CatalogGrid *grid = w->gridPersonals;
        // Sorted by unit key, then last name.
        EXPECT_EQ(w->qPersonals->value(0, s("PersonalsID")).toInt(), cehs < birojs ? edited : untouched);
        go(*w, untouched);
        {
            const QModelIndex index = grid->model()->index(grid->currentIndex().row(), 3);
            EXPECT_EQ(static_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(index))
                          ->displayText(index.data(), QLocale()),
                      QString());
            // Sizes in their formats: 0 shows nothing.
            EXPECT_EQ(grid->model()->index(index.row(), 7).data().toString(), QString());
            EXPECT_EQ(grid->model()->index(index.row(), 8).data().toString(), s("48"));
        }
        go(*w, edited);
        const int row = grid->currentIndex().row();
        auto shown = [grid, row](int column) {
            const QModelIndex index = grid->model()->index(row, column);
            auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(index));
            return delegate->displayText(index.data(), QLocale());
        };
        EXPECT_EQ(shown(3), s("14.03.2023"));
        EXPECT_EQ(shown(5), s("Cehs"));
        EXPECT_EQ(shown(6), s("Metinātājs (7212)"));
        EXPECT_EQ(shown(7), s("42.5"));
        EXPECT_EQ(shown(8), QString());
        EXPECT_EQ(w->edAdrese1->text(), s("Valmiera"));

        // The address box writes into the row; the unit is chosen from its list.
        w->edAdrese1->setText(s(" Cēsis "));
        emit w->edAdrese1->textEdited(w->edAdrese1->text());
        grid->setCurrentIndex(grid->model()->index(row, 5));
        grid->edit(grid->currentIndex());
        auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(grid->currentIndex()));
        EXPECT_TRUE(combo && combo->objectName() == s("cbStrVien"));
        if (combo) {
            EXPECT_EQ(combo->maxVisibleItems(), 25);
            combo->setCurrentIndex(combo->findText(s("Birojs")));
            emit combo->activated(combo->currentIndex());
        }
        QTest::keyClick(grid, Qt::Key_Escape); // closes, writing the row
        return -1;
    });
    trigger(main.get(), s("miPersonals"));
    EXPECT_EQ(user.modalsRun(), QStringList{s("fmPersonals")});
    EXPECT_EQ(text("Adrese1", edited), s("Cēsis"));
    EXPECT_EQ(count(s("SELECT StrVienID FROM Personals WHERE PersonalsID = ?"), {edited}), birojs);
    for (const auto &[field, expected] : {std::pair{"Uzvards", "Ozols"}, std::pair{"Vards", "Jānis"},
                                          std::pair{"Numurs", "7"}, std::pair{"PersKods", "010101-1"},
                                          std::pair{"Adrese1", "Rīga"}, std::pair{"Adrese2", "Iela 1"}})
        EXPECT_EQ(text(field, untouched), s(expected)) << field;
    EXPECT_EQ(&fmPersonals(*main), main->findChild<TfmPersonals *>());
}

RISKS_INSTANTIATE_ENGINE_TESTS(PersonalsTest);

} // namespace
} // namespace risks::test
