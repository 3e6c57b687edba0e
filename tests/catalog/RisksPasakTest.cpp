// The risk catalogue window and its entry dialog, driven as a user would.

#include "catalog/RisksPasak.h"
#include "catalog/RisksPasakOne.h"

#include "data/Texts.h"
#include "print/ReportPreview.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

using Box = TfmRisksPasakOne::Box;
using BoxState = TfmRisksPasakOne::BoxState;

// Fills the entry dialog's boxes and presses "Saglabāt".
ScriptedUser::ModalHandler enter(const QList<std::pair<const char *, QString>> &boxes)
{
    // The returned handler holds its own copy of the box list, so the list passed to enter need
    // not outlive the call. Each named line edit is filled in list order, then buSaglabat is
    // clicked.
    return [boxes](QDialog *dialog) {
        for (const auto &[name, text] : boxes)
            fill(dialog, QString::fromLatin1(name), text);
        click(dialog, u"buSaglabat"_s);
        return -1;
    };
}

// Fixture for the catalogue window on its own, built on the data module dm rather than on a main
// window. It keeps one window across calls to open and holds the keys of the rows made by
// smallCatalogue.
class RisksPasakTest : public EngineTest
{
protected:
    // The window is destroyed first, before the base teardown runs. Language 0 is set back because
    // several tests here switch to 1 with setInterfaceLanguage.
    void TearDown() override
    {
        window.reset();
        setInterfaceLanguage(0);
        EngineTest::TearDown();
    }

    // Each helper inserts one row through add and returns its key. Names come in as UTF-8 because
    // they hold Latvian letters.
    int factor(const char *name) { return add(u"Faktors"_s, {{u"Faktors"_s, QString::fromUtf8(name)}}); }
    // Cause and criteria default to empty strings, so a risk made with only a name has both empty;
    // 419 reads back an empty cause for r2.
    int risk(int faktorsID, const char *name, const char *celonis = "", const char *novertejums = "")
    {
        return add(u"Risks"_s, {{u"FaktorsID"_s, faktorsID}, {u"Risks"_s, QString::fromUtf8(name)}, {u"Celonis"_s, QString::fromUtf8(celonis)},
                                {u"Novertejums"_s, QString::fromUtf8(novertejums)}});
    }
    int measure(int risksID, const char *text)
    {
        return add(u"RisksPasak"_s, {{u"RisksID"_s, risksID}, {u"Pasak"_s, QString::fromUtf8(text)}});
    }
    // The table name is pasted into the SQL text, not bound, so only the fixed table names used in
    // these tests are passed.
    int count(const char *table) { return db().scalar(u"SELECT COUNT(*) FROM %1"_s.arg(QString::fromUtf8(table))).toInt(); }

    // Two factors; noise with its cause, criteria and two measures.
    void smallCatalogue()
    {
        // Keys are kept in fields so tests can compare node data and database rows with them.
        f1 = factor("Fizikālie");
        f2 = factor("Ergonomiskie");
        r1 = risk(f1, "Troksnis", "Kompresors", "> 80 dB");
        r2 = risk(f1, "Vibrācija");
        r3 = risk(f2, "Smagumu celšana");
        m1 = measure(r1, "Lietot austiņas");
        // Both measures belong to r1; r2 and r3 start with none.
        m2 = measure(r1, "Lietot ausu aizbāžņus");
    }

    // Shows the window, which builds its tree.
    TfmRisksPasak &open()
    {
        // The window is made once per test and reused, so hide followed by open shows the same
        // window again; the test at 268 relies on this.
        if (!window)
            window = std::make_unique<TfmRisksPasak>(*dm);
        window->show();
        // Processing events lets the work started by showing, such as building the tree, finish
        // before the test reads the tree.
        QApplication::processEvents();
        return *window;
    }
    QTreeWidget *tree() { return window->tvPasak; }

