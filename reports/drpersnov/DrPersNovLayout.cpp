/*
 * Lays out the risk-related parameters report as banded pages for one request. layoutTexts picks
 * the title lines and labels for the kind, form and language. PersNovLayout builds the title and
 * page footer once, then turns each row into nested group headers and employee detail bands. Each
 * level's headers come from a factory handed to GroupBreaks together with that level's key. The
 * run attached to the layout can stop it: add then does nothing and layoutDrPersNov leaves its
 * loop, and finish closes the open groups before the document is returned.
 */
#include "reports/drpersnov/DrPersNovLayout.h"

#include "print/engine/GroupBreaks.h"

using namespace Qt::StringLiterals;

namespace risks::report {

namespace {

// itemHeaders puts its heading text at 4 + 15 = 19, the baseline of a heading line that starts 4
// below the band's top.
constexpr qreal baseline = 15;     // of a heading line whose top is 0
// Employee names start 60 in from the left and take the rest of the body width.
constexpr qreal employeeIndent = 60;

// What sets one layout apart from the others: its title and the labels
// that exist in English; everything else follows the kind and the form.
struct LayoutTexts
{
    QStringList title;     // one text per line
    // Only the short Kait form lowers the title to 12.
    qreal titleSize = 14;
    QString count;         // "Skaits:" where the workplace line has it
    // Set only for Risks; itemHeaders prints them in the short form, add under the unit heading in
    // the long form.
    QString cause, criteria;
    // Set only for Kait, as the labels of the item heading's period and annex columns.
    QString period, annex;
    QString groupLabel;    // the long protective-equipment layout's "Indiv.aizs.līdz.:"
};

// An empty label means the line or column is left out. For example, count stays empty for IAL and
// in every short form, and groupLabel is set only for the long IAL form.
LayoutTexts layoutTexts(const DrPersNovRequest &r)
{
    const bool en = r.context.english;
    const auto tx = [en](const char *lv, const char *english) { return en ? QString::fromUtf8(english) : QString::fromUtf8(lv); };
    LayoutTexts t;
    // The short forms have no workplace line, so they get no count label.
    const QString count = r.shortForm ? QString() : tx("Skaits:", "Quantity:");
    switch (r.kind) {
    case PersNovKind::Risks:
        t.title << tx("Riska faktoru novērtējums personālam", "Assessment of personnel risk factors");
        t.count = count;
        t.cause = tx("Izrais.cēlonis:", "Risk reason:");
        t.criteria = tx("Novērt.kritēriji:", "Estim.criteria:");
        break;
    case PersNovKind::Kait:
        if (r.shortForm) {
            t.title << tx("Darba vietu un darbinieku saraksts, kas strādā kaitīgos un īpašos apstākļos",
                          "Assessment of personnel harms");
            t.titleSize = 12;
            t.period = tx("Pārb.periods:", "Period:");
            t.annex = tx("Pielikums Nr.:", "Appendix:");
        } else {
            // Only the first title line and the count have English texts.
            t.title << tx("Darba vietu un darbinieku saraksts, kas strādā", "Assessment of personnel harms")
                    << u"kaitīgos un īpašos apstākļos"_s;
            t.period = u"Pārb.periods:"_s;
            t.annex = u"Pielikums Nr.:"_s;
        }
        t.count = count;
        break;
    case PersNovKind::IAL:
        t.title << tx("Individuālo aizsardzības līdzekļu grupu novērtējums personālam",
                      "Assessment of personnel protection devices");
        if (!r.shortForm)
            t.groupLabel = tx("Indiv.aizs.līdz.:", "Prot.devices:");
        break;
    case PersNovKind::Instr:
        t.title << tx("Instrukciju pielietojums personālam", "Assessment of personnel instructions/certificates");
        t.count = count;
        break;
    case PersNovKind::Instrum:
        t.title << u"Instrumentu pielietojums personālam"_s;
        t.count = count;
        break;
    }
    return t;
}

// m_groups is built on m_layout and m_layout on m_texts' title, so the members must stay declared
// in this order.
class PersNovLayout
{
public:
    // m_width is set before addFrame because every band of the title is measured from it.
    PersNovLayout(const DrPersNovRequest &request, const ReportRun &run)
        : m_request(request), m_texts(layoutTexts(request)),
          m_layout(drPersNovTitle(request), pageSetup()), m_groups(m_layout)
    {
        run.attach(m_layout);
        m_width = m_layout.bodyWidth();
        addFrame();
    }

    void add(const PersNovRow &row);
    bool stopped() const { return m_layout.stopped(); }
    // The groups still open are closed before the layout is finished, so call this after the last
    // add.
    ReportDocument finish()
    {
        m_groups.closeAll();
        return m_layout.finish();
    }

private:
    static PageSetup pageSetup()
    {
        PageSetup setup;
        // In millimetres.
        setup.marginsMm = QMarginsF(15, 15, 20, 10); // left, top, right, bottom
        return setup;
    }
    // The chosen unit's name prints under the title only in the long form; the short form has no
    // unit level at all.
    bool unitLine() const { return m_request.unitChosen && !m_request.shortForm; }
    void addFrame();
    QList<Band> itemHeaders(const PersNovItem &item) const;
    Band labelled(const QString &name, const QString &label, const QString &text) const;

