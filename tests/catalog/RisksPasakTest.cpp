// The risk catalogue window and its entry dialog, driven as a user would.

#include "catalog/RisksPasak.h"
#include "catalog/RisksPasakOne.h"

#include "data/Texts.h"
#include "reports/ReportPreview.h"
#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace risks::test {
namespace {

using Box = TfmRisksPasakOne::Box;
using BoxState = TfmRisksPasakOne::BoxState;

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Fills the entry dialog's boxes and presses "Saglabāt".
ScriptedUser::ModalHandler enter(const QList<std::pair<const char *, QString>> &boxes)
{
    return [boxes](QDialog *dialog) {
        for (const auto &[name, text] : boxes)
            fill(dialog, QString::fromLatin1(name), text);
        click(dialog, u("buSaglabat"));
        return -1;
    };
}

class RisksPasakTest : public EngineTest
{
protected:
    void TearDown() override
    {
        window.reset();
        setInterfaceLanguage(0);
        EngineTest::TearDown();
    }

    int factor(const char *name) { return add(u("Faktors"), {{u("Faktors"), u(name)}}); }
    int risk(int faktorsID, const char *name, const char *celonis = "", const char *novertejums = "")
    {
        return add(u("Risks"), {{u("FaktorsID"), faktorsID}, {u("Risks"), u(name)}, {u("Celonis"), u(celonis)},
                                {u("Novertejums"), u(novertejums)}});
    }
    int measure(int risksID, const char *text)
    {
        return add(u("RisksPasak"), {{u("RisksID"), risksID}, {u("Pasak"), u(text)}});
    }
    int count(const char *table) { return db().scalar(u("SELECT COUNT(*) FROM %1").arg(u(table))).toInt(); }

    // Two factors; noise with its cause, criteria and two measures.
    void smallCatalogue()
    {
        f1 = factor("Fizikālie");
        f2 = factor("Ergonomiskie");
        r1 = risk(f1, "Troksnis", "Kompresors", "> 80 dB");
        r2 = risk(f1, "Vibrācija");
        r3 = risk(f2, "Smagumu celšana");
        m1 = measure(r1, "Lietot austiņas");
        m2 = measure(r1, "Lietot ausu aizbāžņus");
    }

    // Shows the window, which builds its tree.
    TfmRisksPasak &open()
    {
        if (!window)
            window = std::make_unique<TfmRisksPasak>(*dm);
        window->show();
        QApplication::processEvents();
        return *window;
    }
    QTreeWidget *tree() { return window->tvPasak; }

    // The node reached by its texts from the top, or null.
    QTreeWidgetItem *node(const QStringList &path)
    {
        QTreeWidgetItem *found = nullptr;
        for (const QString &text : path) {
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
        ASSERT_NE(n, nullptr) << path.join(u(" / ")).toStdString();
        tree()->setCurrentItem(n);
    }

    // The tree as lines: indentation by level, "*" for bold, "+" for expanded.
    QStringList lines()
    {
        QStringList out;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int level) {
            QString line = QString(level * 2, QLatin1Char(' ')) + item->text(0);
            if (item->font(0).bold())
                line += u(" *");
            if (item->isExpanded())
                line += u(" +");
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
        return {window->tbJauns->toolTip(), window->tbJaunsPak->toolTip(), window->tbLabot->toolTip(),
                window->tbDzest->toolTip()};
    }

    ScriptedUser user;
    std::unique_ptr<TfmRisksPasak> window;
    int f1 = 0, f2 = 0, r1 = 0, r2 = 0, r3 = 0, m1 = 0, m2 = 0;
};

TEST_P(RisksPasakTest, EmptyCatalogueOffersOnlyANewFactorAndTheFirstFactorIsTheOnlyNode)
{
    open();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(enabledCommands(), (QStringList{u("tbJauns"), u("poFaktorsJauns")}));
    EXPECT_EQ(hints(), (QStringList{u("Jauns riska faktors"), {}, {}, {}}));

    user.onModal(u("fmRisksPasakOne"), [](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), u("Jauns riska samazināšanas pasākums"));
        return enter({{"edFaktors", u("  Fizikālie  ")}})(dialog);
    });
    click(window.get(), u("tbJauns"));

