// The units and personnel tree with its two dialogs, driven as the user would.

#include "DocCatalogFixture.h"

#include "app/Main.h"
#include "catalog/PersOne.h"
#include "catalog/PersWindow.h"
#include "catalog/Personnel.h"
#include "catalog/PersonnelCommands.h"
#include "catalog/StrvOne.h"
#include "data/Dati.h"
#include "data/Dialect.h"
#include "print/ReportPreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Drives the units-and-personnel tree window through a real main window. SetUp builds and shows
// TfmMain with its structure check stubbed to pass and the first-start guide cleared. window()
// refreshes the main unit selector before fetching and showing the tree window, so units a test
// has added appear. Helpers add units and employees as rows, script the unit dialog through the
// user stub's modal hook, and read back tree levels and selector items. Each test triggers actions
// as the user would, then checks database rows, tree nodes and the main selector.
class PersTest : public DocCatalogTest
{
protected:
    void SetUp() override
    {
        DocCatalogTest::SetUp();
        // The base SetUp may skip the test or fail fatally; building the main window after that
        // would act on a database that was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        main = std::make_unique<TfmMain>(false);
        // The stub accepts every check, so FormShow does not stop on the structure check.
        main->structureCheck = [](const QString &) { return true; };
        main->firstStartGuide = {}; // the organisation window of a first start is tested on its own
        // FormShow runs before any test body, so main's widgets, such as cbStrVien read by
        // selectorItems, already exist.
        main->FormShow();
    }
    void TearDown() override
    {
        // main is destroyed first, so the window and its children go before the fixture's own
        // teardown runs.
        main.reset();
        DocCatalogTest::TearDown();
    }

    TfmPers &window()
    {
        main->RefreshStrVienList(); // as at start-up, with the units the test added
        TfmPers &w = fmPers(*main);
        w.show();
        return w;
    }
    // Returns the new unit's key from add.
    int unit(const char *name) { return add(u"StrVien"_s, {{u"StrVien"_s, QString::fromUtf8(name)}}); }
    // The first name defaults to empty text, not to a null field.
    int person(int unitId, const char *last, const char *first = "")
    {
        return add(u"Personals"_s, {{u"StrVienID"_s, unitId}, {u"Uzvards"_s, QString::fromUtf8(last)}, {u"Vards"_s, QString::fromUtf8(first)}});
    }
    // The unit dialog answered with this text and OK.
    void typeUnitName(const QString &text)
    {
        // The handler is registered before the triggering action, so it answers the next fmStrvOne
        // dialog; text is captured by value because the dialog opens after this helper has
        // returned.
        user.onModal(u"fmStrvOne"_s, [text](QDialog *d) {
            static_cast<TfmStrvOne *>(d)->edStrv->setText(text);
            click(d, u"buOk"_s);
            return -1;
        });
    }
    // Top-level captions in tree order, so ordering can be compared as well as content.
    static QStringList level0(TfmPers &w)
    {
        QStringList names;
        for (int i = 0; i < w.tvPers->topLevelItemCount(); ++i)
            names << w.tvPers->topLevelItem(i)->text(0);
        return names;
    }
    // Child captions of one node in tree order.
    static QStringList children(QTreeWidgetItem *node)
    {
        QStringList names;
        for (int i = 0; i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    }
    // Reads main's unit combo box, so a test can check that the main window follows changes made
    // in the tree window.
    QStringList selectorItems() const
    {
        QStringList items;
        for (int i = 0; i < main->cbStrVien->count(); ++i)
            items << main->cbStrVien->itemText(i);
        return items;
    }
    // A null QVariant reads as 0 through toInt.
    int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }

    // Held by unique_ptr so that TearDown decides when the main window is destroyed.
    std::unique_ptr<TfmMain> main;
};

