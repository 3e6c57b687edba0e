/*
 * Drives the protective-equipment window and its item dialog through the main window on each
 * engine. The tests cover commands enabled by a chosen group, and the rule that bought pieces
 * cover issued plus written-off ones. They also cover saving after another connection changed the
 * data, the grid's derived texts, the dialog's validity modes and limits, pictures, deletions,
 * printing and English texts. Each modal is scripted before the click that opens it.
 */
#include "EquipmentFixture.h"

#include "tree/Bilde.h"
#include "data/Jpeg.h"
#include "ppe/EquipmentCommands.h"
#include "ppe/EquipmentGrid.h"
#include "ppe/IALIevads.h"
#include "ppe/IALidzIzsnVisi.h"
#include "ppe/IALidzWindow.h"
#include "print/ReportPreview.h"
#include "shell/DialogButtons.h"
#include "shell/Icons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Data columns of the item grid, after the picture mark.
enum Column { IegDat, Name, Izmers, Skaits, Derigums, Izsniegts, Likvidets };

class IALidzWindowTest : public EquipmentTest
{
protected:
    // A second showing starts without a group, so each open begins from that state.
    TfmIALidz &open()
    {
        TfmIALidz &w = fmIALidz(*window);
        w.show();
        return w;
    }
    void choose(TfmIALidz &w, int group)
    {
        // Selects the combo row whose position in grupaIDs holds the group ID. An ID not listed
        // gives -1, leaving no group chosen.
        w.cbIALidzGrupa->setCurrentIndex(int(w.grupaIDs.indexOf(group)));
    }
    TfmIALidz &openOn(int item)
    {
        TfmIALidz &w = open();
        choose(w, grupa);
        // A failed locate is reported, but the window is still returned, so the test goes on.
        EXPECT_TRUE(w.qIALidz->locate(u"IALidzID"_s, item));
        return w;
    }
    QString cell(TfmIALidz &w, int item, Column column)
    {
        // Finds the grid row by the item's ID. The column counts data columns, as the enum does.
        return w.gridIALidz->cellText(w.qIALidz->findRow(u"IALidzID"_s, item), column);
    }
    QVariant field(int item, const char *name)
    {
        // Reads one column straight from the table, so checks see what was stored. A deleted item
        // gives an invalid value.
        return db().scalar(u"SELECT %1 FROM IALidz WHERE IALidzID = ?"_s.arg(QString::fromUtf8(name)), {item});
    }
    // Runs the command that opens the item dialog, types into it and presses
    // "Saglabāt"; a refused dialog is then cancelled. Returns whether it
    // closed with the save.
    bool saveInDialog(TfmIALidz &w, const char *command, const QList<std::pair<const char *, QVariant>> &values)
    {
        bool saved = false;
        // After "Saglabāt" the handler reads the dialog's result. If it did not close accepted, it
        // cancels, so the modal ends either way.
        scripted.onModal(u"fmIALIevads"_s, [values, &saved](QDialog *d) {
            for (const auto &[name, value] : values)
                fill(d, QString::fromUtf8(name), value);
            click(d, u"buOk"_s);
            saved = d->result() == QDialog::Accepted;
            if (!saved)
                click(d, u"buCancel"_s);
            return -1;
        });
        // The scripted handler runs within this click, so saved holds its outcome when returned.
        click(&w, QString::fromUtf8(command));
        return saved;
    }
    QTemporaryDir files;
};