    EXPECT_EQ(lines(), QStringList{u("Fizikālie")});
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    EXPECT_EQ(db().scalar(u("SELECT Faktors FROM Faktors")).toString(), u("Fizikālie"));
    EXPECT_EQ(enabledCommands(), (QStringList{u("tbJauns"), u("tbJaunsPak"), u("tbLabot"), u("tbDzest"),
                                              u("poFaktorsJauns"), u("poFaktorsLabot"), u("poFaktorsDzest"),
                                              u("poRisksJauns")}));
    EXPECT_TRUE(user.shown().isEmpty());
}

TEST_P(RisksPasakTest, TreeIsBuiltOnEveryShowingCollapsedWithTheTopNodeSelected)
{
    smallCatalogue();
    open();
    EXPECT_EQ(lines(), (QStringList{u("Ergonomiskie"), u("  Smagumu celšana"), u("Fizikālie"), u("  Troksnis"),
                                    u("    Lietot austiņas"), u("    Lietot ausu aizbāžņus"), u("  Vibrācija")}));
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    const auto *noise = static_cast<PasakNode *>(node({u("Fizikālie"), u("Troksnis")}));
    EXPECT_EQ(noise->data.FaktorsID, f1);
    EXPECT_EQ(noise->data.RisksID, r1);
    EXPECT_EQ(noise->data.Celonis, u("Kompresors"));
    EXPECT_EQ(noise->data.Novertejums, u("> 80 dB"));
    EXPECT_EQ(static_cast<PasakNode *>(noise->child(0))->data.RisksPasakID, m1);

    window->hide();
    factor("Bioloģiskie");
    open();
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), u("Bioloģiskie"));
}

