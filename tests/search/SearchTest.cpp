/*
 * Tests for the employee, risk and harm search windows, driven through the main window. Each test
 * adds its own rows before startMainWindow, so the main tree is loaded with them. It then fills a
 * window's box, clicks buMeklet and compares the result tree as indented text. It picks results
 * with choose and checks which node tvVide selects and which messages the scripted user was shown.
 * SetUp provides the organisation o, whose keys the expectations use. The macro at the end runs
 * every test on each configuration it instantiates.
 */
#include "support/AppFixture.h"

#include "shell/Icons.h"
#include "tree/TreeNode.h"
#include "data/Dati.h"
#include "search/SearchData.h"
#include "search/SearchWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

// The result tree as indented lines, to compare whole trees at once.
QStringList resultLines(QWidget *window)
{
    // Pre-order walk, two spaces per level, so a unit, environment, workplace and risk come out at
    // indents 0, 2, 4 and 6.
    QStringList lines;
    auto *tree = window->findChild<QTreeWidget *>(u"tvMeklet"_s);
    // std::function is needed because the lambda calls itself.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        lines << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// The first index of path picks a top-level item and each further index a child, so {1, 0, 0} is
// the second unit's first environment's first workplace. path must hold at least one index.
QTreeWidgetItem *result(QWidget *window, const QList<int> &path)
{
    auto *tree = window->findChild<QTreeWidget *>(u"tvMeklet"_s);
    QTreeWidgetItem *item = tree->topLevelItem(path.first());
    for (qsizetype i = 1; i < path.size(); ++i)
        item = item->child(path.at(i));
    return item;
}

} // namespace

class SearchTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Stops before addOrganisation when the base setup skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        o = addOrganisation();
    }

    QWidget *open(const char *menuItem, const char *windowName)
    {
        // The menu action and the window are both looked up by object name.
        trigger(main.get(), QString::fromUtf8(menuItem));
        auto *window = main->findChild<QWidget *>(QString::fromUtf8(windowName));
        EXPECT_TRUE(window && window->isVisible());
        return window;
    }

    void choose(QWidget *window, const QList<int> &path)
    {
        // The current item must be set before the click, because buIzvele acts on the tree's
        // current item.
        window->findChild<QTreeWidget *>(u"tvMeklet"_s)->setCurrentItem(result(window, path));
        click(window, u"buIzvele"_s);
    }

    TTreeNodeData selectedInMain() const
    {
        const TTreeNodeData *d = nodeData(main->tvVide->currentItem());
        // With no current item or no node data, a default value is returned, so id checks fail
        // instead of dereferencing null.
        return d ? *d : TTreeNodeData{};
    }

    Organisation o;
    std::unique_ptr<TfmMain> main;
};

