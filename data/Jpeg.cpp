#include "data/Jpeg.h"

#include "data/Texts.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace risks {

int FindJpegStart(const QByteArray &bilde)
{
    // Every offset is tried, so a picture behind a header of any length is
    // found; for FF FF D8 the marker starts at the second FF.
    const qsizetype at = bilde.indexOf(QByteArrayView("\xFF\xD8", 2));
    return at < 0 ? -1 : int(at);
}

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub; // must stay first: libjpeg sees only this part
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    QString ownMessage; // the program's own reason, in the interface language
};

QString damaged()
{
    return tx(QStringLiteral("attēla dati ir bojāti vai tie nav JPEG attēls"),
              QStringLiteral("the picture data is damaged or is not a JPEG picture"));
}

void errorExit(j_common_ptr info)
{
    auto *err = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void quiet(j_common_ptr) {}

// A warning means damage the decoder would paper over: it fills what is
// missing with grey and calls the picture whole, so a file of a few hundred
// bytes declaring a huge picture would pass as one (and cost the memory of
// one each time it is shown). Only notes about metadata the program does not
// use pass.
void emitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return; // trace messages
    const int code = info->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC)
        return;
    auto *err = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, err->message);
    err->ownMessage = code == JWRN_JPEG_EOF
            ? tx(QStringLiteral("attēla dati beidzas, pirms attēls ir pilns (fails ir bojāts)"),
                 QStringLiteral("the picture data ends before the picture does (the file is damaged)"))
            : damaged();
    std::longjmp(err->jump, 1);
}

// A progressive picture may be cut into any number of scans, each of which
// walks the whole picture again; real ones have about ten.
const int kMaxScans = 200;

void limitScans(j_common_ptr info)
{
    auto *d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxScans) {
        auto *err = reinterpret_cast<ErrorManager *>(info->err);
        std::snprintf(err->message, sizeof err->message, "too many scans in a progressive picture (%d)",
                      d->input_scan_number);
        std::longjmp(err->jump, 1);
    }
}

QString tooLarge(qint64 w, qint64 h)
{
    return tx(QStringLiteral("attēls ir %1 × %2 punktu; atļauti ne vairāk kā %3 miljoni punktu un %4 punkti katrā virzienā"),
              QStringLiteral("the picture is %1 × %2 pixels; at most %3 million pixels and %4 pixels either way are allowed"))
        .arg(w)
        .arg(h)
        .arg(kMaxPicturePixels / 1'000'000)
        .arg(kMaxPictureSide);
}

// All decoder state lives here, created before setjmp, so a longjmp out of
// libjpeg skips no destructor that matters.
struct Decoder
{
    jpeg_decompress_struct info {};
    ErrorManager err;
    jpeg_progress_mgr progress {};
    QByteArray rgb;
    std::vector<unsigned char> line;
    bool created = false;
    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

struct Encoder
{
    jpeg_compress_struct info {};
    ErrorManager err;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    bool created = false;
    ~Encoder()
    {
        if (created)
            jpeg_destroy_compress(&info);
        std::free(buffer);
    }
};

// The smallest scale M/8 whose output still covers the picture fitted into
// the wanted size.
void chooseScale(jpeg_decompress_struct &info, const QSize &fitInto)
{
    info.scale_num = 8;
    info.scale_denom = 8;
    if (fitInto.isEmpty())
        return;
    const QSize full(int(info.image_width), int(info.image_height));
    const QSize wanted = full.boundedTo(full.scaled(fitInto, Qt::KeepAspectRatio));
    for (unsigned int m = 1; m < 8; ++m) {
        info.scale_num = m;
        jpeg_calc_output_dimensions(&info);
        if (int(info.output_width) >= wanted.width() && int(info.output_height) >= wanted.height())
            return;
    }
    info.scale_num = 8;
}

} // namespace