    // The node reached by its texts from the top, or null.
    QTreeWidgetItem *node(const QStringList &path)
    {
        // For each text in turn it scans the children of the node found so far, starting with the
        // top level. The first child whose column-0 text is equal is taken, so with duplicate
        // names the earlier one wins. An empty path returns null.
        QTreeWidgetItem *found = nullptr;
        for (const QString &text : path) {
            // found is null only for the first text of the path, so the first step reads top-level
            // items and every later step reads children.
            const int n = found ? found->childCount() : tree()->topLevelItemCount();
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; i < n && !next; ++i) {
                QTreeWidgetItem *c = found ? found->child(i) : tree()->topLevelItem(i);
                if (c->text(0) == text)
                    next = c;
            }
            if (!next)
                return nullptr;
            found = next;
        }
        return found;
    }
    void select(const QStringList &path)
    {
        QTreeWidgetItem *n = node(path);
        // A failed ASSERT in a void helper returns only from select, not from the test. The
        // message gives the path joined with slashes.
        ASSERT_NE(n, nullptr) << path.join(u" / "_s).toStdString();
        tree()->setCurrentItem(n);
    }

    // The tree as lines: indentation by level, "*" for bold, "+" for expanded.
    QStringList lines()
    {
        QStringList out;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int level) {
            QString line = QString(level * 2, QLatin1Char(' ')) + item->text(0);
            if (item->font(0).bold())
                line += u" *"_s;
            if (item->isExpanded())
                line += u" +"_s;
            out << line;
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), level + 1);
        };
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            walk(tree()->topLevelItem(i), 0);
        return out;
    }

    QStringList enabledCommands()
    {
        QStringList out;
        // Object names come out in this fixed order, whatever the selection: the four toolbar
        // actions, then the factor, risk and measure popup actions. Expected lists must follow
        // this order.
        for (QAction *a : {window->tbJauns, window->tbJaunsPak, window->tbLabot, window->tbDzest,
                           window->poFaktorsJauns, window->poFaktorsLabot, window->poFaktorsDzest,
                           window->poRisksJauns, window->poRisksLabot, window->poRisksDzest, window->poPasakJauns,
                           window->poPasakLabot, window->poPasakDzest}) {
            if (a->isEnabled())
                out << a->objectName();
        }
        return out;
    }
    QStringList hints()
    {
        // Tooltips of the four toolbar actions. An empty string means that action has no hint at
        // the selected level.
        return {window->tbJauns->toolTip(), window->tbJaunsPak->toolTip(), window->tbLabot->toolTip(),
                window->tbDzest->toolTip()};
    }

    // Answers the message boxes, input boxes and modal dialogs the window raises, and records what
    // was shown.
    ScriptedUser user;
    std::unique_ptr<TfmRisksPasak> window;
    // Zero until smallCatalogue sets them.
    int f1 = 0, f2 = 0, r1 = 0, r2 = 0, r3 = 0, m1 = 0, m2 = 0;
};

TEST_P(RisksPasakTest, EmptyCatalogueOffersOnlyANewFactorAndTheFirstFactorIsTheOnlyNode)
{
    open();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    // With no node to act on, only the two "new factor" actions are enabled.
    EXPECT_EQ(enabledCommands(), (QStringList{u"tbJauns"_s, u"poFaktorsJauns"_s}));
    EXPECT_EQ(hints(), (QStringList{u"Jauns riska faktors"_s, {}, {}, {}}));

    user.onModal(u"fmRisksPasakOne"_s, [](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Jauns riska samazināšanas pasākums"_s);
        // The name is typed with spaces around it; 245 and 247 expect it trimmed in both the tree
        // and the table.
        return enter({{"edFaktors", u"  Fizikālie  "_s}})(dialog);
    });
    click(window.get(), u"tbJauns"_s);

    EXPECT_EQ(lines(), QStringList{u"Fizikālie"_s});
    // The new factor becomes current, which is why 248 finds the risk actions tbJaunsPak and
    // poRisksJauns enabled.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    EXPECT_EQ(db().scalar(u"SELECT Faktors FROM Faktors"_s).toString(), u"Fizikālie"_s);
    EXPECT_EQ(enabledCommands(), (QStringList{u"tbJauns"_s, u"tbJaunsPak"_s, u"tbLabot"_s, u"tbDzest"_s,
                                              u"poFaktorsJauns"_s, u"poFaktorsLabot"_s, u"poFaktorsDzest"_s,
                                              u"poRisksJauns"_s}));
    EXPECT_TRUE(user.shown().isEmpty());
}

TEST_P(RisksPasakTest, TreeIsBuiltOnEveryShowingCollapsedWithTheTopNodeSelected)
{
    smallCatalogue();
    open();
    // Factors and risks come sorted by name, so Ergonomiskie is before Fizikālie and Troksnis
    // before Vibrācija. No line has " +", so the tree starts collapsed.
    EXPECT_EQ(lines(), (QStringList{u"Ergonomiskie"_s, u"  Smagumu celšana"_s, u"Fizikālie"_s, u"  Troksnis"_s,
                                    u"    Lietot austiņas"_s, u"    Lietot ausu aizbāžņus"_s, u"  Vibrācija"_s}));
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    // PasakNode is the item type that carries the row's keys and texts in data; the cast is needed
    // to read them.
    const auto *noise = static_cast<PasakNode *>(node({u"Fizikālie"_s, u"Troksnis"_s}));
    EXPECT_EQ(noise->data.FaktorsID, f1);
    EXPECT_EQ(noise->data.RisksID, r1);
    EXPECT_EQ(noise->data.Celonis, u"Kompresors"_s);
    EXPECT_EQ(noise->data.Novertejums, u"> 80 dB"_s);
    EXPECT_EQ(static_cast<PasakNode *>(noise->child(0))->data.RisksPasakID, m1);

    // Hiding and then opening shows the same window. "Bioloģiskie" appears at the top, where it
    // sorts, so the tree was built again on the second show.
    window->hide();
    factor("Bioloģiskie");
    open();
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), u"Bioloģiskie"_s);
}

