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

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Exercises the flat personnel grid window TfmPersonals. Deleting an employee linked by workplace,
// work area or issued equipment is refused with a message in the interface language, and a free
// employee goes only after a second Yes. The grid shows lookups, dates and sizes in their display
// formats and writes edits from the address box and from the unit combo editor. On closing, every
// employee's texts are stored trimmed, including rows never edited. Helpers add units and
// employees, move the grid's current row to a key and read single fields back.
class PersonalsTest : public DocCatalogTest
{
protected:
    int unit(const char *name) { return add(u"StrVien"_s, {{u"StrVien"_s, QString::fromUtf8(name)}}); }
    // StrVienID and Uzvards are inserted after the copy, so they replace any same keys given in
    // more.
    int person(int unitId, const char *last, const QVariantMap &more = {})
    {
        QVariantMap v = more;
        v.insert(u"StrVienID"_s, unitId);
        v.insert(u"Uzvards"_s, QString::fromUtf8(last));
        return add(u"Personals"_s, v);
    }
    // Finds the dataset row of the key and maps it to a grid row, as the two may differ; the
    // ASSERT returns from this helper only, not from the calling test.
    static void go(TfmPersonals &w, int key)
    {
        const int row = w.qPersonals->findRow(u"PersonalsID"_s, key);
        ASSERT_GE(row, 0);
        w.gridPersonals->moveToRow(w.gridPersonals->catalogModel()->gridRow(row));
    }
    // Reads one field as text; a NULL field reads as an empty QString.
    QString text(const char *field, int key)
    {
        return scalar(u"SELECT %1 FROM Personals WHERE PersonalsID = ?"_s.arg(QString::fromUtf8(field)), {key}).toString();
    }
    // A null QVariant reads as 0 through toInt.
    int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }
};

TEST_P(PersonalsTest, LinkedEmployeesAreKeptWithTheirMessagesAndAFreeOneGoesAfterYes)
{
    // Four employees in one unit: one placed at a workplace, one tied to the work area, one
    // holding issued equipment, and one free.
    const int u = unit("Cehs");
    const int placed = person(u, "Ābele");
    const int linked = person(u, "Bērziņš");
    const int free = person(u, "Celms");
    const int equipped = person(u, "Dārziņš");
    const int group = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Cimdi"_s}});
    const int item = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, group}, {u"IALidz"_s, u"Ādas cimdi"_s}, {u"Skaits"_s, 5}});
    add(u"IALidzPers"_s, {{u"IALidzID"_s, item}, {u"PersonalsID"_s, equipped}, {u"IzsnSkaits"_s, 1}});
    const int vide = add(u"Vide"_s, {{u"StrVienID"_s, u}, {u"Vide"_s, u"Telpa"_s}});
    const int vieta = add(u"Vieta"_s, {{u"VideID"_s, vide}, {u"Vieta"_s, u"Galds"_s}});
    add(u"VPersonals"_s, {{u"VietaID"_s, vieta}, {u"PersonalsID"_s, placed}});
    add(u"VidePersonals"_s, {{u"VideID"_s, vide}, {u"PersonalsID"_s, linked}});
    TfmPersonals w(*dm);
    w.show();
    // The grid opens on an employee row, so the equipment action is enabled.
    EXPECT_TRUE(w.tbIALidz->isEnabled()) << "on an employee";

    // Each refused key is tried in both languages, 0 and 1, and the message follows
    // setInterfaceLanguage.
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
        {equipped, 0, "Personu dzēst nevar, jo tai ir izsniegti IA līdzekļi!"},
        {equipped, 1, "Person couldn't be deleted, there is protective equipment issued to it!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        setInterfaceLanguage(c.language);
        go(w, c.key);
        trigger(&w, u"tbDelete"_s);
        EXPECT_EQ(user.last().text, QString::fromUtf8(c.message));
    }
    // Nothing was deleted.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals"_s), 4);

    setInterfaceLanguage(0);
    go(w, free);
    // Answers are queued in order: No for the first question, Yes for the second.
    user.answer(false).answer(true);
    trigger(&w, u"tbDelete"_s);
    EXPECT_EQ(user.last().text, u"Vai tiešām dzēst personu no saraksta?"_s);
    // After No all four employees remain.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals"_s), 4);
    trigger(&w, u"tbDelete"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"_s, {free}), 0);
}

