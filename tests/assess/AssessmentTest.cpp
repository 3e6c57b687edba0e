/*
 * Drives the risk matrix windows fmNovert1 to fmNovert3 from the main window's tree. Each check
 * selects a risk node, triggers miNovertejums and handles the modal window with a scripted
 * handler. It then checks which row and column the window shows, which matrix and legend panels
 * are yellow, and what the VRisks fields Row, Col, Novertejums and Pask hold afterwards. The
 * node's prefix and the main window's labels are checked too. The fixture sets NovertMetode on the
 * window directly to pick the method. The error shown when no valid method is set is covered too.
 */
#include "support/MainFixture.h"

#include "data/RiskMatrix.h"
#include "assess/NovertBase.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

QString windowName(int method)
{
    // The window's object name per method, for example "fmNovert2"; the scripted handler is
    // matched on it.
    return QStringLiteral("fmNovert%1").arg(method);
}

// Every panel of the matrix and its legends (headers aside) by colour.
QStringList panelsIn(QDialog *window, const QColor &colour)
{
    // Gathers every label named "pn…", except the "Head" ones, whose panel colour equals colour.
    // The list is sorted, so comparisons do not depend on child order.
    QStringList out;
    for (const QLabel *p : window->findChildren<QLabel *>()) {
        const QString name = p->objectName();
        if (name.startsWith(QStringLiteral("pn")) && !name.contains(QStringLiteral("Head"))
            && TfmNovertBase::panelColour(p) == colour)
            out << name;
    }
    out.sort();
    return out;
}

QStringList yellowPanels(QDialog *window)
{
    // Panels in the colour the window uses to mark the chosen cell and its legend.
    return panelsIn(window, TfmNovertBase::chosenYellow());
}

bool empty(const QVariant &v)
{
    // Null and empty-string values both count as empty, since each is compared through toString.
    return v.toString().isEmpty();
}

class AssessmentTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Stops before starting the window when the base set-up skipped or failed, so the test
        // ends on that failure alone.
        if (IsSkipped() || HasFatalFailure())
            return;
        startMainWindow();
        // The unit must be picked for its tree to hold the workplace and risk nodes the tests
        // select.
        pickUnit(org.unit);
    }

    // Runs the command on a risk node with the window handled by handler.
    void assess(int vrisksID, int method, const std::function<void(TfmNovertBase *)> &handler)
    {
        // The method is set on the window directly; the database's stored method is not touched.
        window->NovertMetode = method;
        select(riskNode(vrisksID));
        bool shown = false;
        // The handler runs in place of the modal window's own event loop and clicks the buttons
        // itself. shown records that the expected window was actually opened.
        scripted.onModal(windowName(method), [&](QDialog *d) {
            shown = true;
            handler(static_cast<TfmNovertBase *>(d));
            return -1;
        });
        trigger(window.get(), u"miNovertejums"_s);
        EXPECT_TRUE(shown) << "the matrix window was not shown";
    }
};

// An unassessed factor opens on the hidden "0" buttons, meaning no row or column is chosen, with
// nothing yellow and OK disabled. After Cancel, Row and Col still read "0" and Novertejums stays
// empty, in each of the three methods.
TEST_P(AssessmentTest, NewRiskFactorOpensWithNothingChosenAndCancelChangesNothing)
{
    for (int method = 1; method <= 3; ++method) {
        SCOPED_TRACE(method);
        assess(org.vrVibracija, method, [](TfmNovertBase *w) {
            EXPECT_TRUE(w->rbRow0->isChecked());
            EXPECT_TRUE(w->rbCol0->isChecked());
            EXPECT_FALSE(w->rbRow0->isVisible());
            EXPECT_FALSE(w->rbCol0->isVisible());
            EXPECT_EQ(yellowPanels(w), QStringList());
            EXPECT_TRUE(w->workingCode().isEmpty());
            EXPECT_FALSE(w->buOk->isEnabled());
            click(w, u"buCancel"_s);
        });
        EXPECT_EQ(riskNode(org.vrVibracija)->text(0), u" ----    Vibrācija"_s);
        EXPECT_EQ(vrisks(org.vrVibracija, u"Row"_s).toString(), u"0"_s);
        EXPECT_EQ(vrisks(org.vrVibracija, u"Col"_s).toString(), u"0"_s);
        EXPECT_TRUE(empty(vrisks(org.vrVibracija, u"Novertejums"_s)));
    }
}

