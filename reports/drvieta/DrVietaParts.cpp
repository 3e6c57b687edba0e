/*
 * Builds the bands that the report's layouts share: the signature columns and participant list
 * that close the report, a workplace's picture, and short texts for instruction codes, the title
 * date and the risks not assessed. addClosing adds the closing bands to a ReportLayout in order.
 * The picture helpers keep a decoded picture within the page and never enlarge it.
 */
#include "reports/drvieta/DrVietaParts.h"

#include "data/DbError.h"
#include "shell/Pictures.h"

#include <algorithm>
#include <stdexcept>

namespace risks::report {

Band signatureBand(const DrVietaRequest &request, const std::array<qreal, 4> &columns, qreal columnWidth)
{
    // Headings and "(paraksts)" are Latvian in both languages.
    const TextStyle heading = TextStyle{}.withSize(10).withBold();
    const TextStyle line = TextStyle{}.withSize(10);
    const TextStyle small = TextStyle{}.withSize(8).aligned(Qt::AlignHCenter);
    Band band(BandKind::Summary, 0, QStringLiteral("signatures"));
    // Only the request's four blocks are read. A block not to be printed leaves its column empty;
    // the others keep their own column x.
    for (int i = 0; i < 4; ++i) {
        const SignatureBlock &block = request.signatures.at(i);
        if (!block.print)
            continue;
        const qreal x = columns.at(i);
        Band column(BandKind::Summary);
        column.text(x, 20, columnWidth, i == 0 ? QStringLiteral("Sagatavoja:") : QStringLiteral("Piedalījās:"), heading);
        // Each text goes below what the column already holds: the column's laid-out height becomes
        // the next y.
        qreal y = layoutBand(column, 0).height + 4;
        const QStringList texts{block.institution.trimmed(), block.position.trimmed(), block.surname.trimmed(),
                                block.date.isValid() ? block.date.toString(QStringLiteral("dd.MM.yyyy"))
                                                     : QStringLiteral("__.__.____")};
        for (const QString &text : texts) {
            column.text(x, y, columnWidth, text, line);
            y = layoutBand(column, 0).height;
        }
        y += 30; // room to sign
        column.hline(y, x, x + columnWidth - 10, 0.75);
        column.text(x, y + 2, columnWidth - 10, QStringLiteral("(paraksts)"), small);
        band.append(column);
    }
    return band.setPadding(6);
}

Band participantsBand(const DrVietaRequest &request, qreal labelWidth, qreal width)
{
    Band band(BandKind::Summary, 0, QStringLiteral("participants"));
    band.text(0, 20, labelWidth, QStringLiteral("Piedalījās risku novērtēšanā:"),
              TextStyle{}.withSize(10).aligned(Qt::AlignRight));
    QString list;
    for (const QString &name : request.participantNames)
        list += name.trimmed() + QStringLiteral("\n\n");
    band.text(labelWidth + 10, 20, width - labelWidth - 10, list, TextStyle{}.withSize(10));
    return band;
}

qreal pictureBandHeight(qreal pictureHeight)
{
    // At least 257 high: a picture 100 high gets 257, one 300 high gets 307.
    return pictureHeight > 250 ? pictureHeight + 7 : 257;
}

namespace {
constexpr qreal pictureLeft = 62, pictureTop = 4, pictureWidth = 600;
}

QSizeF pictureShownSize(const QSize &pixels, const QSizeF &page)
{
    if (pixels.isEmpty())
        return {};
    const qreal width = std::max<qreal>(std::min(pictureWidth, page.width() - pictureLeft), 1);
    const qreal height = std::max<qreal>(page.height() - 7, 1);
    // Never enlarged, and fitted both to 600 wide (or the page width less the left offset) and to
    // the page height less 7: 1200 by 800 pixels on a page 700 by 900 give width 600, scale 0.5,
    // shown 600 by 400.
    const qreal scale = std::min({1.0, width / pixels.width(), height / pixels.height()});
    return QSizeF(pixels) * scale;
}

void addClosing(ReportLayout &layout, const DrVietaRequest &request, const std::array<qreal, 4> &columns,
                qreal columnWidth, qreal width, const std::optional<Band> &note)
{
    if (layout.stopped())
        return;
    // The note prints only together with the signatures, and nothing is added once the layout has
    // stopped.
    if (request.anySignature()) {
        if (note)
            layout.add(*note);
        layout.add(signatureBand(request, columns, columnWidth));
    }
    if (request.participants)
        layout.add(participantsBand(request, 250, width));
}

std::optional<Band> pictureBand(const QByteArray &bilde, const QString &workplace, const QSizeF &page)
{
    if (bilde.isEmpty())
        return std::nullopt;
    // Decoded at no more than four times the size it can take on the page,
    // which keeps print quality and spares the memory of a camera photo.
    const QSize within(qRound(pictureWidth * 4), qRound(std::max<qreal>(page.height() - 7, 1) * 4));
    PictureProblem problem;
    const QImage image = decodePicture(bilde, within, &problem);
    // A picture that cannot be decoded stops the report with an error naming the workplace.
    if (image.isNull())
        throw DbError(DbErrorKind::Other, workplace + QStringLiteral(": ") + problem.message, problem.details);
    const QSizeF shown = pictureShownSize(image.size(), page);
    Band band(BandKind::Child, pictureBandHeight(shown.height()), QStringLiteral("picture"));
    band.picture(QRectF(QPointF(pictureLeft, pictureTop), shown), image, Band::PictureFit::Stretched);
    return band;
}

QString instructionCodesText(const QList<DrInstruction> &instructions)
{
    QStringList codes;
    for (const DrInstruction &i : instructions) {
        const QString code = i.code.trimmed();
        // A blank code shows as a question mark: codes A1, blank, B2 give "A1, ?, B2".
        codes << (code.isEmpty() ? QStringLiteral("?") : code);
    }
    return codes.join(QStringLiteral(", "));
}

QImage reportLogo(bool second)
{
    // Read from the application's resources; QImage is null if the resource is absent.
    return QImage(second ? QStringLiteral(":/logos/logo2.png") : QStringLiteral(":/logos/logo1.png"));
}

QString titleDateText(const DrVietaRequest &request)
{
    return request.titleDate ? request.context.printDateText() : QString();
}

QString risksNotAssessedText(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines << QString(24, QLatin1Char(' ')) + name;
    return lines.join(QLatin1Char('\n'));
}

} // namespace risks::report
