/*
 * Lays out the printed instruction journal on a landscape page with a title frame. Each unit gets
 * a heading and a column header, followed by one framed row per employee. JournalLayout keeps its
 * state in Private; callers construct it, call add for each row in unit order, then call finish
 * once. buildJournal drives a JournalReader through its batches into the layout, reporting
 * progress to the run and stopping when the run or the layout stops. readJournalRows reads every
 * batch into one list without laying anything out.
 */
#include "reports/journal/JournalLayout.h"

#include "reports/drvieta/DrVietaParts.h"
#include "print/engine/GroupBreaks.h"
#include "print/engine/Table.h"

namespace risks::report {

namespace {

// The cells between the rules: number, date, person, codes, kind,
// instructors, and the two signatures up to the right margin.
QList<TableColumn> columns(qreal right)
{
    // Each cell is an x and a width in the body. Each cell starts where the previous one ends
    // (0+37=37, 37+62=99, 99+272=371, … 764+86=850), and the last cell takes what remains up to
    // right.
    return {{0, 37, Qt::AlignRight}, {37, 62, Qt::AlignHCenter}, {99, 272, Qt::AlignLeft, smallBold},
            {371, 103},              {474, 110},                 {584, 180},
            {764, 86},               {850, right - 850}};
}

} // namespace

QString journalTitle()
{
    return QString::fromUtf8("Darba aizsardzības instruktāžu reģistrācija darba vietā");
}

struct JournalLayout::Private
{
    // Members are initialised in declaration order. layout is built before groups and width, which
    // read it, and width before cells, which are sized from it.
    Private(const JournalRequest &request, const ReportRun &run)
        : request(request), layout(journalTitle(), pageSetup()), groups(layout), width(layout.bodyWidth()),
          cells(columns(width))
    {
        run.attach(layout);
        addFrame();
    }

    static PageSetup pageSetup()
    {
        PageSetup setup = PageSetup::landscape();
        setup.marginsMm = QMarginsF(15, 15, 20, 10); // left, top, right, bottom
        return setup;
    }
    void addFrame();
    Band unitHeading(const QString &unit) const;
    Band columnHeader() const;

    JournalRequest request;
    ReportLayout layout;
    GroupBreaks groups;
    qreal width;
    QList<TableColumn> cells;
    int number = 0;
};

void JournalLayout::Private::addFrame()
{
    // The top line splits the body into halves: the logo and optional print date on the left, the
    // organisation right-aligned on the right. The title text runs below them across the full
    // width.
    const qreal half = width / 2;
    const QImage logo = reportLogo(request.secondLogo);
    // The second logo is drawn 27 lower than the first.
    const qreal logoTop = request.secondLogo ? 27 : 0;
    Band title(BandKind::Title, 0, QStringLiteral("title"));
    title.picture(QRectF(0, logoTop, logo.width(), logo.height()), logo, Band::PictureFit::Unscaled)
        .text(logo.width() + 10, 0, half - logo.width() - 20,
              request.titleDate ? request.context.printDateText() : QString(), small)
        .text(half, 0, half, request.context.organisation, TextStyle(small).withBold().aligned(Qt::AlignRight))
        .text(0, 30, width, journalTitle(), TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter));
    // The sample form adds a "Paraugs" line under the title at the same size.
    if (request.form == JournalForm::Sample)
        title.text(0, 56, width, QStringLiteral("Paraugs"), TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter));
    layout.setTitle(title.setPadding(8));
    layout.setPageFooter(pageNumberFooter(width));
}

Band JournalLayout::Private::unitHeading(const QString &unit) const
{
    // The chosen spacing widens the room under the heading.
    const TextStyle heading = TextStyle{}.withSize(12).withBold();
    // The baseline is 8 below the band top plus the font ascent, so label and unit name share one
    // line. The unit name starts 8 after the label's measured width plus 2.
    const qreal baseline = 8 + styleMetrics(heading).metrics.ascent();
    const QString label = QString::fromUtf8("Uzņēmuma struktūrvienība:");
    const qreal labelWidth = styleMetrics(heading).metrics.horizontalAdvance(label) + 2;
    // The band height grows by 10 per spacing step: spacing 0 gives 40, and spacing 3 gives 70.
    return Band(BandKind::GroupHeader, 40 + 10 * request.spacing, QStringLiteral("unit"))
        .baselineText(0, baseline, labelWidth, label, heading)
        .baselineText(labelWidth + 8, baseline, width - labelWidth - 8, unit, heading);
}