TEST_P(RisksPasakTest, CommandsAndHintsFollowTheLevelOfTheSelectedNode)
{
    smallCatalogue();
    open();
    // Each case selects a node at one level and gives the enabled actions and the four toolbar
    // hints expected there.
    struct Case
    {
        QStringList path;
        QStringList enabled;
        QStringList hints;
    };
    // At a factor the toolbar makes a factor and a risk; at a risk, a risk and a measure. At a
    // measure, tbJaunsPak is disabled and has no hint, since a measure holds nothing.
    const Case cases[] = {
        {{u"Fizikālie"_s},
         {u"tbJauns"_s, u"tbJaunsPak"_s, u"tbLabot"_s, u"tbDzest"_s, u"poFaktorsJauns"_s, u"poFaktorsLabot"_s,
          u"poFaktorsDzest"_s, u"poRisksJauns"_s},
         {u"Jauns riska faktors"_s, u"Jauns risks"_s, u"Mainīt riska faktoru"_s, u"Dzēst riska faktors"_s}},
        {{u"Fizikālie"_s, u"Troksnis"_s},
         {u"tbJauns"_s, u"tbJaunsPak"_s, u"tbLabot"_s, u"tbDzest"_s, u"poRisksJauns"_s, u"poRisksLabot"_s,
          u"poRisksDzest"_s, u"poPasakJauns"_s},
         {u"Jauns risks"_s, u"Jauns riska samazināšanas pasākums"_s, u"Labot risku"_s, u"Dzēst risku"_s}},
        {{u"Fizikālie"_s, u"Troksnis"_s, u"Lietot austiņas"_s},
         {u"tbJauns"_s, u"tbLabot"_s, u"tbDzest"_s, u"poPasakJauns"_s, u"poPasakLabot"_s, u"poPasakDzest"_s},
         {u"Jauns riska samazināšanas pasākums"_s, {}, u"Labot riska samazināšanas pasākumu"_s,
          u"Dzēst riska samazināšanas pasākumu"_s}},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE adds the path to every failure reported in this iteration.
        SCOPED_TRACE(c.path.join(u" / "_s).toStdString());
        select(c.path);
        EXPECT_EQ(enabledCommands(), c.enabled);
        EXPECT_EQ(hints(), c.hints);
    }
}

TEST_P(RisksPasakTest, EntryDialogShowsTheBoxesOfTheEntryAndFocusesItsNameBox)
{
    smallCatalogue();
    open();
    struct Case
    {
        QStringList path;
        const char *command;
        QList<BoxState> states; // factor, risk, cause, criteria, measure
        QStringList texts;
        const char *focus;
    };
    // One-letter names keep the table below readable.
    const BoxState H = BoxState::Hidden, R = BoxState::ReadOnly, E = BoxState::Editable;
    // The pattern: boxes of the level being entered are editable, those of its ancestors are
    // read-only with their texts, and those below it are hidden. Focus goes to that level's name
    // box. For example, tbJaunsPak on Troksnis gives four read-only boxes filled from the risk and
    // an empty, editable measure box.
    const Case cases[] = {
        {{u"Fizikālie"_s}, "tbLabot", {E, H, H, H, H}, {u"Fizikālie"_s, {}, {}, {}, {}}, "edFaktors"},
        {{u"Fizikālie"_s}, "tbJaunsPak", {R, E, E, E, H}, {u"Fizikālie"_s, {}, {}, {}, {}}, "edRisks"},
        {{u"Fizikālie"_s, u"Troksnis"_s},
         "tbLabot",
         {R, E, E, E, H},
         {u"Fizikālie"_s, u"Troksnis"_s, u"Kompresors"_s, u"> 80 dB"_s, {}},
         "edRisks"},
        {{u"Fizikālie"_s, u"Troksnis"_s},
         "tbJaunsPak",
         {R, R, R, R, E},
         {u"Fizikālie"_s, u"Troksnis"_s, u"Kompresors"_s, u"> 80 dB"_s, {}},
         "edPasak"},
        {{u"Fizikālie"_s, u"Troksnis"_s, u"Lietot austiņas"_s},
         "tbLabot",
         {R, R, R, R, E},
         {u"Fizikālie"_s, u"Troksnis"_s, u"Kompresors"_s, u"> 80 dB"_s, u"Lietot austiņas"_s},
         "edPasak"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.join(u" / "_s).toStdString() + " " + c.command);
        select(c.path);
        // c is captured by reference. The handler runs inside the click at 362 in the same
        // iteration, while c is still alive.
        user.onModal(u"fmRisksPasakOne"_s, [&c](QDialog *d) {
            auto *dialog = static_cast<TfmRisksPasakOne *>(d);
            QList<BoxState> states;
            QStringList texts;
            // Boxes are read in the order of the states column in the table.
            for (Box b : {Box::Faktors, Box::Risks, Box::Celonis, Box::Novertejums, Box::Pasak}) {
                states << dialog->boxState(b);
                texts << dialog->text(b);
            }
            EXPECT_EQ(states, c.states);
            EXPECT_EQ(texts, c.texts);
            const QList<std::pair<QLabel *, QLineEdit *>> pairs{{dialog->lbFaktors, dialog->edFaktors},
                                                                {dialog->lbRisks, dialog->edRisks},
                                                                {dialog->lbCelonis, dialog->edCelonis},
                                                                {dialog->lbNovertejums, dialog->edNovertejums},
                                                                {dialog->lbPasak, dialog->edPasak}};
            // Each label must be visible exactly when its box is, so a hidden box leaves no stray
            // caption.
            for (const auto &[label, edit] : pairs)
                EXPECT_EQ(label->isVisible(), edit->isVisible()) << label->objectName().toStdString();
            // focusWidget can be null, which maps to an empty name here.
            EXPECT_EQ(dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString(),
                      QString::fromLatin1(c.focus));
            // Rejecting leaves the catalogue unchanged for the next case.
            return int(QDialog::Rejected);
        });
        click(window.get(), QString::fromLatin1(c.command));
    }
    // One modal per case shows that every click opened the entry dialog.
    EXPECT_EQ(user.modalsRun().size(), qsizetype(std::size(cases)));
    EXPECT_TRUE(user.shown().isEmpty());
}