TEST_P(RisksPasakTest, CommandsAndHintsFollowTheLevelOfTheSelectedNode)
{
    smallCatalogue();
    open();
    struct Case
    {
        QStringList path;
        QStringList enabled;
        QStringList hints;
    };
    const Case cases[] = {
        {{u("Fizikālie")},
         {u("tbJauns"), u("tbJaunsPak"), u("tbLabot"), u("tbDzest"), u("poFaktorsJauns"), u("poFaktorsLabot"),
          u("poFaktorsDzest"), u("poRisksJauns")},
         {u("Jauns riska faktors"), u("Jauns risks"), u("Mainīt riska faktoru"), u("Dzēst riska faktors")}},
        {{u("Fizikālie"), u("Troksnis")},
         {u("tbJauns"), u("tbJaunsPak"), u("tbLabot"), u("tbDzest"), u("poRisksJauns"), u("poRisksLabot"),
          u("poRisksDzest"), u("poPasakJauns")},
         {u("Jauns risks"), u("Jauns riska samazināšanas pasākums"), u("Labot risku"), u("Dzēst risku")}},
        {{u("Fizikālie"), u("Troksnis"), u("Lietot austiņas")},
         {u("tbJauns"), u("tbLabot"), u("tbDzest"), u("poPasakJauns"), u("poPasakLabot"), u("poPasakDzest")},
         {u("Jauns riska samazināšanas pasākums"), {}, u("Labot riska samazināšanas pasākumu"),
          u("Dzēst riska samazināšanas pasākumu")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.join(u(" / ")).toStdString());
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
    const BoxState H = BoxState::Hidden, R = BoxState::ReadOnly, E = BoxState::Editable;
    const Case cases[] = {
        {{u("Fizikālie")}, "tbLabot", {E, H, H, H, H}, {u("Fizikālie"), {}, {}, {}, {}}, "edFaktors"},
        {{u("Fizikālie")}, "tbJaunsPak", {R, E, E, E, H}, {u("Fizikālie"), {}, {}, {}, {}}, "edRisks"},
        {{u("Fizikālie"), u("Troksnis")},
         "tbLabot",
         {R, E, E, E, H},
         {u("Fizikālie"), u("Troksnis"), u("Kompresors"), u("> 80 dB"), {}},
         "edRisks"},
        {{u("Fizikālie"), u("Troksnis")},
         "tbJaunsPak",
         {R, R, R, R, E},
         {u("Fizikālie"), u("Troksnis"), u("Kompresors"), u("> 80 dB"), {}},
         "edPasak"},
        {{u("Fizikālie"), u("Troksnis"), u("Lietot austiņas")},
         "tbLabot",
         {R, R, R, R, E},
         {u("Fizikālie"), u("Troksnis"), u("Kompresors"), u("> 80 dB"), u("Lietot austiņas")},
         "edPasak"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.join(u(" / ")).toStdString() + " " + c.command);
        select(c.path);
        user.onModal(u("fmRisksPasakOne"), [&c](QDialog *d) {
            auto *dialog = static_cast<TfmRisksPasakOne *>(d);
            QList<BoxState> states;
            QStringList texts;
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
            for (const auto &[label, edit] : pairs)
                EXPECT_EQ(label->isVisible(), edit->isVisible()) << label->objectName().toStdString();
            EXPECT_EQ(dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString(),
                      QString::fromLatin1(c.focus));
            return int(QDialog::Rejected);
        });
        click(window.get(), QString::fromLatin1(c.command));
    }
    EXPECT_EQ(user.modalsRun().size(), qsizetype(std::size(cases)));
    EXPECT_TRUE(user.shown().isEmpty());
}

TEST_P(RisksPasakTest, DuplicateRiskNameIsRefusedInItsFactorAndAcceptedInAnother)
{
    smallCatalogue();
    open();
    select({u("Fizikālie")});
    user.onModal(u("fmRisksPasakOne"), enter({{"edRisks", u(" Troksnis ")}, {"edCelonis", u("Cits")}}));
    click(window.get(), u("tbJaunsPak"));
    ASSERT_EQ(user.shown().size(), 1);
    EXPECT_EQ(user.last().title, u("Kļūda"));
    EXPECT_EQ(user.last().text, u("Riska mosaukums jau ir ievadīts."));
    EXPECT_EQ(count("Risks"), 3);

    // From a risk node of the other factor, "new" means a new risk in its factor.
    select({u("Ergonomiskie"), u("Smagumu celšana")});
    user.onModal(u("fmRisksPasakOne"), [](QDialog *dialog) {
        EXPECT_EQ(static_cast<TfmRisksPasakOne *>(dialog)->text(Box::Faktors), u("Ergonomiskie"));
        return enter({{"edRisks", u(" Troksnis ")}, {"edCelonis", u(" Ventilators ")}})(dialog);
    });
    click(window.get(), u("tbJauns"));
    EXPECT_EQ(user.shown().size(), 1);
    EXPECT_EQ(db().scalar(u("SELECT Celonis FROM Risks WHERE FaktorsID = ? AND Risks = ?"), {f2, u("Troksnis")})
                  .toString(),
              u("Ventilators"));
    EXPECT_EQ(lines().mid(0, 4), (QStringList{u("Ergonomiskie +"), u("  Smagumu celšana"), u("  Troksnis"),
                                              u("Fizikālie")}));
    auto *added = static_cast<PasakNode *>(tree()->currentItem());
    EXPECT_EQ(added->text(0), u("Troksnis"));
    EXPECT_EQ(added->data.Celonis, u("Ventilators"));
    EXPECT_EQ(added->data.FaktorsID, f2);
}

TEST_P(RisksPasakTest, EditingOnlyARisksCauseSavesItWithoutADuplicateCheck)
{
    smallCatalogue();
    const int twin = risk(f1, "Troksnis"); // an older catalogue may hold the name twice
    open();
    QTreeWidgetItem *noise = node({u("Fizikālie")})->child(0);
    ASSERT_EQ(static_cast<PasakNode *>(noise)->data.RisksID, r1);
    tree()->setCurrentItem(noise);
    user.onModal(u("fmRisksPasakOne"), enter({{"edCelonis", u("  Kalšana ")}}));
    click(window.get(), u("tbLabot"));
    EXPECT_TRUE(user.shown().isEmpty());
    EXPECT_EQ(db().scalar(u("SELECT Celonis FROM Risks WHERE RisksID = ?"), {r1}).toString(), u("Kalšana"));
    EXPECT_EQ(static_cast<PasakNode *>(noise)->data.Celonis, u("Kalšana"));

    // Its name changed to another risk's name of the factor is refused.
    select({u("Fizikālie"), u("Vibrācija")});
    user.onModal(u("fmRisksPasakOne"), enter({{"edRisks", u("Troksnis")}, {"edCelonis", u("Āmurs")}}));
    click(window.get(), u("tbLabot"));
    EXPECT_EQ(user.last().text, u("Riska nosaukums jau ir ievadīts."));
    EXPECT_EQ(user.last().title, u("Kļūda"));
    EXPECT_EQ(db().scalar(u("SELECT Celonis FROM Risks WHERE RisksID = ?"), {r2}).toString(), QString());
    EXPECT_EQ(tree()->currentItem()->text(0), u("Vibrācija"));
    (void)twin;
}

TEST_P(RisksPasakTest, ChangedNamesAreTrimmedAndDuplicateFactorsAndMeasuresRefused)
{
    smallCatalogue();
    open();
    select({u("Fizikālie")});
    user.onModal(u("fmRisksPasakOne"), [](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), u("Riska samazināšanas pasākuma labošana"));
        return enter({{"edFaktors", u(" Ergonomiskie")}})(dialog);
    });
    click(window.get(), u("tbLabot"));
    EXPECT_EQ(user.last().text, u("Faktors ar tādu nosaukumu jau ir ievadīts."));

    user.onModal(u("fmRisksPasakOne"), enter({{"edFaktors", u(" Fizikālie faktori ")}}));
    click(window.get(), u("tbLabot"));
    EXPECT_EQ(node({u("Fizikālie faktori")}), tree()->currentItem());

    select({u("Fizikālie faktori"), u("Troksnis"), u("Lietot austiņas")});
    user.onModal(u("fmRisksPasakOne"), enter({{"edPasak", u("Lietot ausu aizbāžņus ")}}));
    click(window.get(), u("tbLabot"));
    EXPECT_EQ(user.last().text, u("Riskam samazināšanas pasākums ar tādu nosaukumu jau ir ievadīts."));
    user.onModal(u("fmRisksPasakOne"), enter({{"edPasak", u("  Samazināt troksni ")}}));
    click(window.get(), u("tbJauns"));
    EXPECT_EQ(tree()->currentItem()->text(0), u("Samazināt troksni"));
    EXPECT_EQ(tree()->currentItem()->parent(), node({u("Fizikālie faktori"), u("Troksnis")}));
    EXPECT_EQ(user.shown().size(), 2);
    EXPECT_EQ(db().scalar(u("SELECT COUNT(*) FROM RisksPasak WHERE RisksID = ? AND Pasak = ?"),
                          {r1, u("Samazināt troksni")})
                  .toInt(),
              1);
}

