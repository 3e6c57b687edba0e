#include "support/AppFixture.h"

#include "app/Icons.h"
#include "app/TreeNode.h"
#include "data/Dati.h"
#include "search/SearchData.h"
#include "search/SearchWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace risks::test {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The result tree as indented lines, to compare whole trees at once.
QStringList resultLines(QWidget *window)
{
    QStringList lines;
    auto *tree = window->findChild<QTreeWidget *>(s("tvMeklet"));
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        lines << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

QTreeWidgetItem *result(QWidget *window, const QList<int> &path)
{
    auto *tree = window->findChild<QTreeWidget *>(s("tvMeklet"));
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
        if (IsSkipped() || HasFatalFailure())
            return;
        o = addOrganisation();
    }

    QWidget *open(const char *menuItem, const char *windowName)
    {
        trigger(main.get(), s(menuItem));
        auto *window = main->findChild<QWidget *>(s(windowName));
        EXPECT_TRUE(window && window->isVisible());
        return window;
    }

    void choose(QWidget *window, const QList<int> &path)
    {
        window->findChild<QTreeWidget *>(s("tvMeklet"))->setCurrentItem(result(window, path));
        click(window, s("buIzvele"));
    }

    TTreeNodeData selectedInMain() const
    {
        const TTreeNodeData *d = nodeData(main->tvVide->currentItem());
        return d ? *d : TTreeNodeData{};
    }

    Organisation o;
    std::unique_ptr<TfmMain> main;
};

TEST_P(SearchTest, EmployeeInAnotherUnitSwitchesTheUnitAndSelectsThePlacement)
{
    const int kase = add(s("Vide"), {{s("StrVienID"), o.otherUnit}, {s("Vide"), s("Kase")}});
    const int kasieris = add(s("Vieta"), {{s("VideID"), kase}, {s("Vieta"), s("Kasieris")}});
    const int vpKase = add(s("VPersonals"), {{s("VietaID"), kasieris}, {s("PersonalsID"), o.berzins}});
    const int krasosana = add(s("VPersonals"), {{s("VietaID"), o.krasosana}, {s("PersonalsID"), o.berzins}});
    main = startMainWindow();
    main->selectUnit(o.unit);

    QWidget *w = open("miFindPers", "fmMekletPers");
    EXPECT_EQ(w->windowTitle(), s("Meklēt darbinieku"));
    EXPECT_FALSE(control(w, s("buMeklet"))->isEnabled());
    fill(w, s("cbPers"), s("Bērziņš Jānis (0042)"));
    fill(w, s("chMekletAll"), true);
    click(w, s("buMeklet"));
    EXPECT_EQ(resultLines(w), (QStringList{s("Administrācija"), s("  Kase"), s("    Kasieris"), s("Ražošana"),
                                           s("  Cehs"), s("    Krāsošana"), s("    Metināšana")}));
    EXPECT_TRUE(control(w, s("buIzvele"))->isEnabled());

    // A workplace in the unit the main window shows: no question.
    choose(w, {1, 0, 0});
    EXPECT_TRUE(scripted.shown().isEmpty());
    EXPECT_EQ(selectedInMain().VPersonalsID, krasosana);
    EXPECT_TRUE(main->tvVide->currentItem()->isExpanded() || main->tvVide->currentItem()->childCount() == 0);

    // The other unit: No keeps the main window as it is, Yes switches.
    scripted.answer(false);
    choose(w, {0, 0, 0});
    EXPECT_EQ(scripted.last().text, s("Galvenajā formā tiks izvēlēta atbilstošā struktūrvienība!\n\nVai turpināt?"));
    EXPECT_EQ(main->selectedStrVienID(), o.unit);
    EXPECT_EQ(selectedInMain().VPersonalsID, krasosana);
    scripted.answer(true);
    choose(w, {0, 0, 0});
    EXPECT_EQ(main->selectedStrVienID(), o.otherUnit);
    EXPECT_EQ(selectedInMain().VPersonalsID, vpKase);

    // An environment result selects the environment's own node.
    choose(w, {0, 0});
    EXPECT_EQ(nodeLevel(main->tvVide->currentItem()), 0);
    EXPECT_EQ(selectedInMain().VideID, kase);

    // With employees hidden in the main tree even an environment is refused.
    main->chPersonals->setChecked(false);
    choose(w, {0, 0});
    EXPECT_EQ(scripted.last().text, s("Darbinieka meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms "
                                      "<Nerādīt darbiniekus>!"));
    main->chPersonals->setChecked(true);

    // Editing the text empties the list and disables going to a result.
    fill(w, s("cbPers"), s("Zari"));
    EXPECT_TRUE(resultLines(w).isEmpty());
    EXPECT_FALSE(control(w, s("buIzvele"))->isEnabled());
    EXPECT_TRUE(control(w, s("buMeklet"))->isEnabled());
}

