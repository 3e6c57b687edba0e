// The landscape table form QRepDrVietaNew: one page per workplace, the risk
// table, the workers' table with room to sign, and the signatures. Its texts
// are Latvian in both interface languages.

#include "reports/drvieta/DrVietaLayouts.h"
#include "reports/drvieta/DrVietaParts.h"
#include "print/engine/Table.h"

#include <QImage>

namespace risks::report {

namespace {

// The rules of the risk table; the texts start 3 units right of them.
constexpr qreal tableRight = 988;

// Columns are given as start and width. Without causes, the risk column runs 149..429. With
// causes, it runs 149..269 and the cause column fills 269..429. Then come the criteria at
// 429..589, the level at 589..665 and the measures at 665..988.
QList<TableColumn> riskColumns(bool causes)
{
    QList<TableColumn> columns{{0, 149}, {149, causes ? 120.0 : 280.0}};
    if (causes)
        columns << TableColumn{269, 160};
    // The assessed level's column is wide enough for its heading in one
    // word; the measures column takes the rest.
    columns << TableColumn{429, 160} << TableColumn{589, 76} << TableColumn{665, tableRight - 665};
    return columns;
}

// The name column runs 0..197, the instructions 197..697, the acknowledgement 697..933, and the
// date 933..988, which is 55 units wide.
const QList<TableColumn> workerColumns{{0, 197}, {197, 500}, {697, 236}, {933, tableRight - 933}};

QString measuresText(const DrRisk *risk)
{
    // Three sections follow in a fixed order: harms, protection-device groups, then measures. A
    // null risk, or an empty list, prints that section's "Nav nepieciešam…" line instead. Measures
    // are numbered from 1 with no space after the dot, as in "1.text".
    QStringList lines;
    if (!risk || risk->harms.isEmpty()) {
        lines << QStringLiteral("OVP: Nav nepieciešams");
    } else {
        lines << QStringLiteral("OVP:");
        for (const DrHarm &harm : risk->harms)
            lines << harm.text.trimmed();
    }
    if (!risk || risk->groups.isEmpty()) {
        lines << QStringLiteral("IAL Grupas: Nav nepieciešams");
    } else {
        lines << QStringLiteral("IAL Grupas:");
        for (const DrGroup &group : risk->groups)
            lines << group.name.trimmed();
    }
    if (!risk || risk->measures.isEmpty()) {
        lines << QStringLiteral("Riska samazināšanas pasākumi: Nav nepieciešami");
    } else {
        lines << QStringLiteral("Riska samazināšanas pasākumi:");
        int n = 0;
        for (const QString &measure : risk->measures)
            lines << QString::number(++n) + QLatin1Char('.') + measure.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

QString instructionsText(const DrWorker *worker, bool names)
{
    // A null worker, or one with no instructions, gives the same fixed text. With names off, only
    // the codes line from instructionCodesText is printed.
    if (!worker || worker->instructions.isEmpty())
        return QStringLiteral("Nav nepieciešamas");
    if (!names)
        return instructionCodesText(worker->instructions);
    QStringList lines;
    for (const DrInstruction &i : worker->instructions) {
        const QString code = i.code.trimmed();
        // A code that trims to empty leaves the name alone. Otherwise the line reads "code.name"
        // with no space, as in "A1.Fire".
        lines << (code.isEmpty() ? i.name.trimmed() : code + QLatin1Char('.') + i.name.trimmed());
    }
    return lines.join(QLatin1Char('\n'));
}

// The table form builds its title from drVietaTitle(false), so it is Latvian whatever the
// interface language.
class TableLayout : public DrVietaLayout
{
public:
    TableLayout(const DrVietaRequest &request, const ReportRun &run)
        : m_request(request), m_layout(drVietaTitle(false), pageSetup(request))
    {
        run.attach(m_layout);
        m_width = m_layout.bodyWidth();
        addFrame();
    }

    void add(const DrWorkplace &w) override;
    ReportDocument finish() override;
    bool stopped() const override { return m_layout.stopped(); }

private:
    static PageSetup pageSetup(const DrVietaRequest &request)
    {
        PageSetup setup = PageSetup::landscape();
        setup.marginsMm = QMarginsF(15, 15, 20, 10);
        setup.firstPageNumber = request.firstPage;
        return setup;
    }
    void addFrame();
    // Opens a table under the frame begun for it: its header row heads the
    // table on every page it reaches, framed on its own there.
    void beginTable(const Band &header)
    {
        // The copy is boxed down to its bottom at full table width. Each beginGroup here is paired
        // with an endGroup after the rows.
        Band repeated = header;
        repeated.boxToBottom(0, 0, tableRight, 1);
        GroupOptions options;
        options.repeatHeader = true;
        m_layout.beginGroup(repeated, options);
    }
    Band headingLine(const QString &name, const QString &label, const QString &text, const TextStyle &textStyle,
                     qreal height = 0) const;

    DrVietaRequest m_request;
    ReportLayout m_layout;
    qreal m_width = 0;
};

void TableLayout::addFrame()
{
    const qreal half = m_width / 2;
    Band title(BandKind::Title, 0, QStringLiteral("title"));
    const QImage picture = reportLogo(m_request.secondLogo);
    // The second logo is drawn 27 units lower than the first. The date text starts 10 units right
    // of the logo's width, whichever logo is shown.
    const qreal logoTop = m_request.secondLogo ? 27 : 0;
    title.picture(QRectF(0, logoTop, picture.width(), picture.height()), picture, Band::PictureFit::Unscaled)
        .text(picture.width() + 10, 0, half - picture.width() - 20, titleDateText(m_request), TextStyle{}.withSize(8))
        .text(half, 0, half, m_request.context.organisation, TextStyle{}.withSize(8).withBold().aligned(Qt::AlignRight))
        .text(0, 30, m_width, drVietaTitle(false), TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter))
        .setPadding(8);
    m_layout.setTitle(title);
    m_layout.setPageFooter(pageNumberFooter(m_width));
}

Band TableLayout::headingLine(const QString &name, const QString &label, const QString &text,
                              const TextStyle &textStyle, qreal height) const
{
    // Label and text on one baseline, whatever their sizes.
    constexpr qreal textX = 290;
    // The shared baseline sits at bold12's ascent plus 2. Texts in smaller styles line up with the
    // bold12 label on it.
    const qreal baseline = 2 + styleMetrics(bold12).metrics.ascent();
    Band band(BandKind::GroupHeader, height, name);
    band.baselineText(0, baseline, textX - 10, label, bold12)
        .baselineText(textX, baseline, m_width - textX, text, textStyle);
    return band;
}

void TableLayout::add(const DrWorkplace &w)
{
    if (stopped())
        return;
    // Each workplace on a page of its own (the first under the title); the
    // band that opens it grows with the chosen spacing.
    GroupOptions options;
    options.newPage = true;
    options.repeatHeader = false;
    // The first header grows by 10 units per spacing step, so spacing 2 makes it 41 units tall.
    QList<Band> headers{
        headingLine(QStringLiteral("unit"), QStringLiteral("Uzņēmuma struktūrvienība:"), w.unit, bold12,
                    21 + 10 * m_request.spacing),
        headingLine(QStringLiteral("environment"), QStringLiteral("Darba vide:"), w.environment, bold12),
        headingLine(QStringLiteral("workplace"), QStringLiteral("Darba vieta/darba veids:"), w.workplace, bold12),
    };
    if (m_request.collectiveMeasures)
        headers << headingLine(QStringLiteral("measures"), QStringLiteral("Kolektīvie aizs.pasākumi:"),
                               w.environmentMeasures, TextStyle{}.withSize(10));
    if (m_request.description)
        headers << headingLine(QStringLiteral("description"), QStringLiteral("Darba vietas/darba veida apraksts:"),
                               w.description, TextStyle{}.withSize(10));
    // This group stays open until the final endGroup in add. The risk group and the workers group
    // nest inside it.
    m_layout.beginGroup(headers, options);
    // The picture is added only when both description and picture are ticked, and it is kept with
    // the gap and table that follow.
    if (m_request.description && m_request.picture)
        if (const std::optional<Band> picture = pictureBand(w.picture, w.workplace, QSizeF(m_width, m_layout.printableHeight())))
            m_layout.add(Band(*picture).setKeepWithNext());

    // The risk table, boxed; the risks not assessed inside the same frame.
    const QList<TableColumn> columns = riskColumns(m_request.causes);
    QStringList headings{QStringLiteral("Darba vides\nriska faktori"),
                         QStringLiteral("Kas var radīt risku\nnodarbināto drošībai\nun veselībai")};
    if (m_request.causes)
        headings << QStringLiteral("Cēlonis");
    headings << QStringLiteral("Vērtēšanas kritēriji") << QStringLiteral("Novērtējums")
             << QStringLiteral("Darba aizsardzības pasākumi riska faktoru\nnovēršanai/samazināšanai un kontrolei\n"
                               "(ieskaitot IAL un OVP)");
    // An 8-unit gap is kept with the table, so it never ends a page on its own.
    m_layout.add(Band(BandKind::GroupHeader, 8, QStringLiteral("gap")).setKeepWithNext());
    m_layout.beginFrame(0, tableRight);
    // A table going on overleaf shows its header row again; the last row
    // never goes there alone.
    beginTable(tableRow(columns, headings, smallBold, QStringLiteral("riskHeader")));
    // A null risk gives an empty row whose measures cell holds only the "not needed" lines.
    // beforeLast ties the second-to-last row to the last one.
    const auto riskRow = [&](const DrRisk *risk, bool beforeLast) {
        QStringList texts{risk ? risk->factor : QString(), risk ? risk->name : QString()};
        if (m_request.causes)
            texts << (risk ? risk->cause : QString());
        texts << (risk ? risk->criteria : QString()) << (risk ? risk->level : QString()) << measuresText(risk);
        m_layout.add(tableRow(columns, texts, small, QStringLiteral("risk")).setKeepWithNext(beforeLast));
    };
    // A workplace with no risks still gets one empty row under the header.
    if (w.risks.isEmpty())
        riskRow(nullptr, false);
    for (qsizetype i = 0; i < w.risks.size(); ++i) {
        if (stopped())
            return;
        // With 5 risks, row i == 3 is kept with row 4. With a single risk, size - 2 is -1, so no
        // row is held.
        riskRow(&w.risks.at(i), i == w.risks.size() - 2);
    }
    // Closing the risk table's group here keeps the not-assessed band out of the repeated header
    // while leaving it inside the frame.
    m_layout.endGroup();
    if (m_request.risksNotAssessed)
        m_layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("notAssessed"))
                         .text(3, 3, tableRight - 6,
                               QStringLiteral("Risku faktori, kas uz darba vietu neattiecas un netiek vērtēti:"), small)
                         .text(3, 3 + styleMetrics(small).lineHeight, tableRight - 6,
                               risksNotAssessedText(w.risksNotAssessed), small)
                         .setPadding(3)
                         .setSplittable(true, 2));
    m_layout.endFrame();