TEST_P(IALidzWindowTest, NoCommandUntilAGroupIsChosen)
{
    TfmIALidz &w = open();
    // Before a group is chosen, every toolbar command and every popup entry except separators is
    // disabled.
    const QList<QAction *> commands{w.tbJauns,     w.tbLabot,    w.tbDzest,    w.tbPrint, w.tbSkatitIzsn,
                                    w.tbSkatitAtt, w.tbJaunsAtt, w.tbDzestAtt, w.tbExcel};
    for (QAction *a : commands)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction *a : w.poIAL->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
    // Two groups exist, A1 and the empty second one, and none is current.
    EXPECT_EQ(w.cbIALidzGrupa->count(), 2);
    EXPECT_EQ(w.cbIALidzGrupa->currentIndex(), -1);

    // A1 has three items, so item commands are enabled. The picture commands stay disabled because
    // the current item has no picture.
    choose(w, grupa);
    EXPECT_EQ(w.qIALidz->rowCount(), 3);
    for (QAction *a : {w.tbJauns, w.tbLabot, w.tbDzest, w.tbSkatitIzsn, w.tbJaunsAtt, w.tbExcel, w.poJauns, w.poLabot})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction *a : {w.tbSkatitAtt, w.tbDzestAtt, w.poSkatitAtt, w.poDzestAtt})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // The empty group allows only a new item.
    choose(w, otherGrupa);
    EXPECT_TRUE(w.tbJauns->isEnabled());
    for (QAction *a : {w.tbLabot, w.tbDzest, w.tbSkatitIzsn, w.tbJaunsAtt, w.tbExcel})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // A second showing starts without a group again.
    w.hide();
    w.show();
    EXPECT_EQ(w.cbIALidzGrupa->currentIndex(), -1);
    EXPECT_FALSE(w.tbJauns->isEnabled());
    EXPECT_FALSE(w.tbLabot->isEnabled());
}

TEST_P(IALidzWindowTest, BoughtPiecesMustCoverIssuedAndWrittenOff)
{
    const int kopaa = addItem(u"Cimdi"_s, 10, 2, 12);
    issue(kopaa, ozols, 4);
    const int tikaiIzsn = addItem(u"Zābaki"_s, 5, 0, 12);
    issue(tikaiIzsn, ozols, 4);
    struct Case
    {
        int item; // 0: a new item
        const char *bought;
        const char *writtenOff;
        const char *message; // empty: saved
    };
    // Cimdi: 4 issued plus 2 written off need at least 6 bought, so 5 is refused. Zābaki: blank
    // written off counts 0, so 4 bought is the least. A new item has nothing issued; only its
    // written-off pieces count. All blanks save.
    const Case cases[] = {
        {kopaa, "6", "2", ""},
        {kopaa, "5", "2",
         "Iegādāto IAL skaits nedrīkst būt mazāks kā izsniegto (4 gab.) un likvidēto (2 gab.) IAL skaits kopā!"},
        {tikaiIzsn, "3", "", "Iegādāto IAL skaits nedrīkst būt mazāks kā izsniegto (4 gab.) IAL skaits!"},
        {tikaiIzsn, "4", "", ""},
        {0, "2", "3", "Iegādāto IAL skaits nedrīkst būt mazāks kā likvidēto (3 gab.) IAL skaits!"},
        {0, "2", "0", ""},
        {0, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.bought) + "/" + c.writtenOff);
        // Clearing the script makes each case count only its own messages.
        scripted.clear();
        TfmIALidz &w = c.item ? openOn(c.item) : open();
        if (!c.item)
            choose(w, grupa);
        const int itemsBefore = db().scalar(u"SELECT COUNT(*) FROM IALidz"_s).toInt();
        const qint64 boughtBefore = c.item ? field(c.item, "Skaits").toLongLong() : 0;
        const bool saved = saveInDialog(w, c.item ? "tbLabot" : "tbJauns",
                                        {{"edIALidz", u"Jauns"_s}, {"edSkaits", QString::fromUtf8(c.bought)},
                                         {"edLikvidets", QString::fromUtf8(c.writtenOff)}});
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(saved, message.isEmpty());
        if (message.isEmpty()) {
            EXPECT_TRUE(scripted.texts().isEmpty()) << scripted.texts().join(u'|').toStdString();
            if (c.item) {
                EXPECT_EQ(field(c.item, "Skaits").toString(), QString::fromUtf8(c.bought));
            }
        } else {
            ASSERT_EQ(scripted.shown().size(), 1);
            EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
            EXPECT_EQ(scripted.last().text, message);
            if (c.item) {
                EXPECT_EQ(field(c.item, "Skaits").toLongLong(), boughtBefore);
            }
        }
        const int itemsAdded = db().scalar(u"SELECT COUNT(*) FROM IALidz"_s).toInt() - itemsBefore;
        // Only a new item saved without a message adds a row.
        EXPECT_EQ(itemsAdded, !c.item && message.isEmpty() ? 1 : 0);
        w.hide();
    }
}

