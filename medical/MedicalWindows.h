#pragma once

// The windows of the medical examinations: each made on first use as a child
// of the owner (the main window) and kept for the run, so what a window keeps
// between showings is kept.

class QWidget;

namespace risks {

class TfmPersParb;
class TfmPersParbDatumi;
class TfmPersParbNosac;
class TfmPersParbNosacVisi;

TfmPersParb &fmPersParb(QWidget &owner);
TfmPersParbDatumi &fmPersParbDatumi(QWidget &owner);
TfmPersParbNosac &fmPersParbNosac(QWidget &owner);
// The employee choice, also for other printouts that pick employees.
TfmPersParbNosacVisi &fmPersParbNosacVisi(QWidget &owner);

} // namespace risks
