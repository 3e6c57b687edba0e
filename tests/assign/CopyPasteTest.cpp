#include "support/MainFixture.h"

#include "app/TreeNode.h"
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
        const int amats = add(s("Amats"), {{s("Amats"), s("Metinātājs")}, {s("AmatsKods"), s("7212")}});
        ozols = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("AmatsID"), amats}, {s("Numurs"), s("0042")},
                                     {s("Uzvards"), s("Ozols")}, {s("Vards"), s("Jānis")}});
        berzina = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("Uzvards"), s("Bērziņa")}, {s("Vards"), s("Anna")}});
        const int i1 = add(s("Instrukcija"), {{s("InstrKods"), s("I-1")}, {s("Instrukcija"), s("Darba drošība")}});
        const int i2 = add(s("Instrukcija"), {{s("InstrKods"), s("I-2")}, {s("Instrukcija"), s("Ugunsdrošība")}});
        const int tool = add(s("Instruments"), {{s("InstrumentsGrupaID"), 1}, {s("Instruments"), s("Slīpmašīna")}});
        const int vp = add(s("VPersonals"), {{s("VietaID"), org.metinasana}, {s("PersonalsID"), ozols}});
        add(s("VPersonals"), {{s("VietaID"), org.metinasana}, {s("PersonalsID"), berzina}});
        for (const int i : {i1, i2})
            add(s("VPersInstr"), {{s("VPersonalsID"), vp}, {s("InstrukcijaID"), i}});
        add(s("VPersInstrum"), {{s("VPersonalsID"), vp}, {s("InstrumentsID"), tool}});

        startMainWindow();
        pickUnit(org.unit);
        select(workplaceNode(org.metinasana));
    }

    int count(const char *sql, const QVariantList &values = {})
    {
        return db().scalar(s(sql), values).toInt();
    }
    // How many rows of each kind hang from a workplace.
    QList<int> parts(int vietaID)
    {
        const QVariantList v{vietaID};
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
        scripted.onModal(s("fmCopyVieta"), [edit, ok](QDialog *d) {
            edit(static_cast<TfmCopyVieta *>(d));
            click(d, ok ? s("buOk") : s("buCancel"));
            return -1;
        });
        trigger(window.get(), s("miPaste"));
    }
    void pasteRisk(const std::function<void(TfmCopyRisks *)> &edit)
    {
        scripted.onModal(s("fmCopyRisks"), [edit](QDialog *d) {
            edit(static_cast<TfmCopyRisks *>(d));
            click(d, s("buOk"));
            return -1;
        });
        trigger(window.get(), s("miPasteRisks"));
    }

    int ozols = 0, berzina = 0;
};

TEST_P(CopyPasteTest, PasteIsEnabledOnlyAfterACopyAndAtEnvironmentOrWorkplace)
{
    QAction *paste = window->action(s("miPaste"));
    QAction *pasteRisks = window->action(s("miPasteRisks"));
    EXPECT_TRUE(window->action(s("miCopy"))->isEnabled());
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(pasteRisks->isEnabled());
    trigger(window.get(), s("miCopy"));
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(window->poPaste->isEnabled());
    EXPECT_FALSE(pasteRisks->isEnabled());
    select(workplaceNode(org.metinasana)->parent());
    EXPECT_TRUE(paste->isEnabled());
    select(riskNode(org.vrTroksnis));
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_TRUE(window->action(s("miCopyRisks"))->isEnabled());
    trigger(window.get(), s("miCopyRisks"));
    select(workplaceNode(org.krasosana));
    EXPECT_TRUE(pasteRisks->isEnabled());
    EXPECT_TRUE(window->poPasteRisks->isEnabled());
}

