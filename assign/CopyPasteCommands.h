#pragma once

// The main window's copy and paste of workplaces and risk factors: copying
// remembers the source in the copy buffer; pasting asks what to copy and
// adds the new rows and their nodes.

namespace risks {

class TfmMain;
class TfmCopyVieta;
class TfmCopyRisks;

// The choice windows, created on first use and kept.
TfmCopyVieta &fmCopyVieta(TfmMain &main);
TfmCopyRisks &fmCopyRisks(TfmMain &main);

void miCopyClick(TfmMain &main);
void miPasteClick(TfmMain &main);
void miCopyRisksClick(TfmMain &main);
void miPasteRisksClick(TfmMain &main);

void connectCopyPasteCommands(TfmMain &main);

} // namespace risks
