#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace risks {

// Decodes a stored picture field: the JPEG found at FindJpegStart. Returns a
// null image and sets error when there is no marker or the data is corrupt.
QImage decodePicture(const QByteArray &bilde, QString *error = nullptr);

// The bytes of a picture file the user chose, when they can be shown again;
// otherwise the reason is shown to the user and nothing is returned.
QByteArray readPictureFile(const QString &path);

} // namespace risks
