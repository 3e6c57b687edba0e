/*
 * Drives the environment assessment window of the main window through its menu command and checks
 * what its grids, scale dialog, result line and database rows show and hold afterwards. The
 * fixture's assessEnvironment selects the first environment node, registers a handler for the
 * modal window, and triggers the command; each test's steps run inside that handler before the
 * window is rejected. chooseScales nests a second handler for the scale dialog, opened from the
 * current grid row, so the grid row must be moved to before the edit button is clicked. Some tests
 * call the storage functions directly, with no window, to check the values each engine keeps and
 * how concurrent changes are refused.
 */
#include "support/MainFixture.h"

#include "assess/HelpFiles.h"
#include "assess/Pask.h"
#include "assess/VideNovert.h"
#include "assess/VideNovertData.h"
#include "assess/VideNovertIzv.h"
#include "assess/NovertBase.h"
#include "catalog/CatalogGrid.h"
#include "catalog/Personnel.h"
#include "catalog/RiskCatalog.h"
#include "tree/StructureEditing.h"
#include "data/Jpeg.h"
#include "data/Texts.h"
#include "print/ReportPreview.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// The bands and scale rows painted yellow, by object name.
QStringList yellow(QDialog *window)
{
    // Collects the object names of the band panels and the scale-row radio buttons whose colour is
    // the chosen yellow. The list is sorted so it can be compared with a fixed expected list.
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Only widgets whose names start with "pn" (panels) or "rb" (scale rows) count. Any other
        // widget that happens to be yellow is ignored.
        const bool row = name.startsWith(QStringLiteral("pn")) || name.startsWith(QStringLiteral("rb"));
        if (row && TfmVideNovertIzv::colourOf(w) == TfmNovertBase::chosenYellow())
            out << name;
    }
    // findChildren returns widgets in no order a test can rely on, so the list is sorted before it
    // is returned.
    out.sort();
    return out;
}

// A cell as the grid shows it, through the column's delegate.
QString shown(CatalogGrid *grid, int row, int column)
{
    // The grid formats its numbers and lookups through a per-column delegate. Asking the delegate
    // gives the text the user sees, for example "20.0", rather than the raw stored value.
    auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(column));
    const QVariant value = grid->model()->index(row, column).data();
    // When a column has no styled delegate, the raw value's string form is used instead.
    return delegate ? delegate->displayText(value, QLocale()) : value.toString();
}

class VideNovertTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The base setup skips a test when its engine is unavailable and can stop on a fatal
        // error. In either case the main window must not be started.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tree is built for the chosen unit, so environmentNode can rely on the unit's
        // environment being the first top-level item.
        startMainWindow();
        pickUnit(org.unit);
    }

    // Adds a VideRisks row to the fixture environment and returns its key. An invalid risksID
    // leaves the risk unset, and an empty iekarta leaves the phase blank.
    int addRiskRow(const QVariant &risksID, const QString &iekarta = {})
    {
        return add(u"VideRisks"_s, {{u"VideID"_s, org.cehs}, {u"RisksID"_s, risksID}, {u"Iekarta"_s, iekarta}});
    }

    QTreeWidgetItem *environmentNode() const { return window->tvVide->topLevelItem(0); }

    // Runs "Vides novērtējums" on the environment with the window handed to steps.
    void assessEnvironment(const std::function<void(TfmVideNovert *)> &steps)
    {
        // The command is enabled only on an environment node (see the first test), so the node
        // must be selected before the menu item is triggered.
        select(environmentNode());
        bool shown = false;
        // The handler must be registered before the trigger, because the modal runs synchronously
        // inside trigger. Rejecting the window runs its closing path, and the header-field test
        // relies on that path to write its edits.
        scripted.onModal(u"fmVideNovert"_s, [&](QDialog *d) {
            shown = true;
            steps(static_cast<TfmVideNovert *>(d));
            d->reject();
            return -1;
        });
        trigger(window.get(), u"miVideNovert"_s);
        // If the command was disabled or opened nothing, steps never ran and every expectation
        // inside them would pass silently. The flag makes that case fail.
        EXPECT_TRUE(shown) << "the assessment window was not shown";
    }

    // Chooses the rows of A, B, C, D for the risk row at gridRow and presses OK.
    void chooseScales(TfmVideNovert *w, int gridRow, std::array<int, 4> rows)
    {
        // The edit button acts on the grid's current row, so the row is chosen first.
        w->DBGrid1->moveToRow(gridRow);
        scripted.onModal(u"fmVideNovertIzv"_s, [&](QDialog *d) {
            for (int i = 0; i < 4; ++i)
                click(d, QStringLiteral("rb%1%2").arg(QChar(u'A' + i)).arg(rows[std::size_t(i)]));
            click(d, u"buOk"_s);
            return -1;
        });
        // Opens the scale dialog for the current row. The nested handler answers it and presses
        // OK, which stores the choice before this call returns.
        w->DBGrid1EditButtonClick();
    }

    QVariant vide(const QString &field)
    {
        // Reads one column of the fixture environment's Vide row. The field name is spliced into
        // the SQL text and the key is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM Vide WHERE VideID = ?").arg(field), {org.cehs});
    }
    QVariant videRisks(int key, const QString &field)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM VideRisks WHERE VideRisksID = ?").arg(field), {key});
    }
    int count(const char *table)
    {
        // Counts the rows of the given child table that belong to the fixture environment.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE VideID = ?").arg(QString::fromUtf8(table)), {org.cehs}).toInt();
    }
};

