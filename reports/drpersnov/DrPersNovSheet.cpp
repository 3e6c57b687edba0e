#include "reports/drpersnov/DrPersNovSheet.h"

#include "reports/drpersnov/DrPersNovData.h"
#include "reports/drpersnov/DrPersNovLayout.h"

namespace risks::report {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A row of the report with one of its employees (none when nobody works there).
struct Entry
{
    const PersNovRow *row;
    QString employee;
};

// The columns of the item, as its heading prints them.
SheetFields<Entry> itemFields(const DrPersNovRequest &r)
{
    const PrintContext &c = r.context;
    // Names as stored may carry blanks around them.
    const auto text = [](QString PersNovItem::*member) {
        return [member](const Entry &e) { return textCell((e.row->item.*member).trimmed()); };
    };
    switch (r.kind) {
    case PersNovKind::Risks:
        return {{c.tx(s("Riska faktors"), s("Risk factor")), text(&PersNovItem::group)},
                {c.tx(s("Risks"), s("Risk")), text(&PersNovItem::name)},
                {c.tx(s("Izraisīšanas cēlonis"), s("Risk reason")), text(&PersNovItem::cause)},
                {c.tx(s("Novērtēšanas kritēriji"), s("Estimation criteria")), text(&PersNovItem::criteria)}};
    case PersNovKind::Kait:
        return {{c.tx(s("Kaitīgais faktors"), s("Harm")), text(&PersNovItem::name)},
                {c.tx(s("Pārb. periods"), s("Period")), [](const Entry &e) { return numberTextCell(e.row->item.period); }},
                {c.tx(s("Pielikums Nr."), s("Appendix")), [](const Entry &e) { return numberTextCell(e.row->item.annex); }}};
    case PersNovKind::IAL:
        return {{c.tx(s("Kods"), s("Code")), text(&PersNovItem::code)},
                {c.tx(s("IA līdzekļu grupa"), s("Group of protection devices")), text(&PersNovItem::name)}};
    case PersNovKind::Instr:
        return {{c.tx(s("Instr.nr."), s("Instr. no.")), text(&PersNovItem::code)},
                {c.tx(s("Instrukcija"), s("Instruction")), text(&PersNovItem::name)}};
    case PersNovKind::Instrum:
        return {{c.tx(s("Instrumentu grupa"), s("Group of tools")), text(&PersNovItem::group)},
                {c.tx(s("Instruments"), s("Tool")), text(&PersNovItem::name)}};
    }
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
        fields += placeFields<Entry>(
            c, [](const Entry &e) { return e.row->unit; }, [](const Entry &e) { return e.row->environment; },
            [](const Entry &e) { return e.row->workplace; });
        fields.insert(fields.size() - 1, {c.tx(s("Kolektīvie aizsardzības pasākumi"), s("Safety measures")),
                                          [](const Entry &e) { return textCell(e.row->environmentMeasures); }});
        // The protective-equipment layout counts nothing.
        if (request.kind != PersNovKind::IAL)
            fields.append({c.tx(s("Skaits"), s("Quantity")), [](const Entry &e) { return numberTextCell(e.row->count); }});
    }
    fields.append({heading::employee(c), [](const Entry &e) { return textCell(e.employee); }});

    beginSheet(sink, drPersNovLayoutName(request.kind, request.shortForm), drPersNovTitle(request), fields);
    // As in the layout: an item met twice at one workplace lists the
    // workplace's employees once, but instructions and tools bring one
    // employee a row each.
    const bool employeePerRow = request.kind == PersNovKind::Instr || request.kind == PersNovKind::Instrum;
    const PersNovRow *previous = nullptr;
    for (const PersNovRow &row : rows) {
        const bool sameWorkplace = previous && previous->item.key == row.item.key
                                   && previous->item.groupKey == row.item.groupKey
                                   && previous->strVienID == row.strVienID && previous->videID == row.videID
                                   && previous->vietaID == row.vietaID;
        previous = &row;
        if (!request.shortForm && sameWorkplace && !employeePerRow)
            continue;
        if (row.employees.isEmpty())
            addSheetRow(sink, fields, Entry{&row, {}});
        for (const QString &employee : row.employees)
            addSheetRow(sink, fields, Entry{&row, employee});
    }
    return true;
}

} // namespace risks::report
