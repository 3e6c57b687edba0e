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

// Decodes the JPEG that starts at the beginning of data. Corrupt data gives
// false and a message, never a crash; a truncated picture decodes with the
// missing part filled in and warnings > 0.
bool decodeJpeg(const QByteArray &data, JpegImage &image, QString *error = nullptr);

// Encodes RGB rows as a baseline JPEG (used for generated pictures).
QByteArray encodeJpeg(const JpegImage &image, int quality = 85);

} // namespace risks
