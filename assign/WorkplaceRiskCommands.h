#pragma once

// "Jauns riska faktors (viens)" (miJRisks) and "Jauns riska faktors (visi)"
// (miJRisksVisi): attach catalogue risks to the selected workplace.

class QTreeWidgetItem;

namespace risks {

struct TTreeNodeData;
class Dataset;
class TDM;
class Workbench;
class TfmVietaRisks;
class TfmVietaRisksVisi;

void connectWorkplaceRiskCommands(Workbench &main);

void miJRisksClick(Workbench &main);
void miJRisksVisiClick(Workbench &main);

// The windows of the run, created on first use and kept. The risk picker is
// also the one that replaces the risk of an existing workplace risk factor.
TfmVietaRisks &fmVietaRisks(Workbench &main);
TfmVietaRisksVisi &fmVietaRisksVisi(Workbench &main);

// Opens the catalogue the picker shows (qRisks with the factor names it looks
// up), or reads it afresh when it is open, staying on the current risk.
void openRiskCatalogue(TDM &dm);

// The edit and delete commands on a risk node: another catalogue risk in the
// risk factor, or the risk factor removed with what hangs from it.
void changeRisk(Workbench &main, QTreeWidgetItem *node, TTreeNodeData &R);
void deleteRiskNode(Workbench &main, QTreeWidgetItem *node, const TTreeNodeData &R);

} // namespace risks
