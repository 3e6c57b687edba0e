#pragma once

// The scored assessment of a work environment as plain data: the four scales
// A (likelihood), B (frequency of exposure), C (degree of harm) and D (people
// at risk), the level A*B*C*D in single precision, its eight bands, and the
// texts the windows, the information panel and the reports show for them.
// Rows count from 1; row 0 is "no choice".

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

namespace risks {

struct ScaleRow
{
    float value;
    QString text;
};

struct EnvironmentScale
{
    QChar letter;     // 'A' .. 'D'
    QString header;   // "A - Atgadījuma iespējamība", ...
    std::vector<ScaleRow> rows;
};

constexpr int ScaleCount = 4;
// Scale 0 is A, 1 is B, 2 is C, 3 is D.
const EnvironmentScale &environmentScale(int scale);

// A stored row number as a row of the scale (1 .. n); 0 for anything else.
int storedScaleRow(const QVariant &value, int scale);
// The value of a row; 0 for row 0 (no choice) or a row outside the scale.
float scaleValue(int scale, int row);

// The level of four chosen rows: the product of their values, worked out in
// extended precision and then kept as a single-precision number; 0 when any
// scale has no choice.
float environmentLevel(const std::array<int, ScaleCount> &rows);
float environmentLevel(float a, float b, float c, float d);

// A level in tenths, rounded to the nearest whole number, ties to even: what
// the bands are decided on.
int levelTenths(float level);

constexpr int BandCount = 8;
// The band (1 .. 8) of a level in tenths: 0-10, 11-50, 51-100, 101-500,
// 501-1000, 1001-5000, 5001-10000, above 10000.
int levelBand(int tenths);
QString bandName(int band);  // "Neievērojams risks" .. "Nepieņemams risks"
QString bandRange(int band); // "0-1" .. "Vairāk kā 1000"

// What an environment keeps of its assessment: the largest level (in tenths,
// over all its rows; 0 without rows) as NovertMax and that band's name as
// Novertejums.
struct EnvironmentResult
{
    int tenths = 0;
    float novertMax = 0; // tenths / 10, single precision
    QString novertejums;
};
EnvironmentResult environmentResult(int largestTenths);

// A number with one decimal in printf form ("%6.1f", "%8.1f"): always a
// decimal point and no thousands separator, whatever the system's locale.
QString formatLevel(double value, int width);
// The level shown beside a stored row's scales ("%8.1f"); empty while a
// scale has no choice.
QString levelText(const std::array<int, ScaleCount> &rows);
// The information panel's assessment of an environment ("%7.1f"); empty
// while the environment has no level above 0.
QString panelLevelText(const QVariant &novertMax);
// The result line of the assessment window: " 20.0 - Nozīmīgs risks ", or
// ten blanks when the environment has no risk rows.
QString resultText(bool hasRiskRows, const QVariant &novertMax, const QVariant &novertejums);

} // namespace risks