Band JournalLayout::Private::columnHeader() const
{
    const QString person = request.form == JournalForm::Sample ? QStringLiteral("Amats")
                                                                : QStringLiteral("Vārds, uzvārds, pers.kods, amats");
    const QStringList texts{QStringLiteral("N.p.k."),      QStringLiteral("Datums"),
                            person,                        QStringLiteral("Instr.num."),
                            QStringLiteral("Instr.veids"), QString::fromUtf8("Instruktāžu veica"),
                            QStringLiteral("Paraksts"),    QString::fromUtf8("Instruētās pers.paraksts")};
    // The header copies the row cell geometry so headings line up with the rows. All headings are
    // centred and bold, except the number heading, which uses the small style, and the last
    // heading, which is right-aligned.
    QList<TableColumn> header = cells;
    for (TableColumn &c : header) {
        c.align = Qt::AlignHCenter;
        c.style = smallBold;
    }
    header.first().style = small;
    header.last().align = Qt::AlignRight;
    TableRowRules rules;
    rules.frame = true;
    Band band = tableRow(header, texts, smallBold, QStringLiteral("columnHeader"), rules);
    // The header is not splittable, so it is never broken across a page.
    return band.setSplittable(false);
}

JournalLayout::JournalLayout(const JournalRequest &request, const ReportRun &run)
    : d(std::make_unique<Private>(request, run))
{
}

JournalLayout::~JournalLayout() = default;

bool JournalLayout::stopped() const
{
    return d->layout.stopped();
}

void JournalLayout::add(const JournalRow &row)
{
    // Once the layout has stopped, further rows are ignored.
    if (stopped())
        return;
    // Heading and column header open each unit and come again at the top of
    // every page the unit goes on to; only the first opening restarts the
    // numbering.
    if (d->groups.at(0, row.strVienID, [&] { return QList<Band>{d->unitHeading(row.unit), d->columnHeader()}; }))
        d->number = 0;
    const JournalRequest &r = d->request;
    // The number is incremented before use, so a unit's first row prints "1.". An invalid rowDate
    // prints as an empty string. The two empty cells at the end are left blank for the signatures.
    const QStringList texts{QString::number(++d->number) + QLatin1Char('.'),
                            r.rowDate.toString(QStringLiteral("dd.MM.yyyy")),
                            journalPersonText(row, r.form),
                            instructionCodesText(row.instructions),
                            r.instructionKind,
                            r.instructors.join(QLatin1Char('\n')),
                            {},
                            {}};
    TableRowRules rules;
    rules.frame = true;
    // A row is a signed entry: it moves whole to the next page rather than
    // leaving its last lines overleaf.
    d->layout.add(tableRow(d->cells, texts, small, QStringLiteral("row"), rules).setSplittable(false));
}

ReportDocument JournalLayout::finish()
{
    // Open unit groups are closed before the document is finished.
    d->groups.closeAll();
    return d->layout.finish();
}

// An empty selection returns nullopt before any layout is built, unless the scope is chosen
// employees, whose journal has the frame and no rows. Progress counts the rows handed out, so done
// reaches total with the last batch. A false answer from run.reading, or a stopped layout, ends
// both loops. Either way, what has been laid out so far is finished and returned.
std::optional<ReportDocument> buildJournal(const Connection &db, const JournalRequest &request, const ReportRun &run)
{
    JournalReader reader(db, request);
    const int total = reader.rowCount();
    if (total == 0 && request.scope != JournalScope::Employees)
        return std::nullopt;
    JournalLayout layout(request, run);
    int done = 0;
    while (std::optional<QList<JournalRow>> batch = reader.next()) {
        done += int(batch->size());
        if (!run.reading(done, total))
            break;
        for (const JournalRow &row : std::as_const(*batch)) {
            layout.add(row);
            if (layout.stopped())
                break;
        }
        if (layout.stopped())
            break;
    }
    return layout.finish();
}

// Reads every batch with its instructions. Unlike buildJournal, it gives an empty list rather than
// nothing for an empty selection, and it reports no progress.
QList<JournalRow> readJournalRows(const Connection &db, const JournalRequest &request)
{
    JournalReader reader(db, request);
    QList<JournalRow> rows;
    while (std::optional<QList<JournalRow>> batch = reader.next())
        rows << *batch;
    return rows;
}

} // namespace risks::report
