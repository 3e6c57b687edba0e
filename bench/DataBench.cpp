// The data module's tree queries over the largest unit and its detail-grid
// queries for one typical environment, workplace, workplace risk and
// placement, on every demo database.

#include "BenchDatabase.h"

#include <algorithm>
#include <chrono>

namespace risks::bench {

namespace {

// Runs a dataset as a tree or grid does: set its parameter, open it, read it.
int openWith(Dataset *d, const QString &param, int value)
{
    d->setParam(param, value);
    d->open();
    return d->rowCount();
}

// The queries of one tree build, the way BuildTree drives them: the unit's
// environments, the workplaces following each environment as the current row
// moves, and the employees and risks of each workplace. Returns the nodes.
struct TreeCounts
{
    int nodes = 0;
    int queries = 0;
};

TreeCounts buildTreeQueries(TDM &dm, int unit, bool personnel, bool risks)
{
    TreeCounts c;
    dm.qTreeVieta->close();
    openWith(dm.qTreeVide, QStringLiteral("StrVienID"), unit);
    dm.qTreeVieta->open();
    c.queries += 2;
    for (int e = 0; e < dm.qTreeVide->rowCount(); ++e) {
        if (e > 0) {
            dm.qTreeVide->setCurrentRow(e); // qTreeVieta follows
            ++c.queries;
        }
        ++c.nodes;
        for (int w = 0; w < dm.qTreeVieta->rowCount(); ++w) {
            ++c.nodes;
            const int vieta = dm.qTreeVieta->value(w, QStringLiteral("VietaID")).toInt();
            if (personnel) {
                c.nodes += openWith(dm.qTreeVietaPers, QStringLiteral("VietaID"), vieta);
                ++c.queries;
            }
            if (risks) {
                c.nodes += openWith(dm.qTreeVietaRisks, QStringLiteral("VietaID"), vieta);
                ++c.queries;
            }
        }
    }
    return c;
}

void treeBenchmark(benchmark::State &state, TDM &dm, const DemoSubjects &s, bool personnel, bool risks)
{
    TreeCounts c;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c = buildTreeQueries(dm, s.bigUnit, personnel, risks);
        spent += std::chrono::steady_clock::now() - start;
    }
    state.counters["nodes"] = c.nodes;
    state.counters["queries"] = c.queries;
    // Average wall-clock time of one query, in microseconds.
    state.counters["us_per_query"] = std::chrono::duration<double, std::micro>(spent).count()
            / std::max(1.0, double(c.queries) * double(state.iterations()));
}

void slow(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond);
}

DemoBenchmarkRegistrar treeVide("Tree/qTreeVide", [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    int rows = 0;
    for (auto _ : state)
        rows = openWith(dm.qTreeVide, QStringLiteral("StrVienID"), s.bigUnit);
    state.counters["rows"] = rows;
});

// Environments and workplaces only: qTreeVide and qTreeVieta for every environment.
DemoBenchmarkRegistrar treeVieta("Tree/qTreeVieta", [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    treeBenchmark(state, dm, s, false, false);
}, slow);

DemoBenchmarkRegistrar treeVietaPers("Tree/qTreeVietaPers",
                                     [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    treeBenchmark(state, dm, s, true, false);
}, slow);

DemoBenchmarkRegistrar treeVietaRisks("Tree/qTreeVietaRisks",
                                      [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    treeBenchmark(state, dm, s, false, true);
}, slow);

// The whole tree of the largest unit, employees and risks shown.
DemoBenchmarkRegistrar treeAll("Tree/All", [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    treeBenchmark(state, dm, s, true, true);
}, slow);

// One detail-grid query for its subject; the grid reads every row.
void gridBenchmark(benchmark::State &state, Dataset *d, const QString &param, int value)
{
    int rows = 0;
    for (auto _ : state)
        rows = openWith(d, param, value);
    state.counters["rows"] = rows;
}

enum class Subject { Vide, Vieta, VRisks, VPersonals };

void registerGrid(const char *name, Dataset *TDM::*dataset, Subject subject)
{
    static std::vector<std::unique_ptr<DemoBenchmarkRegistrar>> keep;
    keep.push_back(std::make_unique<DemoBenchmarkRegistrar>(
        std::string("Grid/") + name, [dataset, subject](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
            switch (subject) {
            case Subject::Vide:
                return gridBenchmark(state, dm.*dataset, QStringLiteral("VideID"), s.videID);
            case Subject::Vieta:
                return gridBenchmark(state, dm.*dataset, QStringLiteral("VietaID"), s.vietaID);
            case Subject::VRisks:
                return gridBenchmark(state, dm.*dataset, QStringLiteral("VRisksID"), s.vrisksID);
            case Subject::VPersonals:
                return gridBenchmark(state, dm.*dataset, QStringLiteral("VPersonalsID"), s.vpersonalsID);
            }
        }));
}

const bool grids = [] {
    registerGrid("qVideKait", &TDM::qVideKait, Subject::Vide);
    registerGrid("qVietaKait", &TDM::qVietaKait, Subject::Vieta);
    registerGrid("qRisksKait", &TDM::qRisksKait, Subject::VRisks);
    registerGrid("qVideIALidzGrupa", &TDM::qVideIALidzGrupa, Subject::Vide);
    registerGrid("qVietaIALidzGrupa", &TDM::qVietaIALidzGrupa, Subject::Vieta);
    registerGrid("qRisksIALidzGrupa", &TDM::qRisksIALidzGrupa, Subject::VRisks);
    registerGrid("qVidePasak", &TDM::qVidePasak, Subject::Vide);
    registerGrid("qVietaPasak", &TDM::qVietaPasak, Subject::Vieta);
    registerGrid("qRisksPasak", &TDM::qRisksPasak, Subject::VRisks);
    registerGrid("qVideInstr", &TDM::qVideInstr, Subject::Vide);
    registerGrid("qVietaInstr", &TDM::qVietaInstr, Subject::Vieta);
    registerGrid("qPersInstr", &TDM::qPersInstr, Subject::VPersonals);
    registerGrid("qVideInstrum", &TDM::qVideInstrum, Subject::Vide);
    registerGrid("qVietaInstrum", &TDM::qVietaInstrum, Subject::Vieta);
    registerGrid("qPersInstrum", &TDM::qPersInstrum, Subject::VPersonals);
    return true;
}();

} // namespace

} // namespace risks::bench
