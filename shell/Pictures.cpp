#include "shell/Pictures.h"

#include "shell/User.h"
#include "data/Jpeg.h"
#include "data/Texts.h"

#include <QDir>
#include <QFile>

namespace risks {

QImage decodePicture(const QByteArray &bilde, QString *error)
{
    const int start = FindJpegStart(bilde);
    if (start < 0) {
        if (error)
            *error = tx(QStringLiteral("Attēls nav JPEG formātā."), QStringLiteral("The picture is not a JPEG image."));
        return {};
    }
    JpegImage decoded;
    QString why;
    if (!decodeJpeg(bilde.mid(start), decoded, &why)) {
        if (error)
            *error = tx(QStringLiteral("Attēlu nevar nolasīt: %1"), QStringLiteral("The picture cannot be read: %1")).arg(why);
        return {};
    }
    QImage image(decoded.width, decoded.height, QImage::Format_RGB888);
    if (image.isNull()) {
        // The image's memory could not be had: nothing is shown, nothing is written.
        if (error)
            *error = tx(QStringLiteral("Attēlu nevar nolasīt: attēla atvēršanai nepietiek atmiņas."),
                        QStringLiteral("The picture cannot be read: there is not enough memory to open it."));
        return {};
    }
    for (int y = 0; y < decoded.height; ++y)
        std::copy_n(decoded.rgb.constData() + qsizetype(y) * decoded.width * 3, decoded.width * 3,
                    reinterpret_cast<char *>(image.scanLine(y)));
    return image;
}

QByteArray readPictureFile(const QString &path)
{
    QFile file(path);
    // A file larger than any picture the program keeps is refused unread.
    if (file.size() > kMaxPictureFileBytes) {
        showError(errorTitle(),
                  tx(QStringLiteral("Attēla fails %1 ir par lielu (%2 MB); atļauti ne vairāk kā %3 MB. Saglabātais attēls nav mainīts."),
                     QStringLiteral("The picture file %1 is too large (%2 MB); at most %3 MB are allowed. The stored picture is unchanged."))
                      .arg(QDir::toNativeSeparators(path))
                      .arg(double(file.size()) / (1024 * 1024), 0, 'f', 1)
                      .arg(kMaxPictureFileBytes / (1024 * 1024)));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        showError(errorTitle(), file.errorString());
        return {};
    }
    const QByteArray bytes = file.readAll();
    // Only a picture that can be shown again is stored: anything else would
    // replace a good picture with bytes no window can display.
    QString error;
    if (decodePicture(bytes, &error).isNull()) {
        showError(errorTitle(), error);
        return {};
    }
    return bytes;
}

} // namespace risks
