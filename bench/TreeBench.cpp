// The workplace tree of the main window: reading a unit, making its nodes,
// filling the tree view, and one selection change, on every demo database;
// and a unit of about 50,000 nodes on an embedded database made for it.

#include "BenchDatabase.h"

#include "app/Application.h"
#include "app/Main.h"
#include "app/WorkplaceTree.h"
#include "data/Connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace risks::bench {

namespace {

void milliseconds(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond);
}

// The main window of a benchmark; its program folder is a temporary one.
std::unique_ptr<TfmMain> mainWindow()
{
    static QTemporaryDir home;
    setHomeFolder(home.path());
    return std::make_unique<TfmMain>(false);
}

int nodeCount(QTreeWidget *tree)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++n;
    return n;
}

QTreeWidgetItem *findNode(QTreeWidget *tree, const std::function<bool(const TTreeNodeData &)> &match)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (const TTreeNodeData *d = nodeData(*it); d && match(*d))
            return *it;
    }
    return nullptr;
}

// The whole BuildTree of the largest unit: four statements, the nodes, the
// view, and the selection of the first environment.
void buildTree(benchmark::State &state, int unit)
{
    auto window = mainWindow();
    for (auto _ : state)
        window->BuildTree(unit);
    state.counters["nodes"] = nodeCount(window->tvVide);
}

void readRows(benchmark::State &state, TDM &dm, int unit)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        const UnitTreeRows r = readUnitTree(dm.ADOConnection1, unit, true, true);
        rows = r.environments.size() + r.workplaces.size() + r.placements.size() + r.risks.size();
    }
    state.counters["rows"] = double(rows);
}

void makeNodes(benchmark::State &state, TDM &dm, int unit)
{
    const UnitTreeRows rows = readUnitTree(dm.ADOConnection1, unit, true, true);
    std::size_t nodes = 0;
    for (auto _ : state)
        nodes = buildTreeNodes(rows, true, true).size();
    state.counters["nodes"] = double(nodes);
}

DemoBenchmarkRegistrar build("Tree/BuildTree", [](benchmark::State &state, TDM &, const DemoSubjects &s) {
    buildTree(state, s.bigUnit);
}, milliseconds);

DemoBenchmarkRegistrar read("Tree/ReadUnitTree", [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    readRows(state, dm, s.bigUnit);
}, milliseconds);

DemoBenchmarkRegistrar nodes("Tree/BuildTreeNodes", [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    makeNodes(state, dm, s.bigUnit);
}, milliseconds);

// One selection change onto a node of each kind: commands, information
// panel and the five detail-grid queries. Between two measured changes the
// first environment is selected again, untimed.
void selectionChange(benchmark::State &state, const DemoSubjects &s,
                     const std::function<bool(const TTreeNodeData &, const DemoSubjects &)> &match)
{
    auto window = mainWindow();
    window->BuildTree(s.bigUnit);
    QTreeWidgetItem *target = findNode(window->tvVide, [&](const TTreeNodeData &d) { return match(d, s); });
    if (!target) {
        state.SkipWithError("no such node in the largest unit");
        return;
    }
    QTreeWidgetItem *first = window->tvVide->topLevelItem(0);
    if (first == target)
        first = window->tvVide->topLevelItem(1);
    for (auto _ : state) {
        state.PauseTiming();
        window->tvVide->setCurrentItem(first);
        state.ResumeTiming();
        window->tvVide->setCurrentItem(target);
    }
}

DemoBenchmarkRegistrar selectEnvironment("Tree/SelectionChange/Environment",
                                         [](benchmark::State &state, TDM &, const DemoSubjects &s) {
    selectionChange(state, s, [](const TTreeNodeData &d, const DemoSubjects &s) {
        return d.VideID == s.videID && d.VietaID == 0;
    });
}, milliseconds);

DemoBenchmarkRegistrar selectWorkplace("Tree/SelectionChange/Workplace",
                                       [](benchmark::State &state, TDM &, const DemoSubjects &s) {
    selectionChange(state, s, [](const TTreeNodeData &d, const DemoSubjects &s) {
        return d.VietaID == s.vietaID && d.PersonalsID == 0 && d.RisksID == 0;
    });
}, milliseconds);

DemoBenchmarkRegistrar selectEmployee("Tree/SelectionChange/Employee",
                                      [](benchmark::State &state, TDM &, const DemoSubjects &s) {
    selectionChange(state, s, [](const TTreeNodeData &d, const DemoSubjects &s) {
        return d.VPersonalsID == s.vpersonalsID;
    });
}, milliseconds);

DemoBenchmarkRegistrar selectRisk("Tree/SelectionChange/Risk",
                                  [](benchmark::State &state, TDM &, const DemoSubjects &s) {
    selectionChange(state, s, [](const TTreeNodeData &d, const DemoSubjects &s) {
        return d.VRisksID == s.vrisksID;
    });
}, milliseconds);

