/*
 * Builds the personnel risk assessment as a workbook with two sheets, from the employees that the
 * report's own reader yields. drPersSheet first gathers every employee. It then writes a
 * workplaces sheet and a risks sheet, each opening with the employee and place columns from
 * employeeColumns and followed by columns of its own. Each row is an Of record that points into
 * the gathered list, so that list must outlive every addSheetRow call.
 */
#include "reports/drpers/DrPersSheet.h"

#include "reports/drpers/DrPersData.h"
#include "reports/drpers/DrPersLayout.h"
#include "reports/drvieta/DrVietaSheet.h"

namespace risks::report {

namespace {

// A placement (null for an employee placed nowhere) or a risk of one, with
// the employee it belongs to.
template <typename Item>
struct Of
{
    // Never null; every row points at an employee in drPersSheet's list.
    const DrPersEmployee *employee;
    // Null only on the single workplaces-sheet row of an employee who has no placements.
    const DrPersPlacement *placement;
    // On the workplaces sheet this is the placement itself, or null along with it; on the risks
    // sheet it is the risk and is never null.
    const Item *item;
};

// Employee, unit, environment and workplace.
template <typename Item>
SheetFields<Of<Item>> employeeColumns(const PrintContext &c)
{
    SheetFields<Of<Item>> fields{
        {heading::employee(c), [](const Of<Item> &o) { return textCell(o.employee->surnameName); }},
    };
    // The unit comes from the employee, so an unplaced employee's row still shows it, while
    // environment and workplace stay blank.
    fields += placeFields<Of<Item>>(
        c, [](const Of<Item> &o) { return o.employee->unit; },
        [](const Of<Item> &o) { return o.placement ? o.placement->environment : QString(); },
        [](const Of<Item> &o) { return o.placement ? o.placement->workplace : QString(); });
    return fields;
}

} // namespace

bool drPersSheet(const Connection &db, const DrPersRequest &request, SheetSink &sink)
{
    QList<DrPersEmployee> all;
    // Each employee is copied by value into all, and the sheet rows below keep pointers into this
    // list.
    runDrPers(db, request, [&](const DrPersEmployee &e) {
        all.append(e);
        return true;
    });
    // No sheet is begun when the reader yielded nobody.
    if (all.isEmpty())
        return false;
    const PrintContext &c = request.context;
    const QString title = drPersTitle(c.english);

    // A row per employee and workplace; an employee placed nowhere still has one.
    using Place = Of<DrPersPlacement>;
    SheetFields<Place> places = employeeColumns<DrPersPlacement>(c);
    places += SheetFields<Place>{
        {c.tx(QStringLiteral("Apavi"), QStringLiteral("Shoes")),
         [](const Place &o) { return numberTextCell(o.employee->shoeSize); }},
        {c.tx(QStringLiteral("Apģērbs"), QStringLiteral("Clothing")),
         [](const Place &o) { return numberTextCell(o.employee->clothingSize); }},
        {c.tx(QStringLiteral("Riski"), QStringLiteral("Risks")),
         [](const Place &o) -> QVariant {
             // The number of risks at the placement, left as a null cell rather than 0 when the
             // employee has no placement.
             return o.placement ? QVariant(qint64(o.placement->risks.size())) : QVariant();
         }},
        {c.tx(QStringLiteral("Instrukcijas"), QStringLiteral("Instructions")),
         [](const Place &o) {
             return textCell(o.placement ? drInstructionLines(o.placement->instructions, false) : QString());
         }},
        {c.tx(QStringLiteral("Instrumenti"), QStringLiteral("Instruments")),
         [](const Place &o) { return textCell(o.placement ? drToolLines(o.placement->tools, false) : QString()); }},
    };
    beginSheet(sink, c.tx(QStringLiteral("Darba vietas"), QStringLiteral("Working places")), title, places);
    for (const DrPersEmployee &e : all) {
        // An employee with no placements still gets one row, with blank place columns; otherwise
        // there is one row per placement.
        if (e.placements.isEmpty())
            addSheetRow(sink, places, Place{&e, nullptr, nullptr});
        for (const DrPersPlacement &p : e.placements)
            addSheetRow(sink, places, Place{&e, &p, &p});
    }

    // A row per employee, workplace and risk.
    using Risk = Of<DrRisk>;
    SheetFields<Risk> risks = employeeColumns<DrRisk>(c);
    // The shared risk columns are adapted by dereferencing item, which is safe here because every
    // risks-sheet row carries a risk.
    risks += fieldsOf<Risk>(drRiskFields(c, request.causes), [](const Risk &o) -> const DrRisk & { return *o.item; });
    beginSheet(sink, c.tx(QStringLiteral("Riski"), QStringLiteral("Risks")), title, risks);
    // Unplaced employees and placements without risks add no rows here, so an employee with two
    // placements holding 3 and 0 risks gets 2 rows on the workplaces sheet but 3 on this one.
    for (const DrPersEmployee &e : all)
        for (const DrPersPlacement &p : e.placements)
            for (const DrRisk &r : p.risks)
                addSheetRow(sink, risks, Risk{&e, &p, &r});
    // True even when the risks sheet has no rows at all.
    return true;
}

} // namespace risks::report
