#pragma once

// The main window's copy and paste of workplaces and risk factors: copying
// remembers the source in the copy buffer; pasting asks what to copy and
// adds the new rows and their nodes.

namespace risks {

class Workbench;
class TfmCopyVieta;
class TfmCopyRisks;

// The choice windows, created on first use and kept.
TfmCopyVieta &fmCopyVieta(Workbench &main);
TfmCopyRisks &fmCopyRisks(Workbench &main);

void miCopyClick(Workbench &main);
void miPasteClick(Workbench &main);
void miCopyRisksClick(Workbench &main);
void miPasteRisksClick(Workbench &main);

void connectCopyPasteCommands(Workbench &main);

} // namespace risks
