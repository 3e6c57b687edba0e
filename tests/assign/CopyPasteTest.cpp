/*
 * Checks copying a workplace or a single risk factor in the tree and pasting it elsewhere through
 * the paste windows. The fixture adds two workers at Metināšana, one of them with two instructions
 * and a tool, and selects that workplace. parts reduces a workplace to row counts in a fixed
 * order: placements, instructions, tools, risks, assessed risks, harms, measures and groups. Tests
 * compare those lists before and after a paste. pasteWorkplace and pasteRisk register a handler
 * for the paste window, let the test change its fields and boxes, press a button, and then trigger
 * the paste command, which runs the window synchronously.
 */
#include "support/MainFixture.h"

#include "tree/TreeNode.h"
#include "assign/CopyPasteCommands.h"
#include "assign/CopyRisks.h"
#include "assign/CopyVieta.h"
#include "data/Dati.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// The small organisation with workers at Metināšana: Ozols holding two
// instructions and a tool there, Bērziņa holding nothing. Metināšana has
// Troksnis (assessed, with a harm, a measure and a group) and Vibrācija.
class CopyPasteTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The job title gives the first worker's node its profession text and code.
        const int amats = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
        ozols = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"AmatsID"_s, amats}, {u"Numurs"_s, u"0042"_s},
                                     {u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Jānis"_s}});
        berzina = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Bērziņa"_s}, {u"Vards"_s, u"Anna"_s}});
        const int i1 = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-1"_s}, {u"Instrukcija"_s, u"Darba drošība"_s}});
        const int i2 = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-2"_s}, {u"Instrukcija"_s, u"Ugunsdrošība"_s}});
        const int tool = add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, 1}, {u"Instruments"_s, u"Slīpmašīna"_s}});
        // Only the first worker's placement gets instructions and a tool. The second placement
        // stays bare.
        const int vp = add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, ozols}});
        add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, berzina}});
        for (const int i : {i1, i2})
            add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vp}, {u"InstrukcijaID"_s, i}});
        add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, vp}, {u"InstrumentsID"_s, tool}});

        // The window starts after all rows are added, so the tree already shows them.
        startMainWindow();
        pickUnit(org.unit);
        select(workplaceNode(org.metinasana));
    }

    int count(const char *sql, const QVariantList &values = {})
    {
        // Returns the first column of the first row as an int. It is used both for counts and for
        // single keys.
        return db().scalar(QString::fromUtf8(sql), values).toInt();
    }
    // How many rows of each kind hang from a workplace.
    QList<int> parts(int vietaID)
    {
        const QVariantList v{vietaID};
        // The order of the list is fixed, and every expected QList<int> in the tests depends on
        // it.
        return {count("SELECT COUNT(*) FROM VPersonals WHERE VietaID=?", v),
                count("SELECT COUNT(*) FROM VPersInstr INNER JOIN VPersonals "
                      "ON VPersInstr.VPersonalsID = VPersonals.VPersonalsID WHERE VietaID=?", v),
                count("SELECT COUNT(*) FROM VPersInstrum INNER JOIN VPersonals "
                      "ON VPersInstrum.VPersonalsID = VPersonals.VPersonalsID WHERE VietaID=?", v),
                count("SELECT COUNT(*) FROM VRisks WHERE VietaID=?", v),
                count("SELECT COUNT(*) FROM VRisks WHERE VietaID=? AND Novertejums IS NOT NULL", v),
                count("SELECT COUNT(*) FROM VRisksKaitigums INNER JOIN VRisks "
                      "ON VRisksKaitigums.VRisksID = VRisks.VRisksID WHERE VietaID=?", v),
                count("SELECT COUNT(*) FROM VRisksPasak INNER JOIN VRisks "
                      "ON VRisksPasak.VRisksID = VRisks.VRisksID WHERE VietaID=?", v),
                count("SELECT COUNT(*) FROM VRisksIALidzGrupa INNER JOIN VRisks "
                      "ON VRisksIALidzGrupa.VRisksID = VRisks.VRisksID WHERE VietaID=?", v)};
    }
    // The pasted workplace is taken to be the one with the highest key.
    int newestVieta() { return count("SELECT MAX(VietaID) FROM Vieta"); }
    QStringList children(QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
    // Pastes the copied workplace, first letting edit change the window.
    void pasteWorkplace(const std::function<void(TfmCopyVieta *)> &edit, bool ok = true)
    {
        // The handler presses OK or Cancel itself, so the paste window never waits for input.
        scripted.onModal(u"fmCopyVieta"_s, [edit, ok](QDialog *d) {
            edit(static_cast<TfmCopyVieta *>(d));
            click(d, ok ? u"buOk"_s : u"buCancel"_s);
            return -1;
        });
        trigger(window.get(), u"miPaste"_s);
    }
    void pasteRisk(const std::function<void(TfmCopyRisks *)> &edit)
    {
        scripted.onModal(u"fmCopyRisks"_s, [edit](QDialog *d) {
            edit(static_cast<TfmCopyRisks *>(d));
            click(d, u"buOk"_s);
            return -1;
        });
        trigger(window.get(), u"miPasteRisks"_s);
    }

    int ozols = 0, berzina = 0;
};