    DrPersNovRequest m_request;
    LayoutTexts m_texts;
    ReportLayout m_layout;
    GroupBreaks m_groups;
    qreal m_width = 0;
};

void PersNovLayout::addFrame()
{
    const bool kaitLong = m_request.kind == PersNovKind::Kait && !m_request.shortForm;
    const qreal height = unitLine() ? (kaitLong ? 104 : 88) : (kaitLong ? 72 : 48);
    const qreal half = m_width / 2;
    Band title(BandKind::Title, height, QStringLiteral("title"));
    // The print date, when asked for, takes the left half less 10; the organisation is
    // right-aligned and bold in the right half.
    title.text(0, 0, half - 10, m_request.titleDate ? m_request.context.printDateText() : QString(), small)
        .text(half, 0, half, m_request.context.organisation, TextStyle(smallRight).withBold());
    // Title lines start 16 below the band's top, and each moves y down by the heading style's line
    // height.
    qreal y = 16;
    const TextStyle heading = TextStyle{}.withSize(m_texts.titleSize).withBold().aligned(Qt::AlignHCenter);
    for (const QString &line : m_texts.title) {
        title.text(0, y, m_width, line, heading);
        y += styleMetrics(heading).lineHeight;
    }
    // The unit name goes 12 below the last title line.
    if (unitLine())
        title.text(0, y + 12, m_width, m_request.unitName,
                   TextStyle{}.withSize(12).withBold().aligned(Qt::AlignHCenter));
    m_layout.setTitle(title);
    m_layout.setPageFooter(pageNumberFooter(m_width));
}

// A small italic line with a right-aligned label in the first 110 and its text from 116 to the
// right edge, both on baseline 11.
Band PersNovLayout::labelled(const QString &name, const QString &label, const QString &text) const
{
    Band band(BandKind::GroupHeader, 0, name);
    band.baselineText(0, 11, 110, label, TextStyle(smallItalic).aligned(Qt::AlignRight))
        .baselineText(116, 11, m_width - 116, text, smallItalic);
    return band.setPadding(2);
}

// Returns the bands printed when a new item starts: a heading whose columns depend on the kind,
// then the cause and criteria lines in the short Risks form, then a gap of 4 in every short form.
// Columns are placed from the right edge so they keep their place at any body width.
QList<Band> PersNovLayout::itemHeaders(const PersNovItem &item) const
{
    const bool shortForm = m_request.shortForm;
    Band head(BandKind::GroupHeader, 0, QStringLiteral("item"));
    const qreal y = 4 + baseline;
    switch (m_request.kind) {
    case PersNovKind::Risks:
        head.baselineText(0, y, m_width - 230, item.name, bold10)
            .baselineText(m_width - 220, y, 220, item.group, smallRight);
        break;
    case PersNovKind::Kait:
        // From the right: the name ends 270 from the edge, the period label spans width-260 to
        // width-190, the period value width-186 to width-146, the annex label width-140 to
        // width-40, and the annex value fills the last 36.
        head.baselineText(0, y, m_width - 270, item.name, bold10)
            .baselineText(m_width - 260, y, 70, m_texts.period, smallRight)
            .baselineText(m_width - 186, y, 40, item.period, bold10)
            .baselineText(m_width - 140, y, 100, m_texts.annex, smallRight)
            .baselineText(m_width - 36, y, 36, item.annex, bold10);
        break;
    case PersNovKind::IAL:
        // The label exists only in the long IAL form; the name then starts at 86 instead of 0.
        if (!m_texts.groupLabel.isEmpty())
            head.baselineText(0, y, 80, m_texts.groupLabel, small);
        head.baselineText(m_texts.groupLabel.isEmpty() ? 0 : 86, y, m_width - 240, item.name, bold10)
            .baselineText(m_width - 140, y, 140, item.code, smallRight);
        break;
    case PersNovKind::Instr:
        head.baselineText(0, y, m_width - 150, item.name, bold10)
            .baselineText(m_width - 140, y, 140, item.code, smallRight);
        break;
    case PersNovKind::Instrum:
        head.baselineText(0, y, m_width, item.name, bold10);
        break;
    }
    // Every heading stands between two rules but the short instruction form's.
    if (!(shortForm && m_request.kind == PersNovKind::Instr))
        head.hline(0, 0, m_width, 0.75).hlineAtBottom(0, m_width, 0.75);
    head.setPadding(4);
    QList<Band> headers{head};
    if (shortForm && m_request.kind == PersNovKind::Risks) {
        // The short form prints both lines even when empty, ruled off below.
        headers << labelled(QStringLiteral("cause"), m_texts.cause, item.cause)
                << labelled(QStringLiteral("criteria"), m_texts.criteria, item.criteria)
                       .hlineAtBottom(0, m_width, 0.75)
                       .setPadding(4);
    }
    // Employees keep clear of the rule above them.
    if (shortForm)
        headers << Band(BandKind::GroupHeader, 4, QStringLiteral("gap"));
    return headers;
}

// Walks the row down the group levels: a tool-group level first for tools, then the item, then
// unit, environment and workplace in the long form. level counts up, so the item sits at level 0,
// or 1 for tools. The row's employees follow as detail bands.
void PersNovLayout::add(const PersNovRow &row)
{
    // After the run has stopped, rows add nothing.
    if (stopped())
        return;
    const PersNovItem &item = row.item;
    int level = 0;
    if (m_request.kind == PersNovKind::Instrum)
        m_groups.at(level++, item.groupKey, [&] {
            return QList<Band>{Band(BandKind::GroupHeader, 0, QStringLiteral("toolGroup"))
                                   .text(0, 6, m_width, item.group, smallRight)
                                   .setPadding(2)};
        });
    m_groups.at(level++, item.key, [&] { return itemHeaders(item); });

    // The short form has no place levels, so every row goes straight to its employees.
    if (!m_request.shortForm) {
        m_groups.at(level++, row.strVienID, [&] {
            QList<Band> headers;
            // With one unit chosen its name stands under the title instead.
            if (!unitLine())
                headers << Band(BandKind::GroupHeader, 17, QStringLiteral("unit"))
                               .text(0, 3, m_width, row.unit, TextStyle(small).withBold().aligned(Qt::AlignHCenter));
            // These lines are built from the item but hang on the unit level, so they print again
            // under each new unit.
            if (m_request.kind == PersNovKind::Risks) {
                if (!item.cause.isEmpty())
                    headers << labelled(QStringLiteral("cause"), m_texts.cause, item.cause);
                if (!item.criteria.isEmpty())
                    headers << labelled(QStringLiteral("criteria"), m_texts.criteria, item.criteria);
            }
            return headers;
        });
        m_groups.at(level++, row.videID, [&] {
            QList<Band> headers{Band(BandKind::GroupHeader, 0, QStringLiteral("environment"))
                                    .text(0, 3, m_width, row.environment, TextStyle(small).aligned(Qt::AlignHCenter))
                                    .setPadding(2)};
            // The measures line is added only when the environment has measures.
            if (!row.environmentMeasures.isEmpty())
                headers << Band(BandKind::GroupHeader, 0, QStringLiteral("measures"))
                               .text(0, 0, m_width, row.environmentMeasures,
                                     TextStyle(smallItalic).aligned(Qt::AlignHCenter))
                               .setPadding(2);
            return headers;
        });
        // The result is kept as the sign that this row opened a new workplace group.
        const bool newWorkplace = m_groups.at(level++, row.vietaID, [&] {
            Band workplace(BandKind::GroupHeader, 0, QStringLiteral("workplace"));
            workplace.baselineText(20, 13, m_width - 160, row.workplace, TextStyle(small).withUnderline());
            // The count column appears only where layoutTexts gave a count label: the long forms
            // of every kind except IAL.
            if (!m_texts.count.isEmpty())
                workplace.baselineText(m_width - 130, 13, 80, m_texts.count, smallRight)
                    .baselineText(m_width - 44, 13, 44, row.count, small);
            return QList<Band>{workplace.setPadding(3)};
        });
        // A risk assigned twice to one workplace lists the workplace's
        // employees once; instructions and tools bring one employee a row.
        const bool employeePerRow = m_request.kind == PersNovKind::Instr || m_request.kind == PersNovKind::Instrum;
        // In the long form, a Risks, Kait or IAL row that continues the same workplace adds no
        // employees.
        if (!newWorkplace && !employeePerRow)
            return;
    }
    // One detail band per employee; a row without employees adds none.
    for (const QString &employee : row.employees)
        m_layout.add(Band(BandKind::Detail, 0, QStringLiteral("employee"))
                         .text(employeeIndent, 0, m_width - employeeIndent, employee, plain10));
}

} // namespace

// The title lines joined by a space, so the two-line long Kait title becomes a single line.
QString drPersNovTitle(const DrPersNovRequest &request)
{
    return layoutTexts(request).title.join(QLatin1Char(' '));
}

// The first row after which the run has stopped ends the loop; finish still runs, so the pages
// built until then are returned.
ReportDocument layoutDrPersNov(const DrPersNovRequest &request, const QList<PersNovRow> &rows, const ReportRun &run)
{
    PersNovLayout layout(request, run);
    for (const PersNovRow &row : rows) {
        layout.add(row);
        if (layout.stopped())
            break;
    }
    return layout.finish();
}

// Gives nothing when the selection holds no row, so an empty report is never laid out.
std::optional<ReportDocument> buildDrPersNov(const Connection &db, const DrPersNovRequest &request,
                                             const ReportRun &run)
{
    const QList<PersNovRow> rows = readDrPersNov(db, request, run);
    if (rows.isEmpty())
        return std::nullopt;
    return layoutDrPersNov(request, rows, run);
}

} // namespace risks::report