bool decodeJpeg(const QByteArray &data, JpegImage &image, JpegProblem *problem, QSize fitInto)
{
    image = JpegImage();
    const auto refuse = [problem](const QString &reason, const QString &decoderText = {}) {
        if (problem)
            *problem = {reason, decoderText};
        return false;
    };
    if (data.size() < 4)
        return refuse(tx(QStringLiteral("attēla dati ir tukši vai par īsu"), QStringLiteral("the picture data is empty or too short")));
    auto d = std::make_unique<Decoder>();
    d->info.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = errorExit;
    d->err.pub.output_message = quiet;
    d->err.pub.emit_message = emitMessage;
    if (setjmp(d->err.jump)) {
        image = JpegImage();
        return refuse(d->err.ownMessage.isEmpty() ? damaged() : d->err.ownMessage,
                      QString::fromLocal8Bit(d->err.message));
    }
    jpeg_create_decompress(&d->info);
    d->created = true;
    d->info.mem->max_memory_to_use = kMaxDecoderMemory;
    d->progress.progress_monitor = limitScans;
    d->info.progress = &d->progress;
    jpeg_mem_src(&d->info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d->info, TRUE);
    // The declared size decides before the decoder sets anything up: its
    // buffers grow with it, whatever the file really holds.
    const qint64 declaredW = d->info.image_width, declaredH = d->info.image_height;
    if (declaredW <= 0 || declaredH <= 0 || declaredW > kMaxPictureSide || declaredH > kMaxPictureSide
        || declaredW * declaredH > kMaxPicturePixels)
        return refuse(tooLarge(declaredW, declaredH));
    const bool cmyk = d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK;
    d->info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    chooseScale(d->info, fitInto);
    jpeg_start_decompress(&d->info);

    const int w = int(d->info.output_width);
    const int h = int(d->info.output_height);
    const int comps = d->info.output_components;
    if (w <= 0 || h <= 0 || qint64(w) * h > kMaxPicturePixels || (comps != 1 && comps != 3 && comps != 4))
        return refuse(tooLarge(w, h));
    try {
        d->rgb = QByteArray(qsizetype(w) * h * 3, Qt::Uninitialized);
        d->line.assign(size_t(w) * size_t(comps), 0);
    } catch (const std::bad_alloc &) {
        d->rgb = QByteArray();
        return refuse(tx(QStringLiteral("attēla atvēršanai nepietiek atmiņas"), QStringLiteral("there is not enough memory to open the picture")));
    }
    auto &line = d->line;
    while (d->info.output_scanline < d->info.output_height) {
        const int y = int(d->info.output_scanline);
        JSAMPROW row = line.data();
        // Data in memory never suspends: no row means the picture ended.
        if (jpeg_read_scanlines(&d->info, &row, 1) != 1)
            break;
        auto *out = reinterpret_cast<unsigned char *>(d->rgb.data()) + qsizetype(y) * w * 3;
        if (comps == 3) {
            std::copy(line.begin(), line.end(), out);
        } else if (comps == 1) {
            for (int x = 0; x < w; ++x)
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = line[size_t(x)];
        } else if (comps == 4) {
            // Adobe writes CMYK inverted; either way the channel already
            // holds the amount of light, so multiply by K.
            for (int x = 0; x < w; ++x) {
                const unsigned char *px = &line[size_t(x) * 4];
                const int k = px[3];
                out[3 * x] = static_cast<unsigned char>(px[0] * k / 255);
                out[3 * x + 1] = static_cast<unsigned char>(px[1] * k / 255);
                out[3 * x + 2] = static_cast<unsigned char>(px[2] * k / 255);
            }
        }
    }
    if (d->info.output_scanline < d->info.output_height)
        return refuse(tx(QStringLiteral("attēla dati beidzas, pirms attēls ir pilns (fails ir bojāts)"),
                         QStringLiteral("the picture data ends before the picture does (the file is damaged)")),
                      QStringLiteral("%1 of %2 rows").arg(d->info.output_scanline).arg(d->info.output_height));
    jpeg_finish_decompress(&d->info);
    image.width = w;
    image.height = h;
    image.fullWidth = int(declaredW);
    image.fullHeight = int(declaredH);
    image.rgb = std::move(d->rgb);
    return true;
}

QByteArray encodeJpeg(const JpegImage &image, int quality)
{
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() < qsizetype(image.width) * image.height * 3)
        return {};
    auto e = std::make_unique<Encoder>();
    e->info.err = jpeg_std_error(&e->err.pub);
    e->err.pub.error_exit = errorExit;
    e->err.pub.output_message = quiet;
    if (setjmp(e->err.jump))
        return {};
    jpeg_create_compress(&e->info);
    e->created = true;
    jpeg_mem_dest(&e->info, &e->buffer, &e->size);
    e->info.image_width = JDIMENSION(image.width);
    e->info.image_height = JDIMENSION(image.height);
    e->info.input_components = 3;
    e->info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e->info);
    jpeg_set_quality(&e->info, quality, TRUE);
    jpeg_start_compress(&e->info, TRUE);
    while (e->info.next_scanline < e->info.image_height) {
        auto *row = reinterpret_cast<unsigned char *>(const_cast<char *>(image.rgb.constData()))
                + qsizetype(e->info.next_scanline) * image.width * 3;
        jpeg_write_scanlines(&e->info, &row, 1);
    }
    jpeg_finish_compress(&e->info);
    return QByteArray(reinterpret_cast<const char *>(e->buffer), qsizetype(e->size));
}

} // namespace risks
