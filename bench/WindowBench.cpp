// Opening the windows that list employees or deadlines, as the user does:
// the menu command of the main window until the window is shown and its
// first events are handled. Run at sizes 10 and 300 (RISKS_BENCH_SIZES=10,300)
// to see whether opening grows with the organisation.

#include "BenchDatabase.h"

#include "app/Main.h"
#include "shell/Options.h"
#include "shell/User.h"
#include "tree/TreeNode.h"
#include "tree/WorkplaceTree.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

namespace risks::bench {

namespace {

// Shows a modal window, lets it handle its first events and closes it again
// at once: what the user waits for before the window answers.
class OpeningUser : public UserInteraction
{
public:
    void message(MessageKind, const QString &, const QString &text) override { messages << text; }
    void detailedMessage(MessageKind, const QString &, const QString &text, const QString &) override
    {
        messages << text;
    }
    bool question(const QString &, const QString &) override { return false; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &, bool) override { return {}; }
    bool openExternally(const QString &) override { return false; }
    int runModal(QDialog *dialog) override
    {
        dialog->show();
        QApplication::processEvents();
        opened = dialog->objectName();
        dialog->hide();
        return QDialog::Rejected;
    }

    QStringList messages;
    QString opened;
};

std::unique_ptr<TfmMain> mainWindow()
{
    static QTemporaryDir home;
    setHomeFolder(home.path());
    auto main = std::make_unique<TfmMain>(false);
    main->RefreshStrVienList();
    return main;
}

void open(benchmark::State &state, const DemoSubjects &s, QAction *TfmMain::*action, const char *window,
          bool environmentSelected)
{
    auto main = mainWindow();
    if (environmentSelected) {
        main->BuildTree(s.bigUnit);
        for (QTreeWidgetItemIterator it(main->tvVide); *it; ++it)
            if (const TTreeNodeData *d = nodeData(*it); d && nodeLevel(*it) == EnvironmentLevel && d->VideID == s.videID) {
                main->selectNode(*it);
                break;
            }
    }
    OpeningUser user;
    UserInteraction *previous = setUser(&user);
    // Once untimed: the window is made on first use and kept, as in the program.
    ((*main).*action)->trigger();
    for (auto _ : state)
        ((*main).*action)->trigger();
    setUser(previous);
    if (user.opened != QLatin1String(window))
        state.SkipWithError(("opened " + user.opened.toStdString() + ", messages: "
                             + user.messages.join(QLatin1Char('|')).toStdString())
                                .c_str());
}

void milliseconds(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond);
}

#define RISKS_OPENING(name, action, window, environment)                                                               \
    DemoBenchmarkRegistrar name("Window/" #window "/Open", [](benchmark::State &state, TDM &, const DemoSubjects &s) { \
        open(state, s, &TfmMain::action, #window, environment);                                                        \
    }, milliseconds)

RISKS_OPENING(drVieta, miDrRisksVieta, fmDrVieta, false);
RISKS_OPENING(drVietaZurnals, miDrRisksVietaZurnals, fmDrVietaZurnals, false);
RISKS_OPENING(videNovert, miVideNovert, fmVideNovert, true);
RISKS_OPENING(persParb, miPersParb, fmPersParb, false);
RISKS_OPENING(termini, miTermini, fmTermini, false);

} // namespace

} // namespace risks::bench
