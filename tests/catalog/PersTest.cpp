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
#include "reports/ReportPreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

namespace risks::test {
namespace {

class PersTest : public DocCatalogTest
{
protected:
    void SetUp() override
    {
        DocCatalogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        main = std::make_unique<TfmMain>(false);
        main->structureCheck = [](const QString &) { return true; };
        main->FormShow();
    }
    void TearDown() override
    {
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
    int unit(const char *name) { return add(s("StrVien"), {{s("StrVien"), s(name)}}); }
    int person(int unitId, const char *last, const char *first = "")
    {
        return add(s("Personals"), {{s("StrVienID"), unitId}, {s("Uzvards"), s(last)}, {s("Vards"), s(first)}});
    }
    // The unit dialog answered with this text and OK.
    void typeUnitName(const QString &text)
    {
        user.onModal(s("fmStrvOne"), [text](QDialog *d) {
            static_cast<TfmStrvOne *>(d)->edStrv->setText(text);
            click(d, s("buOk"));
            return -1;
        });
    }
    static QStringList level0(TfmPers &w)
    {
        QStringList names;
        for (int i = 0; i < w.tvPers->topLevelItemCount(); ++i)
            names << w.tvPers->topLevelItem(i)->text(0);
        return names;
    }
    static QStringList children(QTreeWidgetItem *node)
    {
        QStringList names;
        for (int i = 0; i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    }
    QStringList selectorItems() const
    {
        QStringList items;
        for (int i = 0; i < main->cbStrVien->count(); ++i)
            items << main->cbStrVien->itemText(i);
        return items;
    }
    int count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }

    std::unique_ptr<TfmMain> main;
};

TEST_P(PersTest, UnitNamesAreTrimmedAndDuplicatesRefusedWithTheSelectorKeptCurrent)
{
    TfmPers &w = window();
    // An empty database: only a new unit can be made.
    EXPECT_EQ(w.tvPers->topLevelItemCount(), 0);
    for (QAction *a : {w.tbJaunsPers, w.tbLabot, w.tbDzest, w.poJaunsPers, w.poLabotStrv, w.poDzestPers, w.tbIALidz})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w.tbJaunsStrv->isEnabled());
    EXPECT_TRUE(w.poJaunsStrv->isEnabled());
    EXPECT_TRUE(w.tbLabot->statusTip().isEmpty());

