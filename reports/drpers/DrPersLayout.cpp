/*
 * Lays out one employee's personnel risk assessment as a ReportDocument. DrPersLayout sets the
 * title band and the page footer, adds the employee line, and then adds an environment group
 * header and the workplace, with its instructions, tools and risks, for each placement. It ends
 * with an optional signature band. build checks whether the layout was stopped after each
 * placement and each risk. runDrPers reads employees through a DrPersReader and stops when deliver
 * returns false.
 */
#include "reports/drpers/DrPersLayout.h"

#include "reports/drvieta/PortraitBands.h"
#include "print/engine/GroupBreaks.h"

namespace risks::report {

namespace {

class DrPersLayout
{
public:
    // m_bands and m_width take the body width of m_layout, which is declared before them and is
    // therefore built first.
    DrPersLayout(const DrPersEmployee &employee, const DrPersRequest &request, const ReportRun &run)
        : m_employee(employee), m_request(request), m_layout(drPersTitle(request.context.english), pageSetup()),
          m_bands(m_layout.bodyWidth(), request.context), m_width(m_layout.bodyWidth())
    {
        run.attach(m_layout);
    }

    ReportDocument build();

private:
    static PageSetup pageSetup()
    {
        PageSetup setup;
        setup.marginsMm = QMarginsF(15, 15, 20, 10); // left, top, right, bottom
        return setup;
    }
    QString tx(const char *latvian, const char *english) const { return m_bands.tx(latvian, english); }

    void addFrame();
    void addEmployee();
    void addEnvironment(const DrPersPlacement &placement, GroupBreaks &environments);
    void addPlacement(const DrPersPlacement &placement);
    void addAcknowledgement();

