/*
 * Lays out the three request-driven protective-equipment reports and the organisation-wide report
 * of issues under removed groups, each as a printed document and as a workbook sheet. Every
 * printed builder first reads all its rows through the PpeReportData readers, passes the count to
 * the run, opens a list frame, attaches the layout to the run and then adds bands row by row,
 * checking layout.stopped() before each row. The grouped lists pass each row's group key and a
 * header-building lambda to GroupBreaks::at, and call closeAll before finish(). The sheet
 * functions reuse the same readers, with field lists pairing a heading with a cell lambda.
 */
#include "ppe/PpeReports.h"

#include "data/Dati.h"
#include "print/engine/GroupBreaks.h"

using namespace Qt::StringLiterals;

namespace risks::report {

namespace {

// A page footer with an explanation above the page number.
Band explainedFooter(const QString &explanation, qreal width)
{
    // The explanation is laid out first so its measured height can place the page number.
    Band footer(BandKind::PageFooter, 0, QStringLiteral("pageFooter"));
    footer.text(0, 6, width, explanation, TextStyle{}.withSize(8).withItalic());
    // The page number sits 4 points below the explanation as laid out, so an explanation that
    // wraps onto more lines moves the number down instead of overlapping it.
    const qreal y = layoutBand(footer, 0).height + 4;
    footer.pageNumber(QRectF(0, y, width, 0), TextStyle(frameStyle()).aligned(Qt::AlignHCenter));
    return footer;
}

// The subtitle defaults to empty, which the inventory list uses.
ListFrameOptions frameOptions(QPageLayout::Orientation orientation, bool printDate, const QString &subtitle = {})
{
    ListFrameOptions options;
    options.orientation = orientation;
    options.printDate = printDate;
    options.subtitle = subtitle;
    return options;
}

QString persIALidzTitle()
{
    return u"Personāla individuālo aizsardzības līdzekļu novērtējums"_s;
}

QString invIALidzTitle()
{
    return u"Individuālie aizsardzības līdzekļi - inventarizācijas saraksts"_s;
}

QString novecIALidzTitle()
{
    return u"Izsniegto individuālo aizsardzības līdzekļu lietošanas derīguma kontrole"_s;
}

QString novecIALidzSubtitle(const NovecIALidzRequest &request)
{
    // Same dd.MM.yyyy form as the selection windows' date boxes.
    return u"IA līdzekļi, kuriem lietošanas derīgums beigsies pēc "_s
           + request.controlDate.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Returns nullopt when the reader finds no employee, so the caller can report an empty selection
// instead of printing an empty frame.
std::optional<ReportDocument> buildPersIALidz(const Connection &db, const PersIALidzRequest &request,
                                              const ReportRun &run)
{
    const QList<PersIALEmployee> employees = readPersIALidz(db, request);
    if (employees.isEmpty())
        return std::nullopt;
    run.reading(int(employees.size()), int(employees.size()));
    // The subtitle is the unit of the first employee read.
    ReportLayout layout = listFrame(run.context, persIALidzTitle(),
                                    frameOptions(QPageLayout::Portrait, request.printDate, employees.first().unit));
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    // Room at the right for the employee to sign and date each group.
    const qreal signX = width - 220, dateX = width - 90;

    // One group per employee: the header carries the name and the signature and date headings, and
    // each linked group follows as a detail band with its items as sub-details.
    for (const PersIALEmployee &e : employees) {
        if (layout.stopped())
            break;
        Band header(BandKind::GroupHeader, 0, QStringLiteral("employee"));
        // The name stops 10 points before the signature column. With a body width of 520, signX is
        // 300 and dateX 430, so the name gets 290 points.
        header.text(0, 8, signX - 10, e.name, groupStyle())
            .text(signX, 10, 120, u"Paraksts"_s, columnHeadingStyle())
            .text(dateX, 10, 90, u"Datums"_s, columnHeadingStyle());
        // The header is given its laid-out height plus 2 points of space below.
        header.setHeight(layoutBand(header, 0).height + 2);
        layout.beginGroup(header);
        for (const PersIALGroup &g : e.groups) {
            // Groups from which nothing was issued are skipped unless allGroups is set; the
            // employee header is printed even when every group is skipped.
            if (g.issuedItems.isEmpty() && !request.allGroups)
                continue;
            Band group(BandKind::Detail, 0, QStringLiteral("group"));
            group.text(20, 4, signX - 30, g.name, detailStyle().withBold());
            // Both signature rules are drawn at the bottom edge of the group name's text.
            const qreal rule = layoutBand(group, 0).height;
            // One rule runs from signX to 15 points before dateX for the signature, the other from
            // dateX to the right edge for the date.
            group.hline(rule, signX, dateX - 15, 0.5).hline(rule, dateX, width, 0.5);
            // Keep-with-next is asked for only when item lines follow, so a group without items
            // does not pull the next band along with it.
            layout.add(group.setKeepWithNext(!g.issuedItems.isEmpty()).setPadding(2));
            for (const QString &item : g.issuedItems)
                layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("item")).text(40, 0, signX - 50, item, detailStyle()));
        }
        layout.endGroup();
    }