TEST_P(SearchTest, RiskAtSeveralWorkplacesMovesThroughThem)
{
    const int second = add(s("VRisks"), {{s("VietaID"), o.krasosana}, {s("RisksID"), o.troksnis}});
    const int third = add(s("VRisks"), {{s("VietaID"), o.krasosana}, {s("RisksID"), o.troksnis}});
    main = startMainWindow();
    main->selectUnit(o.unit);

    QWidget *w = open("miFindRisks", "fmMekletRisks");
    fill(w, s("cbRisks"), s("Troksnis"));
    click(w, s("buMeklet"));
    EXPECT_EQ(resultLines(w), (QStringList{s("Ražošana"), s("  Cehs"), s("    Krāsošana"), s("    Krāsošana"),
                                           s("    Metināšana")}));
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
              s("Riska meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms <Nerādīt risku>!"));
    EXPECT_EQ(scripted.last().title, s("Uzmanību"));

    choose(w, {0});
    EXPECT_EQ(scripted.last().text,
              s("Riska meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms <Nerādīt risku>!"));
    main->chRisks->setChecked(true);
    choose(w, {0});
    EXPECT_EQ(scripted.last().text, s("Nepieciešams izvēlēties darba vidi vai vietu!"));
}

TEST_P(SearchTest, HarmAtAWorkplaceWithTwoRisksGivesOneWorkplaceNode)
{
    const int kait = db().scalar(s("SELECT KaitigumsID FROM Kaitigums")).toInt();
    add(s("VRisksKaitigums"), {{s("VRisksID"), o.vrVibracija}, {s("KaitigumsID"), kait}});
    main = startMainWindow();
    main->selectUnit(o.unit);

    QWidget *w = open("miFindKait", "fmMekletKait");
    fill(w, s("cbKait"), s("Troksnis virs"));  // typed: the first candidate it begins
    click(w, s("buMeklet"));
    EXPECT_EQ(resultLines(w), (QStringList{s("Ražošana"), s("  Cehs"), s("    Metināšana"), s("      Troksnis"),
                                           s("      Vibrācija")}));
    // Workplaces carry the workplace mark, risks the risk icon; units and environments none.
    const auto iconOf = [&](const QList<int> &path) { return result(w, path)->icon(0).cacheKey(); };
    EXPECT_TRUE(result(w, {0})->icon(0).isNull());
    EXPECT_TRUE(result(w, {0, 0})->icon(0).isNull());
    EXPECT_EQ(iconOf({0, 0, 0}), nodeIcon(NodeIcon::NewItem).cacheKey());
    EXPECT_EQ(iconOf({0, 0, 0, 1}), nodeIcon(NodeIcon::Risk).cacheKey());
    choose(w, {0, 0, 0, 1});
    EXPECT_EQ(selectedInMain().VRisksID, o.vrVibracija);
    choose(w, {0, 0, 0});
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
    const auto rebuild = [&] { main->cbStrVienChange(); };

    QWidget *pers = open("miFindPers", "fmMekletPers");
    fill(pers, s("cbPers"), s("Bērziņš Jānis (0042)"));
    fill(pers, s("chMekletAll"), true);
    click(pers, s("buMeklet"));
    EXPECT_EQ(resultLines(pers), (QStringList{s("Ražošana"), s("  Cehs"), s("    Metināšana")}));
    EXPECT_EQ(result(pers, {0, 0, 0})->icon(0).cacheKey(), nodeIcon(NodeIcon::NewItem).cacheKey());

    QWidget *risks = open("miFindRisks", "fmMekletRisks");
    fill(risks, s("cbRisks"), s("Troksnis"));
    click(risks, s("buMeklet"));  // this unit only
    QWidget *kait = open("miFindKait", "fmMekletKait");
    fill(kait, s("cbKait"), s("Troksnis virs 85 dB"));
    fill(kait, s("chMekletAll"), true);
    click(kait, s("buMeklet"));
    EXPECT_EQ(resultLines(kait), (QStringList{s("Ražošana"), s("  Cehs"), s("    Metināšana"), s("      Troksnis")}));

    db().exec(s("DELETE FROM VPersonals WHERE VPersonalsID = ?"), {o.vpBerzins});
    db().exec(s("DELETE FROM VRisks WHERE VRisksID = ?"), {o.vrTroksnis});
    rebuild();
    choose(pers, {0, 0, 0});
    EXPECT_EQ(scripted.last().text, s("Darbinieks nav atrasts!"));
    EXPECT_EQ(scripted.last().title, s("Uzmanību"));
    choose(kait, {0, 0, 0, 0});
    EXPECT_EQ(scripted.last().text, s("Risks nav atrasts!"));
    scripted.clear();
    choose(risks, {0, 0, 0});
    EXPECT_TRUE(scripted.shown().isEmpty()) << "a search of one unit says nothing";

    db().exec(s("DELETE FROM Vieta WHERE VideID = ?"), {o.cehs});
    db().exec(s("DELETE FROM Vide WHERE VideID = ?"), {o.cehs});
    rebuild();
    choose(pers, {0, 0});
    EXPECT_EQ(scripted.last().text, s("Darba vide nav atrasta!"));

    // The result's unit has gone: the main window cannot show it.
    db().exec(s("DELETE FROM StrVien WHERE StrVienID = ?"), {o.unit});
    main->RefreshStrVienList();
    main->selectUnit(o.otherUnit);
    scripted.answer(true);
    choose(pers, {0, 0});
    EXPECT_EQ(scripted.last().text, s("Galvenajā formā nepieciešams izvēlēties atbilstošo struktūrvienību!"));
    EXPECT_EQ(main->selectedStrVienID(), o.otherUnit);
}