    if (m_request.workers) {
        m_layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("workersHeading"))
                         .text(0, 12, m_width, QStringLiteral("Darbinieki, kas nodarbināti darba vietā/darba veidā:"),
                               bold12)
                         .setPadding(4)
                         .setKeepWithNext());
        m_layout.beginFrame(0, tableRight);
        Band header = tableRow(workerColumns,
                               {QStringLiteral("Vārds, uzvārds, amats"), QStringLiteral("Saistošās instrukcijas"),
                                QStringLiteral("Iepazinos ar risku faktoriem, to novērtējumu,\nOVP, IAL un risku "
                                               "samazināšanas pasākumiem"),
                                QStringLiteral("Datums")},
                               smallBold, QStringLiteral("workersHeader"));
        beginTable(header);
        // The acknowledgement and date cells stay empty so the worker can sign and date them by
        // hand.
        const auto workerRow = [&](const DrWorker *worker, bool beforeLast) {
            m_layout.add(tableRow(workerColumns,
                                  {worker ? worker->nameSurnamePosition : QString(),
                                   instructionsText(worker, m_request.instructionNames), QString(), QString()},
                                  small, QStringLiteral("worker"))
                             .setKeepWithNext(beforeLast));
        };
        if (w.workers.isEmpty())
            workerRow(nullptr, false);
        // The same rules apply as for the risks: an empty list gives one blank row, and the last
        // row never stands alone on a page.
        for (qsizetype i = 0; i < w.workers.size(); ++i)
            workerRow(&w.workers.at(i), i == w.workers.size() - 2);
        m_layout.endGroup();
        m_layout.endFrame();
    }
    // This closes the workplace group opened with the headers.
    m_layout.endGroup();
}