TEST_P(PersonalsTest, GridShowsLookupsEditsTheAddressAndClosingTrimsEveryEmployee)
{
    const int cehs = unit("Cehs");
    const int birojs = unit("Birojs");
    const int amats = add(u"Amats"_s, {{u"AmatsKods"_s, u"7212"_s}, {u"Amats"_s, u"Metinātājs"_s}});
    add(u"Amats"_s, {{u"Amats"_s, u"Sētnieks"_s}});
    // This employee has padded texts, shoe size 0 and clothing size 48.
    const int untouched = person(birojs, " Ozols ", {{u"Vards"_s, u"  Jānis"_s}, {u"Numurs"_s, u" 7 "_s},
                                                     {u"PersKods"_s, u"010101-1 "_s}, {u"Adrese1"_s, u" Rīga"_s},
                                                     {u"Adrese2"_s, u"Iela 1 "_s}, {u"Apavi"_s, 0},
                                                     {u"Apgerbs"_s, 48}});
    // This one has a position, an address, a date, a shoe size of 42.5 and clothing size 0.
    const int edited = person(cehs, "Kalns", {{u"AmatsID"_s, amats}, {u"Adrese1"_s, u"Valmiera"_s},
                                              {u"PienDat"_s, dateToDb(QDate(2023, 3, 14))}, {u"Apavi"_s, 42.5},
                                              {u"Apgerbs"_s, 0}});
    // A date at day zero counts as not set.
    db().transact([&] { db().exec(u"UPDATE Personals SET PienDat = ? WHERE PersonalsID = ?"_s, {dateToDb(QDate(1899, 12, 30)), untouched}); });
    // The main window is built as in the tree tests, but locally, so it lives only for this test.
    auto main = std::make_unique<TfmMain>(false);
    main->structureCheck = [](const QString &) { return true; };
    main->firstStartGuide = {}; // the organisation window of a first start is tested on its own
    main->FormShow();

    // The menu opens the grid as the modal fmPersonals; the handler shows it so its size and
    // editors are real.
    user.onModal(u"fmPersonals"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmPersonals *>(d);
        d->show();
        EXPECT_EQ(d->size(), QSize(1001, 780));
        CatalogGrid *grid = w->gridPersonals;
        // Sorted by unit key, then last name.
        EXPECT_EQ(w->qPersonals->value(0, u"PersonalsID"_s).toInt(), cehs < birojs ? edited : untouched);
        go(*w, untouched);
        {
            // Column 3 is the date column; the day-zero value shows as empty.
            const QModelIndex index = grid->model()->index(grid->currentIndex().row(), 3);
            EXPECT_EQ(static_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(index))
                          ->displayText(index.data(), QLocale()),
                      QString());
            // Sizes in their formats: 0 shows nothing.
            EXPECT_EQ(grid->model()->index(index.row(), 7).data().toString(), QString());
            EXPECT_EQ(grid->model()->index(index.row(), 8).data().toString(), u"48"_s);
        }
        go(*w, edited);
        const int row = grid->currentIndex().row();
        // Renders a cell through its column's delegate, as the grid would draw it.
        auto shown = [grid, row](int column) {
            const QModelIndex index = grid->model()->index(row, column);
            auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(index));
            return delegate->displayText(index.data(), QLocale());
        };
        EXPECT_EQ(shown(3), u"14.03.2023"_s);
        EXPECT_EQ(shown(5), u"Cehs"_s);
        // The position lookup shows the name with its code in brackets.
        EXPECT_EQ(shown(6), u"Metinātājs (7212)"_s);
        EXPECT_EQ(shown(7), u"42.5"_s);
        EXPECT_EQ(shown(8), QString());
        EXPECT_EQ(w->edAdrese1->text(), u"Valmiera"_s);

        // The address box writes into the row; the unit is chosen from its list.
        w->edAdrese1->setText(u" Cēsis "_s);
        // setText does not emit textEdited, so it is emitted by hand for the box to write into the
        // row.
        emit w->edAdrese1->textEdited(w->edAdrese1->text());
        grid->setCurrentIndex(grid->model()->index(row, 5));
        // Editing column 5 opens the unit combo editor.
        grid->edit(grid->currentIndex());
        auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(grid->currentIndex()));
        EXPECT_TRUE(combo && combo->objectName() == u"cbStrVien"_s);
        if (combo) {
            EXPECT_EQ(combo->maxVisibleItems(), 25);
            combo->setCurrentIndex(combo->findText(u"Birojs"_s));
            // setCurrentIndex does not emit activated, so it is emitted by hand to commit the
            // chosen unit.
            emit combo->activated(combo->currentIndex());
        }
        QTest::keyClick(grid, Qt::Key_Escape); // closes, writing the row
        return -1;
    });
    trigger(main.get(), u"miPersonals"_s);
    EXPECT_EQ(user.modalsRun(), QStringList{u"fmPersonals"_s});
    // The address was stored trimmed: " Cēsis " became "Cēsis".
    EXPECT_EQ(text("Adrese1", edited), u"Cēsis"_s);
    EXPECT_EQ(count(u"SELECT StrVienID FROM Personals WHERE PersonalsID = ?"_s, {edited}), birojs);
    // This employee was never edited, yet closing the window stored all its texts trimmed.
    for (const auto &[field, expected] : {std::pair{"Uzvards", "Ozols"}, std::pair{"Vards", "Jānis"},
                                          std::pair{"Numurs", "7"}, std::pair{"PersKods", "010101-1"},
                                          std::pair{"Adrese1", "Rīga"}, std::pair{"Adrese2", "Iela 1"}})
        EXPECT_EQ(text(field, untouched), QString::fromUtf8(expected)) << field;
    // fmPersonals(*main) returns the window held as main's child.
    EXPECT_EQ(&fmPersonals(*main), main->findChild<TfmPersonals *>());
}

// Runs each test once per database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(PersonalsTest);

} // namespace
} // namespace risks::test
