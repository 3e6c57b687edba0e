#include "EquipmentFixture.h"

#include "app/Bilde.h"
#include "data/Jpeg.h"
#include "ppe/EquipmentCommands.h"
#include "ppe/EquipmentGrid.h"
#include "ppe/IALIevads.h"
#include "ppe/IALidzIzsnVisi.h"
#include "ppe/IALidzWindow.h"
#include "reports/ReportPreview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace risks::test {
namespace {

// Data columns of the item grid, after the picture mark.
enum Column { IegDat, Name, Izmers, Skaits, Derigums, Izsniegts, Likvidets };

class IALidzWindowTest : public EquipmentTest
{
protected:
    TfmIALidz &open()
    {
        TfmIALidz &w = fmIALidz(*window);
        w.show();
        return w;
    }
    void choose(TfmIALidz &w, int group)
    {
        w.cbIALidzGrupa->setCurrentIndex(int(w.grupaIDs.indexOf(group)));
    }
    TfmIALidz &openOn(int item)
    {
        TfmIALidz &w = open();
        choose(w, grupa);
        EXPECT_TRUE(w.qIALidz->locate(s("IALidzID"), item));
        return w;
    }
    QString cell(TfmIALidz &w, int item, Column column)
    {
        return w.gridIALidz->cellText(w.qIALidz->findRow(s("IALidzID"), item), column);
    }
    QVariant field(int item, const char *name)
    {
        return db().scalar(s("SELECT %1 FROM IALidz WHERE IALidzID = ?").arg(s(name)), {item});
    }
    // Runs the command that opens the item dialog, types into it and presses
    // "Saglabāt"; a refused dialog is then cancelled. Returns whether it
    // closed with the save.
    bool saveInDialog(TfmIALidz &w, const char *command, const QList<std::pair<const char *, QVariant>> &values)
    {
        bool saved = false;
        scripted.onModal(s("fmIALIevads"), [values, &saved](QDialog *d) {
            for (const auto &[name, value] : values)
                fill(d, s(name), value);
            click(d, s("buOk"));
            saved = d->result() == QDialog::Accepted;
            if (!saved)
                click(d, s("buCancel"));
            return -1;
        });
        click(&w, s(command));
        return saved;
    }
    QTemporaryDir files;
};

TEST_P(IALidzWindowTest, NoCommandUntilAGroupIsChosen)
{
    TfmIALidz &w = open();
    const QList<QAction *> commands{w.tbJauns, w.tbLabot,   w.tbDzest,     w.tbPrint,    w.tbSkatitIzsn,
                                    w.tbSkatitAtt, w.tbJaunsAtt, w.tbDzestAtt};
    for (QAction *a : commands)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction *a : w.poIAL->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(w.cbIALidzGrupa->count(), 2);
    EXPECT_EQ(w.cbIALidzGrupa->currentIndex(), -1);

    choose(w, grupa);
    EXPECT_EQ(w.qIALidz->rowCount(), 3);
    for (QAction *a : {w.tbJauns, w.tbLabot, w.tbDzest, w.tbSkatitIzsn, w.tbJaunsAtt, w.poJauns, w.poLabot})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction *a : {w.tbSkatitAtt, w.tbDzestAtt, w.poSkatitAtt, w.poDzestAtt})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    choose(w, otherGrupa);
    EXPECT_TRUE(w.tbJauns->isEnabled());
    for (QAction *a : {w.tbLabot, w.tbDzest, w.tbSkatitIzsn, w.tbJaunsAtt})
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
    const int kopaa = addItem(s("Cimdi"), 10, 2, 12);
    issue(kopaa, ozols, 4);
    const int tikaiIzsn = addItem(s("Zābaki"), 5, 0, 12);
    issue(tikaiIzsn, ozols, 4);
    struct Case
    {
        int item; // 0: a new item
        const char *bought;
        const char *writtenOff;
        const char *message; // empty: saved
    };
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
        scripted.clear();
        TfmIALidz &w = c.item ? openOn(c.item) : open();
        if (!c.item)
            choose(w, grupa);
        const int itemsBefore = db().scalar(s("SELECT COUNT(*) FROM IALidz")).toInt();
        const qint64 boughtBefore = c.item ? field(c.item, "Skaits").toLongLong() : 0;
        const bool saved = saveInDialog(w, c.item ? "tbLabot" : "tbJauns",
                                        {{"edIALidz", s("Jauns")}, {"edSkaits", s(c.bought)},
                                         {"edLikvidets", s(c.writtenOff)}});
        const QString message = s(c.message);
        EXPECT_EQ(saved, message.isEmpty());
        if (message.isEmpty()) {
            EXPECT_TRUE(scripted.texts().isEmpty()) << scripted.texts().join(u'|').toStdString();
            if (c.item) {
                EXPECT_EQ(field(c.item, "Skaits").toString(), s(c.bought));
            }
        } else {
            ASSERT_EQ(scripted.shown().size(), 1);
            EXPECT_EQ(scripted.last().title, s("Kļūda"));
            EXPECT_EQ(scripted.last().text, message);
            if (c.item) {
                EXPECT_EQ(field(c.item, "Skaits").toLongLong(), boughtBefore);
            }
        }
        const int itemsAdded = db().scalar(s("SELECT COUNT(*) FROM IALidz")).toInt() - itemsBefore;
        EXPECT_EQ(itemsAdded, !c.item && message.isEmpty() ? 1 : 0);
        w.hide();
    }
}

