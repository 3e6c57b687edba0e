#pragma once

#include "print/engine/Units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace risks::report {

// How a text of a report looks: always the report font "Arial" (Liberation
// Sans on our machines, with the same metrics), at a size in points.
struct TextStyle
{
    qreal size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft; // horizontal: left, right or centre

    TextStyle &withSize(qreal points)
    {
        size = points;
        return *this;
    }
    TextStyle &withBold(bool on = true)
    {
        bold = on;
        return *this;
    }
    TextStyle &withItalic(bool on = true)
    {
        italic = on;
        return *this;
    }
    TextStyle &withUnderline(bool on = true)
    {
        underline = on;
        return *this;
    }
    TextStyle &aligned(Qt::Alignment a)
    {
        align = a;
        return *this;
    }

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// The styles most report bodies share: 8-point table and list text, 10- and
// 12-point lines.
inline const TextStyle small = TextStyle{}.withSize(8);
inline const TextStyle smallRight = TextStyle{}.withSize(8).aligned(Qt::AlignRight);
inline const TextStyle smallCentre = TextStyle{}.withSize(8).aligned(Qt::AlignHCenter);
inline const TextStyle smallBold = TextStyle{}.withSize(8).withBold();
inline const TextStyle smallItalic = TextStyle{}.withSize(8).withItalic();
inline const TextStyle plain10 = TextStyle{}.withSize(10);
inline const TextStyle plain10Right = TextStyle{}.withSize(10).aligned(Qt::AlignRight);
inline const TextStyle bold10 = TextStyle{}.withSize(10).withBold();
inline const TextStyle bold12 = TextStyle{}.withSize(12).withBold();

QString reportFontFamily(); // "Arial"

// The style's font for measuring at 96 dots per inch, where one pixel is one
// layout unit. Unhinted, so widths do not depend on the screen.
QFont layoutFont(const TextStyle &style);

// The style's font for painting on a device with logical resolution
// deviceDpi where one layout unit is unitToDevice device pixels.
QFont paintFont(const TextStyle &style, qreal unitToDevice, qreal deviceDpi);

// Metrics in layout units, measured once per style.
struct StyleMetrics
{
    QFont font;
    QFontMetricsF metrics;
    qreal lineHeight;
};
const StyleMetrics &styleMetrics(const TextStyle &style);

// One line of a broken text: its characters and their width.
struct TextLine
{
    QString text;
    qreal width = 0;
};

// Breaks a text into lines no wider than width (a word longer than the width
// is broken inside). Line breaks in the text ("\n", "\r\n", "\r") are kept.
// With wrap off every paragraph stays one line, however long.
QList<TextLine> breakText(const QString &text, const TextStyle &style, qreal width, bool wrap = true);

} // namespace risks::report
