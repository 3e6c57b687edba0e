/*
 * Writes the risk-related parameters report to one sheet. itemFields gives the item's columns for
 * the kind; the long form adds the place, measures and count columns, and the employee column
 * comes last. Each field pairs a heading with a function from an Entry to a cell. Each Entry
 * points into the row list read here and is only valid while that list lives. Each row is expanded
 * into one sheet row per employee, or a single row with an empty employee, and repeated workplaces
 * are skipped as the layout skips them.
 */
#include "reports/drpersnov/DrPersNovSheet.h"

#include "reports/drpersnov/DrPersNovData.h"
#include "reports/drpersnov/DrPersNovLayout.h"

using namespace Qt::StringLiterals;

namespace risks::report {

namespace {

// A row of the report with one of its employees (none when nobody works there).
struct Entry
{
    // Points into the list read in drPersNovSheet; never owned.
    const PersNovRow *row;
    QString employee;
};

// The columns of the item, as its heading prints them.
SheetFields<Entry> itemFields(const DrPersNovRequest &r)
{
    const PrintContext &c = r.context;
    // Names as stored may carry blanks around them.
    const auto text = [](QString PersNovItem::*member) {
        // Turns a pointer to a PersNovItem text member into a cell function, so each column names
        // only its member.
        return [member](const Entry &e) { return textCell((e.row->item.*member).trimmed()); };
    };
    switch (r.kind) {
    case PersNovKind::Risks:
        return {{c.tx(u"Riska faktors"_s, u"Risk factor"_s), text(&PersNovItem::group)},
                {c.tx(u"Risks"_s, u"Risk"_s), text(&PersNovItem::name)},
                {c.tx(u"Izraisīšanas cēlonis"_s, u"Risk reason"_s), text(&PersNovItem::cause)},
                {c.tx(u"Novērtēšanas kritēriji"_s, u"Estimation criteria"_s), text(&PersNovItem::criteria)}};
    case PersNovKind::Kait:
        return {{c.tx(u"Kaitīgais faktors"_s, u"Harm"_s), text(&PersNovItem::name)},
                {c.tx(u"Pārb. periods"_s, u"Period"_s), [](const Entry &e) { return numberTextCell(e.row->item.period); }},
                {c.tx(u"Pielikums Nr."_s, u"Appendix"_s), [](const Entry &e) { return numberTextCell(e.row->item.annex); }}};
    case PersNovKind::IAL:
        return {{c.tx(u"Kods"_s, u"Code"_s), text(&PersNovItem::code)},
                {c.tx(u"IA līdzekļu grupa"_s, u"Group of protection devices"_s), text(&PersNovItem::name)}};
    case PersNovKind::Instr:
        return {{c.tx(u"Instr.nr."_s, u"Instr. no."_s), text(&PersNovItem::code)},
                {c.tx(u"Instrukcija"_s, u"Instruction"_s), text(&PersNovItem::name)}};
    case PersNovKind::Instrum:
        return {{c.tx(u"Instrumentu grupa"_s, u"Group of tools"_s), text(&PersNovItem::group)},
                {c.tx(u"Instruments"_s, u"Tool"_s), text(&PersNovItem::name)}};
    }
    // Reached only with a value outside the enum; no columns then.
    return {};
}

} // namespace

bool drPersNovSheet(const Connection &db, const DrPersNovRequest &request, SheetSink &sink)
{
    const QList<PersNovRow> rows = readDrPersNov(db, request);
    if (rows.isEmpty())
        return false;
    const PrintContext &c = request.context;
    SheetFields<Entry> fields = itemFields(request);
    if (!request.shortForm) {
        // The long form adds the unit, environment and workplace columns.
        fields += placeFields<Entry>(
            c, [](const Entry &e) { return e.row->unit; }, [](const Entry &e) { return e.row->environment; },
            [](const Entry &e) { return e.row->workplace; });
        // Inserted before the last column that placeFields added.
        fields.insert(fields.size() - 1, {c.tx(u"Kolektīvie aizsardzības pasākumi"_s, u"Safety measures"_s),
                                          [](const Entry &e) { return textCell(e.row->environmentMeasures); }});
        // The protective-equipment layout counts nothing.
        if (request.kind != PersNovKind::IAL)
            fields.append({c.tx(u"Skaits"_s, u"Quantity"_s), [](const Entry &e) { return numberTextCell(e.row->count); }});
    }
    // The employee column is last in every form and kind.
    fields.append({heading::employee(c), [](const Entry &e) { return textCell(e.employee); }});

    // The one title serves as both the sheet's name and its title.
    beginSheet(sink, drPersNovTitle(request), drPersNovTitle(request), fields);
    // As in the layout: an item met twice at one workplace lists the
    // workplace's employees once, but instructions and tools bring one
    // employee a row each.
    const bool employeePerRow = request.kind == PersNovKind::Instr || request.kind == PersNovKind::Instrum;
    const PersNovRow *previous = nullptr;
    for (const PersNovRow &row : rows) {
        // A row counts as the same workplace only when every key matches the row before; the first
        // row never does.
        const bool sameWorkplace = previous && previous->item.key == row.item.key
                                   && previous->item.groupKey == row.item.groupKey
                                   && previous->strVienID == row.strVienID && previous->videID == row.videID
                                   && previous->vietaID == row.vietaID;
        // previous moves on even for skipped rows, so of three rows at one workplace only the
        // first prints.
        previous = &row;
        if (!request.shortForm && sameWorkplace && !employeePerRow)
            continue;
        // A row without employees still gives one sheet row with a blank employee, so the item is
        // not lost.
        if (row.employees.isEmpty())
            addSheetRow(sink, fields, Entry{&row, {}});
        for (const QString &employee : row.employees)
            addSheetRow(sink, fields, Entry{&row, employee});
    }
    return true;
}

} // namespace risks::report
