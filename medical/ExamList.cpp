// The list of employees subject to medical examinations, by unit, with their
// harmful factors.

#include "medical/ExamReports.h"

#include "print/engine/GroupBreaks.h"
#include "print/ListFrame.h"

using namespace Qt::StringLiterals;

namespace risks::report {

namespace {

QString examListTitle()
{
    return u"Darbinieku saraksts, kuri pakļauti obligātajām veselības pārbaudēm"_s;
}

} // namespace

ReportDocument buildExamList(const Connection &db, const ExamListRequest &request, const ReportRun &run)
{
    const QList<ExamListEmployee> employees = readExamList(db, request);
    // The employee count is reported as both the number read and the total.
    run.reading(int(employees.size()), int(employees.size()));
    ReportLayout layout =
        listFrame(run.context, examListTitle());
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    constexpr qreal hiredX = 420, lastX = 530, factorsX = 40, namesX = 200;
    const TextStyle small = TextStyle{}.withSize(9);

    GroupBreaks groups(layout);
    for (const ExamListEmployee &e : employees) {
        // Once the layout reports stopped, no further employees are added; what was built so far
        // is still closed and finished below.
        if (layout.stopped())
            break;
        // Level 0 is keyed on the unit id; the lambda supplies the unit heading band with its
        // column captions and a rule below.
        groups.at(0, e.strVienID, [&] {
            Band header(BandKind::GroupHeader, 0, QStringLiteral("unit"));
            header.text(0, 8, hiredX - 10, e.unit, TextStyle{}.withSize(12).withBold())
                .text(hiredX, 12, 100, u"Pieņemts"_s, columnHeadingStyle())
                .text(lastX, 12, width - lastX, u"Pēd.med.pārb"_s, columnHeadingStyle());
            header.hlineAtBottom(0, width, 0.75);
            return QList<Band>{header.setPadding(4)};
        });
        Band employee(BandKind::Detail, 0, QStringLiteral("employee"));
        employee.text(0, 4, hiredX - 10, e.name, detailStyle().withBold())
            .text(hiredX, 4, 100, e.hired, detailStyle())
            .text(lastX, 4, width - lastX, e.lastExamination, detailStyle());
        // Keeping the employee band with the next one holds a name together with its factors band.
        layout.add(employee.setKeepWithNext());
        Band factors(BandKind::SubDetail, 0, QStringLiteral("factors"));
        factors.text(factorsX, 0, namesX - factorsX - 6, u"Veselībai kaitīgie faktori:"_s, small)
            .text(namesX, 0, width - namesX, e.annex1.join(QLatin1Char('\n')), small);
        // The second pair of lines starts 2 units below the measured bottom of the first, so a
        // long annex 1 list pushes it down.
        const qreal y = layoutBand(factors, 0).height + 2;
        factors.text(factorsX, y, namesX - factorsX - 6, u"Darba īpašie apstākļi:"_s, small)
            .text(namesX, y, width - namesX, e.annex2.join(QLatin1Char('\n')), small);
        layout.add(factors.setPadding(4).setSplittable());
    }
    // Closes the groups still open after the last employee, before the layout is finished.
    groups.closeAll();
    return layout.finish();
}

bool examListSheet(const Connection &db, const ExamListRequest &request, SheetSink &sink)
{
    // The list is Latvian in both interface languages; so are its headings.
    const PrintContext c = request.context.latvian();
    using E = ExamListEmployee;
    const SheetFields<E> fields{
        {heading::unit(c), [](const E &e) { return textCell(e.unit); }},
        {heading::employee(c), [](const E &e) { return textCell(e.name); }},
        {c.tx(u"Pieņemts"_s, u"Hired"_s), [](const E &e) { return dateTextCell(e.hired); }},
        {c.tx(u"Pēd.med.pārb"_s, u"Last examination"_s), [](const E &e) { return dateTextCell(e.lastExamination); }},
        {c.tx(u"Veselībai kaitīgie faktori"_s, u"Harmful factors"_s), [](const E &e) { return linesCell(e.annex1); }},
        {c.tx(u"Darba īpašie apstākļi"_s, u"Special conditions"_s), [](const E &e) { return linesCell(e.annex2); }},
    };
    // As the printout, written with its headings when nobody qualifies.
    writeSheet(sink, examListTitle(), examListTitle(), fields, readExamList(db, request));
    // The read result goes straight to writeSheet, and true is returned whether or not any
    // employee was found.
    return true;
}

} // namespace risks::report