// A unit of 500 environments with 20 workplaces each, every workplace with
// two employees and two risks: 50,500 nodes. Made once in the cache folder.
constexpr int kEnvironments = 500;
constexpr int kWorkplaces = 20;

int fillLargeUnit(Connection &c)
{
    Transaction t(c);
    const int unit = c.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Liela ražotne")}});
    const int amats = c.insert(QStringLiteral("Amats"), {{QStringLiteral("Amats"), QStringLiteral("Operators")},
                                                         {QStringLiteral("AmatsKods"), QStringLiteral("8189")}});
    const int faktors = c.insert(QStringLiteral("Faktors"), {{QStringLiteral("Faktors"), QStringLiteral("Fizikālie")}});
    QList<int> risks;
    for (int r = 0; r < 10; ++r)
        risks << c.insert(QStringLiteral("Risks"), {{QStringLiteral("FaktorsID"), faktors},
                                                    {QStringLiteral("Risks"), QStringLiteral("Risks %1").arg(r)}});
    for (int e = 0; e < kEnvironments; ++e) {
        const int vide = int(c.insert(QStringLiteral("Vide"), {{QStringLiteral("StrVienID"), unit},
                                                             {QStringLiteral("Vide"), QStringLiteral("Vide %1").arg(e, 3, 10, QLatin1Char('0'))}}));
        for (int w = 0; w < kWorkplaces; ++w) {
            const int vieta = c.insert(QStringLiteral("Vieta"), {{QStringLiteral("VideID"), vide},
                                                                 {QStringLiteral("Vieta"), QStringLiteral("Darba vieta %1").arg(w)},
                                                                 {QStringLiteral("Skaits"), w}});
            for (int p = 0; p < 2; ++p) {
                const int pers = c.insert(QStringLiteral("Personals"),
                                          {{QStringLiteral("StrVienID"), unit}, {QStringLiteral("AmatsID"), amats},
                                           {QStringLiteral("Uzvards"), QStringLiteral("Uzvārds%1").arg(e * 100 + w * 2 + p)},
                                           {QStringLiteral("Vards"), QStringLiteral("Vārds")},
                                           {QStringLiteral("Numurs"), QString::number(e * 100 + w * 2 + p)}});
                c.insert(QStringLiteral("VPersonals"), {{QStringLiteral("VietaID"), vieta}, {QStringLiteral("PersonalsID"), pers}});
                c.insert(QStringLiteral("VRisks"), {{QStringLiteral("VietaID"), vieta},
                                                    {QStringLiteral("RisksID"), risks.at((w + p) % risks.size())},
                                                    {QStringLiteral("Novertejums"), p ? QString() : QStringLiteral("12")}});
            }
        }
    }
    t.commit();
    return unit;
}

TDM &largeUnitModule(int &unit)
{
    static std::unique_ptr<TDM> dm;
    static int largeUnit = 0;
    if (!dm) {
        ConnectionSettings settings;
        settings.engine = Engine::SQLite;
        QDir().mkpath(cacheFolder());
        settings.sqliteFile = QDir(cacheFolder()).filePath(QStringLiteral("tree_50k_v1.sqlite"));
        if (!QFile::exists(settings.sqliteFile)) {
            const QString part = settings.sqliteFile + QStringLiteral(".part");
            QFile::remove(part);
            ConnectionSettings partSettings = settings;
            partSettings.sqliteFile = part;
            {
                Connection c;
                c.open(partSettings);
                fillLargeUnit(c);
            }
            QFile::rename(part, settings.sqliteFile);
        }
        dm = std::make_unique<TDM>();
        dm->DataModuleCreate(settings);
        largeUnit = dm->ADOConnection1.scalar(QStringLiteral("SELECT MIN(StrVienID) FROM StrVien")).toInt();
    }
    DM = dm.get();
    unit = largeUnit;
    return *dm;
}

void largeBuildTree(benchmark::State &state)
{
    int unit = 0;
    largeUnitModule(unit);
    buildTree(state, unit);
}

void largeReadRows(benchmark::State &state)
{
    int unit = 0;
    TDM &dm = largeUnitModule(unit);
    readRows(state, dm, unit);
}

void largeMakeNodes(benchmark::State &state)
{
    int unit = 0;
    TDM &dm = largeUnitModule(unit);
    makeNodes(state, dm, unit);
}

const bool large = [] {
    benchmark::RegisterBenchmark("Tree50k/BuildTree/SQLite", largeBuildTree)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tree50k/ReadUnitTree/SQLite", largeReadRows)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tree50k/BuildTreeNodes/SQLite", largeMakeNodes)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

} // namespace risks::bench