TEST_P(RisksPasakTest, DuplicateRiskNameIsRefusedInItsFactorAndAcceptedInAnother)
{
    smallCatalogue();
    open();
    select({u"Fizikālie"_s});
    // " Troksnis " trims to the name of an existing risk of Fizikālie, so saving is refused.
    user.onModal(u"fmRisksPasakOne"_s, enter({{"edRisks", u" Troksnis "_s}, {"edCelonis", u"Cits"_s}}));
    click(window.get(), u"tbJaunsPak"_s);
    ASSERT_EQ(user.shown().size(), 1);
    EXPECT_EQ(user.last().title, u"Kļūda"_s);
    EXPECT_EQ(user.last().text, u"Riska mosaukums jau ir ievadīts."_s);
    // The refusal added no row; the catalogue still holds its three risks.
    EXPECT_EQ(count("Risks"), 3);

    // From a risk node of the other factor, "new" means a new risk in its factor.
    select({u"Ergonomiskie"_s, u"Smagumu celšana"_s});
    user.onModal(u"fmRisksPasakOne"_s, [](QDialog *dialog) {
        // When the selection is a risk, the factor box shows that risk's factor.
        EXPECT_EQ(static_cast<TfmRisksPasakOne *>(dialog)->text(Box::Faktors), u"Ergonomiskie"_s);
        return enter({{"edRisks", u" Troksnis "_s}, {"edCelonis", u" Ventilators "_s}})(dialog);
    });
    click(window.get(), u"tbJauns"_s);
    // Still only the earlier error: the same name is accepted under a different factor.
    EXPECT_EQ(user.shown().size(), 1);
    EXPECT_EQ(db().scalar(u"SELECT Celonis FROM Risks WHERE FaktorsID = ? AND Risks = ?"_s, {f2, u"Troksnis"_s})
                  .toString(),
              u"Ventilators"_s);
    // The factor that received the risk is expanded, and the new risk sorts after "Smagumu
    // celšana".
    EXPECT_EQ(lines().mid(0, 4), (QStringList{u"Ergonomiskie +"_s, u"  Smagumu celšana"_s, u"  Troksnis"_s,
                                              u"Fizikālie"_s}));
    // The new node becomes current and carries the trimmed cause and its factor's key.
    auto *added = static_cast<PasakNode *>(tree()->currentItem());
    EXPECT_EQ(added->text(0), u"Troksnis"_s);
    EXPECT_EQ(added->data.Celonis, u"Ventilators"_s);
    EXPECT_EQ(added->data.FaktorsID, f2);
}