TEST_P(CopyPasteTest, PasteIsEnabledOnlyAfterACopyAndAtEnvironmentOrWorkplace)
{
    // Before any copy, copying is enabled but neither paste command is.
    QAction *paste = window->action(u"miPaste"_s);
    QAction *pasteRisks = window->action(u"miPasteRisks"_s);
    EXPECT_TRUE(window->action(u"miCopy"_s)->isEnabled());
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(pasteRisks->isEnabled());
    trigger(window.get(), u"miCopy"_s);
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(window->poPaste->isEnabled());
    EXPECT_FALSE(pasteRisks->isEnabled());
    // The environment node, the workplace's parent, also accepts a workplace paste.
    select(workplaceNode(org.metinasana)->parent());
    EXPECT_TRUE(paste->isEnabled());
    // On a risk node the workplace paste is disabled, while copying that risk factor is enabled.
    select(riskNode(org.vrTroksnis));
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_TRUE(window->action(u"miCopyRisks"_s)->isEnabled());
    trigger(window.get(), u"miCopyRisks"_s);
    // After a risk is copied, another workplace accepts the risk paste.
    select(workplaceNode(org.krasosana));
    EXPECT_TRUE(pasteRisks->isEnabled());
    EXPECT_TRUE(window->poPasteRisks->isEnabled());
}

// Everything ticked: a new workplace with the same workers, instructions,
// tools, risk factors, assessments and links, under its own keys, shown
// as a selected node with its employees and then its risks by name.
TEST_P(CopyPasteTest, FullPasteCopiesEveryPartAndShowsTheNewNodes)
{
    trigger(window.get(), u"miCopy"_s);
    const QList<int> source = parts(org.metinasana);
    pasteWorkplace([this](TfmCopyVieta *w) {
        EXPECT_EQ(w->windowTitle(), u"Darba vietas ievietošana"_s);
        EXPECT_EQ(w->edVieta->text(), u"Metināšana"_s);
        // The window starts with the source's name and count, and every part box is ticked and
        // enabled.
        EXPECT_EQ(w->edSkaits->text(), u"2"_s);
        EXPECT_EQ(w->chDarb->text(), u"Ievietot darbiniekus "_s);
        for (QCheckBox *box : {w->chDarb, w->chInstr, w->chInstrum, w->chRisks, w->chRNovert, w->chKait, w->chPasak,
                               w->chIAL})
            EXPECT_TRUE(box->isChecked() && box->isEnabled()) << box->objectName().toStdString();
        // The name and description are trimmed when stored (checked below), and the count is
        // stored as typed.
        fill(w, u"edVieta"_s, u"  Metināšana 2 "_s);
        fill(w, u"edSkaits"_s, u"21"_s);
        fill(w, u"meApraksts"_s, u"  Otrā maiņa "_s);
    });
    const int vieta = newestVieta();
    ASSERT_NE(vieta, org.metinasana);
    // The new workplace has the same number of each part as the source, and the source keeps its
    // own.
    EXPECT_EQ(parts(vieta), source);
    EXPECT_EQ(parts(org.metinasana), source);
    Rows q = db().exec(u"SELECT Vieta, Apraksts, Skaits, VideID FROM Vieta WHERE VietaID=?"_s, {vieta});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"Metināšana 2"_s);
    EXPECT_EQ(q.value(1).toString(), u"Otrā maiņa"_s);
    EXPECT_EQ(q.value(2).toInt(), 21);
    EXPECT_EQ(q.value(3).toInt(), org.cehs);
    // The assessment's Pask value is copied along with the risk row.
    EXPECT_EQ(db().scalar(u"SELECT Pask FROM VRisks WHERE VietaID=? AND RisksID=?"_s, {vieta, org.troksnis}),
              vrisks(org.vrTroksnis, u"Pask"_s));

    QTreeWidgetItem *node = workplaceNode(vieta);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(window->selectedNode(), node);
    // The node shows the name, a dash and the count with its ending, and it lands in the source's
    // environment.
    EXPECT_EQ(node->text(0), u"Metināšana 2 - 21 vieta"_s);
    EXPECT_EQ(node->parent(), workplaceNode(org.metinasana)->parent());
    EXPECT_TRUE(node->isExpanded());
    const QStringList texts = children(node);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts.contains(u"Ozols Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)"_s));
    // Children show the workers first, then the risks by name. An assessed risk starts with its
    // assessment, and an unassessed one starts with " ----    ".
    EXPECT_EQ(texts.mid(2), (QStringList{u"2-3-IV,  Troksnis"_s, u" ----    Vibrācija"_s}));
    // Every node's record names the rows it shows.
    for (int i = 0; i < node->childCount(); ++i) {
        const TTreeNodeData *d = nodeData(node->child(i));
        EXPECT_EQ(d->VietaID, vieta);
        // A non-zero VRisksID marks a risk node. Otherwise, the node points to a placement.
        if (d->VRisksID) {
            EXPECT_EQ(count("SELECT VietaID FROM VRisks WHERE VRisksID=?", {d->VRisksID}), vieta);
        } else {
            EXPECT_EQ(count("SELECT VietaID FROM VPersonals WHERE VPersonalsID=?", {d->VPersonalsID}), vieta);
        }
    }
}

