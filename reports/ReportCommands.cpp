/*
 * Connects the main window's report menu commands and prepares the selection window each command
 * opens. prepareSelectionWindow handles three window names itself, showing each window with the
 * main window's current state. Other names go to the history, scope and PPE preparers in turn, and
 * finally the exam-report preparer's result is returned. drVietaMainState copies the main window's
 * unit, tree position, print date and context into the state the fmDrVieta window is shown with.
 */
#include "reports/ReportCommands.h"

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "tree/TreeNode.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "reports/drpers/DrPers.h"
#include "reports/drvieta/DrVieta.h"
#include "reports/scope/ScopeReportCommands.h"
#include "reports/scope/SelectionState.h"
#include "reports/journal/DrVietaZurnals.h"
#include "reports/history/HistoryCommands.h"
#include "medical/ExamReportCommands.h"
#include "ppe/PpeReportCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

namespace risks {

TfmDrVieta &drVietaWindow(Workbench &main)
{
    return keptWindow<TfmDrVieta>(main, QStringLiteral("fmDrVieta"), *DM);
}

DrVietaMainState drVietaMainState(const Workbench &main)
{
    DrVietaMainState state;
    state.strVienID = main.selectedStrVienID();
    state.unitName = main.cbStrVien->currentText();
    if (QTreeWidgetItem *node = main.selectedNode()) {
        int level = 0;
        // nodeLevel counts ancestors, so a top-level node is 0 and its child 1; parentText and
        // grandparentText are filled only where those nodes exist.
        for (QTreeWidgetItem *up = node->parent(); up; up = up->parent())
            ++level;
        state.nodeLevel = level;
        state.nodeText = node->text(0);
        if (node->parent()) {
            state.parentText = node->parent()->text(0);
            if (node->parent()->parent())
                state.grandparentText = node->parent()->parent()->text(0);
        }
        if (const TTreeNodeData *data = nodeData(node)) {
            state.videID = data->VideID;
            state.vietaID = data->VietaID;
        }
    }
    // pickedDate is set only when the print-date box is ticked; otherwise it keeps its default.
    if (main.chDatumsDruka->isChecked())
        state.pickedDate = main.dpDatumsDruka->date();
    state.context = main.printContext();
    return state;
}

QDialog *prepareSelectionWindow(Workbench &main, const QString &windowName)
{
    if (windowName == QLatin1String("fmDrPers")) {
        auto &window = keptWindow<TfmDrPers>(main, QStringLiteral("fmDrPers"), *DM);
        window.FormShow(selectionMainState(main));
        return &window;
    }
    if (windowName == QLatin1String("fmDrVietaZurnals")) {
        auto &window = keptWindow<TfmDrVietaZurnals>(main, QStringLiteral("fmDrVietaZurnals"), *DM);
        window.FormShow(selectionMainState(main));
        return &window;
    }
    if (windowName == QLatin1String("fmDrVieta")) {
        TfmDrVieta &window = drVietaWindow(main);
        window.FormShow(drVietaMainState(main));
        return &window;
    }
    // A non-null window from one of these ends the search; a null passes the name on to the next
    // preparer.
    if (QDialog *window = prepareHistoryWindow(main, windowName))
        return window;
    if (QDialog *window = prepareScopeSelectionWindow(main, windowName))
        return window;
    if (QDialog *window = preparePpeSelectionWindow(main, windowName))
        return window;
    return prepareExamReportWindow(main, windowName);
}

void connectReportCommands(Workbench &main)
{
    // The lambdas capture main by reference, so main must outlive these connections; each command
    // prepares its window afresh and runs it modally through user().
    main.connectCommand(main.miDrRisksVieta, [&main] {
        user().runModal(prepareSelectionWindow(main, QStringLiteral("fmDrVieta")));
    });
    connectScopeReportCommands(main);
    main.connectCommand(main.miDrRisksPers, [&main] {
        user().runModal(prepareSelectionWindow(main, QStringLiteral("fmDrPers")));
    });
    main.connectCommand(main.miDrRisksVietaZurnals, [&main] {
        user().runModal(prepareSelectionWindow(main, QStringLiteral("fmDrVietaZurnals")));
    });
    connectPpeReportCommands(main);
}

} // namespace risks