TEST_P(RisksPasakTest, EditingOnlyARisksCauseSavesItWithoutADuplicateCheck)
{
    smallCatalogue();
    const int twin = risk(f1, "Troksnis"); // an older catalogue may hold the name twice
    open();
    // Two risks now share the name, so the node is taken by position and checked to be r1.
    QTreeWidgetItem *noise = node({u"Fizikālie"_s})->child(0);
    ASSERT_EQ(static_cast<PasakNode *>(noise)->data.RisksID, r1);
    tree()->setCurrentItem(noise);
    // Only the cause is changed. No message appears even though a twin name exists, so an
    // unchanged name is not checked for duplicates.
    user.onModal(u"fmRisksPasakOne"_s, enter({{"edCelonis", u"  Kalšana "_s}}));
    click(window.get(), u"tbLabot"_s);
    EXPECT_TRUE(user.shown().isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT Celonis FROM Risks WHERE RisksID = ?"_s, {r1}).toString(), u"Kalšana"_s);
    // The node's own data is updated with the same trimmed text as the row.
    EXPECT_EQ(static_cast<PasakNode *>(noise)->data.Celonis, u"Kalšana"_s);

    // Its name changed to another risk's name of the factor is refused.
    select({u"Fizikālie"_s, u"Vibrācija"_s});
    // Renaming Vibrācija to Troksnis collides with r1. The cause typed in the same dialog is not
    // saved either, as 419 shows.
    user.onModal(u"fmRisksPasakOne"_s, enter({{"edRisks", u"Troksnis"_s}, {"edCelonis", u"Āmurs"_s}}));
    click(window.get(), u"tbLabot"_s);
    EXPECT_EQ(user.last().text, u"Riska nosaukums jau ir ievadīts."_s);
    EXPECT_EQ(user.last().title, u"Kļūda"_s);
    EXPECT_EQ(db().scalar(u"SELECT Celonis FROM Risks WHERE RisksID = ?"_s, {r2}).toString(), QString());
    // The selection stays on the unchanged node.
    EXPECT_EQ(tree()->currentItem()->text(0), u"Vibrācija"_s);
    (void)twin;
}

TEST_P(RisksPasakTest, ChangedNamesAreTrimmedAndDuplicateFactorsAndMeasuresRefused)
{
    smallCatalogue();
    open();
    select({u"Fizikālie"_s});
    user.onModal(u"fmRisksPasakOne"_s, [](QDialog *dialog) {
        // This edit title is shown at the factor level too.
        EXPECT_EQ(dialog->windowTitle(), u"Riska samazināšanas pasākuma labošana"_s);
        // " Ergonomiskie" trims to an existing factor's name, so it is refused.
        return enter({{"edFaktors", u" Ergonomiskie"_s}})(dialog);
    });
    click(window.get(), u"tbLabot"_s);
    EXPECT_EQ(user.last().text, u"Faktors ar tādu nosaukumu jau ir ievadīts."_s);

    // Clicking again edits the same factor. The trimmed new name is saved, and the renamed node
    // stays current.
    user.onModal(u"fmRisksPasakOne"_s, enter({{"edFaktors", u" Fizikālie faktori "_s}}));
    click(window.get(), u"tbLabot"_s);
    EXPECT_EQ(node({u"Fizikālie faktori"_s}), tree()->currentItem());

    select({u"Fizikālie faktori"_s, u"Troksnis"_s, u"Lietot austiņas"_s});
    // The trailing space is trimmed, so this matches the other measure of the same risk and is
    // refused.
    user.onModal(u"fmRisksPasakOne"_s, enter({{"edPasak", u"Lietot ausu aizbāžņus "_s}}));
    click(window.get(), u"tbLabot"_s);
    EXPECT_EQ(user.last().text, u"Riskam samazināšanas pasākums ar tādu nosaukumu jau ir ievadīts."_s);
    user.onModal(u"fmRisksPasakOne"_s, enter({{"edPasak", u"  Samazināt troksni "_s}}));
    // At the measure level tbJauns adds a sibling measure under the same risk, and it becomes
    // current.
    click(window.get(), u"tbJauns"_s);
    EXPECT_EQ(tree()->currentItem()->text(0), u"Samazināt troksni"_s);
    EXPECT_EQ(tree()->currentItem()->parent(), node({u"Fizikālie faktori"_s, u"Troksnis"_s}));
    // Two errors in all: the duplicate factor and the duplicate measure.
    EXPECT_EQ(user.shown().size(), 2);
    // The new measure is stored once, trimmed, under r1.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM RisksPasak WHERE RisksID = ? AND Pasak = ?"_s,
                          {r1, u"Samazināt troksni"_s})
                  .toInt(),
              1);
}

