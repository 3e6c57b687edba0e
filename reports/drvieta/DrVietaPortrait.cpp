// The portrait listings QRepDrVieta (each worker with the worker's own
// instructions and tools) and QRepDrVieta2 (instructions and tools summed
// over the workplace, no workers).

#include "reports/drvieta/DrVietaLayouts.h"
#include "reports/drvieta/DrVietaParts.h"
#include "reports/drvieta/PortraitBands.h"
#include "print/engine/GroupBreaks.h"

namespace risks::report {

namespace {

// The measures and text styles come from PortraitBands, so the bands built here share their label
// column, text start and baseline with the list lines and risk bands that m_bands builds.
constexpr qreal labelWidth = PortraitBands::labelWidth;
constexpr qreal textX = PortraitBands::textX;
constexpr qreal baseline = PortraitBands::baseline;

const TextStyle &label = PortraitBands::label;
const TextStyle &labelRight = PortraitBands::labelRight;
const TextStyle &bold = PortraitBands::bold;

// Serves both portrait forms, and summed() tells them apart. The caller passes workplaces one at a
// time to add, which does nothing once stopped() is true, and calls finish once at the end to
// close the groups, add the closing bands and get the document.
class PortraitLayout : public DrVietaLayout
{
public:
    // The initialiser order follows the member order below: m_layout is built before m_groups,
    // which takes it, and before m_bands, which takes its body width.
    PortraitLayout(const DrVietaRequest &request, const ReportRun &run)
        : m_request(request), m_run(run), m_layout(drVietaTitle(request.context.english), pageSetup(request)),
          m_groups(m_layout), m_bands(m_layout.bodyWidth(), request.context)
    {
        run.attach(m_layout);
        // m_width is read only after the layout exists, and addFrame depends on it for every
        // band's width.
        m_width = m_layout.bodyWidth();
        addFrame();
    }

    void add(const DrWorkplace &w) override;
    ReportDocument finish() override;
    bool stopped() const override { return m_layout.stopped(); }

private:
    static PageSetup pageSetup(const DrVietaRequest &request)
    {
        PageSetup setup;
        setup.marginsMm = QMarginsF(15, 15, 20, 10); // left, top, right, bottom
        setup.firstPageNumber = request.firstPage;
        return setup;
    }
    QString tx(const char *latvian, const char *english) const { return m_bands.tx(latvian, english); }
    bool summed() const { return m_request.form == DrVietaForm::PortraitSummed; }

    void addFrame();
    Band labelled(const QString &name, const QString &labelText, const QString &text, const TextStyle &textStyle,
                  qreal top = 0) const
    {
        return m_bands.labelled(name, labelText, text, textStyle, top);
    }
    Band subHeadingBand(const QString &name, const QString &text) const { return m_bands.subHeading(name, text); }
    Band listLine(const QString &name, const QString &code, const QString &text) const
    {
        return m_bands.listLine(name, code, text);
    }
    void addWorker(const DrWorker &worker);
    void addSums(const DrWorkplace &w);
    void addRisk(const DrRisk &risk);