    QString preset;
    user.onModal(s("fmStrvOne"), [&preset](QDialog *d) {
        auto *one = static_cast<TfmStrvOne *>(d);
        preset = one->edStrv->text();
        EXPECT_EQ(one->edStrv->maxLength(), 50);
        one->edStrv->setText(s("  Cehs "));
        click(d, s("buOk"));
        return -1;
    });
    trigger(&w, s("tbJaunsStrv"));
    EXPECT_EQ(preset, s("Jauna struktūrvienība"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM StrVien WHERE StrVien = ?"), {s("Cehs")}), 1);
    EXPECT_EQ(level0(w), QStringList{s("Cehs")});
    EXPECT_EQ(selectorItems(), QStringList{s("Cehs")});
    EXPECT_EQ(w.fmPersOne->cbStrVienPers->count(), 1) << "the record dialog's units follow";
    EXPECT_TRUE(w.tbJaunsPers->isEnabled());
    EXPECT_EQ(w.tbDzest->statusTip(), s("Dzēst struktūrvienību"));

    // The same name once trimmed is refused; other case and inner blanks are not.
    typeUnitName(s(" Cehs  "));
    trigger(&w, s("tbJaunsStrv"));
    EXPECT_EQ(user.last().title, s("Kļūda"));
    EXPECT_EQ(user.last().text, s("Struktūrvienība ar šādu nosaukumu jau atrasta."));
    for (const char *name : {"cehs", "Ce hs"}) {
        typeUnitName(s(name));
        trigger(&w, s("poJaunsStrv"));
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM StrVien")), 3);
    EXPECT_EQ(level0(w), (QStringList{s("Cehs"), s("cehs"), s("Ce hs")})) << "new units go to the end";
    EXPECT_EQ(main->StrVienIDs.size(), 3);

    // Renaming to its own name says nothing; to another's name is refused; else saved.
    user.clear();
    w.tvPers->setCurrentItem(w.tvPers->topLevelItem(0));
    typeUnitName(s("Cehs "));
    trigger(&w, s("tbLabot"));
    EXPECT_TRUE(user.shown().isEmpty());
    typeUnitName(s("cehs"));
    trigger(&w, s("poLabotStrv"));
    EXPECT_EQ(user.last().text, s("Struktūrvienība ar šādu nosaukumu jau atrasta."));
    typeUnitName(s(" Darbnīca "));
    trigger(&w, s("tbLabot"));
    EXPECT_EQ(w.tvPers->topLevelItem(0)->text(0), s("Darbnīca"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM StrVien WHERE StrVien = ?"), {s("Darbnīca")}), 1);
    EXPECT_TRUE(selectorItems().contains(s("Darbnīca")));
    EXPECT_FALSE(selectorItems().contains(s("Cehs")));
}

TEST_P(PersTest, UsedUnitsAndEmployeesAreKeptWithTheirMessages)
{
    const int cehs = unit("Cehs");
    const int birojs = unit("Birojs");
    const int ozols = person(cehs, "Ozols", "Jānis");
    const int placed = person(birojs, "Kalniņa", "Anna");
    const int linked = person(birojs, "Liepa", "Pēteris");
    const int vide = add(s("Vide"), {{s("StrVienID"), birojs}, {s("Vide"), s("Telpa")}});
    const int vieta = add(s("Vieta"), {{s("VideID"), vide}, {s("Vieta"), s("Galds")}});
    add(s("VPersonals"), {{s("VietaID"), vieta}, {s("PersonalsID"), placed}});
    add(s("VidePersonals"), {{s("VideID"), vide}, {s("PersonalsID"), linked}});
    const int noliktava = unit("Noliktava");
    add(s("Vide"), {{s("StrVienID"), noliktava}, {s("Vide"), s("Plaukti")}});

    TfmPers &w = window();
    ASSERT_EQ(level0(w), (QStringList{s("Birojs"), s("Cehs"), s("Noliktava")}));
    EXPECT_EQ(children(w.tvPers->topLevelItem(0)), (QStringList{s("Kalniņa Anna"), s("Liepa Pēteris")}));
    EXPECT_FALSE(w.tvPers->topLevelItem(0)->isExpanded());
    EXPECT_EQ(w.tvPers->currentItem(), w.tvPers->topLevelItem(0));

    struct Case
    {
        QTreeWidgetItem *node;
        const char *message;
    } cases[] = {
        {w.tvPers->topLevelItem(1), "Struktūrvienību dzēst nevar, jo struktūrvienībā ir definēti darbinieki."},
        {w.tvPers->topLevelItem(2), "Struktūrvienību dzēst nevar, jo struktūrvienībā ir definēti darba vides."},
        {w.tvPers->topLevelItem(0)->child(0), "Darbinieku dzēst nevar, jo tas ir piesaistīts darba vietai."},
        {w.tvPers->topLevelItem(0)->child(1), "Darbinieku dzēst nevar, jo tas ir piesaistīts darba vietai."},
    };
    setInterfaceLanguage(1); // these messages stay Latvian
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        w.tvPers->setCurrentItem(c.node);
        trigger(&w, s("tbDzest"));
        EXPECT_EQ(user.last().kind, MessageKind::Warning);
        EXPECT_EQ(user.last().title, s("Uzmanību"));
        EXPECT_EQ(user.last().text, s(c.message));
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals")), 3);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM StrVien")), 3);

    // The employee goes after Yes, then his unit can go too.
    QTreeWidgetItem *cehsNode = w.tvPers->topLevelItem(1);
    w.tvPers->setCurrentItem(cehsNode->child(0));
    EXPECT_EQ(w.tbLabot->statusTip(), s("Labot darbinieku"));
    EXPECT_TRUE(w.poDzestPers->isEnabled());
    EXPECT_FALSE(w.poDzestStrv->isEnabled());
    EXPECT_TRUE(w.tbIALidz->isEnabled()) << "on an employee";
    user.answer(false).answer(true);
    trigger(&w, s("poDzestPers"));
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(user.last().text, s("Darbinieks tiks dzēsts.\n\nVai turpināt?"));
    EXPECT_EQ(user.last().title, s("Uzmanību!"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"), {ozols}), 1);
    trigger(&w, s("poDzestPers"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"), {ozols}), 0);
    EXPECT_EQ(cehsNode->childCount(), 0);

    w.tvPers->setCurrentItem(cehsNode);
    user.answer(true);
    trigger(&w, s("tbDzest"));
    EXPECT_EQ(user.last().text, s("Struktūrvienība tiks dzēsta.\n\nVai turpināt?"));
    EXPECT_EQ(user.last().title, s("Uzmanību!"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM StrVien WHERE StrVienID = ?"), {cehs}), 0);
    EXPECT_EQ(level0(w), (QStringList{s("Birojs"), s("Noliktava")}));
    EXPECT_EQ(selectorItems(), (QStringList{s("Birojs"), s("Noliktava")}));
}

TEST_P(PersTest, EmployeeRecordKeepsDatesSizesAndMovesBetweenUnits)
{
    const int cehs = unit("Cehs");
    const int birojs = unit("Birojs");
    const int amats = add(s("Amats"), {{s("AmatsKods"), s("7212")}, {s("Amats"), s("Metinātājs")}});
    TfmPers &w = window();
    w.tvPers->setCurrentItem(w.tvPers->topLevelItem(1)); // Cehs

    // A new employee: dates start not set; one date is picked, one size is refused first.
    const QDate picked(2023, 3, 14);
    int refusals = 0;
    user.onModal(s("fmPersOne"), [&](QDialog *d) {
        auto *one = static_cast<TfmPersOne *>(d);
        EXPECT_EQ(one->cbStrVienPers->currentText(), s("Cehs"));
        for (int i = 0; i < TfmPersOne::dateCount; ++i)
            EXPECT_FALSE(one->dateSet(i));
        EXPECT_EQ(one->edNumurs->maxLength(), 6);
        EXPECT_EQ(one->edApavi->maxLength(), 4);
        EXPECT_EQ(one->edApgerbs->maxLength(), 2);
        // Texts are stored trimmed, an empty one as nothing.
        fill(d, s("edNumurs"), s(" 0042 "));
        fill(d, s("edVards"), s("Jānis  "));
        fill(d, s("edUzvards"), s("  Bērziņš"));
        fill(d, s("edPersKods"), s("   "));
        fill(d, s("edAdrese1"), s(" Rīga "));
        fill(d, s("cbAmats"), s("Metinātājs"));
        fill(d, s("edApavi"), s("100"));
        fill(d, s("edApgerbs"), s("52"));
        one->pickDate(0, picked);
        one->pickDate(1, QDate(2024, 1, 2));
        one->clearDate(1); // the button beside the picker takes it back
        click(d, s("buOk"));
        refusals = user.shown().size();
        EXPECT_TRUE(d->result() != QDialog::Accepted) << "a size above 99 keeps the record in editing";
        fill(d, s("edApavi"), s("42.5"));
        click(d, s("buOk"));
        return -1;
    });
    trigger(&w, s("tbJaunsPers"));
    EXPECT_EQ(refusals, 1);
    const int id = count(s("SELECT PersonalsID FROM Personals WHERE Uzvards = ?"), {s("Bērziņš")});
    ASSERT_GT(id, 0);
    EXPECT_EQ(count(s("SELECT StrVienID FROM Personals WHERE PersonalsID = ?"), {id}), cehs);
    EXPECT_EQ(count(s("SELECT AmatsID FROM Personals WHERE PersonalsID = ?"), {id}), amats);
    {
        Rows q = db().exec(s("SELECT Numurs, Vards, Adrese1, PersKods FROM Personals WHERE PersonalsID = ?"), {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), s("0042"));
        EXPECT_EQ(q.value(1).toString(), s("Jānis"));
        EXPECT_EQ(q.value(2).toString(), s("Rīga"));
        EXPECT_TRUE(q.value(3).isNull());
    }
    EXPECT_DOUBLE_EQ(scalar(s("SELECT Apavi FROM Personals WHERE PersonalsID = ?"), {id}).toDouble(), 42.5);
    EXPECT_EQ(setDate(scalar(s("SELECT PienDat FROM Personals WHERE PersonalsID = ?"), {id})), picked);
    for (const char *field : {"DatMedParbPed", "DatMedParbNak", "DatKaitigums", "DatApstakli", "DatPielikums"})
        EXPECT_TRUE(scalar(s("SELECT %1 FROM Personals WHERE PersonalsID = ?").arg(s(field)), {id}).isNull()) << field;
    QTreeWidgetItem *node = w.tvPers->currentItem();
    ASSERT_TRUE(node && node->parent());
    EXPECT_EQ(node->text(0), s("Bērziņš Jānis"));
    EXPECT_EQ(TfmPers::unitOf(node), cehs);
    EXPECT_EQ(TfmPers::personOf(node), id);

    // A date at day zero reads as not set and is stored back empty; the
    // record comes back as saved; choosing another unit moves the node.
    db().exec(s("UPDATE Personals SET DatKaitigums = ? WHERE PersonalsID = ?"), {dateToDb(QDate(1899, 12, 30)), id});
    user.onModal(s("fmPersOne"), [&](QDialog *d) {
        auto *one = static_cast<TfmPersOne *>(d);
        EXPECT_TRUE(one->dateSet(0));
        EXPECT_EQ(one->date(0), picked);
        EXPECT_FALSE(one->dateSet(3));
        EXPECT_EQ(one->dpDates[3]->date(), QDate::currentDate());
        EXPECT_EQ(one->edApavi->text(), s("42.5"));
        EXPECT_EQ(one->edApgerbs->text(), s("52"));
        EXPECT_EQ(one->cbAmats->currentText(), s("Metinātājs"));
        fill(d, s("cbStrVienPers"), s("Birojs"));
        fill(d, s("edUzvards"), s("Kalns"));
        click(d, s("buOk"));
        return -1;
    });
    trigger(&w, s("tbLabot"));
    EXPECT_TRUE(scalar(s("SELECT DatKaitigums FROM Personals WHERE PersonalsID = ?"), {id}).isNull());
    EXPECT_EQ(count(s("SELECT StrVienID FROM Personals WHERE PersonalsID = ?"), {id}), birojs);
    EXPECT_EQ(children(w.tvPers->topLevelItem(1)), QStringList{});
    EXPECT_EQ(children(w.tvPers->topLevelItem(0)), QStringList{s("Kalns Jānis")});
    EXPECT_EQ(TfmPers::unitOf(w.tvPers->topLevelItem(0)->child(0)), birojs);

    // Cancel writes nothing.
    w.tvPers->setCurrentItem(w.tvPers->topLevelItem(0)->child(0));
    user.onModal(s("fmPersOne"), [](QDialog *d) {
        fill(d, s("edUzvards"), s("Nekas"));
        click(d, s("buCancel"));
        return -1;
    });
    trigger(&w, s("tbLabot"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM Personals WHERE Uzvards = ?"), {s("Kalns")}), 1);
}

TEST_P(PersTest, MenuCommandRefillsTheSelectorAndForgetsTheCopiedWorkplace)
{
    const int b = unit("Birojs");
    unit("Cehs");
    person(b, "Ozols");
    main->RefreshStrVienList();
    main->cbStrVien->setCurrentIndex(0);
    main->CopyBuf = TCopyBuf{7, 8, 9, 10, 11};

    user.onModal(s("fmPers"), [this](QDialog *d) {
        auto *w = static_cast<TfmPers *>(d);
        EXPECT_EQ(w->fmPersOne->cbStrVienPers->count(), 2);
        typeUnitName(s("Anglija"));
        trigger(d, s("tbJaunsStrv"));
        d->reject();
        return -1;
    });
    trigger(main.get(), s("miStrVienPers"));
    EXPECT_EQ(user.modalsRun(), (QStringList{s("fmPers"), s("fmStrvOne")}));
    EXPECT_EQ(selectorItems().size(), 3);
    EXPECT_TRUE(selectorItems().contains(s("Anglija")));
    EXPECT_EQ(main->StrVienIDs.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scalar(s("SELECT StrVien FROM StrVien WHERE StrVienID = ?"), {main->StrVienIDs[i].toInt()}).toString(),
                  main->cbStrVien->itemText(i))
            << "ids and names in step";
    EXPECT_EQ(main->cbStrVien->currentIndex(), -1);
    // Only the held workplace is forgotten; a copied risk factor stays.
    EXPECT_EQ(main->CopyBuf.CopyVietaID, 0);
    EXPECT_EQ(main->CopyBuf.CopyVRisksID, 8);
    EXPECT_EQ(main->CopyBuf.CopyRisksID, 9);
    EXPECT_EQ(main->CopyBuf.CopyRisksVietaID, 10);
    EXPECT_EQ(main->CopyBuf.PasteVietaID, 11);
    EXPECT_EQ(main->findChildren<TfmPers *>().size(), 1);
}

TEST_P(PersTest, PrintMenuPreviewsUnitsAndPersonnel)
{
    const int b = unit("Birojs");
    person(b, "Ozols", "Jānis");
    TfmPers &w = window();
    for (const auto &[action, expected] : {std::pair{"poDrukatStrv", "Struktūrvienību saraksts"},
                                           std::pair{"poDrukatPers", "Personāla saraksts"},
                                           std::pair{"tbPrint", "Struktūrvienību saraksts"}}) {
        QStringList texts;
        user.onModal(s("fmPreview"), [&texts](QDialog *preview) {
            texts = static_cast<TfmPreview *>(preview)->document().texts();
            return -1;
        });
        trigger(&w, s(action));
        EXPECT_TRUE(texts.contains(s(expected))) << action << ": " << texts.join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(PersTest, TreeOpensAndClosesAndEnterEditsTheSelectedUnit)
{
    const int b = unit("Birojs");
    person(b, "Ozols");
    unit("Cehs");
    setInterfaceLanguage(1);
    TfmPers &w = window();
    EXPECT_EQ(w.windowTitle(), s("List of departments and personnel"));
    EXPECT_EQ(w.tbJaunsPers->statusTip(), s("New employer"));
    EXPECT_EQ(w.poJaunsStrv->text(), s("Struktūrvienība jauna")) << "the context menu stays Latvian";

    QTreeWidgetItem *birojs = w.tvPers->topLevelItem(0);
    trigger(&w, s("tbTreeOpenAll"));
    EXPECT_TRUE(birojs->isExpanded());
    w.tvPers->setCurrentItem(birojs->child(0));
    trigger(&w, s("tbTreeCloseAll"));
    EXPECT_FALSE(birojs->isExpanded());
    EXPECT_EQ(w.tvPers->currentItem(), birojs) << "the top node is selected again";
    trigger(&w, s("tbTreeOpen"));
    EXPECT_TRUE(birojs->isExpanded());
    trigger(&w, s("tbTreeClose"));
    EXPECT_FALSE(birojs->isExpanded());

    typeUnitName(s("Grāmatvedība"));
    QTest::keyClick(w.tvPers, Qt::Key_Return);
    EXPECT_EQ(user.modalsRun(), QStringList{s("fmStrvOne")});
    EXPECT_EQ(scalar(s("SELECT StrVien FROM StrVien WHERE StrVienID = ?"), {b}).toString(), s("Grāmatvedība"));
}

RISKS_INSTANTIATE_ENGINE_TESTS(PersTest);

} // namespace
} // namespace risks::test
