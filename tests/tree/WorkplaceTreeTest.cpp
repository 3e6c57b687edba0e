/*
 * Checks how tree labels are made and how flat rows become the ordered node list of one structural
 * unit. It covers the workplace count endings in Latvian and English, the employee label, and the
 * risk label whose name always starts at a fixed column. buildTreeNodes and treeNodeSources are
 * checked both on hand-made rows and on rows read by readUnitTree from a real database. The
 * reader's rows are also compared with the data module's per-parent tree queries. Language
 * switches the interface language for one scope.
 */
#include "support/AppFixture.h"

#include "tree/WorkplaceTree.h"
#include "data/Texts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

// The interface language for one test.
struct Language
{
    // The destructor puts Latvian (0) back, so a failed expectation cannot leave English in force
    // for later tests.
    explicit Language(int valoda) { setInterfaceLanguage(valoda); }
    ~Language() { setInterfaceLanguage(0); }
};

TEST(WorkplaceNodeText, CountEndingsInBothLanguages)
{
    struct Case
    {
        QVariant count;
        const char *latvian;
        const char *english;
    };
    // Endings as the function gives them: 1, 21 and 111 take the singular, 0, 11 and 12 the
    // plural, and a null count leaves an empty number with the plural word.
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
        SCOPED_TRACE(c.count.toString().toStdString());
        EXPECT_EQ(workplaceNodeText(u"Metināšana"_s, c.count), QString::fromUtf8(c.latvian));
        // Made inside the loop, so English holds only for the second check and each new iteration
        // starts in Latvian again.
        Language english(1);
        EXPECT_EQ(workplaceNodeText(u"Metināšana"_s, c.count), QString::fromUtf8(c.english));
    }
}

TEST(EmployeeNodeText, NameNumberAndPosition)
{
    // Every part is trimmed; the fourth argument does not appear in the label.
    EXPECT_EQ(employeeNodeText(u" Bērziņš "_s, u" Jānis "_s, u" 0042 "_s, 7, u" Metinātājs "_s, u" 7212 "_s),
              u"Bērziņš Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)"_s);
    // A surname alone gives just the surname, with no separators.
    EXPECT_EQ(employeeNodeText(u"Zariņa"_s, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()), u"Zariņa"_s);
    // A position without a code; a position name of blanks counts as none.
    EXPECT_EQ(employeeNodeText(u"Zariņa"_s, u"Anna"_s, u""_s, 3, u"Krāsotāja"_s, u"  "_s), u"Zariņa Anna, Krāsotāja"_s);
    // A position of blanks takes its code with it: neither appears.
    EXPECT_EQ(employeeNodeText(u"Zariņa"_s, u"Anna"_s, u""_s, 3, u"  "_s, u"7212"_s), u"Zariņa Anna"_s);
}

TEST(EmployeeNodeText, MissingEmployeeInBothLanguages)
{
    const QVariant none;
    // A null surname means no employee was found.
    EXPECT_EQ(employeeNodeText(none, none, none, none, none, none), u"Darbinieks nav atrasts"_s);
    Language english(1);
    // A surname of blanks is treated like a null one, here with the English text.
    EXPECT_EQ(employeeNodeText(u"  "_s, none, none, none, none, none), u"Employee is not find"_s);
}

TEST(RiskNodeText, PrefixKeepsTheNameAtTheTenthCharacter)
{
    // The assessment and its comma are padded to nine characters: " ----" plus four blanks, "12,"
    // plus six, "1234567," plus one, so the name starts at the tenth.
    EXPECT_EQ(riskNodeText(QVariant(), u" Troksnis "_s), u" ----    Troksnis"_s);
    EXPECT_EQ(riskNodeText(u"   "_s, u"Troksnis"_s), u" ----    Troksnis"_s);
    EXPECT_EQ(riskNodeText(u"12"_s, u"Troksnis"_s), u"12,      Troksnis"_s);
    EXPECT_EQ(riskNodeText(u"1234567"_s, u"Troksnis"_s), u"1234567, Troksnis"_s);
    // riskNameFromNodeText reverses the label for empty, short and seven-character assessments.
    for (const char *assessment : {"", "12", "1234567"})
        EXPECT_EQ(riskNameFromNodeText(riskNodeText(QString::fromUtf8(assessment), u"Troksnis"_s)), u"Troksnis"_s);
}