    DrVietaRequest m_request;
    ReportRun m_run;
    ReportLayout m_layout;
    GroupBreaks m_groups;
    PortraitBands m_bands;
    qreal m_width = 0;
};

// The title band puts the date in the left half less 10 units, right-aligns the organisation in
// the right half, and centres the title 24 units down across the full width.
void PortraitLayout::addFrame()
{
    const qreal half = m_width / 2;
    Band title(BandKind::Title, 0, QStringLiteral("title"));
    title.text(0, 0, half - 10, titleDateText(m_request), TextStyle{}.withSize(8))
        .text(half, 0, half, m_request.context.organisation, TextStyle{}.withSize(8).withBold().aligned(Qt::AlignRight))
        .text(0, 24, m_width, drVietaTitle(m_request.context.english),
              TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter))
        .setPadding(10);
    m_layout.setTitle(title);
    m_layout.setPageFooter(pageNumberFooter(m_width));
}

void PortraitLayout::add(const DrWorkplace &w)
{
    // After the layout stops, later workplaces are ignored.
    if (stopped())
        return;
    // A unit starts a page (the first under the title) and is not repeated
    // on its continuation pages; its band grows with the chosen spacing.
    GroupOptions unitOptions;
    unitOptions.newPage = true;
    unitOptions.repeatHeader = false;
    // Level 0 is keyed by the unit's id and level 1 by the environment's id. The unit header
    // starts a new page, so every unit begins on a page of its own.
    m_groups.at(0, w.strVienID, [&] {
        // The unit band grows 10 units per step of spacing. At spacing 0 it is 30 units tall, and
        // at spacing 9 it is 120.
        return QList<Band>{Band(BandKind::GroupHeader, 30 + 10 * m_request.spacing, QStringLiteral("unit"))
                               .text(0, 4, m_width, w.unit, TextStyle{}.withSize(12).withBold().aligned(Qt::AlignHCenter))};
    }, unitOptions);
    GroupOptions environmentOptions;
    environmentOptions.repeatHeader = false;
    // The environment header has no newPage, so a new environment continues on the current page.
    // The measures line is added under it only when collectiveMeasures is ticked.
    m_groups.at(1, w.videID, [&] {
        QList<Band> headers;
        Band environment(BandKind::GroupHeader, 0, QStringLiteral("environment"));
        // The environment text is centred in a span that starts at textX and stops textX short of
        // the right edge, so its width is m_width - 2 * textX.
        environment.baselineText(0, 8 + baseline, labelWidth, tx("Darba vide:", "Working area:"), labelRight)
            .baselineText(textX, 8 + baseline, m_width - 2 * textX, w.environment,
                          TextStyle(bold).withUnderline().aligned(Qt::AlignHCenter))
            .setPadding(4);
        headers << environment;
        if (m_request.collectiveMeasures)
            headers << Band(BandKind::GroupHeader, 0, QStringLiteral("measures"))
                           .baselineText(0, baseline - 2, labelWidth, tx("Pasākumi:", "Safety measures:"), labelRight)
                           .baselineText(textX, baseline - 2, m_width - 2 * textX, w.environmentMeasures,
                                         TextStyle(label).aligned(Qt::AlignHCenter))
                           .setPadding(4);
        return headers;
    }, environmentOptions);

    // The workplace line between two rules, its description and picture
    // stay on the page of the first thing listed under them.
    const bool listed = (summed() ? !w.instructionSums.isEmpty() || !w.toolSums.isEmpty() : !w.workers.isEmpty())
                        || !w.risks.isEmpty() || m_request.risksNotAssessed;
    // The picture band needs both description and picture to be ticked. An undecodable picture
    // makes pictureBand throw std::runtime_error, and that error passes out of add.
    const std::optional<Band> picture = m_request.description && m_request.picture
                                            ? pictureBand(w.picture, w.workplace, QSizeF(m_width, m_layout.printableHeight()))
                                            : std::nullopt;
    Band workplace = labelled(QStringLiteral("workplace"), tx("Darba vieta:", "Working place:"), w.workplace, bold, 3);
    // Rules 0.75 thick are drawn at the top and bottom of the workplace band.
    workplace.hline(0, 0, m_width, 0.75).hlineAtBottom(0, m_width, 0.75).setPadding(4);
    // The chain runs from the workplace line to the description, then the picture, then the first
    // listed band. Each link is set only when a later band exists.
    m_layout.add(workplace.setKeepWithNext(m_request.description || listed));
    if (m_request.description)
        m_layout.add(Band(BandKind::Child, 0, QStringLiteral("description"))
                         .text(0, 2, m_width, w.description, label)
                         .setPadding(2)
                         .setSplittable()
                         .setKeepWithNext(picture || listed));
    if (picture)
        m_layout.add(Band(*picture).setKeepWithNext(listed));

    // The summed form lists only the workplace's sums. The other form lists each worker with that
    // worker's own instructions and tools.
    if (summed())
        addSums(w);
    else
        for (const DrWorker &worker : w.workers)
            addWorker(worker);
    for (const DrRisk &risk : w.risks)
        addRisk(risk);

    // The heading prints even when the workplace has no risks left unassessed. In that case
    // nothing follows, so it is not kept with the next band.
    if (m_request.risksNotAssessed) {
        m_layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("notAssessedHeading"))
                         .text(0, 6, m_width,
                               tx("Risku faktori, kas uz darba vietu neattiecas un netiek vērtēti:",
                                  "Risk factors which are not related with working place and are not evaluated"),
                               TextStyle(label).withBold())
                         .setKeepWithNext(!w.risksNotAssessed.isEmpty()));
        if (!w.risksNotAssessed.isEmpty())
            m_layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("notAssessed"))
                             .text(0, 0, m_width, risksNotAssessedText(w.risksNotAssessed), TextStyle(label).withBold())
                             .setSplittable(true, 2));
    }
}