TEST_P(PersTest, UnitNamesAreTrimmedAndDuplicatesRefusedWithTheSelectorKeptCurrent)
{
    TfmPers &w = window();
    // An empty database: only a new unit can be made.
    EXPECT_EQ(w.tvPers->topLevelItemCount(), 0);
    // With no nodes, every action that needs a selected unit or employee is disabled; only the
    // new-unit actions work.
    for (QAction *a : {w.tbJaunsPers, w.tbLabot, w.tbDzest, w.poJaunsPers, w.poLabotStrv, w.poDzestPers, w.tbIALidz})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w.tbJaunsStrv->isEnabled());
    EXPECT_TRUE(w.poJaunsStrv->isEnabled());
    // With nothing selected the edit action has no status tip.
    EXPECT_TRUE(w.tbLabot->statusTip().isEmpty());

    QString preset;
    // The handler records the dialog's preset text and length limit before typing a padded name.
    user.onModal(u"fmStrvOne"_s, [&preset](QDialog *d) {
        auto *one = static_cast<TfmStrvOne *>(d);
        preset = one->edStrv->text();
        EXPECT_EQ(one->edStrv->maxLength(), 50);
        one->edStrv->setText(u"  Cehs "_s);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(&w, u"tbJaunsStrv"_s);
    EXPECT_EQ(preset, u"Jauna struktūrvienība"_s);
    // The name is stored trimmed: "  Cehs " becomes "Cehs".
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StrVien WHERE StrVien = ?"_s, {u"Cehs"_s}), 1);
    EXPECT_EQ(level0(w), QStringList{u"Cehs"_s});
    EXPECT_EQ(selectorItems(), QStringList{u"Cehs"_s});
    // The record dialog's unit list is refilled as well, holding one entry after the first unit.
    EXPECT_EQ(w.fmPersOne->cbStrVienPers->count(), 1) << "the record dialog's units follow";
    EXPECT_TRUE(w.tbJaunsPers->isEnabled());
    // With the new unit current, the delete action's tip names a unit.
    EXPECT_EQ(w.tbDzest->statusTip(), u"Dzēst struktūrvienību"_s);

    // The same name once trimmed is refused; other case and inner blanks are not.
    typeUnitName(u" Cehs  "_s);
    // " Cehs  " trims to "Cehs", which matches the existing unit, so an error is shown and nothing
    // is added.
    trigger(&w, u"tbJaunsStrv"_s);
    EXPECT_EQ(user.last().title, u"Kļūda"_s);
    EXPECT_EQ(user.last().text, u"Struktūrvienība ar šādu nosaukumu jau atrasta."_s);
    // The toolbar and popup new-unit actions both pass the same check; "cehs" and "Ce hs" differ
    // from "Cehs" after trimming, so both are stored and there are three units.
    for (const char *name : {"cehs", "Ce hs"}) {
        typeUnitName(QString::fromUtf8(name));
        trigger(&w, u"poJaunsStrv"_s);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StrVien"_s), 3);
    // The tree opened with one unit; units made later are appended rather than placed in name
    // order.
    EXPECT_EQ(level0(w), (QStringList{u"Cehs"_s, u"cehs"_s, u"Ce hs"_s})) << "new units go to the end";
    // main keeps one key in StrVienIDs for each selector item.
    EXPECT_EQ(main->StrVienIDs.size(), 3);

    // Renaming to its own name says nothing; to another's name is refused; else saved.
    user.clear();
    w.tvPers->setCurrentItem(w.tvPers->topLevelItem(0));
    // "Cehs " trims to the unit's own name, which is no other unit's name, so no message appears.
    typeUnitName(u"Cehs "_s);
    trigger(&w, u"tbLabot"_s);
    EXPECT_TRUE(user.shown().isEmpty());
    typeUnitName(u"cehs"_s);
    // "cehs" is exactly the name of another unit, so the rename is refused.
    trigger(&w, u"poLabotStrv"_s);
    EXPECT_EQ(user.last().text, u"Struktūrvienība ar šādu nosaukumu jau atrasta."_s);
    typeUnitName(u" Darbnīca "_s);
    trigger(&w, u"tbLabot"_s);
    // Saving renames the node in place, and the selector drops the old name and shows the new one.
    EXPECT_EQ(w.tvPers->topLevelItem(0)->text(0), u"Darbnīca"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StrVien WHERE StrVien = ?"_s, {u"Darbnīca"_s}), 1);
    EXPECT_TRUE(selectorItems().contains(u"Darbnīca"_s));
    EXPECT_FALSE(selectorItems().contains(u"Cehs"_s));
}

TEST_P(PersTest, UsedUnitsAndEmployeesAreKeptWithTheirMessages)
{
    // Cehs holds one employee; Birojs holds one employee placed at a workplace through VPersonals,
    // one tied to the work area through VidePersonals and one holding issued equipment; Noliktava
    // has no employees but owns a work area.
    const int cehs = unit("Cehs");
    const int birojs = unit("Birojs");
    const int ozols = person(cehs, "Ozols", "Jānis");
    const int placed = person(birojs, "Kalniņa", "Anna");
    const int linked = person(birojs, "Liepa", "Pēteris");
    const int vide = add(u"Vide"_s, {{u"StrVienID"_s, birojs}, {u"Vide"_s, u"Telpa"_s}});
    const int vieta = add(u"Vieta"_s, {{u"VideID"_s, vide}, {u"Vieta"_s, u"Galds"_s}});
    add(u"VPersonals"_s, {{u"VietaID"_s, vieta}, {u"PersonalsID"_s, placed}});
    add(u"VidePersonals"_s, {{u"VideID"_s, vide}, {u"PersonalsID"_s, linked}});
    const int equipped = person(birojs, "Zariņš", "Ints");
    const int group = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Cimdi"_s}});
    const int item = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, group}, {u"IALidz"_s, u"Ādas cimdi"_s}, {u"Skaits"_s, 5}});
    add(u"IALidzPers"_s, {{u"IALidzID"_s, item}, {u"PersonalsID"_s, equipped}, {u"IzsnSkaits"_s, 1}});
    const int noliktava = unit("Noliktava");
    add(u"Vide"_s, {{u"StrVienID"_s, noliktava}, {u"Vide"_s, u"Plaukti"_s}});

    TfmPers &w = window();
    // Units were added as Cehs, Birojs, Noliktava, yet the opened tree lists them by name; each
    // employee node reads "last first".
    ASSERT_EQ(level0(w), (QStringList{u"Birojs"_s, u"Cehs"_s, u"Noliktava"_s}));
    EXPECT_EQ(children(w.tvPers->topLevelItem(0)), (QStringList{u"Kalniņa Anna"_s, u"Liepa Pēteris"_s, u"Zariņš Ints"_s}));
    // Units start collapsed, and the first top node is current.
    EXPECT_FALSE(w.tvPers->topLevelItem(0)->isExpanded());
    EXPECT_EQ(w.tvPers->currentItem(), w.tvPers->topLevelItem(0));

    // Each node to try deleting, with the warning expected for it.
    struct Case
    {
        QTreeWidgetItem *node;
        const char *message;
    } cases[] = {
        {w.tvPers->topLevelItem(1), "Struktūrvienību dzēst nevar, jo struktūrvienībā ir definēti darbinieki."},
        {w.tvPers->topLevelItem(2), "Struktūrvienību dzēst nevar, jo struktūrvienībā ir definēti darba vides."},
        {w.tvPers->topLevelItem(0)->child(0), "Darbinieku dzēst nevar, jo tas ir piesaistīts darba vietai."},
        {w.tvPers->topLevelItem(0)->child(1), "Darbinieku dzēst nevar, jo tas ir piesaistīts darba vietai."},
        {w.tvPers->topLevelItem(0)->child(2), "Darbinieku dzēst nevar, jo tam ir izsniegti IA līdzekļi."},
    };
    setInterfaceLanguage(1); // these messages stay Latvian
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        w.tvPers->setCurrentItem(c.node);
        // tbDzest acts on the current node, refusing a unit or an employee according to what still
        // refers to it.
        trigger(&w, u"tbDzest"_s);
        EXPECT_EQ(user.last().kind, MessageKind::Warning);
        EXPECT_EQ(user.last().title, u"Uzmanību"_s);
        EXPECT_EQ(user.last().text, QString::fromUtf8(c.message));
    }
    // Every delete was refused: four employees and three units remain.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals"_s), 4);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StrVien"_s), 3);

    // The employee goes after Yes, then his unit can go too.
    QTreeWidgetItem *cehsNode = w.tvPers->topLevelItem(1);
    // On an employee node the edit tip names an employee, the employee delete is enabled and the
    // unit delete is not.
    w.tvPers->setCurrentItem(cehsNode->child(0));
    EXPECT_EQ(w.tbLabot->statusTip(), u"Labot darbinieku"_s);
    EXPECT_TRUE(w.poDzestPers->isEnabled());
    EXPECT_FALSE(w.poDzestStrv->isEnabled());
    EXPECT_TRUE(w.tbIALidz->isEnabled()) << "on an employee";
    // Answers are queued in order: the first question gets No, the second Yes.
    user.answer(false).answer(true);
    trigger(&w, u"poDzestPers"_s);
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(user.last().text, u"Darbinieks tiks dzēsts.\n\nVai turpināt?"_s);
    EXPECT_EQ(user.last().title, u"Uzmanību!"_s);
    // After No the employee row is still there.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"_s, {ozols}), 1);
    trigger(&w, u"poDzestPers"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"_s, {ozols}), 0);
    // After Yes the node leaves the tree together with its row.
    EXPECT_EQ(cehsNode->childCount(), 0);

    // With its only employee gone, the unit passes the check, and one Yes removes it from the
    // table, the tree and the selector.
    w.tvPers->setCurrentItem(cehsNode);
    user.answer(true);
    trigger(&w, u"tbDzest"_s);
    EXPECT_EQ(user.last().text, u"Struktūrvienība tiks dzēsta.\n\nVai turpināt?"_s);
    EXPECT_EQ(user.last().title, u"Uzmanību!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StrVien WHERE StrVienID = ?"_s, {cehs}), 0);
    EXPECT_EQ(level0(w), (QStringList{u"Birojs"_s, u"Noliktava"_s}));
    EXPECT_EQ(selectorItems(), (QStringList{u"Birojs"_s, u"Noliktava"_s}));
}