// Pieces issued by another user while the dialog was open count when saving.
TEST_P(IALidzWindowTest, SavingChecksTheIssuesAsTheyStandThen)
{
    TfmIALidz &w = openOn(austinas);
    scripted.onModal(s("fmIALIevads"), [this](QDialog *d) {
        issue(austinas, kalns, 7); // meanwhile
        fill(d, s("edSkaits"), s("8"));
        click(d, s("buOk"));
        return -1;
    });
    click(&w, s("tbLabot"));
    ASSERT_FALSE(scripted.shown().isEmpty());
    EXPECT_EQ(scripted.shown().first().text,
              s("Iegādāto IAL skaits nedrīkst būt mazāks kā izsniegto (7 gab.) un likvidēto (2 gab.) IAL skaits kopā!"));
    EXPECT_EQ(field(austinas, "Skaits").toLongLong(), 10);
}

TEST_P(IALidzWindowTest, AnItemDeletedMeanwhileIsNotWrittenAgain)
{
    TfmIALidz &w = openOn(aizbaznji);
    scripted.onModal(s("fmIALIevads"), [this](QDialog *d) {
        deleteItem(db(), aizbaznji, true); // by another user
        click(d, s("buOk"));
        return -1;
    });
    click(&w, s("tbLabot"));
    ASSERT_FALSE(scripted.shown().isEmpty());
    EXPECT_EQ(scripted.shown().first().text, s("IA līdzeklis vairs nav atrodams: cits lietotājs to ir dzēsis."));
    EXPECT_EQ(db().scalar(s("SELECT COUNT(*) FROM IALidz WHERE IALidz = ?"), {s("Aizbāžņi")}).toInt(), 0);
}

TEST_P(IALidzWindowTest, NewItemTakesTheGroupAndABlankNameIsReplaced)
{
    TfmIALidz &w = open();
    choose(w, otherGrupa);
    saveInDialog(w, "tbJauns", {{"edIALidz", s("   ")}, {"edSkaits", s("4")}});
    const QVariant id = db().scalar(s("SELECT IALidzID FROM IALidz WHERE IALidzGrupaID = ?"), {otherGrupa});
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(field(id.toInt(), "IALidz").toString(), s("Nosaukuma ievads ir obligāts!"));
    EXPECT_EQ(w.qIALidz->value(s("IALidzID")), id.toInt()) << "the new item is the current one";
}

