// The change history window: opened from the tree for a node and from the
// menu for the whole organisation, narrowed by date range, user and kind of
// record, a workplace risk's assessed level charted, and its document.

#include "support/AppFixture.h"

#include "data/JournalRead.h"
#include "data/RiskMatrix.h"
#include "reports/history/Izmainas.h"
#include "reports/history/LevelChart.h"
#include "support/ReportTestSupport.h"
#include "shell/TickDateEdit.h"
#include "tree/TreeNode.h"

#include <QComboBox>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Checks the change history window opened from a tree node and from the menu, its filters by kind
// of record, date range and user, the chart of a risk's assessed level and the document it
// previews. SetUp writes a known history: the risk's level set to a high matrix code and then back
// to a low one, and a workplace's count changed, each in its own transaction. The tests answer the
// window through ScriptedUser, reading grid columns and the chart inside the handler, and the menu
// test then checks the document delivered to CapturedOutput.
class HistoryWindowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Stops when the base fixture skipped or failed, so no data is added to a missing
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Adds a company row using method 1, so matrixCell(1, …) gives the codes this method
        // knows.
        add(u"Uznemums"_s, {{u"NovertMetode"_s, 1}});
        org = addOrganisation();
        // The low and high codes come from opposite corners of the method's matrix so the chart
        // must move both up and down.
        low = matrixCell(1, 1, 1)->code;
        high = matrixCell(1, 3, 3)->code;
        // Separate transactions, so each update gives its own history row and the test sees two
        // level changes.
        db().transact([&] { db().update(u"VRisks"_s, org.vrTroksnis, {{u"Novertejums"_s, high}}); });
        db().transact([&] { db().update(u"VRisks"_s, org.vrTroksnis, {{u"Novertejums"_s, low}}); });
        db().transact([&] { db().update(u"Vieta"_s, org.krasosana, {{u"Skaits"_s, 12}}); });
    }

    // Reads the display text of column c in every model row, in the grid's current order.
    static QStringList column(QTableView *grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString();
        return out;
    }

    Organisation org;
    QString low, high;
};

TEST_P(HistoryWindowTest, RiskNodeShowsItsRowsNewestFirstAndChartsItsLevel)
{
    const auto main = startMainWindow();
    // Picks the organisation's unit in the combo so the tree holds its nodes.
    main->cbStrVien->setCurrentIndex(int(main->StrVienIDs.indexOf(QString::number(org.unit))));
    QTreeWidgetItem *risk = nullptr;
    // Scans the whole tree for the item whose node data points at the risk; the last match wins.
    for (QTreeWidgetItemIterator it(main->tvVide); *it; ++it)
        if (const TTreeNodeData *d = nodeData(*it); d && d->VRisksID == org.vrTroksnis)
            risk = *it;
    ASSERT_TRUE(risk);
    main->tvVide->setCurrentItem(risk);
    scripted.onModal(u"fmIzmainas"_s, [&](QDialog *d) {
        auto *grid = static_cast<QTableView *>(control(d, u"gridIzmainas"_s));
        EXPECT_TRUE(static_cast<QComboBox *>(control(d, u"cbApgabals"_s))->currentText().startsWith(u"Risks «"_s));
        // The risk's own rows and those of its harm, measure and group, newest first.
        const QStringList lines = column(grid, 4);
        EXPECT_EQ(lines.size(), 6);
        // Returns early so the index reads below cannot go out of range.
        if (lines.size() != 6)
            return int(QDialog::Rejected);
        EXPECT_EQ(lines.at(0), u"Darba vietas risks «Troksnis» (Metināšana): Novērtējums %1 → %2"_s.arg(high, low));
        // The oldest change starts from "12", the value the risk had when added.
        EXPECT_EQ(lines.at(1), u"Darba vietas risks «Troksnis» (Metināšana): Novērtējums 12 → %1"_s.arg(high));
        EXPECT_TRUE(lines.at(5).startsWith(u"Pievienots: Darba vietas risks «Troksnis»"_s));
        EXPECT_EQ(column(grid, 2).first(), u"mainīts"_s);
        EXPECT_EQ(column(grid, 3).first(), u"Darba vietas risks"_s);

        // The level steps: added as "12" (no cell of the method), then high, then low.
        auto *chart = static_cast<LevelChart *>(control(d, u"grNovertejums"_s));
        EXPECT_TRUE(chart->isVisibleTo(d));
        QList<int> levels;
        for (const LevelPoint &p : chart->points())
            levels << p.level;
        // The first point is level 0 because "12" matches no cell of the method.
        EXPECT_EQ(levels, (QList<int>{0, matrixCell(1, 3, 3)->level, matrixCell(1, 1, 1)->level}));
        const QList<QPointF> corners = chart->stepCorners();
        // Three levels give six corners: each change adds a vertical and a horizontal segment.
        EXPECT_EQ(corners.size(), 6);
        if (corners.size() != 6)
            return int(QDialog::Rejected);
        // Each change moves straight up or down at its time, then the level holds.
        EXPECT_EQ(corners.at(1).x(), corners.at(2).x());
        EXPECT_LT(corners.at(2).y(), corners.at(1).y()); // higher level, higher on screen
        EXPECT_EQ(corners.at(3).y(), corners.at(2).y());
        EXPECT_GT(corners.at(4).y(), corners.at(3).y());
        EXPECT_EQ(corners.at(5).y(), corners.at(4).y());

        // Filters: kind of record, date range, user.
        fill(d, u"cbVeids"_s, u"Riska kaitīgais faktors"_s);
        EXPECT_EQ(column(grid, 4).size(), 1);
        // Index 0 clears the kind filter again.
        fill(d, u"cbVeids"_s, 0);
        const auto setDate = [&](const QString &name, const QDate &date) {
            auto *edit = static_cast<TickDateEdit *>(control(d, name));
            edit->setChecked(date.isValid());
            if (date.isValid())
                edit->setDate(date);
        };
        // An end date of yesterday excludes every row, all made today.
        setDate(u"dpLidz"_s, QDate::currentDate().addDays(-1));
        EXPECT_EQ(grid->model()->rowCount(), 0);
        // An invalid date unticks the picker, removing that bound.
        setDate(u"dpLidz"_s, QDate());
        setDate(u"dpNo"_s, QDate::currentDate());
        EXPECT_EQ(grid->model()->rowCount(), 6);
        auto *users = static_cast<QComboBox *>(control(d, u"cbLietotajs"_s));
        EXPECT_EQ(users->count(), 2); // everybody, and the one login of this test
        // Choosing the test's own login keeps all six rows.
        fill(d, u"cbLietotajs"_s, 1);
        EXPECT_EQ(grid->model()->rowCount(), 6);

        // The workplace above it shows its other rows too, without a chart.
        fill(d, u"cbApgabals"_s, u"Darba vieta «Metināšana»"_s);
        // The workplace also has its own rows, so more than the risk's six appear and the chart is
        // hidden.
        EXPECT_GT(grid->model()->rowCount(), 6);
        EXPECT_FALSE(chart->isVisibleTo(d));
        return int(QDialog::Rejected);
    });
    click(main.get(), u"poIzmainas"_s);
    scripted.expectAllUsed();
}

