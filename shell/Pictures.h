#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace risks {

// Why a stored picture cannot be shown: the program's own sentence in the
// interface language, and the decoder's words for the details.
struct PictureProblem
{
    QString message;
    QString details;
};

// Decodes a stored picture field: the JPEG found at FindJpegStart, at the
// smallest of the decoder's scales that still covers the picture fitted into
// shownWithin (the whole picture when shownWithin is empty). The stored bytes
// are never changed. Returns a null image and fills problem when there is no
// marker or the data is damaged.
QImage decodePicture(const QByteArray &bilde, const QSize &shownWithin, PictureProblem *problem = nullptr);

// Shows why a picture cannot be shown, the decoder's words as details.
void showPictureProblem(const PictureProblem &problem);

// The bytes of a picture file the user chose, when they can be shown again;
// otherwise the reason is shown to the user and nothing is returned.
QByteArray readPictureFile(const QString &path);

} // namespace risks
