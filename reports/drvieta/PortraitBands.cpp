/*
 * Builds the bands of the portrait listings from fixed text styles and the column geometry in the
 * header. Labels sit right-aligned in a 90-wide column, and texts run from x 100 to the page
 * width. labelled, subHeading and listLine each return one band. addRisk puts them together into a
 * risk's block and adds the bands to the layout in print order. It marks a head or a sub-heading
 * to keep with the band that follows it.
 */
#include "reports/drvieta/PortraitBands.h"

namespace risks::report {

const TextStyle PortraitBands::label = TextStyle{}.withSize(8);
const TextStyle PortraitBands::labelRight = TextStyle{}.withSize(8).aligned(Qt::AlignRight);
const TextStyle PortraitBands::plain = TextStyle{}.withSize(10);
const TextStyle PortraitBands::bold = TextStyle{}.withSize(10).withBold();
const TextStyle PortraitBands::subHeadingStyle = TextStyle{}.withSize(10).withUnderline();

Band PortraitBands::labelled(const QString &name, const QString &labelText, const QString &text,
                             const TextStyle &textStyle, qreal top) const
{
    Band band(BandKind::Detail, 0, name);
    // Both texts share the baseline top + 14, so an 8 pt label and a 10 pt text line up even
    // though their line heights differ; the text gets the width from textX to m_width.
    band.baselineText(0, top + baseline, labelWidth, labelText, labelRight)
        .baselineText(textX, top + baseline, m_width - textX, text, textStyle);
    return band.setPadding(2);
}

Band PortraitBands::subHeading(const QString &name, const QString &text) const
{
    return Band(BandKind::SubDetail, 0, name).text(textX, 2, m_width - textX, text, subHeadingStyle);
}

Band PortraitBands::listLine(const QString &name, const QString &code, const QString &text,
                             const TextStyle &style) const
{
    Band band(BandKind::SubDetail, 0, name);
    // The code takes a 50-wide right-aligned column at textX and leaves a 10 gap before the text
    // at textX + 60; with a width of 500 the text gets 340.
    band.text(textX, 0, 50, code, TextStyle(style).aligned(Qt::AlignRight))
        .text(textX + 60, 0, m_width - textX - 60, text, style);
    return band;
}

void PortraitBands::addRisk(ReportLayout &layout, const DrRisk &risk, bool causes, const QString &groupsHeading) const
{
    // The factor group right-aligned over the risk's line, the level at the
    // right edge of it.
    Band head(BandKind::Detail, 0, QStringLiteral("risk"));
    head.text(0, 4, m_width, risk.factor, labelRight);
    const qreal levelWidth = 70;
    // The risk's line sits under the factor line: its baseline is the factor's top 4, plus one 8
    // pt line height, plus the 14 baseline offset.
    const qreal line = 4 + styleMetrics(labelRight).lineHeight + baseline;
    head.baselineText(0, line, labelWidth, tx("Riska faktors:", "Risk factor:"), labelRight)
        .baselineText(textX, line, m_width - textX - levelWidth - 10, risk.name, bold)
        .baselineText(m_width - levelWidth, line, levelWidth, risk.level, TextStyle(bold).aligned(Qt::AlignRight))
        .setPadding(2);
    // The cause prints only when the caller asks for causes and the risk has one; an empty cause
    // prints no line.
    const bool cause = causes && !risk.cause.isEmpty();
    const bool more = cause || !risk.harms.isEmpty() || !risk.measures.isEmpty() || !risk.groups.isEmpty();
    // Keep-with-next is set on the head only when a cause, harm, measure or group band follows it.
    layout.add(head.setKeepWithNext(more));
    if (cause)
        layout.add(labelled(QStringLiteral("cause"), tx("Cēlonis:", "Cause:"), risk.cause, plain));

    if (!risk.harms.isEmpty()) {
        // Each sub-heading is marked to keep with its first entry.
        layout.add(subHeading(QStringLiteral("harmsHeading"), tx("Kaitīgums:", "Harms:")).setKeepWithNext());
        for (const DrHarm &harm : risk.harms)
            layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("harm"))
                           .baselineText(textX, baseline - 2, 80, tx("Pielikums Nr.", "Appendix:"), label)
                           .baselineText(textX + 80, baseline - 2, 30, harm.annex, plain)
                           .baselineText(textX + 115, baseline - 2, m_width - textX - 115, harm.text, plain));
    }
    if (!risk.measures.isEmpty()) {
        layout.add(subHeading(QStringLiteral("measuresHeading"),
                              tx("Riska samazināšanas pasākumi:", "Occupational health and safety measures at work:"))
                       .setKeepWithNext());
        for (const QString &measure : risk.measures)
            layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("measure"))
                           .text(textX + 60, 0, m_width - textX - 60, measure, plain));
    }
    if (!risk.groups.isEmpty()) {
        layout.add(subHeading(QStringLiteral("groupsHeading"), groupsHeading).setKeepWithNext());
        for (const DrGroup &group : risk.groups)
            layout.add(listLine(QStringLiteral("group"), group.code, group.name));
    }
}

} // namespace risks::report
