#pragma once

// "Jauns riska faktors (viens)" (miJRisks) and "Jauns riska faktors (visi)"
// (miJRisksVisi): attach catalogue risks to the selected workplace.

namespace risks {

class Dataset;
class TDM;
class TfmMain;
class TfmVietaRisks;
class TfmVietaRisksVisi;

void connectWorkplaceRiskCommands(TfmMain &main);

void miJRisksClick(TfmMain &main);
void miJRisksVisiClick(TfmMain &main);

// The windows of the run, created on first use and kept. The risk picker is
// also the one that replaces the risk of an existing workplace risk factor.
TfmVietaRisks &fmVietaRisks(TfmMain &main);
TfmVietaRisksVisi &fmVietaRisksVisi(TfmMain &main);

// Opens the catalogue the picker shows (qRisks with the factor names it looks
// up), or reads it afresh when it is open, staying on the current risk.
void openRiskCatalogue(TDM &dm);

} // namespace risks
