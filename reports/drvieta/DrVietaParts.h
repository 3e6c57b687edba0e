#pragma once

// Bands that the three layouts share: the signature block, the additional
// participants and the picture band, and the texts every layout derives.

#include "reports/drvieta/DrVietaData.h"
#include "reports/drvieta/DrVietaRequest.h"
#include "print/engine/Band.h"
#include "print/engine/ReportLayout.h"

#include <QImage>

namespace risks::report {

// The four signature columns side by side at the given starts; an unticked
// block leaves its column empty.
Band signatureBand(const DrVietaRequest &request, const std::array<qreal, 4> &columns, qreal columnWidth);

// "Piedalījās risku novērtēšanā:" and the ticked participants, each followed
// by two line breaks to leave room to sign.
Band participantsBand(const DrVietaRequest &request, qreal labelWidth, qreal width);

// What ends every layout unless it was stopped: the signature block, when
// any is ticked, after note when there is one; then the participants, when
// asked for.
void addClosing(ReportLayout &layout, const DrVietaRequest &request, const std::array<qreal, 4> &columns,
                qreal columnWidth, qreal width, const std::optional<Band> &note = std::nullopt);

// The workplace picture 62 units in and 4 down, in an area 600 units wide
// (less where the margins leave less); 257 units tall, or the picture's
// height plus 7 when it is taller than 250. A picture is shown a pixel a
// unit when it fits; a larger one (a camera's photo) is scaled down, keeping
// its proportions, to the area's width and to a band no taller than
// maxHeight (a page's printable height), never cut. Nothing when the
// workplace has no picture. A picture that cannot be decoded is an error
// (std::runtime_error) naming the workplace.
std::optional<Band> pictureBand(const QByteArray &bilde, const QString &workplace, const QSizeF &page);
qreal pictureBandHeight(qreal pictureHeight);
// The size a picture of that many pixels is shown at on a page whose
// printable part is page (width between the margins, the most a band takes).
QSizeF pictureShownSize(const QSize &pixels, const QSizeF &page);

// The instruction codes in one line: trimmed, joined by ", ", a "?" standing
// for an empty code; empty when there are none.
QString instructionCodesText(const QList<DrInstruction> &instructions);

// One of the two fixed logos of the landscape layouts.
QImage reportLogo(bool second);

// The title date: the printout date when chDat is ticked, else nothing.
QString titleDateText(const DrVietaRequest &request);

// The risks not assessed as printed: 24 blanks before each name.
QString risksNotAssessedText(const QStringList &names);

} // namespace risks::report