// Pieces issued by another user while the dialog was open count when saving.
TEST_P(IALidzWindowTest, SavingChecksTheIssuesAsTheyStandThen)
{
    TfmIALidz &w = openOn(austinas);
    // The handler issues 7 pieces to Kalns after the dialog opened. The check then sees 7 issued
    // plus 2 written off, 9 in all, above the 8 typed, so saving is refused and Skaits stays 10.
    scripted.onModal(u"fmIALIevads"_s, [this](QDialog *d) {
        issue(austinas, kalns, 7); // meanwhile
        fill(d, u"edSkaits"_s, u"8"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    click(&w, u"tbLabot"_s);
    ASSERT_FALSE(scripted.shown().isEmpty());
    EXPECT_EQ(scripted.shown().first().text,
              u"Iegādāto IAL skaits nedrīkst būt mazāks kā izsniegto (7 gab.) un likvidēto (2 gab.) IAL skaits kopā!"_s);
    EXPECT_EQ(field(austinas, "Skaits").toLongLong(), 10);
}

TEST_P(IALidzWindowTest, AnItemDeletedMeanwhileIsNotWrittenAgain)
{
    TfmIALidz &w = openOn(aizbaznji);
    scripted.onModal(u"fmIALIevads"_s, [this](QDialog *d) {
        // The item is gone when saving. The dialog reports it and the item is not inserted again
        // under its name.
        deleteItem(db(), aizbaznji, true); // by another user
        click(d, u"buOk"_s);
        return -1;
    });
    click(&w, u"tbLabot"_s);
    ASSERT_FALSE(scripted.shown().isEmpty());
    EXPECT_EQ(scripted.shown().first().text, u"IA līdzeklis vairs nav atrodams: cits lietotājs to ir dzēsis."_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM IALidz WHERE IALidz = ?"_s, {u"Aizbāžņi"_s}).toInt(), 0);
}

TEST_P(IALidzWindowTest, NewItemTakesTheGroupAndABlankNameIsReplaced)
{
    TfmIALidz &w = open();
    choose(w, otherGrupa);
    // A name of spaces is stored as the text "Nosaukuma ievads ir obligāts!" in the name column,
    // in the chosen group, not A1.
    saveInDialog(w, "tbJauns", {{"edIALidz", u"   "_s}, {"edSkaits", u"4"_s}});
    const QVariant id = db().scalar(u"SELECT IALidzID FROM IALidz WHERE IALidzGrupaID = ?"_s, {otherGrupa});
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(field(id.toInt(), "IALidz").toString(), u"Nosaukuma ievads ir obligāts!"_s);
    EXPECT_EQ(w.qIALidz->value(u"IALidzID"_s), id.toInt()) << "the new item is the current one";
}

TEST_P(IALidzWindowTest, GridShowsDerivedTexts)
{
    const int xl = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, grupa}, {u"IALidz"_s, u"Kombinezons"_s},
                                     {u"Augums"_s, u"XL"_s}, {u"Izmers"_s, 182}, {u"Skaits"_s, 0}});
    const int cm = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, grupa}, {u"IALidz"_s, u"Jaka"_s}, {u"Izmers"_s, 182},
                                     {u"IegDat"_s, dateToDb(QDate(2025, 3, 4))}});
    issue(austinas, ozols, 3);
    issue(austinas, kalns, 1);
    TfmIALidz &w = open();
    choose(w, grupa);
    struct Case
    {
        int item;
        Column column;
        QString text;
    };
    // Derigums shows the period as "N mēn.", the date, or nothing. Izmers joins Augums and the
    // size in cm. Zero counts and items never issued show blank, and Austiņas shows 3 + 1 = 4
    // issued.
    const Case cases[] = {
        {austinas, Derigums, u"12 mēn."_s},  {aizbaznji, Derigums, u"31.12.2030"_s}, {bezDeriguma, Derigums, {}},
        {xl, Izmers, u"XL   182 cm."_s},     {cm, Izmers, u"182 cm."_s},            {austinas, Izmers, {}},
        {austinas, Izsniegts, u"4"_s},       {aizbaznji, Izsniegts, {}},            {austinas, Likvidets, u"2"_s},
        {aizbaznji, Likvidets, {}},          {xl, Skaits, {}},                      {austinas, Skaits, u"10"_s},
        {cm, IegDat, u"04.03.2025"_s},       {austinas, Name, u"Austiņas"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cell(w, c.item, c.column), c.text) << "item " << c.item << " column " << c.column;
}

