/*
 * Exercises the window that lists the groups and items an employee can receive at their
 * workplaces, the processing dialog opened from it, and the dialogs for issuing, writing off and
 * returning pieces. It also covers two connections racing for the last piece and opening the
 * window from the tree and from both personnel windows. IssueTest helpers open the window for a
 * person, select an item and register scripted answers for modal dialogs. Each answer must be
 * registered before the click that runs its dialog. Tests check results both in the grids and
 * directly in the database through db(). RISKS_INSTANTIATE_ENGINE_TESTS runs every test once per
 * engine.
 */
#include "EquipmentFixture.h"

#include "tree/TreeNode.h"
#include "catalog/PersWindow.h"
#include "catalog/PersonalsWindow.h"
#include "catalog/PersonnelCommands.h"
#include "ppe/EquipmentCommands.h"
#include "ppe/EquipmentGrid.h"
#include "ppe/IALidzIzsn.h"
#include "ppe/IALidzIzsnOne.h"
#include "ppe/IALidzPersWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <barrier>
#include <thread>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Data columns of the employee window's lists.
enum GroupColumn { GKods, GName, GBought, GWrittenOff, GIssued, GIssuedHere };
// Indices passed to cellText for the item grid, and also used to pick the item cells the tests
// compare.
enum ItemColumn { IIegDat, ISize, IValidity, IName, IBought, IWrittenOff, IIssued, IIssuedHere };

class IssueTest : public EquipmentTest
{
protected:
    // The heading and person ID are set before show(). The tests read the lists straight after
    // this returns, so the window they get already holds that person's groups and items.
    TfmIALidzPers &openFor(int person)
    {
        TfmIALidzPers &w = fmIALidzPers(*window);
        w.StaticText1->setText(u"Darbinieks"_s);
        w.edPersonalsID->setText(QString::number(person));
        w.show();
        return w;
    }
    // Later processing acts on the current item, so tests call this before process().
    void onItem(TfmIALidzPers &w, int item) { ASSERT_TRUE(w.qIALidz->locate(u"IALidzID"_s, item)); }
    QString itemCell(TfmIALidzPers &w, int item, ItemColumn column)
    {
        // Rows are found by item ID rather than by position, so the checks do not depend on row
        // order.
        return w.gridIALidz->cellText(w.qIALidz->findRow(u"IALidzID"_s, item), column);
    }
    // Opens the processing window of the current item and hands it to act.
    void process(TfmIALidzPers &w, const std::function<void(TfmIALidzIzsn &)> &act)
    {
        // The handler is registered before the click because the dialog runs modally inside the
        // click, and the test body only sees it through this callback.
        scripted.onModal(u"fmIALidzIzsn"_s, [act](QDialog *d) {
            act(*static_cast<TfmIALidzIzsn *>(d));
            return -1;
        });
        click(&w, u"buApstradat"_s);
    }
    // The issue dialog's answer: these pieces, then "Labi".
    void issuePiecesInDialog(const QString &pieces)
    {
        // Registers the answer for the next issue dialog. Call it before the process() whose
        // handler clicks buIzsniegt.
        scripted.onModal(u"fmIALidzIzsnOne"_s, [pieces](QDialog *d) {
            fill(d, u"edSkaits"_s, pieces);
            click(d, u"buOk"_s);
            return -1;
        });
    }
    int piecesOf(int item, int person)
    {
        // Sums over all issue records of the pair, so several issues to one person add up. With no
        // records the SUM is NULL and toInt() gives 0.
        return db().scalar(u"SELECT SUM(IzsnSkaits) FROM IALidzPers WHERE IALidzID = ? AND PersonalsID = ?"_s,
                           {item, person})
            .toInt();
    }
};

