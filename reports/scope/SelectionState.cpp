/*
 * Copies the main window's unit list, chosen unit, tree selection and print context into a plain
 * SelectionMainState, so a selection window can be shown from it without keeping the Workbench.
 */
#include "reports/scope/SelectionState.h"

#include "tree/Workbench.h"

#include <QComboBox>
#include <QTreeWidgetItem>

namespace risks {

SelectionMainState selectionMainState(const Workbench &main)
{
    SelectionMainState state;
    for (int i = 0; i < main.cbStrVien->count(); ++i) {
        state.unitNames << main.cbStrVien->itemText(i);
        // value(i) gives an empty QVariant when StrVienIDs is shorter than the combo box, so a
        // missing ID becomes 0 instead of an out-of-range read.
        state.unitIDs << main.StrVienIDs.value(i).toInt();
    }
    state.unitIndex = main.cbStrVien->currentIndex();
    if (QTreeWidgetItem *node = main.selectedNode()) {
        QTreeWidgetItem *environment = node;
        int level = 0;
        // Walks up to the root, which is taken as the environment node, and counts the steps as
        // the depth. For example, a node two levels under its root gives nodeLevel 2 and that
        // root's text.
        while (environment->parent()) {
            environment = environment->parent();
            ++level;
        }
        state.nodeLevel = level;
        state.environmentNodeText = environment->text(0);
    }
    state.context = main.printContext();
    return state;
}

} // namespace risks
