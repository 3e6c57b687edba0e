#pragma once

// What the selection windows that report on employees share: the units of
// the main window's selector, and picking employees from the whole
// organisation with a confirmation.

#include "reports/PrintContext.h"

#include <QList>
#include <QStringList>
#include <optional>

class QComboBox;
class QWidget;

namespace risks {

class Connection;

// What such a window takes from the main window each time it is shown.
struct EmployeeReportState
{
    QStringList unitNames; // the items of cbStrVien
    QList<int> unitIDs;    // StrVienIDs, parallel to them
    int unitIndex = -1;    // the chosen item, -1 when none
    PrintContext context;
};

// Copies the main window's units and choice into a window's own selector.
void copyUnits(QComboBox *box, const EmployeeReportState &state);
// The key of the unit chosen in such a selector, 0 when none.
int chosenUnit(const QComboBox *box, const EmployeeReportState &state);

// Shows the employee choice window over every employee (by unit name and
// surname) and, when at least one was ticked, asks to go on with them. The
// ticked keys in list order after Yes; nothing after Cancel, an empty choice
// or No.
std::optional<QList<qint64>> pickEmployees(QWidget &owner, const Connection &db, bool english);

// The label of a confirmed choice: "Atlasīts(i) N darbinieks(i)".
QString pickedEmployeesText(qsizetype n, bool english);

} // namespace risks