// Each unticked box leaves out its part and only its part.
TEST_P(CopyPasteTest, UntickedPartsAreLeftOut)
{
    // Source counts in parts order. Each case below differs only in the unticked part and the
    // parts that hang from it.
    const QList<int> all = parts(org.metinasana); // 2 workers, 2 instr, 1 tool, 2 risks, 1 assessed, 1, 1, 1
    struct Case
    {
        const char *box;
        QList<int> expected;
    };
    // Unticking workers also drops their instructions and tools, and unticking risks drops every
    // risk part. Unticking assessments keeps the harms, measures and groups.
    const Case cases[] = {
        {"chDarb", {0, 0, 0, 2, 1, 1, 1, 1}},  {"chInstr", {2, 0, 1, 2, 1, 1, 1, 1}},
        {"chInstrum", {2, 2, 0, 2, 1, 1, 1, 1}}, {"chRisks", {2, 2, 1, 0, 0, 0, 0, 0}},
        {"chRNovert", {2, 2, 1, 2, 0, 1, 1, 1}}, {"chKait", {2, 2, 1, 2, 1, 0, 1, 1}},
        {"chPasak", {2, 2, 1, 2, 1, 1, 0, 1}},   {"chIAL", {2, 2, 1, 2, 1, 1, 1, 0}},
    };
    ASSERT_EQ(all, (QList<int>{2, 2, 1, 2, 1, 1, 1, 1}));
    trigger(window.get(), u"miCopy"_s);
    for (const Case &c : cases) {
        // Clicking a box unticks it, because every box starts ticked.
        pasteWorkplace([&c](TfmCopyVieta *w) { click(w, QString::fromUtf8(c.box)); });
        const int vieta = newestVieta();
        EXPECT_EQ(parts(vieta), c.expected) << c.box;
        // Without assessments, the pasted Troksnis shows the unassessed " ----    " prefix.
        if (QString::fromUtf8(c.box) == u"chRNovert"_s) {
            EXPECT_EQ(children(workplaceNode(vieta)).mid(2),
                      (QStringList{u" ----    Troksnis"_s, u" ----    Vibrācija"_s}));
        }
        // A paste selects the new node, so the source is reselected and every case pastes into the
        // same environment.
        select(workplaceNode(org.metinasana));
    }
}