TEST_P(SearchTest, EmployeeInAnotherUnitSwitchesTheUnitAndSelectsThePlacement)
{
    // Bērziņš gets a placement in the other unit and one more at Krāsošana, beside the
    // organisation's own placement at Metināšana.
    const int kase = add(u"Vide"_s, {{u"StrVienID"_s, o.otherUnit}, {u"Vide"_s, u"Kase"_s}});
    const int kasieris = add(u"Vieta"_s, {{u"VideID"_s, kase}, {u"Vieta"_s, u"Kasieris"_s}});
    const int vpKase = add(u"VPersonals"_s, {{u"VietaID"_s, kasieris}, {u"PersonalsID"_s, o.berzins}});
    const int krasosana = add(u"VPersonals"_s, {{u"VietaID"_s, o.krasosana}, {u"PersonalsID"_s, o.berzins}});
    main = startMainWindow();
    main->selectUnit(o.unit);

    QWidget *w = open("miFindPers", "fmMekletPers");
    EXPECT_EQ(w->windowTitle(), u"Meklēt darbinieku"_s);
    EXPECT_FALSE(control(w, u"buMeklet"_s)->isEnabled());
    fill(w, u"cbPers"_s, u"Bērziņš Jānis (0042)"_s);
    fill(w, u"chMekletAll"_s, true);
    click(w, u"buMeklet"_s);
    // chMekletAll searches every unit, so both units appear, each with its environment and
    // workplace levels.
    EXPECT_EQ(resultLines(w), (QStringList{u"Administrācija"_s, u"  Kase"_s, u"    Kasieris"_s, u"Ražošana"_s,
                                           u"  Cehs"_s, u"    Krāsošana"_s, u"    Metināšana"_s}));
    EXPECT_TRUE(control(w, u"buIzvele"_s)->isEnabled());

    // A workplace in the unit the main window shows: no question.
    choose(w, {1, 0, 0});
    // {1, 0, 0} is Ražošana/Cehs/Krāsošana, in the unit already shown.
    EXPECT_TRUE(scripted.shown().isEmpty());
    EXPECT_EQ(selectedInMain().VPersonalsID, krasosana);
    // Choosing a workplace leaves its node expanded, unless it has no children.
    EXPECT_TRUE(main->tvVide->currentItem()->isExpanded() || main->tvVide->currentItem()->childCount() == 0);

    // The other unit: No keeps the main window as it is, Yes switches.
    scripted.answer(false);
    // {0, 0, 0} is Kasieris in the other unit. The queued No is used by the switch question.
    choose(w, {0, 0, 0});
    EXPECT_EQ(scripted.last().text, u"Galvenajā formā tiks izvēlēta atbilstošā struktūrvienība!\n\nVai turpināt?"_s);
    EXPECT_EQ(main->selectedStrVienID(), o.unit);
    EXPECT_EQ(selectedInMain().VPersonalsID, krasosana);
    scripted.answer(true);
    choose(w, {0, 0, 0});
    EXPECT_EQ(main->selectedStrVienID(), o.otherUnit);
    EXPECT_EQ(selectedInMain().VPersonalsID, vpKase);

    // An environment result selects the environment's own node.
    choose(w, {0, 0});
    // An environment is a top-level node of tvVide once a unit is chosen.
    EXPECT_EQ(nodeLevel(main->tvVide->currentItem()), 0);
    EXPECT_EQ(selectedInMain().VideID, kase);

    // With employees hidden in the main tree even an environment is refused.
    main->chPersonals->setChecked(false);
    // Even an environment result is refused while employees are hidden.
    choose(w, {0, 0});
    EXPECT_EQ(scripted.last().text, u"Darbinieka meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms "
                                      "<Nerādīt darbiniekus>!"_s);
    main->chPersonals->setChecked(true);

    // Editing the text empties the list and disables going to a result.
    fill(w, u"cbPers"_s, u"Zari"_s);
    // The search button comes back because the new text is not blank.
    EXPECT_TRUE(resultLines(w).isEmpty());
    EXPECT_FALSE(control(w, u"buIzvele"_s)->isEnabled());
    EXPECT_TRUE(control(w, u"buMeklet"_s)->isEnabled());
}

TEST_P(SearchTest, RiskAtSeveralWorkplacesMovesThroughThem)
{
    // Two more links of the same risk at Krāsošana, so the risk is linked three times.
    const int second = add(u"VRisks"_s, {{u"VietaID"_s, o.krasosana}, {u"RisksID"_s, o.troksnis}});
    const int third = add(u"VRisks"_s, {{u"VietaID"_s, o.krasosana}, {u"RisksID"_s, o.troksnis}});
    main = startMainWindow();
    main->selectUnit(o.unit);

    QWidget *w = open("miFindRisks", "fmMekletRisks");
    fill(w, u"cbRisks"_s, u"Troksnis"_s);
    click(w, u"buMeklet"_s);
    // Each risk link gives its own workplace node, so Krāsošana is listed twice, before
    // Metināšana.
    EXPECT_EQ(resultLines(w), (QStringList{u"Ražošana"_s, u"  Cehs"_s, u"    Krāsošana"_s, u"    Krāsošana"_s,
                                           u"    Metināšana"_s}));
    // Expected in result order: the two new links, then the organisation's link at Metināšana.
    const QList<int> expected{second, third, o.vrTroksnis};
    for (int i = 0; i < 3; ++i) {
        choose(w, {0, 0, i});
        EXPECT_EQ(selectedInMain().VRisksID, expected.at(i)) << i;
    }
    EXPECT_TRUE(scripted.shown().isEmpty());

    // With risks hidden in the main tree nothing can be found, not even an environment.
    main->chRisks->setChecked(false);
    choose(w, {0, 0});
    EXPECT_EQ(scripted.last().text,
              u"Riska meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms <Nerādīt risku>!"_s);
    EXPECT_EQ(scripted.last().title, u"Uzmanību"_s);

    // The unit node is refused for the same reason while risks are hidden.
    choose(w, {0});
    EXPECT_EQ(scripted.last().text,
              u"Riska meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms <Nerādīt risku>!"_s);
    main->chRisks->setChecked(true);
    choose(w, {0});
    // With risks shown again, a unit result is still not a place to go to.
    EXPECT_EQ(scripted.last().text, u"Nepieciešams izvēlēties darba vidi vai vietu!"_s);
}