struct CellCase
{
    // index is the number the window reports through workingIndex for the cell. prefix is the
    // expected nine-character node prefix, the code plus a comma, padded.
    int method, row, column;
    const char *code;
    const char *prefix;
    int index;
    QStringList legend; // legend panels that light up with the cell
};

TEST_P(AssessmentTest, ChosenCellIsStoredShownInTheTreeAndThePanel)
{
    // The panels of legend row k: prefix, k, then the panel's number.
    const auto row = [](const char *prefix, int k, int panels) {
        QStringList out;
        for (int i = 1; i <= panels; ++i)
            out << QString::fromUtf8(prefix) + QString::number(k) + QString::number(i);
        return out;
    };
    const auto krit = [&](int k) { return row("pnKrit", k, 2); };
    const auto def = [&](int k) { return row("pnDef", k, 2); };
    const auto rakst = [&](int k) { return row("pnRakst", k, 3); };
    // Method 1 lights two legend panels per cell. Methods 2 and 3 light a criterion row, a
    // definition row and a row of three description panels. Those rows are chosen per cell, not
    // always from the cell's own row and column.
    const CellCase cases[] = {
        {1, 2, 3, "2-3-IV", "2-3-IV,  ", 0, {u"pnPak4"_s, u"pnPas4"_s}},
        {1, 1, 1, "1-1-I", "1-1-I,   ", 0, {u"pnPak1"_s, u"pnPas1"_s}},
        {2, 4, 2, "D-2-10", "D-2-10,  ", 10, krit(3) + def(2) + rakst(4)},
        {2, 1, 1, "A-1-1", "A-1-1,   ", 1, krit(1) + def(1) + rakst(1)},
        {3, 3, 2, "C-2-2C", "C-2-2C,  ", 6, krit(2) + def(2) + rakst(3)},
        // A sentence longer than the field: kept cut, shown whole.
        {3, 4, 4, "D-4-4D", "D-4-4D,  ", 19, krit(4) + def(4) + rakst(4)},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.code);
        // Row first, then column; only once both are set does the window produce a code and index.
        assess(org.vrVibracija, c.method, [&](TfmNovertBase *w) {
            click(w, QStringLiteral("rbRow%1").arg(c.row));
            click(w, QStringLiteral("rbCol%1").arg(c.column));
            EXPECT_TRUE(w->buOk->isEnabled());
            EXPECT_EQ(w->workingCode(), QString::fromUtf8(c.code));
            EXPECT_EQ(w->workingIndex(), c.index);
            QStringList expected = c.legend;
            // Besides its legend panels, the chosen cell's own panel "pn<row><column>" is yellow.
            expected << QStringLiteral("pn%1%2").arg(c.row).arg(c.column);
            expected.sort();
            EXPECT_EQ(yellowPanels(w), expected);
            click(w, u"buOk"_s);
        });
        // The expected sentence comes from the matrix itself, so the test follows any change to
        // the matrix texts.
        const QString sentence = matrixCell(c.method, c.row, c.column)->sentence;
        EXPECT_EQ(vrisks(org.vrVibracija, u"Row"_s).toString(), QString::number(c.row));
        EXPECT_EQ(vrisks(org.vrVibracija, u"Col"_s).toString(), QString::number(c.column));
        EXPECT_EQ(vrisks(org.vrVibracija, u"Novertejums"_s).toString(), QString::fromUtf8(c.code));
        // Pask keeps only the first 80 characters, while the label below shows the whole sentence.
        EXPECT_EQ(vrisks(org.vrVibracija, u"Pask"_s).toString(), sentence.left(80));
        EXPECT_EQ(riskNode(org.vrVibracija)->text(0), QString::fromUtf8(c.prefix) + u"Vibrācija"_s);
        EXPECT_EQ(window->lbNovertejums->text(), QString::fromUtf8(c.code));
        EXPECT_EQ(window->lbPask->text(), sentence);
        // Selected again later, the node shows the whole sentence too.
        select(workplaceNode(org.metinasana));
        select(riskNode(org.vrVibracija));
        EXPECT_EQ(window->lbPask->text(), sentence);
    }
}