TEST_P(RisksPasakTest, OverLongEntryIsRefusedAndTheDialogStaysOpenWithTheText)
{
    smallCatalogue();
    open();
    select({u"Fizikālie"_s, u"Troksnis"_s});
    // 251 characters is one over the limit. The text at 461 is 254 characters with its spaces but
    // 250 after trimming, and it is accepted, so the limit applies to the trimmed text.
    const QString tooLong = QString(251, QLatin1Char('x'));
    const QString fits = u"  "_s + QString(250, QLatin1Char('y')) + u"  "_s;
    user.onModal(u"fmRisksPasakOne"_s, [&](QDialog *d) {
        auto *dialog = static_cast<TfmRisksPasakOne *>(d);
        fill(dialog, u"edNovertejums"_s, tooLong);
        click(dialog, u"buSaglabat"_s);
        // After a refusal the dialog stays open with no result, keeps the typed text and puts
        // focus on the box at fault. The handler then corrects the text and saves again in the
        // same run.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
        EXPECT_EQ(dialog->edNovertejums->text(), tooLong);
        EXPECT_EQ(user.last().text,
                  u"Teksts laukā \"Vērtēšanas kritēriji\" ir par garu: 251 zīmes, atļautas ne vairāk kā 250."_s);
        EXPECT_EQ(dialog->focusWidget(), dialog->edNovertejums);
        fill(dialog, u"edNovertejums"_s, fits);
        click(dialog, u"buSaglabat"_s);
        return -1;
    });
    click(window.get(), u"tbLabot"_s);
    // Only the one length message was shown.
    EXPECT_EQ(user.shown().size(), 1);
    EXPECT_EQ(db().scalar(u"SELECT Novertejums FROM Risks WHERE RisksID = ?"_s, {r1}).toString(),
              QString(250, QLatin1Char('y')));
}

