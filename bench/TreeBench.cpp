// The workplace tree of the main window: reading a unit, making its nodes,
// filling the tree view, and one selection change, on every demo database;
// and a unit of about 50,000 nodes on an embedded database made for it.

#include "BenchDatabase.h"

#include "app/Application.h"
#include "app/Main.h"
#include "tree/WorkplaceTree.h"
#include "data/Connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <ctime>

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
// Each measures a rebuild, as when the user picks a unit again: one build
// first, untimed, so the first run's one-off costs (fonts, icons, the
// database's caches) are not counted against either side.
void buildTree(benchmark::State &state, int unit)
{
    auto window = mainWindow();
    window->BuildTree(unit);
    for (auto _ : state)
        window->BuildTree(unit);
    state.counters["nodes"] = nodeCount(window->tvVide);
}

void readRows(benchmark::State &state, TDM &dm, int unit)
{
    std::size_t rows = 0;
    readUnitTree(dm.ADOConnection1, unit, true, true);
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

// The statements of a unit's tree as they stand, each read to its end with
// every column fetched and nothing made of the rows: what the database and
// the driver cost, the floor under any build of the tree.
std::size_t rawUnitTreeRead(const Connection &c, int unit)
{
    const QString picture = QStringLiteral("CASE WHEN %1 IS NULL THEN 0 WHEN length(%1) = 0 THEN 0 ELSE 1 END");
    const QStringList statements{
        QStringLiteral("SELECT VideID, Vide, %1 AS HasBilde FROM Vide WHERE StrVienID = ? ORDER BY %2, VideID")
            .arg(picture.arg(QStringLiteral("Bilde")), c.dialect().latvian(QStringLiteral("Vide"))),
        QStringLiteral("SELECT Vieta.VietaID, Vieta.VideID, Vieta.Vieta, Vieta.Skaits, %1 AS HasBilde "
                       "FROM Vieta INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                       "WHERE Vide.StrVienID = ? ORDER BY Vieta.VietaID")
            .arg(picture.arg(QStringLiteral("Vieta.Bilde"))),
        QStringLiteral("SELECT AmatsID, AmatsKods, Amats FROM Amats"),
        QStringLiteral("SELECT VPersonals.VPersonalsID, VPersonals.VietaID, VPersonals.PersonalsID, Personals.Numurs, "
                       "Personals.Uzvards, Personals.Vards, Personals.AmatsID "
                       "FROM ((VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
                       "INNER JOIN Vide ON Vieta.VideID = Vide.VideID) "
                       "LEFT JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID "
                       "WHERE Vide.StrVienID = ?"),
        QStringLiteral("SELECT Risks.RisksID, Risks.Risks, Faktors.Faktors "
                       "FROM Risks INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID "
                       "WHERE Risks.RisksID IN (SELECT VRisks.RisksID "
                       "FROM (VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                       "INNER JOIN Vide ON Vieta.VideID = Vide.VideID WHERE Vide.StrVienID = ?)"),
        QStringLiteral("SELECT VRisks.VRisksID, VRisks.VietaID, VRisks.RisksID, VRisks.Novertejums "
                       "FROM (VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                       "INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                       "WHERE Vide.StrVienID = ?"),
    };
    std::size_t rows = 0;
    for (const QString &sql : statements) {
        Rows q = c.exec(sql, sql.contains(QLatin1Char('?')) ? QVariantList{unit} : QVariantList{});
        const int columns = q.record().count();
        while (q.next()) {
            ++rows;
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(q.value(i));
        }
    }
    return rows;
}

// The whole BuildTree against the raw read of its statements, turn about in
// one run so that both meet the same load on a shared machine. The time is
// the pair's; buildMs, rawMs and buildPerRaw (wall clock; buildPerRawCpu by
// CPU time) compare the two.
DemoBenchmarkRegistrar buildAgainstRaw("Tree/BuildTreeVsRawRead", [](benchmark::State &state, TDM &dm,
                                                                      const DemoSubjects &s) {
    auto window = mainWindow();
    window->BuildTree(s.bigUnit);
    rawUnitTreeRead(dm.ADOConnection1, s.bigUnit);
    double build = 0, raw = 0, buildCpu = 0, rawCpu = 0;
    std::size_t rows = 0;
    const auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec + t.tv_nsec / 1e9;
    };
    for (auto _ : state) {
        QElapsedTimer timer;
        double cpu = cpuNow();
        timer.start();
        window->BuildTree(s.bigUnit);
        const double b = timer.nsecsElapsed() / 1e9;
        buildCpu += cpuNow() - cpu;
        cpu = cpuNow();
        timer.start();
        rows = rawUnitTreeRead(dm.ADOConnection1, s.bigUnit);
        const double r = timer.nsecsElapsed() / 1e9;
        rawCpu += cpuNow() - cpu;
        build += b;
        raw += r;
    }
    const double n = double(state.iterations());
    state.counters["buildMs"] = build / n * 1000;
    state.counters["rawMs"] = raw / n * 1000;
    state.counters["buildPerRaw"] = raw > 0 ? build / raw : 0;
    state.counters["buildPerRawCpu"] = rawCpu > 0 ? buildCpu / rawCpu : 0;
    state.counters["rows"] = double(rows);
}, milliseconds);

DemoBenchmarkRegistrar nodes("Tree/BuildTreeNodes", [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    makeNodes(state, dm, s.bigUnit);
}, milliseconds);

// The way such trees are often read: the environments, then one statement
// per environment for its workplaces and, per workplace, one for its
// employees and one for its risks, each prepared once and run again with
// the next key. The node texts are made as the rows come, as such a reader
// would; no widgets, so the figure compares with Tree/ReadUnitTree.
class PreparedRead
{
public:
    PreparedRead(const Connection &c, const QString &sql) : m_query(c.database())
    {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            throw DbError(m_query.lastError().text());
    }
    QSqlQuery &run(int key)
    {
        m_query.bindValue(0, key);
        if (!m_query.exec())
            throw DbError(m_query.lastError().text());
        return m_query;
    }
    // After next() gave false: a failed read is an error, not the end of the rows.
    void finish()
    {
        if (m_query.lastError().isValid())
            throw DbError(m_query.lastError().text());
        m_query.finish();
    }

private:
    QSqlQuery m_query;
};

std::size_t readPerWorkplace(const Connection &c, int unit)
{
    const Dialect &d = c.dialect();
    PreparedRead vide(c, QStringLiteral("SELECT VideID, StrVienID, Vide, Bilde FROM Vide WHERE StrVienID=? ORDER BY %1")
                             .arg(d.latvian(QStringLiteral("Vide"))));
    PreparedRead vieta(c, QStringLiteral("SELECT * FROM Vieta WHERE VideID=?"));
    PreparedRead personnel(c, QStringLiteral(
        "SELECT VPersonals.VPersonalsID, VPersonals.VietaID, VPersonals.PersonalsID, Personals.Numurs, "
        "Personals.Uzvards, Personals.Vards, Personals.PersKods, Personals.PienDat, Personals.Adrese1, "
        "Personals.Adrese2, Personals.AmatsID, Amats.AmatsKods, Amats.Amats "
        "FROM (VPersonals LEFT JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID) "
        "LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID "
        "WHERE VPersonals.VietaID=? ORDER BY %1").arg(d.latvian(QStringLiteral("Personals.Uzvards"))));
    PreparedRead risks(c, QStringLiteral(
        "SELECT VRisks.VRisksID, VRisks.VietaID, VRisks.RisksID, VRisks.Novertejums, Risks.Risks "
        "FROM (VRisks INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID) "
        "INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID "
        "WHERE VRisks.VietaID=? ORDER BY %1, %2")
                             .arg(d.latvian(QStringLiteral("Faktors.Faktors")), d.latvian(QStringLiteral("Risks.Risks"))));

    // A server connection reads one result at a time: each level is read
    // whole before the statements below it run.
    QList<std::pair<int, QString>> environments;
    for (QSqlQuery &q = vide.run(unit); q.next();)
        environments.append({q.value(0).toInt(), q.value(2).toString()});
    vide.finish();
    std::vector<QString> texts;
    for (const auto &[videID, name] : environments) {
        texts.push_back(name);
        QList<std::pair<int, QString>> workplaces;
        for (QSqlQuery &q = vieta.run(videID); q.next();) {
            const QSqlRecord r = q.record();
            workplaces.append({q.value(r.indexOf(QStringLiteral("VietaID"))).toInt(),
                               workplaceNodeText(q.value(r.indexOf(QStringLiteral("Vieta"))).toString(),
                                                 q.value(r.indexOf(QStringLiteral("Skaits"))))});
        }
        vieta.finish();
        for (const auto &[vietaID, text] : workplaces) {
            texts.push_back(text);
            for (QSqlQuery &q = personnel.run(vietaID); q.next();)
                texts.push_back(employeeNodeText(q.value(4), q.value(5), q.value(3), q.value(10), q.value(12), q.value(11)));
            personnel.finish();
            for (QSqlQuery &q = risks.run(vietaID); q.next();)
                texts.push_back(riskNodeText(q.value(3), q.value(4)));
            risks.finish();
        }
    }
    return texts.size();
}

DemoBenchmarkRegistrar perWorkplace("Tree/PerWorkplaceQueries",
                                    [](benchmark::State &state, TDM &dm, const DemoSubjects &s) {
    std::size_t nodes = readPerWorkplace(dm.ADOConnection1, s.bigUnit);
    for (auto _ : state)
        nodes = readPerWorkplace(dm.ADOConnection1, s.bigUnit);
    state.counters["nodes"] = double(nodes);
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

// Following another user's change: the tree of the largest unit read again
// where it is shown open and patched in place, the selection's panel and
// grids read again. As a user leaves it: the environment of the subjects open
// with one of its workplaces, a risk of it selected. Then with every branch
// open, the most a refresh can read.
void refreshTree(benchmark::State &state, const DemoSubjects &s, bool allOpen)
{
    auto window = mainWindow();
    window->RefreshStrVienList();
    window->selectUnit(s.bigUnit); // builds the tree; a refresh follows the chosen unit
    if (allOpen) {
        window->tvVide->expandAll();
    } else {
        findNode(window->tvVide, [&](const TTreeNodeData &d) { return d.VideID == s.videID && d.VietaID == 0; })
            ->setExpanded(true);
        findNode(window->tvVide, [&](const TTreeNodeData &d) {
            return d.VietaID == s.vietaID && d.PersonalsID == 0 && d.RisksID == 0;
        })->setExpanded(true);
    }
    if (QTreeWidgetItem *risk = findNode(window->tvVide, [&](const TTreeNodeData &d) { return d.VRisksID == s.vrisksID; }))
        window->tvVide->setCurrentItem(risk);
    window->refreshTree();
    for (auto _ : state)
        window->refreshTree();
    int open = 0;
    for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it)
        open += (*it)->isExpanded() ? (*it)->childCount() : 0;
    state.counters["nodes"] = nodeCount(window->tvVide);
    state.counters["shown"] = open + window->tvVide->topLevelItemCount();
}

DemoBenchmarkRegistrar refresh("Tree/Refresh", [](benchmark::State &state, TDM &, const DemoSubjects &s) {
    refreshTree(state, s, false);
}, milliseconds);

DemoBenchmarkRegistrar refreshAllOpen("Tree/Refresh/AllOpen",
                                      [](benchmark::State &state, TDM &, const DemoSubjects &s) {
    refreshTree(state, s, true);
}, milliseconds);

// A unit of 500 environments with 20 workplaces each, every workplace with
// two employees and two risks: 50,500 nodes. Made once in the cache folder.
constexpr int kEnvironments = 500;
constexpr int kWorkplaces = 20;

int fillLargeUnit(Connection &c)
{
    int unit = 0;
    c.transact([&] {
    unit = c.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Liela ražotne")}});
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
    });
    return unit;
}

TDM &largeUnitModule(int &unit)
{
    static int largeUnit = 0;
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
    TDM &dm = dataModule(settings);
    if (!largeUnit)
        largeUnit = dm.ADOConnection1.scalar(QStringLiteral("SELECT MIN(StrVienID) FROM StrVien")).toInt();
    unit = largeUnit;
    return dm;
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