ReportDocument TableLayout::finish()
{
    // The regulation note prints only with the signatures.
    Band note(BandKind::Summary, 0, QStringLiteral("regulation"));
    // The note is kept with the band after it. addClosing prints it only before a signature block,
    // so with no signature ticked it is dropped.
    note.text(0, 16, m_width,
              QStringLiteral("Darba vides riska faktori apzināti un izvērtēti ņemot vērā Ministru kabineta "
                             "2007. gada 02. oktobra noteikumu Nr. 660 \"Darba vides iekšējās uzraudzības "
                             "veikšanas kārtība 1. pielikumā minētos darba faktorus"),
              TextStyle{}.withSize(8))
        .setKeepWithNext();
    // There are four signature columns 240 wide, starting 249 apart at 0, 249, 498 and 747. The
    // last one ends at 987.
    addClosing(m_layout, m_request, {0, 249, 498, 747}, 240, m_width, note);
    return m_layout.finish();
}

} // namespace

std::unique_ptr<DrVietaLayout> makeTableLayout(const DrVietaRequest &request, const ReportRun &run)
{
    return std::make_unique<TableLayout>(request, run);
}

// Exposed for the tests of the small texts.
QString drVietaMeasuresText(const DrRisk *risk)
{
    return measuresText(risk);
}

QString drVietaInstructionsText(const DrWorker *worker, bool names)
{
    return instructionsText(worker, names);
}

} // namespace risks::report
