/*
 * Holds the four assessment scales A to D and the eight risk-level bands, and derives levels,
 * bands and texts from stored row numbers. A stored scale value is a row number 1..n as text. The
 * level is the product of the four chosen rows' values; it is rounded to tenths and compared with
 * the bands' upper limits. Texts are formatted independently of the locale.
 */
#include "data/EnvironmentScales.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Built once on first call; index 0 to 3 is A to D, and stored row numbers are 1-based positions
// in each list: nine rows for A, seven for B and C, five for D.
const std::array<EnvironmentScale, ScaleCount> &scales()
{
    static const std::array<EnvironmentScale, ScaleCount> all{{
        {QLatin1Char('A'), u"A - Atgadījuma iespējamība"_s,
         {{0.0f, u"Neiespējams - nevar notikt nekādos apstākļos"_s},
          {0.1f, u"Gandrīz iespējams - iespējams vienīgi galējos apstākļos"_s},
          {0.5f, u"Ļoti maz ticams - tikai iedomājams"_s},
          {1.0f, u"Maz ticams - notiek neierastās situācijās"_s},
          {2.0f, u"Iespējams - var atgadīties"_s},
          {3.0f, u"Ir iespēja atgadīties - 50% iespēja, ka var atgadīties"_s},
          {8.0f, u"Stipri iespējams - 75% iespēja, ka var atgadīties"_s},
          {10.0f, u"Ļoti stipri iespējams - 85% iespēja, ka var atgadīties"_s},
          {15.0f, u"Noteikti atgadīsies - 100% iespēja, ka var atgadīties"_s}}},
        {QLatin1Char('B'), u"B - Ekspozīcijas (notikuma) biežums"_s,
         {{0.1f, u"Reti"_s},
          {0.2f, u"Katru gadu"_s},
          {1.0f, u"Katru mēnesi"_s},
          {1.5f, u"Katru nedēļu"_s},
          {2.5f, u"Katru dienu"_s},
          {4.0f, u"Katru stundu"_s},
          {5.0f, u"Nepārtraukti"_s}}},
        {QLatin1Char('C'), u"C - Nodarītā kaitējuma pakāpe"_s,
         {{0.1f, u"Skramba vai sasitums"_s},
          {0.5f, u"Viegla brūce vai saslimšana"_s},
          {1.0f, u"Mazāku kaulu lūzums, īslaicīga saslimšana vai 1.pak.apdegums"_s},
          {2.0f, u"Lielāku kaulu lūzums vai 2.pak.apdegums"_s},
          {3.0f, u"Ķermeņa daļas vai acs zaudējums, nopietna ilgstoša slimība"_s},
          {8.0f, u"Ķermeņa nozīmīgu daļu vai abu acu zaudējums"_s},
          {15.0f, u"Nāve"_s}}},
        {QLatin1Char('D'), u"D - Apdraudēto cilvēku skaits"_s,
         {{1.0f, u"1-2 cilvēki"_s},
          {2.0f, u"3-7 cilvēki"_s},
          {4.0f, u"8-15 cilvēki"_s},
          {8.0f, u"16-50 cilvēki"_s},
          {12.0f, u"Vairāk kā 50 cilvēki"_s}}},
    }};
    return all;
}

struct Band
{
    // In tenths of the level, inclusive; the last band's 0 is never read, because levelBand stops
    // before it.
    int upperTenths; // the last T of the band
    const char *range;
    const char *name;
};

// Example: band 2 covers tenths 11 to 50, a level of 1.1 to 5.
constexpr std::array<Band, BandCount> bands{{
    {10, "0-1", "Neievērojams risks"},
    {50, "1.1-5", "Ļoti zems risks"},
    {100, "5.1-10", "Zems risks"},
    {500, "10.1-50", "Nozīmīgs risks"},
    {1000, "50.1-100", "Augsts risks"},
    {5000, "100.1-500", "Ļoti augsts risks"},
    {10000, "500.1-1000", "Ārkārtīgi augsts risks"},
    {0, "Vairāk kā 1000", "Nepieņemams risks"},
}};

} // namespace

const EnvironmentScale &environmentScale(int scale)
{
    // std::array::at throws for a scale outside 0 to ScaleCount - 1.
    return scales().at(std::size_t(scale));
}