TEST_P(VideNovertTest, ScalesShowTheLevelAndBandAndOkStoresTheRowAndTheResult)
{
    // The row gets the noise risk and a phase name, which appears later in the printed report
    // test.
    const int row = addRiskRow(org.troksnis, u"Kompresors"_s);
    assessEnvironment([&](TfmVideNovert *w) {
        EXPECT_EQ(w->StaticText1->text(), u" Cehs  "_s);
        // The print button is enabled as soon as the report is connected, even before any row is
        // assessed.
        EXPECT_TRUE(w->ToolButton3->isEnabled()); // the environment report is connected
        EXPECT_EQ(shown(w->DBGrid1, 0, 1), u"Troksnis"_s);
        // One unassessed row shows level 0.0 with no band text. With no rows at all, the line is
        // ten spaces instead (see the deletion test).
        EXPECT_EQ(w->StaticText2->text(), u" 0.0 -  "_s); // a row, nothing assessed yet

        w->DBGrid1->moveToRow(0);
        scripted.onModal(u"fmVideNovertIzv"_s, [&](QDialog *d) {
            auto *izv = static_cast<TfmVideNovertIzv *>(d);
            // The first rbNav button starts checked, and no level or yellow band is shown until
            // all four scales are chosen.
            EXPECT_TRUE(izv->rbNav[0]->isChecked());
            EXPECT_TRUE(izv->lbLimenis->text().isEmpty());
            EXPECT_TRUE(yellow(d).isEmpty());
            click(d, u"rbA5"_s);
            click(d, u"rbB5"_s);
            click(d, u"rbC3"_s);
            EXPECT_TRUE(izv->lbLimenis->text().isEmpty()); // D has no choice yet
            click(d, u"rbD3"_s);
            // The level is the product of the four chosen scale values. Rows A5, B5, C3 and D3
            // hold 2, 2.5, 1 and 4, so 2 × 2.5 × 1 × 4 = 20, shown as 20.0.
            EXPECT_EQ(izv->lbLimenis->text(), u"    20.0"_s);
            // Each scale lights its chosen panel and radio button, and the level of 20 lights
            // result band pnRez4.
            EXPECT_EQ(yellow(d), QStringList({u"pnA5"_s, u"pnB5"_s, u"pnC3"_s, u"pnD3"_s, u"pnRez4"_s, u"rbA5"_s,
                                              u"rbB5"_s, u"rbC3"_s, u"rbD3"_s}));
            click(d, u"buOk"_s);
            return -1;
        });
        w->DBGrid1EditButtonClick();
        // After OK, the result line gives the environment's largest level together with its band
        // name.
        EXPECT_EQ(w->StaticText2->text(), u" 20.0 - Nozīmīgs risks "_s);
        // Column 6 shows the level, and columns 2 and 3 show the A and B values of the chosen
        // rows.
        EXPECT_EQ(shown(w->DBGrid1, 0, 6), u"20.0"_s);
        EXPECT_EQ(shown(w->DBGrid1, 0, 2), u"2.0"_s);
        EXPECT_EQ(shown(w->DBGrid1, 0, 3), u"2.5"_s);

        // Opened again, the stored rows are chosen; Cancel keeps them.
        scripted.onModal(u"fmVideNovertIzv"_s, [&](QDialog *d) {
            // The row lists are 0-based, so rbRows[3].at(2) is the D scale's third row, rbD3,
            // restored from the stored row number.
            EXPECT_TRUE(static_cast<TfmVideNovertIzv *>(d)->rbRows[3].at(2)->isChecked());
            EXPECT_TRUE(yellow(d).contains(u"pnRez4"_s));
            // A is changed to row 9 and then cancelled. The stored NovertA_Row checked below stays
            // 5.
            click(d, u"rbA9"_s);
            click(d, u"buCancel"_s);
            return -1;
        });
        w->DBGrid1EditButtonClick();
    });

    // Both the chosen row numbers and the values they stand for are stored. The level, 20, is
    // their product.
    const std::pair<const char *, double> stored[] = {
        {"NovertA_Row", 5}, {"NovertB_Row", 5}, {"NovertC_Row", 3}, {"NovertD_Row", 3}, {"NovertA", 2},
        {"NovertB", 2.5},   {"NovertC", 1},     {"NovertD", 4},     {"Limenis", 20}};
    for (const auto &[field, value] : stored)
        EXPECT_EQ(videRisks(row, QString::fromUtf8(field)).toDouble(), value) << field;
    // NovertMax and Novertejums on the Vide row carry the environment's result for the main
    // window's panel.
    EXPECT_EQ(vide(u"NovertMax"_s).toDouble(), 20.0);
    EXPECT_EQ(vide(u"Novertejums"_s).toString(), u"Nozīmīgs risks"_s);
    // The information panel shows the new result at once.
    EXPECT_EQ(window->lbNovertejums->text(), u"   20.0"_s);
    EXPECT_EQ(window->lbPask->text(), u"Nozīmīgs risks"_s);

    // The command belongs to environments only.
    select(workplaceNode(org.metinasana));
    // On a workplace node, both the menu item and its popup twin are disabled.
    EXPECT_FALSE(window->miVideNovert->isEnabled());
    EXPECT_FALSE(window->poVideNovert->isEnabled());
}

