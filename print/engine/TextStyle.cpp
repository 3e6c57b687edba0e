/*
 * Measures and breaks report text against a fixed 96 dpi device, so line widths and heights are in
 * layout units and match on every machine. baseFont sets the family and style flags once;
 * layoutFont sizes that font for measuring, while paintFont sizes it so a device at another
 * resolution paints it at the same physical size. styleMetrics keeps one font and metrics set per
 * size and flag combination, and breakText uses them to split text into measured lines.
 */
#include "print/engine/TextStyle.h"

#include <QHash>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QTextLayout>
#include <memory>

namespace risks::report {

namespace {

// A device of 96 dots per inch that is never painted on: fonts measured
// against it give widths in layout units, the same on every screen.
class LayoutDevice : public QPaintDevice
{
public:
    // No paint engine: the device serves only as a font and metrics reference and is never painted
    // on.
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmWidth:
            // A4 at 96 dpi: 210 mm / 25.4 * 96 is about 794 pixels, and 297 mm gives about 1123.
            return 794;
        case PdmHeight:
            return 1123;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

const QPaintDevice *layoutDevice()
{
    // A single static instance, so every font resolved against it refers to the same device for
    // the whole run.
    static const LayoutDevice device;
    return &device;
}

QFont baseFont(const TextStyle &style)
{
    QFont font(reportFontFamily());
    font.setStyleHint(QFont::SansSerif);
    // No hinting keeps glyph advances unrounded, so measured widths do not depend on the screen's
    // font settings.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

quint32 styleKey(const TextStyle &s)
{
    // Sizes are kept to a tenth of a point; flags in the low bits.
    return (quint32(qRound(s.size * 10)) << 3) | (s.bold ? 1u : 0u) | (s.italic ? 2u : 0u)
           | (s.underline ? 4u : 0u);
}

} // namespace

QString reportFontFamily()
{
    return QStringLiteral("Arial");
}

QFont layoutFont(const TextStyle &style)
{
    QFont font = baseFont(style);
    font.setPointSizeF(style.size);
    return QFont(font, layoutDevice());
}

QFont paintFont(const TextStyle &style, qreal unitToDevice, qreal deviceDpi)
{
    // The text must cover style.size * 96 / 72 layout units, that is that
    // many times unitToDevice device pixels.
    QFont font = baseFont(style);
    // At the PDF's 1200 dpi, k = 12.5 and a 10-point style gives 10 * 12.5 * 96 / 1200 = 10
    // points, so painted text matches the layout.
    font.setPointSizeF(style.size * unitToDevice * unitsPerInch / deviceDpi);
    return font;
}

const StyleMetrics &styleMetrics(const TextStyle &style)
{
    // Entries are held through shared_ptr so the returned reference stays valid when later inserts
    // rehash the table.
    static QHash<quint32, std::shared_ptr<StyleMetrics>> cache;
    const quint32 key = styleKey(style);
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        const QFont font = layoutFont(style);
        QFontMetricsF metrics(font, layoutDevice());
        const qreal lineHeight = metrics.lineSpacing();
        it = cache.insert(key, std::make_shared<StyleMetrics>(StyleMetrics{font, metrics, lineHeight}));
    }
    return **it;
}

QList<TextLine> breakText(const QString &text, const TextStyle &style, qreal width, bool wrap)
{
    QList<TextLine> lines;
    if (text.isEmpty())
        return lines;
    const StyleMetrics &m = styleMetrics(style);

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Texts without any line break skip the regular expression and count as one paragraph.
    const QStringList paragraphs = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
                                       ? text.split(lineBreak)
                                       : QStringList{text};
    for (const QString &paragraph : paragraphs) {
        // Most texts of a list are one short line: measure before breaking.
        const qreal natural = m.metrics.horizontalAdvance(paragraph);
        // A paragraph that fits, an empty one, or any paragraph when wrapping is off becomes one
        // line as it is, so blank lines between paragraphs are kept.
        if (!wrap || natural <= width || paragraph.isEmpty()) {
            lines.append({paragraph, natural});
            continue;
        }
        QTextLayout layout(paragraph, m.font, layoutDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Trailing spaces at a wrap point are dropped from the stored text so right and centre
            // alignment are not shifted by them.
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines.append({part, line.naturalTextWidth()});
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace risks::report
