// Fuzz target for the picture decoder: arbitrary bytes taken as a stored
// picture field, as the show, print and attach commands read one. Any crash,
// sanitizer report, timeout or memory blow-up is a finding.

#include "data/Jpeg.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray field(reinterpret_cast<const char *>(data), qsizetype(size));
    const int start = risks::FindJpegStart(field);
    if (start < 0)
        return 0;
    risks::JpegImage image;
    if (risks::decodeJpeg(field.mid(start), image)
        && image.rgb.size() != qsizetype(image.width) * image.height * 3)
        __builtin_trap(); // a decoded picture always fills its rows
    return 0;
}