// The work phases show whole at the opening size: the column is as wide as
// the longest phase, never the bare 120 pixels, and the risk factor keeps
// the room it needs.
TEST_P(VideNovertTest, PhaseColumnFitsItsTexts)
{
    const QString phase = u"Kvalitātes kontroliera darbs"_s;
    addRiskRow(org.troksnis, phase);
    addRiskRow(org.troksnis, u"Iepakotāja darbs"_s);
    assessEnvironment([&](TfmVideNovert *w) {
        // Column 0 holds the phase, and the longer of the two phase texts must fit whole.
        const int width = w->DBGrid1->columnWidth(0);
        EXPECT_GT(width, 120);
        // Six pixels beyond the text's advance leaves room for the cell margins.
        EXPECT_GE(width, w->DBGrid1->fontMetrics().horizontalAdvance(phase) + 6);
        const QHeaderView *header = w->DBGrid1->horizontalHeader();
        // Widening the phase column must not squeeze the risk factor column below its header's
        // size hint.
        EXPECT_GE(w->DBGrid1->columnWidth(1), header->sectionSizeHint(1)) << "the risk factor keeps its room";
    });
}

TEST_P(VideNovertTest, ResultFollowsTheLargestLevelAndDropsToTheNextWhenItsRowIsDeleted)
{
    const int largest = addRiskRow(org.troksnis);
    // A row with a null RisksID is shown and confirmed as "Nezināms risks".
    const int other = addRiskRow(QVariant()); // a row whose risk was never chosen
    assessEnvironment([&](TfmVideNovert *w) {
        // Rows 9, 7, 7 and 5 give 13500 and rows 5, 5, 3, 3 give 20. The result is the larger
        // level, not the last one edited.
        chooseScales(w, 0, {9, 7, 7, 5}); // 13500
        chooseScales(w, 1, {5, 5, 3, 3}); // 20, edited last
        EXPECT_EQ(w->StaticText2->text(), u" 13500.0 - Nepieņemams risks "_s);
        EXPECT_EQ(vide(u"NovertMax"_s).toDouble(), 13500.0);

        w->DBGrid1->moveToRow(0);
        // Declining the confirmation deletes nothing; both rows remain.
        scripted.answer(false);
        click(w, u"SpeedButton1"_s);
        EXPECT_EQ(scripted.last().text, u"Troksnis\nVai tiešām dzēst riska faktoru?"_s);
        EXPECT_EQ(count("VideRisks"), 2);

        scripted.answer(true);
        click(w, u"SpeedButton1"_s);
        // After confirming, the row is gone, and the result is recomputed from the remaining row's
        // level of 20.
        EXPECT_TRUE(videRisks(largest, u"VideRisksID"_s).isNull());
        EXPECT_EQ(w->StaticText2->text(), u" 20.0 - Nozīmīgs risks "_s);
        EXPECT_EQ(vide(u"NovertMax"_s).toDouble(), 20.0);
        EXPECT_EQ(vide(u"Novertejums"_s).toString(), u"Nozīmīgs risks"_s);

        // Ctrl+Delete in the grid deletes too; the last row leaves no result.
        scripted.answer(true);
        // Ctrl+Delete in the grid asks the same question as the delete button and removes the
        // current row.
        QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(scripted.last().text, u"Nezināms risks\nVai tiešām dzēst riska faktoru?"_s);
        EXPECT_TRUE(videRisks(other, u"VideRisksID"_s).isNull());
        // With no rows left, the line is ten spaces, NovertMax is 0, and the band falls to the
        // lowest name.
        EXPECT_EQ(w->StaticText2->text(), QString(10, QLatin1Char(' ')));
        EXPECT_EQ(vide(u"NovertMax"_s).toDouble(), 0.0);
        EXPECT_EQ(vide(u"Novertejums"_s).toString(), u"Neievērojams risks"_s);

        scripted.clear();
        // Deleting from an empty grid shows a single error and asks nothing.
        click(w, u"SpeedButton1"_s);
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.last().title, u"Error"_s);
        EXPECT_EQ(scripted.last().text, u"Darba videi piesaistītie riska faktori nav atrasti."_s);
    });
    // Once the window has closed, the main window's panel is empty, because there is no assessed
    // row.
    EXPECT_TRUE(window->lbNovertejums->text().isEmpty());
    EXPECT_TRUE(window->lbPask->text().isEmpty());
}