// The count's ending on the node, and a blank name and count.
TEST_P(CopyPasteTest, NameAndCountOfThePastedWorkplace)
{
    // The cases show 1 and 21 taking "vieta" and 11 and 0 taking "vietas". A blank count is stored
    // as 0.
    const std::pair<const char *, const char *> cases[] = {
        {"21", "X - 21 vieta"}, {"11", "X - 11 vietas"}, {"0", "X - 0 vietas"}, {"1", "X - 1 vieta"}, {"", "X - 0 vietas"}};
    trigger(window.get(), u"miCopy"_s);
    for (const auto &[number, text] : cases) {
        pasteWorkplace([number](TfmCopyVieta *w) {
            fill(w, u"edVieta"_s, u"X"_s);
            fill(w, u"edSkaits"_s, QString::fromUtf8(number));
        });
        EXPECT_EQ(workplaceNode(newestVieta())->text(0), QString::fromUtf8(text));
        // toInt of an empty string is 0, which matches the blank case's stored Skaits.
        EXPECT_EQ(count("SELECT Skaits FROM Vieta WHERE VietaID=?", {newestVieta()}), QString(QString::fromUtf8(number)).toInt());
    }
    pasteWorkplace([](TfmCopyVieta *w) {
        fill(w, u"edVieta"_s, u"   "_s);
        fill(w, u"meApraksts"_s, u"  "_s);
    });
    // A name of only spaces becomes the default name, and a blank description is stored as NULL.
    EXPECT_EQ(db().scalar(u"SELECT Vieta FROM Vieta WHERE VietaID=?"_s, {newestVieta()}).toString(),
              u"Jauna darba vieta"_s);
    EXPECT_TRUE(db().scalar(u"SELECT Apraksts FROM Vieta WHERE VietaID=?"_s, {newestVieta()}).isNull());
}

// A workplace with nothing attached offers nothing; pasting twice gives two
// workplaces; Cancel writes nothing.
TEST_P(CopyPasteTest, EmptySourceTwoPastesAndCancel)
{
    const int empty = add(u"Vieta"_s, {{u"VideID"_s, org.cehs}, {u"Vieta"_s, u"Noliktava"_s}});
    // Reloading the unit rebuilds the tree so that the workplace added here gets a node.
    window->cbStrVienChange();
    select(workplaceNode(empty));
    trigger(window.get(), u"miCopy"_s);
    select(workplaceNode(empty)->parent());
    const int before = count("SELECT COUNT(*) FROM Vieta");
    // Cancelling the paste window writes no workplace.
    pasteWorkplace([](TfmCopyVieta *) {}, false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vieta"), before);
    for (int i = 0; i < 2; ++i)
        pasteWorkplace([](TfmCopyVieta *w) {
            // A source with nothing attached offers every box unticked and disabled.
            for (QCheckBox *box : {w->chDarb, w->chInstr, w->chInstrum, w->chRisks, w->chRNovert, w->chKait,
                                   w->chPasak, w->chIAL})
                EXPECT_TRUE(!box->isChecked() && !box->isEnabled()) << box->objectName().toStdString();
            EXPECT_EQ(w->edSkaits->text(), QString());
            // Leaving the count empty writes 0 into it.
            QFocusEvent leave(QEvent::FocusOut);
            QCoreApplication::sendEvent(w->edSkaits, &leave);
            EXPECT_EQ(w->edSkaits->text(), u"0"_s);
        });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vieta"), before + 2);
    const int second = newestVieta();
    // The second paste copies nothing but the name, and its node has no children.
    EXPECT_EQ(parts(second), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(workplaceNode(second), nullptr);
    EXPECT_EQ(workplaceNode(second)->childCount(), 0);
    EXPECT_EQ(workplaceNode(second)->text(0), u"Noliktava - 0 vietas"_s);
}

// A copied workplace removed behind the program's back pastes nothing: no
// window, no rows, and the paste items go off.
TEST_P(CopyPasteTest, VanishedSourceWorkplacePastesNothing)
{
    const int gone = add(u"Vieta"_s, {{u"VideID"_s, org.cehs}, {u"Vieta"_s, u"Noliktava"_s}});
    window->cbStrVienChange();
    select(workplaceNode(gone));
    trigger(window.get(), u"miCopy"_s);
    // The workplace is deleted directly in the database, so the copy buffer still names it.
    db().transact([&] { db().exec(u"DELETE FROM Vieta WHERE VietaID=?"_s, {gone}); });
    select(workplaceNode(org.metinasana));
    const int before = count("SELECT COUNT(*) FROM Vieta");
    trigger(window.get(), u"miPaste"_s);
    // The paste sees the source is gone before opening any window and turns the paste items off.
    EXPECT_FALSE(scripted.modalsRun().contains(u"fmCopyVieta"_s));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vieta"), before);
    EXPECT_FALSE(window->miPaste->isEnabled());
}

// A database error in the middle of a paste leaves no rows behind and is
// shown as an error.
TEST_P(CopyPasteTest, FailedPasteLeavesNothing)
{
    trigger(window.get(), u"miCopy"_s);
    const int vietas = count("SELECT COUNT(*) FROM Vieta");
    const int placements = count("SELECT COUNT(*) FROM VPersonals");
    const int risks = count("SELECT COUNT(*) FROM VRisks");
    // Dropping a table the paste writes to makes it fail partway through.
    db().transact([&] { db().exec(u"DROP TABLE VRisksIALidzGrupa"_s); });
    pasteWorkplace([](TfmCopyVieta *) {});
    // The failure is shown as an error and no rows of any kind remain, so the earlier inserts did
    // not persist.
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vieta"), vietas);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VPersonals"), placements);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VRisks"), risks);
    // The environment still has its two workplace nodes, because no new node was added.
    EXPECT_EQ(workplaceNode(org.metinasana)->parent()->childCount(), 2);
}

