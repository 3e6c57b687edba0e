/*
 * Tests how the unit tree is built. The text helpers for workplace, employee and risk nodes are
 * checked in both interface languages. buildTreeNodes and treeNodeSources are checked for how they
 * group flat, interleaved rows under their parents, with their record data and icons. On each
 * database engine, readUnitTree is run on the fixture organisation, and its rows are compared with
 * those the data module's per-environment and per-workplace tree queries return. The pure tests
 * build UnitTreeRows by hand. The engine tests rely on addOrganisation from AppTest for the keys
 * they check.
 */
#include "support/AppFixture.h"

#include "app/WorkplaceTree.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace risks::test {

namespace {

// The interface language for one test.
struct Language
{
    // Sets the interface language only while the object lives. The destructor puts it back to 0,
    // so the next iteration or test starts in the language the unmarked expectations here use.
    explicit Language(int valoda) { setInterfaceLanguage(valoda); }
    ~Language() { setInterfaceLanguage(0); }
};

// Turns a UTF-8 literal into a QString; the Latvian names and expected texts carry letters outside
// Latin-1.
const QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The table fixes the ending rule as the helper keeps it. 1, 21 and 111 take the singular and 0,
// 11 and 12 the plural, and English follows the same split. A null count prints nothing, leaving
// two spaces after the dash, and takes the plural.
TEST(WorkplaceNodeText, CountEndingsInBothLanguages)
{
    struct Case
    {
        QVariant count;
        const char *latvian;
        const char *english;
    };
    const Case cases[] = {
        {0, "Metināšana - 0 vietas", "Metināšana - 0 places"},
        {1, "Metināšana - 1 vieta", "Metināšana - 1 place"},
        {11, "Metināšana - 11 vietas", "Metināšana - 11 places"},
        {12, "Metināšana - 12 vietas", "Metināšana - 12 places"},
        {21, "Metināšana - 21 vieta", "Metināšana - 21 place"},
        {111, "Metināšana - 111 vieta", "Metināšana - 111 place"},
        {QVariant(), "Metināšana -  vietas", "Metināšana -  places"},
    };
    for (const Case &c : cases) {
        // Labels each failure with the count; the null case shows as an empty trace.
        SCOPED_TRACE(c.count.toString().toStdString());
        EXPECT_EQ(workplaceNodeText(s("Metināšana"), c.count), s(c.latvian));
        // Made inside the loop body, so each case checks Latvian first, then English, and the
        // destructor resets to Latvian before the next case.
        Language english(1);
        EXPECT_EQ(workplaceNodeText(s("Metināšana"), c.count), s(c.english));
    }
}

TEST(EmployeeNodeText, NameNumberAndPosition)
{
    // Every part is trimmed and joined as "surname name (darb.nr. - number), position (prof.kods -
    // code)". The fourth argument shows in the text in no case here.
    EXPECT_EQ(employeeNodeText(s(" Bērziņš "), s(" Jānis "), s(" 0042 "), 7, s(" Metinātājs "), s(" 7212 ")),
              s("Bērziņš Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)"));
    // With only a surname, none of the separators or bracketed parts appear.
    EXPECT_EQ(employeeNodeText(s("Zariņa"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()), s("Zariņa"));
    // A position without a code; a position name of blanks counts as none.
    EXPECT_EQ(employeeNodeText(s("Zariņa"), s("Anna"), s(""), 3, s("Krāsotāja"), s("  ")), s("Zariņa Anna, Krāsotāja"));
    // A blank position name drops the whole position part even though a code is given.
    EXPECT_EQ(employeeNodeText(s("Zariņa"), s("Anna"), s(""), 3, s("  "), s("7212")), s("Zariņa Anna"));
}

TEST(EmployeeNodeText, MissingEmployeeInBothLanguages)
{
    const QVariant none;
    // All-null input yields the Latvian "not found" text.
    EXPECT_EQ(employeeNodeText(none, none, none, none, none, none), s("Darbinieks nav atrasts"));
    Language english(1);
    // A surname of blanks counts as missing too, and the English text is used.
    EXPECT_EQ(employeeNodeText(s("  "), none, none, none, none, none), s("Employee is not find"));
}

TEST(RiskNodeText, PrefixKeepsTheNameAtTheTenthCharacter)
{
    // The prefix is always nine characters, so the trimmed name starts at the tenth. A null or
    // blank assessment gives " ----" plus four spaces; "12" gives "12," plus six spaces; a
    // seven-character assessment gives "1234567, ".
    EXPECT_EQ(riskNodeText(QVariant(), s(" Troksnis ")), s(" ----    Troksnis"));
    EXPECT_EQ(riskNodeText(s("   "), s("Troksnis")), s(" ----    Troksnis"));
    EXPECT_EQ(riskNodeText(s("12"), s("Troksnis")), s("12,      Troksnis"));
    EXPECT_EQ(riskNodeText(s("1234567"), s("Troksnis")), s("1234567, Troksnis"));
    // riskNameFromNodeText strips that fixed prefix, so the name comes back whether the assessment
    // was empty, short or seven characters long.
    for (const char *assessment : {"", "12", "1234567"})
        EXPECT_EQ(riskNameFromNodeText(riskNodeText(s(assessment), s("Troksnis"))), s("Troksnis"));
}

// Rows of several parents come interleaved (workplaces by key, placements by
// surname over the whole unit); each node still lands under its own parent,
// in the order its rows came, and rows of a parent not shown are left out.
TEST(TreeNodes, ChildrenGroupedUnderTheirParentsInRowOrder)
{
    // Environments are given as key, name and a flag. The flag is what decides the picture icon,
    // as nodes[1] and nodes[3] show below. Environment 20 comes before 10, and the output keeps
    // that row order.
    UnitTreeRows rows;
    rows.StrVienID = 1;
    rows.environments = {{20, s("Cehs"), true}, {10, s("Birojs"), false}};
    // Workplaces are key, environment key, name, place count and picture flag; their rows of
    // environments 10 and 20 are interleaved.
    rows.workplaces = {{101, 10, s("Galds"), 1, false}, {102, 20, s("Virpa"), 2, true}, {103, 10, s("Kase"), 3, false}};
    const auto placement = [](int vp, int vieta, const char *surname) {
        // Placement vp at workplace vieta gets employee key vp + 1000; for placement 4 that is
        // 1004, as nodes[8] checks.
        return TreePlacementRow{vp, vieta, vp + 1000, QVariant(), QString::fromUtf8(surname), QVariant(),
                                QVariant(), QVariant(), QVariant()};
    };
    // Placement 3 points at workplace 999, which has no row, so it must not appear anywhere in the
    // tree.
    rows.placements = {placement(1, 103, "Āboliņa"), placement(2, 101, "Bērziņš"), placement(3, 999, "Cīrulis"),
                       placement(4, 103, "Dūmiņš")};
    // Risks are VRisks key, workplace, catalogue risk key, assessment, name and one more field.
    // Risk 7 has a null assessment, so it gets the " ----" prefix.
    rows.risks = {{7, 102, 70, QVariant(), s("Troksnis"), s("F")}, {8, 103, 80, s("5"), s("Putekļi"), s("F")}};

    // Renders each node indented two spaces per level, so nesting shows in one string list.
    const auto tree = [&](bool personnel, bool risks) {
        QStringList out;
        for (const TreeNodeSpec &n : buildTreeNodes(rows, personnel, risks))
            out << QString(n.level * 2, QLatin1Char(' ')) + n.text;
        return out;
    };
    // Within a workplace, employees come before risks: Kase lists Āboliņa and Dūmiņš, then
    // Putekļi. Cīrulis is absent.
    EXPECT_EQ(tree(true, true), (QStringList{
                                    s("Cehs"),
                                    s("  Virpa - 2 vietas"),
                                    s("     ----    Troksnis"),
                                    s("Birojs"),
                                    s("  Galds - 1 vieta"),
                                    s("    Bērziņš"),
                                    s("  Kase - 3 vietas"),
                                    s("    Āboliņa"),
                                    s("    Dūmiņš"),
                                    s("    5,       Putekļi"),
                                }));
    // Without personnel, the three employee nodes go (10 − 3 = 7). Without risks, the two risk
    // nodes go (10 − 2 = 8).
    EXPECT_EQ(tree(false, true).size(), 7);
    EXPECT_EQ(tree(true, false).size(), 8);

    // The same nodes in the same order, with their records: index 1 is Virpa, 2 is Troksnis and 8
    // is Dūmiņš.
    const std::vector<TreeNodeSource> nodes = treeNodeSources(rows, true, true);
    // Record order, as these checks fix it, is unit, environment, workplace, employee, catalogue
    // risk, placement, VRisks key. A level fills in only its own keys and those of its parents.
    EXPECT_EQ(nodes[1].data, (TTreeNodeData{1, 20, 102, 0, 0, 0, 0}));
    EXPECT_EQ(nodes[2].data, (TTreeNodeData{1, 20, 102, 0, 70, 0, 7}));
    EXPECT_EQ(nodes[8].data, (TTreeNodeData{1, 10, 103, 1004, 0, 4, 0}));
    EXPECT_EQ(nodes[1].icon, NodeIcon::Picture);
    EXPECT_EQ(nodes[3].icon, NodeIcon::None);
}

// Run once per database engine through RISKS_INSTANTIATE_ENGINE_TESTS. AppTest supplies db(), dm,
// add and addOrganisation.
class UnitTreeTest : public AppTest
{
};

// Same rendering as the lambda in the pure test, for the engine tests.
QStringList texts(const std::vector<TreeNodeSpec> &nodes)
{
    QStringList out;
    for (const TreeNodeSpec &n : nodes)
        out << QString(n.level * 2, QLatin1Char(' ')) + n.text;
    return out;
}

TEST_P(UnitTreeTest, NodesInTreeOrderFromFourStatements)
{
    const Organisation o = addOrganisation();
    const std::vector<TreeNodeSpec> nodes = buildTreeNodes(readUnitTree(db(), o.unit, true, true), true, true);
    // Environments come from the reader, not sorted here. The missing employee sorts first among
    // Metināšana's employees, and risks follow employees.
    EXPECT_EQ(texts(nodes), (QStringList{
                                s("Āra darbi"),
                                s("Birojs"),
                                s("Cehs"),
                                s("  Metināšana - 21 vieta"),
                                s("    Darbinieks nav atrasts"),
                                s("    Bērziņš Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)"),
                                s("    Zariņa Anna"),
                                s("    12,      Troksnis"),
                                s("     ----    Vibrācija"),
                                s("     ----    Aerosoli"),
                                s("  Krāsošana - 11 vietas"),
                            }));

    // Records and icons: a picture only where the field holds bytes.
    EXPECT_EQ(nodes[0].icon, NodeIcon::None);
    EXPECT_EQ(nodes[2].icon, NodeIcon::Picture);
    EXPECT_EQ(nodes[3].icon, NodeIcon::Picture);
    EXPECT_EQ(nodes[10].icon, NodeIcon::None);
    EXPECT_EQ(nodes[2].data, (TTreeNodeData{o.unit, o.cehs, 0, 0, 0, 0, 0}));
    EXPECT_EQ(nodes[3].data, (TTreeNodeData{o.unit, o.cehs, o.metinasana, 0, 0, 0, 0}));
    // A placement whose employee does not exist still carries its stored key 9999 and its
    // placement key.
    EXPECT_EQ(nodes[4].data, (TTreeNodeData{o.unit, o.cehs, o.metinasana, 9999, 0, o.vpMissing, 0}));
    EXPECT_EQ(nodes[5].data, (TTreeNodeData{o.unit, o.cehs, o.metinasana, o.berzins, 0, o.vpBerzins, 0}));
    EXPECT_EQ(nodes[5].icon, NodeIcon::Employee);
    EXPECT_EQ(nodes[7].data, (TTreeNodeData{o.unit, o.cehs, o.metinasana, 0, o.troksnis, 0, o.vrTroksnis}));
    EXPECT_EQ(nodes[7].icon, NodeIcon::Risk);
}

TEST_P(UnitTreeTest, TickBoxesLeaveOutEmployeesOrRisks)
{
    // With both boxes off, only environments and workplaces remain. Each box removes three nodes
    // from the eleven, leaving eight either way.
    const Organisation o = addOrganisation();
    const auto build = [&](bool personnel, bool risks) {
        return texts(buildTreeNodes(readUnitTree(db(), o.unit, personnel, risks), personnel, risks));
    };
    EXPECT_EQ(build(false, false), (QStringList{s("Āra darbi"), s("Birojs"), s("Cehs"), s("  Metināšana - 21 vieta"),
                                                s("  Krāsošana - 11 vietas")}));
    const QStringList risksOnly = build(false, true);
    EXPECT_EQ(risksOnly.size(), 8);
    EXPECT_EQ(risksOnly.at(4), s("    12,      Troksnis"));
    const QStringList personnelOnly = build(true, false);
    EXPECT_EQ(personnelOnly.size(), 8);
    EXPECT_EQ(personnelOnly.at(6), s("    Zariņa Anna"));
}

TEST_P(UnitTreeTest, UnitWithoutEnvironmentsHasNoNodes)
{
    const Organisation o = addOrganisation();
    // A unit with no environments yields an empty list, not a lone unit node.
    EXPECT_TRUE(buildTreeNodes(readUnitTree(db(), o.emptyUnit, true, true), true, true).empty());
}

// The tree is read by one reader for the whole unit; the data module keeps
// the tree's queries per environment and workplace. Both must show the same
// rows, those whose parents are gone included.
TEST_P(UnitTreeTest, ReaderReturnsTheRowsOfTheTreeQueries)
{
    const Organisation o = addOrganisation();
    // Left out by both: a risk factor whose catalogue risk is gone, and one
    // whose catalogue risk has lost its factor group.
    add(s("VRisks"), {{s("VietaID"), o.metinasana}, {s("RisksID"), 8888}});
    // A catalogue risk pointing at factor group 999, for which this test adds no row, so it has no
    // group to sort under.
    const int ungrouped = add(s("Risks"), {{s("FaktorsID"), 999}, {s("Risks"), s("Bez grupas")}});
    add(s("VRisks"), {{s("VietaID"), o.krasosana}, {s("RisksID"), ungrouped}});

    // The reader's rows are collected per parent. Workplaces and placements go into sets, so order
    // is not compared. Environments and risks go into lists, where order is compared.
    const UnitTreeRows read = readUnitTree(db(), o.unit, true, true);
    QList<int> environments;
    std::map<int, std::set<int>> workplaces, placements;
    std::map<int, QList<int>> risks;
    for (const auto &e : read.environments)
        environments << e.VideID;
    for (const auto &w : read.workplaces)
        workplaces[w.VideID].insert(w.VietaID);
    for (const auto &p : read.placements)
        placements[p.VietaID].insert(p.VPersonalsID);
    for (const auto &r : read.risks)
        risks[r.VietaID] << r.VRisksID;

    // A parameter change takes effect only on reopening, so each detail query is closed, given its
    // key and opened again.
    const auto rerun = [](Dataset *d, const char *param, int key) {
        d->close();
        d->setParam(QLatin1String(param), key);
        d->open();
    };
    QList<int> queriedEnvironments;
    std::map<int, std::set<int>> queriedWorkplaces, queriedPlacements;
    std::map<int, QList<int>> queriedRisks;
    // qTreeVieta is opened once; it then follows qTreeVide's current row, so stepping qTreeVide
    // below re-reads workplaces.
    dm->qTreeVieta->open();
    rerun(dm->qTreeVide, "StrVienID", o.unit);
    for (int e = 0; e < dm->qTreeVide->rowCount(); ++e) {
        ASSERT_TRUE(dm->qTreeVide->setCurrentRow(e)); // qTreeVieta follows
        const int videID = dm->qTreeVide->value(s("VideID")).toInt();
        queriedEnvironments << videID;
        for (int w = 0; w < dm->qTreeVieta->rowCount(); ++w) {
            // value(row, field) reads a row without moving the cursor, so qTreeVieta stays in step
            // with qTreeVide while it is walked.
            const int vietaID = dm->qTreeVieta->value(w, s("VietaID")).toInt();
            queriedWorkplaces[videID].insert(vietaID);
            rerun(dm->qTreeVietaPers, "VietaID", vietaID);
            for (int p = 0; p < dm->qTreeVietaPers->rowCount(); ++p)
                queriedPlacements[vietaID].insert(dm->qTreeVietaPers->value(p, s("VPersonalsID")).toInt());
            rerun(dm->qTreeVietaRisks, "VietaID", vietaID);
            for (int r = 0; r < dm->qTreeVietaRisks->rowCount(); ++r)
                queriedRisks[vietaID] << dm->qTreeVietaRisks->value(r, s("VRisksID")).toInt();
        }
    }
    EXPECT_EQ(environments, queriedEnvironments);
    EXPECT_EQ(workplaces, queriedWorkplaces);
    // Employees are sorted by the reader itself (a missing one first on both
    // engines); the risks come in the queries' order.
    EXPECT_EQ(placements, queriedPlacements);
    EXPECT_EQ(risks, queriedRisks);
    // Metināšana has three placements, the missing employee included, and three risks, neither of
    // the added orphan risks among them. Krāsošana gets no entry at all, because its only risk
    // factor was the ungrouped one.
    EXPECT_EQ(placements[o.metinasana].size(), 3u);
    EXPECT_EQ(risks[o.metinasana].size(), 3);
    EXPECT_FALSE(risks.count(o.krasosana));
}

// Instantiates every UnitTreeTest case for each engine the support code provides.
RISKS_INSTANTIATE_ENGINE_TESTS(UnitTreeTest);

} // namespace

} // namespace risks::test