TEST_P(IALidzWindowTest, GridShowsDerivedTexts)
{
    const int xl = add(s("IALidz"), {{s("IALidzGrupaID"), grupa}, {s("IALidz"), s("Kombinezons")},
                                     {s("Augums"), s("XL")}, {s("Izmers"), 182}, {s("Skaits"), 0}});
    const int cm = add(s("IALidz"), {{s("IALidzGrupaID"), grupa}, {s("IALidz"), s("Jaka")}, {s("Izmers"), 182},
                                     {s("IegDat"), dateToDb(QDate(2025, 3, 4))}});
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
    const Case cases[] = {
        {austinas, Derigums, s("12 mēn.")},  {aizbaznji, Derigums, s("31.12.2030")}, {bezDeriguma, Derigums, {}},
        {xl, Izmers, s("XL   182 cm.")},     {cm, Izmers, s("182 cm.")},            {austinas, Izmers, {}},
        {austinas, Izsniegts, s("4")},       {aizbaznji, Izsniegts, {}},            {austinas, Likvidets, s("2")},
        {aizbaznji, Likvidets, {}},          {xl, Skaits, {}},                      {austinas, Skaits, s("10")},
        {cm, IegDat, s("04.03.2025")},       {austinas, Name, s("Austiņas")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cell(w, c.item, c.column), c.text) << "item " << c.item << " column " << c.column;
}

TEST_P(IALidzWindowTest, DialogKeepsValidityModesAndLetterSizes)
{
    EXPECT_EQ(TfmIALIevads::letterSizes(), (QStringList{{}, s("XXXS"), s("XXS"), s("XS"), s("S"), s("M"), s("L"),
                                                        s("XL"), s("XXL"), s("XXXL")}));
    TfmIALidz &w = open();
    choose(w, grupa);
    saveInDialog(w, "tbJauns", {{"edIALidz", s(" Ķivere ")}, {"chIegDatNezinams", true}, {"rbPeriods", true},
                  {"edPeriods", s("6")}, {"cbAugums", s("L")}, {"edIzmers", s("58")}, {"edSkaits", s("2")},
                  {"meIALidzApraksts", s(" balta ")}});
    const int id = db().scalar(s("SELECT IALidzID FROM IALidz WHERE IALidz = ?"), {s("Ķivere")}).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(field(id, "Periods").toInt(), 6);
    EXPECT_TRUE(field(id, "Derigums").isNull());
    EXPECT_TRUE(field(id, "IegDat").isNull());
    EXPECT_EQ(field(id, "Augums").toString(), s("L"));
    EXPECT_EQ(field(id, "Izmers").toInt(), 58);
    EXPECT_EQ(field(id, "IALidzApraksts").toString(), s("balta"));
    EXPECT_EQ(w.meIALidzApraksts->toPlainText(), s("balta"));

    // Edited: the dialog shows what is stored; no validity is then chosen.
    scripted.onModal(s("fmIALIevads"), [](QDialog *d) {
        auto *dialog = static_cast<TfmIALIevads *>(d);
        EXPECT_TRUE(dialog->rbPeriods->isChecked());
        EXPECT_EQ(dialog->edPeriods->text(), s("6"));
        EXPECT_FALSE(dialog->dpDerigums->isEnabled());
        EXPECT_EQ(dialog->cbAugums->currentText(), s("L"));
        EXPECT_FALSE(dialog->dpIegDat->isEnabled());
        EXPECT_EQ(dialog->edSkaits->text(), s("2"));
        EXPECT_EQ(dialog->edLikvidets->text(), QString()) << "0 shows empty";
        fill(d, s("rbNavDerigums"), true);
        EXPECT_FALSE(dialog->edPeriods->isEnabled());
        EXPECT_TRUE(dialog->edPeriods->text().isEmpty());
        click(d, s("buOk"));
        return -1;
    });
    click(&w, s("tbLabot"));
    EXPECT_EQ(field(id, "Periods").toInt(), 0);
    EXPECT_TRUE(field(id, "Derigums").isNull());

    scripted.onModal(s("fmIALIevads"), [](QDialog *d) {
        auto *dialog = static_cast<TfmIALIevads *>(d);
        EXPECT_TRUE(dialog->rbNavDerigums->isChecked());
        fill(d, s("rbDerigsLidz"), true);
        EXPECT_TRUE(dialog->dpDerigums->isEnabled());
        fill(d, s("dpDerigums"), QDate(2029, 2, 3));
        click(d, s("buOk"));
        return -1;
    });
    click(&w, s("tbLabot"));
    EXPECT_EQ(dateFromDb(field(id, "Derigums")), QDate(2029, 2, 3));
    EXPECT_EQ(field(id, "Periods").toInt(), 0);
}

TEST_P(IALidzWindowTest, DeletingAnIssuedItemAsksOnceAndRemovesEveryIssue)
{
    issue(austinas, ozols, 1);
    issue(austinas, kalns, 2);
    TfmIALidz &w = openOn(austinas);
    scripted.answer(false);
    click(&w, s("tbDzest"));
    EXPECT_EQ(issueRecords(austinas), 2);
    EXPECT_TRUE(field(austinas, "IALidz").isValid());

    scripted.clear();
    scripted.answer(true);
    click(&w, s("tbDzest"));
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.last().kind, MessageKind::Question);
    EXPECT_EQ(scripted.last().text, s("IA līdzelis ir izsniegts darbiniekam(kiem).\nJa tas tiks dzēsts, tad IAL tiks "
                                      "dzēsts visiem darbiniekiem, kuriem tas ir izsniegts!\n\nVai turpināt?"));
    EXPECT_EQ(issueRecords(austinas), 0);
    EXPECT_FALSE(field(austinas, "IALidz").isValid());
    EXPECT_EQ(w.qIALidz->rowCount(), 2);

    // Never issued: deleted without a question.
    scripted.clear();
    ASSERT_TRUE(w.qIALidz->locate(s("IALidzID"), aizbaznji));
    click(&w, s("tbDzest"));
    EXPECT_TRUE(scripted.texts().isEmpty());
    EXPECT_FALSE(field(aizbaznji, "IALidz").isValid());
}