TEST_P(RisksPasakTest, OverLongEntryIsRefusedAndTheDialogStaysOpenWithTheText)
{
    smallCatalogue();
    open();
    select({u("Fizikālie"), u("Troksnis")});
    const QString tooLong = QString(251, QLatin1Char('x'));
    const QString fits = u("  ") + QString(250, QLatin1Char('y')) + u("  ");
    user.onModal(u("fmRisksPasakOne"), [&](QDialog *d) {
        auto *dialog = static_cast<TfmRisksPasakOne *>(d);
        fill(dialog, u("edNovertejums"), tooLong);
        click(dialog, u("buSaglabat"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
        EXPECT_EQ(dialog->edNovertejums->text(), tooLong);
        EXPECT_EQ(user.last().text,
                  u("Teksts laukā \"Vērtēšanas kritēriji\" ir par garu: 251 zīmes, atļautas ne vairāk kā 250."));
        EXPECT_EQ(dialog->focusWidget(), dialog->edNovertejums);
        fill(dialog, u("edNovertejums"), fits);
        click(dialog, u("buSaglabat"));
        return -1;
    });
    click(window.get(), u("tbLabot"));
    EXPECT_EQ(user.shown().size(), 1);
    EXPECT_EQ(db().scalar(u("SELECT Novertejums FROM Risks WHERE RisksID = ?"), {r1}).toString(),
              QString(250, QLatin1Char('y')));
}

TEST_P(RisksPasakTest, ReferencedEntriesAreNotDeletedAndSayWhy)
{
    smallCatalogue();
    const int vieta = add(u("Vieta"), {{u("Vieta"), u("Metinātāja vieta")}});
    const int vr = add(u("VRisks"), {{u("VietaID"), vieta}, {u("RisksID"), r2}});
    add(u("VRisksPasak"), {{u("VRisksID"), vr}, {u("RisksPasakID"), m1}});
    add(u("VideRisks"), {{u("RisksID"), r3}});
    open();
    const QStringList before = lines();

    struct Case
    {
        QStringList path;
        int english;
        QString title;
        QString text;
    };
    const Case cases[] = {
        {{u("Fizikālie"), u("Troksnis"), u("Lietot austiņas")}, 0, u("Kļūda"),
         u("Nevar dzēst riska samazināšanas pasākumu, jo tas atrasts darba vietā.")},
        {{u("Fizikālie"), u("Troksnis"), u("Lietot austiņas")}, 1, u("Kļūda"),
         u("Nevar dzēst riska samazināšanas pasākumu, jo tas atrasts darba vietā.")},
        {{u("Fizikālie"), u("Troksnis")}, 1, u("Kļūda"),
         u("Nevar dzēst risku, jo riskam piesaistīti samazināšanas pasākumi.")},
        {{u("Fizikālie"), u("Vibrācija")}, 0, u("Kļūda"), u("Risku dzēst nevar, jo tas ir piesaistīts darba vietai!")},
        {{u("Fizikālie"), u("Vibrācija")}, 1, u("Error"),
         u("Risk couldn't be deleted because it is connected to working place!")},
        {{u("Ergonomiskie"), u("Smagumu celšana")}, 0, u("Kļūda"),
         u("Risku dzēst nevar, jo tas ir piesaistīts darba videi!")},
        {{u("Ergonomiskie"), u("Smagumu celšana")}, 1, u("Error"),
         u("Risk couldn't be deleted because it is connected to working area!")},
        {{u("Ergonomiskie")}, 1, u("Kļūda"), u("Nevar dzēst faktoru, jo faktoram piesaistīti riski.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        setInterfaceLanguage(c.english);
        select(c.path);
        user.clear();
        click(window.get(), u("tbDzest"));
        ASSERT_EQ(user.shown().size(), 1);
        EXPECT_EQ(user.last().kind, MessageKind::Error);
        EXPECT_EQ(user.last().title, c.title);
        EXPECT_EQ(user.last().text, c.text);
    }
    // Selecting a node opens its parents; nothing else changed.
    EXPECT_EQ(lines().replaceInStrings(u(" +"), QString()), before);
    EXPECT_EQ(count("Faktors") * 100 + count("Risks") * 10 + count("RisksPasak"), 232);
}

TEST_P(RisksPasakTest, DeletionAsksFirstAndRemovesTheNodeAndTheRow)
{
    smallCatalogue();
    open();
    select({u("Fizikālie"), u("Troksnis"), u("Lietot austiņas")});
    user.answer(false);
    setInterfaceLanguage(1); // the question and its title stay Latvian
    click(window.get(), u("tbDzest"));
    setInterfaceLanguage(0);
    EXPECT_EQ(user.last().kind, MessageKind::Question);
    EXPECT_EQ(user.last().text, u("Riska samazināšanas pasākums tiks dzēsts.\n\nVai turpināt?"));
    EXPECT_EQ(user.last().title, u("Uzmanību!"));
    EXPECT_EQ(count("RisksPasak"), 2);

    user.answer(true);
    click(window.get(), u("poPasakDzest"));
    EXPECT_EQ(count("RisksPasak"), 1);
    EXPECT_EQ(node({u("Fizikālie"), u("Troksnis"), u("Lietot austiņas")}), nullptr);

    select({u("Ergonomiskie")});
    db().remove(u("Risks"), r3);
    user.answer(true);
    click(window.get(), u("tbDzest"));
    EXPECT_EQ(user.last().text, u("Vai tiešām dzēst faktoru no saraksta?"));
    EXPECT_EQ(count("Faktors"), 1);
    EXPECT_EQ(tree()->topLevelItemCount(), 1);

    select({u("Fizikālie"), u("Vibrācija")});
    user.answer(true);
    click(window.get(), u("poRisksDzest"));
    EXPECT_EQ(user.last().text, u("Vai tiešām dzēst risku no saraksta?"));
    EXPECT_EQ(lines(), (QStringList{u("Fizikālie +"), u("  Troksnis +"), u("    Lietot ausu aizbāžņus")}));
    EXPECT_EQ(count("Risks"), 1);
}

TEST_P(RisksPasakTest, SearchMarksMatchesInBoldAndOpensTheirFactorAndRisk)
{
    smallCatalogue();
    measure(r2, "Lietot vibroizolāciju pie darba galda");
    open();
    user.type(u("ausu")).type(u("austiņas"));
    click(window.get(), u("tbMeklet"));
    EXPECT_EQ(user.last().text, u("Simbolu virkne \"ausu\" tika atrasta 1 reizes."));

    // The marks of an earlier search are replaced.
    click(window.get(), u("tbMeklet"));
    EXPECT_EQ(user.last().text, u("Simbolu virkne \"austiņas\" tika atrasta 1 reizes."));
    user.type(u("Lietot a"));
    click(window.get(), u("tbMeklet"));
    EXPECT_EQ(user.last().title, u("Meklēšana"));
    EXPECT_EQ(user.last().text, u("Simbolu virkne \"Lietot a\" tika atrasta 2 reizes."));
    EXPECT_EQ(lines(), (QStringList{u("Ergonomiskie"), u("  Smagumu celšana"), u("Fizikālie +"), u("  Troksnis +"),
                                    u("    Lietot austiņas *"), u("    Lietot ausu aizbāžņus *"), u("  Vibrācija +"),
                                    u("    Lietot vibroizolāciju pie darba galda")}));
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));

    user.type(u("lietot a"));
    click(window.get(), u("tbMeklet"));
    EXPECT_EQ(user.last().text, u("Simbolu virkne \"lietot a\" netika atrasta."));
    EXPECT_FALSE(lines().join(QString()).contains(QLatin1Char('*')));
    EXPECT_FALSE(lines().join(QString()).contains(QLatin1Char('+')));

    user.type(u("Troksnis"));
    click(window.get(), u("tbMeklet"));
    EXPECT_TRUE(node({u("Fizikālie"), u("Troksnis")})->font(0).bold());
    click(window.get(), u("tbNotirit"));
    EXPECT_EQ(lines(), (QStringList{u("Ergonomiskie"), u("  Smagumu celšana"), u("Fizikālie"), u("  Troksnis"),
                                    u("    Lietot austiņas"), u("    Lietot ausu aizbāžņus"), u("  Vibrācija"),
                                    u("    Lietot vibroizolāciju pie darba galda")}));

    user.cancelInput();
    click(window.get(), u("tbMeklet"));
    EXPECT_EQ(user.last().kind, MessageKind::Question); // only the input box
}

TEST_P(RisksPasakTest, TreeButtonsOpenAndCloseANodeOrTheWholeTree)
{
    smallCatalogue();
    open();
    select({u("Fizikālie")});
    click(window.get(), u("tbTreeOpen"));
    EXPECT_EQ(lines().mid(2, 3), (QStringList{u("Fizikālie +"), u("  Troksnis +"), u("    Lietot austiņas")}));
    select({u("Fizikālie"), u("Troksnis"), u("Lietot austiņas")});
    click(window.get(), u("tbTreeClose")); // a measure holds nothing
    EXPECT_TRUE(node({u("Fizikālie"), u("Troksnis")})->isExpanded());
    select({u("Fizikālie")});
    click(window.get(), u("tbTreeClose"));
    EXPECT_FALSE(node({u("Fizikālie")})->isExpanded());
    EXPECT_FALSE(node({u("Fizikālie"), u("Troksnis")})->isExpanded());

    click(window.get(), u("tbTreeOpenAll"));
    EXPECT_TRUE(node({u("Ergonomiskie")})->isExpanded());
    EXPECT_TRUE(node({u("Fizikālie"), u("Troksnis")})->isExpanded());
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    click(window.get(), u("tbTreeCloseAll"));
    EXPECT_FALSE(lines().join(QString()).contains(QLatin1Char('+')));
}

TEST_P(RisksPasakTest, PrintButtonAndDropDownPreviewTheThreeLists)
{
    smallCatalogue();
    open();
    // Per preview: which list it is (by its title) and whether it shows measures.
    QStringList shown;
    const auto look = [&](QDialog *d) {
        const QStringList texts = static_cast<TfmPreview *>(d)->document().texts();
        const QString title = texts.contains(u("Riska faktoru saraksts")) ? u("factors")
                            : texts.contains(u("Darba riska faktoru saraksts")) ? u("risks")
                                                                                : u("?");
        shown << title + (texts.contains(u("Lietot austiņas")) ? u(" with measures") : QString());
        return int(QDialog::Rejected);
    };
    for (int i = 0; i < 4; ++i)
        user.onModal(u("fmPreview"), look);
    click(window.get(), u("tbPrint"));
    click(window.get(), u("poPrintFaktors"));
    click(window.get(), u("poPrintRisks"));
    click(window.get(), u("poPrintRisksPasak"));
    EXPECT_EQ(shown, (QStringList{u("risks with measures"), u("factors"), u("risks"), u("risks with measures")}));
    EXPECT_TRUE(user.shown().isEmpty());
}

TEST_P(RisksPasakTest, ClosingReadsTheSharedCatalogueDatasetsAgain)
{
    smallCatalogue();
    dm->qRisks->open();
    open();
    select({u("Fizikālie"), u("Vibrācija")});
    user.onModal(u("fmRisksPasakOne"), enter({{"edRisks", u("Vispārējā vibrācija")}}));
    click(window.get(), u("tbLabot"));
    click(window.get(), u("tvExit"));
    EXPECT_FALSE(window->isVisible());
    const int row = dm->qRisks->findRow(u("RisksID"), r2);
    ASSERT_GE(row, 0);
    EXPECT_EQ(dm->qRisks->value(row, u("Risks")).toString(), u("Vispārējā vibrācija"));
}

// The catalogue's reads and writes are RiskCatalog's, run on both engines by
// RiskCatalogTest; the printed lists' by ListReportsTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(RisksPasakTest);

} // namespace
} // namespace risks::test