// Example: "3" for scale A gives 3, while "0", "x" or "10" give 0, meaning not set.
int storedScaleRow(const QVariant &value, int scale)
{
    if (value.isNull())
        return 0;
    bool ok = false;
    const int row = value.toString().trimmed().toInt(&ok);
    const int rows = int(environmentScale(scale).rows.size());
    return ok && row >= 1 && row <= rows ? row : 0;
}

float scaleValue(int scale, int row)
{
    const auto &rows = environmentScale(scale).rows;
    // A row outside the scale gives 0.
    return row >= 1 && row <= int(rows.size()) ? rows[std::size_t(row - 1)].value : 0.0f;
}

float environmentLevel(float a, float b, float c, float d)
{
    // Example: A row 5 (2.0), B row 5 (2.5), C row 4 (2.0) and D row 1 (1.0) give 10.0.
    const long double product = static_cast<long double>(a) * b * c * d;
    return static_cast<float>(product);
}

// Each int is wrapped in a QVariant and checked as text; any row that is not set makes the level
// 0.
float environmentLevel(const std::array<int, ScaleCount> &rows)
{
    for (int i = 0; i < ScaleCount; ++i) {
        if (storedScaleRow(rows[std::size_t(i)], i) == 0)
            return 0.0f;
    }
    return environmentLevel(scaleValue(0, rows[0]), scaleValue(1, rows[1]), scaleValue(2, rows[2]),
                            scaleValue(3, rows[3]));
}

// Example: 10.0 gives 100 tenths; 0.25 gives 2.5 tenths, which rounds to 2.
int levelTenths(float level)
{
    // A single times ten is exact in a double; nearbyint rounds halves to even
    // in the default rounding mode.
    return int(std::nearbyint(double(level) * 10.0));
}

// The first band whose upper limit is not below the tenths wins. Example: 100 is band 3 and 101 is
// band 4; 0 or a negative is band 1, and above 10000 is the last band.
int levelBand(int tenths)
{
    for (int band = 1; band < BandCount; ++band) {
        if (tenths <= bands[std::size_t(band - 1)].upperTenths)
            return band;
    }
    return BandCount;
}

QString bandName(int band)
{
    // A band outside 1 to BandCount gives empty text.
    return band >= 1 && band <= BandCount ? QString::fromUtf8(bands[std::size_t(band - 1)].name) : QString();
}

QString bandRange(int band)
{
    return band >= 1 && band <= BandCount ? QString::fromUtf8(bands[std::size_t(band - 1)].range) : QString();
}

// Negative tenths clamp to zero. Example: 123 gives novertMax 12.3 and the name of band 4.
EnvironmentResult environmentResult(int largestTenths)
{
    EnvironmentResult r;
    r.tenths = std::max(largestTenths, 0);
    r.novertMax = static_cast<float>(r.tenths / 10.0);
    r.novertejums = bandName(levelBand(r.tenths));
    return r;
}

// Right-aligned in at least width characters, with one decimal.
QString formatLevel(double value, int width)
{
    // printf formatting of QString is independent of the locale.
    return QString::asprintf("%*.1f", width, value);
}

QString levelText(const std::array<int, ScaleCount> &rows)
{
    for (int i = 0; i < ScaleCount; ++i) {
        if (storedScaleRow(rows[std::size_t(i)], i) == 0)
            return {};
    }
    // Width 8; for example, 10.0 prints as "    10.0".
    return formatLevel(environmentLevel(rows), 8);
}

QString panelLevelText(const QVariant &novertMax)
{
    const float v = static_cast<float>(novertMax.toDouble());
    // Zero, a negative value or a value that does not convert prints nothing.
    return v > 0 ? formatLevel(v, 7) : QString();
}

QString resultText(bool hasRiskRows, const QVariant &novertMax, const QVariant &novertejums)
{
    // Ten blanks without risk rows; otherwise, for example, " 12.3 - " followed by the band name
    // and one blank.
    if (!hasRiskRows)
        return QString(10, QLatin1Char(' '));
    const float v = static_cast<float>(novertMax.toDouble());
    return QLatin1Char(' ') + formatLevel(v, 6).trimmed() + QStringLiteral(" - ") + novertejums.toString()
        + QLatin1Char(' ');
}

} // namespace risks