TEST_P(SearchTest, HarmAtAWorkplaceWithTwoRisksGivesOneWorkplaceNode)
{
    const int kait = db().scalar(u"SELECT KaitigumsID FROM Kaitigums"_s).toInt();
    // Linking this harm to the vibration risk gives Metināšana two risks with the searched harm,
    // as the expected tree shows.
    add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, o.vrVibracija}, {u"KaitigumsID"_s, kait}});
    main = startMainWindow();
    main->selectUnit(o.unit);

    QWidget *w = open("miFindKait", "fmMekletKait");
    fill(w, u"cbKait"_s, u"Troksnis virs"_s);  // typed: the first candidate it begins
    click(w, u"buMeklet"_s);
    // Both risks sit under one Metināšana node, at the fourth level.
    EXPECT_EQ(resultLines(w), (QStringList{u"Ražošana"_s, u"  Cehs"_s, u"    Metināšana"_s, u"      Troksnis"_s,
                                           u"      Vibrācija"_s}));
    // Workplaces carry the workplace mark, risks the risk icon; units and environments none.
    const auto iconOf = [&](const QList<int> &path) { return result(w, path)->icon(0).cacheKey(); };
    EXPECT_TRUE(result(w, {0})->icon(0).isNull());
    EXPECT_TRUE(result(w, {0, 0})->icon(0).isNull());
    // Icons are compared by cacheKey.
    EXPECT_EQ(iconOf({0, 0, 0}), nodeIcon(NodeIcon::NewItem).cacheKey());
    EXPECT_EQ(iconOf({0, 0, 0, 1}), nodeIcon(NodeIcon::Risk).cacheKey());
    choose(w, {0, 0, 0, 1});
    EXPECT_EQ(selectedInMain().VRisksID, o.vrVibracija);
    choose(w, {0, 0, 0});
    // A workplace is at level 1 in tvVide.
    EXPECT_EQ(nodeLevel(main->tvVide->currentItem()), 1);
    EXPECT_EQ(selectedInMain().VietaID, o.metinasana);
    EXPECT_TRUE(main->tvVide->currentItem()->isExpanded());
    EXPECT_TRUE(scripted.shown().isEmpty());
}