// Everything ticked: a new workplace with the same workers, instructions,
// tools, risk factors, assessments and links, under its own keys, shown
// as a selected node with its employees and then its risks by name.
TEST_P(CopyPasteTest, FullPasteCopiesEveryPartAndShowsTheNewNodes)
{
    trigger(window.get(), s("miCopy"));
    const QList<int> source = parts(org.metinasana);
    pasteWorkplace([this](TfmCopyVieta *w) {
        EXPECT_EQ(w->windowTitle(), s("Darba vietas ievietošana"));
        EXPECT_EQ(w->edVieta->text(), s("Metināšana"));
        EXPECT_EQ(w->edSkaits->text(), s("2"));
        EXPECT_EQ(w->chDarb->text(), s("Ievietot darbiniekus "));
        for (QCheckBox *box : {w->chDarb, w->chInstr, w->chInstrum, w->chRisks, w->chRNovert, w->chKait, w->chPasak,
                               w->chIAL})
            EXPECT_TRUE(box->isChecked() && box->isEnabled()) << box->objectName().toStdString();
        fill(w, s("edVieta"), s("  Metināšana 2 "));
        fill(w, s("edSkaits"), s("21"));
        fill(w, s("meApraksts"), s("  Otrā maiņa "));
    });
    const int vieta = newestVieta();
    ASSERT_NE(vieta, org.metinasana);
    EXPECT_EQ(parts(vieta), source);
    EXPECT_EQ(parts(org.metinasana), source);
    Rows q = db().exec(s("SELECT Vieta, Apraksts, Skaits, VideID FROM Vieta WHERE VietaID=?"), {vieta});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("Metināšana 2"));
    EXPECT_EQ(q.value(1).toString(), s("Otrā maiņa"));
    EXPECT_EQ(q.value(2).toInt(), 21);
    EXPECT_EQ(q.value(3).toInt(), org.cehs);
    EXPECT_EQ(db().scalar(s("SELECT Pask FROM VRisks WHERE VietaID=? AND RisksID=?"), {vieta, org.troksnis}),
              vrisks(org.vrTroksnis, s("Pask")));

    QTreeWidgetItem *node = workplaceNode(vieta);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(window->selectedNode(), node);
    EXPECT_EQ(node->text(0), s("Metināšana 2 - 21 vieta"));
    EXPECT_EQ(node->parent(), workplaceNode(org.metinasana)->parent());
    EXPECT_TRUE(node->isExpanded());
    const QStringList texts = children(node);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts.contains(s("Ozols Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)")));
    EXPECT_EQ(texts.mid(2), (QStringList{s("2-3-IV,  Troksnis"), s(" ----    Vibrācija")}));
    // Every node's record names the rows it shows.
    for (int i = 0; i < node->childCount(); ++i) {
        const TTreeNodeData *d = nodeData(node->child(i));
        EXPECT_EQ(d->VietaID, vieta);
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
    const QList<int> all = parts(org.metinasana); // 2 workers, 2 instr, 1 tool, 2 risks, 1 assessed, 1, 1, 1
    struct Case
    {
        const char *box;
        QList<int> expected;
    };
    const Case cases[] = {
        {"chDarb", {0, 0, 0, 2, 1, 1, 1, 1}},  {"chInstr", {2, 0, 1, 2, 1, 1, 1, 1}},
        {"chInstrum", {2, 2, 0, 2, 1, 1, 1, 1}}, {"chRisks", {2, 2, 1, 0, 0, 0, 0, 0}},
        {"chRNovert", {2, 2, 1, 2, 0, 1, 1, 1}}, {"chKait", {2, 2, 1, 2, 1, 0, 1, 1}},
        {"chPasak", {2, 2, 1, 2, 1, 1, 0, 1}},   {"chIAL", {2, 2, 1, 2, 1, 1, 1, 0}},
    };
    ASSERT_EQ(all, (QList<int>{2, 2, 1, 2, 1, 1, 1, 1}));
    trigger(window.get(), s("miCopy"));
    for (const Case &c : cases) {
        pasteWorkplace([&c](TfmCopyVieta *w) { click(w, s(c.box)); });
        const int vieta = newestVieta();
        EXPECT_EQ(parts(vieta), c.expected) << c.box;
        if (QString::fromUtf8(c.box) == s("chRNovert")) {
            EXPECT_EQ(children(workplaceNode(vieta)).mid(2),
                      (QStringList{s(" ----    Troksnis"), s(" ----    Vibrācija")}));
        }
        select(workplaceNode(org.metinasana));
    }
}