TEST_P(PersTest, EmployeeRecordKeepsDatesSizesAndMovesBetweenUnits)
{
    const int cehs = unit("Cehs");
    const int birojs = unit("Birojs");
    const int amats = add(u"Amats"_s, {{u"AmatsKods"_s, u"7212"_s}, {u"Amats"_s, u"Metinātājs"_s}});
    TfmPers &w = window();
    // Index 1 is Cehs because the tree lists Birojs first.
    w.tvPers->setCurrentItem(w.tvPers->topLevelItem(1)); // Cehs

    // A new employee: dates start not set; one date is picked, one size is refused first.
    const QDate picked(2023, 3, 14);
    // Holds the number of messages shown at the first OK.
    int refusals = 0;
    user.onModal(u"fmPersOne"_s, [&](QDialog *d) {
        auto *one = static_cast<TfmPersOne *>(d);
        // The dialog preselects the unit of the current node.
        EXPECT_EQ(one->cbStrVienPers->currentText(), u"Cehs"_s);
        for (int i = 0; i < TfmPersOne::dateCount; ++i)
            EXPECT_FALSE(one->dateSet(i));
        EXPECT_EQ(one->edNumurs->maxLength(), 6);
        EXPECT_EQ(one->edApavi->maxLength(), 4);
        EXPECT_EQ(one->edApgerbs->maxLength(), 2);
        // Texts are stored trimmed, an empty one as nothing.
        fill(d, u"edNumurs"_s, u" 0042 "_s);
        fill(d, u"edVards"_s, u"Jānis  "_s);
        fill(d, u"edUzvards"_s, u"  Bērziņš"_s);
        // A blank-only personal code is stored as NULL, as checked below.
        fill(d, u"edPersKods"_s, u"   "_s);
        fill(d, u"edAdrese1"_s, u" Rīga "_s);
        fill(d, u"cbAmats"_s, u"Metinātājs"_s);
        // A shoe size of 100 is above 99, so the first OK shows one message and leaves the dialog
        // open.
        fill(d, u"edApavi"_s, u"100"_s);
        fill(d, u"edApgerbs"_s, u"52"_s);
        // Date 0 is the one read back as PienDat; date 1 is picked and then cleared, so it stays
        // unset.
        one->pickDate(0, picked);
        one->pickDate(1, QDate(2024, 1, 2));
        one->clearDate(1); // the button beside the picker takes it back
        click(d, u"buOk"_s);
        // user.shown() holds every message so far; exactly one is expected.
        refusals = user.shown().size();
        EXPECT_TRUE(d->result() != QDialog::Accepted) << "a size above 99 keeps the record in editing";
        // A decimal size is accepted and read back as 42.5.
        fill(d, u"edApavi"_s, u"42.5"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(&w, u"tbJaunsPers"_s);
    EXPECT_EQ(refusals, 1);
    // 0 here would mean no row was written.
    const int id = count(u"SELECT PersonalsID FROM Personals WHERE Uzvards = ?"_s, {u"Bērziņš"_s});
    ASSERT_GT(id, 0);
    EXPECT_EQ(count(u"SELECT StrVienID FROM Personals WHERE PersonalsID = ?"_s, {id}), cehs);
    EXPECT_EQ(count(u"SELECT AmatsID FROM Personals WHERE PersonalsID = ?"_s, {id}), amats);
    {
        Rows q = db().exec(u"SELECT Numurs, Vards, Adrese1, PersKods FROM Personals WHERE PersonalsID = ?"_s, {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), u"0042"_s);
        EXPECT_EQ(q.value(1).toString(), u"Jānis"_s);
        EXPECT_EQ(q.value(2).toString(), u"Rīga"_s);
        EXPECT_TRUE(q.value(3).isNull());
    }
    EXPECT_DOUBLE_EQ(scalar(u"SELECT Apavi FROM Personals WHERE PersonalsID = ?"_s, {id}).toDouble(), 42.5);
    EXPECT_EQ(setDate(scalar(u"SELECT PienDat FROM Personals WHERE PersonalsID = ?"_s, {id})), picked);
    // Only PienDat was set; the other five date fields, including the cleared one, stay NULL.
    for (const char *field : {"DatMedParbPed", "DatMedParbNak", "DatKaitigums", "DatApstakli", "DatPielikums"})
        EXPECT_TRUE(scalar(u"SELECT %1 FROM Personals WHERE PersonalsID = ?"_s.arg(QString::fromUtf8(field)), {id}).isNull()) << field;
    // After saving, the new employee's node is current under its unit, and unitOf and personOf
    // read both keys back from the node.
    QTreeWidgetItem *node = w.tvPers->currentItem();
    ASSERT_TRUE(node && node->parent());
    EXPECT_EQ(node->text(0), u"Bērziņš Jānis"_s);
    EXPECT_EQ(TfmPers::unitOf(node), cehs);
    EXPECT_EQ(TfmPers::personOf(node), id);

    // A date at day zero reads as not set and is stored back empty; the
    // record comes back as saved; choosing another unit moves the node.
    db().transact([&] { db().exec(u"UPDATE Personals SET DatKaitigums = ? WHERE PersonalsID = ?"_s, {dateToDb(QDate(1899, 12, 30)), id}); });
    // DatKaitigums, date index 3, was set to the day-zero value, so the dialog shows it as unset.
    user.onModal(u"fmPersOne"_s, [&](QDialog *d) {
        auto *one = static_cast<TfmPersOne *>(d);
        EXPECT_TRUE(one->dateSet(0));
        EXPECT_EQ(one->date(0), picked);
        EXPECT_FALSE(one->dateSet(3));
        // The picker of an unset date shows today's date while dateSet stays false.
        EXPECT_EQ(one->dpDates[3]->date(), QDate::currentDate());
        EXPECT_EQ(one->edApavi->text(), u"42.5"_s);
        EXPECT_EQ(one->edApgerbs->text(), u"52"_s);
        EXPECT_EQ(one->cbAmats->currentText(), u"Metinātājs"_s);
        // Choosing another unit and typing a new last name in the same edit.
        fill(d, u"cbStrVienPers"_s, u"Birojs"_s);
        fill(d, u"edUzvards"_s, u"Kalns"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(&w, u"tbLabot"_s);
    // The day-zero date is written back as NULL on save.
    EXPECT_TRUE(scalar(u"SELECT DatKaitigums FROM Personals WHERE PersonalsID = ?"_s, {id}).isNull());
    EXPECT_EQ(count(u"SELECT StrVienID FROM Personals WHERE PersonalsID = ?"_s, {id}), birojs);
    // The node moves from Cehs to Birojs under its new name.
    EXPECT_EQ(children(w.tvPers->topLevelItem(1)), QStringList{});
    EXPECT_EQ(children(w.tvPers->topLevelItem(0)), QStringList{u"Kalns Jānis"_s});
    EXPECT_EQ(TfmPers::unitOf(w.tvPers->topLevelItem(0)->child(0)), birojs);

    // Cancel writes nothing.
    w.tvPers->setCurrentItem(w.tvPers->topLevelItem(0)->child(0));
    // Cancel closes the dialog and the changed last name is not written.
    user.onModal(u"fmPersOne"_s, [](QDialog *d) {
        fill(d, u"edUzvards"_s, u"Nekas"_s);
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(&w, u"tbLabot"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Personals WHERE Uzvards = ?"_s, {u"Kalns"_s}), 1);
}

TEST_P(PersTest, MenuCommandRefillsTheSelectorAndForgetsTheCopiedWorkplace)
{
    // Two units and one employee are present when the window opens.
    const int b = unit("Birojs");
    unit("Cehs");
    person(b, "Ozols");
    main->RefreshStrVienList();
    // A unit is selected first, so the -1 checked below shows the refill reset the selection.
    main->cbStrVien->setCurrentIndex(0);
    // Brace order matches the fields checked at the end, so 7 is the held workplace.
    main->CopyBuf = TCopyBuf{7, 8, 9, 10, 11};

    // The menu opens the tree as the modal fmPers; inside it a unit is added through the nested
    // dialog, then the window is rejected.
    user.onModal(u"fmPers"_s, [this](QDialog *d) {
        auto *w = static_cast<TfmPers *>(d);
        // Both existing units are already in the record dialog when the window opens.
        EXPECT_EQ(w->fmPersOne->cbStrVienPers->count(), 2);
        typeUnitName(u"Anglija"_s);
        trigger(d, u"tbJaunsStrv"_s);
        d->reject();
        return -1;
    });
    trigger(main.get(), u"miStrVienPers"_s);
    // modalsRun lists dialogs in opening order, the nested one after its parent.
    EXPECT_EQ(user.modalsRun(), (QStringList{u"fmPers"_s, u"fmStrvOne"_s}));
    EXPECT_EQ(selectorItems().size(), 3);
    EXPECT_TRUE(selectorItems().contains(u"Anglija"_s));
    EXPECT_EQ(main->StrVienIDs.size(), 3);
    // StrVienIDs[i] must be the key of selector item i.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scalar(u"SELECT StrVien FROM StrVien WHERE StrVienID = ?"_s, {main->StrVienIDs[i].toInt()}).toString(),
                  main->cbStrVien->itemText(i))
            << "ids and names in step";
    // After the refill no unit is selected.
    EXPECT_EQ(main->cbStrVien->currentIndex(), -1);
    // Only the held workplace is forgotten; a copied risk factor stays.
    EXPECT_EQ(main->CopyBuf.CopyVietaID, 0);
    EXPECT_EQ(main->CopyBuf.CopyVRisksID, 8);
    EXPECT_EQ(main->CopyBuf.CopyRisksID, 9);
    EXPECT_EQ(main->CopyBuf.CopyRisksVietaID, 10);
    EXPECT_EQ(main->CopyBuf.PasteVietaID, 11);
    // Only one tree window exists under main after the command.
    EXPECT_EQ(main->findChildren<TfmPers *>().size(), 1);
}

TEST_P(PersTest, PrintMenuPreviewsUnitsAndPersonnel)
{
    const int b = unit("Birojs");
    person(b, "Ozols", "Jānis");
    TfmPers &w = window();
    // tbPrint previews the same unit list as poDrukatStrv.
    for (const auto &[action, expected] : {std::pair{"poDrukatStrv", "Struktūrvienību saraksts"},
                                           std::pair{"poDrukatPers", "Personāla saraksts"},
                                           std::pair{"tbPrint", "Struktūrvienību saraksts"}}) {
        QStringList texts;
        // The handler copies the preview document's texts before the preview closes.
        user.onModal(u"fmPreview"_s, [&texts](QDialog *preview) {
            texts = static_cast<TfmPreview *>(preview)->document().texts();
            return -1;
        });
        trigger(&w, QString::fromUtf8(action));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << action << ": " << texts.join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(PersTest, TreeOpensAndClosesAndEnterEditsTheSelectedUnit)
{
    const int b = unit("Birojs");
    person(b, "Ozols");
    unit("Cehs");
    // Language 1 gives English window title and status tips, while the popup menu text stays
    // Latvian.
    setInterfaceLanguage(1);
    TfmPers &w = window();
    EXPECT_EQ(w.windowTitle(), u"List of departments and personnel"_s);
    EXPECT_EQ(w.tbJaunsPers->statusTip(), u"New employer"_s);
    EXPECT_EQ(w.poJaunsStrv->text(), u"Struktūrvienība jauna"_s) << "the context menu stays Latvian";

    // Birojs is the first top node because units are listed by name.
    QTreeWidgetItem *birojs = w.tvPers->topLevelItem(0);
    trigger(&w, u"tbTreeOpenAll"_s);
    EXPECT_TRUE(birojs->isExpanded());
    // An employee node is made current before closing everything.
    w.tvPers->setCurrentItem(birojs->child(0));
    trigger(&w, u"tbTreeCloseAll"_s);
    EXPECT_FALSE(birojs->isExpanded());
    // Collapsing hides the current employee node, so its unit becomes current.
    EXPECT_EQ(w.tvPers->currentItem(), birojs) << "the top node is selected again";
    // These act on the current node, here Birojs.
    trigger(&w, u"tbTreeOpen"_s);
    EXPECT_TRUE(birojs->isExpanded());
    trigger(&w, u"tbTreeClose"_s);
    EXPECT_FALSE(birojs->isExpanded());

    typeUnitName(u"Grāmatvedība"_s);
    // Return on a unit node opens the unit dialog as editing does, renaming Birojs.
    QTest::keyClick(w.tvPers, Qt::Key_Return);
    EXPECT_EQ(user.modalsRun(), QStringList{u"fmStrvOne"_s});
    EXPECT_EQ(scalar(u"SELECT StrVien FROM StrVien WHERE StrVienID = ?"_s, {b}).toString(), u"Grāmatvedība"_s);
}

// Runs each test once per database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(PersTest);

} // namespace
} // namespace risks::test
