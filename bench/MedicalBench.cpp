// The examination planning on every demo database: reading the employee
// list, narrowing it (the filter alone, and the whole filter change of the
// planning window with its grid, date panel and harmful factors).

#include "BenchDatabase.h"

#include "medical/ExamPlan.h"
#include "medical/PersParb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QWidget>

namespace risks::bench {

namespace {

void milliseconds(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond);
}

// Everyone due before the end of this month, however long overdue: the
// demo's dates lie around today, so this keeps a real share of the rows.
ExamFilter overdueThisMonth()
{
    const QDate today = QDate::currentDate();
    ExamFilter f;
    f.byNextExam = true;
    f.year = today.year();
    f.month = today.month();
    f.overdue = true;
    return f;
}

DemoBenchmarkRegistrar openList("Medical/OpenEmployeeList", [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
    for (auto _ : state)
        dm.qPersonals->open();
    state.counters["employees"] = dm.qPersonals->rowCount();
}, milliseconds);

DemoBenchmarkRegistrar filterRows("Medical/FilterRows", [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
    dm.qPersonals->open();
    const ExamFilter filter = overdueThisMonth();
    qsizetype listed = 0;
    for (auto _ : state)
        listed = filterExamRows(*dm.qPersonals, filter).size();
    state.counters["employees"] = dm.qPersonals->rowCount();
    state.counters["listed"] = double(listed);
}, milliseconds);

// SetFiltrs of the open planning window, switching between the overdue and
// the in-year choice so that every run changes the list.
DemoBenchmarkRegistrar setFiltrs("Medical/SetFiltrs", [](benchmark::State &state, TDM &dm, const DemoSubjects &) {
    QWidget owner;
    TfmPersParb window(dm, &owner);
    window.setUnits({}, {}, 0);
    window.show();
    const ExamFilter f = overdueThisMonth();
    {
        const QSignalBlocker a(window.chNakParbGads), b(window.UpDownNakParbGads), c(window.cbMenesis);
        window.chNakParbGads->setChecked(true);
        window.UpDownNakParbGads->setValue(f.year);
        window.cbMenesis->setCurrentIndex(f.month);
    }
    bool overdue = false;
    for (auto _ : state) {
        overdue = !overdue;
        const QSignalBlocker quiet(window.chVisi);
        window.chVisi->setChecked(overdue);
        window.SetFiltrs();
    }
    state.counters["listed"] = double(window.listedPersonalsIDs().size());
    window.hide();
}, milliseconds);

} // namespace

} // namespace risks::bench