// Rows of several parents come interleaved (workplaces by key, placements by
// surname over the whole unit); each node still lands under its own parent,
// in the order its rows came, and rows of a parent not shown are left out.
TEST(TreeNodes, ChildrenGroupedUnderTheirParentsInRowOrder)
{
    UnitTreeRows rows;
    rows.StrVienID = 1;
    // Environments keep the order of their rows (20 before 10); the third field gives the Picture
    // icon, as nodes[1] (true) and nodes[3] (false) show below.
    rows.environments = {{20, u"Cehs"_s, true}, {10, u"Birojs"_s, false}};
    rows.workplaces = {{101, 10, u"Galds"_s, 1, false}, {102, 20, u"Virpa"_s, 2, true}, {103, 10, u"Kase"_s, 3, false}};
    const auto placement = [](int vp, int vieta, const char *surname) {
        return TreePlacementRow{vp, vieta, vp + 1000, QVariant(), QString::fromUtf8(surname), QVariant(),
                                QVariant(), QVariant(), QVariant()};
    };
    // Placement 3 points at workplace 999, which has no row, so it must not appear; the others
    // interleave two workplaces.
    rows.placements = {placement(1, 103, "Āboliņa"), placement(2, 101, "Bērziņš"), placement(3, 999, "Cīrulis"),
                       placement(4, 103, "Dūmiņš")};
    // A null assessment gives the " ----" label, "5" a padded one.
    rows.risks = {{7, 102, 70, QVariant(), u"Troksnis"_s, u"F"_s}, {8, 103, 80, u"5"_s, u"Putekļi"_s, u"F"_s}};

    const auto tree = [&](bool personnel, bool risks) {
        QStringList out;
        for (const TreeNodeSpec &n : buildTreeNodes(rows, personnel, risks))
            out << QString(n.level * 2, QLatin1Char(' ')) + n.text;
        return out;
    };
    // Under each workplace the employees come before the risks.
    EXPECT_EQ(tree(true, true), (QStringList{
                                    u"Cehs"_s,
                                    u"  Virpa - 2 vietas"_s,
                                    u"     ----    Troksnis"_s,
                                    u"Birojs"_s,
                                    u"  Galds - 1 vieta"_s,
                                    u"    Bērziņš"_s,
                                    u"  Kase - 3 vietas"_s,
                                    u"    Āboliņa"_s,
                                    u"    Dūmiņš"_s,
                                    u"    5,       Putekļi"_s,
                                }));
    // Ten nodes in all: leaving out employees drops three, leaving out risks drops two.
    EXPECT_EQ(tree(false, true).size(), 7);
    EXPECT_EQ(tree(true, false).size(), 8);

    // TTreeNodeData fields as the expectations show: unit, VideID, VietaID, employee key, RisksID,
    // VPersonalsID, VRisksID; nodes[8] is Dūmiņš, whose employee key is 4 + 1000.
    const std::vector<TreeNodeSource> nodes = treeNodeSources(rows, true, true);
    EXPECT_EQ(nodes[1].data, (TTreeNodeData{1, 20, 102, 0, 0, 0, 0}));
    EXPECT_EQ(nodes[2].data, (TTreeNodeData{1, 20, 102, 0, 70, 0, 7}));
    EXPECT_EQ(nodes[8].data, (TTreeNodeData{1, 10, 103, 1004, 0, 4, 0}));
    EXPECT_EQ(nodes[1].icon, NodeIcon::Picture);
    EXPECT_EQ(nodes[3].icon, NodeIcon::None);
}

class UnitTreeTest : public AppTest
{
};

// The same two-blanks-per-level indent as the lambda above, so expected lists read as trees.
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
    // Environments come sorted by name; the employee not found comes first under Metināšana.
    EXPECT_EQ(texts(nodes), (QStringList{
                                u"Āra darbi"_s,
                                u"Birojs"_s,
                                u"Cehs"_s,
                                u"  Metināšana - 21 vieta"_s,
                                u"    Darbinieks nav atrasts"_s,
                                u"    Bērziņš Jānis (darb.nr. - 0042), Metinātājs (prof.kods - 7212)"_s,
                                u"    Zariņa Anna"_s,
                                u"    12,      Troksnis"_s,
                                u"     ----    Vibrācija"_s,
                                u"     ----    Aerosoli"_s,
                                u"  Krāsošana - 11 vietas"_s,
                            }));

    // Records and icons: a picture only where the field holds bytes.
    EXPECT_EQ(nodes[0].icon, NodeIcon::None);
    EXPECT_EQ(nodes[2].icon, NodeIcon::Picture);
    EXPECT_EQ(nodes[3].icon, NodeIcon::Picture);
    EXPECT_EQ(nodes[10].icon, NodeIcon::None);
    EXPECT_EQ(nodes[2].data, (TTreeNodeData{o.unit, o.cehs, 0, 0, 0, 0, 0}));
    EXPECT_EQ(nodes[3].data, (TTreeNodeData{o.unit, o.cehs, o.metinasana, 0, 0, 0, 0}));
    // The missing employee's node still carries the employee key its placement holds, with its
    // VPersonalsID.
    EXPECT_EQ(nodes[4].data, (TTreeNodeData{o.unit, o.cehs, o.metinasana, 9999, 0, o.vpMissing, 0}));
    EXPECT_EQ(nodes[5].data, (TTreeNodeData{o.unit, o.cehs, o.metinasana, o.berzins, 0, o.vpBerzins, 0}));
    EXPECT_EQ(nodes[5].icon, NodeIcon::Employee);
    EXPECT_EQ(nodes[7].data, (TTreeNodeData{o.unit, o.cehs, o.metinasana, 0, o.troksnis, 0, o.vrTroksnis}));
    EXPECT_EQ(nodes[7].icon, NodeIcon::Risk);
}