TEST_P(VideNovertTest, RowsTypedInTheGridsBelongToTheEnvironmentAndPeopleAreDeletedOneByOne)
{
    const int person = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Vards"_s, u"Jānis"_s},
                                            {u"Uzvards"_s, u"Bērziņš"_s}});
    assessEnvironment([&](TfmVideNovert *w) {
        CatalogModel *risks = w->DBGrid1->catalogModel();
        w->DBGrid1->appendRow();
        // The new risk row gets its phase in column 0 and its risk factor in column 1, both set
        // through the model as typed cells would be.
        ASSERT_TRUE(risks->setData(risks->index(0, 0), u"Presēšana"_s));
        ASSERT_TRUE(risks->setData(risks->index(0, 1), org.vibracija));
        CatalogModel *people = w->DBGrid2->catalogModel();
        w->DBGrid2->appendRow();
        // The people grid's column 0 takes a person key and is shown as surname then first name.
        ASSERT_TRUE(people->setData(people->index(0, 0), person));
        // Opening the scales writes the new risk row first.
        chooseScales(w, 0, {2, 1, 1, 1});
        // The level of 0.1 × 0.1 × 0.1 × 1 is above zero but displays as 0.0.
        EXPECT_EQ(shown(w->DBGrid1, 0, 6), u"0.0"_s);
        EXPECT_EQ(shown(w->DBGrid1, 0, 0), u"Presēšana"_s);
        EXPECT_EQ(shown(w->DBGrid1, 0, 1), u"Vibrācija"_s);

        // post writes the pending people row and returns true on success.
        ASSERT_TRUE(w->DBGrid2->post());
        EXPECT_EQ(shown(w->DBGrid2, 0, 0), u"Bērziņš Jānis"_s);
        EXPECT_EQ(count("VidePersonals"), 1);
        scripted.answer(true);
        // Ctrl+Delete asks with the person's shown name and deletes their VidePersonals row.
        QTest::keyClick(w->DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(scripted.last().text, u"Bērziņš Jānis\nVai tiešām dzēst darbinieku?"_s);
        EXPECT_EQ(count("VidePersonals"), 0);
        scripted.clear();
        // ToolButton1 deletes a person. With the people grid empty, it reports an error and
        // nothing else.
        click(w, u"ToolButton1"_s);
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.last().title, u"Error"_s);
        EXPECT_EQ(scripted.last().text, u"Darba videi piesaistītie darbinieki nav atrasti."_s);
    });
    // The risk typed into the grid was written with the fixture environment's key.
    EXPECT_EQ(db().scalar(u"SELECT RisksID FROM VideRisks WHERE VideID = ?"_s, {org.cehs}).toInt(), org.vibracija);
    // 0.1 x 0.1 x 0.1 x 1 is above 0 but shows as 0.0 and falls in band 1.
    EXPECT_GT(db().scalar(u"SELECT Limenis FROM VideRisks WHERE VideID = ?"_s, {org.cehs}).toDouble(), 0.0);
    EXPECT_EQ(vide(u"Novertejums"_s).toString(), u"Neievērojams risks"_s);
}