TEST_P(HistoryWindowTest, MenuShowsTheWholeOrganisationAndPreviewsItsDocument)
{
    const auto main = startMainWindow();
    CapturedOutput output;
    // Counts every history row, since the menu opens with no node and no filter.
    const int all = count(u"SELECT count(*) FROM Izmainas"_s);
    scripted.onModal(u"fmIzmainas"_s, [&](QDialog *d) {
        EXPECT_EQ(static_cast<QComboBox *>(control(d, u"cbApgabals"_s))->currentIndex(), 0);
        auto *grid = static_cast<QTableView *>(control(d, u"gridIzmainas"_s));
        EXPECT_EQ(grid->model()->rowCount(), all);
        EXPECT_EQ(column(grid, 4).first(), u"Darba vieta «Krāsošana» (Cehs): Skaits 11 → 12"_s);
        fill(d, u"cbVeids"_s, u"Darba vieta"_s);
        // Previewing with the kind filter set delivers the document to the captured output.
        click(d, u"buSkatit"_s);
        return int(QDialog::Rejected);
    });
    click(main.get(), u"miIzmainas"_s);
    scripted.expectAllUsed();
    ASSERT_EQ(output.delivered.size(), 1);
    const report::ReportDocument &doc = output.delivered.front().doc;
    EXPECT_TRUE(find(doc, u"Izmaiņu vēsture"_s).has_value());
    EXPECT_TRUE(find(doc, u"Visa organizācija; ieraksti: Darba vieta"_s).has_value());
    EXPECT_TRUE(find(doc, u"Darba vieta «Krāsošana» (Cehs): Skaits 11 → 12"_s).has_value());
    // The unit's row is left out because the kind filter keeps workplaces only.
    EXPECT_FALSE(find(doc, u"Pievienots: Struktūrvienība «Ražošana»"_s).has_value());
    // The delivery also carries a worksheet next to the document.
    EXPECT_TRUE(output.delivered.front().sheet);
}

RISKS_INSTANTIATE_ENGINE_TESTS(HistoryWindowTest);

} // namespace
} // namespace risks::test