TEST(MonthArithmetic, ValidUntilAddsMonthsAndCutsTheDay)
{
    struct Case
    {
        QDate issued;
        int months;
        QDate until;
    };
    // Day 31 plus 4 months lands in September, which has 30 days, so the day is cut to 30.
    // 2024-01-31 plus 1 month gives 02-29 in the leap year and 02-28 in 2023. Fourteen months from
    // 2025-11-30 carry into 2027.
    const Case cases[] = {
        {QDate(2025, 5, 15), 12, QDate(2026, 5, 15)}, {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},
        {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},  {QDate(2025, 5, 31), 5, QDate(2025, 10, 31)},
        {QDate(2025, 5, 31), 4, QDate(2025, 9, 30)},  {QDate(2025, 11, 30), 14, QDate(2027, 1, 30)},
        {QDate(2025, 12, 31), 24, QDate(2027, 12, 31)}, {QDate(2025, 8, 31), 6, QDate(2026, 2, 28)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(addMonthsClamped(c.issued, c.months), c.until) << c.issued.toString().toStdString() << " + " << c.months;
}

TEST_P(IssueTest, GroupsOfTheEmployeesWorkplacesWithTheirSums)
{
    issue(austinas, ozols, 3);
    issue(austinas, kalns, 1);
    issue(aizbaznji, kalns, 2);
    TfmIALidzPers &w = openFor(ozols);
    ASSERT_EQ(w.qIALidzGrupa->rowCount(), 1);
    QStringList group;
    for (int c = GKods; c <= GIssuedHere; ++c)
        group << w.gridIALidzGrupa->cellText(0, c);
    // Issued 6 is the group sum of 4 for the first item (3 to ozols plus 1 to kalns) and 2 for the
    // second. Issued here, 3, counts only ozols's pieces.
    EXPECT_EQ(group, (QStringList{u"A1"_s, u"Dzirdes aizsardzība"_s, u"18"_s, u"2"_s, u"6"_s, u"3"_s}));
    ASSERT_EQ(w.qIALidz->rowCount(), 3);
    EXPECT_EQ(itemCell(w, austinas, IValidity), u"12 mēn."_s);
    EXPECT_EQ(itemCell(w, austinas, IIssued), u"4"_s);
    EXPECT_EQ(itemCell(w, austinas, IIssuedHere), u"3"_s);
    // The second item went only to kalns, so this person's cell is blank, not 0.
    EXPECT_EQ(itemCell(w, aizbaznji, IIssuedHere), QString());
    EXPECT_EQ(itemCell(w, aizbaznji, IWrittenOff), QString()) << "0 shows blank";
    // Reads the grid model directly, one column past IIssuedHere, to check that the first row's
    // figure is painted red.
    const QModelIndex here = w.gridIALidz->model()->index(0, IIssuedHere + 1);
    EXPECT_EQ(w.gridIALidz->model()->data(here, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    onItem(w, austinas);
    EXPECT_TRUE(w.buApstradat->isEnabled());
    EXPECT_TRUE(w.buSkatitDarb->isEnabled());
    EXPECT_FALSE(w.buSkatitAtt->isEnabled());
    EXPECT_TRUE(w.poApstradat->isEnabled());
    w.hide();

    // Nowhere placed, or placed where no risk has a group: nothing to issue.
    for (const int person : {liepa, kalns}) {
        // Clearing per person keeps last() and modalsRun() about this window only.
        scripted.clear();
        TfmIALidzPers &empty = openFor(person);
        EXPECT_EQ(empty.qIALidzGrupa->rowCount(), 0);
        EXPECT_EQ(empty.qIALidz->rowCount(), 0);
        EXPECT_FALSE(empty.buApstradat->isEnabled());
        EXPECT_FALSE(empty.poApstradat->isEnabled());
        // Even with an invalid index the double-click warns and opens no modal dialog.
        emit empty.gridIALidz->doubleClicked(QModelIndex());
        EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
        EXPECT_EQ(scripted.last().text, u"Nav atrasti IAL, ko varētu izsniegt!"_s);
        EXPECT_TRUE(scripted.modalsRun().isEmpty());
        empty.hide();
    }
}

TEST_P(IssueTest, IssueFillsTheDialogAndStoresTheRecord)
{
    TfmIALidzPers &w = openFor(ozols);
    onItem(w, austinas);
    const QDate today = QDate::currentDate();
    scripted.onModal(u"fmIALidzIzsnOne"_s, [today](QDialog *d) {
        auto *one = static_cast<TfmIALidzIzsnOne *>(d);
        // Dialog defaults: one piece, issued today, valid for the item's 12 months from today.
        EXPECT_EQ(one->edSkaits->text(), u"1"_s);
        EXPECT_EQ(one->dpIzsniegts->date(), today);
        EXPECT_EQ(one->dpDerigs->date(), addMonthsClamped(today, 12));
        // Stock is 10 bought minus 2 written off minus 0 issued, which is 8, so 9 is refused.
        fill(d, u"edSkaits"_s, u"9"_s); // 8 in stock
        click(d, u"buOk"_s);
        EXPECT_EQ(d->result(), QDialog::Rejected) << "the dialog stays open";
        fill(d, u"edSkaits"_s, u"2"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    process(w, [](TfmIALidzIzsn &izsn) {
        EXPECT_EQ(izsn.stIALidz->text(), u"Austiņas"_s);
        EXPECT_EQ(izsn.stPers->text(), u"Darbinieks"_s);
        EXPECT_EQ(izsn.stDerigs->text(), u"12 mēn."_s);
        const QStringList figures{izsn.stSkaits->text(), izsn.stLikvideti->text(), izsn.stIzsniegti->text(),
                                  izsn.stAtlikums->text()};
        // Bought, written off, issued and remaining. The remaining figure is 10 − 2 − 0 = 8.
        EXPECT_EQ(figures, (QStringList{u"10"_s, u"2"_s, u"0"_s, u"8"_s}));
        EXPECT_FALSE(izsn.pnNevar->isVisibleTo(&izsn));
        EXPECT_TRUE(izsn.buIzsniegt->isEnabled());
        EXPECT_FALSE(izsn.buAtgriezt->isEnabled());
        click(&izsn, u"buIzsniegt"_s);
        EXPECT_EQ(izsn.result(), QDialog::Accepted) << "the window closes after the issue";
    });
    // The refusal of 9 is the only message; the successful issue of 2 shows none.
    EXPECT_EQ(scripted.texts(), QStringList{u"Nevar izsniegt vairāk kā ir iegādāts!"_s});
    EXPECT_EQ(piecesOf(austinas, ozols), 2);
    EXPECT_EQ(dateFromDb(db().scalar(u"SELECT Derigums FROM IALidzPers WHERE IALidzID = ?"_s, {austinas})),
              addMonthsClamped(today, 12));
    EXPECT_EQ(dateFromDb(db().scalar(u"SELECT IzsnDat FROM IALidzPers WHERE IALidzID = ?"_s, {austinas})), today);
    EXPECT_EQ(itemCell(w, austinas, IIssuedHere), u"2"_s) << "the employee window reads its figures again";
    EXPECT_EQ(w.qIALidz->value(u"IALidzID"_s), austinas) << "and keeps its item";

    // An item valid until a date gives that date.
    onItem(w, aizbaznji);
    // Rejecting the dialog must store nothing. The item's fixed validity date is still offered as
    // the default.
    scripted.onModal(u"fmIALidzIzsnOne"_s, [](QDialog *d) {
        EXPECT_EQ(static_cast<TfmIALidzIzsnOne *>(d)->dpDerigs->date(), QDate(2030, 12, 31));
        return int(QDialog::Rejected);
    });
    process(w, [](TfmIALidzIzsn &izsn) { click(&izsn, u"buIzsniegt"_s); });
    EXPECT_EQ(issueRecords(aizbaznji), 0);
}

TEST_P(IssueTest, NoStockDisablesIssueUntilPiecesAreReturned)
{
    const int maska = addItem(u"Maska"_s, 5, 1, 6);
    const int ozolaIzsn = issue(maska, ozols, 2);
    issue(maska, kalns, 2);
    TfmIALidzPers &w = openFor(ozols);
    onItem(w, maska);
    // After the two issues of 2, the processing window shows 0 remaining.
    process(w, [this, ozolaIzsn](TfmIALidzIzsn &izsn) {
        EXPECT_EQ(izsn.stAtlikums->text(), u"0"_s);
        EXPECT_FALSE(izsn.buIzsniegt->isEnabled());
        // The slot is called directly because a disabled button cannot be clicked. It still
        // refuses with an error.
        izsn.buIzsniegtClick();
        EXPECT_EQ(scripted.last().text, u"Nevar izsniegt IA līdzekli, ja to atlikums ir 0!"_s);
        EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
        // Returning acts on the selected record, so ozols's issue is selected first. The
        // confirmation is answered yes.
        ASSERT_TRUE(izsn.qIALidzIzsn->locate(u"IALidzPersID"_s, ozolaIzsn));
        EXPECT_TRUE(izsn.buAtgriezt->isEnabled());
        scripted.answer(true);
        click(&izsn, u"buAtgriezt"_s);
    });
    EXPECT_EQ(scripted.last().text,
              u"Ieraksts par darbiniekam piešķirto IA līdzekli dzēsts.\nIzsniegtais IA līdzekļu skaits tiks atgriezts "
                "pie neizsniegtajiem IA līdzekļiem kā derīgs.\n\nVai turpināt?"_s);
    // The 2 returned pieces count as stock again.
    EXPECT_EQ(remaining(maska), 2);

    // With 2 back in stock, issuing 2 again brings the remaining count to 0.
    issuePiecesInDialog(u"2"_s);
    process(w, [](TfmIALidzIzsn &izsn) {
        EXPECT_TRUE(izsn.buIzsniegt->isEnabled());
        click(&izsn, u"buIzsniegt"_s);
    });
    EXPECT_EQ(remaining(maska), 0);
    EXPECT_EQ(piecesOf(maska, ozols), 2);
}

TEST_P(IssueTest, WritingOffRaisesWrittenOffAndKeepsTheStock)
{
    issue(austinas, ozols, 3);
    TfmIALidzPers &w = openFor(ozols);
    onItem(w, austinas);
    const qint64 before = remaining(austinas);
    process(w, [this](TfmIALidzIzsn &izsn) {
        // Answering no leaves the written-off figure at the fixture's 2.
        scripted.answer(false);
        click(&izsn, u"buLikvidet"_s);
    });
    EXPECT_EQ(writtenOff(austinas), 2) << "No changes nothing";
    process(w, [this](TfmIALidzIzsn &izsn) {
        scripted.answer(true);
        click(&izsn, u"buLikvidet"_s);
    });
    EXPECT_EQ(scripted.last().text, u"IA līdzeklis tiks dzēsts no izsniegto līdzekļu saraksta.\n\nVai turpināt?"_s);
    // The 3 issued pieces move to written off (2 + 3 = 5), and the record goes. The remaining
    // figure therefore does not change.
    EXPECT_EQ(writtenOff(austinas), 5);
    EXPECT_EQ(issueRecords(austinas), 0);
    EXPECT_EQ(remaining(austinas), before);
    EXPECT_EQ(itemCell(w, austinas, IWrittenOff), u"5"_s);
}

TEST_P(IssueTest, ItemWithoutValidityShowsTheNoticeAndCannotBeIssued)
{
    TfmIALidzPers &w = openFor(ozols);
    onItem(w, bezDeriguma);
    process(w, [](TfmIALidzIzsn &izsn) {
        // With no period and no date, the notice shows and issuing stays disabled even though 3
        // pieces are in stock.
        EXPECT_TRUE(izsn.pnNevar->isVisibleTo(&izsn));
        EXPECT_EQ(izsn.stDerigs->text(), QString());
        EXPECT_EQ(izsn.stAtlikums->text(), u"3"_s);
        EXPECT_FALSE(izsn.buIzsniegt->isEnabled());
        QStringList notice;
        for (QLabel *l : izsn.pnNevar->findChildren<QLabel *>())
            notice << l->text();
        EXPECT_EQ(notice, (QStringList{u"IA līdzekli nevar izsniegt!"_s, u"Nav ievadīts lietošanas periods"_s,
                                       u"vai derīguma termiņš."_s}));
    });
    // The issue dialog never opened.
    EXPECT_FALSE(scripted.modalsRun().contains(u"fmIALidzIzsnOne"_s));
}

TEST_P(IssueTest, DeletingAHolderPutsThePiecesBack)
{
    issue(austinas, ozols, 3);
    TfmIALidzPers &w = openFor(ozols);
    onItem(w, austinas);
    // buSkatitDarb opens the list of this item's holders. Deleting the only holder confirms with
    // yes and leaves nothing to delete.
    scripted.onModal(u"fmIALidzIzsnVisi"_s, [this](QDialog *d) {
        scripted.answer(true);
        click(d, u"buDzest"_s);
        EXPECT_FALSE(d->findChild<QPushButton *>(u"buDzest"_s)->isEnabled()) << "the list is empty now";
        return -1;
    });
    click(&w, u"buSkatitDarb"_s);
    // Remaining returns to 10 − 2 = 8 once ozols's 3 pieces are put back.
    EXPECT_EQ(remaining(austinas), 8);
    EXPECT_EQ(itemCell(w, austinas, IIssuedHere), QString()) << "the employee window follows";
}

// Two users issue the last piece at the same moment: one gets it, the other
// is told, and the stock never goes below zero.
TEST_P(IssueTest, TwoConnectionsCannotIssueTheSameLastPiece)
{
    const int vienigais = addItem(u"Vienīgais"_s, 1, 0, 12);
    const ConnectionSettings settings = database->settings();
    // Both threads open their own connection first and then wait here. This way both issue calls
    // start together.
    std::barrier start(2);
    QString results[2];
    const auto user = [&](int i) {
        Connection connection;
        connection.open(settings);
        start.arrive_and_wait();
        // An empty result means the issue succeeded; otherwise it holds the refusal text.
        results[i] = issuePieces(connection, vienigais, i == 0 ? ozols : kalns, 1, QDate(2026, 3, 1),
                                 QDate(2027, 3, 1));
        connection.close();
    };
    std::thread first(user, 0), second(user, 1);
    first.join();
    second.join();
    // Exactly one success is expected. The refusal may carry more text after the message, hence
    // startsWith.
    const int succeeded = int(results[0].isEmpty()) + int(results[1].isEmpty());
    EXPECT_EQ(succeeded, 1) << results[0].toStdString() << " / " << results[1].toStdString();
    const QString refusal = results[0].isEmpty() ? results[1] : results[0];
    EXPECT_TRUE(refusal.startsWith(u"Nevar izsniegt vairāk kā ir iegādāts!"_s)) << refusal.toStdString();
    EXPECT_EQ(issueRecords(vienigais), 1);
    // One record and zero stock show the loser stored nothing.
    EXPECT_EQ(remaining(vienigais), 0);
}

TEST_P(IssueTest, EmployeeCommandsOfTheTreeAndBothPersonnelWindows)
{
    pickUnit(org.unit);
    QTreeWidgetItem *employee = nullptr;
    // Finds ozols's node among the tree items by its PersonalsID.
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it) {
        const TTreeNodeData *d = nodeData(*it);
        if (d && d->PersonalsID == ozols)
            employee = *it;
    }
    ASSERT_NE(employee, nullptr);
    select(workplaceNode(org.metinasana));
    // The command is enabled only when an employee node is selected, not a workplace.
    EXPECT_FALSE(window->miJIALidz->isEnabled());
    select(employee);
    ASSERT_TRUE(window->miJIALidz->isEnabled());
    EXPECT_TRUE(window->poJIALidz->isEnabled());

    struct Opened
    {
        QString heading;
        QString person;
        int groups = -1;
    };
    // Captures the heading, person ID and group count from the employee window as it opens
    // modally, then lets the command return.
    const auto expectOpened = [this](const std::function<void()> &command) {
        Opened opened;
        scripted.onModal(u"fmIALidzPers"_s, [&opened](QDialog *d) {
            auto *w = static_cast<TfmIALidzPers *>(d);
            opened = {w->StaticText1->text(), w->edPersonalsID->text(), w->qIALidzGrupa->rowCount()};
            return -1;
        });
        command();
        return opened;
    };
    Opened fromTree = expectOpened([this] { window->poJIALidz->trigger(); });
    EXPECT_EQ(fromTree.heading, employee->text(0));
    EXPECT_EQ(fromTree.person, QString::number(ozols));
    EXPECT_EQ(fromTree.groups, 1);

    TfmPers &pers = fmPers(*window);
    pers.show();
    QTreeWidgetItem *persNode = nullptr;
    for (QTreeWidgetItemIterator it(pers.tvPers); *it; ++it) {
        // Top-level nodes are skipped; only children are people.
        if ((*it)->parent() && TfmPers::personOf(*it) == ozols)
            persNode = *it;
    }
    ASSERT_NE(persNode, nullptr);
    // Selecting the parent group disables the command.
    pers.tvPers->setCurrentItem(persNode->parent());
    EXPECT_FALSE(pers.tbIALidz->isEnabled());
    pers.tvPers->setCurrentItem(persNode);
    ASSERT_TRUE(pers.tbIALidz->isEnabled());
    Opened fromPers = expectOpened([&pers] { pers.tbIALidz->trigger(); });
    EXPECT_EQ(fromPers.heading, persNode->text(0));
    EXPECT_EQ(fromPers.person, QString::number(ozols));
    pers.hide();

    const int metinatajs = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
    // The number is stored with spaces, and the heading shows it trimmed. The position's short
    // name comes after it.
    db().transact([&] { db().update(u"Personals"_s, ozols, {{u"Numurs"_s, u" 42 "_s}, {u"AmatsID"_s, metinatajs}}); });
    TfmPersonals &list = fmPersonals(*window);
    list.show();
    ASSERT_TRUE(list.qPersonals->locate(u"PersonalsID"_s, ozols));
    ASSERT_TRUE(list.tbIALidz->isEnabled());
    Opened fromList = expectOpened([&list] { list.tbIALidz->trigger(); });
    EXPECT_EQ(fromList.heading, u"Jānis Ozols (darb.nr. - 42), "_s + shortFullAmats(u"Metinātājs"_s, u"7212"_s));
    EXPECT_EQ(fromList.person, QString::number(ozols));
    list.hide();
}

// Runs each TEST_P once per engine.
RISKS_INSTANTIATE_ENGINE_TESTS(IssueTest);

} // namespace
} // namespace risks::test
