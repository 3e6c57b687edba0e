#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace risks {

// Offset of the first JPEG start marker (FF D8) in a stored picture field, or
// -1 when there is none. Other bytes may precede the picture.
int FindJpegStart(const QByteArray &bilde);

// A decoded picture: 8-bit RGB rows without padding.
struct JpegImage
{
    int width = 0;
    int height = 0;
    QByteArray rgb; // width * height * 3 bytes
    int fullWidth = 0;  // the picture's own size, whatever scale it was decoded at
    int fullHeight = 0;
};

// Limits that keep a crafted or oversized picture from taking the memory of
// the machine: a picture file is refused before it is read when it is larger
// than kMaxPictureFileBytes, a picture whose header declares more pixels than
// kMaxPicturePixels (or a side longer than kMaxPictureSide) is refused right
// after the header, and the decoder's own working memory is capped.
constexpr qint64 kMaxPictureFileBytes = 30 * 1024 * 1024;
constexpr qint64 kMaxPicturePixels = 50'000'000;
constexpr int kMaxPictureSide = 20'000;
constexpr long kMaxDecoderMemory = 400L * 1024 * 1024;

// Why a picture could not be decoded: the program's own reason in the
// interface language (a phrase that completes "the picture cannot be read:"),
// and the decoder's own words, if any, for the details.
struct JpegProblem
{
    QString reason;
    QString decoderText;
};

// Decodes the JPEG that starts at the beginning of data. Corrupt data gives
// false and the reason, never a crash; so does a picture over the limits
// above or one whose memory cannot be had. Damage is never passed over: a
// picture whose data ends early, that the decoder warns about (anything but
// a note about its metadata) or that yields fewer rows than it declares is
// refused.
//
// fitInto is the size the picture is shown at: the picture is decoded at the
// smallest of the decoder's scales (1/8 to 8/8) that still covers the picture
// fitted into it with its proportions kept, so a large photo shown in a
// window costs a fraction of its full size. An empty size decodes the whole.
bool decodeJpeg(const QByteArray &data, JpegImage &image, JpegProblem *problem = nullptr, QSize fitInto = {});

// Encodes RGB rows as a baseline JPEG (used for generated pictures).
QByteArray encodeJpeg(const JpegImage &image, int quality = 85);

} // namespace risks
