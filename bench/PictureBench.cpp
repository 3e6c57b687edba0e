// Peak memory of showing a 49-megapixel photo in the picture window: the
// whole picture decoded and copied into an image as the program did before,
// against the picture decoded at the scale the window shows. Each
// measurement runs in a process of its own, so one cannot inherit the other's
// peak:
//
//   risks_bench_picture                         both, as Google Benchmark runs
//   risks_bench_picture --show full|scaled FILE one measurement (what the runs start)

#include "BenchDatabase.h"

#include "data/Jpeg.h"
#include "shell/Pictures.h"
#include "tree/Bilde.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstring>

namespace risks::bench {

namespace {

const int kWidth = 8576, kHeight = 5718; // 49.04 million pixels, a 49-MP camera's frame

// A photo-like picture (smooth light, some texture) made once and kept with
// the demo databases.
QString bigPicture()
{
    const QString path = QDir(cacheFolder()).filePath(QStringLiteral("picture-49mp.jpg"));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(cacheFolder());
    JpegImage img;
    img.width = kWidth;
    img.height = kHeight;
    img.rgb.resize(qsizetype(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        auto *row = reinterpret_cast<uchar *>(img.rgb.data()) + qsizetype(y) * kWidth * 3;
        for (int x = 0; x < kWidth; ++x) {
            const int texture = ((x * 7 + y * 13) ^ (x >> 3) ^ (y >> 2)) & 15;
            row[3 * x] = uchar(x * 200 / kWidth + texture);
            row[3 * x + 1] = uchar(y * 200 / kHeight + texture);
            row[3 * x + 2] = uchar(90 + texture * 4);
        }
    }
    QFile out(path + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly) || out.write(encodeJpeg(img, 90)) <= 0)
        return {};
    out.close();
    QFile::rename(out.fileName(), path);
    return path;
}

// The show command in this process: the stored bytes in memory, decoded,
// put into the picture window. Prints the peak resident memory in MB.
int showOnce(const QString &mode, const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bilde = in.readAll();
    const double before = processMemoryMb("VmHWM:");
    QImage image;
    if (mode == QLatin1String("full")) {
        // As the window used to: the whole picture decoded, then copied
        // into an image of its own.
        JpegImage decoded;
        if (!decodeJpeg(bilde.mid(FindJpegStart(bilde)), decoded))
            return 3;
        image = QImage(decoded.width, decoded.height, QImage::Format_RGB888);
        for (int y = 0; y < decoded.height; ++y)
            std::memcpy(image.scanLine(y), decoded.rgb.constData() + qsizetype(y) * decoded.width * 3,
                        size_t(decoded.width) * 3);
    } else {
        image = decodePicture(bilde, QSize(TfmBilde::maxWidth, TfmBilde::maxHeight));
    }
    if (image.isNull())
        return 3;
    TfmBilde window;
    window.setPicture(image);
    std::printf("%.1f %.1f %d %d\n", processMemoryMb("VmHWM:"), before, image.width(), image.height());
    return 0;
}

void measure(benchmark::State &state, const QString &mode)
{
    const QString file = bigPicture();
    if (file.isEmpty()) {
        state.SkipWithError("the picture could not be made");
        return;
    }
    QList<QByteArray> fields;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show"), mode, file});
        if (!child.waitForFinished(300000) || child.exitCode() != 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        fields = child.readAllStandardOutput().trimmed().split(' ');
    }
    state.counters["peakRssMB"] = fields.value(0).toDouble();
    state.counters["beforeDecodeMB"] = fields.value(1).toDouble();
    state.counters["shownWidth"] = fields.value(2).toDouble();
    state.counters["pictureMB"] = QFile(file).size() / (1024.0 * 1024.0);
}

} // namespace

} // namespace risks::bench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--show") == 0) {
        QApplication app(argc, argv);
        return risks::bench::showOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    for (const char *mode : {"full", "scaled"})
        benchmark::RegisterBenchmark((std::string("Picture/Show49MP/") + mode).c_str(),
                                     [mode](benchmark::State &state) { risks::bench::measure(state, QString::fromLatin1(mode)); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
