/*
 * Helpers shared by the employee-report selection windows. One pair mirrors the main window's unit
 * selector into a local combo box and maps the choice back to a key by position. The other picks
 * employees through fmPersParbNosacVisi and then asks for confirmation.
 */
#include "reports/drpers/EmployeePick.h"

#include "app/User.h"
#include "medical/MedicalWindows.h"
#include "medical/PersParbNosacVisi.h"

#include <QComboBox>

namespace risks {

void copyUnits(QComboBox *box, const EmployeeReportState &state)
{
    box->clear();
    box->addItems(state.unitNames);
    // An index past the copied items leaves the box with nothing chosen.
    box->setCurrentIndex(state.unitIndex < box->count() ? state.unitIndex : -1);
}

int chosenUnit(const QComboBox *box, const EmployeeReportState &state)
{
    const int index = box->currentIndex();
    // unitIDs runs parallel to the names, so a position maps to its key; no choice, or a position
    // past the keys, gives 0.
    return index >= 0 && index < state.unitIDs.size() ? state.unitIDs.at(index) : 0;
}

std::optional<QList<qint64>> pickEmployees(QWidget &owner, const Connection &db, bool english)
{
    const QList<int> ticked = fmPersParbNosacVisi(owner).choose(db);
    if (ticked.isEmpty())
        return std::nullopt;
    const QString n = QString::number(ticked.size());
    const QString question = english ? QStringLiteral("There are marked ") + n
                                           + QStringLiteral(" employees in the list.\nTo continue?")
                                     : QString::fromUtf8("Sarakstā atzīmēts(i) ") + n
                                           + QString::fromUtf8(" darbinieks(i).\nVai turpināt?");
    if (!ask(english ? QStringLiteral("Warning!") : QString::fromUtf8("Uzmanību!"), question))
        return std::nullopt;
    QList<qint64> keys;
    // Widened from int to qint64, keeping the ticked order.
    for (int key : ticked)
        keys << key;
    return keys;
}

QString pickedEmployeesText(qsizetype n, bool english)
{
    return english ? QStringLiteral("List marked with %1 employees").arg(n)
                   : QString::fromUtf8("Atlasīts(i) %1 darbinieks(i)").arg(n);
}

} // namespace risks
