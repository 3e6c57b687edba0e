/*
 * Connects the workbench to the risk assessment command. novertWindow picks the kept matrix window
 * for the method. miNovertejumsClick positions taVRisks on the selected risk, runs that window
 * modally, then reads the stored row back to refresh the tree node and the two labels. The window
 * reads the current taVRisks row when it is shown, so the locate must succeed before runModal.
 */
#include "assess/AssessmentCommands.h"

#include "shell/KeptWindow.h"
#include "assess/Assessment.h"
#include "data/RiskMatrix.h"
#include "assess/Novert1.h"
#include "assess/Novert2.h"
#include "assess/Novert3.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "data/Dati.h"

#include <QLabel>
#include <QTreeWidget>

namespace risks {

namespace {

// taVRisks is opened for one assessment and closed again whatever happens.
class OpenForCommand
{
public:
    // Opening in the constructor and closing in the destructor ties the open span to one scope, so
    // each early return still closes the dataset. Copying is deleted so the dataset is closed only
    // once.
    explicit OpenForCommand(Dataset *dataset) : m_dataset(dataset) { m_dataset->open(); }
    ~OpenForCommand() { m_dataset->close(); }
    OpenForCommand(const OpenForCommand &) = delete;
    OpenForCommand &operator=(const OpenForCommand &) = delete;

private:
    Dataset *m_dataset;
};

} // namespace

TfmNovertBase *novertWindow(Workbench &main, int method)
{
    switch (method) {
    case 1:
        return &keptWindow<TfmNovert1>(main, QStringLiteral("fmNovert1"), *DM);
    case 2:
        return &keptWindow<TfmNovert2>(main, QStringLiteral("fmNovert2"), *DM);
    case 3:
        return &keptWindow<TfmNovert3>(main, QStringLiteral("fmNovert3"), *DM);
    default:
        return nullptr;
    }
}

void miNovertejumsClick(Workbench &main)
{
    TfmNovertBase *window = novertWindow(main, main.NovertMetode);
    if (!window) {
        showError(QString::fromUtf8("Kļūda"),
                  QString::fromUtf8("Nevar veikt riska novērtējumu, jo nav izvēlēta riska novērtēšanas matrica."));
        return;
    }
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *R = nodeData(node);
    // Nodes without data, or nodes not at item level, are ignored without a message.
    if (!R || nodeLevel(node) != ItemLevel)
        return;

    const OpenForCommand open(DM->taVRisks);
    // A row deleted meanwhile is not assessed: the window would otherwise
    // work on whichever row happened to be current.
    if (!DM->taVRisks->locate(QStringLiteral("VRisksID"), R->VRisksID))
        return;
    user().runModal(window);

    const RiskAssessment a = readAssessment(DM->ADOConnection1, R->VRisksID);
    // The node keeps up to 250 characters of its text from position 9 on, and riskNodeText
    // combines them with the newly stored code.
    main.setNodeText(node, riskNodeText(a.Novertejums, node->text(0).mid(9, 250)));
    main.lbNovertejums->setText(a.Novertejums.trimmed());
    main.lbPask->setText(assessmentSentence(a.Novertejums, a.Pask));
}

void connectAssessmentCommands(Workbench &main)
{
    main.connectCommand(main.miNovertejums, [&main] { miNovertejumsClick(main); });
    QObject::connect(&main, &Workbench::tvVideDblClick, &main, [&main] {
        QTreeWidgetItem *node = main.selectedNode();
        const TTreeNodeData *R = nodeData(node);
        // Only a double click on a risk node starts the command, and it goes through runCommand.
        if (R && isRiskNode(nodeLevel(node), *R))
            runCommand([&main] { miNovertejumsClick(main); });
    });
}

} // namespace risks