// A choice made in a grid row whose entry, or whose environment, another
// user deletes before the row is written: nothing is written and the user is
// told what is gone.
TEST_P(VideNovertTest, ARowWhoseChoiceWasDeletedMeanwhileIsNotWritten)
{
    const int risk = add(u"Risks"_s, {{u"FaktorsID"_s, org.fizikalie}, {u"Risks"_s, u"Jauns"_s}});
    const int person = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Bērziņš"_s}});
    const int otherPerson = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Kalns"_s}});
    struct Case
    {
        const char *what;
        bool risksGrid;
        int chosen;
        std::function<void()> deleteMeanwhile;
        const char *message;
    };
    // Each case picks a value in a fresh grid row, deletes what it points to, and then posts. The
    // environment case deletes the environment itself, so it comes last.
    const Case cases[] = {
        {"risk", true, risk, [&] { EXPECT_TRUE(catalog::deleteEntry(db(), catalog::Entry::Risk, risk)); },
         "Izvēlēto riska faktoru pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."},
        {"employee", false, person, [&] { EXPECT_TRUE(deletePerson(db(), person)); },
         "Izvēlēto darbinieku pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."},
        {"environment", false, otherPerson, [&] { deleteEnvironment(db(), org.cehs); },
         "Darba vidi pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."},
    };
    assessEnvironment([&](TfmVideNovert *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            CatalogGrid *grid = c.risksGrid ? w->DBGrid1 : w->DBGrid2;
            grid->appendRow();
            // Column 1 of the risks grid holds the risk factor, and column 0 of the people grid
            // holds the person.
            ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, c.risksGrid ? 1 : 0), c.chosen));
            // The deletion happens after the choice is made and before the row is written.
            c.deleteMeanwhile();
            scripted.clear();
            // post reports failure and shows the message naming what was deleted.
            EXPECT_FALSE(grid->post());
            EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.message));
            // Cancelling drops the pending row, so the next case again edits row 0 of an empty
            // grid.
            grid->cancel();
        }
    });
    // Neither the deleted risk nor any person was linked.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM VideRisks WHERE RisksID = ?"_s, {risk}).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM VidePersonals"_s).toInt(), 0);
}

