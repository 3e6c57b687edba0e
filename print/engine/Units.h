#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace risks::report {

// Reports are laid out in units of 1/96 inch, whatever device they end on.
constexpr qreal unitsPerInch = 96.0;
constexpr qreal mmPerInch = 25.4;

constexpr qreal fromMm(qreal mm)
{
    return mm * unitsPerInch / mmPerInch;
}

constexpr qreal toMm(qreal units)
{
    return units * mmPerInch / unitsPerInch;
}

// Paper and margins of one report: A4, portrait or landscape, margins in
// millimetres, and the number printed on the first page.
struct PageSetup
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{15, 12, 15, 12}; // left, top, right, bottom
    int firstPageNumber = 1;

    static PageSetup portrait() { return {}; }
    static PageSetup landscape()
    {
        PageSetup s;
        s.orientation = QPageLayout::Landscape;
        return s;
    }

    // The whole sheet and the part inside the margins, in layout units.
    QSizeF pageSize() const;
    QRectF bodyRect() const;
};

} // namespace risks::report