TEST_P(IALidzWindowTest, DialogKeepsValidityModesAndLetterSizes)
{
    // The first letter size is empty, so no letter size can be chosen.
    EXPECT_EQ(TfmIALIevads::letterSizes(), (QStringList{{}, u"XXXS"_s, u"XXS"_s, u"XS"_s, u"S"_s, u"M"_s, u"L"_s,
                                                        u"XL"_s, u"XXL"_s, u"XXXL"_s}));
    TfmIALidz &w = open();
    choose(w, grupa);
    // Unknown purchase date, validity by a 6-month period, and a name and description padded to
    // check trimming.
    saveInDialog(w, "tbJauns", {{"edIALidz", u" Ķivere "_s}, {"chIegDatNezinams", true}, {"rbPeriods", true},
                  {"edPeriods", u"6"_s}, {"cbAugums", u"L"_s}, {"edIzmers", u"58"_s}, {"edSkaits", u"2"_s},
                  {"meIALidzApraksts", u" balta "_s}});
    const int id = db().scalar(u"SELECT IALidzID FROM IALidz WHERE IALidz = ?"_s, {u"Ķivere"_s}).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(field(id, "Periods").toInt(), 6);
    EXPECT_TRUE(field(id, "Derigums").isNull());
    EXPECT_TRUE(field(id, "IegDat").isNull());
    EXPECT_EQ(field(id, "Augums").toString(), u"L"_s);
    EXPECT_EQ(field(id, "Izmers").toInt(), 58);
    EXPECT_EQ(field(id, "IALidzApraksts").toString(), u"balta"_s);
    EXPECT_EQ(w.meIALidzApraksts->toPlainText(), u"balta"_s);

    // Edited: the dialog shows what is stored; no validity is then chosen.
    scripted.onModal(u"fmIALIevads"_s, [](QDialog *d) {
        auto *dialog = static_cast<TfmIALIevads *>(d);
        EXPECT_TRUE(dialog->rbPeriods->isChecked());
        EXPECT_EQ(dialog->edPeriods->text(), u"6"_s);
        EXPECT_FALSE(dialog->dpDerigums->isEnabled());
        EXPECT_EQ(dialog->cbAugums->currentText(), u"L"_s);
        EXPECT_FALSE(dialog->dpIegDat->isEnabled());
        EXPECT_EQ(dialog->edSkaits->text(), u"2"_s);
        EXPECT_EQ(dialog->edLikvidets->text(), QString()) << "0 shows empty";
        fill(d, u"rbNavDerigums"_s, true);
        EXPECT_FALSE(dialog->edPeriods->isEnabled());
        EXPECT_TRUE(dialog->edPeriods->text().isEmpty());
        click(d, u"buOk"_s);
        return -1;
    });
    click(&w, u"tbLabot"_s);
    EXPECT_EQ(field(id, "Periods").toInt(), 0);
    EXPECT_TRUE(field(id, "Derigums").isNull());

    // Choosing valid-until enables the picker. The date is stored while the period stays 0.
    scripted.onModal(u"fmIALIevads"_s, [](QDialog *d) {
        auto *dialog = static_cast<TfmIALIevads *>(d);
        EXPECT_TRUE(dialog->rbNavDerigums->isChecked());
        fill(d, u"rbDerigsLidz"_s, true);
        EXPECT_TRUE(dialog->dpDerigums->isEnabled());
        fill(d, u"dpDerigums"_s, QDate(2029, 2, 3));
        click(d, u"buOk"_s);
        return -1;
    });
    click(&w, u"tbLabot"_s);
    EXPECT_EQ(dateFromDb(field(id, "Derigums")), QDate(2029, 2, 3));
    EXPECT_EQ(field(id, "Periods").toInt(), 0);
}

