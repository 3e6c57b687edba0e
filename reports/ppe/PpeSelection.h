#pragma once

// What the protective-equipment selection windows share: what they take from
// the main window, their three buttons, and handing a report to its output.

#include "reports/PrintContext.h"
#include "reports/ReportDelivery.h"

#include <QList>
#include <QStringList>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace risks {

struct PpeMainState
{
    QStringList unitNames; // the main window's units, in its order
    QList<int> unitKeys;
    int strVienID = 0;         // the unit chosen there, 0 when none
    bool nodeSelected = false; // a node of the workplace tree is selected
    PrintContext context;
};

struct ReportButtons
{
    QPushButton *buSkatit, *buDrukat, *buCancel;
};
// "Skatīt", "Drukāt" and "Atcelt" at the right of a row under the controls;
// "Atcelt" closes the window.
ReportButtons addReportButtons(QDialog *window, QBoxLayout *layout);

} // namespace risks