    // The receipt needs both the signature option and Employee scope; with Unit scope the option
    // has no effect.
    if (request.signature && request.scope == PersIALidzRequest::Scope::Employee) {
        const TextStyle small = TextStyle{}.withSize(8);
        Band receipt(BandKind::Summary, 0, QStringLiteral("receipt"));
        // Fixed offsets inside the band: the dotted date at 30 with its caption at 46, then the
        // acceptance text at 76 beside a signature line at x 260, and under it at 92 the first
        // employee's name, centred.
        receipt.text(0, 30, 250, QStringLiteral("......  .  ......  .  ............."), detailStyle())
            .text(0, 46, 250, QStringLiteral("dat.     mēn.     gads"), small)
            .text(0, 76, 250, u"Saņēmu un apņemos lietot:"_s, detailStyle())
            .text(260, 76, 300, QStringLiteral("....................................................."), detailStyle())
            .text(260, 92, 300, employees.first().name, TextStyle(small).aligned(Qt::AlignHCenter));
        layout.add(receipt.setPadding(6));
    }
    return layout.finish();
}

// Always returns a document: with no rows the frame, column heading and footer are still printed.
ReportDocument buildInvIALidz(const Connection &db, const InvIALidzRequest &request, const ReportRun &run)
{
    const QList<InvIALRow> rows = readInvIALidz(db, request);
    run.reading(int(rows.size()), int(rows.size()));
    ReportLayout layout = listFrame(run.context, invIALidzTitle(),
                                    frameOptions(QPageLayout::Landscape, request.printDate));
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    layout.setPageFooter(explainedFooter(
        u"Paskaidrojums: Drukāti tiek tikai individuālie aizsardzības līdzekļi, kuriem ir ievadīts iegādes datums"_s,
        width));
    const QList<Column> columns = ppeStockColumns(width);
    layout.addColumnHeader(columnHeadingBand(columns, width));
    GroupBreaks groups(layout);
    for (const InvIALRow &row : rows) {
        if (layout.stopped())
            break;
        // The code and the name are joined with a NUL character so that pairs such as "A"+"BC" and
        // "AB"+"C" give different keys.
        groups.at(0, row.groupCode + QChar(0) + row.group,
                  [&] { return QList<Band>{ppeStockGroupHeader(columns, width, row.groupCode, row.group)}; });
        // With dashForZero set, zero counts print as "-"; the first text is empty, so item lines
        // leave the code column blank.
        layout.add(rowBand(columns, ppeStockTexts(row.item, true)));
    }
    groups.closeAll();
    return layout.finish();
}

ReportDocument buildNovecIALidz(const Connection &db, const NovecIALidzRequest &request, const ReportRun &run)
{
    const QList<NovecIALRow> rows = readNovecIALidz(db, request);
    run.reading(int(rows.size()), int(rows.size()));
    ReportLayout layout =
        listFrame(run.context, novecIALidzTitle(),
                  frameOptions(QPageLayout::Landscape, request.printDate, novecIALidzSubtitle(request)));
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    layout.setPageFooter(explainedFooter(u"Paskaidrojums: Drukāti tiek tikai izsniegtie individuālie aizsardzības "
                                           "līdzekļi un kuru lietošanas derīgums beigsies pēc uzdotā datuma."_s,
                                         width));
    // Positions are fixed in points; only the last column stretches, taking whatever the body
    // width leaves after 900.
    const QList<Column> columns{
        {0, 70, u"Kods"_s},
        {76, 520, u"Nosaukums"_s},
        {700, 90, u"Izsn.dat."_s},
        {796, 80, u"Izsniegts"_s, Qt::AlignRight},
        {900, width - 900, u"Derīgs līdz"_s},
    };
    layout.addColumnHeader(columnHeadingBand(columns, width));
    // The employees under their item, which stands indented under its group.
    QList<Column> details = columns.mid(1);
    // The employee column moves from 76 to 116 and widens from 520 to 580, so it still ends at
    // 696, just before the date column at 700.
    details.first().x = 116;
    details.first().width = 580;
    GroupBreaks groups(layout);
    for (const NovecIALRow &row : rows) {
        if (layout.stopped())
            break;
        // Two levels: level 0 is the group at x 0 and 76, level 1 is the item at x 96, and the
        // employee lines at x 116 indent once more.
        groups.at(0, row.groupCode + QChar(0) + row.group, [&] {
            Band header(BandKind::GroupHeader, 0, QStringLiteral("group"));
            header.text(0, 6, 70, row.groupCode, groupStyle()).text(76, 6, width - 76, row.group, groupStyle());
            return QList<Band>{header.setPadding(2)};
        });
        // The item key is the name alone; it is used as level 1 under its group.
        groups.at(1, row.item, [&] {
            Band header(BandKind::GroupHeader, 0, QStringLiteral("item"));
            header.text(96, 2, 600, row.item, detailStyle().withBold());
            return QList<Band>{header.setPadding(1)};
        });
        // The four texts match the four columns of details, in order.
        layout.add(rowBand(details, {row.employee, row.issued, row.pieces, row.validUntil}));
    }
    groups.closeAll();
    return layout.finish();
}

// Returns false, without starting a sheet, when no employee is read.
bool persIALidzSheet(const Connection &db, const PersIALidzRequest &request, SheetSink &sink)
{
    const QList<PersIALEmployee> employees = readPersIALidz(db, request);
    if (employees.isEmpty())
        return false;
    // Latvian in both interface languages, as the printout.
    const PrintContext c = request.context.latvian();
    // An employee whose groups are all left out keeps a row, as the printout
    // keeps the name.
    using Row = std::pair<const PersIALEmployee *, const PersIALGroup *>;
    // The fields take the pair of pointers; a null group pointer gives empty group cells, leaving
    // only unit and employee filled. The pointers refer into employees, which outlives every row
    // written.
    const SheetFields<Row> fields{
        {heading::unit(c), [](const Row &r) { return textCell(r.first->unit); }},
        {heading::employee(c), [](const Row &r) { return textCell(r.first->name); }},
        {c.tx(u"Grupas kods"_s, u"Group code"_s), [](const Row &r) { return textCell(r.second ? r.second->code : QString()); }},
        {c.tx(u"IA līdzekļu grupa"_s, u"Group of protection devices"_s),
         [](const Row &r) { return textCell(r.second ? r.second->name : QString()); }},
        {c.tx(u"Izsniegtie IA līdzekļi"_s, u"Issued protection devices"_s),
         [](const Row &r) { return linesCell(r.second ? r.second->issuedItems : QStringList()); }},
    };
    beginSheet(sink, persIALidzTitle(), persIALidzTitle(), fields);
    for (const PersIALEmployee &e : employees) {
        // any records whether at least one group row was written for this employee, using the same
        // filter as the printout.
        bool any = false;
        for (const PersIALGroup &g : e.groups)
            if (!g.issuedItems.isEmpty() || request.allGroups) {
                addSheetRow(sink, fields, Row{&e, &g});
                any = true;
            }
        if (!any)
            addSheetRow(sink, fields, Row{&e, nullptr});
    }
    return true;
}

bool invIALidzSheet(const Connection &db, const InvIALidzRequest &request, SheetSink &sink)
{
    // Always writes the sheet and returns true, even when no item qualifies.
    writeSheet(sink, invIALidzTitle(), invIALidzTitle(), ppeStockSheetFields(request.context.latvian()),
               readInvIALidz(db, request));
    return true;
}

bool novecIALidzSheet(const Connection &db, const NovecIALidzRequest &request, SheetSink &sink)
{
    const PrintContext c = request.context.latvian();
    // Turns a pointer to one of the row's QString members into a cell lambda reading that member,
    // so plain text columns need no lambda each.
    const auto text = [](QString NovecIALRow::*member) {
        return [member](const NovecIALRow &r) { return textCell(r.*member); };
    };
    const SheetFields<NovecIALRow> fields{
        {c.tx(u"Grupas kods"_s, u"Group code"_s), text(&NovecIALRow::groupCode)},
        {c.tx(u"Grupa"_s, u"Group"_s), text(&NovecIALRow::group)},
        {c.tx(u"IA līdzeklis"_s, u"Protection device"_s), text(&NovecIALRow::item)},
        {heading::employee(c), text(&NovecIALRow::employee)},
        {c.tx(u"Izsn.dat."_s, u"Issued on"_s), [](const NovecIALRow &r) { return dateTextCell(r.issued); }},
        {c.tx(u"Izsniegts"_s, u"Issued"_s), [](const NovecIALRow &r) { return numberTextCell(r.pieces); }},
        {c.tx(u"Derīgs līdz"_s, u"Valid until"_s), [](const NovecIALRow &r) { return dateTextCell(r.validUntil); }},
    };
    // The sheet's second title adds the subtitle, so the control date appears in the workbook as
    // it does on the printout.
    writeSheet(sink, novecIALidzTitle(), novecIALidzTitle() + u": "_s + novecIALidzSubtitle(request),
               fields, readNovecIALidz(db, request));
    return true;
}

// Reads through the main data module's connection and takes no selection; the frame is opened
// without options.
ReportDocument QRepIALAtblstiba(TDM &dm, const ReportRun &run)
{
    const QList<AtbilstibaRow> rows = readIALAtbilstiba(dm.ADOConnection1);
    run.reading(int(rows.size()), int(rows.size()));
    ReportLayout layout = listFrame(run.context, u"Izsniegto IA līdzekļu darbiniekam piekārtotajām IA grupām"_s);
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    layout.setPageFooter(explainedFooter(u"Paskaidrojums: Drukāti tiek IA līdzelļi, kuri izsniegti darbiniekiem "
                                           "sakarā ar agrāk piekārtotajām grupām, bet vēlāk šīs grupas ir likvidētas."_s,
                                         width));
    const QList<Column> columns{{20, 380, u"IA līdzeklis"_s}, {410, width - 410, u"IA grupa"_s}};
    layout.addColumnHeader(columnHeadingBand(columns, width));
    GroupBreaks groups(layout);
    for (const AtbilstibaRow &row : rows) {
        if (layout.stopped())
            break;
        // The group key is the employee's ID, not the name, so two employees of the same name get
        // separate headers.
        groups.at(0, row.personalsID, [&] {
            Band header(BandKind::GroupHeader, 0, QStringLiteral("employee"));
            header.text(0, 6, 400, row.employee, groupStyle())
                .text(410, 8, width - 410, row.unit, detailStyle().withItalic());
            return QList<Band>{header.setPadding(2)};
        });
        layout.add(rowBand(columns, {row.item, row.group}));
    }
    groups.closeAll();
    return layout.finish();
}

bool QRepIALAtblstibaSheet(TDM &dm, const PrintContext &, SheetSink &sink)
{
    // Latvian in both interface languages, as the printout.
    const SheetFields<AtbilstibaRow> fields{
        {u"Darbinieks"_s, [](const AtbilstibaRow &r) { return textCell(r.employee); }},
        {u"Struktūrvienība"_s, [](const AtbilstibaRow &r) { return textCell(r.unit); }},
        {u"IA līdzeklis"_s, [](const AtbilstibaRow &r) { return textCell(r.item); }},
        {u"IA grupa"_s, [](const AtbilstibaRow &r) { return textCell(r.group); }},
    };
    // The same title serves as both of writeSheet's title arguments.
    const QString title = u"Izsniegto IA līdzekļu darbiniekam piekārtotajām IA grupām"_s;
    writeSheet(sink, title, title, fields, readIALAtbilstiba(dm.ADOConnection1));
    return true;
}

} // namespace risks::report