// The count's ending on the node, and a blank name and count.
TEST_P(CopyPasteTest, NameAndCountOfThePastedWorkplace)
{
    const std::pair<const char *, const char *> cases[] = {
        {"21", "X - 21 vieta"}, {"11", "X - 11 vietas"}, {"0", "X - 0 vietas"}, {"1", "X - 1 vieta"}, {"", "X - 0 vietas"}};
    trigger(window.get(), s("miCopy"));
    for (const auto &[number, text] : cases) {
        pasteWorkplace([number](TfmCopyVieta *w) {
            fill(w, s("edVieta"), s("X"));
            fill(w, s("edSkaits"), s(number));
        });
        EXPECT_EQ(workplaceNode(newestVieta())->text(0), s(text));
        EXPECT_EQ(count("SELECT Skaits FROM Vieta WHERE VietaID=?", {newestVieta()}), QString(s(number)).toInt());
    }
    pasteWorkplace([](TfmCopyVieta *w) {
        fill(w, s("edVieta"), s("   "));
        fill(w, s("meApraksts"), s("  "));
    });
    EXPECT_EQ(db().scalar(s("SELECT Vieta FROM Vieta WHERE VietaID=?"), {newestVieta()}).toString(),
              s("Jauna darba vieta"));
    EXPECT_TRUE(db().scalar(s("SELECT Apraksts FROM Vieta WHERE VietaID=?"), {newestVieta()}).isNull());
}

