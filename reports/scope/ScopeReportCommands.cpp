/*
 * Ties four report selection windows to their menu commands. prepareScopeSelectionWindow picks the
 * window type by object name, gets that window through keptWindow and shows it with a snapshot of
 * the main window's state. connectScopeReportCommands gives each menu item a handler that runs the
 * prepared window modally. The environment assessment window's print handler goes straight to the
 * environment-report window by environment key, without calling FormShow first.
 */
#include "reports/scope/ScopeReportCommands.h"

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "assess/VideNovert.h"
#include "assess/VideNovertCommands.h"
#include "data/Dati.h"
#include "reports/drpersnov/DrPersNov.h"
#include "reports/drvide/DrPasakums.h"
#include "reports/drvide/DrVideNovRisksWindow.h"
#include "reports/drvietusaraksts/DrVietuSaraksts.h"

namespace risks {

namespace {

// Gets the window of type Window under the given object name and calls its FormShow with a fresh
// snapshot from selectionMainState, so each showing sees the unit list and tree selection as they
// are at that moment. The window is returned as a QDialog pointer for runModal.
template <typename Window>
QDialog *shown(Workbench &main, const char *name)
{
    Window &window = keptWindow<Window>(main, QLatin1String(name), *DM);
    window.FormShow(selectionMainState(main));
    return &window;
}

} // namespace

QDialog *prepareScopeSelectionWindow(Workbench &main, const QString &windowName)
{
    // Each name is written twice, once to choose the type and once as the object name keptWindow
    // gets, so the two strings must stay equal.
    if (windowName == QLatin1String("fmDrPersNov"))
        return shown<TfmDrPersNov>(main, "fmDrPersNov");
    if (windowName == QLatin1String("fmDrVideNovRisks"))
        return shown<TfmDrVideNovRisks>(main, "fmDrVideNovRisks");
    if (windowName == QLatin1String("fmDrPasakums"))
        return shown<TfmDrPasakums>(main, "fmDrPasakums");
    if (windowName == QLatin1String("fmDrVietuSaraksts"))
        return shown<TfmDrVietuSaraksts>(main, "fmDrVietuSaraksts");
    return nullptr;
}

void connectScopeReportCommands(Workbench &main)
{
    // show builds one handler per window name. The name is a string literal, so the inner lambda
    // can keep the bare pointer. main is captured by reference, so the Workbench must outlive
    // every connected command.
    const auto show = [&main](const char *window) {
        return [&main, window] { user().runModal(prepareScopeSelectionWindow(main, QLatin1String(window))); };
    };
    main.connectCommand(main.miDrRisksKait, show("fmDrPersNov"));
    main.connectCommand(main.miDrVideRisks, show("fmDrVideNovRisks"));
    main.connectCommand(main.miDrPasakumi, show("fmDrPasakums"));
    main.connectCommand(main.miVietuSaraksts, show("fmDrVietuSaraksts"));
    // The environment assessment previews its own environment's report.
    videNovertWindow(main).setPrintHandler([&main](int videID) {
        // The print context is read from main when the preview runs, and keptWindow is asked for
        // the same type and object name that the menu command uses.
        keptWindow<TfmDrVideNovRisks>(main, QStringLiteral("fmDrVideNovRisks"), *DM).previewEnvironment(videID, main.printContext());
    });
}

} // namespace risks