TEST_P(VideNovertTest, ThePrintButtonPreviewsThisEnvironmentsReportOnceItHasRows)
{
    assessEnvironment([&](TfmVideNovert *w) {
        click(w, u"ToolButton3"_s);
        // Without any risk row, printing shows this message instead of a preview.
        EXPECT_EQ(scripted.last().text, u"Izdruka netiek gatavota, jo darba videi nav veikts riska faktoru novērtējums."_s);
    });
    addRiskRow(org.troksnis, u"Kompresors"_s);
    assessEnvironment([&](TfmVideNovert *w) {
        QStringList shown;
        scripted.onModal(u"fmPreview"_s, [&](QDialog *d) {
            shown = static_cast<TfmPreview *>(d)->document().texts();
            // Returning Accepted closes the preview after its document's texts are captured.
            return int(QDialog::Accepted);
        });
        click(w, u"ToolButton3"_s);
        // The report carries its title and the row's phase.
        EXPECT_TRUE(shown.contains(u"Darba vides riska faktoru novērtējums"_s));
        EXPECT_TRUE(shown.contains(u"Kompresors"_s));
    });
}

TEST_P(VideNovertTest, HeaderFieldsAreWrittenOnClosingAndEmptiedWithTheWholeAssessment)
{
    addRiskRow(org.troksnis);
    // A people row exists so that deleting the whole assessment has one to remove.
    add(u"VidePersonals"_s, {{u"VideID"_s, org.cehs}, {u"PersonalsID"_s, 1}});
    assessEnvironment([&](TfmVideNovert *w) {
        // The leading and trailing spaces are trimmed when the edits are written on close (checked
        // below).
        fill(w, u"DBEdit1"_s, u"  Cehs Nr. 2 "_s);
        fill(w, u"DBEdit2"_s, u"Prese"_s);
        fill(w, u"DBEdit3"_s, u"12"_s);
        fill(w, u"DBEdit4"_s, u"Ilze Kalniņa"_s);
        fill(w, u"DBEdit5"_s, u"Jānis Bērziņš"_s);
        // Choosing scales fills NovertMax, so the later wipe can be seen resetting it.
        chooseScales(w, 0, {9, 7, 7, 5});
    });
    EXPECT_EQ(vide(u"Cehs"_s).toString(), u"Cehs Nr. 2"_s);
    EXPECT_EQ(vide(u"DarbSkaits"_s).toInt(), 12);
    EXPECT_EQ(vide(u"NovertPap"_s).toString(), u"Jānis Bērziņš"_s);

    assessEnvironment([&](TfmVideNovert *w) {
        EXPECT_EQ(w->DBEdit1->text(), u"Cehs Nr. 2"_s);
        scripted.answer(false);
        // ToolButton2 deletes the whole assessment only after confirmation. Declining keeps the
        // risk row.
        click(w, u"ToolButton2"_s);
        EXPECT_EQ(scripted.last().text, u"Vai tiešām dzēst darba vides novērtējumu?"_s);
        EXPECT_EQ(count("VideRisks"), 1);
        scripted.answer(true);
        click(w, u"ToolButton2"_s);
        EXPECT_EQ(w->StaticText2->text(), QString(10, QLatin1Char(' ')));
        for (QLineEdit *edit : {w->DBEdit1, w->DBEdit2, w->DBEdit4, w->DBEdit5})
            EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        // The worker count edit shows 0 rather than blank once emptied.
        EXPECT_EQ(w->DBEdit3->text(), u"0"_s);
        EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(w->DBGrid2->model()->rowCount(), 0);
    });
    EXPECT_EQ(count("VideRisks"), 0);
    EXPECT_EQ(count("VidePersonals"), 0);
    // The header texts, the band name and Iekarta are all emptied on the Vide row, not only in the
    // edits.
    for (const char *field : {"Cehs", "Iekarta", "NovertVeic", "NovertPap", "Novertejums"})
        EXPECT_TRUE(vide(QString::fromUtf8(field)).toString().isEmpty()) << field;
    EXPECT_EQ(vide(u"DarbSkaits"_s).toInt(), 0);
    EXPECT_EQ(vide(u"NovertMax"_s).toDouble(), 0.0);
    EXPECT_TRUE(window->lbNovertejums->text().isEmpty());
}

