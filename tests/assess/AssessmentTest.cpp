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

namespace risks::test {
namespace {

QString windowName(int method)
{
    return QStringLiteral("fmNovert%1").arg(method);
}

// Every panel of the matrix and its legends (headers aside) by colour.
QStringList panelsIn(QDialog *window, const QColor &colour)
{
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
    return panelsIn(window, TfmNovertBase::chosenYellow());
}

bool empty(const QVariant &v)
{
    return v.toString().isEmpty();
}

class AssessmentTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        startMainWindow();
        pickUnit(org.unit);
    }

    // Runs the command on a risk node with the window handled by handler.
    void assess(int vrisksID, int method, const std::function<void(TfmNovertBase *)> &handler)
    {
        window->NovertMetode = method;
        select(riskNode(vrisksID));
        bool shown = false;
        scripted.onModal(windowName(method), [&](QDialog *d) {
            shown = true;
            handler(static_cast<TfmNovertBase *>(d));
            return -1;
        });
        trigger(window.get(), s("miNovertejums"));
        EXPECT_TRUE(shown) << "the matrix window was not shown";
    }
};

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
            click(w, s("buCancel"));
        });
        EXPECT_EQ(riskNode(org.vrVibracija)->text(0), s(" ----    Vibrācija"));
        EXPECT_EQ(vrisks(org.vrVibracija, s("Row")).toString(), s("0"));
        EXPECT_EQ(vrisks(org.vrVibracija, s("Col")).toString(), s("0"));
        EXPECT_TRUE(empty(vrisks(org.vrVibracija, s("Novertejums"))));
    }
}

