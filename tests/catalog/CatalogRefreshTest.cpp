// An open catalogue window follows another program's changes: its rows are
// read again on the current row, but a row the user is typing is never
// overwritten: the window says that another user changed the data, and the
// save then meets the optimistic check.

#include "DocCatalogFixture.h"

#include "catalog/KaitigumsWindow.h"
#include "data/Dati.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QThread>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

class CatalogRefreshTest : public DocCatalogTest
{
protected:
    void SetUp() override
    {
        DocCatalogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *name : {"Putekļi", "Troksnis", "Vibrācija"})
            keys << add(u"Kaitigums"_s, {{u"Kaitigums"_s, QString::fromUtf8(name)}});
        other.open(database->settings());
        window = std::make_unique<TfmKaitigums>(*dm);
        dm->changeNotices->start();
        window->show();
        window->gridKait->moveToRow(1);
    }
    void TearDown() override
    {
        window.reset();
        DocCatalogTest::TearDown();
    }

    bool within(const std::function<bool()> &condition)
    {
        QDeadlineTimer deadline(GetParam() == Engine::SQLite ? 2000 : 1000);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return condition();
    }
    void otherWrites(const std::function<void(Connection &)> &work)
    {
        other.transact([&] { work(other); });
    }
    CatalogGrid &grid() { return *window->gridKait; }
    // The appendix number comes first, then the name.
    int nameColumn() { return grid().catalogModel()->firstDataColumn() + 1; }

    QList<int> keys;
    Connection other;
    std::unique_ptr<TfmKaitigums> window;
};

TEST_P(CatalogRefreshTest, RowsAreReadAgainOnTheCurrentRow)
{
    otherWrites([](Connection &c) { c.insert(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Apgaismojums"_s}}); });
    ASSERT_TRUE(within([&] { return grid().model()->rowCount() == 4; }));
    EXPECT_EQ(grid().cellText(0, 1), u"Apgaismojums"_s);
    // Still on "Troksnis", now one row further down.
    EXPECT_EQ(window->qKaitigums->value(u"Kaitigums"_s).toString(), u"Troksnis"_s);
    EXPECT_EQ(grid().currentIndex().row(), 2);
    EXPECT_FALSE(window->lbCitsLietotajs->isVisibleTo(window.get()));
}

TEST_P(CatalogRefreshTest, AnUnsavedEditIsKeptAndMarkedAndItsSaveIsChecked)
{
    const QModelIndex troksnis = grid().model()->index(1, nameColumn());
    grid().model()->setData(troksnis, u"Troksnis virs 85 dB"_s);
    otherWrites([&](Connection &c) { c.update(u"Kaitigums"_s, keys.at(1), {{u"Kaitigums"_s, u"Troksnis darbā"_s}}); });
    ASSERT_TRUE(within([&] { return window->lbCitsLietotajs->isVisibleTo(window.get()); }));
    EXPECT_EQ(grid().cellText(1, 1), u"Troksnis virs 85 dB"_s); // what the user typed stays

    // The save meets the other user's change: nothing is overwritten.
    EXPECT_TRUE(grid().post());
    EXPECT_EQ(db().scalar(u"SELECT Kaitigums FROM Kaitigums WHERE KaitigumsID = ?"_s, {keys.at(1)}).toString(),
              u"Troksnis darbā"_s);
    EXPECT_EQ(user.texts().size(), 1);
    // With nothing typed any more, the waiting refresh comes and the note goes.
    ASSERT_TRUE(within([&] { return !window->lbCitsLietotajs->isVisibleTo(window.get()); }));
    EXPECT_EQ(grid().cellText(1, 1), u"Troksnis darbā"_s);
}

RISKS_INSTANTIATE_ENGINE_TESTS(CatalogRefreshTest);

} // namespace
} // namespace risks::test
