#pragma once

// The bands of the portrait listings: labelled lines, underlined sub-headings,
// code-and-text lines and a workplace risk with what follows from it. The
// workplace listings and the personnel risk assessment print them alike.

#include "print/PrintContext.h"
#include "reports/drvieta/DrVietaData.h"
#include "print/engine/ReportLayout.h"

namespace risks::report {

class PortraitBands
{
public:
    // Labels stand right-aligned before their texts, which start at textX.
    static constexpr qreal labelWidth = 90;
    static constexpr qreal textX = 100;
    static constexpr qreal baseline = 14; // of a labelled line whose top is 0

    static const TextStyle label;      // 8 pt
    static const TextStyle labelRight; // 8 pt, right-aligned
    static const TextStyle plain;      // 10 pt
    static const TextStyle bold;       // 10 pt bold
    static const TextStyle subHeadingStyle; // 10 pt underlined

    PortraitBands(qreal width, const PrintContext &context) : m_width(width), m_context(context) {}

    qreal width() const { return m_width; }
    QString tx(const char *latvian, const char *english) const
    {
        return m_context.tx(QString::fromUtf8(latvian), QString::fromUtf8(english));
    }

    // "Label:" and its text on one baseline.
    Band labelled(const QString &name, const QString &labelText, const QString &text, const TextStyle &textStyle,
                  qreal top = 0) const;
    Band subHeading(const QString &name, const QString &text) const;
    // A code right-aligned in a narrow column before its text, 10 pt unless
    // the listing says otherwise.
    Band listLine(const QString &name, const QString &code, const QString &text) const
    {
        return listLine(name, code, text, plain);
    }
    Band listLine(const QString &name, const QString &code, const QString &text, const TextStyle &style) const;

    // A risk: the factor group right-aligned, "Riska faktors:" with the risk
    // and its assessed level at the right edge; the cause when asked for and
    // not empty; then the harms, the measures and the protective-equipment
    // groups, each under its sub-heading and only when there are any.
    // groupsHeading is the listing's own heading of the groups.
    void addRisk(ReportLayout &layout, const DrRisk &risk, bool causes, const QString &groupsHeading) const;

private:
    qreal m_width;
    PrintContext m_context;
};

} // namespace risks::report
