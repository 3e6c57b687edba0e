#include "data/Jpeg.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace risks {
namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

JpegImage gradient(int w, int h)
{
    JpegImage img;
    img.width = w;
    img.height = h;
    img.rgb.resize(qsizetype(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            char *p = img.rgb.data() + (qsizetype(y) * w + x) * 3;
            p[0] = char(x * 255 / w);
            p[1] = char(y * 255 / h);
            p[2] = char(128);
        }
    return img;
}

TEST(FindJpegStart, FindsTheFirstStartMarker)
{
    struct Case
    {
        QByteArray data;
        int expected;
    };
    const Case cases[] = {
        {bytes({0xFF, 0xD8, 0xFF}), 0},
        {bytes({0x01, 0x02, 0x03, 0xFF, 0xD8}), 3},     // header bytes first
        {bytes({0xFF, 0xFF, 0xD8, 0x00}), 1},           // FF FF D8: the second FF starts it
        {bytes({0x00, 0xFF, 0xFF, 0xFF, 0xD8}), 3},
        {bytes({0x00, 0xFF, 0xD8}), 1},                 // odd offset
        {bytes({0xD8, 0xFF, 0x00, 0xFF}), -1},          // no marker
        {bytes({0xFF}), -1},
        {QByteArray(), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindJpegStart(c.data), c.expected) << c.data.toHex().toStdString();
}

TEST(Jpeg, StoredPictureAfterHeaderBytesDecodes)
{
    const QByteArray jpeg = encodeJpeg(gradient(64, 48));
    ASSERT_FALSE(jpeg.isEmpty());
    const QByteArray stored = QByteArray("OLE header \x15\x1c", 13) + jpeg;
    const int start = FindJpegStart(stored);
    ASSERT_EQ(start, 13);
    JpegImage img;
    QString error;
    ASSERT_TRUE(decodeJpeg(stored.mid(start), img, &error)) << error.toStdString();
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 48);
    EXPECT_EQ(img.rgb.size(), 64 * 48 * 3);
    EXPECT_EQ(img.warnings, 0);
    // Colours survive the round trip within the codec's loss.
    EXPECT_NEAR(uchar(img.rgb.at((47 * 64 + 63) * 3 + 1)), 250, 12);
}

TEST(Jpeg, DamagedDataGivesAnErrorNeverACrash)
{
    const QByteArray jpeg = encodeJpeg(gradient(200, 150));
    JpegImage img;
    QString error;

    EXPECT_FALSE(decodeJpeg(bytes({0xFF, 0xD8}) + QByteArray(500, 'x'), img, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(decodeJpeg(QByteArray(), img, &error));
    EXPECT_FALSE(decodeJpeg(jpeg.left(20), img, &error)); // header cut short

    // Cut inside the picture data: decoded with the rest filled in, or refused.
    for (const qsizetype cut : {jpeg.size() / 2, jpeg.size() - 10, qsizetype(700)}) {
        JpegImage partial;
        if (decodeJpeg(jpeg.left(cut), partial, &error)) {
            EXPECT_EQ(partial.width, 200);
            EXPECT_GT(partial.warnings, 0);
        }
    }
    // Flipped bytes all through the data.
    QByteArray noisy = jpeg;
    for (qsizetype i = 30; i < noisy.size(); i += 37)
        noisy[i] = char(noisy[i] ^ 0x5A);
    decodeJpeg(noisy, img, &error);
}

// A small picture whose frame header claims another size, as a crafted file
// would: the decoder would set up buffers for the claimed size.
QByteArray claimingSize(const QByteArray &jpeg, int w, int h)
{
    QByteArray out = jpeg;
    for (qsizetype i = 2; i + 9 < out.size();) {
        const uchar marker = uchar(out.at(i + 1));
        const int length = (uchar(out.at(i + 2)) << 8) | uchar(out.at(i + 3));
        if (marker == 0xC0 || marker == 0xC2) {
            out[i + 5] = char(h >> 8);
            out[i + 6] = char(h);
            out[i + 7] = char(w >> 8);
            out[i + 8] = char(w);
            return out;
        }
        i += 2 + length;
    }
    return {};
}

TEST(Jpeg, PictureWhoseDataEndsEarlyIsRefused)
{
    // Everything up to the first scan's header, and the declared size made
    // large: a few hundred bytes that would decode into a grey picture of
    // tens of megapixels.
    const QByteArray jpeg = encodeJpeg(gradient(200, 150));
    const qsizetype sos = jpeg.indexOf(QByteArrayView("\xFF\xDA", 2));
    ASSERT_GT(sos, 0);
    const int length = (uchar(jpeg.at(sos + 2)) << 8) | uchar(jpeg.at(sos + 3));
    for (const QByteArray &headerOnly : {jpeg.left(sos + 2 + length), claimingSize(jpeg.left(sos + 2 + length), 7000, 7000)}) {
        JpegImage img;
        QString error;
        EXPECT_FALSE(decodeJpeg(headerOnly, img, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(img.width, 0);
    }
}

TEST(Jpeg, PictureDeclaringTooManyPixelsIsRefusedAfterItsHeader)
{
    const QByteArray small = encodeJpeg(gradient(16, 16));
    const struct
    {
        int w, h;
        bool accepted;
    } cases[] = {
        {10000, 10000, false}, {60000, 60000, false}, {kMaxPictureSide + 1, 100, false},
        {100, kMaxPictureSide + 1, false}, {8000, 6000, true}, {16, 16, true},
    };
    for (const auto &c : cases) {
        const QByteArray crafted = claimingSize(small, c.w, c.h);
        ASSERT_FALSE(crafted.isEmpty());
        JpegImage img;
        QString error;
        EXPECT_EQ(decodeJpeg(crafted, img, &error), c.accepted) << c.w << "x" << c.h;
        if (c.accepted) {
            EXPECT_EQ(img.rgb.size(), qsizetype(c.w) * c.h * 3);
        } else {
            EXPECT_TRUE(img.rgb.isEmpty());
            EXPECT_TRUE(error.contains(QString::number(c.w))) << error.toStdString();
        }
    }
}

} // namespace
} // namespace risks
