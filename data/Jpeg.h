#pragma once

#include <QByteArray>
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
    int warnings = 0; // recoverable damage, such as a truncated file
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

// Decodes the JPEG that starts at the beginning of data. Corrupt data gives
// false and a message, never a crash; so does a picture over the limits above
// or one whose memory cannot be had. A truncated picture decodes with the
// missing part filled in and warnings > 0.
bool decodeJpeg(const QByteArray &data, JpegImage &image, QString *error = nullptr);

// Encodes RGB rows as a baseline JPEG (used for generated pictures).
QByteArray encodeJpeg(const JpegImage &image, int quality = 85);

} // namespace risks