// A workplace with nothing attached offers nothing; pasting twice gives two
// workplaces; Cancel writes nothing.
TEST_P(CopyPasteTest, EmptySourceTwoPastesAndCancel)
{
    const int empty = add(s("Vieta"), {{s("VideID"), org.cehs}, {s("Vieta"), s("Noliktava")}});
    window->cbStrVienChange();
    select(workplaceNode(empty));
    trigger(window.get(), s("miCopy"));
    select(workplaceNode(empty)->parent());
    const int before = count("SELECT COUNT(*) FROM Vieta");
    pasteWorkplace([](TfmCopyVieta *) {}, false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vieta"), before);
    for (int i = 0; i < 2; ++i)
        pasteWorkplace([](TfmCopyVieta *w) {
            for (QCheckBox *box : {w->chDarb, w->chInstr, w->chInstrum, w->chRisks, w->chRNovert, w->chKait,
                                   w->chPasak, w->chIAL})
                EXPECT_TRUE(!box->isChecked() && !box->isEnabled()) << box->objectName().toStdString();
            EXPECT_EQ(w->edSkaits->text(), QString());
            // Leaving the count empty writes 0 into it.
            QFocusEvent leave(QEvent::FocusOut);
            QCoreApplication::sendEvent(w->edSkaits, &leave);
            EXPECT_EQ(w->edSkaits->text(), s("0"));
        });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vieta"), before + 2);
    const int second = newestVieta();
    EXPECT_EQ(parts(second), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(workplaceNode(second), nullptr);
    EXPECT_EQ(workplaceNode(second)->childCount(), 0);
    EXPECT_EQ(workplaceNode(second)->text(0), s("Noliktava - 0 vietas"));
}

// A copied workplace removed behind the program's back pastes nothing: no
// window, no rows, and the paste items go off.
TEST_P(CopyPasteTest, VanishedSourceWorkplacePastesNothing)
{
    const int gone = add(s("Vieta"), {{s("VideID"), org.cehs}, {s("Vieta"), s("Noliktava")}});
    window->cbStrVienChange();
    select(workplaceNode(gone));
    trigger(window.get(), s("miCopy"));
    db().exec(s("DELETE FROM Vieta WHERE VietaID=?"), {gone});
    select(workplaceNode(org.metinasana));
    const int before = count("SELECT COUNT(*) FROM Vieta");
    trigger(window.get(), s("miPaste"));
    EXPECT_FALSE(scripted.modalsRun().contains(s("fmCopyVieta")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vieta"), before);
    EXPECT_FALSE(window->miPaste->isEnabled());
}

// A database error in the middle of a paste leaves no rows behind and is
// shown as an error.
TEST_P(CopyPasteTest, FailedPasteLeavesNothing)
{
    trigger(window.get(), s("miCopy"));
    const int vietas = count("SELECT COUNT(*) FROM Vieta");
    const int placements = count("SELECT COUNT(*) FROM VPersonals");
    const int risks = count("SELECT COUNT(*) FROM VRisks");
    db().exec(s("DROP TABLE VRisksIALidzGrupa"));
    pasteWorkplace([](TfmCopyVieta *) {});
    EXPECT_EQ(scripted.last().kind, MessageKind::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vieta"), vietas);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VPersonals"), placements);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VRisks"), risks);
    EXPECT_EQ(workplaceNode(org.metinasana)->parent()->childCount(), 2);
}

// A risk factor goes with its assessment and links to another workplace;
// its own workplace and one that has the risk already refuse it.
TEST_P(CopyPasteTest, RiskPasteCopiesTheFactorOnceAndRefusesDuplicates)
{
    select(riskNode(org.vrTroksnis));
    trigger(window.get(), s("miCopyRisks"));
    select(workplaceNode(org.metinasana));
    trigger(window.get(), s("miPasteRisks"));
    EXPECT_EQ(scripted.last().text, s("Nevar risku ievietot darba vietā no kuras tas ir paņemts."));

    select(workplaceNode(org.krasosana));
    const QList<int> before = parts(org.krasosana);
    pasteRisk([](TfmCopyRisks *w) {
        EXPECT_EQ(w->windowTitle(), s("Riska faktora ievietošana"));
        EXPECT_EQ(w->edRisks->text(), s("Troksnis"));
        for (QCheckBox *box : {w->chRNovert, w->chKait, w->chPasak, w->chIAL})
            EXPECT_TRUE(box->isChecked() && box->isEnabled());
        click(w, s("chPasak"));
    });
    EXPECT_EQ(parts(org.krasosana), (QList<int>{before[0], before[1], before[2], 2, 2, 1, 0, 1}));
    EXPECT_EQ(db().scalar(s("SELECT Novertejums FROM VRisks WHERE VietaID=? AND RisksID=?"),
                          {org.krasosana, org.troksnis}).toString(),
              s("2-3-IV"));
    EXPECT_TRUE(children(workplaceNode(org.krasosana)).contains(s("2-3-IV,  Troksnis")));
    EXPECT_EQ(window->CopyBuf.PasteVietaID, org.krasosana);

    scripted.clear();
    trigger(window.get(), s("miPasteRisks"));
    EXPECT_EQ(scripted.last().text, s("Ievietošana nav iespējama, jo darba vietā šāds risks jau ir reģistrēts."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VRisks WHERE VietaID=?", {org.krasosana}), 2);
}

// A risk factor deleted after it was copied pastes nothing, silently.
TEST_P(CopyPasteTest, DeletedRiskFactorPastesNothing)
{
    select(riskNode(org.vrVibracija));
    trigger(window.get(), s("miCopyRisks"));
    db().exec(s("DELETE FROM VRisks WHERE VRisksID=?"), {org.vrVibracija});
    select(workplaceNode(org.krasosana));
    const int children = workplaceNode(org.krasosana)->childCount();
    pasteRisk([](TfmCopyRisks *w) { EXPECT_TRUE(w->chRNovert->isChecked()); });
    EXPECT_EQ(count("SELECT COUNT(*) FROM VRisks WHERE VietaID=?", {org.krasosana}), 1);
    EXPECT_EQ(workplaceNode(org.krasosana)->childCount(), children);
    EXPECT_TRUE(scripted.shown().isEmpty());
}

} // namespace

RISKS_INSTANTIATE_ENGINE_TESTS(CopyPasteTest);

} // namespace risks::test