TEST_P(UnitTreeTest, TickBoxesLeaveOutEmployeesOrRisks)
{
    const Organisation o = addOrganisation();
    const auto build = [&](bool personnel, bool risks) {
        return texts(buildTreeNodes(readUnitTree(db(), o.unit, personnel, risks), personnel, risks));
    };
    // Without both tick boxes only the three environments and two workplaces remain.
    EXPECT_EQ(build(false, false), (QStringList{u"Āra darbi"_s, u"Birojs"_s, u"Cehs"_s, u"  Metināšana - 21 vieta"_s,
                                                u"  Krāsošana - 11 vietas"_s}));
    const QStringList risksOnly = build(false, true);
    EXPECT_EQ(risksOnly.size(), 8);
    EXPECT_EQ(risksOnly.at(4), u"    12,      Troksnis"_s);
    const QStringList personnelOnly = build(true, false);
    EXPECT_EQ(personnelOnly.size(), 8);
    EXPECT_EQ(personnelOnly.at(6), u"    Zariņa Anna"_s);
}

TEST_P(UnitTreeTest, UnitWithoutEnvironmentsHasNoNodes)
{
    const Organisation o = addOrganisation();
    // A unit with no environments yields an empty list rather than an empty parent node.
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
    add(u"VRisks"_s, {{u"VietaID"_s, o.metinasana}, {u"RisksID"_s, 8888}});
    const int ungrouped = add(u"Risks"_s, {{u"FaktorsID"_s, 999}, {u"Risks"_s, u"Bez grupas"_s}});
    add(u"VRisks"_s, {{u"VietaID"_s, o.krasosana}, {u"RisksID"_s, ungrouped}});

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

    // Closing before setting the key and reopening makes the query run again for the new key.
    const auto rerun = [](Dataset *d, const char *param, int key) {
        d->close();
        d->setParam(QLatin1String(param), key);
        d->open();
    };
    QList<int> queriedEnvironments;
    std::map<int, std::set<int>> queriedWorkplaces, queriedPlacements;
    std::map<int, QList<int>> queriedRisks;
    dm->qTreeVieta->open();
    rerun(dm->qTreeVide, "StrVienID", o.unit);
    for (int e = 0; e < dm->qTreeVide->rowCount(); ++e) {
        // Moving the environment cursor re-reads qTreeVieta, so it must be opened once before the
        // loop.
        ASSERT_TRUE(dm->qTreeVide->setCurrentRow(e)); // qTreeVieta follows
        const int videID = dm->qTreeVide->value(u"VideID"_s).toInt();
        queriedEnvironments << videID;
        for (int w = 0; w < dm->qTreeVieta->rowCount(); ++w) {
            const int vietaID = dm->qTreeVieta->value(w, u"VietaID"_s).toInt();
            queriedWorkplaces[videID].insert(vietaID);
            rerun(dm->qTreeVietaPers, "VietaID", vietaID);
            for (int p = 0; p < dm->qTreeVietaPers->rowCount(); ++p)
                queriedPlacements[vietaID].insert(dm->qTreeVietaPers->value(p, u"VPersonalsID"_s).toInt());
            rerun(dm->qTreeVietaRisks, "VietaID", vietaID);
            for (int r = 0; r < dm->qTreeVietaRisks->rowCount(); ++r)
                queriedRisks[vietaID] << dm->qTreeVietaRisks->value(r, u"VRisksID"_s).toInt();
        }
    }
    // Environments must match in order; workplaces and placements are compared as sets, risks as
    // ordered lists.
    EXPECT_EQ(environments, queriedEnvironments);
    EXPECT_EQ(workplaces, queriedWorkplaces);
    // Employees are sorted by the reader itself (a missing one first on both
    // engines); the risks come in the queries' order.
    EXPECT_EQ(placements, queriedPlacements);
    EXPECT_EQ(risks, queriedRisks);
    // Three placements and three risks under Metināšana, and no entry at all for Krāsošana, whose
    // only added risk has no factor group.
    EXPECT_EQ(placements[o.metinasana].size(), 3u);
    EXPECT_EQ(risks[o.metinasana].size(), 3);
    EXPECT_FALSE(risks.count(o.krasosana));
}

RISKS_INSTANTIATE_ENGINE_TESTS(UnitTreeTest);

} // namespace

} // namespace risks::test