TEST_P(VideNovertTest, BothEnginesKeepTheSameSinglePrecisionValues)
{
    const int row = addRiskRow(org.troksnis);
    // 0.1 x 1.5 x 0.5 x 2: neither the values nor the level are exact in binary.
    const std::array<int, ScaleCount> rows{2, 4, 2, 2};
    // The fourth argument is the row numbers the caller last saw. Empty means the caller saw none,
    // which matches a row not yet assessed.
    ASSERT_EQ(writeEnvironmentRiskScales(db(), org.cehs, row, {}, rows), ScaleWrite::Written);
    const auto single = [](const QVariant &v) { return static_cast<float>(v.toDouble()); };
    // Values are compared as floats because the stored values are single precision. 0.1 and 1.5
    // must come back unchanged on every engine.
    EXPECT_EQ(single(videRisks(row, u"NovertA"_s)), 0.1f);
    EXPECT_EQ(single(videRisks(row, u"NovertB"_s)), 1.5f);
    // environmentLevel computes the same single-precision product, 0.1 × 1.5 × 0.5 × 2.
    EXPECT_EQ(single(videRisks(row, u"Limenis"_s)), environmentLevel(rows));
    // The product is about 0.15. levelTenths takes it to 2 tenths, so NovertMax and the panel show
    // 0.2.
    EXPECT_EQ(levelTenths(single(videRisks(row, u"Limenis"_s))), 2);
    EXPECT_EQ(single(vide(u"NovertMax"_s)), 0.2f);
    EXPECT_EQ(panelLevelText(vide(u"NovertMax"_s)), u"    0.2"_s);
    // Chosen by a window that read the row before the write above: another
    // user's choice stays.
    EXPECT_EQ(writeEnvironmentRiskScales(db(), org.cehs, row, {}, {1, 1, 1, 1}), ScaleWrite::ChangedMeanwhile);
    EXPECT_EQ(single(videRisks(row, u"NovertB"_s)), 1.5f);
    // A row removed meanwhile is not written, and nothing else is either.
    db().transact([&] { db().remove(u"VideRisks"_s, row); });
    // The expected rows match the rows last written, but the row no longer exists, so the call
    // reports Gone. NovertMax is not recomputed.
    EXPECT_EQ(writeEnvironmentRiskScales(db(), org.cehs, row, rows, {9, 7, 7, 5}), ScaleWrite::Gone);
    EXPECT_EQ(single(vide(u"NovertMax"_s)), 0.2f);
}

TEST_P(VideNovertTest, PanelShowsTheLevelWithAPointAndNoGroupingUnderALatvianLocale)
{
    db().transact([&] { db().update(u"Vide"_s, org.cehs, {{u"NovertMax"_s, 13500.0}, {u"Novertejums"_s, u"Nepieņemams risks"_s}}); });
    // The current default locale is kept so it can be restored. A failing EXPECT does not stop the
    // test, so the restore still runs.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Latvian, QLocale::Latvia));
    // Switching to another unit and back rebuilds the tree, so the panel is read again under the
    // Latvian locale.
    pickUnit(org.otherUnit);
    pickUnit(org.unit);
    select(environmentNode());
    // The Latvian locale would use a decimal comma and digit grouping. The panel still prints
    // 13500.0.
    EXPECT_EQ(window->lbNovertejums->text(), u"13500.0"_s);
    EXPECT_EQ(window->lbPask->text(), u"Nepieņemams risks"_s);
    QLocale::setDefault(before);
}

