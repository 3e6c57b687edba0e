#include "medical/ExamReportCommands.h"

#include "tree/Workbench.h"
#include "tree/TreeNode.h"
#include "medical/MedicalCommands.h"
#include "medical/MedicalWindows.h"
#include "medical/PersParb.h"
#include "medical/PersParbNosac.h"

#include <QTreeWidgetItem>

namespace risks {

QDialog *prepareExamReportWindow(Workbench &main, const QString &windowName)
{
    if (windowName == QLatin1String("fmPersParb")) {
        TfmPersParb &window = preparePersParb(main);
        window.FormShow();
        return &window;
    }
    if (windowName == QLatin1String("fmPersParbNosac")) {
        TfmPersParbNosac &card = fmPersParbNosac(main);
        // An employee node of the tree names the employee; without one the
        // card's buttons say that nobody is chosen.
        QTreeWidgetItem *node = main.selectedNode();
        const TTreeNodeData *data = node ? nodeData(node) : nullptr;
        const bool employee = data && data->PersonalsID > 0 && data->RisksID < 1;
        card.setEmployee(employee ? data->PersonalsID : 0, employee ? node->text(0) : QString());
        card.FormShow();
        return &card;
    }
    return nullptr;
}

} // namespace risks