// A count beyond the field's range cannot be typed; one put into the box
// otherwise, or refused by the database, leaves the dialog open with
// everything typed and the field named.
TEST_P(IALidzWindowTest, ARefusedCountKeepsTheDialogAndWhatWasTyped)
{
    TfmIALidz &w = open();
    choose(w, grupa);
    const int before = db().scalar(u"SELECT COUNT(*) FROM IALidz"_s).toInt();
    int shown = 0;
    // shown counts openings. The refused save must keep this one dialog open, not open another.
    scripted.onModal(u"fmIALIevads"_s, [&](QDialog *d) {
        auto *dialog = static_cast<TfmIALIevads *>(d);
        ++shown;
        // Typed key by key, the eleventh digit does not go in; nor does a
        // number above the field's range.
        dialog->edSkaits->setFocus();
        // The field refuses any key that would push the value past 2147483647. Eleven nines stop
        // at nine, because a tenth nine would exceed it. 3000000000 stops at 300000000.
        QTest::keyClicks(dialog->edSkaits, u"99999999999"_s);
        EXPECT_EQ(dialog->edSkaits->text(), u"999999999"_s) << "2147483647 is the most a count holds";
        dialog->edSkaits->clear();
        QTest::keyClicks(dialog->edSkaits, u"2147483647"_s);
        EXPECT_EQ(dialog->edSkaits->text(), u"2147483647"_s);
        dialog->edLikvidets->setFocus();
        QTest::keyClicks(dialog->edLikvidets, u"3000000000"_s);
        EXPECT_EQ(dialog->edLikvidets->text(), u"300000000"_s);

        // Put in past the typing rule: refused on saving, nothing lost.
        fill(d, u"edIALidz"_s, u"Kombinezons"_s);
        fill(d, u"meIALidzApraksts"_s, u"zils"_s);
        // fill puts the text past the key rule. Saving then refuses with a message naming the
        // field, keeps every typed text, and moves focus to that field; 1 then saves.
        fill(d, u"edLikvidets"_s, u"99999999999"_s);
        click(d, u"buOk"_s);
        EXPECT_NE(d->result(), int(QDialog::Accepted));
        EXPECT_EQ(scripted.last().text, u"Laukā \"Likvidēto IAL skaits\" jābūt veselam skaitlim no 0 līdz 2147483647."_s);
        EXPECT_EQ(dialog->edIALidz->text(), u"Kombinezons"_s);
        EXPECT_EQ(dialog->meIALidzApraksts->toPlainText(), u"zils"_s);
        EXPECT_TRUE(dialog->edLikvidets->hasFocus());
        fill(d, u"edLikvidets"_s, u"1"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    click(&w, u"tbJauns"_s);
    // Both typed counts reach the row: the largest one bought and 1 written off.
    scripted.expectAllUsed();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM IALidz"_s).toInt(), before + 1);
    const int id = db().scalar(u"SELECT IALidzID FROM IALidz WHERE IALidz = ?"_s, {u"Kombinezons"_s}).toInt();
    EXPECT_EQ(field(id, "Skaits").toLongLong(), 2147483647);
    EXPECT_EQ(field(id, "Likvidets").toLongLong(), 1);

    // A refusal of the data layer (a date it does not keep, set past the
    // picker) shows the dialog again as it was left.
    QStringList names;
    // Two handlers are queued. The first lowers the picker's minimum to set an 1850 purchase date
    // that the data layer refuses. The dialog is shown again, and the second handler finds the
    // name kept, sets a usable date and saves one row.
    scripted.onModal(u"fmIALIevads"_s, [&](QDialog *d) {
        auto *dialog = static_cast<TfmIALIevads *>(d);
        fill(d, u"edIALidz"_s, u"Vecs"_s);
        dialog->dpIegDat->setMinimumDate(QDate(1800, 1, 1));
        dialog->dpIegDat->setDate(QDate(1850, 1, 1));
        click(d, u"buOk"_s);
        return -1;
    });
    scripted.onModal(u"fmIALIevads"_s, [&](QDialog *d) {
        names << static_cast<TfmIALIevads *>(d)->edIALidz->text();
        static_cast<TfmIALIevads *>(d)->dpIegDat->setDate(QDate(2020, 1, 1));
        click(d, u"buOk"_s);
        return -1;
    });
    click(&w, u"tbJauns"_s);
    scripted.expectAllUsed();
    EXPECT_EQ(names, QStringList{u"Vecs"_s});
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM IALidz WHERE IALidz = ?"_s, {u"Vecs"_s}).toInt(), 1);
}

// A date box whose date does not count shows nothing while disabled, and its
// date again when it counts.
TEST_P(IALidzWindowTest, ADisabledDateBoxShowsNothing)
{
    // The dialog is built alone, so its date boxes can be toggled without a window.
    TfmIALIevads dialog;
    dialog.show();
    EXPECT_TRUE(isDateShown(dialog.dpIegDat));
    EXPECT_TRUE(isDateShown(dialog.dpDerigums));
    dialog.chIegDatNezinams->setChecked(true);
    EXPECT_FALSE(dialog.dpIegDat->isEnabled());
    EXPECT_FALSE(isDateShown(dialog.dpIegDat));
    for (QRadioButton *mode : {dialog.rbPeriods, dialog.rbNavDerigums}) {
        mode->setChecked(true);
        EXPECT_FALSE(dialog.dpDerigums->isEnabled());
        EXPECT_FALSE(isDateShown(dialog.dpDerigums)) << mode->objectName().toStdString();
    }
    dialog.dpDerigums->setDate(QDate(2031, 5, 6));
    dialog.rbDerigsLidz->setChecked(true);
    EXPECT_TRUE(isDateShown(dialog.dpDerigums));
    EXPECT_EQ(dialog.dpDerigums->text(), u"06.05.2031"_s);
    dialog.chIegDatNezinams->setChecked(false);
    EXPECT_TRUE(isDateShown(dialog.dpIegDat));
    // Blank, nothing of the date is painted.
    dialog.chIegDatNezinams->setChecked(true);
    // Grabs the disabled box and counts pixels with gray below 90 in its left two thirds. Fewer
    // than 10 means no digits were painted.
    const QImage blank = dialog.dpIegDat->grab().toImage();
    int dark = 0;
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width() * 2 / 3; ++x)
            dark += qGray(blank.pixel(x, y)) < 90;
    EXPECT_LT(dark, 10) << "no digits in the box";
}

// The picture column: "Att." over it, a magnifier for an item with a
// picture, a blank for one without; the column fits its heading.
TEST_P(IALidzWindowTest, PictureColumnIsHeadedAndMarked)
{
    db().transact([&] {
        // The grid shows the picture mark for this item from the stored bytes alone.
        db().exec(u"UPDATE IALidz SET Bilde = ? WHERE IALidzID = ?"_s, {QByteArray("\xFF\xD8\xFF picture"), austinas});
    });
    TfmIALidz &w = open();
    choose(w, grupa);
    QAbstractItemModel *model = w.gridIALidz->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u"Att."_s);
    const QHeaderView *header = w.gridIALidz->horizontalHeader();
    // The picture column is at least as wide as its heading needs.
    EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0));
    const int withPicture = w.qIALidz->findRow(u"IALidzID"_s, austinas);
    const int without = w.qIALidz->findRow(u"IALidzID"_s, aizbaznji);
    EXPECT_EQ(model->index(withPicture, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(), pictureMark().toImage());
    EXPECT_EQ(model->index(without, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(), blankMark().toImage());
    EXPECT_NE(pictureMark().toImage(), documentMark().toImage());
}

TEST_P(IALidzWindowTest, DeletingAnIssuedItemAsksOnceAndRemovesEveryIssue)
{
    issue(austinas, ozols, 1);
    issue(austinas, kalns, 2);
    TfmIALidz &w = openOn(austinas);
    // Answering no keeps the item and both issues.
    scripted.answer(false);
    click(&w, u"tbDzest"_s);
    EXPECT_EQ(issueRecords(austinas), 2);
    EXPECT_TRUE(field(austinas, "IALidz").isValid());

    scripted.clear();
    scripted.answer(true);
    click(&w, u"tbDzest"_s);
    // Answering yes after the single question deletes the item with every issue. The grid drops to
    // two rows.
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.last().kind, MessageKind::Question);
    EXPECT_EQ(scripted.last().text, u"IA līdzelis ir izsniegts darbiniekam(kiem).\nJa tas tiks dzēsts, tad IAL tiks "
                                      "dzēsts visiem darbiniekiem, kuriem tas ir izsniegts!\n\nVai turpināt?"_s);
    EXPECT_EQ(issueRecords(austinas), 0);
    EXPECT_FALSE(field(austinas, "IALidz").isValid());
    EXPECT_EQ(w.qIALidz->rowCount(), 2);

    // Never issued: deleted without a question.
    scripted.clear();
    // An item never issued is deleted with no question.
    ASSERT_TRUE(w.qIALidz->locate(u"IALidzID"_s, aizbaznji));
    click(&w, u"tbDzest"_s);
    EXPECT_TRUE(scripted.texts().isEmpty());
    EXPECT_FALSE(field(aizbaznji, "IALidz").isValid());
}

