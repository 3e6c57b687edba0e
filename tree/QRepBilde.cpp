#include "tree/QRepBilde.h"

#include "print/engine/ReportLayout.h"

#include <QtGlobal>

namespace risks::report {

ReportDocument QRepBilde(const PrintContext &context, const QString &title, const QImage &picture)
{
    PageSetup setup;
    setup.marginsMm = QMarginsF(15, 10, 20, 10); // left, top, right, bottom
    ReportLayout layout(title, setup);
    const qreal width = layout.bodyWidth();
    const qreal half = width / 2;

    const TextStyle small = TextStyle{}.withSize(8);
    Band titleBand(BandKind::Title, 0, QStringLiteral("Title"));
    titleBand.text(0, 0, half - 10, context.printDateText(), small)
        .text(half, 0, half, context.organisation, TextStyle(small).withBold().aligned(Qt::AlignRight))
        .text(0, 24, width, title, TextStyle{}.withSize(12).withBold().aligned(Qt::AlignHCenter));
    layout.setTitle(titleBand);

    // The picture area: 674 x 543 as designed, narrowed to the width between
    // the margins; the picture is scaled into it whole and centred.
    const qreal areaWidth = qMin<qreal>(674, width);
    const qreal areaHeight = 543;
    Band pictureBand(BandKind::Detail, areaHeight + 8, QStringLiteral("Picture"));
    pictureBand.picture(QRectF((width - areaWidth) / 2, 8, areaWidth, areaHeight), picture);
    layout.add(pictureBand);
    return layout.finish();
}

} // namespace risks::report