TEST_P(RisksPasakTest, ReferencedEntriesAreNotDeletedAndSayWhy)
{
    smallCatalogue();
    // r2 is linked to a work place, m1 is linked to that link through VRisksPasak, and r3 is
    // linked to a working area through VideRisks.
    const int vieta = add(u"Vieta"_s, {{u"Vieta"_s, u"Metinātāja vieta"_s}});
    const int vr = add(u"VRisks"_s, {{u"VietaID"_s, vieta}, {u"RisksID"_s, r2}});
    add(u"VRisksPasak"_s, {{u"VRisksID"_s, vr}, {u"RisksPasakID"_s, m1}});
    add(u"VideRisks"_s, {{u"RisksID"_s, r3}});
    open();
    const QStringList before = lines();

    struct Case
    {
        QStringList path;
        int english;
        QString title;
        QString text;
    };
    // English is language 1. In the expected texts only the two messages about a risk's links
    // change language; the others stay Latvian.
    const Case cases[] = {
        {{u"Fizikālie"_s, u"Troksnis"_s, u"Lietot austiņas"_s}, 0, u"Kļūda"_s,
         u"Nevar dzēst riska samazināšanas pasākumu, jo tas atrasts darba vietā."_s},
        {{u"Fizikālie"_s, u"Troksnis"_s, u"Lietot austiņas"_s}, 1, u"Kļūda"_s,
         u"Nevar dzēst riska samazināšanas pasākumu, jo tas atrasts darba vietā."_s},
        {{u"Fizikālie"_s, u"Troksnis"_s}, 1, u"Kļūda"_s,
         u"Nevar dzēst risku, jo riskam piesaistīti samazināšanas pasākumi."_s},
        {{u"Fizikālie"_s, u"Vibrācija"_s}, 0, u"Kļūda"_s, u"Risku dzēst nevar, jo tas ir piesaistīts darba vietai!"_s},
        {{u"Fizikālie"_s, u"Vibrācija"_s}, 1, u"Error"_s,
         u"Risk couldn't be deleted because it is connected to working place!"_s},
        {{u"Ergonomiskie"_s, u"Smagumu celšana"_s}, 0, u"Kļūda"_s,
         u"Risku dzēst nevar, jo tas ir piesaistīts darba videi!"_s},
        {{u"Ergonomiskie"_s, u"Smagumu celšana"_s}, 1, u"Error"_s,
         u"Risk couldn't be deleted because it is connected to working area!"_s},
        {{u"Ergonomiskie"_s}, 1, u"Kļūda"_s, u"Nevar dzēst faktoru, jo faktoram piesaistīti riski."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        setInterfaceLanguage(c.english);
        select(c.path);
        // Clearing first makes shown and last refer to this click only.
        user.clear();
        click(window.get(), u"tbDzest"_s);
        ASSERT_EQ(user.shown().size(), 1);
        EXPECT_EQ(user.last().kind, MessageKind::Error);
        EXPECT_EQ(user.last().title, c.title);
        EXPECT_EQ(user.last().text, c.text);
    }
    // Selecting a node opens its parents; nothing else changed.
    EXPECT_EQ(lines().replaceInStrings(u" +"_s, QString()), before);
    // Packs three counts into one number: 2 factors, 3 risks and 2 measures give 232, so nothing
    // was deleted.
    EXPECT_EQ(count("Faktors") * 100 + count("Risks") * 10 + count("RisksPasak"), 232);
}

TEST_P(RisksPasakTest, DeletionAsksFirstAndRemovesTheNodeAndTheRow)
{
    smallCatalogue();
    open();
    select({u"Fizikālie"_s, u"Troksnis"_s, u"Lietot austiņas"_s});
    // The first question is answered No, so the row stays (543).
    user.answer(false);
    setInterfaceLanguage(1); // the question and its title stay Latvian
    click(window.get(), u"tbDzest"_s);
    setInterfaceLanguage(0);
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(user.last().text, u"Riska samazināšanas pasākums tiks dzēsts.\n\nVai turpināt?"_s);
    EXPECT_EQ(user.last().title, u"Uzmanību!"_s);
    EXPECT_EQ(count("RisksPasak"), 2);

    user.answer(true);
    // The measure popup's delete, answered Yes, removes both the row and the node.
    click(window.get(), u"poPasakDzest"_s);
    EXPECT_EQ(count("RisksPasak"), 1);
    EXPECT_EQ(node({u"Fizikālie"_s, u"Troksnis"_s, u"Lietot austiņas"_s}), nullptr);

    select({u"Ergonomiskie"_s});
    // r3 is removed straight from the table, so Ergonomiskie has no risks left and its delete goes
    // ahead after the question.
    db().transact([&] { db().remove(u"Risks"_s, r3); });
    user.answer(true);
    click(window.get(), u"tbDzest"_s);
    EXPECT_EQ(user.last().text, u"Vai tiešām dzēst faktoru no saraksta?"_s);
    EXPECT_EQ(count("Faktors"), 1);
    EXPECT_EQ(tree()->topLevelItemCount(), 1);

    select({u"Fizikālie"_s, u"Vibrācija"_s});
    user.answer(true);
    click(window.get(), u"poRisksDzest"_s);
    EXPECT_EQ(user.last().text, u"Vai tiešām dzēst risku no saraksta?"_s);
    // Only Troksnis and its remaining measure are left. Its parents were expanded by the earlier
    // selections.
    EXPECT_EQ(lines(), (QStringList{u"Fizikālie +"_s, u"  Troksnis +"_s, u"    Lietot ausu aizbāžņus"_s}));
    EXPECT_EQ(count("Risks"), 1);
}

TEST_P(RisksPasakTest, SearchMarksMatchesInBoldAndOpensTheirFactorAndRisk)
{
    smallCatalogue();
    measure(r2, "Lietot vibroizolāciju pie darba galda");
    open();
    // Two answers are queued for the input box; each search takes the next one.
    user.type(u"ausu"_s).type(u"austiņas"_s);
    click(window.get(), u"tbMeklet"_s);
    // "ausu" is found in only one node, "Lietot ausu aizbāžņus".
    EXPECT_EQ(user.last().text, u"Simbolu virkne \"ausu\" tika atrasta 1 reizes."_s);

    // The marks of an earlier search are replaced.
    click(window.get(), u"tbMeklet"_s);
    EXPECT_EQ(user.last().text, u"Simbolu virkne \"austiņas\" tika atrasta 1 reizes."_s);
    user.type(u"Lietot a"_s);
    click(window.get(), u"tbMeklet"_s);
    EXPECT_EQ(user.last().title, u"Meklēšana"_s);
    // "Lietot a" matches the two measures of Troksnis but not "Lietot vibroizolāciju…", whose next
    // letter is v.
    EXPECT_EQ(user.last().text, u"Simbolu virkne \"Lietot a\" tika atrasta 2 reizes."_s);
    // Matches are bold, their factor and risk are expanded, and the first top node is made current
    // again.
    EXPECT_EQ(lines(), (QStringList{u"Ergonomiskie"_s, u"  Smagumu celšana"_s, u"Fizikālie +"_s, u"  Troksnis +"_s,
                                    u"    Lietot austiņas *"_s, u"    Lietot ausu aizbāžņus *"_s, u"  Vibrācija +"_s,
                                    u"    Lietot vibroizolāciju pie darba galda"_s}));
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));

    user.type(u"lietot a"_s);
    click(window.get(), u"tbMeklet"_s);
    // The lowercase "lietot a" finds nothing, so matching is case-sensitive. A search with no hits
    // leaves no bold marks and no expanded nodes.
    EXPECT_EQ(user.last().text, u"Simbolu virkne \"lietot a\" netika atrasta."_s);
    EXPECT_FALSE(lines().join(QString()).contains(QLatin1Char('*')));
    EXPECT_FALSE(lines().join(QString()).contains(QLatin1Char('+')));

    // Risk names are searched as well as measures.
    user.type(u"Troksnis"_s);
    click(window.get(), u"tbMeklet"_s);
    EXPECT_TRUE(node({u"Fizikālie"_s, u"Troksnis"_s})->font(0).bold());
    // tbNotirit removes the marks and collapses the tree.
    click(window.get(), u"tbNotirit"_s);
    EXPECT_EQ(lines(), (QStringList{u"Ergonomiskie"_s, u"  Smagumu celšana"_s, u"Fizikālie"_s, u"  Troksnis"_s,
                                    u"    Lietot austiņas"_s, u"    Lietot ausu aizbāžņus"_s, u"  Vibrācija"_s,
                                    u"    Lietot vibroizolāciju pie darba galda"_s}));

    // With the input box cancelled no search runs, so the last thing shown is the input box
    // itself.
    user.cancelInput();
    click(window.get(), u"tbMeklet"_s);
    EXPECT_EQ(user.last().kind, MessageKind::Question); // only the input box
}

