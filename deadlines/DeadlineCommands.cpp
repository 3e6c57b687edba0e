/*
 * Connects the deadlines window to the main window. The window is made as a child of the workbench
 * when none is found and then reused, filled with the units of the unit combo box, and opened from
 * the menu or from the start-up reminder. Its handle callback routes each chosen deadline through
 * handleDeadline, which goes to the employee's tree node, the employee's equipment or the
 * equipment catalogue. The lead time is read from the settings file in the home folder on every
 * call.
 */
#include "deadlines/DeadlineCommands.h"

#include "tree/Workbench.h"
#include "shell/Options.h"
#include "tree/TreeNode.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Settings.h"
#include "data/Texts.h"
#include "deadlines/Termini.h"
#include "ppe/EquipmentCommands.h"
#include "print/ReportShape.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

int leadDaysSetting()
{
    return readDeadlineLeadDays(iniPath(homeFolder()));
}

struct Placement
{
    int vpersonalsID = 0;
    int strVienID = 0;
};

// The employee's placements in tree order: by environment and workplace name.
QList<Placement> placementsOf(const Connection &db, int personalsID)
{
    QList<Placement> out;
    // The dialect orders the names, and the placement key breaks ties, so the first placement is
    // the same on every call.
    report::readRows(db,
                     QStringLiteral("SELECT VPersonals.VPersonalsID, Vide.StrVienID "
                                    "FROM (VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
                                    "INNER JOIN Vide ON Vieta.VideID = Vide.VideID "
                                    "WHERE VPersonals.PersonalsID = ? "
                                    "ORDER BY %1, %2, VPersonals.VPersonalsID")
                         .arg(db.dialect().latvian(QStringLiteral("Vide.Vide")),
                              db.dialect().latvian(QStringLiteral("Vieta.Vieta"))),
                     {personalsID}, [&](const auto &q) {
                         out.append({q.value(0).toInt(), q.value(1).toInt()});
                     });
    return out;
}

} // namespace

TfmTermini &fmTermini(Workbench &main)
{
    // Only a direct child with this object name is reused; otherwise a new window is made with
    // main as parent, so the handle lambda's reference to main outlives its use.
    auto *window = main.findChild<TfmTermini *>(QStringLiteral("fmTermini"), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new TfmTermini(*DM, &main);
        window->handle = [&main](const Deadline &d) { return handleDeadline(main, d); };
    }
    return *window;
}

void miTerminiClick(Workbench &main)
{
    TfmTermini &window = fmTermini(main);
    QStringList names;
    QList<int> keys;
    // Names and keys are paired by position, stopping at the shorter of the combo box and
    // StrVienIDs.
    for (int i = 0; i < main.cbStrVien->count() && i < main.StrVienIDs.size(); ++i) {
        names << main.cbStrVien->itemText(i);
        keys << main.StrVienIDs.at(i).toInt();
    }
    // Days are counted from the date the printout shows.
    window.prepare(names, keys, leadDaysSetting(), main.printContext().printDate);
    user().runModal(&window);
}

void remindOfDeadlines(Workbench &main, const QDate &today)
{
    if (!readDeadlineQuestionSetting(iniPath(homeFolder())))
        return;
    const int days = leadDaysSetting();
    // Counted as of the given day, not the printout date the window uses.
    const DeadlineCounts counts = countDeadlines(readDeadlines(DM->ADOConnection1, today, days));
    if (counts.overdue + counts.upcoming == 0)
        return;
    // %1 is the overdue count, %2 the lead days and %3 the upcoming count. The English text puts
    // %3 before %2, e.g. "2 overdue, 5 within 30 days".
    const QString text = tx(u"Termiņi: nokavēti %1, tuvāko %2 dienu laikā %3.\nVai atvērt termiņu sarakstu?"_s,
                            u"Deadlines: %1 overdue, %3 within %2 days.\nOpen the list of deadlines?"_s)
                             .arg(counts.overdue)
                             .arg(days)
                             .arg(counts.upcoming);
    if (ask(warningTitle(), text))
        miTerminiClick(main);
}

bool goToEmployeeNode(Workbench &main, int personalsID)
{
    const QList<Placement> placements = placementsOf(DM->ADOConnection1, personalsID);
    if (placements.isEmpty()) {
        showWarning(warningTitle(), tx(u"Darbinieks nav piesaistīts nevienai darba vietai."_s,
                                       u"The employee is not placed at any working place."_s));
        return false;
    }
    const Placement &first = placements.first();
    if (main.selectedStrVienID() != first.strVienID)
        main.selectUnit(first.strVienID);
    // The tree shows employees only with "Personāls" ticked; ticking it rebuilds the tree.
    if (!main.chPersonals->isChecked())
        main.chPersonals->setChecked(true);
    for (QTreeWidgetItemIterator it(main.tvVide); *it; ++it) {
        const TTreeNodeData *data = nodeData(*it);
        // Employee nodes carry no risk (RisksID below 1); the first with the placement's
        // VPersonalsID is taken.
        if (data && data->RisksID < 1 && data->VPersonalsID == first.vpersonalsID) {
            main.selectNode(*it);
            main.tvVide->setFocus();
            return true;
        }
    }
    // When no node matches, the result is false with no message.
    return false;
}

bool handleDeadline(Workbench &main, const Deadline &deadline)
{
    // Only an examination can answer true. The other kinds open their own windows and return
    // false, so the deadlines window stays open.
    switch (deadline.kind) {
    case DeadlineKind::MedicalExamination:
        return goToEmployeeNode(main, deadline.personalsID);
    case DeadlineKind::IssuedEquipment:
        showEmployeeEquipment(main, deadline.employee, deadline.personalsID);
        return false;
    case DeadlineKind::StockEquipment:
        miIALidzClick(main);
        return false;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

void connectDeadlineCommands(Workbench &main)
{
    main.connectCommand(main.miTermini, [&main] { miTerminiClick(main); });
}

} // namespace risks