TEST_P(AssessmentTest, RowOrColumnAloneKeepsItsDigitWithoutCode)
{
    struct Case
    {
        int method, row, column;
        QStringList legend;
    };
    const Case cases[] = {
        {2, 5, 0, {u"pnRakst51"_s, u"pnRakst52"_s, u"pnRakst53"_s}},
        {3, 0, 3, {u"pnDef31"_s, u"pnDef32"_s}},
        {1, 0, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        // The same record serves every case, so its Row and Col are reset to "0" first.
        db().transact([&] { db().update(u"VRisks"_s, org.vrVibracija, {{u"Row"_s, u"0"_s}, {u"Col"_s, u"0"_s}}); });
        assess(org.vrVibracija, c.method, [&](TfmNovertBase *w) {
            // Chooses the row when the case has one, else the column.
            click(w, c.row ? QStringLiteral("rbRow%1").arg(c.row) : QStringLiteral("rbCol%1").arg(c.column));
            EXPECT_EQ(yellowPanels(w), c.legend);
            EXPECT_TRUE(w->buOk->isEnabled());
            click(w, u"buOk"_s);
        });
        // The chosen digit is stored, and the other field becomes empty rather than "0". No code
        // or sentence is stored, and the node keeps the unassessed prefix.
        EXPECT_EQ(vrisks(org.vrVibracija, u"Row"_s).toString(), c.row ? QString::number(c.row) : QString());
        EXPECT_EQ(vrisks(org.vrVibracija, u"Col"_s).toString(), c.column ? QString::number(c.column) : QString());
        EXPECT_TRUE(empty(vrisks(org.vrVibracija, u"Novertejums"_s)));
        EXPECT_TRUE(empty(vrisks(org.vrVibracija, u"Pask"_s)));
        EXPECT_EQ(riskNode(org.vrVibracija)->text(0), u" ----    Vibrācija"_s);
        EXPECT_EQ(window->lbPask->text(), QString());
    }
}

TEST_P(AssessmentTest, ReopeningShowsTheStoredChoice)
{
    struct Case
    {
        int method;
        const char *row, *column;
        int shownRow, shownColumn;
        QStringList yellow;
    };
    // Stored Row and Col are strings; method 2 has a fifth row, whose description panels light,
    // while method 1 has none.
    const Case cases[] = {
        {1, "2", "3", 2, 3, {u"pn23"_s, u"pnPak4"_s, u"pnPas4"_s}},
        {2, "5", "4", 5, 4, {u"pn54"_s, u"pnDef41"_s, u"pnDef42"_s, u"pnKrit41"_s, u"pnKrit42"_s, u"pnRakst51"_s,
                             u"pnRakst52"_s, u"pnRakst53"_s}},
        {3, "1", "3", 1, 3, {u"pn13"_s, u"pnDef31"_s, u"pnDef32"_s, u"pnKrit21"_s, u"pnKrit22"_s, u"pnRakst11"_s,
                             u"pnRakst12"_s, u"pnRakst13"_s}},
        // Digits outside the method are no choice.
        {1, "5", "4", 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        // Each case writes its own Row and Col to Troksnis before the window opens.
        db().transact([&] { db().update(u"VRisks"_s, org.vrTroksnis, {{u"Row"_s, QString::fromUtf8(c.row)}, {u"Col"_s, QString::fromUtf8(c.column)}}); });
        assess(org.vrTroksnis, c.method, [&](TfmNovertBase *w) {
            EXPECT_EQ(w->selectedRow(), c.shownRow);
            EXPECT_EQ(w->selectedColumn(), c.shownColumn);
            // rbRows holds the buttons for rows 1 and up, so row k is at index k − 1. Row 0 is the
            // separate hidden button.
            EXPECT_EQ(c.shownRow > 0 ? w->rbRows.at(c.shownRow - 1)->isChecked() : w->rbRow0->isChecked(), true);
            EXPECT_EQ(yellowPanels(w), c.yellow);
            // Reopening alone changes nothing, so OK stays disabled.
            EXPECT_FALSE(w->buOk->isEnabled());
            click(w, u"buCancel"_s);
        });
    }
}

TEST_P(AssessmentTest, DeleteEmptiesTheAssessmentInEveryMethod)
{
    for (int method = 1; method <= 3; ++method) {
        SCOPED_TRACE(method);
        // Each method's window is opened on a record already holding that method's cell (2, 2),
        // with its code and whole sentence.
        const MatrixCell *cell = matrixCell(method, 2, 2);
        db().transact([&] {
            db().update(u"VRisks"_s, org.vrTroksnis,
                        {{u"Row"_s, u"2"_s}, {u"Col"_s, u"2"_s}, {u"Novertejums"_s, cell->code}, {u"Pask"_s, cell->sentence}});
        });
        assess(org.vrTroksnis, method, [](TfmNovertBase *w) { click(w, u"buDelete"_s); });
        for (const char *field : {"Row", "Col", "Novertejums", "Pask"})
            EXPECT_TRUE(empty(vrisks(org.vrTroksnis, QString::fromUtf8(field)))) << field;
        EXPECT_EQ(riskNode(org.vrTroksnis)->text(0), u" ----    Troksnis"_s);
        EXPECT_EQ(window->lbNovertejums->text(), QString());
        EXPECT_EQ(window->lbPask->text(), QString());
    }
}

TEST_P(AssessmentTest, WithoutAMethodNothingOpens)
{
    for (const bool english : {false, true}) {
        setInterfaceLanguage(english ? 1 : 0);
        for (const int method : {0, 4}) {
            // Cleared for each try, so exactly one message from this trigger is counted.
            scripted.clear();
            window->NovertMetode = method;
            select(riskNode(org.vrTroksnis));
            trigger(window.get(), u"miNovertejums"_s);
            ASSERT_EQ(scripted.shown().size(), 1);
            // The title and text stay Latvian even with the English interface.
            EXPECT_EQ(scripted.last().kind, MessageKind::Error);
            EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
            EXPECT_EQ(scripted.last().text,
                      u"Nevar veikt riska novērtējumu, jo nav izvēlēta riska novērtēšanas matrica."_s);
        }
    }
    EXPECT_EQ(scripted.modalsRun(), QStringList());
    // No window was opened, and the stored assessment is untouched.
    EXPECT_EQ(vrisks(org.vrTroksnis, u"Novertejums"_s).toString(), u"2-3-IV"_s);
}

TEST_P(AssessmentTest, EnterOrDoubleClickOnARiskNodeAssessesIt)
{
    window->NovertMetode = 1;
    select(workplaceNode(org.metinasana));
    // Enter on a workplace node opens no window.
    QTest::keyClick(window->tvVide, Qt::Key_Return);
    EXPECT_EQ(scripted.modalsRun(), QStringList());

    select(riskNode(org.vrTroksnis));
    scripted.onModal(u"fmNovert1"_s, [](QDialog *d) {
        click(d, u"rbRow3"_s);
        click(d, u"rbCol3"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    QTest::keyClick(window->tvVide, Qt::Key_Return);
    EXPECT_EQ(scripted.modalsRun(), QStringList{u"fmNovert1"_s});
    // The row 3, column 3 choice is stored and shown straight away in the node's prefix.
    EXPECT_EQ(riskNode(org.vrTroksnis)->text(0), u"3-3-V,   Troksnis"_s);

    // A double click on the risk node opens the same window a second time.
    emit window->tvVide->itemDoubleClicked(riskNode(org.vrTroksnis), 0);
    EXPECT_EQ(scripted.modalsRun(), (QStringList{u"fmNovert1"_s, u"fmNovert1"_s}));
}

RISKS_INSTANTIATE_ENGINE_TESTS(AssessmentTest);

} // namespace
} // namespace risks::test