    const DrPersEmployee &m_employee;
    const DrPersRequest &m_request;
    ReportLayout m_layout;
    PortraitBands m_bands;
    qreal m_width;
};

void DrPersLayout::addFrame()
{
    // The top line is split in halves: the print date, when asked for, at the left, and the
    // organisation right-aligned. The title and the employee's unit are centred below, at y 24 and
    // 50.
    const qreal half = m_width / 2;
    Band title(BandKind::Title, 0, QStringLiteral("title"));
    title.text(0, 0, half - 10, m_request.titleDate ? m_request.context.printDateText() : QString(), small)
        .text(half, 0, half, m_request.context.organisation, TextStyle(small).withBold().aligned(Qt::AlignRight))
        .text(0, 24, m_width, drPersTitle(m_request.context.english),
              TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter))
        .text(0, 50, m_width, m_employee.unit, TextStyle{}.withSize(12).withBold().aligned(Qt::AlignHCenter))
        .setPadding(8);
    m_layout.setTitle(title);
    m_layout.setPageFooter(pageNumberFooter(m_width));
}

void DrPersLayout::addEmployee()
{
    // The name centred, the sizes at the right; the size labels stay Latvian.
    const qreal sizes = 170;
    const qreal line = 16;
    const TextStyle labelRight = TextStyle(small).aligned(Qt::AlignRight);
    Band band(BandKind::Detail, 0, QStringLiteral("employee"));
    band.baselineText(sizes, line, m_width - 2 * sizes, m_employee.surnameName,
                      TextStyle{}.withSize(11).withBold().aligned(Qt::AlignHCenter))
        .baselineText(m_width - sizes, line, 40, QStringLiteral("Apavi:"), labelRight)
        .baselineText(m_width - sizes + 44, line, 30, m_employee.shoeSize, small)
        .baselineText(m_width - 92, line, 50, QString::fromUtf8("Apgērbs:"), labelRight)
        .baselineText(m_width - 38, line, 38, m_employee.clothingSize, small)
        .setPadding(4);
    // Kept with the next band so that the name never ends a page alone.
    m_layout.add(band.setKeepWithNext());
}

void DrPersLayout::addEnvironment(const DrPersPlacement &p, GroupBreaks &environments)
{
    using B = PortraitBands;
    GroupOptions options;
    options.repeatHeader = false;
    // Level 0 opens a new heading when the environment key changes. Because placements come sorted
    // by environment key, consecutive placements in one environment share one heading.
    environments.at(0, p.videID, [&] {
        Band environment(BandKind::GroupHeader, 0, QStringLiteral("environment"));
        environment.baselineText(0, 8 + B::baseline, B::labelWidth, tx("Darba vide:", "Working area:"), B::labelRight)
            .baselineText(B::textX, 8 + B::baseline, m_width - 2 * B::textX, p.environment,
                          TextStyle(B::bold).aligned(Qt::AlignHCenter))
            .setPadding(4);
        return QList<Band>{environment};
    }, options);
}

void DrPersLayout::addPlacement(const DrPersPlacement &p)
{
    using B = PortraitBands;
    // The workplace line between two rules, kept with what follows it.
    Band workplace = m_bands.labelled(QStringLiteral("workplace"), tx("Darba vieta:", "Working place:"), p.workplace,
                                      B::bold, 3);
    // Rules are drawn above and below the workplace line, and keep-with-next stops it from being
    // left alone at the foot of a page.
    workplace.hline(0, 0, m_width, 0.75).hlineAtBottom(0, m_width, 0.75).setPadding(4).setKeepWithNext();
    m_layout.add(workplace);

    // Each list gets its heading only when it has items, and the heading is kept with its first
    // line.
    if (!p.instructions.isEmpty()) {
        m_layout.add(m_bands.subHeading(QStringLiteral("instructionsHeading"), tx("Instrukcijas:", "Instructions:"))
                         .setKeepWithNext());
        for (const DrInstruction &i : p.instructions)
            m_layout.add(m_bands.listLine(QStringLiteral("instruction"), i.code, i.name, PortraitBands::label));
    }
    if (!p.tools.isEmpty()) {
        m_layout.add(m_bands.subHeading(QStringLiteral("toolsHeading"), tx("Instrumenti:", "Instruments:"))
                         .setKeepWithNext());
        for (const DrTool &t : p.tools)
            m_layout.add(m_bands.listLine(QStringLiteral("tool"), {}, t.name));
    }

    const QString groupsHeading = tx("Individuālie aizsardzības līdzekļi:", "Personnel protection devices:");
    // A workplace without risk factors still shows the bare label.
    const QList<DrRisk> risks = p.risks.isEmpty() ? QList<DrRisk>{DrRisk{}} : p.risks;
    for (const DrRisk &risk : risks) {
        m_bands.addRisk(m_layout, risk, m_request.causes, groupsHeading);
        // A stopped layout ends here and leaves the remaining risks out.
        if (m_layout.stopped())
            return;
    }
}

void DrPersLayout::addAcknowledgement()
{
    // A blank date to fill in at the left; below it, to the right, the
    // employee signs. Latvian in both languages.
    Band band(BandKind::Summary, 0, QStringLiteral("acknowledgement"));
    // The signature dots and the name beneath them run from x + 70 to the right edge of the body.
    const qreal x = 300;
    band.text(0, 24, 200, QStringLiteral("......  .  ......  .  ............."), small)
        .text(0, 38, 200, QString::fromUtf8("dat.     mēn.     gads"), small)
        .baselineText(x, 78, 70, QStringLiteral("Iepazinos:"), TextStyle{}.withSize(10))
        .baselineText(x + 70, 78, m_width - x - 70, QStringLiteral("....................................................."),
                      small)
        .baselineText(x + 70, 96, m_width - x - 70, m_employee.surnameName, PortraitBands::bold)
        .setPadding(6);
    m_layout.add(band);
}

ReportDocument DrPersLayout::build()
{
    addFrame();
    addEmployee();
    GroupBreaks environments(m_layout);
    if (m_employee.placements.isEmpty()) {
        // Placed nowhere: an empty workplace line and a bare risk line.
        addPlacement(DrPersPlacement{});
    } else {
        for (const DrPersPlacement &p : m_employee.placements) {
            addEnvironment(p, environments);
            addPlacement(p);
            // Checked after each placement so that a stopped layout ends the loop; the groups are
            // still closed below.
            if (m_layout.stopped())
                break;
        }
    }
    environments.closeAll();
    // The acknowledgement is left out of a stopped layout.
    if (m_request.acknowledgement && !m_layout.stopped())
        addAcknowledgement();
    return m_layout.finish();
}

} // namespace

QString drPersTitle(bool english)
{
    return english ? QStringLiteral("Assessment of personnel risk factors")
                   : QString::fromUtf8("Personāla riska faktoru novērtējums");
}

ReportDocument layoutDrPers(const DrPersEmployee &employee, const DrPersRequest &request, const ReportRun &run)
{
    // A fresh layout for each employee, so no state carries over from one report to the next.
    return DrPersLayout(employee, request, run).build();
}

void runDrPers(const Connection &db, const DrPersRequest &request,
               const std::function<bool(const DrPersEmployee &)> &deliver)
{
    // The reader uses its default batch size of 100.
    DrPersReader reader(db, request.employees);
    while (std::optional<QList<DrPersEmployee>> batch = reader.next())
        for (const DrPersEmployee &e : std::as_const(*batch))
            if (!deliver(e))
                return;
}

} // namespace risks::report
