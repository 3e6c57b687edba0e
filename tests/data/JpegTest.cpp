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
    JpegProblem problem;
    ASSERT_TRUE(decodeJpeg(stored.mid(start), img, &problem)) << problem.reason.toStdString();
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 48);
    EXPECT_EQ(img.rgb.size(), 64 * 48 * 3);
    // Colours survive the round trip within the codec's loss.
    EXPECT_NEAR(uchar(img.rgb.at((47 * 64 + 63) * 3 + 1)), 250, 12);
}

TEST(Jpeg, DamagedDataIsRefusedInTheProgramsOwnWordsNeverACrash)
{
    const QByteArray jpeg = encodeJpeg(gradient(200, 150));
    QByteArray noisy = jpeg; // flipped bytes all through the data
    for (qsizetype i = 30; i < noisy.size(); i += 37)
        noisy[i] = char(noisy[i] ^ 0x5A);
    const struct
    {
        const char *what;
        QByteArray data;
        bool decoderSpeaks; // the decoder's own words go to the details
    } cases[] = {
        {"not a picture", bytes({0xFF, 0xD8}) + QByteArray(500, 'x'), true},
        {"empty", QByteArray(), false},
        {"header cut short", jpeg.left(20), true},
        {"cut at half", jpeg.left(jpeg.size() / 2), true},
        {"cut before the end", jpeg.left(jpeg.size() - 10), true},
        {"cut early", jpeg.left(700), true},
        {"noisy", noisy, true},
    };
    for (const auto &c : cases) {
        JpegImage img;
        JpegProblem problem;
        EXPECT_FALSE(decodeJpeg(c.data, img, &problem)) << c.what;
        EXPECT_TRUE(img.rgb.isEmpty()) << c.what;
        EXPECT_TRUE(problem.reason.startsWith(QStringLiteral("attēla dati"))) << c.what << ": " << problem.reason.toStdString();
        EXPECT_EQ(!problem.decoderText.isEmpty(), c.decoderSpeaks) << c.what;
    }
}

TEST(Jpeg, PictureIsDecodedAtTheSmallestScaleThatCoversTheShownSize)
{
    const QByteArray jpeg = encodeJpeg(gradient(1600, 1200));
    const struct
    {
        QSize fitInto;
        QSize decoded;
    } cases[] = {
        {QSize(992, 723), QSize(1000, 750)}, // 964 x 723 shown: 5/8 is the first scale that covers it
        {QSize(400, 400), QSize(400, 300)},  // 2/8
        {QSize(1, 1), QSize(200, 150)},      // 1/8, the smallest there is
        {QSize(4000, 4000), QSize(1600, 1200)}, // never larger than the picture
        {QSize(), QSize(1600, 1200)},
    };
    for (const auto &c : cases) {
        JpegImage img;
        ASSERT_TRUE(decodeJpeg(jpeg, img, nullptr, c.fitInto));
        EXPECT_EQ(QSize(img.width, img.height), c.decoded) << c.fitInto.width() << "x" << c.fitInto.height();
        EXPECT_EQ(img.rgb.size(), qsizetype(img.width) * img.height * 3);
        EXPECT_EQ(QSize(img.fullWidth, img.fullHeight), QSize(1600, 1200));
    }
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

// The headers up to the first scan, as a progressive picture whose first
// scan is the DC scan: the decoder sets up the whole picture's coefficients
// before it reads any data.
QByteArray progressiveHeader(const QByteArray &headerOnly)
{
    QByteArray out = headerOnly;
    const qsizetype sof = out.indexOf(QByteArrayView("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    out[sof + 1] = char(0xC2);
    // Spectral selection 0..0 and no successive approximation: the last
    // three bytes of the scan header.
    out[out.size() - 3] = 0;
    out[out.size() - 2] = 0;
    out[out.size() - 1] = 0;
    return out;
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
    const QByteArray header = jpeg.left(sos + 2 + length);
    const QByteArray huge = claimingSize(header, 7000, 7000);
    const QByteArray end("\xFF\xD9", 2);
    const QByteArray progressive = progressiveHeader(huge);
    ASSERT_FALSE(progressive.isEmpty());
    for (const QByteArray &headerOnly : {header, huge, huge + end, progressive, progressive + end}) {
        JpegImage img;
        JpegProblem problem;
        EXPECT_FALSE(decodeJpeg(headerOnly, img, &problem)) << headerOnly.size() << " bytes";
        EXPECT_FALSE(problem.reason.isEmpty());
        EXPECT_EQ(img.width, 0);
    }
}

TEST(Jpeg, PictureDeclaringTooManyPixelsIsRefusedAfterItsHeader)
{
    const QByteArray small = encodeJpeg(gradient(16, 16));
    const struct
    {
        int w, h;
        bool overLimits;
    } cases[] = {
        {10000, 10000, true}, {60000, 60000, true}, {kMaxPictureSide + 1, 100, true},
        {100, kMaxPictureSide + 1, true}, {8000, 6000, false}, {16, 16, false},
    };
    for (const auto &c : cases) {
        const QByteArray crafted = claimingSize(small, c.w, c.h);
        ASSERT_FALSE(crafted.isEmpty());
        JpegImage img;
        JpegProblem problem;
        // Refused for its size even when only a corner of it would be shown.
        const bool decoded = decodeJpeg(crafted, img, &problem, QSize(100, 100));
        // Within the limits, the 16 x 16 picture is whole; the one claiming
        // 8000 x 6000 lacks its data and is refused for that instead.
        EXPECT_EQ(decoded, c.w == 16) << c.w << "x" << c.h;
        EXPECT_EQ(problem.reason.contains(QString::number(c.w)), c.overLimits) << problem.reason.toStdString();
        if (!decoded)
            EXPECT_TRUE(img.rgb.isEmpty());
    }
}

} // namespace
} // namespace risks