TEST_P(IALidzWindowTest, PictureIsAttachedShownAtItsSizeAndDeleted)
{
    // A 1200 × 900 gray picture is encoded to a file, and a second file holds plain text.
    JpegImage big;
    big.width = 1200;
    big.height = 900;
    big.rgb = QByteArray(big.width * big.height * 3, char(120));
    const QString jpeg = files.filePath(u"iekarta.jpg"_s);
    {
        QFile f(jpeg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeJpeg(big));
    }
    const QString broken = files.filePath(u"broken.jpg"_s);
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    TfmIALidz &w = openOn(austinas);

    // The text file is refused with an error, and no picture is stored.
    scripted.chooseFile(broken);
    click(&w, u"tbJaunsAtt"_s);
    EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
    EXPECT_TRUE(field(austinas, "Bilde").isNull());

    scripted.chooseFile(jpeg);
    click(&w, u"tbJaunsAtt"_s);
    EXPECT_FALSE(field(austinas, "Bilde").isNull());
    EXPECT_TRUE(w.tbSkatitAtt->isEnabled());
    EXPECT_TRUE(w.tbDzestAtt->isEnabled());
    const QModelIndex mark = w.gridIALidz->model()->index(w.qIALidz->currentRow(), 0);
    EXPECT_FALSE(w.gridIALidz->model()->data(mark, Qt::DecorationRole).value<QPixmap>().isNull());

    click(&w, u"tbSkatitAtt"_s);
    TfmBilde *shown = window->findChild<TfmBilde *>(u"fmBilde"_s);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), u"Austiņas"_s);
    // The viewer window is smaller than the picture, which keeps its full 1200 × 900 size.
    EXPECT_EQ(shown->size(), QSize(992, 723));
    EXPECT_EQ(shown->Image1->pixmap().size(), QSize(1200, 900)) << "shown at its own size, scrolled";
    shown->hide();

    // Deleting the picture disables viewing and deleting it, while attaching stays enabled.
    click(&w, u"tbDzestAtt"_s);
    EXPECT_TRUE(field(austinas, "Bilde").isNull());
    EXPECT_FALSE(w.tbSkatitAtt->isEnabled());
    EXPECT_FALSE(w.tbDzestAtt->isEnabled());
    EXPECT_TRUE(w.tbJaunsAtt->isEnabled());
}

