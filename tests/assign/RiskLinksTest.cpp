#include "support/MainFixture.h"

#include "app/DetailGrid.h"
#include "assign/RiskLinkCommands.h"
#include "assign/RiskLinks.h"
#include "assign/VRisksIAL.h"
#include "assign/VRisksKait.h"
#include "assign/VRisksPasak.h"
#include "catalog/RisksPasakOne.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

namespace risks::test {
namespace {

// The small organisation of the main-window tests, with the harm, measure and
// group of Troksnis at Metināšana also linked to a second Troksnis risk
// factor at Krāsošana, and one more entry in each catalogue.
class RiskLinksTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        kaitTroksnis = key(s("SELECT KaitigumsID FROM Kaitigums WHERE Kaitigums = ?"), s("Troksnis virs 85 dB"));
        ausuAizsargi = key(s("SELECT RisksPasakID FROM RisksPasak WHERE Pasak = ?"), s("Ausu aizsargi"));
        dzirdes = key(s("SELECT IALidzGrupaID FROM IALidzGrupa WHERE IALidzGrupa = ?"), s("Dzirdes aizsardzība"));
        kaitVibracija = add(s("Kaitigums"), {{s("Pielikums"), 2}, {s("Kaitigums"), s("Vibrācija")},
                                             {s("ParbPeriods"), 3}});
        kaitAerosoli = add(s("Kaitigums"), {{s("Pielikums"), 1}, {s("Kaitigums"), s("Aerosoli")}});
        izolacija = add(s("RisksPasak"), {{s("RisksID"), org.troksnis}, {s("Pasak"), s("Skaņas izolācija")}});
        add(s("RisksPasak"), {{s("RisksID"), org.vibracija}, {s("Pasak"), s("Citam riskam")}});
        acu = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("B1")}, {s("IALidzGrupa"), s("Acu aizsardzība")}});

        vrTroksnis2 = add(s("VRisks"), {{s("VietaID"), org.krasosana}, {s("RisksID"), org.troksnis},
                                        {s("Row"), s("0")}, {s("Col"), s("0")}});
        add(s("VRisksKaitigums"), {{s("VRisksID"), vrTroksnis2}, {s("KaitigumsID"), kaitTroksnis}});
        add(s("VRisksPasak"), {{s("VRisksID"), vrTroksnis2}, {s("RisksPasakID"), ausuAizsargi}});
        add(s("VRisksIALidzGrupa"), {{s("VRisksID"), vrTroksnis2}, {s("IALidzGrupaID"), dzirdes}});

        startMainWindow();
        pickUnit(org.unit);
        select(riskNode(org.vrTroksnis));
    }

    int key(const QString &sql, const QString &text) { return db().scalar(sql, {text}).toInt(); }

    // Every row of a table, keys included, so a link removed and added
    // again shows as a change.
    QStringList rows(const QString &table)
    {
        QStringList out;
        Rows q = db().exec(s("SELECT * FROM %1").arg(table));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    QStringList allLinkRows()
    {
        return rows(s("VRisksKaitigums")) + rows(s("VRisksIALidzGrupa")) + rows(s("VRisksPasak"))
             + rows(s("RisksPasak"));
    }
    // The catalogue keys a risk factor links in one link table, in key order.
    QList<int> linked(const QString &table, const QString &keyField, int vrisksID)
    {
        QList<int> out;
        Rows q = db().exec(s("SELECT %1 FROM %2 WHERE VRisksID = ? ORDER BY %1").arg(keyField, table), {vrisksID});
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    QString pasak(int risksPasakID)
    {
        return db().scalar(s("SELECT Pasak FROM RisksPasak WHERE RisksPasakID = ?"), {risksPasakID}).toString();
    }
    static QStringList column(const DetailGrid *grid, int dataColumn)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->cellText(r, dataColumn);
        return out;
    }

    // The texts of a check list's items (first column) and which are ticked.
    static QStringList texts(const QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    static QStringList tickedTexts(const QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                out << list->topLevelItem(i)->text(0);
        }
        return out;
    }
    static QTreeWidgetItem *item(QTreeWidget *list, const QString &text)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == text)
                return list->topLevelItem(i);
        }
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    static void setTick(QTreeWidget *list, const QString &text, bool ticked)
    {
        if (QTreeWidgetItem *i = item(list, text))
            i->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Queues the single-measure dialog: types text and saves (or cancels).
    void enterMeasure(const QString &text, bool save = true)
    {
        scripted.onModal(s("fmRisksPasakOne"), [text, save](QDialog *d) {
            fill(d, s("edPasak"), text);
            click(d, save ? s("buSaglabat") : s("buAtcelt"));
            return -1;
        });
    }

    int kaitTroksnis = 0, kaitVibracija = 0, kaitAerosoli = 0;
    int ausuAizsargi = 0, izolacija = 0;
    int dzirdes = 0, acu = 0;
    int vrTroksnis2 = 0;
};