// A risk factor goes with its assessment and links to another workplace;
// its own workplace and one that has the risk already refuse it.
TEST_P(CopyPasteTest, RiskPasteCopiesTheFactorOnceAndRefusesDuplicates)
{
    select(riskNode(org.vrTroksnis));
    trigger(window.get(), u"miCopyRisks"_s);
    select(workplaceNode(org.metinasana));
    trigger(window.get(), u"miPasteRisks"_s);
    // Pasting a risk factor back into its own workplace is refused with a message.
    EXPECT_EQ(scripted.last().text, u"Nevar risku ievietot darba vietā no kuras tas ir paņemts."_s);

    select(workplaceNode(org.krasosana));
    const QList<int> before = parts(org.krasosana);
    pasteRisk([](TfmCopyRisks *w) {
        EXPECT_EQ(w->windowTitle(), u"Riska faktora ievietošana"_s);
        EXPECT_EQ(w->edRisks->text(), u"Troksnis"_s);
        for (QCheckBox *box : {w->chRNovert, w->chKait, w->chPasak, w->chIAL})
            EXPECT_TRUE(box->isChecked() && box->isEnabled());
        // Measures are left out. The other parts come with the risk.
        click(w, u"chPasak"_s);
    });
    // Krāsošana gains the risk, its assessment, a harm and a group, while its measure count stays
    // 0.
    EXPECT_EQ(parts(org.krasosana), (QList<int>{before[0], before[1], before[2], 2, 2, 1, 0, 1}));
    EXPECT_EQ(db().scalar(u"SELECT Novertejums FROM VRisks WHERE VietaID=? AND RisksID=?"_s,
                          {org.krasosana, org.troksnis}).toString(),
              u"2-3-IV"_s);
    EXPECT_TRUE(children(workplaceNode(org.krasosana)).contains(u"2-3-IV,  Troksnis"_s));
    // The copy buffer records the workplace the risk was pasted into.
    EXPECT_EQ(window->CopyBuf.PasteVietaID, org.krasosana);

    scripted.clear();
    trigger(window.get(), u"miPasteRisks"_s);
    // A workplace that already has the risk refuses it again, and its risk count stays 2.
    EXPECT_EQ(scripted.last().text, u"Ievietošana nav iespējama, jo darba vietā šāds risks jau ir reģistrēts."_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VRisks WHERE VietaID=?", {org.krasosana}), 2);
}

// A risk factor deleted after it was copied pastes nothing, silently.
TEST_P(CopyPasteTest, DeletedRiskFactorPastesNothing)
{
    select(riskNode(org.vrVibracija));
    trigger(window.get(), u"miCopyRisks"_s);
    // The copied risk row is deleted in the database after the copy.
    db().transact([&] { db().exec(u"DELETE FROM VRisks WHERE VRisksID=?"_s, {org.vrVibracija}); });
    select(workplaceNode(org.krasosana));
    const int children = workplaceNode(org.krasosana)->childCount();
    // The check inside runs only if the paste window is shown.
    pasteRisk([](TfmCopyRisks *w) { EXPECT_TRUE(w->chRNovert->isChecked()); });
    EXPECT_EQ(count("SELECT COUNT(*) FROM VRisks WHERE VietaID=?", {org.krasosana}), 1);
    EXPECT_EQ(workplaceNode(org.krasosana)->childCount(), children);
    // Nothing is added, no node appears and no message is shown.
    EXPECT_TRUE(scripted.shown().isEmpty());
}

} // namespace

// Runs every test of the fixture once per database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(CopyPasteTest);

} // namespace risks::test
