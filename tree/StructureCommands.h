#pragma once

// Environments and workplaces from the workplace tree: "Jauna darba vide"
// (miJVide), "Jauna darba vieta" (miJVieta), "Kolektīvie pasākumi (videi)"
// (miPasakumi), and the edits and deletions of environment and workplace
// nodes that the edit and delete commands (miLabot, miDzest) run for them.
// Each patches the tree in place.

#include <QList>

class QTreeWidgetItem;

namespace risks {

class Workbench;
class TfmPasakumi;
class TfmVide;
class TfmVieta;
struct TTreeNodeData;

void connectStructureCommands(Workbench &main);

void miJVideClick(Workbench &main);
void miJVietaClick(Workbench &main);
void miPasakumiClick(Workbench &main);

// The edits and deletions of the selected node, by its kind.
void editEnvironment(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R);
void editWorkplace(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R);
void deleteEnvironmentNode(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R);
void deleteWorkplaceNode(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R);

// What the edits of the nodes below a workplace share.
// Another user changed the node while it was being edited: says so, and
// shows the unit's tree as it is now.
void showTreeAsItIsNow(Workbench &main);
// Deletes the node with every other node of the same risk (risk) or the same
// employee at its workplace: the deletions take every row of the pair.
void deleteItemNodes(Workbench &main, QTreeWidgetItem *node, bool risk, int key);

// The windows of the run, created on first use and kept.
TfmVide &fmVide(Workbench &main);
TfmVieta &fmVieta(Workbench &main);
TfmPasakumi &fmPasakumi(Workbench &main);

} // namespace risks