// A result whose node has gone from the main tree since the list was built
// is reported when every unit was searched, and passed over silently otherwise.
TEST_P(SearchTest, ResultMissingFromTheMainTreeIsReported)
{
    main = startMainWindow();
    main->selectUnit(o.unit);
    // cbStrVienChange reloads the main tree from the database while the result lists keep their
    // old nodes.
    const auto rebuild = [&] { main->cbStrVienChange(); };

    QWidget *pers = open("miFindPers", "fmMekletPers");
    fill(pers, u"cbPers"_s, u"Bērziņš Jānis (0042)"_s);
    fill(pers, u"chMekletAll"_s, true);
    click(pers, u"buMeklet"_s);
    EXPECT_EQ(resultLines(pers), (QStringList{u"Ražošana"_s, u"  Cehs"_s, u"    Metināšana"_s}));
    EXPECT_EQ(result(pers, {0, 0, 0})->icon(0).cacheKey(), nodeIcon(NodeIcon::NewItem).cacheKey());

    QWidget *risks = open("miFindRisks", "fmMekletRisks");
    fill(risks, u"cbRisks"_s, u"Troksnis"_s);
    // The risk search covers this unit only, which is why its missing result passes silently
    // below.
    click(risks, u"buMeklet"_s);  // this unit only
    QWidget *kait = open("miFindKait", "fmMekletKait");
    fill(kait, u"cbKait"_s, u"Troksnis virs 85 dB"_s);
    fill(kait, u"chMekletAll"_s, true);
    click(kait, u"buMeklet"_s);
    EXPECT_EQ(resultLines(kait), (QStringList{u"Ražošana"_s, u"  Cehs"_s, u"    Metināšana"_s, u"      Troksnis"_s}));

    // Rows are deleted after the lists were built, so the results point at nodes that are gone.
    db().transact([&] { db().exec(u"DELETE FROM VPersonals WHERE VPersonalsID = ?"_s, {o.vpBerzins}); });
    db().transact([&] { db().exec(u"DELETE FROM VRisks WHERE VRisksID = ?"_s, {o.vrTroksnis}); });
    rebuild();
    choose(pers, {0, 0, 0});
    EXPECT_EQ(scripted.last().text, u"Darbinieks nav atrasts!"_s);
    EXPECT_EQ(scripted.last().title, u"Uzmanību"_s);
    // {0, 0, 0, 0} is the Troksnis risk under Metināšana in the harm results.
    choose(kait, {0, 0, 0, 0});
    EXPECT_EQ(scripted.last().text, u"Risks nav atrasts!"_s);
    scripted.clear();
    choose(risks, {0, 0, 0});
    EXPECT_TRUE(scripted.shown().isEmpty()) << "a search of one unit says nothing";

    // The workplaces go first, then their environment Cehs.
    db().transact([&] { db().exec(u"DELETE FROM Vieta WHERE VideID = ?"_s, {o.cehs}); });
    db().transact([&] { db().exec(u"DELETE FROM Vide WHERE VideID = ?"_s, {o.cehs}); });
    rebuild();
    // {0, 0} is the deleted Cehs environment.
    choose(pers, {0, 0});
    EXPECT_EQ(scripted.last().text, u"Darba vide nav atrasta!"_s);

    // The result's unit has gone: the main window cannot show it.
    db().transact([&] { db().exec(u"DELETE FROM StrVien WHERE StrVienID = ?"_s, {o.unit}); });
    // RefreshStrVienList reloads the unit list so the deleted unit drops out of it.
    main->RefreshStrVienList();
    main->selectUnit(o.otherUnit);
    // The queued Yes has to be used, since an unused answer fails the test. The switch is then
    // refused and the main window stays on the other unit.
    scripted.answer(true);
    choose(pers, {0, 0});
    EXPECT_EQ(scripted.last().text, u"Galvenajā formā nepieciešams izvēlēties atbilstošo struktūrvienību!"_s);
    EXPECT_EQ(main->selectedStrVienID(), o.otherUnit);
}