// The worker's name is kept with the next band only when instructions or tools follow it. Each
// subheading is kept with its first line.
void PortraitLayout::addWorker(const DrWorker &worker)
{
    const bool more = !worker.instructions.isEmpty() || !worker.tools.isEmpty();
    m_layout.add(labelled(QStringLiteral("worker"), tx("Darbinieks:", "Employee:"), worker.surnameName, bold, 2)
                     .setKeepWithNext(more));
    if (!worker.instructions.isEmpty()) {
        m_layout.add(subHeadingBand(QStringLiteral("instructionsHeading"), tx("Instrukcijas:", "Instructions:"))
                         .setKeepWithNext());
        for (const DrInstruction &i : worker.instructions)
            m_layout.add(listLine(QStringLiteral("instruction"), i.code, i.name));
    }
    if (!worker.tools.isEmpty()) {
        m_layout.add(subHeadingBand(QStringLiteral("toolsHeading"), tx("Instrumenti:", "Instruments:")).setKeepWithNext());
        for (const DrTool &t : worker.tools)
            m_layout.add(listLine(QStringLiteral("tool"), {}, t.name));
    }
}

// Works like addWorker, but reads the workplace's summed lists. Each line ends with " (n gab.)",
// and the count prints even when it is 0: a count of 3 gives "name (3 gab.)".
void PortraitLayout::addSums(const DrWorkplace &w)
{
    if (!w.instructionSums.isEmpty()) {
        m_layout.add(subHeadingBand(QStringLiteral("instructionsHeading"), tx("Instrukcijas:", "Instructions:"))
                         .setKeepWithNext());
        for (const DrInstruction &i : w.instructionSums)
            m_layout.add(listLine(QStringLiteral("instruction"), i.code,
                                  i.name + QStringLiteral(" (%1 gab.)").arg(i.count)));
    }
    if (!w.toolSums.isEmpty()) {
        m_layout.add(subHeadingBand(QStringLiteral("toolsHeading"), tx("Instrumenti:", "Instruments:")).setKeepWithNext());
        for (const DrTool &t : w.toolSums)
            m_layout.add(listLine(QStringLiteral("tool"), {}, t.name + QStringLiteral(" (%1 gab.)").arg(t.count)));
    }
}

void PortraitLayout::addRisk(const DrRisk &risk)
{
    // The risk bands are built by PortraitBands. Only the heading of the protection-device groups
    // is chosen here, by language.
    m_bands.addRisk(m_layout, risk, m_request.causes,
                    tx("Individuālo aizsardzības līdzekļu grupas", "Personnel protection devices:"));
}

ReportDocument PortraitLayout::finish()
{
    // Every open group is closed first, so the signatures and participants are not part of the
    // last unit's group.
    m_groups.closeAll();
    // There are four signature columns 160 wide, starting 169 apart at 0, 169, 338 and 507. The
    // last one ends at 667.
    addClosing(m_layout, m_request, {0, 169, 338, 507}, 160, m_width);
    return m_layout.finish();
}

} // namespace

std::unique_ptr<DrVietaLayout> makePortraitLayout(const DrVietaRequest &request, const ReportRun &run)
{
    return std::make_unique<PortraitLayout>(request, run);
}

} // namespace risks::report
