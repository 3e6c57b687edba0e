#include "shell/Pictures.h"

#include "shell/User.h"
#include "data/Jpeg.h"
#include "data/Texts.h"

#include <QDir>
#include <QFile>

namespace risks {

namespace {

QString cannotRead(const QString &reason)
{
    return tx(QStringLiteral("Attēlu nevar nolasīt: %1."), QStringLiteral("The picture cannot be read: %1.")).arg(reason);
}

// The decoded rows become the image's own memory: no second copy of a
// picture that may be large.
QImage imageOf(JpegImage &&decoded)
{
    auto *rows = new QByteArray(std::move(decoded.rgb));
    return QImage(reinterpret_cast<uchar *>(rows->data()), decoded.width, decoded.height, qsizetype(decoded.width) * 3,
                  QImage::Format_RGB888, [](void *kept) { delete static_cast<QByteArray *>(kept); }, rows);
}

} // namespace

QImage decodePicture(const QByteArray &bilde, const QSize &shownWithin, PictureProblem *problem)
{
    const int start = FindJpegStart(bilde);
    if (start < 0) {
        if (problem)
            *problem = {tx(QStringLiteral("Attēls nav JPEG formātā."), QStringLiteral("The picture is not a JPEG image.")), {}};
        return {};
    }
    JpegImage decoded;
    JpegProblem why;
    // The view shares the field's bytes; nothing is copied to find the start.
    const QByteArray jpeg = QByteArray::fromRawData(bilde.constData() + start, bilde.size() - start);
    if (!decodeJpeg(jpeg, decoded, &why, shownWithin)) {
        if (problem)
            *problem = {cannotRead(why.reason), why.decoderText};
        return {};
    }
    QImage image = imageOf(std::move(decoded));
    if (image.isNull() && problem)
        *problem = {cannotRead(tx(QStringLiteral("attēla atvēršanai nepietiek atmiņas"),
                                  QStringLiteral("there is not enough memory to open it"))),
                    {}};
    return image;
}

void showPictureProblem(const PictureProblem &problem)
{
    user().detailedMessage(MessageKind::Error, errorTitle(), problem.message, problem.details);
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
        user().detailedMessage(MessageKind::Error, errorTitle(),
                               tx(QStringLiteral("Attēla failu %1 nevar atvērt. Saglabātais attēls nav mainīts."),
                                  QStringLiteral("The picture file %1 cannot be opened. The stored picture is unchanged."))
                                   .arg(QDir::toNativeSeparators(path)),
                               file.errorString());
        return {};
    }
    const QByteArray bytes = file.readAll();
    // Only a picture that can be shown again is stored: anything else would
    // replace a good picture with bytes no window can display. Every byte is
    // decoded to know it, at the smallest scale, which costs little memory.
    PictureProblem problem;
    if (decodePicture(bytes, QSize(1, 1), &problem).isNull()) {
        showPictureProblem(problem);
        return {};
    }
    return bytes;
}

} // namespace risks