TEST_P(IALidzWindowTest, HoldersListDeletesAnIssueAndTheColumnFollows)
{
    issue(austinas, ozols, 3);
    issue(austinas, kalns, 1);
    TfmIALidz &w = openOn(austinas);
    QStringList holders;
    // Holders are listed by name, Kalns before Ozols, with issued pieces in column 4. The English
    // language is switched on only for the delete, to show that the question and its title stay
    // Latvian.
    scripted.onModal(u"fmIALidzIzsnVisi"_s, [&holders](QDialog *d) {
        auto *list = static_cast<TfmIALidzIzsnVisi *>(d);
        EXPECT_EQ(d->windowTitle(), u"Austiņas"_s);
        for (int row = 0; row < list->qIALidzIzsnVisi->rowCount(); ++row)
            holders << list->gridIzsnVisi->cellText(row, 0) + u'|' + list->gridIzsnVisi->cellText(row, 4);
        list->qIALidzIzsnVisi->setCurrentRow(1); // Ozols
        setInterfaceLanguage(1); // the question and its title stay Latvian
        click(d, u"buDzest"_s);
        setInterfaceLanguage(0);
        EXPECT_EQ(list->qIALidzIzsnVisi->rowCount(), 1);
        return -1;
    });
    scripted.answer(true);
    click(&w, u"tbSkatitIzsn"_s);
    EXPECT_EQ(holders, (QStringList{u"Kalns Pēteris|1"_s, u"Ozols Jānis|3"_s}));
    EXPECT_EQ(scripted.last().text, u"Izsniegtais IA līdzelis darbiniekam tiks dzēsts.\n\nVai turpināt?"_s);
    EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
    // Deleting Ozols's 3 pieces leaves 10 − 2 written off − 1 issued = 7, and the grid shows 1
    // issued.
    EXPECT_EQ(remaining(austinas), 7);
    EXPECT_EQ(cell(w, austinas, Izsniegts), u"1"_s);
}