TEST_P(RiskLinksTest, CommandsAreConnectedAndEnabledOnlyAtRiskNodes)
{
    const char *names[] = {"miJKait", "miJIALGrupa", "miRSamPasak"};
    for (const char *name : names) {
        QAction *a = window->action(s(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(window->commandConnected(a)) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
    }
    select(workplaceNode(org.metinasana));
    for (const char *name : names)
        EXPECT_FALSE(window->action(s(name))->isEnabled()) << name;
}

// Each list shows its catalogue with the present links ticked; OK without
// changing a tick leaves every link and catalogue row as it was.
TEST_P(RiskLinksTest, OkWithoutChangingATickWritesNothing)
{
    // A stored text with stray blanks is left as it is when not edited.
    const int vedinasana = add(s("RisksPasak"), {{s("RisksID"), org.troksnis}, {s("Pasak"), s(" Vēdināšana ")}});
    add(s("VRisksPasak"), {{s("VRisksID"), org.vrTroksnis}, {s("RisksPasakID"), vedinasana}});
    const QStringList before = allLinkRows();
    QStringList kait, ial, pasak;
    scripted.onModal(s("fmVRisksKait"), [&](QDialog *d) {
        kait = tickedTexts(static_cast<TfmVRisksKait *>(d)->lvKait);
        click(d, s("buOk"));
        return -1;
    });
    scripted.onModal(s("fmVRisksIAL"), [&](QDialog *d) {
        ial = tickedTexts(static_cast<TfmVRisksIAL *>(d)->lvIAL);
        click(d, s("buOk"));
        return -1;
    });
    scripted.onModal(s("fmVRisksPasak"), [&](QDialog *d) {
        pasak = tickedTexts(static_cast<TfmVRisksPasak *>(d)->lvPasak);
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miJKait"));
    trigger(window.get(), s("miJIALGrupa"));
    trigger(window.get(), s("miRSamPasak"));

    EXPECT_EQ(scripted.modalsRun(), (QStringList{s("fmVRisksKait"), s("fmVRisksIAL"), s("fmVRisksPasak")}));
    EXPECT_EQ(kait, QStringList{s("Troksnis virs 85 dB")});
    EXPECT_EQ(ial, QStringList{s("Dzirdes aizsardzība")});
    pasak.sort();
    EXPECT_EQ(pasak, (QStringList{s(" Vēdināšana "), s("Ausu aizsargi")}));
    EXPECT_EQ(allLinkRows(), before);
    EXPECT_TRUE(scripted.shown().isEmpty());
}

TEST_P(RiskLinksTest, HarmListOffersEveryHarmAndUntickingRemovesOnlyThatLink)
{
    for (const bool english : {false, true}) {
        setInterfaceLanguage(english ? 1 : 0);
        scripted.onModal(s("fmVRisksKait"), [english](QDialog *d) {
            QTreeWidget *list = static_cast<TfmVRisksKait *>(d)->lvKait;
            EXPECT_EQ(d->windowTitle(), english ? s("List of harms") : s("Kaitīgumu saraksts"));
            EXPECT_EQ(list->headerItem()->text(0), english ? s("     Harm") : s("     Kaitīgums"));
            EXPECT_EQ(list->headerItem()->text(2), english ? s("Appendix") : s("Pielikums"));
            // By annex number, then name; name, period and annex in the columns.
            EXPECT_EQ(texts(list), (QStringList{s("Aerosoli"), s("Troksnis virs 85 dB"), s("Vibrācija")}));
            EXPECT_EQ(list->topLevelItem(2)->text(1), s("3"));
            EXPECT_EQ(list->topLevelItem(2)->text(2), s("2"));
            return int(QDialog::Rejected);
        });
        trigger(window.get(), s("miJKait"));
    }
    setInterfaceLanguage(0);

    scripted.onModal(s("fmVRisksKait"), [](QDialog *d) {
        QTreeWidget *list = static_cast<TfmVRisksKait *>(d)->lvKait;
        setTick(list, s("Troksnis virs 85 dB"), false);
        setTick(list, s("Vibrācija"), true);
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miJKait"));

    EXPECT_EQ(linked(s("VRisksKaitigums"), s("KaitigumsID"), org.vrTroksnis), QList<int>{kaitVibracija});
    // The catalogue entry and the other risk factor's link stay.
    EXPECT_EQ(linked(s("VRisksKaitigums"), s("KaitigumsID"), vrTroksnis2), QList<int>{kaitTroksnis});
    EXPECT_EQ(db().scalar(s("SELECT COUNT(*) FROM Kaitigums")).toInt(), 3);
    // The main window's grid shows the new state at once.
    EXPECT_EQ(column(window->gridKait, 1), QStringList{s("Vibrācija")});

    // Cancel after changing ticks writes nothing.
    const QStringList before = allLinkRows();
    scripted.onModal(s("fmVRisksKait"), [](QDialog *d) {
        QTreeWidget *list = static_cast<TfmVRisksKait *>(d)->lvKait;
        EXPECT_EQ(tickedTexts(list), QStringList{s("Vibrācija")});
        setTick(list, s("Aerosoli"), true);
        setTick(list, s("Vibrācija"), false);
        click(d, s("buCancel"));
        return -1;
    });
    trigger(window.get(), s("miJKait"));
    EXPECT_EQ(allLinkRows(), before);
}

TEST_P(RiskLinksTest, GroupWindowSavesOnceInOneShowing)
{
    scripted.onModal(s("fmVRisksIAL"), [](QDialog *d) {
        auto *w = static_cast<TfmVRisksIAL *>(d);
        EXPECT_EQ(w->buOk->text(), s("Saglabāt"));
        EXPECT_EQ(texts(w->lvIAL), (QStringList{s("Acu aizsardzība"), s("Dzirdes aizsardzība")}));
        setTick(w->lvIAL, s("Acu aizsardzība"), true);
        setTick(w->lvIAL, s("Dzirdes aizsardzība"), false);
        w->SaveIzmainas();
        w->SaveIzmainas();
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miJIALGrupa"));

    EXPECT_EQ(rows(s("VRisksIALidzGrupa")).size(), 2);
    EXPECT_EQ(linked(s("VRisksIALidzGrupa"), s("IALidzGrupaID"), org.vrTroksnis), QList<int>{acu});
    EXPECT_EQ(linked(s("VRisksIALidzGrupa"), s("IALidzGrupaID"), vrTroksnis2), QList<int>{dzirdes});
    EXPECT_EQ(column(window->gridIALidzeklis, 1), QStringList{s("Acu aizsardzība")});

    // The next showing builds the list afresh; Cancel saves nothing.
    scripted.onModal(s("fmVRisksIAL"), [](QDialog *d) {
        auto *w = static_cast<TfmVRisksIAL *>(d);
        EXPECT_EQ(tickedTexts(w->lvIAL), QStringList{s("Acu aizsardzība")});
        setTick(w->lvIAL, s("Dzirdes aizsardzība"), true);
        click(d, s("buCancel"));
        return -1;
    });
    trigger(window.get(), s("miJIALGrupa"));
    EXPECT_EQ(linked(s("VRisksIALidzGrupa"), s("IALidzGrupaID"), org.vrTroksnis), QList<int>{acu});
}

TEST_P(RiskLinksTest, MeasureWindowShowsTheRiskAndItsMeasuresOnly)
{
    scripted.onModal(s("fmVRisksPasak"), [&](QDialog *d) {
        auto *w = static_cast<TfmVRisksPasak *>(d);
        EXPECT_EQ(d->windowTitle(), s("Riska samazināšanas pasākumu saraksts"));
        EXPECT_EQ(w->edFaktors->text(), s("Fizikālie"));
        EXPECT_EQ(w->edRisks->text(), s("Troksnis"));
        EXPECT_EQ(w->edCelonis->text(), s("Kompresors"));
        EXPECT_EQ(w->edNovertejums->text(), s("Virs 85 dB"));
        EXPECT_TRUE(w->edFaktors->isReadOnly());
        EXPECT_EQ(texts(w->lvPasak), (QStringList{s("Ausu aizsargi"), s("Skaņas izolācija")}));
        EXPECT_EQ(w->lvPasak->currentItem(), w->lvPasak->topLevelItem(0));
        EXPECT_TRUE(w->lvPasak->hasFocus());

        // The single-measure dialog gets the risk's texts disabled and the
        // measure enabled with the focus.
        scripted.onModal(s("fmRisksPasakOne"), [](QDialog *one) {
            auto *o = static_cast<TfmRisksPasakOne *>(one);
            EXPECT_EQ(o->edRisks->text(), s("Troksnis"));
            EXPECT_EQ(o->edNovertejums->text(), s("Virs 85 dB"));
            for (QLineEdit *e : {o->edFaktors, o->edRisks, o->edCelonis, o->edNovertejums})
                EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
            EXPECT_TRUE(o->edPasak->isEnabled());
            EXPECT_TRUE(o->edPasak->hasFocus());
            EXPECT_EQ(o->edPasak->text(), s("Ausu aizsargi"));
            return int(QDialog::Rejected);
        });
        QTest::keyClick(w->lvPasak, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible()) << "Enter edits, it does not close the window";

        // Editing with nothing selected asks for a choice.
        w->lvPasak->clearSelection();
        click(d, s("buLabot"));
        return int(QDialog::Rejected);
    });
    trigger(window.get(), s("miRSamPasak"));
    EXPECT_EQ(scripted.modalsRun(), (QStringList{s("fmVRisksPasak"), s("fmRisksPasakOne")}));
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.last().text, s("Izvēlēties no saraksta riska samazināšanas pasākuma vērtību!"));
}

// Editing a ticked measure's text renames the catalogue measure, seen at every
// workplace that links it; a new ticked measure becomes a catalogue measure
// and a link; a new unticked one and the edit of an unticked one are dropped.
TEST_P(RiskLinksTest, SavedMeasuresChangeTheCatalogueAndTheLinks)
{
    scripted.onModal(s("fmVRisksPasak"), [&](QDialog *d) {
        auto *w = static_cast<TfmVRisksPasak *>(d);
        w->lvPasak->setCurrentItem(item(w->lvPasak, s("Ausu aizsargi")));
        enterMeasure(s("  Austiņas  "));
        click(d, s("buLabot"));
        w->lvPasak->setCurrentItem(item(w->lvPasak, s("Skaņas izolācija")));
        enterMeasure(s("Izolācija, nesaglabāta"));
        click(d, s("buLabot"));
        enterMeasure(s(" Apmācība "));
        click(d, s("buJauns"));
        EXPECT_EQ(w->lvPasak->currentItem(), item(w->lvPasak, s("Apmācība")));
        enterMeasure(s("Neatzīmēts"));
        click(d, s("buJauns"));
        setTick(w->lvPasak, s("Apmācība"), true);
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miRSamPasak"));

    EXPECT_EQ(pasak(ausuAizsargi), s("Austiņas"));
    EXPECT_EQ(pasak(izolacija), s("Skaņas izolācija"));
    const int apmaciba = key(s("SELECT RisksPasakID FROM RisksPasak WHERE Pasak = ?"), s("Apmācība"));
    ASSERT_GT(apmaciba, 0);
    EXPECT_EQ(db().scalar(s("SELECT RisksID FROM RisksPasak WHERE RisksPasakID = ?"), {apmaciba}).toInt(), org.troksnis);
    EXPECT_EQ(db().scalar(s("SELECT COUNT(*) FROM RisksPasak WHERE Pasak = ?"), {s("Neatzīmēts")}).toInt(), 0);
    EXPECT_EQ(linked(s("VRisksPasak"), s("RisksPasakID"), org.vrTroksnis), (QList<int>{ausuAizsargi, apmaciba}));
    EXPECT_EQ(column(window->gridPasak, 0), (QStringList{s("Apmācība"), s("Austiņas")}));

    // The other workplace linking the measure shows the new text.
    select(riskNode(vrTroksnis2));
    EXPECT_EQ(column(window->gridPasak, 0), QStringList{s("Austiņas")});

    // Unticking there removes only its link; the catalogue measure stays.
    scripted.onModal(s("fmVRisksPasak"), [](QDialog *d) {
        setTick(static_cast<TfmVRisksPasak *>(d)->lvPasak, s("Austiņas"), false);
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miRSamPasak"));
    EXPECT_TRUE(linked(s("VRisksPasak"), s("RisksPasakID"), vrTroksnis2).isEmpty());
    EXPECT_EQ(linked(s("VRisksPasak"), s("RisksPasakID"), org.vrTroksnis), (QList<int>{ausuAizsargi, apmaciba}));
    EXPECT_EQ(pasak(ausuAizsargi), s("Austiņas"));
    EXPECT_EQ(window->gridPasak->model()->rowCount(), 0);
}

TEST_P(RiskLinksTest, CancelDiscardsNewAndEditedMeasures)
{
    const QStringList before = allLinkRows();
    scripted.onModal(s("fmVRisksPasak"), [&](QDialog *d) {
        auto *w = static_cast<TfmVRisksPasak *>(d);
        w->lvPasak->setCurrentItem(item(w->lvPasak, s("Ausu aizsargi")));
        enterMeasure(s("Austiņas"));
        click(d, s("buLabot"));
        enterMeasure(s("Apmācība"));
        click(d, s("buJauns"));
        setTick(w->lvPasak, s("Apmācība"), true);
        setTick(w->lvPasak, s("Skaņas izolācija"), true);
        click(d, s("buCancel"));
        return -1;
    });
    trigger(window.get(), s("miRSamPasak"));
    EXPECT_EQ(allLinkRows(), before);

    // The next showing starts from the catalogue again.
    scripted.onModal(s("fmVRisksPasak"), [](QDialog *d) {
        EXPECT_EQ(texts(static_cast<TfmVRisksPasak *>(d)->lvPasak),
                  (QStringList{s("Ausu aizsargi"), s("Skaņas izolācija")}));
        return int(QDialog::Rejected);
    });
    trigger(window.get(), s("miRSamPasak"));
}

TEST_P(RiskLinksTest, DuplicateNewMeasureIsRefusedAndTheWindowStaysOpen)
{
    scripted.onModal(s("fmVRisksPasak"), [&](QDialog *d) {
        auto *w = static_cast<TfmVRisksPasak *>(d);
        // Compared trimmed and exactly: case matters, an edited text counts.
        w->lvPasak->setCurrentItem(item(w->lvPasak, s("Skaņas izolācija")));
        enterMeasure(s("Izolācija"));
        click(d, s("buLabot"));
        for (const char *text : {" Ausu aizsargi ", "Izolācija"}) {
            enterMeasure(s(text));
            click(d, s("buJauns"));
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(scripted.shown().size(), 1) << text;
            if (scripted.shown().isEmpty())
                continue;
            EXPECT_EQ(scripted.last().kind, MessageKind::Error);
            EXPECT_EQ(scripted.last().title, s("Kļūda"));
            EXPECT_EQ(scripted.last().text, s("Riskam samazināšanas pasākums ar tādu nosaukumu jau ir ievadīts."));
            scripted.clear();
        }
        EXPECT_EQ(texts(w->lvPasak), (QStringList{s("Ausu aizsargi"), s("Izolācija")}));
        enterMeasure(s("ausu aizsargi"));
        click(d, s("buJauns"));
        EXPECT_TRUE(scripted.shown().isEmpty());
        setTick(w->lvPasak, s("ausu aizsargi"), true);
        click(d, s("buOk"));
        return -1;
    });
    trigger(window.get(), s("miRSamPasak"));
    EXPECT_EQ(db().scalar(s("SELECT COUNT(*) FROM RisksPasak WHERE RisksID = ?"), {org.troksnis}).toInt(), 3);
    EXPECT_EQ(pasak(izolacija), s("Skaņas izolācija")) << "an edit of an unticked measure is not saved";
}

// The writes behind the windows: a link already there (added since the list
// was read) is not doubled, and a failing save leaves nothing half done.
TEST_P(RiskLinksTest, SavesAreAllOrNothingAndNeverDoubleALink)
{
    links::applyLinks(db(), links::Family::Harm, org.vrTroksnis, {{kaitTroksnis, true}, {kaitAerosoli, true}});
    EXPECT_EQ(linked(s("VRisksKaitigums"), s("KaitigumsID"), org.vrTroksnis), (QList<int>{kaitTroksnis, kaitAerosoli}));

    const QStringList before = allLinkRows();
    const QList<links::MeasureItem> items{
        {ausuAizsargi, s("Austiņas"), true, true},
        {izolacija, s("Skaņas izolācija"), true, false},
        {0, QString(300, QLatin1Char('x')), true, false}, // too long for the field
    };
    EXPECT_THROW(links::saveMeasureList(db(), org.vrTroksnis, org.troksnis, items), InputError);
    EXPECT_EQ(allLinkRows(), before);
}

RISKS_INSTANTIATE_ENGINE_TESTS(RiskLinksTest);

} // namespace
} // namespace risks::test