TEST_P(VideNovertTest, HelpPageAndPicturesAreInstalledOpenedAndMissedClearly)
{
    // The help files involve no database work, so running them once, on SQLite, is enough.
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "no database work";
    // The help page and pictures are looked up in the database's folder.
    const QDir home(database->folder());
    const QString page = home.filePath(u"Instrukcija.htm"_s);

    // Missing files are reported in the interface language.
    trigger(window.get(), u"miHelp"_s);
    EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
    EXPECT_EQ(scripted.last().text, u"Instrukcijas fails "_s + page
                                        + u" nav atrasts, iespējams, ka tas ir izdzēsts vai pārvietots uz citu direktoriju."_s);
    // Interface language 1 gives the English title and text, and language 0 returns to Latvian.
    setInterfaceLanguage(1);
    trigger(window.get(), u"miHelp"_s);
    EXPECT_EQ(scripted.last().title, u"Error"_s);
    EXPECT_EQ(scripted.last().text, u"File "_s + page + u" is not find, it may be deleted or moved to another folder."_s);
    setInterfaceLanguage(0);
    trigger(window.get(), u"miKlimats"_s);
    EXPECT_EQ(scripted.last().text, u"Attēla fails "_s + home.filePath(u"Klimats.JPG"_s)
                                        + u" nav atrasts, iespējams, ka tas ir izdzēsts vai pārvietots uz citu direktoriju."_s);
    // Files that are missing are neither opened nor shown in a window.
    EXPECT_TRUE(scripted.filesOpened().isEmpty());
    EXPECT_TRUE(scripted.modalsRun().isEmpty());

    // Installed when missing; a file already there is kept as it is.
    {
        // A file already in place with its own content is kept by the installer, as the next lines
        // check.
        QFile own(home.filePath(u"Lauks1.JPG"_s));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("mine");
    }
    // The first call reports how many files it wrote. The second writes none, because all are now
    // present.
    EXPECT_EQ(installHelpFiles(home.path()), 9);
    EXPECT_EQ(installHelpFiles(home.path()), 0);
    QFile own(home.filePath(u"Lauks1.JPG"_s));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("mine"));
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(pageFile.readAll()).contains(u"Darba vides novērtējums"_s));

    trigger(window.get(), u"miHelp"_s);
    // Once installed, the help command opens the page instead of reporting it missing.
    EXPECT_EQ(scripted.filesOpened(), QStringList{page});

    // Every shipped picture is a JPEG the explanation window shows whole.
    for (const ExplanationPicture &p : explanationPictures()) {
        // Lauks1.JPG now holds the test's own bytes, not a JPEG, so it is skipped.
        if (QString::fromLatin1(p.file) == u"Lauks1.JPG"_s)
            continue;
        QFile file(home.filePath(QString::fromLatin1(p.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << p.file;
        JpegImage decoded;
        // Every other shipped picture must decode, and its size is the reference for the window.
        EXPECT_TRUE(decodeJpeg(file.readAll(), decoded)) << p.file;
        scripted.clear();
        trigger(window.get(), QString::fromLatin1(p.action));
        EXPECT_TRUE(scripted.shown().isEmpty()) << p.file;
        // The explanation window is found among the main window's children by name after its
        // action runs.
        auto *pask = window->findChild<TfmPask *>(u"fmPask"_s);
        ASSERT_NE(pask, nullptr);
        // The image is shown whole at its decoded width and height, not scaled.
        EXPECT_EQ(pask->Image1->pixmap().size(), QSize(decoded.width, decoded.height)) << p.file;
    }
    // The count covers every modal run since the check at the start, which was empty.
    EXPECT_EQ(scripted.modalsRun().size(), 8);
}

// Runs every test of the fixture once per database engine.
RISKS_INSTANTIATE_ENGINE_TESTS(VideNovertTest);

} // namespace
} // namespace risks::test