struct CellCase
{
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
            out << s(prefix) + QString::number(k) + QString::number(i);
        return out;
    };
    const auto krit = [&](int k) { return row("pnKrit", k, 2); };
    const auto def = [&](int k) { return row("pnDef", k, 2); };
    const auto rakst = [&](int k) { return row("pnRakst", k, 3); };
    const CellCase cases[] = {
        {1, 2, 3, "2-3-IV", "2-3-IV,  ", 0, {s("pnPak4"), s("pnPas4")}},
        {1, 1, 1, "1-1-I", "1-1-I,   ", 0, {s("pnPak1"), s("pnPas1")}},
        {2, 4, 2, "D-2-10", "D-2-10,  ", 10, krit(3) + def(2) + rakst(4)},
        {2, 1, 1, "A-1-1", "A-1-1,   ", 1, krit(1) + def(1) + rakst(1)},
        {3, 3, 2, "C-2-2C", "C-2-2C,  ", 6, krit(2) + def(2) + rakst(3)},
        // A sentence longer than the field: kept cut, shown whole.
        {3, 4, 4, "D-4-4D", "D-4-4D,  ", 19, krit(4) + def(4) + rakst(4)},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.code);
        assess(org.vrVibracija, c.method, [&](TfmNovertBase *w) {
            click(w, QStringLiteral("rbRow%1").arg(c.row));
            click(w, QStringLiteral("rbCol%1").arg(c.column));
            EXPECT_TRUE(w->buOk->isEnabled());
            EXPECT_EQ(w->workingCode(), s(c.code));
            EXPECT_EQ(w->workingIndex(), c.index);
            QStringList expected = c.legend;
            expected << QStringLiteral("pn%1%2").arg(c.row).arg(c.column);
            expected.sort();
            EXPECT_EQ(yellowPanels(w), expected);
            click(w, s("buOk"));
        });
        const QString sentence = matrixCell(c.method, c.row, c.column)->sentence;
        EXPECT_EQ(vrisks(org.vrVibracija, s("Row")).toString(), QString::number(c.row));
        EXPECT_EQ(vrisks(org.vrVibracija, s("Col")).toString(), QString::number(c.column));
        EXPECT_EQ(vrisks(org.vrVibracija, s("Novertejums")).toString(), s(c.code));
        EXPECT_EQ(vrisks(org.vrVibracija, s("Pask")).toString(), sentence.left(80));
        EXPECT_EQ(riskNode(org.vrVibracija)->text(0), s(c.prefix) + s("Vibrācija"));
        EXPECT_EQ(window->lbNovertejums->text(), s(c.code));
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
        {2, 5, 0, {s("pnRakst51"), s("pnRakst52"), s("pnRakst53")}},
        {3, 0, 3, {s("pnDef31"), s("pnDef32")}},
        {1, 0, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        db().update(s("VRisks"), org.vrVibracija, {{s("Row"), s("0")}, {s("Col"), s("0")}});
        assess(org.vrVibracija, c.method, [&](TfmNovertBase *w) {
            click(w, c.row ? QStringLiteral("rbRow%1").arg(c.row) : QStringLiteral("rbCol%1").arg(c.column));
            EXPECT_EQ(yellowPanels(w), c.legend);
            EXPECT_TRUE(w->buOk->isEnabled());
            click(w, s("buOk"));
        });
        EXPECT_EQ(vrisks(org.vrVibracija, s("Row")).toString(), c.row ? QString::number(c.row) : QString());
        EXPECT_EQ(vrisks(org.vrVibracija, s("Col")).toString(), c.column ? QString::number(c.column) : QString());
        EXPECT_TRUE(empty(vrisks(org.vrVibracija, s("Novertejums"))));
        EXPECT_TRUE(empty(vrisks(org.vrVibracija, s("Pask"))));
        EXPECT_EQ(riskNode(org.vrVibracija)->text(0), s(" ----    Vibrācija"));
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
    const Case cases[] = {
        {1, "2", "3", 2, 3, {s("pn23"), s("pnPak4"), s("pnPas4")}},
        {2, "5", "4", 5, 4, {s("pn54"), s("pnDef41"), s("pnDef42"), s("pnKrit41"), s("pnKrit42"), s("pnRakst51"),
                             s("pnRakst52"), s("pnRakst53")}},
        {3, "1", "3", 1, 3, {s("pn13"), s("pnDef31"), s("pnDef32"), s("pnKrit21"), s("pnKrit22"), s("pnRakst11"),
                             s("pnRakst12"), s("pnRakst13")}},
        // Digits outside the method are no choice.
        {1, "5", "4", 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        db().update(s("VRisks"), org.vrTroksnis, {{s("Row"), s(c.row)}, {s("Col"), s(c.column)}});
        assess(org.vrTroksnis, c.method, [&](TfmNovertBase *w) {
            EXPECT_EQ(w->selectedRow(), c.shownRow);
            EXPECT_EQ(w->selectedColumn(), c.shownColumn);
            EXPECT_EQ(c.shownRow > 0 ? w->rbRows.at(c.shownRow - 1)->isChecked() : w->rbRow0->isChecked(), true);
            EXPECT_EQ(yellowPanels(w), c.yellow);
            EXPECT_FALSE(w->buOk->isEnabled());
            click(w, s("buCancel"));
        });
    }
}

TEST_P(AssessmentTest, DeleteEmptiesTheAssessmentInEveryMethod)
{
    for (int method = 1; method <= 3; ++method) {
        SCOPED_TRACE(method);
        const MatrixCell *cell = matrixCell(method, 2, 2);
        db().update(s("VRisks"), org.vrTroksnis,
                    {{s("Row"), s("2")}, {s("Col"), s("2")}, {s("Novertejums"), cell->code}, {s("Pask"), cell->sentence}});
        assess(org.vrTroksnis, method, [](TfmNovertBase *w) { click(w, s("buDelete")); });
        for (const char *field : {"Row", "Col", "Novertejums", "Pask"})
            EXPECT_TRUE(empty(vrisks(org.vrTroksnis, s(field)))) << field;
        EXPECT_EQ(riskNode(org.vrTroksnis)->text(0), s(" ----    Troksnis"));
        EXPECT_EQ(window->lbNovertejums->text(), QString());
        EXPECT_EQ(window->lbPask->text(), QString());
    }
}

TEST_P(AssessmentTest, WithoutAMethodNothingOpens)
{
    for (const bool english : {false, true}) {
        setInterfaceLanguage(english ? 1 : 0);
        for (const int method : {0, 4}) {
            scripted.clear();
            window->NovertMetode = method;
            select(riskNode(org.vrTroksnis));
            trigger(window.get(), s("miNovertejums"));
            ASSERT_EQ(scripted.shown().size(), 1);
            EXPECT_EQ(scripted.last().kind, MessageKind::Error);
            EXPECT_EQ(scripted.last().title, s("Kļūda"));
            EXPECT_EQ(scripted.last().text,
                      s("Nevar veikt riska novērtējumu, jo nav izvēlēta riska novērtēšanas matrica."));
        }
    }
    EXPECT_EQ(scripted.modalsRun(), QStringList());
    EXPECT_EQ(vrisks(org.vrTroksnis, s("Novertejums")).toString(), s("2-3-IV"));
}

TEST_P(AssessmentTest, EnterOrDoubleClickOnARiskNodeAssessesIt)
{
    window->NovertMetode = 1;
    select(workplaceNode(org.metinasana));
    QTest::keyClick(window->tvVide, Qt::Key_Return);
    EXPECT_EQ(scripted.modalsRun(), QStringList());

    select(riskNode(org.vrTroksnis));
    scripted.onModal(s("fmNovert1"), [](QDialog *d) {
        click(d, s("rbRow3"));
        click(d, s("rbCol3"));
        click(d, s("buOk"));
        return -1;
    });
    QTest::keyClick(window->tvVide, Qt::Key_Return);
    EXPECT_EQ(scripted.modalsRun(), QStringList{s("fmNovert1")});
    EXPECT_EQ(riskNode(org.vrTroksnis)->text(0), s("3-3-V,   Troksnis"));

    emit window->tvVide->itemDoubleClicked(riskNode(org.vrTroksnis), 0);
    EXPECT_EQ(scripted.modalsRun(), (QStringList{s("fmNovert1"), s("fmNovert1")}));
}

RISKS_INSTANTIATE_ENGINE_TESTS(AssessmentTest);

} // namespace
} // namespace risks::test
