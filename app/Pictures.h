#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace risks {

// Decodes a stored picture field: the JPEG found at FindJpegStart. Returns a
// null image and sets error when there is no marker or the data is corrupt.
QImage decodePicture(const QByteArray &bilde, QString *error = nullptr);

} // namespace risks
