/*
 * Connects the main window's protective-equipment report commands. Three of them open selection
 * windows that are kept by name and filled from the main window's current state. The conformity
 * report is delivered directly, without a selection window.
 */
#include "ppe/PpeReportCommands.h"

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "ppe/DrInvIAlidz.h"
#include "ppe/DrNovecIAlidz.h"
#include "ppe/DrPersIAlidz.h"
#include "ppe/PpeReports.h"

#include <QComboBox>

namespace risks {

namespace {

PpeMainState ppeMainState(const Workbench &main)
{
    PpeMainState state;
    // Unit texts and keys are paired only up to the shorter list. Example: with 5 combo items and
    // 4 keys, 4 units are passed.
    for (int i = 0; i < main.cbStrVien->count() && i < main.StrVienIDs.size(); ++i) {
        state.unitNames << main.cbStrVien->itemText(i);
        state.unitKeys << main.StrVienIDs.at(i).toInt();
    }
    state.strVienID = main.selectedStrVienID();
    state.nodeSelected = main.selectedNode() != nullptr;
    state.context = main.printContext();
    return state;
}

template <typename Window>
QDialog *shown(Workbench &main, const QString &name)
{
    // keptWindow gives back the window kept under this name. FormShow then refills it from the
    // main window's current state each time.
    Window &window = keptWindow<Window>(main, name, *DM);
    window.FormShow(ppeMainState(main));
    return &window;
}

} // namespace

QDialog *preparePpeSelectionWindow(Workbench &main, const QString &windowName)
{
    if (windowName == QLatin1String("fmDrPersIAlidz"))
        return shown<TfmDrPersIAlidz>(main, windowName);
    if (windowName == QLatin1String("fmDrInvIAlidz"))
        return shown<TfmDrInvIAlidz>(main, windowName);
    if (windowName == QLatin1String("fmDrNovecIAlidz"))
        return shown<TfmDrNovecIAlidz>(main, windowName);
    // An unknown name gives null and opens nothing.
    return nullptr;
}

void connectPpeReportCommands(Workbench &main)
{
    // The window name is a string literal, so the pointer stored in each command stays valid after
    // this function returns.
    const auto opens = [&main](QAction *item, const char *window) {
        main.connectCommand(item, [&main, window] {
            user().runModal(preparePpeSelectionWindow(main, QString::fromLatin1(window)));
        });
    };
    opens(main.miIALidzNovertPers, "fmDrPersIAlidz");
    opens(main.miIALidzInvent, "fmDrInvIAlidz");
    opens(main.miIALidzNovec, "fmDrNovecIAlidz");
    main.connectCommand(main.miIALidzAtbilstiba, [&main] {
        // The context is taken at each click, and the report and its sheet export use the same
        // one.
        const PrintContext context = main.printContext();
        deliverReport([](const report::ReportRun &run) { return report::QRepIALAtblstiba(*DM, run); }, context, true,
                      [context](report::SheetSink &sink) { return report::QRepIALAtblstibaSheet(*DM, context, sink); });
    });
}

} // namespace risks