TEST_P(SearchTest, RefusalsAndEmptyResultsGiveTheirMessages)
{
    // An employee, a risk and a harm with no workplace links, so each search finds nothing.
    add(u"Personals"_s, {{u"StrVienID"_s, o.unit}, {u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Pēteris"_s}});
    add(u"Risks"_s, {{u"Risks"_s, u"Putekļi"_s}});
    add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Starojums"_s}});
    main = startMainWindow();

    struct Case
    {
        const char *menuItem, *window, *box, *text, *missing, *notFoundAll, *notFoundUnit;
    };
    const Case cases[] = {
        {"miFindPers", "fmMekletPers", "cbPers", "Ozols Pēteris", "Nav ievadīts darbinieka uzvārds!",
         "Darbinieks darba vietās nav atrasts!", "Darbinieks struktūrvienības darba vietās nav atrasts!"},
        {"miFindRisks", "fmMekletRisks", "cbRisks", "Putekļi", "Nav ievadīts risks!",
         "Risks darba vietās nav atrasts!", "Risks struktūrvienības darba vietās nav atrasts!"},
        {"miFindKait", "fmMekletKait", "cbKait", "Starojums", "Nav ievadīts kaitīgums!",
         "Kaitīgums darba vietās nav atrasts!", "Kaitīgums struktūrvienības darba vietās nav atrasts!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        // Index -1 leaves no unit chosen in the main window.
        main->cbStrVien->setCurrentIndex(-1);
        QWidget *w = open(c.menuItem, c.window);
        // The button stays disabled for blank text; the check behind it still refuses.
        fill(w, QString::fromUtf8(c.box), u"   "_s);
        EXPECT_FALSE(control(w, u"buMeklet"_s)->isEnabled());
        // The slot is called directly because the disabled button cannot be clicked.
        qobject_cast<TSearchWindow *>(w)->buMekletClick();
        EXPECT_EQ(scripted.last().title, u"Kļūda"_s);
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.missing));

        fill(w, QString::fromUtf8(c.box), QString::fromUtf8(c.text));
        click(w, u"buMeklet"_s);
        // Searching one unit needs a unit chosen in the main window.
        EXPECT_EQ(scripted.last().text, u"Galvenajā formā nepieciešams izvēlēties struktūrvienību!"_s);

        fill(w, u"chMekletAll"_s, true);
        click(w, u"buMeklet"_s);
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.notFoundAll));
        EXPECT_FALSE(control(w, u"buIzvele"_s)->isEnabled());

        // A unit is chosen so that the search of one unit runs and finds nothing.
        main->selectUnit(o.unit);
        fill(w, u"chMekletAll"_s, false);
        click(w, u"buMeklet"_s);
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.notFoundUnit));
        EXPECT_EQ(scripted.last().title, u"Uzmanību"_s);

        click(w, u"buIzvele"_s);  // disabled: nothing happens
        // The last message is unchanged, so the click did nothing.
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.notFoundUnit));
        click(w, u"buCancel"_s);
        EXPECT_FALSE(w->isVisible());
    }
}

// How the number is matched is the query's, tested on both engines
// (SearchDataTest); here the window's number entry.
TEST_P(SearchTest, EmployeeNumberIsTakenLiterallyAsItsBeginning)
{
    // Creates an employee in the unit with the given number and places them at Krāsošana.
    const auto placed = [&](const char *numurs) {
        const int id = add(u"Personals"_s, {{u"StrVienID"_s, o.unit}, {u"Uzvards"_s, u"X"_s},
                                            {u"Numurs"_s, QString::fromUtf8(numurs)}});
        return add(u"VPersonals"_s, {{u"VietaID"_s, o.krasosana}, {u"PersonalsID"_s, id}});
    };
    const int percent = placed("5%1");
    // If % in the entry were a wildcard, "5%" would also match this number and a second Krāsošana
    // would appear.
    placed("551");

    // The number entry replaces the list.
    main = startMainWindow();
    main->selectUnit(o.unit);
    QWidget *w = open("miFindPers", "fmMekletPers");
    // RadioButton2 switches from the employee list to number entry.
    fill(w, u"RadioButton2"_s, true);
    EXPECT_FALSE(control(w, u"cbPers"_s)->isVisible());
    EXPECT_TRUE(control(w, u"edNum"_s)->isVisible());
    qobject_cast<TSearchWindow *>(w)->buMekletClick();
    EXPECT_EQ(scripted.last().text, u"Nav ievadīts darbinieka numurs!"_s);
    fill(w, u"edNum"_s, u"5%"_s);
    click(w, u"buMeklet"_s);
    EXPECT_EQ(resultLines(w), (QStringList{u"Ražošana"_s, u"  Cehs"_s, u"    Krāsošana"_s}));
    choose(w, {0, 0, 0});
    EXPECT_EQ(selectedInMain().VPersonalsID, percent);

    // Closing and opening again starts over.
    click(w, u"buCancel"_s);
    // tbFind brings back the window just closed, the same w.
    click(main.get(), u"tbFind"_s);
    EXPECT_TRUE(w->isVisible());
    click(w, u"buCancel"_s);
    EXPECT_EQ(open("poFindPers", "fmMekletPers"), w);
    EXPECT_TRUE(resultLines(w).isEmpty());
    EXPECT_TRUE(control(w, u"cbPers"_s)->isVisible());
    EXPECT_FALSE(control(w, u"edNum"_s)->isVisible());
}

// The queries are SearchData's, run on both engines by SearchDataTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(SearchTest);

} // namespace risks::test
