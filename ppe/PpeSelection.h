#pragma once

// What the protective-equipment selection windows share: what they take from
// the main window, their date boxes, their buttons and handing a report to
// its output.

#include "print/PrintContext.h"
#include "print/ReportDelivery.h"
#include "print/SelectionButtons.h"

#include <QList>
#include <QStringList>

class QDateEdit;
class QWidget;

namespace risks {

struct PpeMainState
{
    QStringList unitNames; // the main window's units, in its order
    QList<int> unitKeys;
    int strVienID = 0;         // the unit chosen there, 0 when none
    bool nodeSelected = false; // a node of the workplace tree is selected
    PrintContext context;
};

// A date box of these windows: dd.mm.yyyy with a calendar.
QDateEdit *ppeDateEdit(const char *name, QWidget *parent);

} // namespace risks