TEST_P(IALidzWindowTest, PrintPreviewsTheStockList)
{
    TfmIALidz &w = openOn(austinas);
    QStringList texts;
    // Printing opens the preview as a modal; the handler takes its texts.
    scripted.onModal(u"fmPreview"_s, [&texts](QDialog *preview) {
        texts = static_cast<TfmPreview *>(preview)->document().texts();
        return -1;
    });
    click(&w, u"tbPrint"_s);
    EXPECT_TRUE(texts.contains(u"Individuālie aizsardzības līdzekļi"_s));
    EXPECT_TRUE(texts.contains(u"Austiņas"_s));
}

TEST_P(IALidzWindowTest, MenuOpensTheWindowAndEnglishChangesItsTexts)
{
    // Language 1 is English. The window opened from the menu runs as the modal fmIALidz.
    setInterfaceLanguage(1);
    scripted.onModal(u"fmIALidz"_s, [](QDialog *d) {
        auto *w = static_cast<TfmIALidz *>(d);
        EXPECT_EQ(d->windowTitle(), u"List of personnel protection devices"_s);
        EXPECT_EQ(w->tbDzest->toolTip(), u"Delete personnel protection device"_s);
        EXPECT_EQ(w->tbPrint->toolTip(), u"Print personnel protection devices list"_s);
        // Model column 2 is the name column, one past the picture mark and the purchase date.
        EXPECT_EQ(w->gridIALidz->model()->headerData(2, Qt::Horizontal).toString(), u"Personnel protection devices"_s);
        return -1;
    });
    ASSERT_TRUE(window->miIALidz->isEnabled());
    window->miIALidz->trigger();
    EXPECT_TRUE(scripted.modalsRun().contains(u"fmIALidz"_s));
}

// Runs every window test on each engine.
RISKS_INSTANTIATE_ENGINE_TESTS(IALidzWindowTest);

} // namespace
} // namespace risks::test
