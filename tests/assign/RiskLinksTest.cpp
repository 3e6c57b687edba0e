/*
 * Tests the three risk-factor link commands, which link harms, groups and measures (tables
 * VRisksKaitigums, VRisksIALidzGrupa and VRisksPasak). Each command opens a check list over its
 * catalogue with the current links ticked, and on OK writes only the changed ticks for the
 * selected VRisks. SetUp looks up seed keys by their text, adds more catalogue entries, and adds a
 * second Troksnis risk factor at Krāsošana sharing the harm, measure and group links. It then
 * selects the Metināšana Troksnis risk node so that the commands are enabled. The measure dialog
 * can also rename or add RisksPasak catalogue entries through fmRisksPasakOne, so those tests
 * check catalogue texts as well as links. The last two tests call links::applyLinks and
 * links::saveMeasureList directly, to show that a failing save writes nothing and that links are
 * not made to a risk factor changed meanwhile.
 */
#include "support/MainFixture.h"

#include "shell/DetailGrid.h"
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

using namespace Qt::StringLiterals;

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
        // Nothing is added when the base fixture was skipped or has already failed.
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The seed's harm, measure and group are found by their text, so the tests do not depend
        // on their key values.
        kaitTroksnis = key(u"SELECT KaitigumsID FROM Kaitigums WHERE Kaitigums = ?"_s, u"Troksnis virs 85 dB"_s);
        ausuAizsargi = key(u"SELECT RisksPasakID FROM RisksPasak WHERE Pasak = ?"_s, u"Ausu aizsargi"_s);
        dzirdes = key(u"SELECT IALidzGrupaID FROM IALidzGrupa WHERE IALidzGrupa = ?"_s, u"Dzirdes aizsardzība"_s);
        // Vibrācija has annex 2 and period 3 and Aerosoli has annex 1, which sets the
        // annex-then-name order the harm list must show.
        kaitVibracija = add(u"Kaitigums"_s, {{u"Pielikums"_s, 2}, {u"Kaitigums"_s, u"Vibrācija"_s},
                                             {u"ParbPeriods"_s, 3}});
        kaitAerosoli = add(u"Kaitigums"_s, {{u"Pielikums"_s, 1}, {u"Kaitigums"_s, u"Aerosoli"_s}});
        // A second measure of the Troksnis risk, so the measure list offers two entries.
        izolacija = add(u"RisksPasak"_s, {{u"RisksID"_s, org.troksnis}, {u"Pasak"_s, u"Skaņas izolācija"_s}});
        // This measure belongs to another risk and must never appear in the Troksnis measure list.
        add(u"RisksPasak"_s, {{u"RisksID"_s, org.vibracija}, {u"Pasak"_s, u"Citam riskam"_s}});
        acu = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"B1"_s}, {u"IALidzGrupa"_s, u"Acu aizsardzība"_s}});

        // The second risk factor has the same risk as the selected one, so a renamed measure must
        // show at both.
        vrTroksnis2 = add(u"VRisks"_s, {{u"VietaID"_s, org.krasosana}, {u"RisksID"_s, org.troksnis},
                                        {u"Row"_s, u"0"_s}, {u"Col"_s, u"0"_s}});
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vrTroksnis2}, {u"KaitigumsID"_s, kaitTroksnis}});
        add(u"VRisksPasak"_s, {{u"VRisksID"_s, vrTroksnis2}, {u"RisksPasakID"_s, ausuAizsargi}});
        add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, vrTroksnis2}, {u"IALidzGrupaID"_s, dzirdes}});

        startMainWindow();
        pickUnit(org.unit);
        // The commands are enabled only while a risk node is selected.
        select(riskNode(org.vrTroksnis));
    }

    // Reads a key by text with a single query parameter.
    int key(const QString &sql, const QString &text) { return db().scalar(sql, {text}).toInt(); }

    // Every row of a table, keys included, so a link removed and added
    // again shows as a change.
    QStringList rows(const QString &table)
    {
        QStringList out;
        Rows q = db().exec(u"SELECT * FROM %1"_s.arg(table));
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
        // RisksPasak is included, so a renamed or added catalogue measure also counts as a change.
        return rows(u"VRisksKaitigums"_s) + rows(u"VRisksIALidzGrupa"_s) + rows(u"VRisksPasak"_s)
             + rows(u"RisksPasak"_s);
    }
    // The catalogue keys a risk factor links in one link table, in key order.
    QList<int> linked(const QString &table, const QString &keyField, int vrisksID)
    {
        QList<int> out;
        // Sorting by the key makes the comparisons independent of insert order; later additions
        // get larger keys here, as the expected lists assume.
        Rows q = db().exec(u"SELECT %1 FROM %2 WHERE VRisksID = ? ORDER BY %1"_s.arg(keyField, table), {vrisksID});
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    QString pasak(int risksPasakID)
    {
        return db().scalar(u"SELECT Pasak FROM RisksPasak WHERE RisksPasakID = ?"_s, {risksPasakID}).toString();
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
    // Returns null after recording a failure, so a missing item fails the test without crashing
    // setTick.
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
        // Must be queued before the click that opens fmRisksPasakOne, because the handler runs
        // when that dialog opens. It types into edPasak, then saves or cancels.
        scripted.onModal(u"fmRisksPasakOne"_s, [text, save](QDialog *d) {
            fill(d, u"edPasak"_s, text);
            click(d, save ? u"buSaglabat"_s : u"buAtcelt"_s);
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
    // Each command must exist, be connected and be enabled at the risk node selected in SetUp.
    const char *names[] = {"miJKait", "miJIALGrupa", "miRSamPasak"};
    for (const char *name : names) {
        QAction *a = window->action(QString::fromUtf8(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(window->commandConnected(a)) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
    }
    // At a workplace node all three commands are disabled.
    select(workplaceNode(org.metinasana));
    for (const char *name : names)
        EXPECT_FALSE(window->action(QString::fromUtf8(name))->isEnabled()) << name;
}

// Each list shows its catalogue with the present links ticked; OK without
// changing a tick leaves every link and catalogue row as it was.
TEST_P(RiskLinksTest, OkWithoutChangingATickWritesNothing)
{
    // A stored text with stray blanks is left as it is when not edited.
    const int vedinasana = add(u"RisksPasak"_s, {{u"RisksID"_s, org.troksnis}, {u"Pasak"_s, u" Vēdināšana "_s}});
    // This link makes a second ticked measure, so the measure list shows two ticked entries.
    add(u"VRisksPasak"_s, {{u"VRisksID"_s, org.vrTroksnis}, {u"RisksPasakID"_s, vedinasana}});
    const QStringList before = allLinkRows();
    QStringList kait, ial, pasak;
    scripted.onModal(u"fmVRisksKait"_s, [&](QDialog *d) {
        kait = tickedTexts(static_cast<TfmVRisksKait *>(d)->lvKait);
        click(d, u"buOk"_s);
        return -1;
    });
    scripted.onModal(u"fmVRisksIAL"_s, [&](QDialog *d) {
        ial = tickedTexts(static_cast<TfmVRisksIAL *>(d)->lvIAL);
        click(d, u"buOk"_s);
        return -1;
    });
    scripted.onModal(u"fmVRisksPasak"_s, [&](QDialog *d) {
        pasak = tickedTexts(static_cast<TfmVRisksPasak *>(d)->lvPasak);
        click(d, u"buOk"_s);
        return -1;
    });
    // Each trigger consumes the handler queued for its own dialog.
    trigger(window.get(), u"miJKait"_s);
    trigger(window.get(), u"miJIALGrupa"_s);
    trigger(window.get(), u"miRSamPasak"_s);

    EXPECT_EQ(scripted.modalsRun(), (QStringList{u"fmVRisksKait"_s, u"fmVRisksIAL"_s, u"fmVRisksPasak"_s}));
    EXPECT_EQ(kait, QStringList{u"Troksnis virs 85 dB"_s});
    EXPECT_EQ(ial, QStringList{u"Dzirdes aizsardzība"_s});
    // The order of the measures is not what is checked here, so the list is sorted first. The
    // entry with the leading blank sorts first.
    pasak.sort();
    EXPECT_EQ(pasak, (QStringList{u" Vēdināšana "_s, u"Ausu aizsargi"_s}));
    EXPECT_EQ(allLinkRows(), before);
    // No message was shown by any of the three OK clicks.
    EXPECT_TRUE(scripted.shown().isEmpty());
}

TEST_P(RiskLinksTest, HarmListOffersEveryHarmAndUntickingRemovesOnlyThatLink)
{
    for (const bool english : {false, true}) {
        setInterfaceLanguage(english ? 1 : 0);
        scripted.onModal(u"fmVRisksKait"_s, [english](QDialog *d) {
            QTreeWidget *list = static_cast<TfmVRisksKait *>(d)->lvKait;
            EXPECT_EQ(d->windowTitle(), english ? u"List of harms"_s : u"Kaitīgumu saraksts"_s);
            EXPECT_EQ(list->headerItem()->text(0), english ? u"     Harm"_s : u"     Kaitīgums"_s);
            EXPECT_EQ(list->headerItem()->text(2), english ? u"Appendix"_s : u"Pielikums"_s);
            // By annex number, then name; name, period and annex in the columns.
            EXPECT_EQ(texts(list), (QStringList{u"Aerosoli"_s, u"Troksnis virs 85 dB"_s, u"Vibrācija"_s}));
            // Column 1 shows the period and column 2 the annex; the third item, Vibrācija, has
            // period 3 and annex 2.
            EXPECT_EQ(list->topLevelItem(2)->text(1), u"3"_s);
            EXPECT_EQ(list->topLevelItem(2)->text(2), u"2"_s);
            // Returning Rejected closes the dialog without pressing any button, so nothing is
            // saved.
            return int(QDialog::Rejected);
        });
        trigger(window.get(), u"miJKait"_s);
    }
    // The rest of the test runs in Latvian.
    setInterfaceLanguage(0);

    scripted.onModal(u"fmVRisksKait"_s, [](QDialog *d) {
        QTreeWidget *list = static_cast<TfmVRisksKait *>(d)->lvKait;
        // One tick is removed and another added in the same showing, and both changes are written
        // on OK.
        setTick(list, u"Troksnis virs 85 dB"_s, false);
        setTick(list, u"Vibrācija"_s, true);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miJKait"_s);

    EXPECT_EQ(linked(u"VRisksKaitigums"_s, u"KaitigumsID"_s, org.vrTroksnis), QList<int>{kaitVibracija});
    // The catalogue entry and the other risk factor's link stay.
    EXPECT_EQ(linked(u"VRisksKaitigums"_s, u"KaitigumsID"_s, vrTroksnis2), QList<int>{kaitTroksnis});
    // Unticking removes the link only; the three harms (the seed's one and the two added) all
    // remain.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Kaitigums"_s).toInt(), 3);
    // The main window's grid shows the new state at once.
    EXPECT_EQ(column(window->gridKait, 1), QStringList{u"Vibrācija"_s});

    // Cancel after changing ticks writes nothing.
    const QStringList before = allLinkRows();
    scripted.onModal(u"fmVRisksKait"_s, [](QDialog *d) {
        QTreeWidget *list = static_cast<TfmVRisksKait *>(d)->lvKait;
        // The dialog starts from the stored links, so the earlier change is already ticked.
        EXPECT_EQ(tickedTexts(list), QStringList{u"Vibrācija"_s});
        setTick(list, u"Aerosoli"_s, true);
        setTick(list, u"Vibrācija"_s, false);
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(window.get(), u"miJKait"_s);
    EXPECT_EQ(allLinkRows(), before);
}

TEST_P(RiskLinksTest, GroupWindowSavesOnceInOneShowing)
{
    scripted.onModal(u"fmVRisksIAL"_s, [](QDialog *d) {
        auto *w = static_cast<TfmVRisksIAL *>(d);
        // This dialog's OK button is captioned Saglabāt.
        EXPECT_EQ(w->buOk->text(), u"Saglabāt"_s);
        EXPECT_EQ(texts(w->lvIAL), (QStringList{u"Acu aizsardzība"_s, u"Dzirdes aizsardzība"_s}));
        setTick(w->lvIAL, u"Acu aizsardzība"_s, true);
        setTick(w->lvIAL, u"Dzirdes aizsardzība"_s, false);
        // SaveIzmainas is called twice, and OK then saves once more; the links must still end up
        // stored once, not added twice.
        w->SaveIzmainas();
        w->SaveIzmainas();
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miJIALGrupa"_s);

    // There is one group link per risk factor and no duplicate rows.
    EXPECT_EQ(rows(u"VRisksIALidzGrupa"_s).size(), 2);
    EXPECT_EQ(linked(u"VRisksIALidzGrupa"_s, u"IALidzGrupaID"_s, org.vrTroksnis), QList<int>{acu});
    // The second risk factor keeps its own group link unchanged.
    EXPECT_EQ(linked(u"VRisksIALidzGrupa"_s, u"IALidzGrupaID"_s, vrTroksnis2), QList<int>{dzirdes});
    EXPECT_EQ(column(window->gridIALidzeklis, 1), QStringList{u"Acu aizsardzība"_s});

    // The next showing builds the list afresh; Cancel saves nothing.
    scripted.onModal(u"fmVRisksIAL"_s, [](QDialog *d) {
        auto *w = static_cast<TfmVRisksIAL *>(d);
        EXPECT_EQ(tickedTexts(w->lvIAL), QStringList{u"Acu aizsardzība"_s});
        setTick(w->lvIAL, u"Dzirdes aizsardzība"_s, true);
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(window.get(), u"miJIALGrupa"_s);
    EXPECT_EQ(linked(u"VRisksIALidzGrupa"_s, u"IALidzGrupaID"_s, org.vrTroksnis), QList<int>{acu});
}

TEST_P(RiskLinksTest, MeasureWindowShowsTheRiskAndItsMeasuresOnly)
{
    // The handler reads the risk's texts in read-only fields at the top and lists only this risk's
    // measures.
    scripted.onModal(u"fmVRisksPasak"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmVRisksPasak *>(d);
        EXPECT_EQ(d->windowTitle(), u"Riska samazināšanas pasākumu saraksts"_s);
        EXPECT_EQ(w->edFaktors->text(), u"Fizikālie"_s);
        EXPECT_EQ(w->edRisks->text(), u"Troksnis"_s);
        EXPECT_EQ(w->edCelonis->text(), u"Kompresors"_s);
        EXPECT_EQ(w->edNovertejums->text(), u"Virs 85 dB"_s);
        EXPECT_TRUE(w->edFaktors->isReadOnly());
        EXPECT_EQ(texts(w->lvPasak), (QStringList{u"Ausu aizsargi"_s, u"Skaņas izolācija"_s}));
        // The first measure is current and the list has the focus, so Enter acts on it straight
        // away.
        EXPECT_EQ(w->lvPasak->currentItem(), w->lvPasak->topLevelItem(0));
        EXPECT_TRUE(w->lvPasak->hasFocus());

        // The single-measure dialog gets the risk's texts disabled and the
        // measure enabled with the focus.
        scripted.onModal(u"fmRisksPasakOne"_s, [](QDialog *one) {
            auto *o = static_cast<TfmRisksPasakOne *>(one);
            EXPECT_EQ(o->edRisks->text(), u"Troksnis"_s);
            EXPECT_EQ(o->edNovertejums->text(), u"Virs 85 dB"_s);
            for (QLineEdit *e : {o->edFaktors, o->edRisks, o->edCelonis, o->edNovertejums})
                EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
            EXPECT_TRUE(o->edPasak->isEnabled());
            EXPECT_TRUE(o->edPasak->hasFocus());
            EXPECT_EQ(o->edPasak->text(), u"Ausu aizsargi"_s);
            return int(QDialog::Rejected);
        });
        // Return on the list edits the current measure instead of pressing OK, as the check on the
        // next line confirms.
        QTest::keyClick(w->lvPasak, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible()) << "Enter edits, it does not close the window";

        // Editing with nothing selected asks for a choice.
        w->lvPasak->clearSelection();
        // With no selection, Edit shows the message asserted below and opens no single-measure
        // dialog, so fmRisksPasakOne appears only once in the dialogs run.
        click(d, u"buLabot"_s);
        return int(QDialog::Rejected);
    });
    trigger(window.get(), u"miRSamPasak"_s);
    EXPECT_EQ(scripted.modalsRun(), (QStringList{u"fmVRisksPasak"_s, u"fmRisksPasakOne"_s}));
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.last().text, u"Izvēlēties no saraksta riska samazināšanas pasākuma vērtību!"_s);
}

// Editing a ticked measure's text renames the catalogue measure, seen at every
// workplace that links it; a new ticked measure becomes a catalogue measure
// and a link; a new unticked one and the edit of an unticked one are dropped.
TEST_P(RiskLinksTest, SavedMeasuresChangeTheCatalogueAndTheLinks)
{
    scripted.onModal(u"fmVRisksPasak"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmVRisksPasak *>(d);
        // Ausu aizsargi is ticked, so its edited text is saved with the blanks around it trimmed.
        w->lvPasak->setCurrentItem(item(w->lvPasak, u"Ausu aizsargi"_s));
        enterMeasure(u"  Austiņas  "_s);
        click(d, u"buLabot"_s);
        // Skaņas izolācija is not ticked, so its edit is dropped on OK.
        w->lvPasak->setCurrentItem(item(w->lvPasak, u"Skaņas izolācija"_s));
        enterMeasure(u"Izolācija, nesaglabāta"_s);
        click(d, u"buLabot"_s);
        // The new text is trimmed, and the new entry becomes the current item.
        enterMeasure(u" Apmācība "_s);
        click(d, u"buJauns"_s);
        EXPECT_EQ(w->lvPasak->currentItem(), item(w->lvPasak, u"Apmācība"_s));
        // This new entry is left unticked, so it is never written to the catalogue.
        enterMeasure(u"Neatzīmēts"_s);
        click(d, u"buJauns"_s);
        setTick(w->lvPasak, u"Apmācība"_s, true);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miRSamPasak"_s);

    EXPECT_EQ(pasak(ausuAizsargi), u"Austiņas"_s);
    EXPECT_EQ(pasak(izolacija), u"Skaņas izolācija"_s);
    const int apmaciba = key(u"SELECT RisksPasakID FROM RisksPasak WHERE Pasak = ?"_s, u"Apmācība"_s);
    ASSERT_GT(apmaciba, 0);
    // A new measure is added to the catalogue under the risk of the selected risk factor.
    EXPECT_EQ(db().scalar(u"SELECT RisksID FROM RisksPasak WHERE RisksPasakID = ?"_s, {apmaciba}).toInt(), org.troksnis);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM RisksPasak WHERE Pasak = ?"_s, {u"Neatzīmēts"_s}).toInt(), 0);
    EXPECT_EQ(linked(u"VRisksPasak"_s, u"RisksPasakID"_s, org.vrTroksnis), (QList<int>{ausuAizsargi, apmaciba}));
    // The grid lists the linked measures by text, so Apmācība comes before Austiņas.
    EXPECT_EQ(column(window->gridPasak, 0), (QStringList{u"Apmācība"_s, u"Austiņas"_s}));

    // The other workplace linking the measure shows the new text.
    select(riskNode(vrTroksnis2));
    // The second risk factor links the same catalogue key, so the rename shows there too.
    EXPECT_EQ(column(window->gridPasak, 0), QStringList{u"Austiņas"_s});

    // Unticking there removes only its link; the catalogue measure stays.
    scripted.onModal(u"fmVRisksPasak"_s, [](QDialog *d) {
        setTick(static_cast<TfmVRisksPasak *>(d)->lvPasak, u"Austiņas"_s, false);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miRSamPasak"_s);
    EXPECT_TRUE(linked(u"VRisksPasak"_s, u"RisksPasakID"_s, vrTroksnis2).isEmpty());
    EXPECT_EQ(linked(u"VRisksPasak"_s, u"RisksPasakID"_s, org.vrTroksnis), (QList<int>{ausuAizsargi, apmaciba}));
    EXPECT_EQ(pasak(ausuAizsargi), u"Austiņas"_s);
    // The grid at the second risk factor is empty at once, without reselecting the node.
    EXPECT_EQ(window->gridPasak->model()->rowCount(), 0);
}

TEST_P(RiskLinksTest, CancelDiscardsNewAndEditedMeasures)
{
    const QStringList before = allLinkRows();
    scripted.onModal(u"fmVRisksPasak"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmVRisksPasak *>(d);
        w->lvPasak->setCurrentItem(item(w->lvPasak, u"Ausu aizsargi"_s));
        // A rename, a new measure and two new ticks, all discarded by the Cancel below.
        enterMeasure(u"Austiņas"_s);
        click(d, u"buLabot"_s);
        enterMeasure(u"Apmācība"_s);
        click(d, u"buJauns"_s);
        setTick(w->lvPasak, u"Apmācība"_s, true);
        setTick(w->lvPasak, u"Skaņas izolācija"_s, true);
        click(d, u"buCancel"_s);
        return -1;
    });
    trigger(window.get(), u"miRSamPasak"_s);
    EXPECT_EQ(allLinkRows(), before);

    // The next showing starts from the catalogue again.
    scripted.onModal(u"fmVRisksPasak"_s, [](QDialog *d) {
        // The list is rebuilt from the catalogue, so neither the renamed text nor the new entry
        // reappears.
        EXPECT_EQ(texts(static_cast<TfmVRisksPasak *>(d)->lvPasak),
                  (QStringList{u"Ausu aizsargi"_s, u"Skaņas izolācija"_s}));
        return int(QDialog::Rejected);
    });
    trigger(window.get(), u"miRSamPasak"_s);
}

TEST_P(RiskLinksTest, DuplicateNewMeasureIsRefusedAndTheWindowStaysOpen)
{
    scripted.onModal(u"fmVRisksPasak"_s, [&](QDialog *d) {
        auto *w = static_cast<TfmVRisksPasak *>(d);
        // Compared trimmed and exactly: case matters, an edited text counts.
        w->lvPasak->setCurrentItem(item(w->lvPasak, u"Skaņas izolācija"_s));
        // Skaņas izolācija is renamed in the list only to Izolācija, so that text becomes taken.
        enterMeasure(u"Izolācija"_s);
        click(d, u"buLabot"_s);
        // " Ausu aizsargi " matches after trimming and "Izolācija" matches the edited text; each
        // is refused with one error message, and the dialog stays open.
        for (const char *text : {" Ausu aizsargi ", "Izolācija"}) {
            enterMeasure(QString::fromUtf8(text));
            click(d, u"buJauns"_s);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(scripted.shown().size(), 1) << text;
            if (scripted.shown().isEmpty())
                continue;
            EXPECT_EQ(scripted.last().kind, MessageKind::Error);
            EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
            EXPECT_EQ(scripted.last().text, u"Riskam samazināšanas pasākums ar tādu nosaukumu jau ir ievadīts."_s);
            // Messages are cleared so that the next text's count starts from zero.
            scripted.clear();
        }
        EXPECT_EQ(texts(w->lvPasak), (QStringList{u"Ausu aizsargi"_s, u"Izolācija"_s}));
        // A text differing only in case is accepted.
        enterMeasure(u"ausu aizsargi"_s);
        click(d, u"buJauns"_s);
        EXPECT_TRUE(scripted.shown().isEmpty());
        setTick(w->lvPasak, u"ausu aizsargi"_s, true);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miRSamPasak"_s);
    // The catalogue holds the two earlier measures plus the lower-case one; the rename is not
    // among them.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM RisksPasak WHERE RisksID = ?"_s, {org.troksnis}).toInt(), 3);
    EXPECT_EQ(pasak(izolacija), u"Skaņas izolācija"_s) << "an edit of an unticked measure is not saved";
}

// The writes behind the windows: a link already there (added since the list
// was read) is not doubled, and a failing save leaves nothing half done.
TEST_P(RiskLinksTest, SavesAreAllOrNothingAndNeverDoubleALink)
{
    // kaitTroksnis is already linked, so only Aerosoli is added; the first link is not doubled.
    links::applyLinks(db(), links::Family::Harm, org.vrTroksnis, {{kaitTroksnis, true}, {kaitAerosoli, true}});
    EXPECT_EQ(linked(u"VRisksKaitigums"_s, u"KaitigumsID"_s, org.vrTroksnis), (QList<int>{kaitTroksnis, kaitAerosoli}));

    const QStringList before = allLinkRows();
    // A zero key marks a new measure, as in the other tests; the rename of the first item must not
    // survive the failure of the third.
    const QList<links::MeasureItem> items{
        {ausuAizsargi, u"Austiņas"_s, true, true},
        {izolacija, u"Skaņas izolācija"_s, true, false},
        {0, QString(300, QLatin1Char('x')), true, false}, // too long for the field
    };
    // The overlong text makes the save throw InputError after the earlier items were handled, and
    // the table check afterwards shows that none of their changes was kept.
    EXPECT_THROW(links::saveMeasureList(db(), org.vrTroksnis, org.troksnis, items), InputError);
    EXPECT_EQ(allLinkRows(), before);
}

// Another user put another catalogue risk in the risk factor's place, or
// deleted a ticked measure, while the measure list was open: nothing of the
// list is linked, and the user is told why.
TEST_P(RiskLinksTest, MeasuresChangedMeanwhileAreNeverLinkedUnseen)
{
    // The second risk factor now points at another catalogue risk, while the saves below still
    // assume Troksnis.
    execWrite(u"UPDATE VRisks SET RisksID = ? WHERE VRisksID = ?"_s, {org.putekli, vrTroksnis2});
    const QStringList before = allLinkRows();
    // Both the plain link save and the measure-list save must refuse, with the same message.
    const std::vector<std::function<void()>> saves{
        [&] { links::applyLinks(db(), links::Family::Measure, vrTroksnis2, {{izolacija, true}}); },
        [&] {
            links::saveMeasureList(db(), vrTroksnis2, org.troksnis,
                                   {{izolacija, u"Skaņas izolācija"_s, true, false}, {0, u"Jauns"_s, true, false}});
        },
    };
    for (const auto &save : saves) {
        try {
            save();
            ADD_FAILURE() << "linked to a risk factor whose risk changed";
        } catch (const DbError &e) {
            // The message comes from changedMeanwhileText with an empty argument.
            EXPECT_EQ(e.message(), changedMeanwhileText({}));
        }
    }
    EXPECT_EQ(allLinkRows(), before);
    // The new measure Jauns was not added to the catalogue either.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RisksPasak WHERE Pasak = 'Jauns'"_s), 0);

    // A ticked measure another user deleted meanwhile is not skipped unseen.
    const int gone = add(u"RisksPasak"_s, {{u"RisksID"_s, org.troksnis}, {u"Pasak"_s, u"Dzēšams"_s}});
    execWrite(u"DELETE FROM RisksPasak WHERE RisksPasakID = ?"_s, {gone});
    try {
        links::saveMeasureList(db(), org.vrTroksnis, org.troksnis,
                               {{izolacija, u"Skaņas izolācija"_s, true, false}, {gone, u"Dzēšams"_s, true, false}});
        ADD_FAILURE() << "a ticked measure that is gone was skipped";
    } catch (const DbError &e) {
        // The whole list is refused, including the still-valid Skaņas izolācija link.
        EXPECT_EQ(e.message(), u"Atzīmēto pasākumu pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."_s);
    }
    EXPECT_EQ(allLinkRows(), before);
}

// Runs every test of the fixture once for each database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(RiskLinksTest);

} // namespace
} // namespace risks::test