TEST_P(IALidzWindowTest, PictureIsAttachedShownAtItsSizeAndDeleted)
{
    JpegImage big;
    big.width = 1200;
    big.height = 900;
    big.rgb = QByteArray(big.width * big.height * 3, char(120));
    const QString jpeg = files.filePath(s("iekarta.jpg"));
    {
        QFile f(jpeg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeJpeg(big));
    }
    const QString broken = files.filePath(s("broken.jpg"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    TfmIALidz &w = openOn(austinas);

    scripted.chooseFile(broken);
    click(&w, s("tbJaunsAtt"));
    EXPECT_EQ(scripted.last().title, s("Kļūda"));
    EXPECT_TRUE(field(austinas, "Bilde").isNull());

    scripted.chooseFile(jpeg);
    click(&w, s("tbJaunsAtt"));
    EXPECT_FALSE(field(austinas, "Bilde").isNull());
    EXPECT_TRUE(w.tbSkatitAtt->isEnabled());
    EXPECT_TRUE(w.tbDzestAtt->isEnabled());
    const QModelIndex mark = w.gridIALidz->model()->index(w.qIALidz->currentRow(), 0);
    EXPECT_FALSE(w.gridIALidz->model()->data(mark, Qt::DecorationRole).value<QPixmap>().isNull());

    click(&w, s("tbSkatitAtt"));
    TfmBilde *shown = window->findChild<TfmBilde *>(s("fmBilde"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), s("Austiņas"));
    EXPECT_EQ(shown->size(), QSize(992, 723));
    EXPECT_EQ(shown->Image1->pixmap().size(), QSize(1200, 900)) << "shown at its own size, scrolled";
    shown->hide();

    click(&w, s("tbDzestAtt"));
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
    scripted.onModal(s("fmIALidzIzsnVisi"), [&holders](QDialog *d) {
        auto *list = static_cast<TfmIALidzIzsnVisi *>(d);
        EXPECT_EQ(d->windowTitle(), s("Austiņas"));
        for (int row = 0; row < list->qIALidzIzsnVisi->rowCount(); ++row)
            holders << list->gridIzsnVisi->cellText(row, 0) + u'|' + list->gridIzsnVisi->cellText(row, 4);
        list->qIALidzIzsnVisi->setCurrentRow(1); // Ozols
        setInterfaceLanguage(1); // the question and its title stay Latvian
        click(d, s("buDzest"));
        setInterfaceLanguage(0);
        EXPECT_EQ(list->qIALidzIzsnVisi->rowCount(), 1);
        return -1;
    });
    scripted.answer(true);
    click(&w, s("tbSkatitIzsn"));
    EXPECT_EQ(holders, (QStringList{s("Kalns Pēteris|1"), s("Ozols Jānis|3")}));
    EXPECT_EQ(scripted.last().text, s("Izsniegtais IA līdzelis darbiniekam tiks dzēsts.\n\nVai turpināt?"));
    EXPECT_EQ(scripted.last().title, s("Uzmanību!"));
    EXPECT_EQ(remaining(austinas), 7);
    EXPECT_EQ(cell(w, austinas, Izsniegts), s("1"));
}

TEST_P(IALidzWindowTest, PrintPreviewsTheStockList)
{
    TfmIALidz &w = openOn(austinas);
    QStringList texts;
    scripted.onModal(s("fmPreview"), [&texts](QDialog *preview) {
        texts = static_cast<TfmPreview *>(preview)->document().texts();
        return -1;
    });
    click(&w, s("tbPrint"));
    EXPECT_TRUE(texts.contains(s("Individuālie aizsardzības līdzekļi")));
    EXPECT_TRUE(texts.contains(s("Austiņas")));
}

TEST_P(IALidzWindowTest, MenuOpensTheWindowAndEnglishChangesItsTexts)
{
    setInterfaceLanguage(1);
    scripted.onModal(s("fmIALidz"), [](QDialog *d) {
        auto *w = static_cast<TfmIALidz *>(d);
        EXPECT_EQ(d->windowTitle(), s("List of personnel protection devices"));
        EXPECT_EQ(w->tbDzest->toolTip(), s("Delete personnel protection device"));
        EXPECT_EQ(w->tbPrint->toolTip(), s("Print personnel protection devices list"));
        EXPECT_EQ(w->gridIALidz->model()->headerData(2, Qt::Horizontal).toString(), s("Personnel protection devices"));
        return -1;
    });
    ASSERT_TRUE(window->miIALidz->isEnabled());
    window->miIALidz->trigger();
    EXPECT_TRUE(scripted.modalsRun().contains(s("fmIALidz")));
}

RISKS_INSTANTIATE_ENGINE_TESTS(IALidzWindowTest);

} // namespace
} // namespace risks::test
