/*
 * Writes the instruction journal as a worksheet. The same JournalReader supplies the rows, and a
 * list of field definitions maps each numbered row to its cells. The fields are built first and
 * beginSheet writes their headings. Then each batch's rows go to addSheetRow in reader order,
 * numbered per unit as in the printed journal.
 */
#include "reports/journal/JournalSheet.h"

#include "reports/drvieta/DrVietaParts.h"
#include "reports/journal/JournalData.h"
#include "reports/journal/JournalLayout.h"

namespace risks::report {

namespace {

// A row with its number within its unit, as the journal prints it.
struct Numbered
{
    // Points into the current batch and is used only while addSheetRow handles that row.
    const JournalRow *row;
    int number;
};

} // namespace

bool journalSheet(const Connection &db, const JournalRequest &request, SheetSink &sink)
{
    JournalReader reader(db, request);
    // Mirrors buildJournal: an empty selection yields false, except for chosen employees.
    if (reader.rowCount() == 0 && request.scope != JournalScope::Employees)
        return false;
    // The journal has no English variant, nor have its headings.
    const PrintContext c = request.context.latvian();
    // Builds a field from a JournalRow member pointer, trimming the text, so one lambda serves
    // first name, surname, personal code and position.
    const auto text = [](QString JournalRow::*member) {
        return [member](const Numbered &n) { return textCell((n.row->*member).trimmed()); };
    };
    SheetFields<Numbered> fields{
        {heading::unit(c), [](const Numbered &n) { return textCell(n.row->unit); }},
        {c.tx(QStringLiteral("N.p.k."), QStringLiteral("No.")), [](const Numbered &n) -> QVariant { return n.number; }},
        {c.tx(QStringLiteral("Datums"), QStringLiteral("Date")),
         [date = request.rowDate](const Numbered &) -> QVariant { return date.isValid() ? QVariant(date) : QVariant(); }},
    };
    // Only the named form gets separate name and code columns; the sample form goes straight to
    // the position column.
    if (request.form == JournalForm::Names)
        fields += SheetFields<Numbered>{
            {c.tx(QStringLiteral("Vārds"), QStringLiteral("Name")), text(&JournalRow::vards)},
            {c.tx(QStringLiteral("Uzvārds"), QStringLiteral("Surname")), text(&JournalRow::uzvards)},
            {c.tx(QStringLiteral("Personas kods"), QStringLiteral("Personal code")), text(&JournalRow::persKods)},
        };
    fields += SheetFields<Numbered>{
        {c.tx(QStringLiteral("Amats"), QStringLiteral("Position")), text(&JournalRow::amats)},
        {c.tx(QStringLiteral("Instr.num."), QStringLiteral("Instr. no.")),
         [](const Numbered &n) { return textCell(instructionCodesText(n.row->instructions)); }},
        {c.tx(QStringLiteral("Instr.veids"), QStringLiteral("Instr. kind")),
         [kind = request.instructionKind](const Numbered &) { return textCell(kind); }},
        {c.tx(QStringLiteral("Instruktāžu veica"), QStringLiteral("Instructed by")),
         [who = request.instructors](const Numbered &) { return linesCell(who); }},
    };
    QString title = journalTitle();
    if (request.form == JournalForm::Sample)
        title += QStringLiteral(" (Paraugs)");
    beginSheet(sink, title, title, fields);
    // The numbering starts again with each unit, as in the journal.
    qint64 unit = -1;
    int number = 0;
    // Rows come sorted by unit key, so a change of key marks a new unit. For example, keys 5, 5, 7
    // are numbered 1, 2, 1.
    while (std::optional<QList<JournalRow>> batch = reader.next())
        for (const JournalRow &row : std::as_const(*batch)) {
            if (row.strVienID != unit) {
                unit = row.strVienID;
                number = 0;
            }
            addSheetRow(sink, fields, Numbered{&row, ++number});
        }
    // True even when the reader yields no rows, which happens only for chosen employees.
    return true;
}

} // namespace risks::report
