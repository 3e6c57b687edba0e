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

void errorExit(j_common_ptr info)
{
    auto *err = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void quiet(j_common_ptr) {}

// Warnings are counted. One that the data ended before the picture did is
// an error: libjpeg would fill the rest with grey and call the picture
// whole, so a file of a few hundred bytes declaring a huge picture would pass
// as one (and cost the memory of one each time it is shown).
void emitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return; // trace messages
    ++info->err->num_warnings;
    if (info->err->msg_code == JWRN_JPEG_EOF) {
        auto *err = reinterpret_cast<ErrorManager *>(info->err);
        err->ownMessage = tx(QStringLiteral("attēla dati beidzas, pirms attēls ir pilns (fails ir bojāts)"),
                             QStringLiteral("the picture data ends before the picture does (the file is damaged)"));
        std::longjmp(err->jump, 1);
    }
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

} // namespace

bool decodeJpeg(const QByteArray &data, JpegImage &image, QString *error)
{
    image = JpegImage();
    if (data.size() < 4) {
        if (error)
            *error = QStringLiteral("Empty or too short JPEG data");
        return false;
    }
    auto d = std::make_unique<Decoder>();
    d->info.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = errorExit;
    d->err.pub.output_message = quiet;
    d->err.pub.emit_message = emitMessage;
    if (setjmp(d->err.jump)) {
        if (error)
            *error = d->err.ownMessage.isEmpty() ? QString::fromLocal8Bit(d->err.message) : d->err.ownMessage;
        image = JpegImage();
        return false;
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
        || declaredW * declaredH > kMaxPicturePixels) {
        if (error)
            *error = tooLarge(declaredW, declaredH);
        return false;
    }
    const bool cmyk = d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK;
    d->info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&d->info);

    const int w = int(d->info.output_width);
    const int h = int(d->info.output_height);
    const int comps = d->info.output_components;
    if (w <= 0 || h <= 0 || qint64(w) * h > kMaxPicturePixels || (comps != 1 && comps != 3 && comps != 4)) {
        if (error)
            *error = tooLarge(w, h);
        return false;
    }
    try {
        d->rgb = QByteArray(qsizetype(w) * h * 3, '\0');
        d->line.assign(size_t(w) * size_t(comps), 0);
    } catch (const std::bad_alloc &) {
        d->rgb = QByteArray();
        if (error)
            *error = tx(QStringLiteral("attēla atvēršanai nepietiek atmiņas"), QStringLiteral("there is not enough memory to open the picture"));
        return false;
    }
    auto &line = d->line;
    while (d->info.output_scanline < d->info.output_height) {
        const int y = int(d->info.output_scanline);
        JSAMPROW row = line.data();
        jpeg_read_scanlines(&d->info, &row, 1);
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
    jpeg_finish_decompress(&d->info);
    image.width = w;
    image.height = h;
    image.rgb = std::move(d->rgb);
    image.warnings = int(d->err.pub.num_warnings);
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