TEST_P(RisksPasakTest, TreeButtonsOpenAndCloseANodeOrTheWholeTree)
{
    smallCatalogue();
    open();
    select({u"Fizikālie"_s});
    // Opening a factor also opens its risks.
    click(window.get(), u"tbTreeOpen"_s);
    EXPECT_EQ(lines().mid(2, 3), (QStringList{u"Fizikālie +"_s, u"  Troksnis +"_s, u"    Lietot austiņas"_s}));
    select({u"Fizikālie"_s, u"Troksnis"_s, u"Lietot austiņas"_s});
    // Closing a measure leaves its parent open.
    click(window.get(), u"tbTreeClose"_s); // a measure holds nothing
    EXPECT_TRUE(node({u"Fizikālie"_s, u"Troksnis"_s})->isExpanded());
    select({u"Fizikālie"_s});
    // Closing a factor also closes its risks.
    click(window.get(), u"tbTreeClose"_s);
    EXPECT_FALSE(node({u"Fizikālie"_s})->isExpanded());
    EXPECT_FALSE(node({u"Fizikālie"_s, u"Troksnis"_s})->isExpanded());

    click(window.get(), u"tbTreeOpenAll"_s);
    EXPECT_TRUE(node({u"Ergonomiskie"_s})->isExpanded());
    EXPECT_TRUE(node({u"Fizikālie"_s, u"Troksnis"_s})->isExpanded());
    // Opening everything also makes the first top node current.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    click(window.get(), u"tbTreeCloseAll"_s);
    EXPECT_FALSE(lines().join(QString()).contains(QLatin1Char('+')));
}

TEST_P(RisksPasakTest, PrintButtonAndDropDownPreviewTheThreeLists)
{
    smallCatalogue();
    open();
    // Per preview: which list it is (by its title) and whether it shows measures.
    QStringList shown;
    // Sorts each preview by its title text and notes whether a measure's name appears in it; any
    // other title counts as "?".
    const auto look = [&](QDialog *d) {
        const QStringList texts = static_cast<TfmPreview *>(d)->document().texts();
        const QString title = texts.contains(u"Riska faktoru saraksts"_s) ? u"factors"_s
                            : texts.contains(u"Darba riska faktoru saraksts"_s) ? u"risks"_s
                                                                                : u"?"_s;
        shown << title + (texts.contains(u"Lietot austiņas"_s) ? u" with measures"_s : QString());
        return int(QDialog::Rejected);
    };
    // One handler for each of the four clicks below.
    for (int i = 0; i < 4; ++i)
        user.onModal(u"fmPreview"_s, look);
    click(window.get(), u"tbPrint"_s);
    click(window.get(), u"poPrintFaktors"_s);
    click(window.get(), u"poPrintRisks"_s);
    click(window.get(), u"poPrintRisksPasak"_s);
    // tbPrint on its own previews the same list as poPrintRisksPasak.
    EXPECT_EQ(shown, (QStringList{u"risks with measures"_s, u"factors"_s, u"risks"_s, u"risks with measures"_s}));
    EXPECT_TRUE(user.shown().isEmpty());
}

TEST_P(RisksPasakTest, ClosingReadsTheSharedCatalogueDatasetsAgain)
{
    smallCatalogue();
    // The data module's shared risk dataset is opened first, so the test can see whether it is
    // read again on closing.
    dm->qRisks->open();
    open();
    select({u"Fizikālie"_s, u"Vibrācija"_s});
    user.onModal(u"fmRisksPasakOne"_s, enter({{"edRisks", u"Vispārējā vibrācija"_s}}));
    click(window.get(), u"tbLabot"_s);
    // tvExit hides the window. After that the shared dataset holds the new name without the test
    // reopening it.
    click(window.get(), u"tvExit"_s);
    EXPECT_FALSE(window->isVisible());
    const int row = dm->qRisks->findRow(u"RisksID"_s, r2);
    ASSERT_GE(row, 0);
    EXPECT_EQ(dm->qRisks->value(row, u"Risks"_s).toString(), u"Vispārējā vibrācija"_s);
}

// The catalogue's reads and writes are RiskCatalog's, run on both engines by
// RiskCatalogTest; the printed lists' by ListReportsTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(RisksPasakTest);

} // namespace
} // namespace risks::test