TEST_P(SearchTest, RefusalsAndEmptyResultsGiveTheirMessages)
{
    add(s("Personals"), {{s("StrVienID"), o.unit}, {s("Uzvards"), s("Ozols")}, {s("Vards"), s("Pēteris")}});
    add(s("Risks"), {{s("Risks"), s("Putekļi")}});
    add(s("Kaitigums"), {{s("Kaitigums"), s("Starojums")}});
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
        main->cbStrVien->setCurrentIndex(-1);
        QWidget *w = open(c.menuItem, c.window);
        // The button stays disabled for blank text; the check behind it still refuses.
        fill(w, s(c.box), s("   "));
        EXPECT_FALSE(control(w, s("buMeklet"))->isEnabled());
        qobject_cast<TSearchWindow *>(w)->buMekletClick();
        EXPECT_EQ(scripted.last().title, s("Kļūda"));
        EXPECT_EQ(scripted.last().text, s(c.missing));

        fill(w, s(c.box), s(c.text));
        click(w, s("buMeklet"));
        EXPECT_EQ(scripted.last().text, s("Galvenajā formā nepieciešams izvēlēties struktūrvienību!"));

        fill(w, s("chMekletAll"), true);
        click(w, s("buMeklet"));
        EXPECT_EQ(scripted.last().text, s(c.notFoundAll));
        EXPECT_FALSE(control(w, s("buIzvele"))->isEnabled());

        main->selectUnit(o.unit);
        fill(w, s("chMekletAll"), false);
        click(w, s("buMeklet"));
        EXPECT_EQ(scripted.last().text, s(c.notFoundUnit));
        EXPECT_EQ(scripted.last().title, s("Uzmanību"));

        click(w, s("buIzvele"));  // disabled: nothing happens
        EXPECT_EQ(scripted.last().text, s(c.notFoundUnit));
        click(w, s("buCancel"));
        EXPECT_FALSE(w->isVisible());
    }
}

// How the number is matched is the query's, tested on both engines
// (SearchDataTest); here the window's number entry.
TEST_P(SearchTest, EmployeeNumberIsTakenLiterallyAsItsBeginning)
{
    const auto placed = [&](const char *numurs) {
        const int id = add(s("Personals"), {{s("StrVienID"), o.unit}, {s("Uzvards"), s("X")},
                                            {s("Numurs"), s(numurs)}});
        return add(s("VPersonals"), {{s("VietaID"), o.krasosana}, {s("PersonalsID"), id}});
    };
    const int percent = placed("5%1");
    placed("551");

    // The number entry replaces the list.
    main = startMainWindow();
    main->selectUnit(o.unit);
    QWidget *w = open("miFindPers", "fmMekletPers");
    fill(w, s("RadioButton2"), true);
    EXPECT_FALSE(control(w, s("cbPers"))->isVisible());
    EXPECT_TRUE(control(w, s("edNum"))->isVisible());
    qobject_cast<TSearchWindow *>(w)->buMekletClick();
    EXPECT_EQ(scripted.last().text, s("Nav ievadīts darbinieka numurs!"));
    fill(w, s("edNum"), s("5%"));
    click(w, s("buMeklet"));
    EXPECT_EQ(resultLines(w), (QStringList{s("Ražošana"), s("  Cehs"), s("    Krāsošana")}));
    choose(w, {0, 0, 0});
    EXPECT_EQ(selectedInMain().VPersonalsID, percent);

    // Closing and opening again starts over.
    click(w, s("buCancel"));
    click(main.get(), s("tbFind"));
    EXPECT_TRUE(w->isVisible());
    click(w, s("buCancel"));
    EXPECT_EQ(open("poFindPers", "fmMekletPers"), w);
    EXPECT_TRUE(resultLines(w).isEmpty());
    EXPECT_TRUE(control(w, s("cbPers"))->isVisible());
    EXPECT_FALSE(control(w, s("edNum"))->isVisible());
}

// The queries are SearchData's, run on both engines by SearchDataTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(SearchTest);

} // namespace risks::test
