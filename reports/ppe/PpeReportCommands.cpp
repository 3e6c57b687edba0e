/*
 * Wires the main window's protective-equipment menu items to their reports. Three items open a
 * selection window, which is first refreshed from a snapshot of the main window's units, chosen
 * unit, tree selection and print context, and then run modally. The fourth item delivers the
 * conformity report directly, with a sheet variant alongside it.
 */
#include "reports/ppe/PpeReportCommands.h"

#include "app/KeptWindow.h"
#include "app/Main.h"
#include "app/User.h"
#include "data/Dati.h"
#include "reports/ppe/DrInvIAlidz.h"
#include "reports/ppe/DrNovecIAlidz.h"
#include "reports/ppe/DrPersIAlidz.h"
#include "reports/ppe/PpeReports.h"

#include <QComboBox>

namespace risks {

namespace {

PpeMainState ppeMainState(const TfmMain &main)
{
    PpeMainState state;
    // Stops at the shorter of the combo box and the key list, so names and keys stay paired index
    // for index.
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
QDialog *shown(TfmMain &main, const QString &name)
{
    // FormShow is called on every opening, so the window reflects the main window's state at that
    // moment, not at its first creation.
    Window &window = keptWindow<Window>(main, name, *DM);
    window.FormShow(ppeMainState(main));
    return &window;
}

} // namespace

QDialog *preparePpeSelectionWindow(TfmMain &main, const QString &windowName)
{
    if (windowName == QLatin1String("fmDrPersIAlidz"))
        return shown<TfmDrPersIAlidz>(main, windowName);
    if (windowName == QLatin1String("fmDrInvIAlidz"))
        return shown<TfmDrInvIAlidz>(main, windowName);
    if (windowName == QLatin1String("fmDrNovecIAlidz"))
        return shown<TfmDrNovecIAlidz>(main, windowName);
    return nullptr;
}

void connectPpeReportCommands(TfmMain &main)
{
    // window points to a string literal, so the pointer captured by value stays valid for as long
    // as the connection lives.
    const auto opens = [&main](QAction *item, const char *window) {
        main.connectCommand(item, [&main, window] {
            user().runModal(preparePpeSelectionWindow(main, QString::fromLatin1(window)));
        });
    };
    opens(main.miIALidzNovertPers, "fmDrPersIAlidz");
    opens(main.miIALidzInvent, "fmDrInvIAlidz");
    opens(main.miIALidzNovec, "fmDrNovecIAlidz");
    main.connectCommand(main.miIALidzAtbilstiba, [&main] {
        const PrintContext context = main.printContext();
        // The first lambda builds the report for a ReportRun; the second writes the same data to a
        // sheet and uses its own copy of the context.
        deliverReport([](const report::ReportRun &run) { return report::QRepIALAtblstiba(*DM, run); }, context, true,
                      [context](report::SheetSink &sink) { return report::QRepIALAtblstibaSheet(*DM, context, sink); });
    });
}

} // namespace risks
